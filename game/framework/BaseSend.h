#pragma once
// BaseSend<T, K>: a message bus keyed by the enumeration T (the observer pattern); K is the
// concrete bus, a singleton. Listeners run synchronously, in registration order; each listener
// is held at most once per message.
//
// Each post works on a snapshot of the listener list, so listeners may register or unregister
// (themselves included) while being called: the changes count from the next post on, and a
// listener removed during a post is still called in it. Posts are re-entrant: a listener may
// post, and that message reaches all its listeners before the outer post goes on. An exception
// from a listener ends the post and reaches the sender.
//
// A listener whose target component has been destroyed (also by an earlier listener of the
// same post) is skipped, and dropped from its list at the next registration change, so a new
// object that happens to live at the old address registers normally.
//
// Posting allocates nothing once warm: the snapshot of each nesting depth is a buffer kept
// between posts, growing only when a longer list is first seen at that depth.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/framework/BroadcastCallBack.h"
#include "game/framework/Singleton.h"

template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    // Appends `callback` to the listeners of `type`, unless an equal listener is there already.
    void BaseRegisterMsg(T type, const BroadcastCallBack& callback);
    // Removes the listener equal to `callback`; nothing when there is none.
    void BaseUnregisterMsg(T type, const BroadcastCallBack& callback);
    // Calls every listener of `type` with `objs`; a type nobody registered for is dropped.
    void BaseSendMsg(T type, const BoxArray& objs);

    // Listeners of `type` now (tests and diagnostics).
    std::size_t ListenerCount(T type) const;

    // Listeners per message, in registration order. The table only grows: a list emptied by
    // unregistering stays.
    std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
    // Restores the depth when a post ends, also by an exception.
    struct DepthScope {
        explicit DepthScope(std::size_t& depth) : depth_(depth) { ++depth_; }
        ~DepthScope() { --depth_; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        std::size_t& depth_;
    };

    // One reusable snapshot per nesting depth of posts.
    std::vector<std::vector<BroadcastCallBack>> snapshots_;
    std::size_t depth_ = 0;
};

template <class T, class K>
void BaseSend<T, K>::BaseRegisterMsg(T type, const BroadcastCallBack& callback) {
    std::vector<BroadcastCallBack>& list = broadcastTable[type];
    std::erase_if(list, [](const BroadcastCallBack& l) { return !l.alive(); });
    for (const BroadcastCallBack& existing : list) {
        if (existing == callback) {
            return;
        }
    }
    list.push_back(callback);
}

template <class T, class K>
void BaseSend<T, K>::BaseUnregisterMsg(T type, const BroadcastCallBack& callback) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end()) {
        return;
    }
    std::vector<BroadcastCallBack>& list = found->second;
    std::erase_if(list, [](const BroadcastCallBack& l) { return !l.alive(); });
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == callback) {
            list.erase(it);
            return;
        }
    }
}

template <class T, class K>
void BaseSend<T, K>::BaseSendMsg(T type, const BoxArray& objs) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end()) {
        return;
    }
    const std::size_t level = depth_;
    if (level == snapshots_.size()) {
        snapshots_.emplace_back();
    }
    snapshots_[level].assign(found->second.begin(), found->second.end());
    DepthScope scope(depth_);
    // Index the outer vector every time: a nested post may add a depth and move the buffers.
    for (std::size_t i = 0; i < snapshots_[level].size(); ++i) {
        const BroadcastCallBack listener = snapshots_[level][i];
        if (listener.alive()) {
            listener(objs);
        }
    }
}

template <class T, class K>
std::size_t BaseSend<T, K>::ListenerCount(T type) const {
    auto found = broadcastTable.find(type);
    return found == broadcastTable.end() ? 0 : found->second.size();
}
