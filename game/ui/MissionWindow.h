#pragma once
// MissionWindow: the three current missions as cards (MissionView), opened by the main
// window's mission button. While a collected card slides out (inAnim) the list is not rebuilt;
// the rebuild at the end of the slide brings the replacement mission in. Two claims in quick
// succession wait for each other: the list is rebuilt when the last slide-out ends, so no
// replacement slides in while another card still slides out.

#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/MissionView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class MissionWindow : public BaseWindowWrapper<MissionWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    // One card per mission slot; nothing while a card slides out.
    void RefreshList();
    void MissionValueChange(const BoxArray& objs);
    // objs[0]: the collected mission's slot.
    void MissionComplete(const BoxArray& objs);
    // A card's slide-out ended: the list is rebuilt once no other card slides out.
    void SlideOutDone();

    // ---- data
    engine::Button* btnClose = nullptr;        // "Root/BG/btnClose"
    engine::GameObject* viewPrefab = nullptr;  // "Root/BG/missions/mission", hidden
    std::vector<std::unique_ptr<MissionView>> viewList;
    bool inAnim = false;  // a collected card (or more) is sliding out
};
