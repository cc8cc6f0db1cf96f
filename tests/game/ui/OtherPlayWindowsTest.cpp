// The portal window (points per factory, the locked enter button, the next world), the new
// product window (one model per kind, reused; interstitials never after the first floor), the
// rating request and the sign-in calendar.

#include <gtest/gtest.h>

#include <fstream>

#include "PlayWindowTestEnv.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/gui/Button.h"
#include "engine/platform/StoreRating.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/SignMgr.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefWorld.h"
#include "game/scene/FactoryCtrl.h"
#include "game/ui/NewProductWindow.h"
#include "game/ui/QuietOpener.h"
#include "game/ui/SignWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

// Drives the portal, new product, rating and sign-in windows through their buttons and checks both
// what they show and what the model holds afterwards. Most tests put the shared managers into a
// chosen state first, then open the window by name with Open; the product window is called
// directly and one rating test goes through GameServices. The portal tests also set the static
// FactoryCtrl::inPortal and, in one case, FactoryMgr::refWorld before opening. Window changes are
// animated, so the tests let time run before they check that a window has opened or closed.
class OtherPlayWindowsTest : public PlayWindowTestEnv {
protected:
    void Open(const char* name) {
        WindowMgr::Instance().OpenWindow(name);
        Seconds(0.6f);  // open, and past the buttons' first half second
    }
};

TEST_F(OtherPlayWindowsTest, PortalEntersTheNextWorldOnlyWhenEveryFactoryIsFinished) {
    const RefWorld& world = *FactoryMgr::refWorld;
    // Both ends count, hence the +1: factories 1 to 6 make 6, not 5.
    const int n = world.EndFactory - world.StartFactory + 1;
    // Raised by hand, as no one walks into the portal here; it also gives the check after entering
    // something to see cleared.
    FactoryCtrl::inPortal = true;
    Open("NewWorldWindow");
    int points = 0;
    BaseWindow* window = WindowMgr::Instance().GetWindow("NewWorldWindow");
    engine::Transform* row = window->transform().Find("Root/TopBG/point");
    // Counts the points switched on rather than the children, so the row may hold spare points as
    // long as they are hidden.
    for (int i = 0; i < row->childCount(); ++i) {
        points += row->GetChild(i)->gameObject().activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(points, n);
    EXPECT_EQ(TextAt("NewWorldWindow", "Root/TopBG/Text"),
              "COMPLETE " + std::to_string(n) + " FACTORIES\nTO ENTER\nGREEN PASTURES!");
    // locked: the overlay takes the tap and nothing happens
    EXPECT_TRUE(Shown("NewWorldWindow", "Root/TopBG/btnEnter/unactive"));
    Tap(*ButtonAt("NewWorldWindow", "Root/TopBG/btnEnter"));
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), world.Index);
    EXPECT_TRUE(IsOpen("NewWorldWindow"));

    // floors are numbered ten per factory
    for (int factory = world.StartFactory; factory <= world.EndFactory; ++factory) {
        // Factory 2, for example, covers ids 11 to 20. Ids without a floor give null and are
        // skipped, so a factory may have fewer than ten floors.
        for (int id = (factory - 1) * 10 + 1; id <= factory * 10; ++id) {
            if (FactoryMgr::Instance().GetInfo(factory)->GetFloorInfo(id) != nullptr) {
                SetFloorLv(id, 1);
            }
        }
    }
    // Sent after the last floor is set, so the window that is already open sees the finished state
    // and drops its lock.
    Send::SendMsg(SendType::RefreshNewWorld);
    EXPECT_FALSE(Shown("NewWorldWindow", "Root/TopBG/btnEnter/unactive"));
    Press("NewWorldWindow", "Root/TopBG/btnEnter");
    EXPECT_EQ(FactoryMgr::Instance().CurWorldID(), world.Index + 1);
    EXPECT_FALSE(FactoryCtrl::inPortal);
    // The world and the flag change with the press itself, but the window needs this time to
    // close.
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("NewWorldWindow"));
}

// Each world's portal names the world it leads to, from the world table.
TEST_F(OtherPlayWindowsTest, ThePortalNamesTheWorldItLeadsTo) {
    const std::pair<int, const char*> cases[] = {
        {101, "GREEN PASTURES"}, {102, "WOOLLY HILLS"},   {103, "CORAL COAST"},
        {104, "GOLDEN VALLEY"},  {105, "THE NEXT WORLD"},  // the last world has no portal
    };
    for (const auto& [id, name] : cases) {
        SCOPED_TRACE(id);
        const RefWorld* world = RefWorld::cacheMap.Find(id);
        // Stops the test before a null row could be stored in the shared refWorld.
        ASSERT_NE(world, nullptr);
        // Swaps the current world's row directly, without entering the world, so each portal text
        // is tested without finishing any factories.
        FactoryMgr::refWorld = world;
        FactoryCtrl::inPortal = true;
        Open("NewWorldWindow");
        EXPECT_EQ(TextAt("NewWorldWindow", "Root/TopBG/Text"),
                  "COMPLETE 6 FACTORIES\nTO ENTER\n" + std::string(name) + "!");
        // Closed fully on each pass, so the next one opens the window anew with the new row.
        WindowMgr::Instance().CloseWindow("NewWorldWindow");
        Seconds(0.5f);
    }
}

TEST_F(OtherPlayWindowsTest, NewProductReusesEachKindsModelAndSkipsTheFirstFloorsAd) {
    std::filesystem::create_directories(assets / "Prefab" / "Product");
    for (const char* name : {"Fish_1", "Cow_2"}) {
        std::ofstream(assets / "Prefab" / "Product" / (std::string(name) + ".json"))
            << R"({"name": ")" << name << R"(", "components": [{"type": "SphereCollider"}]})";
    }
    NewProductWindow& window = *NewProductWindow::Instance();
    window.ShowWindow(ProductType::Fish, 1, 1);
    Seconds(0.5f);
    ASSERT_EQ(window.productList.size(), 1u);
    // Kept across the later calls: the same object must be reused and then hidden, not destroyed.
    engine::GameObject* fish = window.productList[0];
    EXPECT_TRUE(fish->activeSelf());
    EXPECT_EQ(fish->layer(), engine::LayerMask::NameToLayer("UI"));
    // Without at least one component the loop below would pass having checked nothing.
    ASSERT_GE(fish->componentCount(), 1u);
    for (std::size_t i = 0; i < fish->componentCount(); ++i) {
        EXPECT_FALSE(fish->componentAt(i).enabled()) << "only looked at: no body, no belt";
    }
    Press("NewProductWindow", "Root/btnOK");
    EXPECT_EQ(interstitials, 0) << "never after the first floor's product";
    Seconds(0.5f);

    window.ShowWindow(ProductType::Fish, 1, 2);
    Seconds(0.5f);
    EXPECT_EQ(window.productList.size(), 1u) << "the same product's model again";
    // Shown while the fish is still up, with no OK between, so the window itself has to swap the
    // models. It also means that only one OK follows the first floor's, which is why exactly one
    // interstitial is expected.
    window.ShowWindow(ProductType::Cow, 2, 2);
    ASSERT_EQ(window.productList.size(), 2u);
    EXPECT_FALSE(fish->activeSelf());
    EXPECT_TRUE(window.productList[1]->activeSelf());
    Press("NewProductWindow", "Root/btnOK");
    EXPECT_EQ(interstitials, 1);
}

TEST_F(OtherPlayWindowsTest, RatingWaitsForAQuietSecondAndItsButtonsIgnoreTheFirstHalfSecond) {
    // The prompt is asked for while the player keeps tapping the upgrade button: it opens only
    // after a second with no touch.
    GameServices::Get().showRateWindow(1, 15);
    const engine::Vector2 finger{270.0f, 300.0f};
    // Six taps 0.4 s apart last about 2.4 s. A plain one second delay would have opened the window
    // by then; only a wait that each touch restarts keeps it closed.
    for (int tap = 0; tap < 6; ++tap) {
        TapAt(finger);
        Seconds(0.4f);
        EXPECT_FALSE(IsOpen("RateWindow")) << "opened under the finger at tap " << tap;
    }
    EXPECT_EQ(QuietOpener::Waiting(), std::vector<std::string>{"RateWindow"});
    // About 0.9 s since the last tap (0.4 from the loop plus 0.5), still short of the quiet
    // second; the next 0.2 s carry it to about 1.1 s.
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    Seconds(0.2f);
    ASSERT_TRUE(IsOpen("RateWindow")) << "a second after the last tap";
    EXPECT_TRUE(QuietOpener::Waiting().empty());

    // A tap in its first half second does nothing: the buttons show disabled.
    const int before = engine::StoreRating::requestCount();
    // The window opened about 0.1 s before the last check, so it is now about 0.4 s old and its
    // buttons are still disabled. The 0.2 s after the tap bring it to about 0.6 s, past the half
    // second.
    Seconds(0.3f);
    EXPECT_FALSE(ButtonAt("RateWindow", "Root/BG/btnYes")->IsInteractable());
    Tap(*ButtonAt("RateWindow", "Root/BG/btnYes"));
    EXPECT_TRUE(IsOpen("RateWindow"));
    EXPECT_EQ(engine::StoreRating::requestCount(), before);
    Seconds(0.2f);
    EXPECT_TRUE(ButtonAt("RateWindow", "Root/BG/btnYes")->IsInteractable());
    Press("RateWindow", "Root/BG/btnNo");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_EQ(engine::StoreRating::requestCount(), before);
}

TEST_F(OtherPlayWindowsTest, RatingAsksTheStoreOnlyOnYes) {
    // The request count is static and may already hold requests from other tests, so only the
    // difference from this value counts.
    const int before = engine::StoreRating::requestCount();
    Open("RateWindow");
    Press("RateWindow", "Root/BG/btnNo");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_EQ(engine::StoreRating::requestCount(), before);
    // Opened again after No, which shows that a refusal does not stop the window from coming back.
    Open("RateWindow");
    Press("RateWindow", "Root/BG/btnYes");
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen("RateWindow"));
    EXPECT_EQ(engine::StoreRating::requestCount(), before + 1);
}

TEST_F(OtherPlayWindowsTest, SignInShowsTheWeekAndClaimsTheDayThatCanBeSigned) {
    Open("SignWindow");
    // The first week's seven cards; the next week's days wait for their week.
    ASSERT_GT(SignMgr::Instance().signInfoList.size(), SignWindow::kWeek);
    for (const auto& day : SignMgr::Instance().signInfoList) {
        const int d = day->refSign->Day;
        const std::string card = "panelDay/Day_" + std::to_string(d);
        if (d > static_cast<int>(SignWindow::kWeek)) {
            // Looked up by hand because a later week's card may be either missing or hidden; the
            // fixture's Find would report a missing one as a failure.
            BaseWindow* win = WindowMgr::Instance().GetWindow("SignWindow");
            engine::Transform* node = win->transform().Find(card);
            EXPECT_TRUE(node == nullptr || !node->gameObject().activeInHierarchy()) << card;
            continue;
        }
        EXPECT_TRUE(Shown("SignWindow", card)) << card;
        EXPECT_EQ(TextAt("SignWindow", card + "/txtDay"), "Day " + std::to_string(d));
    }
    EXPECT_FALSE(Shown("SignWindow", "txtEmpty"));
    ASSERT_TRUE(Shown("SignWindow", "panelDay/Day_1/btnCanGet"));
    EXPECT_TRUE(Shown("SignWindow", "panelDay/Day_2/btnLock"));
    Press("SignWindow", "panelDay/Day_1/btnCanGet");
    EXPECT_EQ(SignMgr::Instance().SignDay(), 1);
    // Nothing was earned before, so the whole balance must be the first day's reward.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(),
              SignMgr::Instance().signInfoList[0]->refSign->RewardNum);
    EXPECT_TRUE(Shown("SignWindow", "panelDay/Day_1/imgGet"));
    EXPECT_FALSE(Shown("SignWindow", "panelDay/Day_1/btnCanGet"));
}

}  // namespace

namespace {

TEST_F(OtherPlayWindowsTest, SignInWithoutDaysSaysSoInsteadOfAnEmptyCalendar) {
    // Cleared before the window opens, so it is built from a list with no days. The test above
    // checks the opposite case, where txtEmpty stays hidden.
    SignMgr::Instance().signInfoList.clear();  // as in the game: the table is not loaded
    Open("SignWindow");
    EXPECT_TRUE(Shown("SignWindow", "txtEmpty"));
}

}  // namespace
