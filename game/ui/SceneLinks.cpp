#include "game/ui/SceneLinks.h"

#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/ui/FlyIcons.h"

namespace SceneLinks {
namespace {
bool inPortal = false;
}  // namespace

void NextFactor(bool right) {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (inPortal) {
        inPortal = false;  // the first press after the portal only leaves it
        Send::SendMsg(SendType::FactoryChange);
        return;
    }
    const int next = factories.GetNextID(factories.CurFactoryID(), right);
    if (next == 0) {
        return;
    }
    factories.SetCurFactoryID(next);
    Send::SendMsg(SendType::CheckUnlock);  // the slide has ended
}

void ShowPortal() {
    inPortal = true;
    Send::SendMsg(SendType::FactoryChange);
    GameServices::Get().openWindow("NewWorldWindow");
}

bool InPortal() {
    return inPortal;
}

bool ClosestLast() {
    return false;
}

void FlyRewardInit(engine::GameObject* /*node*/) {}

void FlyRewardShow(engine::GameObject* /*node*/) {}

bool FlyRewardInFly(engine::GameObject* /*node*/) {
    return false;
}

void ShowFlyEffect(double /*gain*/, engine::Vector3 start, engine::Vector3 final, int count,
                   std::string_view iconStr) {
    FlyIcons::Instance().Fly(start, final, count, iconStr);
}

void ResetPortal() {
    inPortal = false;
}

}  // namespace SceneLinks
