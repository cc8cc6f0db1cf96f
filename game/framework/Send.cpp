/*
 * Static entry points that pass registrations and posts on to the shared bus instance; debug
 * builds first compare a post with the message table.
 */
#include "game/framework/Send.h"

#ifndef NDEBUG
#include <string>

#include "engine/core/Log.h"
#include "game/framework/SendTypeInfo.h"
#endif

void Send::RegisterMsg(SendType _type, const BroadcastCallBack& _callback) {
    Instance().BaseRegisterMsg(_type, _callback);
}

void Send::UnregisterMsg(SendType _type, const BroadcastCallBack& _callback) {
    Instance().BaseUnregisterMsg(_type, _callback);
}

void Send::SendMsg(SendType _type, const BoxArray& _objs) {
    const BoxArray& objs = _objs.empty() ? BoxArray::Empty() : _objs;
#ifndef NDEBUG
    // A mismatch is only logged; the post still goes out to the bus below.
    if (std::string problem = SendTypeInfo::CheckPayload(_type, objs); !problem.empty()) {
        engine::Log::Error("Send::SendMsg: wrong payload for " + problem);
    }
#endif
    Instance().BaseSendMsg(_type, objs);
}

void Send::SendMsg(SendType _type) {
    SendMsg(_type, BoxArray::Empty());
}
