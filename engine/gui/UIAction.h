#pragma once
// UIAction: one listener of a UI event — a target object and a method, or a plain function.
//
// Two actions made separately for the same target and method compare equal, so a listener
// can be removed with a freshly made action:
//   button.onClick().AddListener({this, &FloorUI::OnUpgradeClick});
//   button.onClick().RemoveListener({this, &FloorUI::OnUpgradeClick});
// A function action is equal only to its own copies. An action whose target is an engine
// object (a component) does nothing once that object is destroyed.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class UIAction {
public:
    UIAction() = default;

    template <class T>
    UIAction(T* target, void (T::*method)())
        : target_(target), type_(typeid(T)), call_([target, method] { (target->*method)(); }) {
        static_assert(sizeof(method) <= sizeof(method_), "member pointer does not fit");
        std::memcpy(method_.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            alive_ = ObjectRef<Object>(static_cast<Object*>(target));
            tracksObject_ = true;
        }
    }

    explicit UIAction(std::function<void()> function)
        : type_(typeid(void)), call_(std::move(function)), identity_(std::make_shared<char>(0)) {}

    // Runs the listener (nothing when empty or when its object is gone).
    void operator()() const;
    bool valid() const { return static_cast<bool>(call_); }
    // False once an object target has been destroyed.
    bool targetAlive() const { return !tracksObject_ || static_cast<bool>(alive_); }

    bool operator==(const UIAction& other) const;

private:
    const void* target_ = nullptr;
    std::type_index type_ = typeid(void);
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
    std::function<void()> call_;
    std::shared_ptr<char> identity_;  // function actions: shared by copies only
    ObjectRef<Object> alive_;
    bool tracksObject_ = false;
};

}  // namespace engine
