/*
 * Fills and empties the in-memory registries of reference tables. Init and InitNow load the same
 * tables in the same order: Init spreads the work over routines run on a host, while InitNow does
 * it within one call. InitBasic loads the shop table alone, ahead of either. The rows land in each
 * row class's static cacheMap, so all instances and callers share one set of data. A new table
 * needs an entry in both loaders and in ClearAll.
 */
#include "game/refdata/RefDataMgr.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

void RefDataMgr::InitBasic() {
    LoadGeneric(RefShop::cacheMap);
}

// This is a coroutine that keeps `host` as a reference across its waits, so the host must outlive
// the loading.
engine::Routine RefDataMgr::Init(engine::Component& host) {
    engine::Log::Info("RefDataMgr Init Start!!!");
    // Pairs a table's routine with its name, which only labels the routine when it starts: RefShop
    // gives "LoadTable:shop".
    struct Step {
        std::string name;
        engine::Routine routine;
    };
    std::vector<Step> steps;
    steps.push_back({RefShop::TableName(), Co_LoadGeneric(RefShop::cacheMap)});
    steps.push_back({RefUnits::TableName(), Co_LoadGeneric(RefUnits::cacheMap)});
    steps.push_back({RefWorld::TableName(), Co_LoadGeneric(RefWorld::cacheMap)});
    steps.push_back({RefMap::TableName(), Co_LoadGeneric(RefMap::cacheMap)});
    steps.push_back({RefFloor::TableName(), Co_LoadGeneric(RefFloor::cacheMap)});
    steps.push_back({RefProduceSpeed::TableName(), Co_LoadGeneric(RefProduceSpeed::cacheMap)});
    steps.push_back({RefSpin::TableName(), Co_LoadGeneric(RefSpin::cacheMap)});
    steps.push_back({RefMission::TableName(), Co_LoadGeneric(RefMission::cacheMap)});
    steps.push_back({RefCEO::TableName(), Co_LoadGeneric(RefCEO::cacheMap)});
    steps.push_back({RefCEOSkill::TableName(), Co_LoadGeneric(RefCEOSkill::cacheMap)});
    steps.push_back({RefBoost::TableName(), Co_LoadGeneric(RefBoost::cacheMap)});
    // The daily sign-in's days (the calendar opens once a day).
    steps.push_back({RefSign::TableName(), Co_LoadGeneric(RefSign::cacheMap)});
    for (auto& step : steps) {
        // The routine is moved out of its step, so each step can be started just once.
        engine::RoutineHandle handle =
            host.StartRoutine(std::move(step.routine), "LoadTable:" + step.name);
        // Waiting here before the next pass keeps the tables loading strictly one after another.
        co_await handle;
    }
    engine::Log::Info("RefDataMgr Init End!!!");
}

void RefDataMgr::InitNow() {
    engine::Log::Info("RefDataMgr Init Start!!!");
    LoadGeneric(RefShop::cacheMap);
    LoadGeneric(RefUnits::cacheMap);
    LoadGeneric(RefWorld::cacheMap);
    LoadGeneric(RefMap::cacheMap);
    LoadGeneric(RefFloor::cacheMap);
    LoadGeneric(RefProduceSpeed::cacheMap);
    LoadGeneric(RefSpin::cacheMap);
    LoadGeneric(RefMission::cacheMap);
    LoadGeneric(RefCEO::cacheMap);
    LoadGeneric(RefCEOSkill::cacheMap);
    LoadGeneric(RefBoost::cacheMap);
    LoadGeneric(RefSign::cacheMap);
    engine::Log::Info("RefDataMgr Init End!!!");
}

// The registries own their rows, so pointers obtained earlier through GetRef are invalid
// afterwards. RefTask is emptied too, although neither loader above fills it.
void RefDataMgr::ClearAll() {
    RefShop::Clear();
    RefUnits::Clear();
    RefWorld::Clear();
    RefMap::Clear();
    RefFloor::Clear();
    RefProduceSpeed::Clear();
    RefSpin::Clear();
    RefMission::Clear();
    RefCEO::Clear();
    RefCEOSkill::Clear();
    RefBoost::Clear();
    RefSign::Clear();
    RefTask::Clear();
    RefBase::lineValue = nullptr;
    pendings = 0;
}
