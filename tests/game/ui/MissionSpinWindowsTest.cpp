// The mission cards (claim once, slide out and in, no rebuild during the slide, empty slots
// hidden, texts) and the prize wheel (segment angles, the stop under the pointer, the prize
// credited when drawn and shown at the stop, the star's "Better luck next time", spins that
// start where the last one stopped, taps ignored while it turns).

#include <gtest/gtest.h>

#include <cmath>

#include "PlayWindowTestEnv.h"
#include "engine/core/Transform.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/Send.h"
#include "game/framework/TextFormat.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/SpinMgr.h"
#include "game/refdata/RefSpin.h"
#include "game/ui/SpinWindow.h"
#include "game/ui/WindowMgr.h"

namespace {

float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0.0f ? d + 360.0f : d;
}

// Two angles name the same direction, within a small tolerance.
bool SameAngle(float a, float b) {
    const float d = Wrap(a - b);
    return d < 0.5f || d > 359.5f;
}

// Slot 2 starts as a random mission (no table row), the others as scripted ones.
class MissionWindowTest : public PlayWindowTestEnv {
protected:
    static MissionInfo& Slot(int i) { return *MissionMgr::Instance().curMissionList[i]; }
    static std::string Card(int slot) { return "Root/BG/missions/Mission_" + std::to_string(slot); }
    void OpenMissions() {
        WindowMgr::Instance().OpenWindow("MissionWindow");
        Seconds(0.5f);
    }
    engine::Transform* Bg(int slot) {
        return Find<engine::Transform>("MissionWindow", Card(slot) + "/BG");
    }
};

TEST_F(MissionWindowTest, TextsFillTheirFormatsAndEmptySlotsHaveNoCard) {
    Slot(2).SetData(MissionType::Earn, 1000.0, 4);
    Slot(1).SetMissionType(MissionType::Null);
    OpenMissions();
    // the first scripted mission names its factory and target
    EXPECT_EQ(TextAt("MissionWindow", Card(0) + "/BG/Text"), "Open floor 3 in factory 1");
    EXPECT_EQ(TextAt("MissionWindow", Card(2) + "/BG/Text"), "Earn 1K cash");
    EXPECT_EQ(TextAt("MissionWindow", Card(2) + "/BG/btnCollect/txtCount"), "4");
    EXPECT_TRUE(Shown("MissionWindow", Card(2) + "/BG/btnCollect/btnCollectUnactive"));
    EXPECT_FALSE(Shown("MissionWindow", Card(1)));
}

TEST_F(MissionWindowTest, ClaimPaysOnceSlidesOutAndBringsTheNextMissionIn) {
    Slot(2).SetData(MissionType::Earn, 100.0, 7);
    OpenMissions();
    // not complete: the greyed button does nothing
    Press("MissionWindow", Card(2) + "/BG/btnCollect");
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_TRUE(flyCoins.empty());

    Slot(2).AddValue(100.0);
    Send::SendMsg(SendType::MissionValueChange);
    EXPECT_FALSE(Shown("MissionWindow", Card(2) + "/BG/btnCollect/btnCollectUnactive"));
    Press("MissionWindow", Card(2) + "/BG/btnCollect");
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 7);
    ASSERT_EQ(flyCoins.size(), 1u);
    EXPECT_EQ(flyCoins[0].currency, CurrencyType::Diamond);
    EXPECT_EQ(flyCoins[0].count, 7);
    // a second quick tap finds the slide running
    Press("MissionWindow", Card(2) + "/BG/btnCollect");
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 7);
    EXPECT_EQ(flyCoins.size(), 1u);

    // value changes during the slide-out leave the card as it is
    const std::string before = TextAt("MissionWindow", Card(2) + "/BG/Text");
    Send::SendMsg(SendType::MissionValueChange);
    EXPECT_EQ(TextAt("MissionWindow", Card(2) + "/BG/Text"), before);
    EXPECT_GT(Bg(2)->localPosition().x, 0.0f) << "sliding out to the right";

    Seconds(0.5f);  // the slide-out ends: the list is rebuilt, the new mission slides in
    EXPECT_LT(Bg(2)->localPosition().x, 0.0f);
    EXPECT_EQ(TextAt("MissionWindow", Card(2) + "/BG/Text"),
              Format(Slot(2).GetDesc(), AcNumMgr::ACNum(Slot(2).TargetValue())));
    Seconds(0.6f);
    EXPECT_NEAR(Bg(2)->localPosition().x, 0.0f, 0.01f);
}

// Two claims less than a slide apart: no replacement slides in while the other card still slides
// out; the list is rebuilt when the last slide-out ends and both replacements slide in.
TEST_F(MissionWindowTest, TwoQuickClaimsLetEverySlideOutFinishBeforeAnySlideIn) {
    for (int slot = 0; slot < 2; ++slot) {  // two finished random missions
        Slot(slot).missionData = nullptr;
        Slot(slot).SetData(MissionType::Earn, 100.0, 3 + slot);
        Slot(slot).AddValue(100.0);
    }
    OpenMissions();
    const std::string before0 = TextAt("MissionWindow", Card(0) + "/BG/Text");
    const std::string before1 = TextAt("MissionWindow", Card(1) + "/BG/Text");
    Press("MissionWindow", Card(0) + "/BG/btnCollect");
    Seconds(0.2f);
    Press("MissionWindow", Card(1) + "/BG/btnCollect");
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 7);
    float last[2] = {Bg(0)->localPosition().x, Bg(1)->localPosition().x};
    bool out[2] = {false, false};               // the card has reached the right edge
    for (int frame = 0; frame < 60; ++frame) {  // 1 s: both slides out, then both in
        Frames(1);
        for (int slot = 0; slot < 2; ++slot) {
            SCOPED_TRACE(slot);
            const float x = Bg(slot)->localPosition().x;
            const std::string text = TextAt("MissionWindow", Card(slot) + "/BG/Text");
            if (!out[0] || !out[1]) {
                // some card still slides out: none comes in, none shows its replacement
                EXPECT_GE(x, last[slot]) << "frame " << frame;
                EXPECT_EQ(text, slot == 0 ? before0 : before1) << "frame " << frame;
            }
            out[slot] = out[slot] || x >= 749.0f;
            last[slot] = x;
        }
    }
    EXPECT_TRUE(out[0] && out[1]);
    Seconds(0.6f);
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_NEAR(Bg(slot)->localPosition().x, 0.0f, 0.01f);
        EXPECT_NE(TextAt("MissionWindow", Card(slot) + "/BG/Text"), slot == 0 ? before0 : before1)
            << "the replacement mission";
    }
}

class SpinWindowTest : public PlayWindowTestEnv {
protected:
    void OpenSpin() {
        WindowMgr::Instance().OpenWindow("SpinWindow");
        Seconds(0.5f);
    }
    static engine::Transform& Wheel() { return *SpinWindow::Instance()->spinParent; }
    // The segment under the pointer: its angle plus the wheel's is a whole number of turns.
    static const SpinView* AtTop() {
        const float z = Wheel().localEulerAngles().z;
        for (const auto& view : SpinWindow::Instance()->viewList) {
            if (SameAngle(z + view->angle, 0.0f)) {
                return view.get();
            }
        }
        return nullptr;
    }
};

TEST_F(SpinWindowTest, SegmentsSitAtEqualStepsAndTheWheelStopsOnThePrizeItPays) {
    FactoryMgr::Instance().secondIncome = 10.0;
    OpenSpin();
    const auto& views = SpinWindow::Instance()->viewList;
    const std::size_t n = SpinMgr::Instance().infoList.size();
    ASSERT_GE(views.size(), n);
    for (std::size_t i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(views[i]->angle, -360.0f / static_cast<float>(n) * static_cast<float>(i));
        EXPECT_TRUE(SameAngle(views[i]->go->transform().localEulerAngles().z, views[i]->angle));
    }
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        flyCoins.clear();
        const double gold = CurrencyMgr::Instance().Gold();
        const double diamonds = CurrencyMgr::Instance().Diamond();
        const float start = Wheel().localEulerAngles().z;
        Press("SpinWindow", "Root/BG/btnHire");
        EXPECT_TRUE(SpinWindow::Instance()->spinning());
        EXPECT_TRUE(SameAngle(Wheel().localEulerAngles().z, start) ||
                    std::fabs(Wrap(Wheel().localEulerAngles().z - start)) < 30.0f)
            << "a spin starts where the last one stopped";
        // taps while it turns ask for no advertisement
        const int ads = rewardAds;
        Press("SpinWindow", "Root/BG/btnHire");
        EXPECT_EQ(rewardAds, ads);
        EXPECT_TRUE(flyCoins.empty()) << "nothing is paid before the wheel stops";

        Seconds(3.2f);
        ASSERT_FALSE(SpinWindow::Instance()->spinning());
        const SpinView* prize = AtTop();
        ASSERT_NE(prize, nullptr);
        const RefSpin& row = *prize->spinInfo->refSpin;
        ASSERT_EQ(flyCoins.size(), row.RewardType == RewardType::Item ? 0u : 1u);
        switch (row.RewardType) {
            case RewardType::Diamond:
                EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds + row.Value);
                EXPECT_EQ(flyCoins[0].currency, CurrencyType::Diamond);
                EXPECT_EQ(flyCoins[0].count, row.Value);
                break;
            case RewardType::Coin:
                EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold + 10.0 * row.Value);
                EXPECT_EQ(flyCoins[0].currency, CurrencyType::Cash);
                EXPECT_EQ(flyCoins[0].count, 20);
                break;
            case RewardType::Item:
                EXPECT_EQ(CurrencyMgr::Instance().Gold(), gold);
                EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds);
                break;
        }
    }
}

// The prize is credited (and saved) when it is drawn, before the wheel turns, so a game killed
// during the turn keeps it; the top bar shows it only when the wheel stops, with flying coins or
// diamonds, or, for the star that pays nothing, "Better luck next time" and nothing flying.
TEST_F(SpinWindowTest, APrizeIsCreditedWhenDrawnAndShownWhenTheWheelStops) {
    struct Case {
        int row;          // the only segment left to draw
        double gold;      // credited
        double diamonds;  // credited
        int flown;        // icons flying at the stop
        const char* tip;  // the message tip at the stop
    };
    const Case cases[] = {
        {1, 3000.0, 0.0, 20, ""},                   // 300 s of 10 per second
        {2, 0.0, 5.0, 5, ""},                       // five diamonds, five icons
        {4, 0.0, 0.0, 0, "Better luck next time"},  // the star
    };
    SetFloorLv(1, 1);  // 10 cash per second
    WindowMgr::Instance().OpenWindow("TopDataWindow");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        SpinMgr& spin = SpinMgr::Instance();
        spin.Init();
        std::erase_if(spin.infoList,
                      [&](const auto& info) { return info->refSpin->Index != c.row; });
        ASSERT_EQ(spin.infoList.size(), 1u);
        spin.totalProbability = 1;
        CurrencyMgr::Instance().SetGold(100.0);
        CurrencyMgr::Instance().SetDiamond(0.0);
        OpenSpin();
        Seconds(2.5f);  // no tip left from the case before
        flyCoins.clear();
        const std::string shownGold = TextAt("TopDataWindow", "Root/up/BG/Coin/Text");
        const std::string shownDiamonds = TextAt("TopDataWindow", "Root/up/BG/Diamond/Text");

        Press("SpinWindow", "Root/BG/btnHire");
        ASSERT_TRUE(SpinWindow::Instance()->spinning());
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100.0 + c.gold) << "credited when drawn";
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.diamonds);
        Seconds(2.5f);
        EXPECT_EQ(TextAt("TopDataWindow", "Root/up/BG/Coin/Text"), shownGold)
            << "the top bar keeps its figures while the wheel turns";
        EXPECT_EQ(TextAt("TopDataWindow", "Root/up/BG/Diamond/Text"), shownDiamonds);
        EXPECT_TRUE(flyCoins.empty());
        EXPECT_EQ(Tip(), "");

        Seconds(0.7f);  // stopped
        ASSERT_FALSE(SpinWindow::Instance()->spinning());
        int flown = 0;
        for (const FlyCoin& fly : flyCoins) {
            flown += fly.count;
        }
        EXPECT_EQ(flown, c.flown);
        EXPECT_EQ(Tip(), c.tip);
        Seconds(3.0f);  // the coins have landed
        EXPECT_EQ(TextAt("TopDataWindow", "Root/up/BG/Coin/Text"),
                  AcNumMgr::ACNum(100.0 + c.gold, false, 3));
        EXPECT_EQ(TextAt("TopDataWindow", "Root/up/BG/Diamond/Text"),
                  AcNumMgr::ACNum(c.diamonds, false, 3));
        WindowMgr::Instance().CloseWindow("SpinWindow");
        Seconds(0.5f);
    }
}

TEST_F(SpinWindowTest, ClosingDuringASpinStillPaysAtTheEnd) {
    OpenSpin();
    Press("SpinWindow", "Root/BG/btnHire");
    Press("SpinWindow", "Root/BG/btnClose");
    Seconds(3.2f);
    EXPECT_FALSE(IsOpen("SpinWindow"));
    EXPECT_EQ(flyCoins.size(), 1u);
}

}  // namespace
