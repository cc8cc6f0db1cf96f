#pragma once
// CEOView: one card of the CEO list: portrait, level, name, skills and the level-up price.
// An unhired CEO's card is dimmed under a lock; a CEO at the top level has no level-up button.
// The skill and price texts are shared with CEOUpgradeWindow.

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CEOInfo;

class CEOView {
public:
    // Finds the card's controls and binds its level-up button.
    explicit CEOView(engine::GameObject& card);
    ~CEOView();
    CEOView(const CEOView&) = delete;
    CEOView& operator=(const CEOView&) = delete;

    void SetData(CEOInfo* _info);
    void Refresh();
    // Hides the card.
    void Clear();
    void OnUpgradeClick();

    // One line per skill, "\n" between them: the skill's Desc with {0} = the bonus at the
    // CEO's level (level 1 for a CEO not hired yet: what hiring gives), in percent except for
    // away time, signed "+" when not negative.
    static std::string SkillText(const CEOInfo& info);
    // The next level's price in diamonds, through the game's number format.
    static std::string UpgradePriceText(const CEOInfo& info);

    // ---- data
    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;       // "BG/icon"
    engine::Text* txtLv = nullptr;          // "BG/Text"
    engine::Text* txtTitle = nullptr;       // "BG/Text (1)"
    engine::Text* txtDesc = nullptr;        // "BG/Text (2)"
    engine::Text* txtCost = nullptr;        // "BG/btnCollect/txtCount"
    engine::Button* btnUpgrade = nullptr;   // "BG/btnCollect"
    engine::GameObject* imgLock = nullptr;  // "unactive"
    CEOInfo* ceoInfo = nullptr;
};
