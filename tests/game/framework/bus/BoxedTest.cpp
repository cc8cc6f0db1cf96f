// Boxed values keep their exact types; payload arrays hold them in order.

#include "game/framework/BoxArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/math/Vector3.h"

namespace {

// Earn is 1 in both enums, so only the type can tell their boxes apart.
enum class Kind { Earn = 1, Spend = 2 };
enum class OtherKind { Earn = 1 };

// Which of the candidate types a box holds, by name: "int", "int64", ...
std::string HeldAs(const Boxed& box) {
    std::string held;
    // Each candidate is tried even after a match and the names are joined, so a box that claimed
    // two types would show as "int Kind" and fail the comparison.
    auto check = [&](bool is, const char* name) {
        if (is) {
            held += held.empty() ? name : std::string(" ") + name;
        }
    };
    check(box.Is<int>(), "int");
    check(box.Is<std::int64_t>(), "int64");
    check(box.Is<unsigned>(), "unsigned");
    check(box.Is<float>(), "float");
    check(box.Is<double>(), "double");
    check(box.Is<bool>(), "bool");
    check(box.Is<std::string>(), "string");
    check(box.Is<Kind>(), "Kind");
    check(box.Is<OtherKind>(), "OtherKind");
    check(box.Is<engine::Vector3>(), "Vector3");
    // Stays empty for an empty box, and also for a value of a type not listed above.
    return held;
}

TEST(Boxed, KeepsTheExactType) {
    // A named variable because the literal 5 would be boxed as int.
    const std::int64_t seconds = 5;
    const std::string name = "ShopWindow";
    const std::string_view view = "ShopWindow";
    // The rows give raw values for the box member, so the table also relies on Boxed being built
    // from them implicitly.
    const struct {
        const char* what;
        Boxed box;
        const char* held;
    } cases[] = {
        {"int literal", 5, "int"},
        {"64-bit", seconds, "int64"},
        {"unsigned", 5u, "unsigned"},
        {"float", 0.5f, "float"},
        {"double", 0.5, "double"},
        {"bool", true, "bool"},
        {"enum, not its int", Kind::Earn, "Kind"},
        {"other enum with the same value", OtherKind::Earn, "OtherKind"},
        {"string", name, "string"},
        {"text literal is a string", "ShopWindow", "string"},
        {"string view is a string", view, "string"},
        {"vector", engine::Vector3(1, 2, 3), "Vector3"},
        {"empty box", Boxed(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeldAs(c.box), c.held) << c.what;
    }
}

TEST(Boxed, UnboxReadsTheValueBack) {
    EXPECT_EQ(Unbox<int>(Boxed(-7)), -7);
    // Needs 41 bits, so a value cut to 32 bits on the way would come back as 0.
    EXPECT_EQ(Unbox<std::int64_t>(Boxed(std::int64_t{1} << 40)), std::int64_t{1} << 40);
    // Needs 29 significant bits where a float has 24, so a detour through float would change it.
    EXPECT_EQ(Unbox<double>(Boxed(123456789.25)), 123456789.25);
    EXPECT_EQ(Unbox<Kind>(Boxed(Kind::Spend)), Kind::Spend);
    EXPECT_EQ(Unbox<std::string>(Boxed("ShopWindow")), "ShopWindow");
    const engine::Vector3 v = Unbox<engine::Vector3>(Boxed(engine::Vector3(1, 2, 3)));
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.z, 3.0f);
}

TEST(Boxed, UnboxAsAnotherTypeThrowsNamingBoth) {
    const struct {
        const char* what;
        Boxed box;
        std::string message;
    } cases[] = {
        {"int as 64-bit", Boxed(5),
         "cannot unbox int as " + std::string(TypeNameOf<std::int64_t>())},
        {"empty", Boxed(), "cannot unbox null as int"},
    };
    for (const auto& c : cases) {
        try {
            // Picks the type asked for to fit the expected message: the filled box holds an int
            // and is read as 64-bit, the empty one is read as int.
            if (c.box.HasValue()) {
                (void)Unbox<std::int64_t>(c.box);
            } else {
                (void)Unbox<int>(c.box);
            }
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const BoxTypeError& error) {
            EXPECT_EQ(error.what(), c.message) << c.what;
        }
    }
    // No conversion is made, not even those the language does by itself, such as float to double
    // or bool to int; equal enum values do not help either.
    EXPECT_THROW((void)Unbox<float>(Boxed(0.5)), BoxTypeError);
    EXPECT_THROW((void)Unbox<double>(Boxed(0.5f)), BoxTypeError);
    EXPECT_THROW((void)Unbox<int>(Boxed(Kind::Earn)), BoxTypeError);
    EXPECT_THROW((void)Unbox<Kind>(Boxed(OtherKind::Earn)), BoxTypeError);
    EXPECT_THROW((void)Unbox<int>(Boxed(true)), BoxTypeError);
    EXPECT_THROW((void)Unbox<std::string>(Boxed(5)), BoxTypeError);
}

TEST(Boxed, CopiesAndMovesOwnTheirValues) {
    Boxed text = std::string(100, 'x');  // long enough to live on the heap
    // The copy needs text of its own: it is read after the original has been moved from.
    Boxed copy = text;
    Boxed moved = std::move(text);
    EXPECT_FALSE(text.HasValue());  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_EQ(Unbox<std::string>(copy), std::string(100, 'x'));
    EXPECT_EQ(Unbox<std::string>(moved), std::string(100, 'x'));
    // Assigning replaces a long string with an int, so the held type changes along with the value;
    // the next assignment does the same to the other box.
    copy = Boxed(3);
    EXPECT_EQ(Unbox<int>(copy), 3);
    moved = copy;
    EXPECT_EQ(Unbox<int>(moved), 3);
    copy = std::move(moved);
    EXPECT_EQ(Unbox<int>(copy), 3);
}

TEST(BoxArray, HoldsValuesInOrder) {
    const BoxArray objs{Kind::Earn, 12.5, 3};
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs.Get<Kind>(0), Kind::Earn);
    EXPECT_EQ(objs.Get<double>(1), 12.5);
    EXPECT_EQ(objs.Get<int>(2), 3);
}

TEST(BoxArray, LongPayloadsSpillPastTheInlineValues) {
    BoxArray objs;
    // Seven ints and then a string make eight values. Reading the early ones back shows that they
    // keep place and type while the array grows.
    for (int i = 0; i < 7; ++i) {
        objs.Add(i * 10);
    }
    objs.Add("end");
    ASSERT_EQ(objs.size(), 8u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(objs.Get<int>(static_cast<size_t>(i)), i * 10);
    }
    EXPECT_EQ(objs.Get<std::string>(7), "end");
    // Copied while holding all eight values, then the source is cleared: the copy has to keep its
    // size of 8, so the two share no storage that Clear() would empty.
    const BoxArray copy = objs;
    EXPECT_EQ(copy.Get<int>(6), 60);
    EXPECT_EQ(copy.Get<std::string>(7), "end");
    objs.Clear();
    EXPECT_TRUE(objs.empty());
    EXPECT_EQ(copy.size(), 8u);
}

TEST(BoxArray, ReadingPastTheEndOrAsAnotherTypeThrows) {
    const BoxArray objs{7, 2.5};
    // Index 2 is the first one past the two values; the message lists the types held, to show the
    // reader what the payload was.
    try {
        (void)objs.Get<int>(2);
        ADD_FAILURE() << "no exception";
    } catch (const BoxTypeError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "payload value 2 asked for, but the payload (int, double) has 2 values");
    }
    try {
        (void)objs.Get<float>(1);
        ADD_FAILURE() << "no exception";
    } catch (const BoxTypeError& error) {
        EXPECT_EQ(std::string(error.what()), "payload value 1 is double, not float");
    }
    // Indexing checks the range like Get does, so even index 0 throws on an empty array.
    EXPECT_THROW((void)BoxArray::Empty()[0], BoxTypeError);
}

TEST(BoxArray, EmptyIsOneSharedArray) {
    // Equal addresses mean that each call returns the same object, so a sender without a payload
    // builds no array of its own.
    EXPECT_EQ(&BoxArray::Empty(), &BoxArray::Empty());
    EXPECT_TRUE(BoxArray::Empty().empty());
}

}  // namespace
