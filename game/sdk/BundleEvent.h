#pragma once
// BundleEvent: an event of the bundle without arguments — listeners added and removed by the
// token Add returns, raised in the order they were added.

#include <functional>
#include <utility>
#include <vector>

namespace VornGames::Bundles::Internal {

class BundleEvent {
public:
    int Add(std::function<void()> listener) {
        listeners_.emplace_back(++lastToken_, std::move(listener));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise() const {
        const auto copy = listeners_;  // a listener may remove itself
        for (const auto& [token, listener] : copy) {
            listener();
        }
    }
    void Clear() { listeners_.clear(); }
    int count() const { return static_cast<int>(listeners_.size()); }

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int lastToken_ = 0;
};

}  // namespace VornGames::Bundles::Internal
