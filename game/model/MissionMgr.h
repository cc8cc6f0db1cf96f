#pragma once
// MissionMgr: the scripted missions of the table (in table order) and the three mission slots.
// Progress arrives as MissionValueAdd from the wallet, the floors and the play-time counter;
// a claimed slot is refilled at once: the first idle scripted mission whose type no slot has,
// or else a random one (play minutes; earn or spend cash once there is income).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/framework/Singleton.h"
#include "game/model/MissionData.h"
#include "game/model/MissionInfo.h"
#include "game/refdata/RefEnums.h"

class MissionMgr : public Singleton<MissionMgr> {
public:
    static constexpr int maxSelectMission = 3;
    static constexpr std::array<MissionType, 3> randomTypeList{
        MissionType::PlayTime, MissionType::Earn, MissionType::Spend};

    ~MissionMgr() override;

    void Init() {
        InitList();
        InitMsg();
    }
    // Builds the scripted list and the slots; empty slots are filled.
    void InitList();
    void InitMsg();
    void ClearMsg();
    void Clear() { ClearMsg(); }

    // Bus handler: args (MissionType type, double value, int factory number).
    void MissionValueAdd(const BoxArray& args);
    MissionData* GetMissionData(int missionID) const;
    // Fills `info` with a new mission (or leaves it empty when none can be made).
    void SetMissionInfo(MissionInfo& info);
    // Refills slots after `info` was claimed.
    void MissionComplete(MissionInfo& info);
    // Posts MissionTip when the number of claimable slots changed.
    void RefreshMissionTip();

    // A shared progress counter ("UnlockFactory", "ReachFloor_2"); 0 when absent or damaged.
    static double ReadCounter(std::string_view key);

    // ---- data
    std::vector<std::unique_ptr<MissionData>> missionDataList;
    std::vector<std::unique_ptr<MissionInfo>> curMissionList;  // the slots, in slot order
    int completeCount = 0;                                     // claimable slots at the last check

private:
    bool SlotHasType(MissionType type) const;
};
