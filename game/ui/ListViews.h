#pragma once
// ListViews: the lists of cards the play windows build (CEOs, shop items, missions, sign-in
// days, world check points). A list keeps the card laid out in the window's template hidden as
// the pattern and makes each further card from the same card template, under the same parent,
// the first time a list needs it; cards are reused and never destroyed.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ListViews {
public:
    // The pattern card at `path` under `root`, hidden; null (logged) when missing.
    static engine::GameObject* FindTemplate(const engine::Transform& root, std::string_view path);
    // A new card from the card template `templatePath`, under the pattern's parent, named
    // like the pattern; null (logged) when either is missing.
    static engine::GameObject* MakeCard(const engine::GameObject* pattern,
                                        const std::string& templatePath);

    // The view at `index`, making views (over new cards) up to it when the list is short;
    // null when a card cannot be made.
    template <class View>
    static View* Grow(std::vector<std::unique_ptr<View>>& list, std::size_t index,
                      const engine::GameObject* pattern, const std::string& templatePath) {
        while (list.size() <= index) {
            engine::GameObject* card = MakeCard(pattern, templatePath);
            if (card == nullptr) {
                return nullptr;
            }
            list.push_back(std::make_unique<View>(*card));
        }
        return list[index].get();
    }
};
