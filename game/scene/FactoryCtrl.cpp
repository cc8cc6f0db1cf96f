/*
 * Turns paging requests and bus messages into calls on factory and floor views, building each
 * factory view on first need and caching it by id in viewDic. Start, paging and a world change go
 * through GetView, which may build a view; the bus handlers for cash, floors and products use
 * FindView or CurrentFloorView, which do not. inChange is set from the start of a slide until the
 * incoming view's completion calls MoveComplete, and blocks paging meanwhile. inPortal marks that
 * the portal has taken the place of the factory camera, a state in which paging only leads back.
 */
#include "game/scene/FactoryCtrl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorView.h"

void FactoryCtrl::Init() {
    InitFactory();
    InitMsg();
}

void FactoryCtrl::InitFactory() {
    const int id = FactoryMgr::Instance().CurFactoryID();
    FactoryInfo* info = FactoryMgr::Instance().GetInfo(id);
    if (!info) {
        return;
    }
    if (FactoryView* view = GetView(id, info)) {
        view->Show(0, false, nullptr);
    }
}

FactoryView* FactoryCtrl::GetView(int factoryID, FactoryInfo* info) {
    if (!info) {
        info = FactoryMgr::Instance().GetInfo(factoryID);
    }
    // The cache is asked before info is tested, so a view already built is returned even when the
    // model has no entry for the id.
    if (auto found = viewDic.find(factoryID); found != viewDic.end()) {
        return found->second;
    }
    if (!info) {
        return nullptr;  // no such factory: nothing to build a view of
    }
    std::string templateName = "Factory_1_1";
    if (const RefMap* ref = RefMap::GetRef(factoryID)) {
        if (const std::string_view name = ref->GetTemplateName(); !name.empty()) {
            templateName = std::string(name);
        }
    }
    engine::GameObject* go =
        ObjectPool::Instance().Get("Factory", templateName, &transform(), false);
    // A template the pool cannot supply is replaced by the default one; the name test saves asking
    // twice for the same template.
    if (!go && templateName != "Factory_1_1") {
        go = ObjectPool::Instance().Get("Factory", "Factory_1_1", &transform(), false);
    }
    if (!go) {
        return nullptr;
    }
    FactoryView* view = go->GetComponent<FactoryView>();
    if (!view) {
        view = &go->AddComponent<FactoryView>();
    }
    view->Init(info);
    // Stored only once built and initialised: after a failed build the id stays out of the cache
    // and the next call tries again.
    viewDic[factoryID] = view;
    return view;
}

FactoryView* FactoryCtrl::CurrentView() {
    return FindView(FactoryMgr::Instance().CurFactoryID());
}

FloorView* FactoryCtrl::CurrentFloorView(int floorID) {
    FactoryView* view = CurrentView();
    // With a null FloorInfo GetFloorView only looks up, so a message for a floor without a view is
    // dropped.
    return view ? view->GetFloorView(floorID, nullptr, true) : nullptr;
}

void FactoryCtrl::NextFactor(bool right) {
    if (inChange) {
        return;
    }
    FactoryMgr& factories = FactoryMgr::Instance();
    const int cur = factories.CurFactoryID();
    const int next = factories.GetNextID(cur, right);
    // Tested before next, because the portal can be open where there is no further factory.
    // ShowPortal leaves the current id as it was, so showing the camera again brings back the same
    // factory.
    if (inPortal) {
        inPortal = false;
        SetPortal("");
        CameraCtrl::Instance().ShowCamera(true);
        Send::SendMsg(SendType::FactoryChange);
        GameServices::Get().closeWindow("NewWorldWindow");
        return;
    }
    if (next == 0) {
        return;
    }
    FactoryView* nextView = GetView(next);
    if (!nextView) {
        return;
    }
    inChange = true;
    // The id changes before either view moves, so handlers that ask for the current view during
    // the slide reach the incoming one.
    factories.SetCurFactoryID(next);
    if (FactoryView* curView = GetView(cur)) {
        curView->Hide(next, true);
    }
    // Show calls the action only at the end of a slide; with anim false it would be dropped and
    // inChange would stay set.
    nextView->Show(cur, true, [this] { MoveComplete(); });
}

void FactoryCtrl::MoveComplete() {
    inChange = false;
    Send::SendMsg(SendType::CheckUnlock);
}

void FactoryCtrl::ShowPortal() {
    const RefWorld* refWorld = FactoryMgr::refWorld;
    if (!refWorld) {
        return;
    }
    // Set before FactoryChange goes out, so a listener that reads the flag already sees the portal
    // state.
    inPortal = true;
    SetPortal("Portal_" + std::to_string(refWorld->Index));
    CameraCtrl::Instance().ShowCamera(false);
    Send::SendMsg(SendType::FactoryChange);
    GameServices::Get().openWindow("NewWorldWindow");
}

void FactoryCtrl::SetPortal(std::string_view nameKey) {
    // A portal is fetched once and then kept. When the pool has none, nothing is stored and the
    // loop below simply hides the others.
    if (!nameKey.empty() && portalDic.find(nameKey) == portalDic.end()) {
        if (engine::GameObject* portal =
                ObjectPool::Instance().Get("Portal", std::string(nameKey), nullptr, false)) {
            portalDic.emplace(std::string(nameKey), portal);
        }
    }
    for (auto& [key, portal] : portalDic) {
        portal->SetActive(key == nameKey);
    }
}

// ---- Bus

void FactoryCtrl::InitMsg() {
    if (subscriptions_.subscribed()) {
        return;
    }
    subscriptions_.Subscribe(this,
                             {{SendType::GoldChange, &FactoryCtrl::GoldChange},
                              {SendType::DiamondChange, &FactoryCtrl::GoldChange},
                              {SendType::CEOUpgrade, &FactoryCtrl::GoldChange},
                              {SendType::FactoryCoinChange, &FactoryCtrl::FactoryCoinChange},
                              {SendType::FloorUpgrade, &FactoryCtrl::FloorUpgrade},
                              {SendType::ProductProgress, &FactoryCtrl::ProductProgress},
                              {SendType::FloorAccChange, &FactoryCtrl::FloorAccChange},
                              {SendType::FloorEarn, &FactoryCtrl::FloorEarn},
                              {SendType::FactoryCoinCollect, &FactoryCtrl::FactoryCoinCollect},
                              {SendType::SpeedBoostOpen, &FactoryCtrl::SpeedBoostOpen},
                              {SendType::WorldChange, &FactoryCtrl::WorldChange},
                              {SendType::PlayFloorAnim, &FactoryCtrl::PlayFloorAnim}});
}

void FactoryCtrl::ClearMsg() {
    subscriptions_.Unsubscribe();
}

void FactoryCtrl::OnDestroy() {
    ClearMsg();
    SceneSingleton<FactoryCtrl>::OnDestroy();
}

void FactoryCtrl::GoldChange(const BoxArray&) {
    if (FactoryView* view = CurrentView()) {
        view->RefreshUI();
    }
}

FactoryView* FactoryCtrl::FindView(int factoryID) const {
    auto found = viewDic.find(factoryID);
    return found == viewDic.end() ? nullptr : found->second;
}

// A factory's messages reach its view only when it has one: a build timer of a factory never
// shown running out must not build (and show) its view over the factory on screen.
void FactoryCtrl::FactoryCoinChange(const BoxArray& _objs) {
    if (FactoryView* view = FindView(_objs.Get<int>(0))) {
        view->RefreshCoin(false);
    }
}

// Only the factory on screen opens a floor with its animation and new-product window; a view
// off screen builds its new floors as at load when it is shown again.
void FactoryCtrl::FloorUpgrade(const BoxArray& _objs) {
    const int id = _objs.Get<int>(0);
    if (id != FactoryMgr::Instance().CurFactoryID()) {
        return;
    }
    if (FactoryView* view = FindView(id)) {
        // False means a floor opened in play: if a view is built for it, the camera glides toward
        // the next lock panel.
        view->RefreshFloor(false);
    }
}

void FactoryCtrl::ProductProgress(const BoxArray& _objs) {
    if (FloorView* floor = CurrentFloorView(_objs.Get<int>(0))) {
        floor->ProductMoveProgress(_objs.Get<int>(1), _objs.Get<float>(2));
    }
}

void FactoryCtrl::FloorAccChange(const BoxArray& _objs) {
    if (FactoryView* view = CurrentView()) {
        view->RefreshIncome();
    }
    if (FloorView* floor = CurrentFloorView(_objs.Get<int>(0))) {
        floor->Refresh();
    }
}

void FactoryCtrl::FloorEarn(const BoxArray& _objs) {
    if (FloorView* floor = CurrentFloorView(_objs.Get<int>(0))) {
        floor->ShowEarn(_objs.Get<double>(1));
    }
}

void FactoryCtrl::FactoryCoinCollect(const BoxArray&) {
    if (FactoryView* view = CurrentView()) {
        view->CoinCollect();
    }
}

void FactoryCtrl::SpeedBoostOpen(const BoxArray&) {
    // Hidden views are refreshed too, since each keeps its own box speed, worked out in
    // RefreshFloor. True keeps the camera still.
    for (auto& [id, view] : viewDic) {
        view->RefreshIncome();
        view->RefreshFloor(true);
    }
}

void FactoryCtrl::WorldChange(const BoxArray&) {
    SetPortal("");
    CameraCtrl::Instance().ShowCamera(true);
    // Everything is hidden before the new factory is shown, as that view may itself be among those
    // cached; hiding it afterwards would switch it off again.
    for (auto& [id, view] : viewDic) {
        view->Hide(0, false);
    }
    const int cur = FactoryMgr::Instance().CurFactoryID();
    if (FactoryView* view = GetView(cur)) {
        view->Show(0, false, nullptr);
    }
}

void FactoryCtrl::PlayFloorAnim(const BoxArray& _objs) {
    if (_objs.Get<int>(0) != FactoryMgr::Instance().CurFactoryID()) {
        return;
    }
    if (FloorView* floor = CurrentFloorView(_objs.Get<int>(1))) {
        floor->Produce();
    }
}
