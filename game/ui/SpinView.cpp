/*
 * Draws one prize on one wheel segment and remembers which prize and angle it was given.
 * SpinWindow reads spinInfo and angle back to work out where the wheel must stop, so they have to
 * match what is on screen.
 */
#include "game/ui/SpinView.h"

#include "engine/core/GameObject.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/NumberText.h"
#include "game/framework/Util.h"
#include "game/model/SpinInfo.h"
#include "game/refdata/RefSpin.h"
#include "game/ui/WindowKit.h"

SpinView::SpinView(engine::GameObject& segment) : go(&segment) {
    imgIcon = Util::GetChildControl<engine::Image>(segment, "Image");
    txtCount = Util::GetChildControl<engine::Text>(segment, "Text");
}

void SpinView::SetData(SpinInfo* _info, float _angle) {
    spinInfo = _info;
    angle = _angle;
    go->transform().SetLocalEulerAngles({0.0f, 0.0f, _angle});
    // Without a prize row the icon and text stay as they were, yet the segment is still turned and
    // shown.
    if (spinInfo != nullptr && spinInfo->refSpin != nullptr) {
        const double v = spinInfo->GetRewardValue();
        switch (spinInfo->refSpin->RewardType) {
            case RewardType::Diamond:
                Util::SetSprite(imgIcon, "diamond_11", "UI", false);
                WindowKit::SetLabel(txtCount, NumberText::ToText(v));
                break;
            case RewardType::Coin:
                Util::SetSprite(imgIcon, "dollor", "UI", false);
                WindowKit::SetLabel(txtCount, AcNumMgr::ACNum(v, false, 3));
                break;
            default:
                break;  // an item keeps the template's icon and text
        }
    }
    go->SetActive(true);
}

// Leaves spinInfo and angle from the last SetData in place, so code searching the segments must
// also check that the object is active.
void SpinView::Clear() {
    go->SetActive(false);
}
