/*
 * Drives an Animator over a small tree of objects and checks which state it is in and what pose
 * the clips left on the children. The fixture builds the tree, sets an authored pose, gives two
 * children an alpha of a different kind and installs one controller. Its tests then set triggers,
 * or call Play or a reset, and tick the world in quarter-second steps, so expected values are
 * plain fractions of the clip lengths. A trigger set between frames is taken by the next tick,
 * which also moves the new clip on by that tick's time. The last test builds its own world to
 * cover an Animator that has no controller.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AlphaTargets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// A fade group that implements the interface.
class FadeGroup : public Component, public IAlphaTarget {
public:
    float alpha() const override { return alpha_; }
    void SetAlpha(float a) override { alpha_ = a; }

private:
    float alpha_ = 1.0f;
};

// An image-like type that only has the usual accessors; it is registered.
class TintedImage : public Component {
public:
    // SetColor replaces the whole colour, so changing only the alpha means reading color() first
    // and writing back its red, green and blue.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    // The alpha starts at 0.8 rather than 1, so a restored default pose can be told from a plain
    // reset to opaque.
    Color color_{0.2f, 0.4f, 0.6f, 0.8f};
};

// A key is {seconds into the clip, value}, and values between keys are interpolated for numeric
// properties: {{0, 1}, {1, 0}} reads 0.5 at 0.5 s. The path is relative to the object that holds
// the Animator, and an empty path means that object itself.
AnimationCurve Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = std::move(path);
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

// idle (still, looping) --Produce (from any state)--> Produce (0.5 s) --end--> idle
// idle --Jump--> Jump (1 s) --end--> idle;  any --Close--> Close (0.5 s, holds its end)
std::shared_ptr<const AnimatorController> WorkerController() {
    auto c = std::make_shared<AnimatorController>();
    AnimatorState idle;
    idle.name = "idle";
    // Idle has no curves, so the pose seen in it is the default pose and not something its clip
    // writes.
    idle.clip.loop = true;
    idle.clip.length = 1.0f;

    AnimatorState produce;
    produce.name = "Produce";
    produce.clip.length = 0.5f;
    produce.clip.curves = {
        Curve("Model", AnimProperty::ScaleY, {{0, 1}, {0.25f, 2}, {0.5f, 1}}),
        Curve("Model", AnimProperty::PositionX, {{0, 0}, {0.5f, 1}}),
    };

    AnimatorState jump;
    jump.name = "Jump";
    jump.clip.length = 1.0f;
    jump.clip.curves = {
        Curve("Model", AnimProperty::RotationZ, {{0, 0}, {1, 90}}),
        Curve("Model/FX", AnimProperty::Active, {{0, 1}, {0.5f, 0}}),
        Curve("Model/Glow", AnimProperty::Alpha, {{0, 1}, {1, 0}}),
        Curve("Tint", AnimProperty::Alpha, {{0, 0}, {1, 1}}),
    };

    AnimatorState close;
    close.name = "Close";
    close.clip.length = 0.5f;
    close.clip.curves = {Curve("", AnimProperty::ScaleX, {{0, 1}, {0.5f, 0}})};

    c->states = {idle, produce, jump, close};
    // Each entry is {from, to, trigger}. "*" matches the current state whatever it is, and an
    // empty trigger means the transition is taken when the clip ends. Close has no entry of that
    // kind, which is why it stays on its last pose.
    c->transitions = {
        {"*", "Produce", "Produce"}, {"Produce", "idle", ""}, {"idle", "Jump", "Jump"},
        {"Jump", "idle", ""},        {"*", "Close", "Close"},
    };
    c->defaultState = "idle";
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The fixture is constructed anew for each test, so the static flag keeps the registration
        // to one per process.
        static bool registered = false;
        if (!registered) {
            AlphaTargets::Register<TintedImage>();
            registered = true;
        }
        // The authored position and the alpha components are in place before the controller is
        // set, so the default pose that the tests expect back has y at 2 and the Tint alpha at
        // 0.8.
        model.transform().SetLocalPosition({0, 2, 0});
        glow.AddComponent<FadeGroup>();
        tint.AddComponent<TintedImage>();
        animator.SetController(WorkerController());
    }
    // With the default step, two frames cover Produce (0.5 s) and four cover Jump (1 s). A quarter
    // second is exact in binary, so the steps add up to the clip lengths without rounding.
    void Frames(int n, float seconds = 0.25f) {
        for (int i = 0; i < n; ++i) {
            world.Tick(seconds);
        }
    }
    float GlowAlpha() { return glow.GetComponent<FadeGroup>()->alpha(); }
    float TintAlpha() { return tint.GetComponent<TintedImage>()->color().a; }

    // Members are initialised in this order: the world comes first because it creates the objects,
    // and each parent comes before its children. Moving a line can bind a reference through one
    // that is not yet set.
    World world;
    GameObject& worker = world.CreateGameObject("Worker");
    GameObject& model = world.CreateGameObject("Model", &worker.transform());
    GameObject& fx = world.CreateGameObject("FX", &model.transform());
    GameObject& glow = world.CreateGameObject("Glow", &model.transform());
    GameObject& tint = world.CreateGameObject("Tint", &worker.transform());
    Animator& animator = worker.AddComponent<Animator>();
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithTheAuthoredPose) {
    Frames(2);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(model.transform().localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(model.transform().localScale(), Vector3::one());
    EXPECT_TRUE(fx.activeSelf());
}

TEST_F(AnimatorTest, TriggerPlaysTheClipAndItsEndLeadsBackWithTheDefaultPose) {
    animator.SetTrigger("Produce");
    EXPECT_TRUE(animator.IsTriggerSet("Produce"));
    // One tick takes the transition and plays 0.25 s: the y scale is on its middle key, 2, and x
    // is halfway from 0 to 1.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Produce");
    EXPECT_FALSE(animator.IsTriggerSet("Produce"));
    EXPECT_FLOAT_EQ(model.transform().localScale().y, 2.0f);
    // Only x is animated; y keeps its authored 2.
    EXPECT_EQ(model.transform().localPosition(), (Vector3{0.5f, 2, 0}));
    // The clip reaches 0.5 s, its full length, and the transition back to idle happens in the same
    // tick. The scale and x return to their defaults at once.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_EQ(model.transform().localScale(), Vector3::one());
    EXPECT_EQ(model.transform().localPosition(), (Vector3{0, 2, 0}));
}

TEST_F(AnimatorTest, TriggerFiredWhileInactiveOrDisabledIsDropped) {
    worker.SetActive(false);
    animator.SetTrigger("Produce");
    worker.SetActive(true);
    Frames(2);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_FALSE(animator.IsTriggerSet("Produce"));

    // Also when only a parent is inactive.
    GameObject& holder = world.CreateGameObject("Holder");
    worker.transform().SetParent(&holder.transform());
    holder.SetActive(false);
    animator.SetTrigger("Jump");
    holder.SetActive(true);
    animator.SetEnabled(false);
    animator.SetTrigger("Close");
    animator.SetEnabled(true);
    // Two frames are only half of Jump, and Close is never left, so being in idle here shows that
    // neither trigger was kept for later.
    Frames(2);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesIt) {
    animator.SetTrigger("Produce");
    Frames(1);
    animator.SetTrigger("Jump");  // only leaves idle
    Frames(1);                    // Produce ends: back to idle, Jump still set
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_TRUE(animator.IsTriggerSet("Jump"));
    // The previous tick was used up by the return to idle. The waiting Jump is taken one tick
    // later, and taking it clears it.
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Jump");
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));

    animator.SetTrigger("Jump");
    animator.ResetTrigger("Jump");
    // Jump is 0.25 s in and needs three more frames to end. The fourth would start it again if
    // ResetTrigger had left the trigger set.
    Frames(4);
    EXPECT_EQ(animator.currentState(), "idle");
    Frames(4);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, AnyStateTransitionRestartsTheClipItLeadsTo) {
    animator.SetTrigger("Produce");
    Frames(1);
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);
    // "*" also matches the state that is already playing. Without the restart the clip would reach
    // 0.5 s in the next frame and fall back to idle; with it, the time is 0.25 again.
    animator.SetTrigger("Produce");
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Produce");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.25f);
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndFinishedClipsHoldTheirLastPose) {
    animator.SetSpeed(2.0f);
    animator.SetTrigger("Jump");
    Frames(1);  // 0.5 s into the 1 s clip
    EXPECT_NEAR(model.transform().localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FALSE(fx.activeSelf());  // keyed off at 0.5
    EXPECT_NEAR(GlowAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(TintAlpha(), 0.5f, 1e-5f);
    Frames(1);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_NEAR(model.transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(GlowAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(TintAlpha(), 0.8f);  // the default pose of the registered image

    // A negative speed becomes 0, so clips never run backwards. The speed has to go back to 1
    // before Close is triggered, or its clip would stand still.
    animator.SetSpeed(-3.0f);
    EXPECT_EQ(animator.speed(), 0.0f);
    animator.SetSpeed(1.0f);
    animator.SetTrigger("Close");
    // Four frames are twice the length of Close, so this checks the held last key. Its curve has
    // an empty path and therefore scales the worker itself.
    Frames(4);
    EXPECT_EQ(animator.currentState(), "Close");
    EXPECT_FLOAT_EQ(worker.transform().localScale().x, 0.0f);
}

TEST_F(AnimatorTest, ResetToDefaultPoseRestoresEverythingAndRestarts) {
    animator.SetTrigger("Jump");
    // At 0.75 s FX has been off since 0.5. Close is then set with no frame to take it, so it is
    // still pending when the reset comes.
    Frames(3);
    animator.SetTrigger("Close");
    ASSERT_FALSE(fx.activeSelf());
    // The reset works at once, without a tick: the state, the pending triggers and the animated
    // properties are checked right after it.
    animator.ResetToDefaultPose();
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
    EXPECT_TRUE(fx.activeSelf());
    EXPECT_NEAR(model.transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(GlowAlpha(), 1.0f);
    EXPECT_EQ(model.transform().localPosition(), (Vector3{0, 2, 0}));
    // A Close trigger that had survived would be taken here from idle, and the animator would stay
    // in Close.
    Frames(2);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, ReenablingStartsOverFromTheDefaultState) {
    animator.SetTrigger("Jump");
    Frames(1);
    animator.SetTrigger("Close");
    // No frame runs between these calls and the checks, so the return to idle and the loss of the
    // pending Close come from the switching itself.
    worker.SetActive(false);
    worker.SetActive(true);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, PlayJumpsIntoAState) {
    // Play needs no trigger or transition and starts the clip partway in. The next frame brings it
    // to 0.75, where the rotation is 90 * 0.75 = 67.5 degrees.
    animator.Play("Jump", 0.5f);
    EXPECT_EQ(animator.currentState(), "Jump");
    EXPECT_FLOAT_EQ(animator.stateTime(), 0.5f);
    Frames(1);
    EXPECT_NEAR(model.transform().localEulerAngles().z, 67.5f, 1e-3f);
    LogCapture log;
    // An unknown name leaves the current state running and logs a warning.
    animator.Play("Dance");
    EXPECT_EQ(animator.currentState(), "Jump");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state \"Dance\""));
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTheGameIsPaused) {
    world.time().SetTimeScale(0.0f);
    animator.SetTrigger("Produce");
    // A time scale of 0 stops the clip but not the transitions: the trigger is still taken, and
    // the state time stays at 0.
    Frames(4);
    EXPECT_EQ(animator.currentState(), "Produce");
    EXPECT_EQ(animator.stateTime(), 0.0f);
    animator.SetUnscaledTime(true);
    Frames(2);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST_F(AnimatorTest, UnknownTriggersAndMissingChildrenAreLoggedOnce) {
    LogCapture log;
    animator.SetTrigger("Dance");
    animator.SetTrigger("Dance");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no trigger \"Dance\""));

    // A controller that animates a child this object does not have still plays the rest.
    auto c = std::make_shared<AnimatorController>(*WorkerController());
    // Index 1 is Produce. The controller is copied first because WorkerController returns a const
    // one that can't be edited.
    c->states[1].clip.curves.push_back(Curve("Nobody", AnimProperty::ScaleX, {{0, 5}}));
    animator.SetController(c);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "missing child \"Nobody\""));
    animator.SetTrigger("Produce");
    Frames(1);
    EXPECT_FLOAT_EQ(model.transform().localScale().y, 2.0f);
}

TEST_F(AnimatorTest, AnimatedChildDestroyedMidClipIsSkipped) {
    animator.SetTrigger("Jump");
    Frames(1);
    // Glow goes away while Jump still has an alpha curve for it. Six more frames run past the end
    // of the clip, so both the playback and the return to the default pose have to cope with the
    // missing child.
    world.Destroy(glow);
    Frames(6);
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST(AnimatorWithoutController, IgnoresCallsQuietly) {
    World world;
    GameObject& object = world.CreateGameObject("Object");
    Animator& animator = object.AddComponent<Animator>();
    LogCapture log;
    animator.SetTrigger("Produce");
    animator.ResetToDefaultPose();
    animator.Play("idle");
    world.Tick(0.1f);
    // The state name is empty while there is no controller. Only errors are ruled out below;
    // warnings are not checked.
    EXPECT_EQ(animator.currentState(), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace engine
