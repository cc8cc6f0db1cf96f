#pragma once
// BroadcastCallBack: a message listener, a handler method bound to its target object (or a free
// function). Its identity is the target and the handler: two listeners made separately for the
// same object and method are equal, so a class unregisters with a fresh listener object:
//
//   Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack(this, &MainWindow::GoldChange));
//   Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack(this, &MainWindow::GoldChange));
//
// A handler takes the payload: void GoldChange(const BoxArray& _objs). A listener is a few
// words, copied freely; making or calling one allocates nothing. Lambdas are not listeners:
// they have no identity to unregister by.
//
// A target that is an engine object (a component) is watched: once it has been destroyed the
// listener is dead, and the bus skips it instead of calling into freed memory.

#include <array>
#include <cstring>
#include <type_traits>

#include "engine/core/Object.h"
#include "game/framework/BoxArray.h"

class BroadcastCallBack {
public:
    using Function = void (*)(const BoxArray& _objs);

    // A free function (or a static method).
    BroadcastCallBack(Function function);  // NOLINT(google-explicit-constructor)

    // A handler method of `target`'s class or of one of its bases.
    template <class C, class M>
    requires std::is_base_of_v<M, C> BroadcastCallBack(C* target,
                                                       void (M::*handler)(const BoxArray&));
    template <class C, class M>
    requires std::is_base_of_v<M, C> BroadcastCallBack(const C* target,
                                                       void (M::*handler)(const BoxArray&) const);

    void operator()(const BoxArray& _objs) const { invoke_(target_, handler_, _objs); }

    bool operator==(const BroadcastCallBack& other) const {
        return target_ == other.target_ && invoke_ == other.invoke_ && handler_ == other.handler_;
    }

    // The bound object (null for a free function).
    const void* target() const { return target_; }
    // False once a watched target (an engine object) has been destroyed.
    bool alive() const { return !watched_ || static_cast<bool>(life_); }

private:
    // Room for any pointer to member function (two words in the Itanium ABI).
    using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = void (*)(void* target, const HandlerBytes& handler, const BoxArray& objs);

    template <class H>
    static HandlerBytes Store(H handler) {
        static_assert(sizeof(H) <= sizeof(HandlerBytes), "handler pointer too large");
        HandlerBytes bytes{};
        std::memcpy(bytes.data(), &handler, sizeof handler);
        return bytes;
    }
    template <class H>
    static H Load(const HandlerBytes& bytes) {
        H handler;
        std::memcpy(&handler, bytes.data(), sizeof handler);
        return handler;
    }

    template <class M>
    static void InvokeMethod(void* target, const HandlerBytes& handler, const BoxArray& objs) {
        using Method = void (M::*)(const BoxArray&);
        (static_cast<M*>(target)->*Load<Method>(handler))(objs);
    }
    template <class M>
    static void InvokeConstMethod(void* target, const HandlerBytes& handler, const BoxArray& objs) {
        using Method = void (M::*)(const BoxArray&) const;
        (static_cast<const M*>(target)->*Load<Method>(handler))(objs);
    }
    static void InvokeFunction(void* target, const HandlerBytes& handler, const BoxArray& objs);

    template <class C>
    void Watch(const C* target) {
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            watched_ = target != nullptr;
            life_ = static_cast<const engine::Object*>(target);
        }
    }

    void* target_ = nullptr;
    Invoker invoke_ = nullptr;
    HandlerBytes handler_{};
    bool watched_ = false;
    engine::ObjectRef<const engine::Object> life_;
};

inline BroadcastCallBack::BroadcastCallBack(Function function)
    : invoke_(&InvokeFunction), handler_(Store(function)) {}

template <class C, class M>
requires std::is_base_of_v<M, C> BroadcastCallBack::BroadcastCallBack(
    C* target, void (M::*handler)(const BoxArray&))
    : target_(static_cast<M*>(target)), invoke_(&InvokeMethod<M>), handler_(Store(handler)) {
    Watch<C>(target);
}

template <class C, class M>
requires std::is_base_of_v<M, C> BroadcastCallBack::BroadcastCallBack(
    const C* target, void (M::*handler)(const BoxArray&) const)
    : target_(const_cast<M*>(static_cast<const M*>(target))),
      invoke_(&InvokeConstMethod<M>),
      handler_(Store(handler)) {
    Watch<C>(target);
}

inline void BroadcastCallBack::InvokeFunction(void* /*target*/, const HandlerBytes& handler,
                                              const BoxArray& objs) {
    Load<Function>(handler)(objs);
}
