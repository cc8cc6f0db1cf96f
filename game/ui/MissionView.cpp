/*
 * Fills one mission card and runs its two slides. SetData stores the mission, has Refresh write
 * the texts and the bar, and hides the card when there is nothing to show. A collect runs from
 * OnCompleteClick through the mission's completion message to MissionWindow, which calls
 * CheckComplete here to start the slide-out. The end of that slide reports back with SlideOutDone,
 * and the rebuild that follows calls SetData again, where refreshX turns the new data into a
 * slide-in.
 */
#include "game/ui/MissionView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/NumberText.h"
#include "game/framework/TextFormat.h"
#include "game/framework/Util.h"
#include "game/model/MissionData.h"
#include "game/model/MissionInfo.h"
#include "game/refdata/RefMission.h"
#include "game/ui/MissionWindow.h"
#include "game/ui/WindowKit.h"

namespace {
constexpr float kSlideTime = 0.5f;
}

// Without a "BG" child bg stays null: SetData then changes the data without a slide, and
// CheckComplete returns false, so the window does not wait for this card.
MissionView::MissionView(engine::GameObject& card) : go(&card) {
    if (engine::Transform* parent = card.transform().parent()) {
        layoutGroup = parent->gameObject().GetComponent<engine::GridLayoutGroup>();
    }
    bg = card.transform().Find("BG");
    txtDesc = Util::GetChildControl<engine::Text>(card, "BG/Text");
    imgFill = Util::GetChildControl<engine::Image>(card, "BG/fillBg/fill");
    txtProgress = Util::GetChildControl<engine::Text>(card, "BG/fillBg/txtProgress");
    txtReward = Util::GetChildControl<engine::Text>(card, "BG/btnCollect/txtCount");
    if (engine::Transform* lock = card.transform().Find("BG/btnCollect/btnCollectUnactive")) {
        imgBtnLock = &lock->gameObject();
    }
    btnComplete = Util::GetChildControl<engine::Button>(card, "BG/btnCollect");
}

void MissionView::SetData(MissionInfo* _missionInfo) {
    if (bg != nullptr) {
        if (refreshX) {
            refreshX = false;
            tweener.Kill();  // the slide-in stops whatever slide still runs
            // A flag left set here would make SlideOutDone return early, waiting for a slide that
            // no longer runs.
            slidingOut = false;
            bg->SetLocalPosition({-offsetBgX, 0.0f, 0.0f});
            tweener = engine::Tweens::LocalMoveX(*bg, 0.0f, kSlideTime).OnComplete([this] {
                tweener = {};
            });
        } else if (!tweener.IsActive()) {
            bg->SetLocalPosition(engine::Vector3::zero());
        }  // a slide-in keeps running while the card's texts change
    }
    missionInfo = _missionInfo;
    if (missionInfo != nullptr) {
        go->SetName("Mission_" + std::to_string(missionInfo->MissionIndex));  // for the driver
    }
    Refresh();
    WindowKit::Bind(btnComplete, {this, &MissionView::OnCompleteClick});  // once per card
    // A null mission makes Refresh return early with the old texts in place, which is harmless
    // only because the card is hidden here.
    WindowKit::SetShown(go,
                        missionInfo != nullptr && missionInfo->MissionType() != MissionType::Null);
}

void MissionView::ClearData() {
    WindowKit::Unbind(btnComplete, {this, &MissionView::OnCompleteClick});
    WindowKit::SetShown(go, false);
}

void MissionView::Refresh() {
    if (missionInfo == nullptr) {
        return;
    }
    const MissionInfo& info = *missionInfo;
    const std::string target = AcNumMgr::ACNum(info.TargetValue(), false, 3);
    const RefMission* row = info.missionData ? info.missionData->refMission : nullptr;
    // The placeholders shift with the row: with FactorId 3 and a target of 50, {0} is 3 and {1} is
    // the target; with FactorId 0 or no row, {0} is the target.
    if (row != nullptr && row->FactorId != 0) {
        WindowKit::SetLabel(txtDesc, Format(info.GetDesc(), row->FactorId, target));
    } else {
        WindowKit::SetLabel(txtDesc, Format(info.GetDesc(), target));
    }
    WindowKit::SetLabel(txtReward, NumberText::ToText(static_cast<std::int64_t>(info.Reward())));
    if (imgFill != nullptr) {
        // Despite its name target01 holds the whole target, not a fraction. A value of 3 against
        // 10 fills 0.3 of the bar, and a target of 0 leaves it empty instead of dividing by zero.
        const float target01 = static_cast<float>(info.TargetValue());
        imgFill->SetFillAmount(target01 > 0.0f ? static_cast<float>(info.CurValue()) / target01
                                               : 0.0f);
    }
    // the progress in numbers, never past the target
    const double shown = std::min(info.CurValue(), info.TargetValue());
    WindowKit::SetLabel(txtProgress, Format("{0} / {1}", AcNumMgr::ACNum(shown, false, 3), target));
    WindowKit::SetShown(imgBtnLock, !info.CanComplete());
}

void MissionView::OnCompleteClick() {
    // A running slide blocks the click, so a card on its way out cannot be collected a second
    // time.
    if (tweener.IsActive() || missionInfo == nullptr || !missionInfo->CanComplete()) {
        return;
    }
    WindowKit::PlaySound("cost");
    // Position and reward are read before CompleteMission, because its message sets this card
    // moving.
    const engine::Vector3 from =
        btnComplete ? btnComplete->transform().position() : go->transform().position();
    WindowKit::FlyCoins(CurrencyType::Diamond, from, missionInfo->Reward());
    missionInfo->CompleteMission();  // posts MissionComplete: the card slides out
}

bool MissionView::CheckComplete(int _index) {
    if (missionInfo == nullptr || missionInfo->MissionIndex != _index || bg == nullptr ||
        !go->activeSelf()) {
        return false;
    }
    refreshX = true;
    tweener.Kill();
    slidingOut = true;
    tweener = engine::Tweens::LocalMoveX(*bg, offsetBgX, kSlideTime).OnComplete([this] {
        // Both resets must come before SlideOutDone. It scans the slidingOut flag of every card,
        // this one included, and would not rebuild while it is set. Its rebuild may also store
        // this card's slide-in in tweener, which a later reset would drop.
        tweener = {};
        slidingOut = false;
        if (MissionWindow* window = MissionWindow::Instance()) {
            window->SlideOutDone();
        }
    });
    return true;
}
