// UI declared in templates: the "rect" kind and the UI component fields.

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"

namespace engine::testing_gui {
namespace {

class GuiComponentsTest : public GuiTest {
protected:
    // Templates build through the process-wide registry, so the UI types go there (once).
    GuiComponentsTest() {
        // The constructor runs for each test, but a function-local static is initialised once per
        // process, so the types are registered a single time. The cast to void keeps the otherwise
        // unused variable from causing a warning.
        static const bool registered = [] {
            RegisterGuiComponents(ComponentRegistry::Instance());
            return true;
        }();
        (void)registered;
    }
    // The path is passed along with the text, so a test can parse inline JSON as if it were a
    // named template.
    std::shared_ptr<const Template> Parse(const std::string& json) {
        return Template::Parse(json, "ui/Win_Test.json", ComponentRegistry::Instance());
    }
};

// Takes one window from JSON to live objects and reads back values of several kinds: numbers, enum
// names, colours, nested children and a reference from one element to another. Parse and
// Instantiate are checked with ASSERT because the rest of the test dereferences their results.
TEST_F(GuiComponentsTest, WindowTemplateBuildsItsElements) {
    auto t = Parse(R"({
      "name": "Win_Test",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2},
                     {"type": "CanvasScaler", "matchWidthOrHeight": 1},
                     {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "BtnBuy",
         "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                  "anchoredPosition": [-20, 30], "sizeDelta": [160, 80]},
         "components": [{"type": "Image", "color": "#58C3FF", "imageType": "Filled",
                         "fillMethod": "Horizontal", "fillAmount": 0.25},
                        {"type": "Button", "transition": "Scale", "pressedScale": 0.8}],
         "children": [{"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                 "sizeDelta": [0, 0]},
                       "components": [{"type": "Text", "text": "Max", "fontSize": 28,
                                       "alignment": "MiddleCenter", "raycastTarget": false}]}]},
        {"name": "Scroll", "rect": {"sizeDelta": [400, 400]},
         "components": [{"type": "Image"}, {"type": "RectMask2D"},
                        {"type": "ScrollRect", "content": "groups", "horizontal": false,
                         "movementType": "Clamped"}],
         "children": [{"name": "groups", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1]},
                       "components": [{"type": "GridLayoutGroup", "cellSize": [400, 120],
                                       "spacing": [0, 10], "constraint": "FixedColumnCount",
                                       "constraintCount": 1, "padding": [0, 0, 5, 5]}]}]}
      ]})");
    ASSERT_NE(t, nullptr);
    GameObject* win = world.Instantiate(*t);
    ASSERT_NE(win, nullptr);
    // Sizes that depend on anchors and the parent are read after a layout pass.
    Layout();

    auto* canvas = win->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder(), 2);
    EXPECT_FLOAT_EQ(win->GetComponent<CanvasGroup>()->alpha(), 0.5f);

    Transform* buy = win->transform().Find("BtnBuy");
    ASSERT_NE(buy, nullptr);
    // Find returns a plain Transform; the cast shows that the "rect" key produced a RectTransform.
    auto* rt = dynamic_cast<RectTransform*>(buy);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, 30));
    // Both anchors are the same point, so nothing stretches with the parent and the size is
    // sizeDelta itself.
    EXPECT_EQ(rt->rect().size(), Vector2(160, 80));
    auto* image = buy->gameObject().GetComponent<Image>();
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // The last pair of hex digits, FF, is blue: 255 / 255 = 1.
    EXPECT_NEAR(image->color().b, 1.0f, 1e-3f);
    auto* button = buy->gameObject().GetComponent<Button>();
    EXPECT_EQ(button->transition(), Button::Transition::Scale);
    // The template names no target graphic, so the button has to pick up the Image on its own
    // object.
    EXPECT_EQ(button->targetGraphic(), image);
    // A slash in the path steps down to a child of the child.
    auto* text = win->transform().Find("BtnBuy/Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(text->text(), "Max");
    EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->raycastTarget());

    auto* scroll = win->transform().Find("Scroll")->gameObject().GetComponent<ScrollRect>();
    // "content" is given as the name of a child that appears later in the JSON, so it can be
    // resolved only once that child has been built.
    ASSERT_NE(scroll->content(), nullptr);
    EXPECT_EQ(scroll->content()->gameObject().name(), "groups");
    EXPECT_EQ(scroll->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->horizontal());
    auto* grid = scroll->content()->gameObject().GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize(), Vector2(400, 120));
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    // The last two padding numbers are top and bottom. Both are 5 here, so this check would not
    // notice the two being swapped.
    EXPECT_FLOAT_EQ(grid->padding().bottom, 5.0f);
}

// A misspelt key makes the whole template fail instead of being ignored. Both mistakes, one in the
// rect and one in a component, must be logged by the same Parse, so parsing goes on after the
// first error.
TEST_F(GuiComponentsTest, UnknownFieldsRefuseTheTemplate) {
    LogCapture log;
    auto t = Parse(R"({"name": "X", "rect": {"anchorMn": [0, 0]},
                       "components": [{"type": "Image", "fill": 1}]})");
    EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "anchorMn"));
    // The quotes are part of the searched text, so a longer name such as fillAmount in a message
    // would not match.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"fill\""));
}

// Unlike an unknown key, a known key with a bad value does not stop the template: the object is
// still built, the error is logged and the field keeps its default. The capture starts before
// Parse and lasts through Instantiate, so it does not matter which of the two reports an error.
TEST_F(GuiComponentsTest, BadValuesAndMissingResourcesAreLoggedAndDefaulted) {
    LogCapture log;
    auto t = Parse(R"({"name": "X", "rect": {},
                       "components": [{"type": "Image", "imageType": "Wobbly",
                                       "sprite": "Atlas/UI/no_such_sprite"},
                                      {"type": "ScrollRect", "content": "Missing"}]})");
    ASSERT_NE(t, nullptr);
    GameObject* x = world.Instantiate(*t);
    ASSERT_NE(x, nullptr);
    auto* image = x->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // "Wobbly" is no image type, so the type stays Simple.
    EXPECT_EQ(image->type(), Image::Type::Simple);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "imageType"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no_such_sprite"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
    // No child is called "Missing", so the reference stays null, and callers of content() have to
    // expect that.
    EXPECT_EQ(x->GetComponent<ScrollRect>()->content(), nullptr);
    x->GetComponent<ScrollRect>()->Step(0.1f);  // no content: nothing to do, no crash
}

}  // namespace
}  // namespace engine::testing_gui
