#include "game/model/FactoryMgr.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/model/Amount.h"
#include "game/model/BoostMgr.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefWorld.h"

namespace {
// Worlds below this id have a portal to the next one.
}  // namespace

FactoryMgr::FactoryMgr() {
    refWorld = nullptr;
    StoreCurFactoryID(m_CurFactoryID);
}

FactoryMgr::~FactoryMgr() {
    ClearMsg();
    refWorld = nullptr;
    // A manager made afresh starts at factory 1; so does the mirror until then.
    FactoryInfo::curFactoryIDMirror = 1;
}

void FactoryMgr::StoreCurFactoryID(int id) {
    m_CurFactoryID = id;
    FactoryInfo::curFactoryIDMirror = id;
}

void FactoryMgr::Init() {
    StoreCurFactoryID(LocalSave::GetInt(SaveKeys::CUR_FACTORY_ID_KEY, 1));
    m_CurWorldID = LocalSave::GetInt(SaveKeys::CUR_WORLD_ID_KEY, 0);
    if (m_CurWorldID == 0 && !RefWorld::cacheMap.empty()) {
        m_CurWorldID = RefWorld::cacheMap.begin()->first;  // not saved until the world changes
    }
    if (m_CurWorldID != 0 && RefWorld::GetRef(m_CurWorldID) == nullptr &&
        !RefWorld::cacheMap.empty()) {
        // A damaged save: the nearest world of the table at or below it (not saved).
        int nearest = RefWorld::cacheMap.begin()->first;
        for (const auto& [id, row] : RefWorld::cacheMap) {
            if (id <= m_CurWorldID) {
                nearest = id;
            }
        }
        engine::Log::Error("LocalSave: key \"CurWorldID\" holds \"" + std::to_string(m_CurWorldID) +
                           "\", which names no world; read as " + std::to_string(nearest));
        m_CurWorldID = nearest;
    }
    refWorld = RefWorld::GetRef(m_CurWorldID);
    InitDic();
    // A world is entered only once every factory of the world before it is finished: a saved
    // world past an unfinished one is damage (edited, or another build's) and would skip
    // factories. It reads as the first unfinished world (not saved).
    for (const auto& [id, row] : RefWorld::cacheMap) {
        if (id >= m_CurWorldID || refWorld == nullptr) {
            break;
        }
        bool finished = true;
        for (int factory = row->StartFactory; factory <= row->EndFactory && finished; ++factory) {
            const FactoryInfo* info = GetInfo(factory);
            finished = info == nullptr || info->IsFinished();
        }
        if (!finished) {
            engine::Log::Error("LocalSave: key \"CurWorldID\" holds \"" +
                               std::to_string(m_CurWorldID) + "\", but world " +
                               std::to_string(id) + " before it is not finished; read as " +
                               std::to_string(id));
            m_CurWorldID = id;
            refWorld = RefWorld::GetRef(m_CurWorldID);
            break;
        }
    }
    const bool inWorld = refWorld == nullptr || (m_CurFactoryID >= refWorld->StartFactory &&
                                                 m_CurFactoryID <= refWorld->EndFactory);
    if (!factoryDic.empty() && (GetInfo(m_CurFactoryID) == nullptr || !inWorld)) {
        // A damaged save: look at the world's first factory instead (not saved).
        const int fallback = refWorld != nullptr && GetInfo(refWorld->StartFactory) != nullptr
                                 ? refWorld->StartFactory
                                 : factoryDic.begin()->first;
        engine::Log::Error(
            "LocalSave: key \"CurFactoryID\" holds \"" + std::to_string(m_CurFactoryID) +
            "\", which names no factory of the current world; read as " + std::to_string(fallback));
        StoreCurFactoryID(fallback);
    }
    InitMsg();
}

void FactoryMgr::InitDic() {
    for (const auto& [floorId, row] : RefFloor::cacheMap) {
        FactoryInfo* factory = factoryDic.Find(row->Factory);
        if (factory == nullptr) {
            factory = &factoryDic.Add(row->Factory, std::make_unique<FactoryInfo>(row->Factory));
        }
        factory->InitFloor(*row);
    }
    for (const auto& [id, factory] : factoryDic) {
        for (const auto& [floorId, floor] : factory->floorDic) {
            floor->productList.reserve(FloorInfo::productReserve);
        }
    }
    CheckSecondIncome();
}

void FactoryMgr::InitMsg() {
    Send::RegisterMsg(SendType::OfflineTimeGain,
                      BroadcastCallBack(this, &FactoryMgr::OfflineTimeGain));
    Send::RegisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &FactoryMgr::CEOUpgrade));
    Send::RegisterMsg(SendType::OpenAutoCollect,
                      BroadcastCallBack(this, &FactoryMgr::OpenAutoCollect));
    Send::RegisterMsg(SendType::OpenBoost, BroadcastCallBack(this, &FactoryMgr::OpenBoost));
}

void FactoryMgr::ClearMsg() {
    if (!Send::HasInstance()) {
        return;
    }
    Send::UnregisterMsg(SendType::OfflineTimeGain,
                        BroadcastCallBack(this, &FactoryMgr::OfflineTimeGain));
    Send::UnregisterMsg(SendType::CEOUpgrade, BroadcastCallBack(this, &FactoryMgr::CEOUpgrade));
    Send::UnregisterMsg(SendType::OpenAutoCollect,
                        BroadcastCallBack(this, &FactoryMgr::OpenAutoCollect));
    Send::UnregisterMsg(SendType::OpenBoost, BroadcastCallBack(this, &FactoryMgr::OpenBoost));
}

void FactoryMgr::SetCurFactoryID(int id) {
    StoreCurFactoryID(id);
    LocalSave::SetInt(SaveKeys::CUR_FACTORY_ID_KEY, id);
    Send::SendMsg(SendType::FactoryChange);
}

void FactoryMgr::SetCurWorldID(int id) {
    m_CurWorldID = id;
    LocalSave::SetInt(SaveKeys::CUR_WORLD_ID_KEY, id);
}

int FactoryMgr::GetNextID(int curFactoryID, bool right) const {
    if (right) {
        const int limit =
            refWorld != nullptr ? refWorld->EndFactory : static_cast<int>(factoryDic.size());
        const int next = curFactoryID + 1;
        if (next > limit || !factoryDic.Contains(next)) {
            return 0;
        }
        const FactoryInfo* current = GetInfo(curFactoryID);
        return current != nullptr && current->IsUnlock() ? next : 0;
    }
    const int limit = refWorld != nullptr ? refWorld->StartFactory - 1 : 0;
    return curFactoryID - 1 > limit ? curFactoryID - 1 : 0;
}

bool FactoryMgr::HasPortal() const {
    // The world table's last row is the last world.
    return refWorld != nullptr && RefWorld::GetRef(m_CurWorldID + 1) != nullptr;
}

void FactoryMgr::NextWorld() {
    SetCurWorldID(m_CurWorldID + 1);
    refWorld = RefWorld::GetRef(m_CurWorldID);
    if (refWorld != nullptr) {
        SetCurFactoryID(refWorld->StartFactory);
    }
    Send::SendMsg(SendType::WorldChange);
}

void FactoryMgr::TotalCollect() {
    for (const auto& [id, factory] : factoryDic) {
        factory->CollectCoin();
    }
    Send::SendMsg(SendType::FactoryCoinChange, {m_CurFactoryID});
}

void FactoryMgr::CheckSecondIncome() {
    double sum = 0.0;
    for (const auto& [id, factory] : factoryDic) {
        factory->CheckSecondIncome();
        sum = Amount::Add(sum, factory->secondIncome);
    }
    secondIncome = sum;
}

void FactoryMgr::SaveData() {
    for (const auto& [id, factory] : factoryDic) {
        factory->SetCoin(factory->Coin());
    }
}

void FactoryMgr::m_Update() {
    const float deltaTime =
        engine::World::HasCurrent() ? engine::World::Current().time().deltaTime() : 0.0f;
    m_Update(deltaTime);
}

void FactoryMgr::m_Update(float deltaTime) {
    const float speedMul = boostOpen ? boostMul : 1.0f;
    for (const auto& [id, factory] : factoryDic) {
        factory->m_Update(speedMul, deltaTime);
    }
    if (autoCollect) {
        collectTime += deltaTime;
        if (collectTime - lastCollectTime >= offsetCollectTime) {
            lastCollectTime = collectTime;
            TotalCollect();
        }
        if (collectTime >= maxCollectTime) {
            collectTime = 0.0f;
            lastCollectTime = 0.0f;
            autoCollect = false;
            Send::SendMsg(SendType::AutoCollectOpen, {false});
        }
    }
    if (boostOpen) {
        boostTime += deltaTime;
        if (boostTime >= maxBoostTime) {
            boostOpen = false;
            boostTime = 0.0f;
            Send::SendMsg(SendType::SpeedBoostOpen, {false});
        }
    }
    // Boost items end on the wall clock: look once a second whether one has run out, so the
    // total multiplier drops while playing.
    BoostMgr::Instance().m_Update(deltaTime);
    // Earned coin lives in memory until saved: write it now and then, not only on leaving.
    coinSaveTime += deltaTime;
    if (coinSaveTime >= coinSaveInterval) {
        coinSaveTime = 0.0f;
        for (const auto& [id, factory] : factoryDic) {
            factory->SaveCoinIfChanged();
        }
        // With the coin, so that a crash never credits offline time a boost did not run.
        BoostMgr::Instance().StampTimers();
    }
}

int FactoryMgr::GetStepLv(int lv, int& preLv, int& nextLv) {
    preLv = 0;
    nextLv = 0;
    for (std::size_t i = 0; i < floorStepList.size(); ++i) {
        const int step = floorStepList[i];
        nextLv = step;
        if (lv < step) {
            return static_cast<int>(i);
        }
        preLv = step;
    }
    return static_cast<int>(floorStepList.size());
}

void FactoryMgr::OfflineTimeGain(const BoxArray& args) {
    const std::int64_t offTime = args.Get<std::int64_t>(0);
    double paid = 0.0;
    for (const auto& [id, factory] : factoryDic) {
        paid = Amount::Add(paid, factory->OffTimeGain(offTime));
    }
    offlineGain = paid;
    // The payment is saved with the OfflineDate that consumed the time away (the same commit):
    // waiting for the periodic coin save lost the whole payment to a crash in between. The
    // boosts' stamps move on too, so a crash does not pay the same boosted time twice.
    SaveData();
    BoostMgr::Instance().StampTimers();
}

void FactoryMgr::CEOUpgrade(const BoxArray& /*args*/) {
    for (const auto& [id, factory] : factoryDic) {
        factory->RefreshData();
    }
}

void FactoryMgr::OpenAutoCollect(const BoxArray& /*args*/) {
    autoCollect = true;
    collectTime = 0.0f;
    lastCollectTime = 0.0f;
    TotalCollect();
    Send::SendMsg(SendType::AutoCollectOpen, {true});
    LocalSave::SaveNow();  // the reward of an advertisement: kept at once
}

void FactoryMgr::OpenBoost(const BoxArray& /*args*/) {
    boostTime = 0.0f;
    boostOpen = true;
    Send::SendMsg(SendType::SpeedBoostOpen, {true});
}
