// Enumeration names both ways, and resource names taken from table cells.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefMap.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Walks the entries listed for E and checks each in three ways: value to name, name to value, and
// the number written as text to value. An enumerator absent from that list is not noticed here.
template <class E>
void ExpectRoundTrip() {
    for (const auto& entry : EnumTraits<E>::entries) {
        EXPECT_EQ(ToString(entry.value), entry.name);
        EXPECT_EQ(ParseEnumName<E>(entry.name), entry.value);
        EXPECT_EQ(ParseEnum<E>(std::to_string(static_cast<int>(entry.value))), entry.value);
    }
}

TEST(EnumNames, EveryTableEnumerationRoundTrips) {
    ExpectRoundTrip<ProductType>();
    ExpectRoundTrip<CEOSkillType>();
    ExpectRoundTrip<BoostType>();
    ExpectRoundTrip<UnLockType>();
    ExpectRoundTrip<ItemType>();
    ExpectRoundTrip<RewardType>();
    ExpectRoundTrip<TaskType>();
    ExpectRoundTrip<MissionType>();
    ExpectRoundTrip<MissionMethod>();
}

TEST(EnumNames, ValuesAndNamesAsTheGameUsesThem) {
    EXPECT_EQ(static_cast<int>(MissionType::Spend), 300);
    EXPECT_EQ(static_cast<int>(BoostType::Boost_x1000), 8);
    EXPECT_EQ(static_cast<int>(ProductType::Sheep), 3);
    EXPECT_EQ(ToString(TaskType::BestScore), "BestScore");
    EXPECT_EQ(EnumTypeName<UnLockType>(), "UnLockType");
    EXPECT_EQ(ToString(static_cast<MissionType>(42)), "42");  // no name: its number
    EXPECT_EQ(EnumName(static_cast<MissionType>(42)), "");
    // A value-initialised enum is 0, which no product has, so a field that was never filled can be
    // told from a real one.
    EXPECT_FALSE(IsDefined(ProductType{}));
    // The second argument makes the match ignore case; without it the same text is refused.
    EXPECT_EQ(ParseEnumName<BoostType>("boost_X10", true), BoostType::Boost_x10);
    EXPECT_FALSE(ParseEnumName<BoostType>("boost_X10").has_value());
    // A number must belong to a defined value, and the whole text must be used: "1x" is refused
    // and not read as 1.
    EXPECT_FALSE(ParseEnum<ItemType>("2").has_value());
    EXPECT_FALSE(ParseEnum<ItemType>("").has_value());
    EXPECT_FALSE(ParseEnum<ItemType>("1x").has_value());
}

TEST(ResourceNames, NamesFromCellsMustBeSingleSafeSegments) {
    struct Case {
        const char* name;
        bool safe;
    };
    for (const Case& c : {Case{"Factory_1_1", true}, Case{"ceo_10", true}, Case{"", false},
                          Case{"..", false}, Case{"../Factory_1_1", false}, Case{"UI/coin", false},
                          Case{"a\\b", false}, Case{"/abs", false}}) {
        // A new capture for each name starts the count at 0, so every refusal must log exactly one
        // error and an accepted name none.
        LogCapture log;
        EXPECT_EQ(LocalAssetMgr::IsSafeName(c.name, "test"), c.safe) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Error), c.safe ? 0u : 1u) << c.name;
    }
}

TEST(ResourceNames, RowAccessorsRefuseUnsafeNames) {
    LogCapture log;
    RefMap map;
    // The accessor puts the row's index and the column into its error, so the bad cell can be
    // found in the table. The caller gets an empty name.
    map.Index = 3;
    map.MapName = "../../etc/passwd";
    EXPECT_EQ(map.GetTemplateName(), "");
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RefMap 3 MapName"));
    map.MapName = "Factory_2_1";
    EXPECT_EQ(map.GetTemplateName(), "Factory_2_1");

    RefCEO ceo;
    ceo.Icon = "UI/ceo_1";
    EXPECT_EQ(ceo.GetIconName(), "");
    RefBoost boost;
    boost.IconStr = "boost_x2";
    EXPECT_EQ(boost.GetIconName(), "boost_x2");
}

TEST(ResourceNames, CEOSkillKeysSplitAtCommas) {
    RefCEO ceo;
    // The space before 8 is ignored. The piece x and the empty piece between two commas are
    // collected in `bad`, in order, and the good keys around them are kept.
    ceo.Skills = "7, 8,x,,9";
    std::vector<std::string> bad;
    EXPECT_EQ(ceo.SkillKeys(&bad), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(bad, (std::vector<std::string>{"x", ""}));
}

}  // namespace
