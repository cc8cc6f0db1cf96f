/*
 * Drives the loading bar and leaves for the Main state once both the minimum time and the start-up
 * are done. Each frame Update passes the game time to Tick, which advances the clock, redraws the
 * bar and then tests for the end. The bar takes the smaller of two shares, elapsed time and
 * loading, so neither can run ahead of the other.
 */
#include "game/ui/LoadingWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"
#include "game/framework/Util.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

void LoadingWindow::InitCtrl() {
    imgFill = Util::GetChildControl<engine::Image>(gameObject(), "Root/Bar/Fill");
    txtPercent = Util::GetChildControl<engine::Text>(gameObject(), "Root/Bar/Percent");
    imgShine = Util::GetChildControl<engine::Image>(gameObject(), "Root/Bar/Fill/Shine");
}

void LoadingWindow::OnPreOpen() {
    curTime = 0.0f;
    complete = false;
    outTime = false;
    // No real percentage is -1, so the RefreshBar below always writes the label.
    shownPercent_ = -1;
    RefreshBar();
}

float LoadingWindow::LoadProgress() {
    if (Launch::Instance().init) {
        return 1.0f;
    }
    // The start-up tables, in their loading order; the managers' Init is the last step.
    const std::array<bool, 11> loaded = {
        RefShop::cacheMap.size() > 0,  RefUnits::cacheMap.size() > 0,
        RefWorld::cacheMap.size() > 0, RefMap::cacheMap.size() > 0,
        RefFloor::cacheMap.size() > 0, RefProduceSpeed::cacheMap.size() > 0,
        RefSpin::cacheMap.size() > 0,  RefMission::cacheMap.size() > 0,
        RefCEO::cacheMap.size() > 0,   RefCEOSkill::cacheMap.size() > 0,
        RefBoost::cacheMap.size() > 0,
    };
    const auto done = std::count(loaded.begin(), loaded.end(), true);
    // The extra step stands for the managers' Init: with all 11 tables loaded the share is 11/12,
    // about 0.92, and only Launch.init brings it to 1.
    return static_cast<float>(done) / static_cast<float>(loaded.size() + 1);
}

float LoadingWindow::Progress() const {
    // A limit of zero or less counts as time already served, which also avoids dividing by zero.
    const float byTime = limitTime > 0.0f ? std::clamp(curTime / limitTime, 0.0f, 1.0f) : 1.0f;
    return std::min(byTime, LoadProgress());
}

void LoadingWindow::RefreshBar() {
    const float progress = complete ? 1.0f : Progress();
    if (imgFill != nullptr) {
        imgFill->SetFillAmount(progress);
    }
    if (imgShine != nullptr) {
        imgShine->SetFillAmount(progress);
    }
    // The cast rounds down, so 11/12 reads 91% and 100% appears only at a full bar. The text is
    // rewritten only when the whole number changes.
    const int percent = static_cast<int>(progress * 100.0f);
    if (txtPercent != nullptr && percent != shownPercent_) {
        shownPercent_ = percent;
        txtPercent->SetText(std::to_string(percent) + "%");
    }
}

void LoadingWindow::Update() {
    Tick(world().time().deltaTime());
}

void LoadingWindow::Tick(float deltaTime) {
    curTime += deltaTime;
    RefreshBar();
    if (curTime < limitTime || complete || !Launch::Instance().init) {
        return;
    }
    engine::Log::Info("LoadingComplete");
    // Set before the switch, so a later Tick returns above and the switch happens once per
    // opening.
    complete = true;
    outTime = true;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}
