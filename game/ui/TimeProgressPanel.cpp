/*
 * Shows how long the running auto-collect and boost still last. The panel keeps no countdown of
 * its own: rows subtract FactoryMgr's elapsed time from its maximum on each refresh, so the text
 * follows the model. Bus messages switch a row on or off, and Update refreshes the rows at a fixed
 * interval. Position is handled separately, by RefreshPos, when the panel opens and after a CEO
 * upgrade.
 */
#include "game/ui/TimeProgressPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/framework/Send.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/CEOPanel.h"
#include "game/ui/MainWindow.h"

// ---- TimeProgressView

TimeProgressView::TimeProgressView(engine::GameObject& row, FlyRewardType _type)
    : go(&row), type(_type) {
    imgIcon = Util::GetChildControl<engine::Image>(row, "Icon");
    txtTime = Util::GetChildControl<engine::Text>(row, "Text");
    // A row starts hidden and appears when its open message arrives with true.
    go->SetActive(false);
}

void TimeProgressView::Show(bool show) {
    isShow = show;
    // The text is brought up to date before the row becomes visible, so it does not appear with
    // the time of its last run.
    Refresh();
    go->SetActive(show);
}

void TimeProgressView::Refresh() {
    const FactoryMgr& factories = FactoryMgr::Instance();
    float left = 0.0f;
    switch (type) {
        case FlyRewardType::AutoCollect:
            left = FactoryMgr::maxCollectTime - factories.collectTime;
            break;
        case FlyRewardType::Boost:
            left = FactoryMgr::maxBoostTime - factories.boostTime;
            break;
        // Coin rewards have no duration, so the time left stays 0.
        case FlyRewardType::Coin:
            break;
    }
    // Dropping the fraction keeps the text steady within a second: 59.9 and 59.1 both give 59.
    const auto whole = static_cast<float>(static_cast<int>(left));  // towards zero
    if (txtTime != nullptr) {
        const std::string text = ToolMgr::GetTimeDesc(whole, true);
        // An unchanged text is not set again, which spares the label needless updates.
        if (text != txtTime->text()) {
            txtTime->SetText(text);
        }
    }
}

// ---- TimeProgressPanel

void TimeProgressPanel::InitCtrl() {
    for (auto [path, type] :
         {std::pair{"AutoCollect", FlyRewardType::AutoCollect}, {"Boost", FlyRewardType::Boost}}) {
        // A missing child just means no row for that type; the message handlers then find no view
        // and do nothing.
        if (engine::Transform* row = transform().Find(path)) {
            viewList.push_back(std::make_unique<TimeProgressView>(row->gameObject(), type));
        }
    }
}

void TimeProgressPanel::OnPreOpen() {
    RefreshPos();
}

void TimeProgressPanel::InitMsg() {
    subscriptions_.Subscribe(this,
                             {{SendType::AutoCollectOpen, &TimeProgressPanel::AutoCollectOpen},
                              {SendType::SpeedBoostOpen, &TimeProgressPanel::SpeedBoostOpen},
                              {SendType::CEOUpgrade, &TimeProgressPanel::CEOUpgrade}});
}

void TimeProgressPanel::ClearMsg() {
    subscriptions_.Unsubscribe();
}

void TimeProgressPanel::AutoCollectOpen(const BoxArray& objs) {
    if (TimeProgressView* view = GetTimerView(FlyRewardType::AutoCollect)) {
        // Argument 0 of the message is the on/off flag and must be a bool.
        view->Show(objs.Get<bool>(0));
    }
}

void TimeProgressPanel::SpeedBoostOpen(const BoxArray& objs) {
    if (TimeProgressView* view = GetTimerView(FlyRewardType::Boost)) {
        view->Show(objs.Get<bool>(0));
    }
}

void TimeProgressPanel::CEOUpgrade(const BoxArray& /*objs*/) {
    RefreshPos();
}

TimeProgressView* TimeProgressPanel::GetTimerView(FlyRewardType type) const {
    for (const auto& view : viewList) {
        if (view->type == type) {
            return view.get();
        }
    }
    return nullptr;
}

void TimeProgressPanel::RefreshPos() {
    MainWindow* main = MainWindow::Instance();
    // The main window or its CEO column may not exist yet; the panel then keeps its present
    // position.
    if (main == nullptr || main->ceoPanel == nullptr) {
        return;
    }
    const engine::Vector3 bottom = main->ceoPanel->GetBottomPos();
    // The cast relies on this panel sitting on a RectTransform. The column's bottom point is used
    // directly as the anchored position, so both must be measured in the same frame of reference.
    static_cast<engine::RectTransform&>(transform()).SetAnchoredPosition({bottom.x, bottom.y});
}

void TimeProgressPanel::Update() {
    curTime += world().time().deltaTime();
    if (curTime < refreshTime) {
        return;
    }
    // The overshoot is dropped, not carried over: after 1.02 s the count restarts at 0. Refreshes
    // can therefore come slightly late, but the times shown do not drift, as they are read from
    // FactoryMgr.
    curTime = 0.0f;
    // Hidden rows are refreshed too; isShow is not consulted here.
    for (const auto& view : viewList) {
        view->Refresh();
    }
}
