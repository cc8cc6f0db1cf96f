// The UI toolkit's fade group and images plug into tweens and animators without either layer
// knowing the other: fades find alpha()/SetAlpha or color()/SetColor, fills find fillAmount,
// and animators reach them once the types are registered as alpha targets.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AlphaTargets.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// These are checked at compile time, so changing an accessor that one of the concepts relies on
// breaks the build here and not in a running fade.
static_assert(AlphaAccess<CanvasGroup>);
static_assert(ColorAccess<Image>);
static_assert(FillAccess<Image>);

TEST(GuiTargets, FadesAndFillsOnCanvasGroupsAndImages) {
    World world;
    // The Tweens calls below are given no world or runner, so the world is made current and gets
    // its runner before the first of them.
    world.MakeCurrent();
    TweenRunner runner(world);
    GameObject& window = world.CreateGameObject("Window");
    CanvasGroup& group = window.AddComponent<CanvasGroup>();
    Image& image = window.AddComponent<Image>();
    // A tween is told only its end value, so the starting values must be in place before the
    // tweens are created.
    image.SetFillAmount(0.0f);
    group.SetAlpha(0.0f);
    Tweens::Fade(group, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::Fill(image, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    world.time().SetTimeScale(0.0f);
    // The group gets 0.25 of its 0.5 s, so its alpha is halfway from 0 to 1, while the image's
    // tweens don't advance.
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);  // unscaled: runs while paused
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    world.time().SetTimeScale(1.0f);
    world.Tick(0.25f);
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image.color().a, 0.0f);
    // Fading changes only the alpha; red keeps the value it had.
    EXPECT_FLOAT_EQ(image.color().r, 1.0f);
}

TEST(GuiTargets, AnimatorAlphaCurvesReachRegisteredUiTypes) {
    AlphaTargets::Register<CanvasGroup>();
    AlphaTargets::Register<Image>();
    World world;
    GameObject& tip = world.CreateGameObject("MsgTip");
    GameObject& bg = world.CreateGameObject("imgBG", &tip.transform());
    GameObject& icon = world.CreateGameObject("icon", &tip.transform());
    CanvasGroup& group = bg.AddComponent<CanvasGroup>();
    Image& image = icon.AddComponent<Image>();

    auto controller = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "idle";
    AnimatorState close;
    close.name = "Close";
    close.clip.length = 0.5f;
    AnimationCurve fade;
    fade.path = "imgBG";
    fade.property = AnimProperty::Alpha;
    fade.keys = {{0, 1}, {0.5f, 0}};
    close.clip.curves.push_back(fade);
    // push_back stored a copy, so the same curve can be pointed at the second child without
    // changing the first entry.
    fade.path = "icon";
    close.clip.curves.push_back(fade);
    controller->states = {idle, close};
    controller->transitions = {{"*", "Close", "Close"}};
    Animator& animator = tip.AddComponent<Animator>();
    animator.SetController(controller);

    animator.SetTrigger("Close");
    // The trigger is taken and 0.25 s of the 0.5 s clip is played in one tick, so both alphas are
    // at 0.5.
    world.Tick(0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(image.color().a, 0.5f);
    // The defaults are written back immediately, with no further tick.
    animator.ResetToDefaultPose();
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(image.color().a, 1.0f);
}

}  // namespace
}  // namespace engine
