/*
 * Checks child look-up, component adding, text formatting and the sprite setters on small UI trees
 * built by hand. Misses are part of the contract: look-ups answer with null, and sprite setters
 * clear the image and log. The sprite test reads real atlases from the source assets chosen by the
 * base fixture.
 */
#include "engine/gfx/GfxResources.h"
#include "engine/gfx/Sprite.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "tests/game/framework/startup/StartupFixture.h"

namespace {

using engine::LogLevel;

class UtilTest : public StartupFixture {
protected:
    // UI objects need a RectTransform in place of the plain transform, and it has to be handed
    // over at creation. Without a parent the object is a root.
    engine::GameObject& Ui(const std::string& name, engine::Transform* parent = nullptr) {
        return world.CreateGameObject(name, std::make_unique<engine::RectTransform>(), parent);
    }
};

TEST_F(UtilTest, GetChildControlFollowsThePath) {
    engine::GameObject& root = Ui("Window");
    engine::GameObject& top = Ui("Top", &root.transform());
    engine::GameObject& gold = Ui("Gold", &top.transform());
    engine::Text& text = gold.AddComponent<engine::Text>();
    // The path starts below the given object, so "Window" isn't part of it.
    EXPECT_EQ(Util::GetChildControl<engine::Text>(root, "Top/Gold"), &text);
    EXPECT_EQ(Util::GetChildControl<engine::Text>(root, "Top/Missing"), nullptr);
    // The object exists but has no Image, which gives the same null as a wrong path.
    EXPECT_EQ(Util::GetChildControl<engine::Image>(root, "Top/Gold"), nullptr);
    // The cast picks the component overload, as a bare nullptr has no type to choose by.
    EXPECT_EQ(Util::GetChildControl<engine::Text>(static_cast<engine::Component*>(nullptr), "Top"),
              nullptr);
}

TEST_F(UtilTest, AddMissingComponentAddsOnlyOnce) {
    engine::GameObject& o = Ui("Button");
    engine::Image& first = Util::AddMissingComponent<engine::Image>(o);
    EXPECT_EQ(&Util::AddMissingComponent<engine::Image>(o), &first);
    // The component overload returns a pointer where the object overload returns a reference, so
    // it can answer null for null.
    EXPECT_EQ(Util::AddMissingComponent<engine::Image>(static_cast<engine::Component*>(&first)),
              &first);
    EXPECT_EQ(Util::AddMissingComponent<engine::Image>(static_cast<engine::Component*>(nullptr)),
              nullptr);
}

TEST_F(UtilTest, SetTextFormatsItsArguments) {
    engine::Text& text = Ui("Label").AddComponent<engine::Text>();
    // Whole and fractional arguments can be mixed, and 2.5 is written without extra zeros.
    Util::SetText(&text, "{0} of {1}", {3, 2.5});
    EXPECT_EQ(text.text(), "3 of 2.5");
    Util::SetText(nullptr, "{0}", {1});  // no text component: nothing happens
}

TEST_F(UtilTest, SpriteSettersLoadFromAtlasesAndLogMisses) {
    // Atlases can't be loaded until their loaders are registered.
    engine::RegisterGfxLoaders();
    engine::Image& image = Ui("Icon").AddComponent<engine::Image>();
    Util::SetSprite(&image, "btn_close", "UI", true);
    ASSERT_TRUE(image.sprite());
    EXPECT_EQ(image.sprite()->name(), "btn_close");

    engine::LogCapture log;
    // The image already shows a sprite from the call above, so this proves that a miss removes it.
    // The loader and the setter each log their own error.
    Util::SetSprite(&image, "nothing_here", "UI", false);
    EXPECT_FALSE(image.sprite());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Load_UISprite: sprite = Atlas/UI/nothing_here, failed!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sprite is null UI/nothing_here"));
    ToolMgr::SetSprite(&image, "nothing_here", "UI", false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "setsprite is nullUI/nothing_here"));
    ToolMgr::SetSprite(nullptr, "btn_close", "UI", false);
}

}  // namespace
