// The factory scene on the shipped templates: routing of the model's messages to the views,
// paging with its slide and from the portal, the box pile and the carrier, level models at the
// step levels, finished products ending in the hatch trigger with the pool getting them back,
// the camera's range, glide and jump, and the panels' texts against the model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "game/EngineSystems.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/framework/TimeDelayCtrl.h"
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
#include "game/scene/ProductView.h"
#include "game/scene/RayButtonProxy.h"
#include "game/scene/SceneComponents.h"
#include "tests/game/model/ModelTestEnv.h"
#include "tests/game/scene/FactorySceneFixture.h"

namespace {

using scene_test::FactorySceneTest;

TEST_F(FactorySceneTest, TheFirstFactoryIsShownWithItsLockPanelAtFloorOne) {
    FactoryView& view = View();
    EXPECT_TRUE(view.gameObject().activeInHierarchy());
    EXPECT_TRUE(view.floorViews.empty()) << "a fresh game has no open floor";
    ASSERT_NE(view.factoryUI, nullptr);
    ASSERT_NE(view.factoryUI->Lock, nullptr);
    EXPECT_TRUE(view.factoryUI->Lock->gameObject().activeSelf());
    EXPECT_EQ(view.factoryUI->Lock->localPosition().x, 0.0f) << "floor 1 sits at local x = 0";
    EXPECT_EQ(TextOf(view.factoryUI->txtCost), "Free");
    // The three lists are equally long, so an index that is valid in one is valid in the others.
    EXPECT_EQ(view.boxList.size(), view.carBoxItems.size());
    EXPECT_EQ(view.boxList.size(), view.boxPointsList.size());
}

// The factory finds the parts of its generated template by path; one that is not there (a
// template written by an older generator, a renamed node) is an error line naming the node.
TEST_F(FactorySceneTest, AMissingTemplateNodeIsAnErrorLineNamingIt) {
    FactoryView& view = View();
    {
        engine::LogCapture log;
        view.Init(view.factoryInfo);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the shipped template has every part";
    }
    engine::Transform* heli = view.transform().Find("fishShip/Heli");
    ASSERT_NE(heli, nullptr);
    heli->gameObject().SetName("Helicopter");
    engine::LogCapture log;
    view.Init(view.factoryInfo);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no node \"fishShip/Heli\""));
    EXPECT_EQ(view.carModel, nullptr);
    EXPECT_TRUE(view.carBoxItems.empty());
}

TEST_F(FactorySceneTest, MessagesReachTheCurrentFactorysFloorViewsOnly) {
    Open(1, 1);
    FactoryView& view = View();
    ASSERT_EQ(view.floorViews.count(1), 1u) << "an unlocked floor gets its view";
    FloorView& floor = *view.floorViews.at(1);
    // Both messages go out with no frame between them, so the first text is still busy when the
    // second is asked for and cannot be reused.
    Send::SendMsg(SendType::FloorEarn, {1, 12.0});
    Send::SendMsg(SendType::FloorEarn, {1, 5.0});
    ASSERT_EQ(floor.fxEarnPool.size(), 2u) << "two earnings at once use two texts";
    EXPECT_FALSE(floor.fxEarnPool[0]->canUse);
    Send::SendMsg(SendType::FloorEarn, {2, 1.0});  // floor 2 has no view: ignored
    Send::SendMsg(SendType::ProductProgress, {2, 0, 0.5f});
    // A message for a floor without a view must not create one as a side effect.
    EXPECT_EQ(view.floorViews.count(2), 0u);
    // The arguments are floor, slot and progress. Progress 0 is already enough to create the
    // product of slot 0 and show it.
    Send::SendMsg(SendType::ProductProgress, {1, 0, 0.0f});
    EXPECT_EQ(floor.productDic.size(), 1u);
    EXPECT_TRUE(floor.productDic.at(0)->isShow);
}

TEST_F(FactorySceneTest, PagingIsIgnoredDuringTheSlideAndWithoutANeighbour) {
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    // The argument is the direction: true pages right, false left. With no neighbour the call must
    // leave both the model and the slide flag alone.
    ctrl.NextFactor(false);  // no factory to the left of the first
    EXPECT_FALSE(ctrl.inChange);
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    for (int floor = 1; floor <= 10; ++floor) {
        SetFloorLv(floor, 1);  // factory 1 open: the next one may be shown
    }
    const int next = FactoryMgr::Instance().GetNextID(1, true);
    // GetNextID answers 0 when there is no factory on that side; the rest of the test would then
    // mean nothing, hence the ASSERT.
    ASSERT_NE(next, 0);
    ctrl.NextFactor(true);
    EXPECT_TRUE(ctrl.inChange);
    // The model switches to the new factory at once, when the slide begins; the slide itself only
    // concerns the views.
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), next);
    ctrl.NextFactor(true);  // during the 0.25 s slide
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), next);
    // Created after paging has begun, so the one CheckUnlock counted below is sent while the slide
    // runs or as it ends.
    BusLog log{SendType::CheckUnlock};
    // 20 frames at 60 Hz are 0.33 s, enough to outlast the slide, which takes 15 frames.
    Frames(20);
    EXPECT_FALSE(ctrl.inChange);
    EXPECT_EQ(log.Count(SendType::CheckUnlock), 1u);
    EXPECT_FALSE(ctrl.GetView(1)->gameObject().activeSelf()) << "the old factory slid away";
    EXPECT_TRUE(ctrl.GetView(next)->gameObject().activeSelf());
}

TEST_F(FactorySceneTest, ThePortalIsLeftByEitherArrowWithoutPaging) {
    FactoryCtrl& ctrl = FactoryCtrl::Instance();
    ctrl.ShowPortal();
    ASSERT_TRUE(FactoryCtrl::inPortal);
    ASSERT_EQ(ctrl.portalDic.size(), 1u);
    engine::GameObject* portal = ctrl.portalDic.begin()->second;
    EXPECT_TRUE(portal->activeSelf());
    // Left of factory 1 there is nothing to page to, so this also shows that leaving the portal
    // does not depend on a neighbour.
    ctrl.NextFactor(false);
    EXPECT_FALSE(FactoryCtrl::inPortal);
    EXPECT_FALSE(portal->activeSelf());
    EXPECT_EQ(FactoryMgr::Instance().CurFactoryID(), 1);
    ctrl.ShowPortal();  // the same portal scene again
    // The portal object is hidden and kept, not rebuilt: the dictionary still has one entry and it
    // holds the same pointer.
    EXPECT_EQ(ctrl.portalDic.size(), 1u);
    EXPECT_EQ(ctrl.portalDic.begin()->second, portal);
}

TEST_F(FactorySceneTest, StoredCashPilesBoxesClampedToTheDeck) {
    FactoryView& view = View();
    FactoryInfo& factory = *view.factoryInfo;
    // Income and cash are set by hand, so no floor has to be open and no frame has to run. The
    // pile is worth 600 / 10 = 60 s of income, and 60 / 30 gives 2 boxes.
    factory.secondIncome = 10.0;
    factory.SetCoin(600.0);
    view.boxShowTime = 30.0f;
    view.RefreshCoin(true);
    EXPECT_EQ(view.curBoxCount, 2) << "600 cash at 10 per second, 30 s a box";
    EXPECT_TRUE(view.showCar);
    // 1,000,000 / 100 = 10,000 s of income would make 333 boxes at 30 s each; the count stops at
    // the number of boxes the deck has.
    factory.secondIncome = 100.0;
    factory.SetCoin(1'000'000.0);
    view.RefreshCoin(true);
    EXPECT_EQ(view.curBoxCount, static_cast<int>(view.boxList.size()));
    // Losing the cash does not lower the pile. It is the carrier's run that empties it, as the
    // next test shows.
    factory.SetCoin(0.0);
    view.RefreshCoin(true);
    EXPECT_EQ(view.curBoxCount, static_cast<int>(view.boxList.size())) << "the pile never shrinks";
}

TEST_F(FactorySceneTest, TheCarrierTakesThePileOnCollect) {
    FactoryView& view = View();
    view.factoryInfo->secondIncome = 10.0;
    view.factoryInfo->SetCoin(600.0);
    view.RefreshCoin(true);
    // `boxShowTime` keeps its loaded value here, so the pile is checked before the carrier is
    // sent: with no boxes the collect message would start no run.
    ASSERT_EQ(view.curBoxCount, 2);
    // An arbitrary count other than zero, to see that the message itself clears it, before a frame
    // has run.
    view.productCount = 7;
    Send::SendMsg(SendType::FactoryCoinCollect);
    EXPECT_EQ(view.productCount, 0);
    EXPECT_TRUE(view.collectAnim);
    // Four seconds, time for the whole run. The boxes disappear in its course, not when the
    // message arrives.
    Frames(60 * 4);
    EXPECT_FALSE(view.collectAnim);
    EXPECT_EQ(view.curBoxCount, 0);
    // The boxes stay in the list and are merely switched off, so the next pile can show them
    // again.
    for (engine::Transform* box : view.boxList) {
        EXPECT_FALSE(box->gameObject().activeSelf());
    }
    // Collecting an empty pile sends nobody.
    Send::SendMsg(SendType::FactoryCoinCollect);
    EXPECT_FALSE(view.collectAnim);
}

TEST_F(FactorySceneTest, LevelModelsAndTheWorkEffectFollowTheLevelSteps) {
    Open(1, 14);
    // The reference is kept over the later Open calls: raising the level of an open floor updates
    // its view and does not replace it.
    FloorView& floor = *View().floorViews.at(1);
    EXPECT_EQ(floor.curStepLv, 3);
    ASSERT_EQ(floor.stepModelList.size(), 5u);
    // Steps count from 1 and the list from 0, so step 3 is shown by entry 2.
    EXPECT_TRUE(floor.stepModelList[2]->gameObject().activeSelf());
    EXPECT_FALSE(floor.goWorkEffect->activeSelf());
    Open(1, 15);
    // Level 15 is the first of step 4: one level more than before swaps the model and switches the
    // work effect on.
    EXPECT_EQ(floor.curStepLv, 4);
    EXPECT_TRUE(floor.stepModelList[3]->gameObject().activeSelf());
    EXPECT_FALSE(floor.stepModelList[2]->gameObject().activeSelf());
    EXPECT_TRUE(floor.goWorkEffect->activeSelf());
    Open(1, 25);
    EXPECT_EQ(floor.curStepLv, 5);
    EXPECT_EQ(floor.curEffectLv, 5);
    EXPECT_TRUE(floor.stepEffectList[4]->gameObject().activeSelf());
}

TEST_F(FactorySceneTest, FinishedProductsEndInTheHatchAndGoBackToThePool) {
    Open(1, 10);
    FactoryView& view = View();
    // Twenty seconds of play, so that products have had time to be made, roll to the hatch and be
    // taken back.
    Frames(60 * 20);
    // Products keep arriving and leaving: what rolls at any moment stays a handful.
    EXPECT_LT(view.finishList.size(), 12u);
    EXPECT_GT(FactoryMgr::Instance().GetInfo(1)->Coin(), 0.0);
    EXPECT_GT(view.productCount + view.curBoxCount, 0) << "some went through the hatch";
    size_t pooled = 0;
    for (const auto& [key, free] : ObjectPool::Instance().poolDic) {
        // `rfind` from position 0 is a test for the prefix. `poolDic` lists the free copies by
        // key, so only products that were handed back are counted.
        if (key.rfind("Product/", 0) == 0) {
            pooled += free.size();
        }
    }
    EXPECT_GT(pooled, 0u) << "the hatch returned products to the pool";
    // HideAll has to give up the products still rolling and also the one held in `trRecycle`,
    // which is not counted in `finishList`.
    view.HideAll();
    EXPECT_TRUE(view.finishList.empty());
    EXPECT_EQ(view.trRecycle, nullptr);
}

TEST_F(FactorySceneTest, TheCameraDragsWithinItsRangeGlidesAndJumps) {
    CameraCtrl& camera = CameraCtrl::Instance();
    Open(1, 1);
    Open(2, 1);
    Open(3, 1);
    Send::SendMsg(SendType::FloorUnlock);
    Send::SendMsg(SendType::FactoryChange);  // home again (opening a floor took it up)
    EXPECT_FLOAT_EQ(camera.highest, camera.defaultPos.x - 22.0f) << "3 open floors: c = 4";
    EXPECT_TRUE(camera.ClosestLast() == false);
    engine::Input& input = world->input();
    input.PushPointerDown({270, 500});
    Frames(1);
    input.PushPointerMove({270, -5000});  // far past the top
    Frames(1);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.highest);
    input.PushPointerMove({270, 9000});  // far past the ground floor
    Frames(1);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.defaultPos.x);
    input.PushPointerUp({270, 9000});
    Frames(1);
    Send::SendMsg(SendType::CameraToLastLockFloor);
    EXPECT_FLOAT_EQ(camera.targetPos.x, camera.highest);
    EXPECT_TRUE(camera.ClosestLast());
    Frames(60);
    EXPECT_NEAR(camera.transform().localPosition().x, camera.highest, 0.05f) << "glided there";
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(camera.transform().localPosition().x, camera.defaultPos.x) << "snapped home";
}

TEST_F(FactorySceneTest, FloorPanelTextsFollowTheModel) {
    Open(1, 24);
    FloorInfo& info = Floor(1);
    FloorUI& ui = *View().floorViews.at(1)->floorUI;
    // Twice the price, so that the click further down cannot fail for want of coins.
    CurrencyMgr::Instance().AddCoin(info.GetUpgradeCost() * 2.0);
    ui.RefreshUI();
    EXPECT_EQ(TextOf(ui.txtLv), "Lv24");
    // The expected texts come from the model through AcNumMgr, so the test survives a change of
    // the balance tables.
    EXPECT_EQ(TextOf(ui.txtIncome), AcNumMgr::ACNum(info.GetSecondIncome(), false, 3) + "/s");
    EXPECT_EQ(TextOf(ui.txtCost), AcNumMgr::ACNum(info.GetUpgradeCost()));
    ui.OnUpgradeClick();
    EXPECT_EQ(info.Lv(), 25);
    // RefreshUI is not called again: the click has to bring the panel's texts up to date itself.
    EXPECT_EQ(TextOf(ui.txtLv), "Lv25");
    EXPECT_EQ(TextOf(ui.txtCost), "Max");
    ui.OnUpgradeClick();
    EXPECT_EQ(info.Lv(), 25) << "no level past 25";
    int lit = 0;
    for (engine::Transform* star : ui.starList) {
        lit += star->gameObject().activeSelf() ? 1 : 0;
    }
    // Level 25 is step 5, and one star is lit for each step.
    EXPECT_EQ(lit, 5);
}

// The lock panel's prices show whether the player can pay them: the unlock and the building
// permit green with the cash in hand and grey without, the diamond skip of a running build blue
// with the diamonds and grey without. The figures stay, so the state is not told by colour alone.
TEST_F(FactorySceneTest, TheLockPanelsPricesShowWhetherThePlayerCanPay) {
    const auto look = [](const engine::Button* button) -> std::string {
        const auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr;
        if (image == nullptr || image->sprite() == nullptr) {
            return "<none>";
        }
        const std::string& name = image->sprite()->name();
        return name.substr(name.find_last_of('/') + 1);
    };
    FactoryUI& ui = *View().factoryUI;
    Open(1, 1);  // floor 2 next: an unlock at once (no build time)
    struct Case {
        const char* name;
        double gold, diamonds;
        engine::Button* FactoryUI::*button;
        const char* sprite;
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.name);
        CurrencyMgr::Instance().SetGold(c.gold);  // GoldChange refreshes the panel
        CurrencyMgr::Instance().SetDiamond(c.diamonds);
        EXPECT_EQ(look(ui.*c.button), c.sprite);
    };
    const double unlock2 = Floor(2).GetUnlockCost();
    ASSERT_GT(unlock2, 0.0);
    check({"unlock, short of cash", unlock2 - 1.0, 0.0, &FactoryUI::btnUnlock, "button_grey"});
    check({"unlock, paid", unlock2, 0.0, &FactoryUI::btnUnlock, "button_green"});
    Open(2, 1);  // floor 3 next: a building permit
    ASSERT_TRUE(ui.BuildingPermit->gameObject().activeInHierarchy());
    const double permit3 = Floor(3).GetUnlockCost();
    check({"permit, short of cash", permit3 - 1.0, 0.0, &FactoryUI::btnBuilding, "button_grey"});
    check({"permit, paid", permit3, 0.0, &FactoryUI::btnBuilding, "button_green"});
    Floor(3).Upgrade(false, false);  // the permit: the build timer runs
    ui.RefreshUI();
    ASSERT_TRUE(ui.BuildingPermitPending->gameObject().activeInHierarchy());
    check({"skip, no diamonds", 0.0, 0.0, &FactoryUI::btnSkip, "button_grey"});
    check({"skip, paid", 0.0, 1000.0, &FactoryUI::btnSkip, "button_blue"});
}

TEST_F(FactorySceneTest, TheStoreyIsTheSpeedUpControl) {
    Open(1, 1);
    FloorView& floor = *View().floorViews.at(1);
    engine::Transform* zone = floor.transform().Find("TapZone");
    ASSERT_NE(zone, nullptr);
    auto* button = zone->gameObject().GetComponent<RayButtonProxy>();
    ASSERT_NE(button, nullptr);
    // OnClick is called directly below, without a ray, so the layer of the zone needs a check of
    // its own.
    EXPECT_EQ(zone->gameObject().layer(), engine::LayerMask::NameToLayer("Ray"));
    button->OnClick();
    EXPECT_EQ(Floor(1).accStep, 1);
    floor.floorUI->OnAccClick();
    // The storey and the panel's button raise the same counter, so the second click continues from
    // 1 and does not start over.
    EXPECT_EQ(Floor(1).accStep, 2);
}

// A finished product knocked off the conveyor falls past the factory: it goes back to the
// pool instead of falling for the rest of the session.
TEST_F(FactorySceneTest, AProductLostOffTheConveyorGoesBackToThePool) {
    Open(1, 10);
    FactoryView& view = View();
    // Waits for the first finished product, for at most 20 s of play; if none comes, the ASSERT
    // ends the test before `front()` is called on an empty list.
    for (int i = 0; i < 60 * 20 && view.finishList.empty(); ++i) {
        Frames(1);
    }
    ASSERT_FALSE(view.finishList.empty());
    Frames(30);  // rolling
    // The pointer may still be used after the product is gone from the view, since the pool hides
    // its objects and keeps them.
    FinishedProductView* lost = view.finishList.front();
    ASSERT_TRUE(lost->run);
    const engine::Vector3 below =
        view.transform().position() +
        engine::Vector3{0.0f, -(FinishedProductView::kLostDepth + 5.0f), 0.0f};
    lost->transform().SetPosition(below);
    // The body holds a position of its own; moving the transform alone would leave the two in
    // disagreement.
    if (auto* body = lost->gameObject().GetComponent<engine::Rigidbody>()) {
        body->SetPosition(below);
    }
    Frames(2);
    // The view has to forget the product once it is back in the pool, or the list would keep a
    // pointer to an object that may be handed out again.
    EXPECT_EQ(std::count(view.finishList.begin(), view.finishList.end(), lost), 0);
    EXPECT_FALSE(lost->gameObject().activeSelf()) << "hidden in the pool";
}

}  // namespace
