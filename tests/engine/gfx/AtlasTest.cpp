/*
 * Checks that images are packed into shared atlas textures and that sprites and fonts load by
 * resource path. The packer is tested on its own with random blocks, the ShippedAssets tests use
 * the real asset folder, and the last test builds a folder with damaged files. Loaded objects stay
 * in two separate caches, one in Resources and one in SpriteAtlas, so both are cleared after the
 * root changes; otherwise results from an earlier root could be returned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/gfx/AtlasPacker.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/PixelBuffer.h"
#include "engine/gfx/SpriteAtlas.h"

namespace engine {
namespace {

TEST(AtlasPacker, PlacesBlocksWithoutOverlapAndRefusesWhatCannotFit) {
    AtlasPacker packer(256, 256, 2);
    // The fixed seed gives the same sizes on every run. Sides range from 4 to 31, so even 60 of
    // the largest blocks cover 60 * 961 = 57,660 of the 65,536 pixels.
    std::mt19937 rng(7);
    std::vector<Rect> placed;
    for (int i = 0; i < 60; ++i) {
        int w = 4 + static_cast<int>(rng() % 28);
        int h = 4 + static_cast<int>(rng() % 28);
        int x = 0;
        int y = 0;
        if (!packer.Pack(w, h, x, y)) {
            continue;
        }
        Rect r{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
               static_cast<float>(h)};
        EXPECT_LE(r.xMax(), 256.0f);
        EXPECT_LE(r.yMax(), 256.0f);
        // Testing each new block against all earlier ones covers every pair.
        for (const Rect& other : placed) {
            EXPECT_FALSE(r.Overlaps(other));
        }
        placed.push_back(r);
    }
    // Refused blocks are skipped above, so without this a packer that refused everything would
    // pass.
    EXPECT_GT(placed.size(), 40u);
    int x = 0;
    int y = 0;
    // A width of 300 can't fit in 256, however empty the packer is.
    EXPECT_FALSE(packer.Pack(300, 10, x, y));
}

class ShippedAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        Resources::ClearCache();
        SpriteAtlas::ClearCache();
        RegisterGfxLoaders();
    }
};

TEST_F(ShippedAssets, SpritesComeFromOnePackedAtlasTexture) {
    auto coin = Resources::Load<Sprite>("Atlas/UI/coin_02");
    auto diamond = Resources::Load<Sprite>("Atlas/UI/diamond_11");
    ASSERT_TRUE(coin && diamond);
    // The two sprites share one texture object and differ only in their rects.
    EXPECT_EQ(coin->texture(), diamond->texture());
    EXPECT_EQ(coin->size(), (Vector2{128, 128}));
    // The coin's centre pixel is opaque gold in the packed texture.
    const Rect& r = coin->rect();
    // A sprite's pixels start at its rect's corner in the atlas, so half of 128 is added to reach
    // the coin's centre.
    Color c = coin->texture()->GetPixel(static_cast<int>(r.x + 64), static_cast<int>(r.y + 64));
    EXPECT_GT(c.a, 0.9f);
    EXPECT_GT(c.r, c.b);
    // The same object again from the cache.
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/UI/coin_02"), coin);
}

TEST_F(ShippedAssets, EverySpriteTheGameNamesExists) {
    const char* names[] = {"coin_02",  "coin_34",   "diamond_11",      "dollor",
                           "energy",   "Bonus_5B",  "UI_btn_sound_on", "UI_btn_sound_off",
                           "virateOn", "virateOff", "boost_x2",        "boost_x1000",
                           "ceo_1",    "ceo_10",    "button_green",    "panel",
                           "bar_bg",   "bar_fill"};
    for (const char* name : names) {
        // EXPECT carries on after a failure, so one run lists every missing name.
        EXPECT_TRUE(Resources::Load<Sprite>(std::string("Atlas/UI/") + name)) << name;
    }
}

TEST_F(ShippedAssets, NineSliceBordersComeFromTheAtlasSettings) {
    auto button = Resources::Load<Sprite>("Atlas/UI/button_green");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->border(), (SpriteBorder{32, 32, 32, 32}));
    // The coin is in the same atlas as the button, which shows that a border belongs to a single
    // sprite.
    EXPECT_TRUE(Resources::Load<Sprite>("Atlas/UI/coin_02")->border().IsZero());
}

TEST_F(ShippedAssets, BadAndMissingSpritePathsGiveNull) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/UI/no_such_sprite"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/NoAtlas/coin"), nullptr);
    // This would lead to an existing sprite if the ".." were resolved, so null here means the form
    // of the path was refused.
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/../Atlas/UI/coin_02"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
    // Get is called directly, without Resources::Load in front, and must still give null for such
    // a name.
    EXPECT_EQ(SpriteAtlas::Get("../UI"), nullptr);
}

TEST_F(ShippedAssets, FontsLoadByPath) {
    auto font = Resources::Load<Font>("Fonts/OpenSans-Regular");
    ASSERT_TRUE(font);
    EXPECT_GT(font->LineHeight(10), 10.0f);
    EXPECT_TRUE(Resources::Load<Font>("Fonts/OpenSans-Bold"));
}

TEST(SpriteAtlasFiles, BrokenImagesAndSettingsAreSkippedWithALog) {
    namespace fs = std::filesystem;
    // The name is fixed, so remove_all first clears what an interrupted run may have left.
    const fs::path root = fs::temp_directory_path() / "hw_gfx_atlas_test";
    fs::remove_all(root);
    fs::create_directories(root / "Atlas" / "T");
    // A real 1 x 1 PNG written by the engine itself, a broken one and a broken settings file.
    Texture one(1, 1, Color{1, 0, 0, 1});
    PixelBuffer px{1, 1, one.pixels()};
    ASSERT_TRUE(px.SavePng((root / "Atlas" / "T" / "red.png").string()));
    std::ofstream(root / "Atlas" / "T" / "broken.png") << "garbage";
    std::ofstream(root / "Atlas" / "T" / "atlas.json") << "{ not json";
    Resources::SetRoot(root);
    Resources::ClearCache();
    SpriteAtlas::ClearCache();
    RegisterGfxLoaders();
    LogCapture log;
    auto red = Resources::Load<Sprite>("Atlas/T/red");
    // The good image loads although a broken image and broken settings lie in the same folder.
    ASSERT_TRUE(red);
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/T/broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "atlas.json"));
    // The image is one pixel in size, so the rect's corner is the only pixel to read.
    Color c =
        red->texture()->GetPixel(static_cast<int>(red->rect().x), static_cast<int>(red->rect().y));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    // Root and caches are shared with other tests, so they are put back before the folder goes.
    Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    Resources::ClearCache();
    SpriteAtlas::ClearCache();
    fs::remove_all(root);
}

}  // namespace
}  // namespace engine
