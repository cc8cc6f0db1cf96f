/*
 * Forwards each static call to the singleton's Instance(), so a routine is started and stopped on
 * the same host, whether it is named by the routine, its handle or its name.
 */
#include "game/sdk/BundleCoDelegator.h"

#include <utility>

namespace VornGames::Bundles::Internal {

engine::RoutineHandle BundleCoDelegator::Coroutine(engine::Routine routine, std::string_view name) {
    return Instance().StartRoutine(std::move(routine), name);
}

void BundleCoDelegator::StopCoroutineEx(const engine::Routine& routine) {
    Instance().StopRoutine(routine);
}

void BundleCoDelegator::StopCoroutineEx(const engine::RoutineHandle& handle) {
    Instance().StopRoutine(handle);
}

void BundleCoDelegator::StopCoroutineEx(std::string_view name) {
    Instance().StopRoutine(name);
}

}  // namespace VornGames::Bundles::Internal
