// The CEO list and the CEO detail window: cards per CEO with lock and level-up button by
// level, the hire section, the skill and price texts, and the refusal without diamonds.

#include <gtest/gtest.h>

#include "PlayWindowTestEnv.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UILayoutPass.h"
#include "game/model/CEOInfo.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/ui/CEOUpgradeWindow.h"
#include "game/ui/CEOView.h"
#include "game/ui/WindowMgr.h"

namespace {

class CEOWindowsTest : public PlayWindowTestEnv {
protected:
    static CEOInfo& Ceo(int i) { return *CEOMgr::Instance().infoList[i]; }
    static std::string Card(int index) { return "Root/BG/CEOBG/CEOS/Ceo_" + std::to_string(index); }
    void OpenList() {
        WindowMgr::Instance().OpenWindow("CEOWindow");
        Seconds(0.5f);
    }
};

TEST_F(CEOWindowsTest, CardsShowLockAndLevelUpByLevel) {
    Ceo(0).SetLv(2);
    Ceo(1).SetLv(5);
    OpenList();
    ASSERT_TRUE(IsOpen("CEOWindow"));
    // one card per CEO; the pattern card stays hidden
    for (const auto& info : CEOMgr::Instance().infoList) {
        EXPECT_TRUE(Shown("CEOWindow", Card(info->refCEO->Index)));
    }
    EXPECT_FALSE(Shown("CEOWindow", "Root/BG/CEOBG/CEOS/CEO"));
    // hired, below the top: level-up button with its price, no lock
    EXPECT_EQ(TextAt("CEOWindow", Card(1) + "/BG/Text"), "Lv 2");
    EXPECT_TRUE(Shown("CEOWindow", Card(1) + "/BG/btnCollect"));
    EXPECT_FALSE(Shown("CEOWindow", Card(1) + "/unactive"));
    EXPECT_EQ(TextAt("CEOWindow", Card(1) + "/BG/btnCollect/txtCount"),
              CEOView::UpgradePriceText(Ceo(0)));
    // the top level: neither lock nor button
    EXPECT_FALSE(Shown("CEOWindow", Card(2) + "/BG/btnCollect"));
    EXPECT_FALSE(Shown("CEOWindow", Card(2) + "/unactive"));
    // unhired: the lock, no button
    EXPECT_TRUE(Shown("CEOWindow", Card(3) + "/unactive"));
    EXPECT_FALSE(Shown("CEOWindow", Card(3) + "/BG/btnCollect"));
}

TEST_F(CEOWindowsTest, HiringRefreshesTheListAndTheSectionGoesWhenAllAreHired) {
    OpenList();
    // the first hire is free, says so (no diamond), and gives the roster's first CEO
    EXPECT_EQ(TextAt("CEOWindow", "Root/BG/hire/btnHire/txtCount"), "FREE");
    EXPECT_FALSE(Shown("CEOWindow", "Root/BG/hire/btnHire/icon"));
    Press("CEOWindow", "Root/BG/hire/btnHire");
    EXPECT_EQ(Ceo(0).Lv(), 1);
    EXPECT_FALSE(Shown("CEOWindow", Card(1) + "/unactive"));
    EXPECT_EQ(TextAt("CEOWindow", "Root/BG/hire/btnHire/txtCount"), "20");
    EXPECT_TRUE(Shown("CEOWindow", "Root/BG/hire/btnHire/icon"));

    // without diamonds the next hire is refused with the tip
    Press("CEOWindow", "Root/BG/hire/btnHire");
    EXPECT_EQ(CEOMgr::Instance().HireCount(), 1);
    EXPECT_EQ(Tip(), "Not much diamonds");

    for (const auto& info : CEOMgr::Instance().infoList) {
        info->SetLv(1);
    }
    WindowMgr::Instance().CloseWindow("CEOWindow");
    Seconds(0.5f);
    OpenList();
    EXPECT_FALSE(Shown("CEOWindow", "Root/BG/hire"));
}

// Every hire shows its card: the roster scrolls so the hired CEO's card is wholly in the list's
// view, wherever the random pick put it.
TEST_F(CEOWindowsTest, AHireScrollsItsCardIntoView) {
    CurrencyMgr::Instance().SetDiamond(100000);
    OpenList();
    auto* port = Find<engine::RectTransform>("CEOWindow", "Root/BG/CEOBG");
    ASSERT_NE(port, nullptr);
    const std::size_t n = CEOMgr::Instance().infoList.size();
    for (std::size_t hire = 0; hire < n; ++hire) {
        std::vector<int> before;
        for (const auto& info : CEOMgr::Instance().infoList) {
            before.push_back(info->Lv());
        }
        Press("CEOWindow", "Root/BG/hire/btnHire");
        Seconds(0.4f);
        for (std::size_t i = 0; i < n; ++i) {
            if (before[i] > 0 || Ceo(static_cast<int>(i)).Lv() <= 0) {
                continue;
            }
            SCOPED_TRACE(i);
            auto* card = Find<engine::RectTransform>("CEOWindow",
                                                     Card(Ceo(static_cast<int>(i)).refCEO->Index));
            ASSERT_NE(card, nullptr);
            engine::UILayoutPass::Run(W());
            const auto c = card->GetWorldCorners();
            const auto v = port->GetWorldCorners();
            EXPECT_GE(c[0].y, v[0].y - 0.5f) << "the card's bottom is in view";
            EXPECT_LE(c[1].y, v[1].y + 0.5f) << "the card's top is in view";
        }
        if (!Shown("CEOWindow", "Root/BG/hire")) {
            break;  // everyone hired
        }
    }
    for (const auto& info : CEOMgr::Instance().infoList) {
        EXPECT_GT(info->Lv(), 0);
    }
}

TEST_F(CEOWindowsTest, LevellingUpFromACardPaysAndRefreshes) {
    Ceo(0).SetLv(1);
    CurrencyMgr::Instance().SetDiamond(Ceo(0).GetCost());
    OpenList();
    Press("CEOWindow", Card(1) + "/BG/btnCollect");
    EXPECT_EQ(Ceo(0).Lv(), 2);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
    EXPECT_EQ(TextAt("CEOWindow", Card(1) + "/BG/Text"), "Lv 2");
    Press("CEOWindow", Card(1) + "/BG/btnCollect");  // nothing left to pay with
    EXPECT_EQ(Ceo(0).Lv(), 2);
    EXPECT_EQ(Tip(), "Not much diamonds");
}

TEST_F(CEOWindowsTest, SkillTextScalesByLevelAndShowsPercentExceptAwayTime) {
    RefCEOSkill profit;
    profit.CEOSkillType = CEOSkillType::Profits;
    profit.Desc = "{0}% cash";
    profit.Add = 0.25f;
    RefCEOSkill away;
    away.CEOSkillType = CEOSkillType::AwayTime;
    away.Desc = "{0} min";
    away.Add = 0.5f;
    RefCEOSkill cheaper;
    cheaper.CEOSkillType = CEOSkillType::UpgradePrice1;
    cheaper.Desc = "{0}% price";
    cheaper.Add = -0.04f;
    CEOInfo& ceo = Ceo(0);
    ceo.skillList = {&profit};
    ceo.SetLv(2);
    EXPECT_EQ(CEOView::SkillText(ceo), "+50% cash");
    ceo.SetLv(0);  // not hired yet: what its first level gives, not +0%
    EXPECT_EQ(CEOView::SkillText(ceo), "+25% cash");
    ceo.skillList = {&away, &cheaper};
    ceo.SetLv(3);
    EXPECT_EQ(CEOView::SkillText(ceo), "+1.5 min\n-12% price");
}

TEST_F(CEOWindowsTest, DetailWindowRefreshesOnLevelUpAndReadsMaxAtTheTop) {
    CEOInfo& ceo = Ceo(0);
    ceo.SetLv(4);
    CurrencyMgr::Instance().SetDiamond(1000);
    CEOUpgradeWindow::Instance()->OpenWindow(&ceo);
    Seconds(0.5f);
    EXPECT_EQ(TextAt("CEOUpgradeWindow", "Root/BG/title"), ceo.refCEO->Name);
    EXPECT_EQ(TextAt("CEOUpgradeWindow", "Root/BG/btnHire/txtCount"),
              CEOView::UpgradePriceText(ceo));
    Press("CEOUpgradeWindow", "Root/BG/btnHire");
    EXPECT_EQ(ceo.Lv(), 5);
    EXPECT_EQ(TextAt("CEOUpgradeWindow", "Root/BG/btnHire/txtCount"), "Max");
    EXPECT_FALSE(Shown("CEOUpgradeWindow", "Root/BG/btnHire"));
    EXPECT_EQ(TextAt("CEOUpgradeWindow", "Root/BG/Text (2)"), CEOView::SkillText(ceo));
    // at the top a press (the driver's or a late tap) does nothing
    const double diamonds = CurrencyMgr::Instance().Diamond();
    CEOUpgradeWindow::Instance()->OnHireClick();
    EXPECT_EQ(ceo.Lv(), 5);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), diamonds);
}

}  // namespace
