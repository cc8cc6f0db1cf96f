#pragma once
// BundleEvent: an event of the bundle (observer) — listeners added and removed by the token
// Add returns, raised in the order they were added. BundleEventOf<Args...> passes arguments;
// BundleEvent has none.

#include <functional>
#include <utility>
#include <vector>

namespace VornGames::Bundles::Internal {

template <class... Args>
class BundleEventOf {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise(Args... args) const {
        const auto copy = listeners_;  // a listener may remove itself
        for (const auto& [token, listener] : copy) {
            listener(args...);
        }
    }
    void Clear() { listeners_.clear(); }
    int count() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastToken_ = 0;
};

using BundleEvent = BundleEventOf<>;

}  // namespace VornGames::Bundles::Internal
