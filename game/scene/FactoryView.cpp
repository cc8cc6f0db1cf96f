/*
 * Runs one factory's scene: its floors, the lock site, the ship that packs products into boxes and
 * the carrier that takes the boxes away. Init finds the nodes and fills the view, and Show and
 * Hide slide it or switch it at once. A finished product reaches RecycleAction, rides the finish
 * path in ShowBoxProduct and, once enough are counted, BaleBox adds a box; CoinCollect then
 * empties the pile through CollectAnim. trRecycle and coRecycle mark a busy hatch, collectAnim and
 * coCollect a collection under way, and HideAll settles both because the routines stop with the
 * view.
 */
#include "game/scene/FactoryView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Path.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/EnumName.h"
#include "game/framework/ObjectPool.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefFloor.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorView.h"
#include "game/scene/RecycleProxy.h"

using engine::Transform;
using engine::Vector3;

namespace {

// A node the factory's generated template has (tools/scenegen writes it). One that is not there
// is an error line naming it and the factory plays on without that part (no helicopter, no
// boxes...), rather than a part missing in silence.
Transform* Required(Transform& root, std::string_view path, const FactoryInfo* info) {
    Transform* child = root.Find(path);
    if (child == nullptr) {
        engine::Log::Error(
            "FactoryView: the template of factory " + std::to_string(info ? info->factoryID : 0) +
            " (\"" + root.gameObject().name() + "\") has no node \"" + std::string(path) + "\"");
    }
    return child;
}

template <class T>
T* ComponentAt(Transform& root, std::string_view path, const FactoryInfo* info) {
    Transform* child = Required(root, path, info);
    T* component = child ? child->gameObject().GetComponent<T>() : nullptr;
    if (child != nullptr && component == nullptr) {
        engine::Log::Error("FactoryView: the node \"" + std::string(path) + "\" of factory " +
                           std::to_string(info ? info->factoryID : 0) +
                           " lacks the component it needs");
    }
    return component;
}

// The children named "0", "1", ... of `parent`, in index order (stops at the first gap).
void NumberedChildren(Transform* parent, std::vector<Transform*>& out) {
    out.clear();
    if (!parent) {
        return;
    }
    // A position in the list equals the node's number, which is what pairs a box with its resting
    // point and its carrier slot by index. Children 0, 1 and 3 give two entries.
    for (int i = 0; i < parent->childCount(); ++i) {
        Transform* child = parent->Find(std::to_string(i));
        if (!child) {
            break;
        }
        out.push_back(child);
    }
}

}  // namespace

void FactoryView::Init(FactoryInfo* info) {
    factoryInfo = info;
    Transform& root = transform();
    if (Transform* ui = Required(root, "FactoryUI", info)) {
        factoryUI = ui->gameObject().GetComponent<FactoryUI>();
        if (!factoryUI) {
            factoryUI = &ui->gameObject().AddComponent<FactoryUI>();
        }
        ui->gameObject().SetActive(true);
        factoryUI->factoryView = this;
        factoryUI->RefreshUI();
    }
    FloorParent = Required(root, "Floors", info);
    if (!FloorParent) {
        FloorParent = &root;
    }
    lockSite = Required(*FloorParent, "LockSite", info);
    if (Transform* recycleNode = Required(root, "Recycle", info)) {
        recycle = recycleNode->gameObject().GetComponent<RecycleProxy>();
        if (!recycle) {
            recycle = &recycleNode->gameObject().AddComponent<RecycleProxy>();
        }
        // Appended, not replaced: Init must run once per view, or one product would be handled
        // twice.
        recycle->recycleAction.push_back([this](engine::GameObject* go) { RecycleAction(go); });
    }
    path = ComponentAt<engine::Path>(root, "Path", info);
    finishPath = ComponentAt<engine::Path>(root, "FinishPath", info);
    baseBox = Required(root, "fishShip/fishShip/export", info);
    animBaseBox = baseBox ? baseBox->gameObject().GetComponent<engine::Animator>() : nullptr;
    if (animBaseBox) {
        animBaseBox->ResetToDefaultPose();
    }
    psFxMoney = ComponentAt<engine::ParticleSystem>(root, "fishShip/incomeFXmesh/megnetFX", info);
    boxParent = Required(root, "fishShip/fishShip/boxs", info);
    NumberedChildren(boxParent, boxList);
    for (Transform* box : boxList) {
        box->gameObject().SetActive(false);
    }
    NumberedChildren(Required(root, "fishShip/fishShip/boxTarget", info), boxPointsList);
    trBoxStart = Required(root, "fishShip/fishShip/boxStart", info);
    carModel = Required(root, "fishShip/Heli", info);
    if (carModel) {
        // The template's position is the landing place, recorded before the carrier is parked at
        // its waiting place; CollectAnim and ResetCar measure from it.
        defaultCarPos = carModel->localPosition();
        carModel->SetLocalPosition(defaultCarPos + offsetCarPos);
    }
    NumberedChildren(carModel ? Required(*carModel, "Items", info) : nullptr, carBoxItems);
    for (Transform* item : carBoxItems) {
        item->gameObject().SetActive(false);
    }
    // Floors first: RefreshFloor works out boxShowTime, by which RefreshCoin divides to count the
    // boxes.
    RefreshFloor(true);
    RefreshCoin(true);
}

void FactoryView::Show(int preFactoryID, bool anim, std::function<void()> action) {
    const int id = factoryInfo ? factoryInfo->factoryID : 0;
    if (anim) {
        // Going from factory 3 to 4, the new view starts at +offsetPosZ while Hide sends the old
        // one to -offsetPosZ, so both move the same way; going back mirrors it.
        transform().SetPosition({0, 0, preFactoryID < id ? offsetPosZ : -offsetPosZ});
        engine::Tween slide = engine::Tweens::LocalMoveZ(transform(), 0.0f, time);
        if (action) {
            slide.OnComplete(std::move(action));
        }
    } else {
        engine::Tweens::Kill(transform());
        transform().SetPosition({0, 0, 0});
    }
    gameObject().SetActive(true);
    // Floors opened while the view was hidden are built here, with true so that the camera does
    // not glide to them.
    RefreshFloor(true);
    RefreshCoin(true);
}

void FactoryView::Hide(int nextFactoryID, bool anim) {
    const int id = factoryInfo ? factoryInfo->factoryID : 0;
    if (anim) {
        engine::Tweens::LocalMoveZ(transform(), id > nextFactoryID ? offsetPosZ : -offsetPosZ, time)
            .OnComplete([this] { gameObject().SetActive(false); });
    } else {
        engine::Tweens::Kill(transform());
        gameObject().SetActive(false);
    }
    // Runs at once, even while the view is still sliding out, so nothing on the ship is left half
    // done when the object goes inactive.
    HideAll();
}

void FactoryView::HideAll() {
    for (FinishedProductView* product : finishList) {
        product->Recycle();
    }
    finishList.clear();
    for (auto& [id, floor] : floorViews) {
        floor->HideAll();
    }
    if (coRecycle) {
        StopRoutine(coRecycle);
    }
    // Both this and trRecycle have to be cleared, as RecycleAction turns products away while
    // either is set.
    coRecycle = {};
    if (trRecycle) {
        ObjectPool::Instance().Recycle(trRecycle, true);
        trRecycle = nullptr;
    }
    // A collection under way still empties the pile: its routine stops with the view, so
    // its last step is taken now (the boxes would otherwise stay where they flew to).
    if (coCollect) {
        StopRoutine(coCollect);
        coCollect = {};
        for (Transform* box : boxList) {
            engine::Tweens::Kill(*box);
        }
        collectAnim = false;
        ShowBox(0);
        curBoxCount = 0;
    }
    ShowItem(0);
    showCar = false;
    collectAnim = false;
    ResetCar();
}

void FactoryView::ResetCar() {
    if (carModel) {
        engine::Tweens::Kill(*carModel);
        carModel->SetLocalPosition(defaultCarPos + offsetCarPos);
    }
}

void FactoryView::Update() {
    const float dt = world().time().deltaTime();
    // Both timers are gates, not clocks: they fall to zero or just below and wait there until
    // RecycleAction sets them again.
    if (curFxTime > 0.0f) {
        curFxTime -= dt;
    }
    if (curBoxProductTime > 0.0f) {
        curBoxProductTime -= dt;
    }
}

// ---- Refresh

void FactoryView::RefreshFloor(bool init) {
    if (factoryUI) {
        factoryUI->RefreshUI();
    }
    if (!factoryInfo) {
        return;
    }
    int lockedPlace = 0;
    bool opened = false;  // a floor opened during play got its view
    // The walk ends at the first floor not yet opened, so floors after it get no view and the lock
    // site marks just that one.
    for (const auto& entry : factoryInfo->floorDic) {
        FloorInfo* floor = entry.second.get();
        if (floor->Lv() <= 0) {
            lockedPlace = entry.first % FactoryMgr::maxFloorCount;
            // A remainder of 0 is the top storey; lockedPlace keeps 0 for a factory with no locked
            // floor.
            lockedPlace = lockedPlace == 0 ? FactoryMgr::maxFloorCount : lockedPlace;
            break;
        }
        const bool isNew = floorViews.find(entry.first) == floorViews.end();
        if (FloorView* view = GetFloorView(entry.first, floor, init)) {
            view->Refresh();
            opened = opened || (isNew && !init);
        }
    }
    if (lockSite) {
        lockSite->gameObject().SetActive(lockedPlace > 0);
        if (lockedPlace > 0) {
            lockSite->SetLocalPosition(FloorPosition(lockedPlace));
        }
    }
    // Left until here because the camera needs the corners of the lock panel, which RefreshUI
    // above has already moved to the next locked floor.
    if (opened) {
        RevealNextLock();
    }
    RefreshIncome();
    boxSpeedMul = factoryInfo->GetCollectAnimSpeedMul();
    // A baseBoxShowTime of 6 at speed 2 gives 3 seconds per box. Zero stands for no speed and
    // makes RefreshCoin count no boxes.
    boxShowTime = boxSpeedMul > 0.0f ? baseBoxShowTime / boxSpeedMul : 0.0f;
}

// The camera follows a floor opened during play up to the next lock panel, so its price is
// not left under the top bar.
void FactoryView::RevealNextLock() {
    if (!gameObject().activeInHierarchy() || !CameraCtrl::HasInstance()) {
        return;
    }
    std::vector<Vector3> corners;
    if (factoryUI) {
        for (Transform* panel : {factoryUI->Lock, factoryUI->TimeLock}) {
            if (panel && panel->gameObject().activeSelf()) {
                for (const Vector3& c :
                     static_cast<const engine::RectTransform&>(*panel).GetWorldCorners()) {
                    corners.push_back(c);
                }
            }
        }
    }
    CameraCtrl::Instance().RevealOpenedFloor(corners);
}

Vector3 FactoryView::FloorPosition(int place) const {
    // Places count from 1 and rise toward smaller x: from an origin x of 0 and a floorHeight of
    // 5.5, place 3 is at -11.
    return {originFloorPos.x - floorHeight * static_cast<float>(place - 1), originFloorPos.y,
            originFloorPos.z};
}

FloorView* FactoryView::GetFloorView(int floorID, FloorInfo* floorInfo, bool init) {
    if (auto found = floorViews.find(floorID); found != floorViews.end()) {
        return found->second;
    }
    if (!floorInfo || !floorInfo->refFloor) {
        return nullptr;
    }
    const std::string templateName = "Floor_" + EnumText(floorInfo->refFloor->ProductType);
    engine::GameObject* go = ObjectPool::Instance().Get("Floor", templateName, FloorParent, false);
    if (!go) {
        return nullptr;
    }
    int k = floorID % FactoryMgr::maxFloorCount;
    if (k == 0) {
        k = FactoryMgr::maxFloorCount;
    }
    go->transform().SetLocalPosition(FloorPosition(k));
    FloorView* view = go->GetComponent<FloorView>();
    if (!view) {
        view = &go->AddComponent<FloorView>();
    }
    // Entered before Init, so a lookup made from inside it finds this view instead of building a
    // second one.
    floorViews[floorID] = view;
    view->Init(this, floorInfo, init);
    return view;
}

void FactoryView::RefreshUI() {
    if (factoryUI) {
        factoryUI->RefreshUI();
    }
    for (auto& [id, floor] : floorViews) {
        floor->RefreshUI();
    }
}

void FactoryView::RefreshCoin(bool refreshBox) {
    if (factoryUI) {
        factoryUI->RefreshCoin();
    }
    if (refreshBox && factoryInfo) {
        long long n = 0;
        // The pile shows how long the cash took to earn: 600 in hand at 10 per second is 60
        // seconds, and at 6 seconds per box that makes 10 boxes, limited to the boxes the ship
        // has.
        if (factoryInfo->secondIncome > 0.0 && boxShowTime > 0.0f) {
            const double wanted =
                factoryInfo->Coin() / factoryInfo->secondIncome / static_cast<double>(boxShowTime);
            // Capped before the cast, since converting a double too large for long long is
            // undefined.
            n = wanted >= 1e9 ? 1000000000LL : static_cast<long long>(std::trunc(wanted));
        }
        n = std::clamp<long long>(n, 0, static_cast<long long>(boxList.size()));
        // The pile only grows here; falling cash does not take boxes away, the collection does.
        if (curBoxCount < n) {
            curBoxCount = static_cast<int>(n);
            ShowBox(curBoxCount);
        }
    }
    if (curBoxCount >= 1) {
        showCar = true;
    }
}

void FactoryView::RefreshIncome() {
    if (factoryUI) {
        factoryUI->RefreshIncome();
    }
}

// ---- Ship

void FactoryView::CoinCollect() {
    // Products counted toward an unfinished box are forgotten, whether or not the carrier flies.
    productCount = 0;
    if (showCar && curBoxCount > 0) {
        // Set before the routine starts, so ShowBox leaves the boxes alone while they fly.
        collectAnim = true;
        if (coCollect) {
            StopRoutine(coCollect);
        }
        coCollect = StartRoutine(CollectAnim(), "CollectAnim");
    }
}

void FactoryView::RecycleProduct(const std::string& templateName, const PointData& pose,
                                 Vector3 velocity) {
    if (FinishedProductView* view = GetFinishedProduct(templateName, pose, velocity)) {
        finishList.push_back(view);
    }
}

FinishedProductView* FactoryView::GetFinishedProduct(const std::string& templateName,
                                                     const PointData& pose, Vector3 velocity) {
    engine::GameObject* go = ObjectPool::Instance().Get("Product", templateName, nullptr, false);
    if (!go) {
        return nullptr;
    }
    FinishedProductView* view = go->GetComponent<FinishedProductView>();
    if (!view) {
        view = &go->AddComponent<FinishedProductView>();
    }
    view->SetEnabled(true);
    view->Init(this, pose, velocity);
    return view;
}

void FactoryView::RecycleFinishedProduct(FinishedProductView* view) {
    // Only takes the view off the list; sending it to the pool is left to the caller. A null or
    // unknown view changes nothing.
    auto found = std::find(finishList.begin(), finishList.end(), view);
    if (found != finishList.end()) {
        finishList.erase(found);
    }
}

void FactoryView::RecycleAction(engine::GameObject* go) {
    if (!go) {
        return;
    }
    FinishedProductView* view = go->GetComponent<FinishedProductView>();
    RecycleFinishedProduct(view);
    // One product at a time passes the hatch. Another that arrives during the gap or the ride goes
    // back to the pool and does not count toward a box.
    if (curBoxProductTime > 0.0f || coRecycle || trRecycle) {
        if (view) {
            view->Recycle();
        } else {
            ObjectPool::Instance().Recycle(go, true);
        }
    } else {
        productCount += 1;
        // With a boxShowTime of 6 and a baseProductCount of 3, products are taken in at least 2
        // seconds apart.
        curBoxProductTime = boxShowTime / static_cast<float>(baseProductCount);
        if (animBaseBox) {
            animBaseBox->SetSpeed(boxSpeedMul);
            animBaseBox->SetTrigger("Collect");
        }
        // Has to be set first, because ShowBoxProduct takes its product from trRecycle.
        trRecycle = go;
        coRecycle = StartRoutine(ShowBoxProduct(), "ShowBoxProduct");
    }
    if (curFxTime <= 0.0f) {
        curFxTime = maxFxTime;
        if (psFxMoney) {
            psFxMoney->Play();
        }
    }
}

engine::Routine FactoryView::ShowBoxProduct() {
    engine::ObjectRef<engine::GameObject> product(trRecycle);
    if (FinishedProductView* view = trRecycle->GetComponent<FinishedProductView>()) {
        view->MoveToBox();
    }
    float timer = 0.0f;
    // Shortened by the same factor as the hatch animation, so both speed up alike: at speed 2 the
    // ride lasts about 0.92 seconds. The lower limit of 0.01 avoids dividing by zero.
    const float duration = 1.833f / std::max(0.01f, boxSpeedMul);
    while (timer < duration) {
        if (!product || !product->activeSelf() || trRecycle != product.get()) {
            // The product went away meanwhile: the hatch is free for the next one.
            if (!product || trRecycle == product.get()) {
                trRecycle = nullptr;
            }
            coRecycle = {};
            co_return;
        }
        if (finishPath) {
            const float fraction = timer / duration;
            product->transform().SetPositionAndRotation(
                finishPath->GetPointAtFraction(fraction),
                finishPath->GetRotationAtFraction(fraction));
        }
        timer += world().time().deltaTime();
        co_await engine::NextFrame{};
    }
    if (product && trRecycle == product.get()) {
        if (FinishedProductView* view = product->GetComponent<FinishedProductView>()) {
            view->Recycle();
        } else {
            ObjectPool::Instance().Recycle(product.get(), true);
        }
    }
    trRecycle = nullptr;
    coRecycle = {};
    if (productCount >= baseProductCount) {
        productCount = 0;
        // The carrier's slots limit the pile, as CollectAnim needs one for each box; with a full
        // pile the count just starts over.
        if (curBoxCount < static_cast<int>(carBoxItems.size())) {
            BaleBox();
        }
    }
}

void FactoryView::BaleBox() {
    if (curBoxCount < 0 || curBoxCount >= static_cast<int>(boxList.size())) {
        return;
    }
    Transform* box = boxList[static_cast<size_t>(curBoxCount)];
    if (trBoxStart) {
        box->SetLocalPosition(trBoxStart->localPosition());
    }
    box->gameObject().SetActive(true);
    if (curBoxCount < static_cast<int>(boxPointsList.size())) {
        const Vector3 rest = boxPointsList[static_cast<size_t>(curBoxCount)]->localPosition();
        // The count rises only when the box lands, so for half a second it is still this box's
        // index.
        engine::Tweens::LocalMove(*box, rest, 0.5f).OnComplete([this] { curBoxCount += 1; });
    } else {
        curBoxCount += 1;
    }
}

engine::Routine FactoryView::CollectAnim() {
    // Timing for 5 boxes: 1 second for the approach, 5 * 0.1 for the loading and 0.8 of waiting,
    // so the swap comes at about 2.3 seconds and the carrier is away at 3.3.
    ShowItem(0);
    if (carModel) {
        carModel->SetLocalPosition(defaultCarPos + offsetCarPos);
        engine::Tweens::LocalMove(*carModel, defaultCarPos, 1.0f).SetEase(engine::Ease::Linear);
    }
    co_await engine::WaitForSeconds{1.0f};
    for (int i = 0; i < curBoxCount; ++i) {
        if (i < static_cast<int>(boxList.size()) && i < static_cast<int>(carBoxItems.size())) {
            Transform* box = boxList[static_cast<size_t>(i)];
            Transform* slot = carBoxItems[static_cast<size_t>(i)];
            engine::Tweens::Move(*box, slot->position(), 0.25f).SetEase(engine::Ease::Linear);
            engine::Tweens::Rotate(*box, slot->eulerAngles(), 0.25f).SetEase(engine::Ease::Linear);
        }
        co_await engine::WaitForSeconds{0.1f};
    }
    // The last box started 0.1 seconds ago and flies for 0.25, so it has arrived well before the
    // swap.
    co_await engine::WaitForSeconds{0.8f};
    // The carrier's own items appear as ShowBox(0) hides the ship's boxes in the same step, so the
    // load seems to change hands.
    ShowItem(curBoxCount);
    collectAnim = false;
    ShowBox(0);
    if (carModel) {
        // Departure is on the side opposite the arrival; at the end the carrier jumps back to its
        // waiting place, empty.
        engine::Tweens::LocalMove(*carModel, defaultCarPos - offsetCarPos, 1.0f)
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] {
                carModel->SetLocalPosition(defaultCarPos + offsetCarPos);
                ShowItem(0);
            });
    }
    curBoxCount = 0;
    coCollect = {};
}

Vector3 FactoryView::GetDirection(Vector3 pos) const {
    // Takes the direction at the point of the path nearest to pos; GetRotate does the same for the
    // rotation. Without a path the result is neutral: zero here, identity there.
    if (!path) {
        return Vector3::zero();
    }
    return path->GetDirectionAtDistance(path->GetClosestDistanceAlongPath(pos));
}

engine::Quaternion FactoryView::GetRotate(Vector3 pos) const {
    if (!path) {
        return engine::Quaternion::identity();
    }
    return path->GetRotationAtDistance(path->GetClosestDistanceAlongPath(pos));
}

void FactoryView::ShowItem(int count) {
    for (size_t i = 0; i < carBoxItems.size(); ++i) {
        carBoxItems[i]->gameObject().SetActive(static_cast<int>(i) < count);
    }
}

void FactoryView::ShowBox(int count) {
    // A running collection owns the boxes. CollectAnim and HideAll clear the flag before they call
    // ShowBox(0), which would otherwise do nothing.
    if (collectAnim) {
        return;
    }
    for (size_t i = 0; i < boxList.size(); ++i) {
        Transform* box = boxList[i];
        const bool show = static_cast<int>(i) < count;
        // Only a box that was hidden is put back, so one already standing or still sliding in is
        // not moved.
        if (show && !box->gameObject().activeSelf() && i < boxPointsList.size()) {
            // A box coming back rests at its point (it may have flown to the carrier).
            box->SetLocalPosition(boxPointsList[i]->localPosition());
            box->SetLocalRotation(boxPointsList[i]->localRotation());
        }
        box->gameObject().SetActive(show);
    }
}
