/*
 * Shows one day of the sign-in calendar on an existing game object. SetData attaches a SignInfo
 * and makes the card visible, Refresh draws it from the current signState, and ClearData hides it.
 * A claim goes to SignMgr, and the card then redraws from the same SignInfo.
 */
#include "game/ui/SignItemView.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/NumberText.h"
#include "game/framework/Util.h"
#include "game/model/SignInfo.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefSign.h"
#include "game/ui/WindowKit.h"

SignItemView::SignItemView(engine::GameObject& day) : signGo(&day) {
    imgGet = Util::GetChildControl<engine::Image>(day, "imgGet");
    btnCanGet = Util::GetChildControl<engine::Button>(day, "btnCanGet");
    btnLock = Util::GetChildControl<engine::Button>(day, "btnLock");
    txtDay = Util::GetChildControl<engine::Text>(day, "txtDay");
    txtReward = Util::GetChildControl<engine::Text>(day, "txtReward");
    // The handlers hold this view's address, so it must not move or be destroyed while the buttons
    // can still call it.
    WindowKit::Bind(btnCanGet, {this, &SignItemView::OnGetClick});
    WindowKit::Bind(btnLock, {this, &SignItemView::OnLockClick});
}

void SignItemView::SetData(SignInfo* info) {
    signInfo = info;
    if (signInfo != nullptr && signInfo->refSign != nullptr) {
        signGo->SetName("Day_" + std::to_string(signInfo->refSign->Day));
    }
    // Undoes an earlier ClearData. This happens even for a null info, in which case Refresh
    // returns early and the labels keep their old text.
    signGo->SetActive(true);
    Refresh();
}

void SignItemView::Refresh() {
    if (signInfo == nullptr || signInfo->refSign == nullptr) {
        return;
    }
    const SignState state = signInfo->signState;
    // Each control is tied to a different state, so at most one of the three shows at a time.
    WindowKit::SetShown(btnCanGet, state == SignState::CanSign);
    WindowKit::SetShown(btnLock, state == SignState::SignLock);
    WindowKit::SetShown(imgGet, state == SignState::Signed);
    WindowKit::SetLabel(
        txtReward, NumberText::ToText(static_cast<std::int64_t>(signInfo->refSign->RewardNum)));
    WindowKit::SetLabel(
        txtDay, "Day " + NumberText::ToText(static_cast<std::int64_t>(signInfo->refSign->Day)));
}

// Only hides the card: signInfo stays set until the next SetData.
void SignItemView::ClearData() {
    signGo->SetActive(false);
}

void SignItemView::OnGetClick() {
    if (signInfo == nullptr || signInfo->refSign == nullptr) {
        return;
    }
    // The outcome is not checked here; Refresh reads signState again, so the card follows whatever
    // state the info now holds.
    SignMgr::Instance().TrySign(signInfo->refSign->Day);
    Refresh();
}

void SignItemView::OnLockClick() {}
