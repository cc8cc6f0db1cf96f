#pragma once
// MsgSubscriptions: the bus listeners of one object, registered as one table and unregistered
// together. It keeps what it registered, so a class writes its table once (in InitMsg) and
// ClearMsg needs no second copy of it; whatever is still registered when it goes (its owner
// destroyed) is unregistered then.
//
//   subscriptions_.Subscribe(this, {{SendType::GoldChange, &MainWindow::GoldChange},
//                                   {SendType::FloorUnlock, &MainWindow::FloorUnlock}});
//   subscriptions_.Unsubscribe();
//
// Registering again after Unsubscribe reuses the kept storage: opening and closing a window
// allocates nothing once warm.

#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/framework/BroadcastCallBack.h"
#include "game/framework/SendType.h"

class MsgSubscriptions {
public:
    // A handler method of C (not deduced from the table: the target names the class).
    template <class C>
    using Handler = std::type_identity_t<void (C::*)(const BoxArray&)>;

    MsgSubscriptions() = default;
    ~MsgSubscriptions();
    MsgSubscriptions(const MsgSubscriptions&) = delete;
    MsgSubscriptions& operator=(const MsgSubscriptions&) = delete;

    // Registers each (message, handler of `target`) in the table's order, after unregistering
    // what was registered before.
    template <class C>
    void Subscribe(C* target, std::initializer_list<std::pair<SendType, Handler<C>>> table);
    // Unregisters every listener registered here, in the order they were registered.
    void Unsubscribe();

    bool subscribed() const { return !listeners_.empty(); }

private:
    void Register(SendType type, const BroadcastCallBack& callback);

    std::vector<std::pair<SendType, BroadcastCallBack>> listeners_;
};

template <class C>
void MsgSubscriptions::Subscribe(C* target,
                                 std::initializer_list<std::pair<SendType, Handler<C>>> table) {
    Unsubscribe();
    for (const auto& [type, handler] : table) {
        Register(type, BroadcastCallBack(target, handler));
    }
}
