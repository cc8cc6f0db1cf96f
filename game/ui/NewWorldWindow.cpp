/*
 * Shows the finished factories of the current world as a row of points and opens the way to the
 * next world once all are done. RefreshPoint does the counting, both before opening and on each
 * RefreshNewWorld message, and stores the outcome only as the visibility of the "unactive" image.
 * OnEnterClick reads that image through locked(), then leaves the portal view, moves to the next
 * world and closes the window.
 */
#include "game/ui/NewWorldWindow.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/framework/Send.h"
#include "game/framework/TextFormat.h"
#include "game/framework/Util.h"
#include "game/model/FactoryMgr.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/FactoryCtrl.h"
#include "game/ui/ListViews.h"
#include "game/ui/SceneLinks.h"
#include "game/ui/WindowKit.h"
#include "game/ui/WindowMgr.h"

NewWorldPoint::NewWorldPoint(engine::GameObject& point) : go(&point) {
    imgYes = Util::GetChildControl<engine::Image>(point, "yes");
}

void NewWorldPoint::Show(bool achieve) {
    WindowKit::SetShown(imgYes, achieve);
    go->SetActive(true);
}

void NewWorldPoint::Clear() {
    go->SetActive(false);
}

void NewWorldWindow::InitCtrl() {
    const engine::GameObject& go = gameObject();
    txtDesc = Util::GetChildControl<engine::Text>(go, "Root/TopBG/Text");
    btnEnter = Util::GetChildControl<engine::Button>(go, "Root/TopBG/btnEnter");
    if (engine::Transform* lock = transform().Find("Root/TopBG/btnEnter/unactive")) {
        imgUnActive = &lock->gameObject();
    }
    pointPrefab = ListViews::FindTemplate(transform(), "Root/TopBG/point/pointBg");
}

void NewWorldWindow::OnPreOpen() {
    RefreshPoint();
}

void NewWorldWindow::InitMsg() {
    WindowKit::Bind(btnEnter, {this, &NewWorldWindow::OnEnterClick});
    Send::RegisterMsg(SendType::RefreshNewWorld,
                      BroadcastCallBack(this, &NewWorldWindow::RefreshNewWorld));
}

void NewWorldWindow::ClearMsg() {
    WindowKit::Unbind(btnEnter, {this, &NewWorldWindow::OnEnterClick});
    Send::UnregisterMsg(SendType::RefreshNewWorld,
                        BroadcastCallBack(this, &NewWorldWindow::RefreshNewWorld));
}

// The lock has no field of its own: what RefreshPoint last showed is the state, so anything else
// that toggles this image also changes whether the button works.
bool NewWorldWindow::locked() const {
    return imgUnActive != nullptr && imgUnActive->activeSelf();
}

void NewWorldWindow::OnEnterClick() {
    if (locked()) {
        return;
    }
    WindowKit::PlaySound("up");
    FactoryCtrl::inPortal = false;  // the scene leaves its portal view
    SceneLinks::ResetPortal();      // and so does the HUD
    FactoryMgr::Instance().NextWorld();
    WindowMgr::Instance().CloseWindow<NewWorldWindow>();
}

void NewWorldWindow::RefreshNewWorld(const BoxArray& /*objs*/) {
    RefreshPoint();
}

// With Index 2 the name comes from row 3. A null world, a missing row or an empty name gives the
// fallback text, so the result is not empty.
std::string NewWorldWindow::NextWorldName(const RefWorld* world) {
    // The portal leads to the world after this one; its name comes from the world table.
    const RefWorld* next = world != nullptr ? RefWorld::cacheMap.Find(world->Index + 1) : nullptr;
    std::string name =
        next != nullptr && !next->WorldName.empty() ? next->WorldName : "THE NEXT WORLD";
    for (char& c : name) {
        // std::toupper is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

void NewWorldWindow::RefreshPoint() {
    const RefWorld* world = FactoryMgr::refWorld;
    // Both ends of the range count: factories 6 to 10 make 5 points. The floor of 0 matters
    // because n is cast to an unsigned size below, where a negative value would become huge.
    const int n = world != nullptr ? std::max(0, world->EndFactory - world->StartFactory + 1) : 0;
    int finished = 0;
    for (int i = 0; i < n; ++i) {
        NewWorldPoint* point = ListViews::Grow(pointList, static_cast<std::size_t>(i), pointPrefab,
                                               "ui/Prefab/WorldPoint");
        const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(world->StartFactory + i);
        // A factory without info counts as unfinished and so keeps the button locked.
        const bool done = factory != nullptr && factory->IsFinished();
        if (point != nullptr) {
            point->Show(done);
        }
        // Counted even when no point could be made, so the lock depends on the factories and not
        // on the widgets.
        finished += done ? 1 : 0;
    }
    // Points left from a longer list are hidden, not deleted: going from 8 factories to 5 clears
    // indices 5 to 7.
    for (std::size_t i = static_cast<std::size_t>(n); i < pointList.size(); ++i) {
        pointList[i]->Clear();
    }
    WindowKit::SetLabel(txtDesc,
                        Format("COMPLETE {0} FACTORIES\nTO ENTER\n{1}!", n, NextWorldName(world)));
    // With 5 factories, 4 finished keep the lock shown and the fifth removes it.
    WindowKit::SetShown(imgUnActive, finished < n);
}
