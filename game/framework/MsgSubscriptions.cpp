#include "game/framework/MsgSubscriptions.h"

#include "game/framework/Send.h"

MsgSubscriptions::~MsgSubscriptions() {
    // A bus already torn down (tests reset it between cases) holds nothing of ours.
    if (Send::HasInstance()) {
        Unsubscribe();
    }
}

void MsgSubscriptions::Register(SendType type, const BroadcastCallBack& callback) {
    Send::RegisterMsg(type, callback);
    listeners_.emplace_back(type, callback);
}

void MsgSubscriptions::Unsubscribe() {
    for (const auto& [type, callback] : listeners_) {
        Send::UnregisterMsg(type, callback);
    }
    listeners_.clear();
}
