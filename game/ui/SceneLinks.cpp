/*
 * Passes HUD calls on to the factory scene's controllers and falls back to simpler behaviour when
 * they are not found. Factory and Camera share the cached lookup in Find, and the callers test its
 * result for null. Without a FactoryCtrl, paging works on FactoryMgr and the local inPortal flag,
 * and messages announce the change. Screen queries have no substitute and report false or null.
 */
#include "game/ui/SceneLinks.h"

#include <cstdint>
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FlyRewardProxy.h"
#include "game/ui/FlyIcons.h"

namespace SceneLinks {
namespace {
bool inPortal = false;

// The scene's controllers when the factory scene is loaded (never made here). The HUD asks
// every frame, so a found controller is kept and a missing one is looked for again only every
// half second, not by a walk over every object each frame.
template <class T>
T* Find() {
    // These statics exist once per T, so the factory and camera lookups are cached and delayed
    // separately.
    static engine::ObjectRef<T> found;
    static std::int64_t lastSearch = -1000;
    if (T* live = found.get()) {
        return live;
    }
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    const std::int64_t frame = world.time().frameCount();
    // A failed search at frame 100 blocks the next one until frame 130. The second test lets a
    // search through when the frame count has dropped below lastSearch, which would otherwise
    // block it until the count caught up.
    if (frame - lastSearch < 30 && frame >= lastSearch) {
        return nullptr;
    }
    lastSearch = frame;
    found = world.FindObjectOfType<T>();
    return found.get();
}
FactoryCtrl* Factory() {
    return Find<FactoryCtrl>();
}
CameraCtrl* Camera() {
    return Find<CameraCtrl>();
}
}  // namespace

void NextFactor(bool right) {
    if (FactoryCtrl* factory = Factory()) {
        factory->NextFactor(right);
        return;
    }
    FactoryMgr& factories = FactoryMgr::Instance();
    if (inPortal) {
        inPortal = false;  // the first press after the portal only leaves it
        Send::SendMsg(SendType::FactoryChange);
        return;
    }
    const int next = factories.GetNextID(factories.CurFactoryID(), right);
    // 0 means there is no factory to go to, so the current one stays and no message goes out.
    if (next == 0) {
        return;
    }
    factories.SetCurFactoryID(next);
    Send::SendMsg(SendType::CheckUnlock);  // the slide has ended
}

void ShowPortal() {
    if (FactoryCtrl* factory = Factory()) {
        factory->ShowPortal();
        return;
    }
    inPortal = true;
    Send::SendMsg(SendType::FactoryChange);
    GameServices::Get().openWindow("NewWorldWindow");
}

bool InPortal() {
    // The controller's static flag counts when a FactoryCtrl is found, the local one otherwise.
    // ResetPortal clears both, since either may be the one read next.
    return Factory() != nullptr ? FactoryCtrl::inPortal : inPortal;
}

bool ClosestLast() {
    const CameraCtrl* camera = Camera();
    return camera != nullptr && camera->ClosestLast();
}

namespace {
FlyRewardProxy* Proxy(engine::GameObject* node) {
    return node != nullptr ? node->GetComponent<FlyRewardProxy>() : nullptr;
}
}  // namespace

void FlyRewardInit(engine::GameObject* node) {
    if (FlyRewardProxy* proxy = Proxy(node)) {
        proxy->Init();
    }
}

void FlyRewardShow(engine::GameObject* node) {
    if (FlyRewardProxy* proxy = Proxy(node)) {
        proxy->Show();
    }
}

bool FlyRewardInFly(engine::GameObject* node) {
    const FlyRewardProxy* proxy = Proxy(node);
    return proxy != nullptr && proxy->inFly;
}

void ShowFlyEffect(double /*gain*/, engine::Vector3 start, engine::Vector3 final, int count,
                   std::string_view iconStr) {
    FlyIcons::Instance().Fly(start, final, count, iconStr);
}

bool WorldToScreen(engine::Vector3 world, engine::Vector3& screen) {
    const CameraCtrl* camera = Camera();
    // An inactive camera object counts as no camera. screen is left untouched in that case, so
    // callers must check the result first.
    if (camera == nullptr || camera->m_camera == nullptr ||
        !camera->m_camera->gameObject().activeInHierarchy()) {
        return false;
    }
    screen = camera->m_camera->WorldToScreenPoint(world);
    // A z of 0 or less means the point is not in front of the camera; screen has been written even
    // then.
    return screen.z > 0.0f;
}

FactoryView* CurrentFactoryView() {
    FactoryCtrl* factory = Factory();
    return factory != nullptr ? factory->CurrentView() : nullptr;
}

bool ShipOnScreen(engine::Vector3& screen) {
    FactoryView* view = CurrentFactoryView();
    if (view == nullptr || view->baseBox == nullptr) {
        return false;
    }
    if (!WorldToScreen(view->baseBox->position(), screen)) {
        return false;
    }
    screen.z = 0.0f;
    return true;
}

void ResetPortal() {
    inPortal = false;
    FactoryCtrl::inPortal = false;
}

}  // namespace SceneLinks
