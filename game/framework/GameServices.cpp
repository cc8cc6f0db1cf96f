/*
 * Holds the slots in one function-local static; Reset assigns over it in place, so references from
 * Get stay valid.
 */
#include "game/framework/GameServices.h"

namespace {
GameServices& Storage() {
    static GameServices services;
    return services;
}
}  // namespace

GameServices& GameServices::Get() {
    return Storage();
}

void GameServices::Reset() {
    Storage() = GameServices();
}
