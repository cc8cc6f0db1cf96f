/*
 * Forwards each static call to the singleton's own StartRoutine or StopRoutine, so callers need no
 * host object; a routine being started is moved into it.
 */
#include "game/framework/CoDelegator.h"

#include <utility>

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine, std::string_view name) {
    return Instance().StartRoutine(std::move(routine), name);
}

void CoDelegator::StopCoroutineEx(const engine::Routine& routine) {
    Instance().StopRoutine(routine);
}

void CoDelegator::StopCoroutineEx(const engine::RoutineHandle& handle) {
    Instance().StopRoutine(handle);
}

void CoDelegator::StopCoroutineEx(std::string_view name) {
    Instance().StopRoutine(name);
}
