#pragma once
// CoDelegator: the routine host. Any code can run a multi-frame routine on it without owning a
// scene object; it sits on the start-up object, so it lives for the whole run.
//
//   RoutineHandle h = CoDelegator::Coroutine(LoadTables(), "LoadTables");
//   CoDelegator::StopCoroutineEx(h);              // or by the Routine, or by "LoadTables"

#include <string_view>

#include "engine/core/Routine.h"
#include "game/framework/SceneSingleton.h"

class CoDelegator : public SceneSingleton<CoDelegator> {
public:
    // Starts `routine` on the host (its first step runs now) and returns its handle; `name`
    // lets StopCoroutineEx(name) find it.
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string_view name = {});

    static void StopCoroutineEx(const engine::Routine& routine);
    static void StopCoroutineEx(const engine::RoutineHandle& handle);
    // Stops every hosted routine started with that name.
    static void StopCoroutineEx(std::string_view name);
};
