/*
 * Hands missions to the slots and moves them forward. InitList builds the scripted missions, then
 * loads each slot and fills the empty ones. Each MissionValueAdd message first updates the shared
 * counters, then the slots of that type, then the tip. A claim comes back from
 * MissionInfo::CompleteMission through MissionComplete, which refills the slots. No two slots
 * should share a type, so SetMissionInfo checks the types in use before it chooses.
 */
#include "game/model/MissionMgr.h"

#include "engine/core/Random.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefMission.h"

MissionMgr::~MissionMgr() {
    ClearMsg();
}

void MissionMgr::InitList() {
    missionDataList.clear();
    curMissionList.clear();
    for (const auto& [id, row] : RefMission::cacheMap) {
        missionDataList.push_back(std::make_unique<MissionData>(*row));
    }
    for (int slot = 0; slot < maxSelectMission; ++slot) {
        auto info = std::make_unique<MissionInfo>(slot);
        // The pointer leads into missionDataList, which is why that list is built first; its
        // unique_ptrs keep each mission at a fixed address.
        info->missionData = info->DataID() != 0 ? GetMissionData(info->DataID()) : nullptr;
        info->RefreshData();
        if (info->TargetValue() == 0.0) {
            SetMissionInfo(*info);
        }
        curMissionList.push_back(std::move(info));
    }
    RefreshMissionTip();
}

void MissionMgr::InitMsg() {
    Send::RegisterMsg(SendType::MissionValueAdd,
                      BroadcastCallBack(this, &MissionMgr::MissionValueAdd));
}

void MissionMgr::ClearMsg() {
    // The destructor comes here too, when the Send instance may already be gone.
    if (Send::HasInstance()) {
        Send::UnregisterMsg(SendType::MissionValueAdd,
                            BroadcastCallBack(this, &MissionMgr::MissionValueAdd));
    }
}

double MissionMgr::ReadCounter(std::string_view key) {
    return LocalSave::GetAmount(key, 0.0);
}

void MissionMgr::MissionValueAdd(const BoxArray& args) {
    const MissionType type = args.Get<MissionType>(0);
    const double value = args.Get<double>(1);
    const int factory = args.Get<int>(2);

    // Counters are stored before the slots are walked, because scripted slots re-read them in
    // AddValue. UnlockFactory adds 1 per message whatever `value` is; the floor types keep the
    // highest value, so a 3 after a 5 leaves 5.
    if (type == MissionType::UnlockFactory) {
        const std::string key = SaveKeys::EnumKey(type);
        LocalSave::SetDouble(key, ReadCounter(key) + 1.0);
    } else if (type == MissionType::ReachFloor || type == MissionType::ReachFloorAny) {
        const std::string key = SaveKeys::MissionCounterKey(type, factory);
        if (value > ReadCounter(key)) {
            LocalSave::SetDouble(key, value);
        }
    }
    for (const auto& info : curMissionList) {
        // Matching by type is enough: a scripted floor mission of another factory just re-reads
        // its own counter.
        if (info->MissionType() == type) {
            info->AddValue(value);
        }
    }
    Send::SendMsg(SendType::MissionValueChange);
    RefreshMissionTip();
}

MissionData* MissionMgr::GetMissionData(int missionID) const {
    for (const auto& data : missionDataList) {
        if (data->refMission->MissionId == missionID) {
            return data.get();
        }
    }
    return nullptr;
}

bool MissionMgr::SlotHasType(MissionType type) const {
    for (const auto& info : curMissionList) {
        if (info->MissionType() == type) {
            return true;
        }
    }
    return false;
}

// The slot's own type must already be Null if it is in the list, or SlotHasType would count it as
// taken.
void MissionMgr::SetMissionInfo(MissionInfo& info) {
    MissionData* idle = nullptr;
    for (const auto& data : missionDataList) {
        if (data->MissionState() == MissionState::Idle) {
            idle = data.get();
            break;
        }
    }
    // Only the first idle mission is considered: when its type is taken, a random one comes.
    if (idle != nullptr && !SlotHasType(idle->refMission->MissionType)) {
        // Saved as Doing, so later searches for an idle mission pass it over, even after a
        // restart.
        idle->SetMissionState(MissionState::Doing);
        info.SetData(*idle);
        return;
    }
    const double income = FactoryMgr::Instance().secondIncome;
    std::vector<MissionType> candidates;
    for (MissionType type : randomTypeList) {
        // Without income the target would come out as 0, which means an empty slot.
        if (income == 0.0 && (type == MissionType::Earn || type == MissionType::Spend)) {
            continue;
        }
        if (!SlotHasType(type)) {
            candidates.push_back(type);
        }
    }
    // Happens, for example, with no income while another slot has PlayTime; the slot stays empty
    // until a later claim or InitList tries again.
    if (candidates.empty()) {
        return;
    }
    const MissionType type =
        candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    // The upper bound is exclusive, so k is 1 to 4: 5 to 8 minutes of play, or with an income of 2
    // and k = 1 a target of 2400, for 3 to 6 diamonds.
    const int k = engine::Random::Range(1, 5);
    double target = 0.0;
    if (type == MissionType::PlayTime) {
        target = k + 4;  // minutes
    } else {
        target = income * (k + 1) * 10 * 60;  // 20 to 50 minutes of income
    }
    info.SetData(type, target, k + 2);
}

void MissionMgr::MissionComplete(MissionInfo& info) {
    SetMissionInfo(info);
    // Slots left empty earlier get another try, as the claim may have freed a type or income may
    // have begun.
    for (const auto& slot : curMissionList) {
        if (slot.get() != &info && slot->MissionType() == MissionType::Null) {
            SetMissionInfo(*slot);
        }
    }
    RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
    int count = 0;
    for (const auto& info : curMissionList) {
        if (info->CanComplete()) {
            ++count;
        }
    }
    // Compared with the last count, so progress that makes no further slot claimable posts
    // nothing.
    if (count != completeCount) {
        completeCount = count;
        Send::SendMsg(SendType::MissionTip);
    }
}
