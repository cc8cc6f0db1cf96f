#pragma once
// MissionInfo: one of the three mission slots. It holds a scripted mission of the table
// (progress read from the shared counters) or a random one (earn or spend cash, play some
// minutes; everything saved under the slot's own keys). TargetValue 0 means an empty slot.

#include <string>

#include "game/refdata/RefEnums.h"

class MissionData;

class MissionInfo {
public:
    // Reads DataID ("MissionDataID_" + slot); the manager looks the mission up.
    explicit MissionInfo(int slot);

    // ---- saved properties (each setter stores and saves the slot's key)
    int DataID() const { return m_DataID; }
    void SetDataID(int id);
    double CurValue() const { return m_CurValue; }
    void SetCurValue(double value);
    double TargetValue() const { return m_TargetValue; }
    void SetTargetValue(double value);
    int Reward() const { return m_Reward; }
    void SetReward(int reward);
    ::MissionType MissionType() const { return m_MissionType; }
    void SetMissionType(::MissionType type);

    // A random mission: type, target and reward saved, progress 0.
    void SetData(::MissionType type, double target, int reward);
    // A scripted mission: DataID saved, progress 0, then read from the table.
    void SetData(MissionData& data);
    // Scripted: target, reward, type and progress (the shared counter) from the table, in
    // memory only. Random: everything from the slot's keys.
    void RefreshData();

    // Progress: a scripted mission re-reads its counter, a random one adds `value` (saved).
    void AddValue(double value);
    // 0 < TargetValue <= CurValue.
    bool CanComplete() const;
    // Claims the diamonds of a finished mission, refills the slot, posts MissionComplete.
    void CompleteMission();
    // The mission's text format: the row's Desc, or "Play for {0}m" / "Earn {0} cash" /
    // "Spend {0} cash" for a random mission; "" otherwise.
    std::string GetDesc() const;

    // ---- data
    int MissionIndex = 0;                // slot number 0 .. 2
    MissionData* missionData = nullptr;  // the scripted mission; null for a random one

private:
    int m_DataID = 0;
    double m_CurValue = 0.0;
    double m_TargetValue = 0.0;
    int m_Reward = 0;
    ::MissionType m_MissionType = ::MissionType::Null;
    std::string dataIdKey_, curKey_, targetKey_, rewardKey_, typeKey_;
};
