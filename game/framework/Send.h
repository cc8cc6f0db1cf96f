#pragma once
// Send: the game's message bus. The model announces changes here and views and windows listen,
// so the model never knows who shows it:
//
//   Send::RegisterMsg(SendType::FloorEarn, BroadcastCallBack(this, &FactoryCtrl::FloorEarn));
//   Send::SendMsg(SendType::FloorEarn, {floorId, gain});     // [int, double]
//   Send::SendMsg(SendType::FloorUnlock);                     // the shared empty payload
//   void FactoryCtrl::FloorEarn(const BoxArray& _objs) { double gain = _objs.Get<double>(1); }
//
// The payload of every message is listed in SendType.h. Values are boxed with their exact types
// and read back with exact types: a listener reading another type throws BoxTypeError, which
// ends the post and reaches the sender. Debug builds also check each post against the table and
// log an error naming the message and the value.

#include "game/framework/BaseSend.h"
#include "game/framework/SendType.h"

class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType _type, const BroadcastCallBack& _callback);
    static void UnregisterMsg(SendType _type, const BroadcastCallBack& _callback);
    // Synchronous: every listener has run when it returns. An empty `_objs` is replaced by the
    // shared empty array.
    static void SendMsg(SendType _type, const BoxArray& _objs);
    static void SendMsg(SendType _type);
    // Someone listens to `_type`: senders of per-frame messages skip building a payload that
    // nobody would read.
    static bool HasListeners(SendType _type) { return Instance().BaseSend::HasListeners(_type); }
};
