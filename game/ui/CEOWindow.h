#pragma once
// CEOWindow: the CEO roster, opened by the CEO button of the HUD's CEO column. Every CEO has
// a card (CEOView) with its level, skills and level-up price; the hire section hires a random
// CEO for diamonds while some CEO is still unhired. Prices and rules belong to CEOMgr.

#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/CEOView.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class CEOWindow : public BaseWindowWrapper<CEOWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    void OnHireClick();
    // Bus handler of CEOUpgrade.
    void CEOUpgrade(const BoxArray& objs);
    // One card per CEO of the roster, in roster order; the hire section and its price.
    void RefreshList();
    // Scrolls the roster so card `index` is wholly in view (as a player's drag would) and pops
    // it: a hire the player cannot see still shows where it landed.
    void ShowCard(std::size_t index);

    // ---- data
    engine::Button* btnClose = nullptr;        // "Root/BG/btnClose"
    engine::GameObject* hire = nullptr;        // "Root/BG/hire"
    engine::Text* txtHireCost = nullptr;       // "btnHire/txtCount" under hire
    engine::Button* btnHire = nullptr;         // "btnHire" under hire
    engine::GameObject* viewPrefab = nullptr;  // "Root/BG/CEOBG/CEOS/CEO", hidden
    std::vector<std::unique_ptr<CEOView>> viewList;
};
