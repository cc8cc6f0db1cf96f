/*
 * Shows one earnings text for a limited time and tracks through canUse whether it may be reused.
 * Use restarts animation, text and timer together; HideLater or Recycle frees it again.
 */
#include "game/scene/FxEarnProxy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/TextMesh.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/FormatArg.h"
#include "game/framework/ObjectPool.h"
#include "game/model/BoostMgr.h"

void FxEarnProxy::Init() {
    animEarn = gameObject().GetComponent<engine::Animator>();
    txtEarn = gameObject().GetComponentInChildren<engine::TextMesh>(true);
}

std::string FxEarnProxy::EarnText(double gain, float totalMul) {
    std::string text = std::string("+").append(AcNumMgr::ACNumToRound(gain, 3));
    if (totalMul > 1.0f) {
        text += "\nx" + FormatArg(totalMul).ToText();
    }
    return text;
}

void FxEarnProxy::Use(double gain) {
    canUse = false;
    if (animEarn) {
        // Rewinds the pose so that a reused text doesn't start from where its last animation
        // ended.
        animEarn->ResetToDefaultPose();
        animEarn->Play(animEarn->currentState());
    }
    if (txtEarn) {
        txtEarn->SetText(EarnText(gain, BoostMgr::Instance().totalMul));
        txtEarn->gameObject().SetActive(true);
    }
    // Without this, a text reused after 1.5 seconds would be hidden by the old timer half a second
    // later.
    if (coDelay) {
        StopRoutine(coDelay);
    }
    coDelay = StartRoutine(HideLater(), "HideEarn");
}

engine::Routine FxEarnProxy::HideLater() {
    co_await engine::WaitForSeconds{2.0f};
    canUse = true;
    if (txtEarn) {
        txtEarn->gameObject().SetActive(false);
    }
    // Cleared so that a later Use or Recycle doesn't stop a finished routine.
    coDelay = {};
}

void FxEarnProxy::Recycle() {
    if (coDelay) {
        StopRoutine(coDelay);
    }
    coDelay = {};
    canUse = true;
    ObjectPool::Instance().Recycle(&gameObject(), true);
}
