/*
 * Numbers objects from 1 upwards and clears the shared liveness flag on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *alive_ = false;
}

}  // namespace engine
