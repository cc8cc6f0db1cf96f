// What a player sees the factory scene do, on the shipped templates, as tables of cases: the
// ship's boxes (one per 15 products shown entering the hatch, the hatch's 2 s pacing, six on
// deck and in the carrier, the collection's timeline, a collection cut by paging still
// emptying the pile), the slide between factories, a floor opening during play and at load,
// the camera (frozen under three windows, drag scale and clamps, glide, range, following a
// floor just opened), the lock panel's states and places, the earnings texts, the conveyor's
// speed and boost, messages for a factory off screen, and the upgrade's coin burst's size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gfx/TextMesh.h"
#include "engine/gui/Text.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/GameServices.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/RecycleProxy.h"
#include "tests/game/scene/FactorySceneFixture.h"

namespace {

using engine::Transform;
using engine::Vector3;
using scene_test::FactorySceneTest;

class SceneBehaviour : public FactorySceneTest {
protected:
    // Piles `count` boxes from stored cash (30 s of income a box).
    void Pile(int count) {
        FactoryView& view = View();
        view.factoryInfo->secondIncome = 10.0;
        view.factoryInfo->SetCoin(300.0 * count + 1.0);
        view.boxShowTime = 30.0f;
        view.RefreshCoin(true);
        ASSERT_EQ(view.curBoxCount, count);
    }
    // A product arriving at the hatch's trigger.
    engine::GameObject* Arrive() {
        engine::GameObject* go = ObjectPool::Instance().Get("Product", "Fish_1", nullptr, false);
        EXPECT_NE(go, nullptr);
        if (View().recycle) {  // at the trigger, where products arrive
            go->transform().SetPosition(View().recycle->transform().position());
        }
        View().RecycleAction(go);
        return go;
    }
    static int ShownBoxes(const FactoryView& view) {
        return static_cast<int>(
            std::count_if(view.boxList.begin(), view.boxList.end(),
                          [](Transform* b) { return b->gameObject().activeSelf(); }));
    }
    static bool AtRest(const FactoryView& view, size_t i) {
        return (view.boxList[i]->localPosition() - view.boxPointsList[i]->localPosition())
                   .magnitude() < 0.05f;
    }
    static void FinishFactory(int factoryId) {
        for (int place = 1; place <= 10; ++place) {
            SetFloorLv((factoryId - 1) * 10 + place, 1);
        }
    }
};

// ---- The ship

TEST_F(SceneBehaviour, EveryFifteenthProductShownEnteringTheHatchBalesABox) {
    struct Case {
        int productsBefore;
        int piled;
        int boxesAfter;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0, 0}, {13, 0, 0}, {14, 0, 1}, {14, 5, 6}, {14, 6, 6}}) {
        FactoryView& view = View();
        view.curBoxCount = 0;
        view.ShowBox(0);
        if (c.piled > 0) {
            Pile(c.piled);
        }
        view.productCount = c.productsBefore;
        view.curBoxProductTime = 0.0f;
        Arrive();
        Frames(60 * 3);  // the hatch's move (1.833 s), then the box's slide (0.5 s)
        EXPECT_EQ(view.curBoxCount, c.boxesAfter)
            << c.productsBefore << " products before, " << c.piled << " piled";
        EXPECT_EQ(view.productCount, c.productsBefore + 1 >= 15 ? 0 : c.productsBefore + 1);
        EXPECT_EQ(ShownBoxes(view), c.boxesAfter);
    }
}

TEST_F(SceneBehaviour, TheHatchShowsOneProductEveryTwoSeconds) {
    FactoryView& view = View();
    view.boxShowTime = 30.0f;
    struct Case {
        float after;  // seconds since the last product shown
        bool shown;
    };
    Arrive();
    ASSERT_NE(view.trRecycle, nullptr);
    EXPECT_FLOAT_EQ(view.curBoxProductTime, 2.0f) << "30 s a box / 15 products";
    float elapsed = 0.0f;
    for (const Case& c : std::vector<Case>{{0.5f, false}, {1.9f, false}, {2.05f, true}}) {
        Frames(static_cast<int>(std::lround((c.after - elapsed) * 60.0f)));
        elapsed = c.after;
        const int before = view.productCount;
        engine::GameObject* go = Arrive();
        EXPECT_EQ(view.productCount, before + (c.shown ? 1 : 0)) << c.after << " s";
        EXPECT_EQ(view.trRecycle == go, c.shown) << c.after << " s";
        if (!c.shown) {
            EXPECT_FALSE(go->activeSelf()) << "a product not shown vanishes into the pool";
        }
    }
}

TEST_F(SceneBehaviour, SixBoxesRestOnDeckAndFlyToSixCarrierSlots) {
    FactoryView& view = View();
    EXPECT_EQ(view.boxList.size(), 6u);
    EXPECT_EQ(view.boxPointsList.size(), 6u);
    EXPECT_EQ(view.carBoxItems.size(), 6u);
    Pile(6);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(view.boxList[i]->gameObject().activeSelf()) << i;
        EXPECT_TRUE(AtRest(view, i)) << i;
    }
}

TEST_F(SceneBehaviour, TheCollectionFollowsItsTimeline) {
    FactoryView& view = View();
    Pile(3);
    const Vector3 hover = view.defaultCarPos;
    const Vector3 waiting = view.defaultCarPos + view.offsetCarPos;
    Send::SendMsg(SendType::FactoryCoinCollect);
    ASSERT_TRUE(view.collectAnim);
    // time (s) -> where the carrier is, boxes still on deck, slots loaded
    struct Step {
        float at;
        const char* carrier;  // "between", "hover"
        int boxesShown;
        int itemsShown;
    };
    float elapsed = 0.0f;
    for (const Step& s : std::vector<Step>{{0.5f, "between", 3, 0},
                                           {1.05f, "hover", 3, 0},
                                           {1.9f, "hover", 3, 0},
                                           {2.2f, "between", 0, 3}}) {
        Frames(static_cast<int>(std::lround((s.at - elapsed) * 60.0f)));
        elapsed = s.at;
        const Vector3 at = view.carModel->localPosition();
        if (std::string(s.carrier) == "hover") {
            EXPECT_LT((at - hover).magnitude(), 0.01f) << s.at << " s";
        } else {
            EXPECT_GT((at - hover).magnitude(), 0.01f) << s.at << " s";
            EXPECT_GT((at - waiting).magnitude(), 0.01f) << s.at << " s";
        }
        EXPECT_EQ(ShownBoxes(view), s.boxesShown) << s.at << " s";
        int items = 0;
        for (Transform* item : view.carBoxItems) {
            items += item->gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(items, s.itemsShown) << s.at << " s";
    }
    // The boxes leave the deck one by one, 0.1 s apart, from 1 s on; all is over by 1 + 0.3
    // + 0.8 s, and the carrier flies off and waits out of view again.
    EXPECT_EQ(view.curBoxCount, 0);
    EXPECT_FALSE(view.collectAnim);
    Frames(60 * 2);
    EXPECT_LT((view.carModel->localPosition() - waiting).magnitude(), 0.01f);
}

// Paging away while the carrier loads: the collection still empties the pile, and coming back
// shows no box left where it flew to.
TEST_F(SceneBehaviour, ACollectionCutByPagingStillEmptiesThePile) {
    FinishFactory(1);
    FactoryView& view = View();
    Pile(4);
    Send::SendMsg(SendType::FactoryCoinCollect);
    view.factoryInfo->SetCoin(0.0);  // the cash went to the wallet, as the collect button does
    Frames(static_cast<int>(1.25f * 60));  // boxes in the air toward the carrier
    FactoryCtrl::Instance().NextFactor(true);
    Frames(30);
    FactoryCtrl::Instance().NextFactor(false);
    Frames(30);
    ASSERT_EQ(FactoryCtrl::Instance().CurrentView(), &view);
    EXPECT_EQ(view.curBoxCount, 0);
    EXPECT_EQ(ShownBoxes(view), 0) << "no box left in mid-air";
    EXPECT_FALSE(view.collectAnim);
    for (Transform* item : view.carBoxItems) {
        EXPECT_FALSE(item->gameObject().activeSelf());
    }
}

// ---- Paging

TEST_F(SceneBehaviour, PagesSlideAlongDepthAwayFromTheTargetInAQuarterSecond) {
    FinishFactory(1);
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    FactoryView* first = ctrl.GetView(1);
    const int second = FactoryMgr::Instance().GetNextID(1, true);
    ctrl.NextFactor(true);
    FactoryView* next = ctrl.GetView(second);
    // Right: the incoming (higher) factory starts on the +z side, the outgoing goes to -z.
    EXPECT_FLOAT_EQ(next->transform().position().z, 50.0f);
    Frames(8);  // 0.13 s: half way
    EXPECT_GT(next->transform().position().z, 0.5f);
    EXPECT_LT(next->transform().position().z, 49.5f);
    EXPECT_LT(first->transform().position().z, -0.5f);
    Frames(8);  // 0.27 s: arrived
    EXPECT_FLOAT_EQ(next->transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(first->transform().position().z, -50.0f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(ctrl.inChange);
    // Back left: the lower factory comes in from -z, the higher one leaves to +z.
    ctrl.NextFactor(false);
    EXPECT_FLOAT_EQ(first->transform().position().z, -50.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(first->transform().position().z, 0.0f);
    EXPECT_FLOAT_EQ(next->transform().position().z, 50.0f);
}

// A factory's messages reach only a view it has: a build timer of a factory never shown
// running out builds nothing over the factory on screen; one off screen opens its floor as at
// load when it is shown again.
TEST_F(SceneBehaviour, MessagesForAFactoryOffScreenShowNothing) {
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    SetFloorLv(21, 1);  // factory 3's first floor opens while factory 1 is on screen
    Send::SendMsg(SendType::FloorUpgrade, {3, 21});
    Send::SendMsg(SendType::FactoryCoinChange, {3});
    EXPECT_EQ(ctrl.viewDic.count(3), 0u) << "no view built for a factory off screen";
    EXPECT_EQ(ctrl.viewDic.size(), 1u);

    FinishFactory(1);
    const int second = FactoryMgr::Instance().GetNextID(1, true);
    ctrl.NextFactor(true);
    Frames(20);
    ctrl.NextFactor(false);
    Frames(20);
    int windows = 0;
    GameServices::Get().openNewProductWindow = [&](int, int, int) { ++windows; };
    SetFloorLv((second - 1) * 10 + 1, 1);
    Send::SendMsg(SendType::FloorUpgrade, {second, (second - 1) * 10 + 1});
    Frames(60);
    FactoryView* hidden = ctrl.GetView(second);
    EXPECT_FALSE(hidden->gameObject().activeSelf());
    EXPECT_TRUE(hidden->floorViews.empty()) << "built when shown, not while hidden";
    EXPECT_EQ(windows, 0);
    ctrl.NextFactor(true);
    Frames(60);
    ASSERT_EQ(hidden->floorViews.size(), 1u);
    EXPECT_TRUE(hidden->floorViews.begin()->second->itemPoint->gameObject().activeSelf());
    EXPECT_EQ(windows, 0) << "opened off screen: shown as at load";
}

// ---- A floor opening

TEST_F(SceneBehaviour, AFloorOpenedDuringPlayGrowsPopsItsWorkerInAndAnnouncesItsProduct) {
    int windows = 0;
    int place = 0;
    GameServices::Get().openNewProductWindow = [&](int, int, int p) {
        ++windows;
        place = p;
    };
    Open(1, 1);
    FloorView& floor = *View().floorViews.at(1);
    ASSERT_NE(floor.curStepModel, nullptr);
    struct Step {
        float at;
        float platform;  // the level model's scale
        bool worker;
        int windows;
    };
    float elapsed = 0.0f;
    for (const Step& s : std::vector<Step>{{0.0f, 0.0f, false, 0},
                                           {0.25f, 0.5f, false, 0},
                                           {0.5f, 1.0f, false, 0},
                                           {0.7f, 1.0f, false, 0},
                                           {0.8f, 1.0f, true, 1},
                                           {1.2f, 1.0f, true, 1}}) {
        Frames(static_cast<int>(std::lround((s.at - elapsed) * 60.0f)));
        elapsed = s.at;
        EXPECT_NEAR(floor.curStepModel->localScale().x, s.platform, 0.04f) << s.at << " s";
        EXPECT_EQ(floor.itemPoint->gameObject().activeSelf(), s.worker) << s.at << " s";
        EXPECT_EQ(windows, s.windows) << s.at << " s";
    }
    EXPECT_EQ(place, 1);
    EXPECT_FLOAT_EQ(floor.itemPoint->localScale().x, 1.0f) << "grown in 0.25 s";
}

TEST_F(SceneBehaviour, AFloorBuiltAtLoadShowsAtOnceWithoutAWindow) {
    int windows = 0;
    GameServices::Get().openNewProductWindow = [&](int, int, int) { ++windows; };
    SetFloorLv(1, 3);
    FactoryView& view = View();
    view.RefreshFloor(true);  // as Show and Init do
    Frames(60);
    ASSERT_EQ(view.floorViews.count(1), 1u);
    FloorView& floor = *view.floorViews.at(1);
    EXPECT_FLOAT_EQ(floor.curStepModel->localScale().x, 1.0f);
    EXPECT_TRUE(floor.itemPoint->gameObject().activeSelf());
    EXPECT_EQ(windows, 0);
}

// ---- The camera

TEST_F(SceneBehaviour, TheCameraStandsStillUnderThreeWindows) {
    CameraCtrl& camera = CameraCtrl::Instance();
    Open(1, 1);
    Open(2, 1);
    Frames(60);
    camera.transform().SetLocalPosition(camera.defaultPos);
    camera.targetPos = camera.defaultPos;
    Send::SendMsg(SendType::CameraToLastLockFloor);
    int open = 3;
    GameServices::Get().openWindowCount = [&] { return open; };
    const float start = camera.transform().localPosition().x;
    Frames(30);
    EXPECT_FLOAT_EQ(camera.transform().localPosition().x, start) << "frozen under 3 windows";
    world->input().PushPointerDown({270, 500});
    Frames(1);
    world->input().PushPointerMove({270, 100});
    Frames(1);
    world->input().PushPointerUp({270, 100});
    Frames(1);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.highest) << "no drag read either";
    open = 2;
    Frames(60);
    EXPECT_NEAR(camera.transform().localPosition().x, camera.highest, 0.05f) << "glides on";
}

TEST_F(SceneBehaviour, ADragMovesFifteenUnitsAScreenWithinTheRange) {
    CameraCtrl& camera = CameraCtrl::Instance();
    for (int floor = 1; floor <= 5; ++floor) {
        SetFloorLv(floor, 1);
    }
    camera.GetHighest();
    EXPECT_FLOAT_EQ(camera.highest, camera.defaultPos.x - 33.0f) << "5 open floors: c = 6";
    struct Case {
        float fromY, toY;  // pixels on the 960-pixel screen
        float moved;       // units of x, negative up the tower
    };
    for (const Case& c : std::vector<Case>{{500, 404, -1.5f},      // a tenth of the screen
                                           {500, 20, -7.5f},       // half of it
                                           {500, 980, 0.0f},       // up: clamped at the ground
                                           {900, -3000, -33.0f}})  // far down: at the top
    {
        camera.targetPos = camera.defaultPos;
        world->input().PushPointerDown({270, c.fromY});
        Frames(1);
        world->input().PushPointerMove({270, c.toY});
        Frames(1);
        world->input().PushPointerUp({270, c.toY});
        Frames(1);
        EXPECT_NEAR(camera.targetPos.x - camera.defaultPos.x, c.moved, 1e-3f)
            << c.fromY << " -> " << c.toY;
    }
    Open(6, 1);
    Send::SendMsg(SendType::FloorUnlock);
    EXPECT_FLOAT_EQ(camera.highest, camera.defaultPos.x - 38.5f) << "a floor more: 5.5 more";
}

// Opening a floor during play takes the camera up to where its next lock panel shows below
// the top bar (and the new-floor tip is not offered); at load nothing moves.
TEST_F(SceneBehaviour, TheCameraFollowsAFloorOpenedDuringPlay) {
    CameraCtrl& camera = CameraCtrl::Instance();
    Open(1, 1);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.defaultPos.x) << "floor 2's panel is in view";
    Open(2, 1);
    EXPECT_LE(camera.targetPos.x, camera.highest + 11.0f + 1e-3f);
    EXPECT_TRUE(camera.ClosestLast()) << "no new-floor tip right after opening";
    EXPECT_GE(camera.targetPos.x, camera.highest);
    const float afterTwo = camera.targetPos.x;
    Send::SendMsg(SendType::FactoryChange);  // back home, as after paging
    SetFloorLv(3, 1);
    View().RefreshFloor(true);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.defaultPos.x) << "a floor shown at load: still";
    EXPECT_LT(afterTwo, camera.defaultPos.x);
}

// ---- The lock panel

TEST_F(SceneBehaviour, TheLockPanelShowsTheNextFloorsStateAtItsPlace) {
    struct Case {
        int openFloors;  // floors 1..n open
        float minutes;   // build time of floor n + 1
        float progress;  // < 0: the timer has not started
        const char* state;
    };
    for (const Case& c : std::vector<Case>{{0, 0.0f, -1.0f, "Lock"},
                                           {1, 0.0f, -1.0f, "Lock"},
                                           {2, 10.0f, -1.0f, "Permit"},
                                           {2, 10.0f, 0.25f, "Building"},
                                           {2, 10.0f, 1.0f, "Lock"},
                                           {10, 0.0f, -1.0f, "None"}}) {
        for (int floor = 1; floor <= 10; ++floor) {
            SetFloorLv(floor, floor <= c.openFloors ? 1 : 0);
        }
        FactoryView& view = View();
        FactoryUI& ui = *view.factoryUI;
        if (c.openFloors < 10) {
            FloorInfo& next = Floor(c.openFloors + 1);
            next.unlockTime = c.minutes;
            next.SetStartUnlockTime(0);
            if (c.progress >= 0.0f) {
                const std::int64_t now = TimeMgr::GetTimeStamp(true);
                next.SetStartUnlockTime(
                    now - static_cast<std::int64_t>(std::lround(c.progress * c.minutes * 60.0f)));
            }
        }
        ui.RefreshUI();
        const bool lock = ui.Lock->gameObject().activeSelf();
        const bool timed = ui.TimeLock->gameObject().activeSelf();
        const bool pending = ui.BuildingPermitPending->gameObject().activeSelf();
        const std::string state = lock    ? "Lock"
                                  : timed ? (pending ? "Building" : "Permit")
                                          : "None";
        EXPECT_EQ(state, c.state) << c.openFloors << " open, " << c.progress;
        if (c.openFloors < 10) {
            const float x = -390.0f * static_cast<float>(c.openFloors);
            EXPECT_FLOAT_EQ(ui.Lock->localPosition().x, x) << c.openFloors << " open";
            EXPECT_FLOAT_EQ(ui.TimeLock->localPosition().x, x) << c.openFloors << " open";
        }
        if (std::string(c.state) == "Building") {
            EXPECT_EQ(TextOf(ui.txtTime), "0:07:30");
            EXPECT_EQ(TextOf(ui.txtSkipCost), "40");
        }
    }
}

// ---- Earnings texts

TEST_F(SceneBehaviour, EarningsTextsShowTheBoostOnlyWhenBoostedAndFreeThemselvesAfterTwoSeconds) {
    Open(1, 1);
    FloorView& floor = *View().floorViews.at(1);
    struct Case {
        float totalMul;
        bool secondLine;
    };
    for (const Case& c : std::vector<Case>{{1.0f, false}, {2.0f, true}, {3.0f, true}}) {
        BoostMgr::Instance().totalMul = c.totalMul;
        Send::SendMsg(SendType::FloorEarn, {1, 120.0});
        const auto used = std::find_if(floor.fxEarnPool.begin(), floor.fxEarnPool.end(),
                                       [](FxEarnProxy* fx) { return !fx->canUse; });
        ASSERT_NE(used, floor.fxEarnPool.end());
        FxEarnProxy& fx = **used;
        ASSERT_NE(fx.txtEarn, nullptr);
        const std::string text = fx.txtEarn->text();
        EXPECT_EQ(text.find('\n') != std::string::npos, c.secondLine) << text;
        EXPECT_TRUE(fx.txtEarn->gameObject().activeInHierarchy());
        Frames(115);  // 1.92 s
        EXPECT_FALSE(fx.canUse) << "still shown before 2 s";
        Frames(8);
        EXPECT_TRUE(fx.canUse) << "freed after 2 s";
        EXPECT_FALSE(fx.txtEarn->gameObject().activeInHierarchy());
    }
    BoostMgr::Instance().totalMul = 1.0f;
}

// ---- The conveyor

TEST_F(SceneBehaviour, FinishedProductsRollAtFiveUnitsASecondAndThreeTimesUnderTheBoost) {
    Open(1, 10);
    FactoryView& view = View();
    for (bool boost : {false, true}) {
        FactoryMgr::Instance().boostOpen = boost;
        FinishedProductView* rolling = nullptr;
        for (int i = 0; i < 60 * 20 && !rolling; ++i) {
            Frames(1);
            for (FinishedProductView* p : view.finishList) {
                if (p->run) {
                    rolling = p;
                    break;
                }
            }
        }
        ASSERT_NE(rolling, nullptr);
        Frames(1);
        // Along the path at the belt's speed, plus the constant drift of -0.2 along z.
        const Vector3 along = rolling->curVelocity - Vector3{0.0f, 0.0f, -0.2f};
        EXPECT_NEAR(along.magnitude(), boost ? 15.0f : 5.0f, 0.05f) << (boost ? "boost" : "");
    }
    FactoryMgr::Instance().boostOpen = false;
}

// ---- The upgrade's coin burst

// The coins of a floor upgrade are drawn at the panel's scale (as the renderer sizes a local
// emitter's particles: by its largest world scale), a few tenths of a unit each, not the
// size of the screen.
TEST_F(SceneBehaviour, TheUpgradeCoinBurstIsDrawnAtThePanelsScale) {
    Open(1, 1);
    FloorUI& ui = *View().floorViews.at(1)->floorUI;
    ASSERT_NE(ui.psCoin, nullptr);
    CurrencyMgr::Instance().AddCoin(1e9);
    ui.OnUpgradeClick();
    Frames(6);
    ASSERT_GT(ui.psCoin->particleCount(), 0);
    const Transform& t = ui.psCoin->transform();
    const float scale = std::max({t.TransformVector({1, 0, 0}).magnitude(),
                                  t.TransformVector({0, 1, 0}).magnitude(),
                                  t.TransformVector({0, 0, 1}).magnitude()});
    const Vector3 origin = t.position();
    for (const engine::ParticleSystem::Particle& p : ui.psCoin->particles()) {
        EXPECT_LT(p.size * scale, 0.6f) << "a coin's side in units";
        EXPECT_LT((p.position - origin).magnitude(), 3.0f) << "stays by the panel";
    }
}

}  // namespace
