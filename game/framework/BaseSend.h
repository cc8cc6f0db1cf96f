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
// between posts, growing only when a longer list is first seen at that depth. A message with a
// single listener needs no snapshot (a copy of that listener is enough), and senders of
// frequent messages can ask HasListeners first and not build a payload nobody reads.

#include <cstddef>
#include <type_traits>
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
    // Someone listens to `type` (a listener whose target died may still count).
    bool HasListeners(T type) const {
        const std::vector<BroadcastCallBack>* list = ListOf(type);
        return list != nullptr && !list->empty();
    }

    // Listeners per message, in registration order. The table only grows: a list emptied by
    // unregistering stays.
    std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
    // Messages numbered below this are found through a flat array instead of the table.
    static constexpr std::size_t kFlatCount = 1024;
    static std::size_t Number(T type) {
        return static_cast<std::size_t>(
            static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(
                static_cast<std::underlying_type_t<T>>(type)));
    }
    // The list of `type` in the table, or null when it has none.
    const std::vector<BroadcastCallBack>* ListOf(T type) const {
        const std::size_t number = Number(type);
        if (number < kFlatCount) {
            return number < flat_.size() ? flat_[number] : nullptr;
        }
        auto found = broadcastTable.find(type);
        return found == broadcastTable.end() ? nullptr : &found->second;
    }
    // The table's list of `type`, made when missing (elements of the table never move).
    std::vector<BroadcastCallBack>& MakeList(T type) {
        std::vector<BroadcastCallBack>& list = broadcastTable[type];
        const std::size_t number = Number(type);
        if (number < kFlatCount) {
            if (number >= flat_.size()) {
                flat_.resize(number + 1, nullptr);
            }
            flat_[number] = &list;
        }
        return list;
    }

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
    // The table's lists by message number (null: none yet), for the messages below kFlatCount.
    std::vector<std::vector<BroadcastCallBack>*> flat_;
};

template <class T, class K>
void BaseSend<T, K>::BaseRegisterMsg(T type, const BroadcastCallBack& callback) {
    std::vector<BroadcastCallBack>& list = MakeList(type);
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
    const std::vector<BroadcastCallBack>* list = ListOf(type);
    if (list == nullptr || list->empty()) {
        return;
    }
    if (list->size() == 1) {
        // The copy is the snapshot: changes to the list during the call count from the next
        // post, as with a longer list. No snapshot buffer is used, so a post from inside
        // takes the buffer of this depth.
        const BroadcastCallBack listener = list->front();
        if (listener.alive()) {
            listener(objs);
        }
        return;
    }
    const std::size_t level = depth_;
    if (level >= snapshots_.size()) {
        snapshots_.resize(level + 1);
    }
    snapshots_[level].assign(list->begin(), list->end());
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
    const std::vector<BroadcastCallBack>* list = ListOf(type);
    return list == nullptr ? 0 : list->size();
}
