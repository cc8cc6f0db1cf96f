#pragma once
// BundleCoDelegator: the SDK bundle's own routine host (the bundle's CoDelegator), so the
// bundle's routines do not depend on the game's host. It sits on the bundle's object.

#include <string_view>

#include "engine/core/Routine.h"
#include "game/framework/SceneSingleton.h"

namespace VornGames::Bundles::Internal {

class BundleCoDelegator : public SceneSingleton<BundleCoDelegator> {
public:
    static engine::RoutineHandle Coroutine(engine::Routine routine, std::string_view name = {});
    static void StopCoroutineEx(const engine::Routine& routine);
    static void StopCoroutineEx(const engine::RoutineHandle& handle);
    static void StopCoroutineEx(std::string_view name);
};

}  // namespace VornGames::Bundles::Internal
