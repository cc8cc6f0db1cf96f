/*
 * Runs one mission slot through fill, progress, claim and refill. A non-null missionData selects
 * the scripted path, where target, reward and type come from the table row and progress from a
 * shared counter; a null one selects the random path, where all four live under the slot's own
 * keys. RefreshData is where the two paths load their values, and both SetData overloads end in
 * it. CompleteMission empties the slot completely before handing it to the manager for a new
 * mission.
 */
#include "game/model/MissionInfo.h"

#include "engine/core/Log.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/Amount.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/MissionData.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/RefMission.h"

MissionInfo::MissionInfo(int slot)
    : MissionIndex(slot),
      dataIdKey_(SaveKeys::MissionDataIdKey(slot)),
      curKey_(SaveKeys::MissionCurKey(slot)),
      targetKey_(SaveKeys::MissionTargetKey(slot)),
      rewardKey_(SaveKeys::MissionRewardKey(slot)),
      typeKey_(SaveKeys::MissionTypeKey(slot)) {
    m_DataID = LocalSave::GetInt(dataIdKey_, 0);
    if (m_DataID != 0 && RefMission::GetRef(m_DataID) == nullptr) {
        engine::Log::Error("LocalSave: key \"" + dataIdKey_ + "\" holds \"" +
                           std::to_string(m_DataID) + "\", which names no mission; read as 0");
        // Cleared in memory only; the stored key keeps its value until SetDataID writes it.
        m_DataID = 0;
    }
}

void MissionInfo::SetDataID(int id) {
    m_DataID = id;
    LocalSave::SetInt(dataIdKey_, id);
}

void MissionInfo::SetCurValue(double value) {
    // The bounded value is both kept and saved, so memory and store agree.
    m_CurValue = Amount::Bound(value);
    LocalSave::SetDouble(curKey_, m_CurValue);
}

void MissionInfo::SetTargetValue(double value) {
    m_TargetValue = Amount::Bound(value);
    LocalSave::SetDouble(targetKey_, m_TargetValue);
}

void MissionInfo::SetReward(int reward) {
    m_Reward = reward;
    LocalSave::SetInt(rewardKey_, reward);
}

void MissionInfo::SetMissionType(::MissionType type) {
    m_MissionType = type;
    LocalSave::SetInt(typeKey_, static_cast<int>(type));
}

// missionData must be null here: otherwise the closing RefreshData would replace these values with
// the table row's.
void MissionInfo::SetData(::MissionType type, double target, int reward) {
    SetMissionType(type);
    SetTargetValue(target);
    SetReward(reward);
    SetCurValue(0.0);
    RefreshData();
}

void MissionInfo::SetData(MissionData& data) {
    // The slot does not own the mission, so the MissionData must outlive its stay here.
    missionData = &data;
    SetDataID(data.refMission->MissionId);
    SetCurValue(0.0);
    // Replaces the 0 just set with the shared counter, so a scripted mission can start partly or
    // fully done.
    RefreshData();
}

void MissionInfo::RefreshData() {
    if (missionData != nullptr) {
        const RefMission& row = *missionData->refMission;
        m_TargetValue = row.Condition;
        m_Reward = row.RewardValue;
        m_MissionType = row.MissionType;
        m_CurValue =
            MissionMgr::ReadCounter(SaveKeys::MissionCounterKey(row.MissionType, row.FactorId));
        return;
    }
    // Damaged texts (the game never writes one) read as an empty slot.
    m_TargetValue = LocalSave::GetAmount(targetKey_, 0.0);
    m_Reward = LocalSave::GetIntInRange(rewardKey_, 0, 0, LocalSave::maxCount);
    m_MissionType = static_cast<::MissionType>(LocalSave::GetInt(typeKey_, 0));
    // The cast accepts any number, so an empty name is what reveals one that matches no type.
    if (EnumName(m_MissionType).empty()) {
        engine::Log::Error("LocalSave: key \"" + typeKey_ + "\" holds \"" +
                           std::to_string(static_cast<int>(m_MissionType)) +
                           "\", which is no mission type; read as 0");
        m_MissionType = ::MissionType::Null;
    }
    m_CurValue = LocalSave::GetAmount(curKey_, 0.0);
}

void MissionInfo::AddValue(double value) {
    if (missionData != nullptr) {
        // The amount is ignored: the shared counter must already include it when this is called.
        RefreshData();
        return;
    }
    SetCurValue(Amount::Add(m_CurValue, value));
}

bool MissionInfo::CanComplete() const {
    // The second test keeps an empty slot out: with target 0 and progress 0 the first one alone
    // would pass.
    return m_TargetValue <= m_CurValue && m_TargetValue > 0.0;
}

void MissionInfo::CompleteMission() {
    if (!(m_CurValue >= m_TargetValue && m_TargetValue > 0.0)) {
        return;
    }
    // A zero target makes a repeated call return at the check above, so the reward is paid once.
    SetTargetValue(0.0);
    SetMissionType(::MissionType::Null);
    if (missionData != nullptr) {
        // Marked before the refill, which looks for idle missions, so this one cannot be picked
        // again.
        missionData->Complete();
    }
    // Taken before missionData is cleared, because the payment below still needs the row's number.
    const int rowId = missionData != nullptr ? missionData->refMission->MissionId : 0;
    missionData = nullptr;
    SetDataID(0);
    // A random mission's reward was range-checked when it was read from the store.
    CurrencyMgr::Instance().AddDiamond(
        rowId != 0 ? Amount::Reward(m_Reward, "mission", rowId, "RewardValue") : m_Reward);
    SetReward(0);
    // Comes after every field is reset, as the refill writes new values into this same slot;
    // listeners of the message below then find the refilled slot.
    MissionMgr::Instance().MissionComplete(*this);
    Send::SendMsg(SendType::MissionComplete, {MissionIndex});
    LocalSave::SaveNow();  // a reward is kept at once
}

std::string MissionInfo::GetDesc() const {
    if (missionData != nullptr) {
        // The text is returned with its placeholders unfilled.
        return missionData->refMission->Desc;
    }
    switch (m_MissionType) {
        case ::MissionType::PlayTime:
            return "Play for {0}m";
        case ::MissionType::Earn:
            return "Earn {0} cash";
        case ::MissionType::Spend:
            return "Spend {0} cash";
        default:
            return "";
    }
}
