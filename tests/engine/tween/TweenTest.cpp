/*
 * Runs tweens frame by frame in a real World and checks the values they write, their completion
 * callbacks and the state of their handles. A test makes tweens through the Tweens functions,
 * ticks the world by fixed steps and reads the target back after a number of frames chosen from
 * duration and delay. The fixture supplies the TweenRunner that has to exist before a tween is
 * made; the last two tests build their own world to show what happens without one, or once it is
 * gone. Callbacks capture locals by reference, so those locals have to outlive the frames that
 * call them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "tests/common/ExpectNear.h"

namespace engine {
namespace {

// A world with its tween runner and one object; frames of exactly 1/4 s so that durations of
// whole quarters end on a frame without rounding.
class TweenTest : public ::testing::Test {
protected:
    // The body runs after the members below are built, so the runner and the box already exist
    // when the world becomes current.
    TweenTest() { world.MakeCurrent(); }
    void Frames(int n, float seconds = 0.25f) {
        for (int i = 0; i < n; ++i) {
            world.Tick(seconds);
        }
    }
    // Order matters: the runner and the box are built from the world, so it is declared first and,
    // as members die in reverse order, destroyed last.
    World world;
    TweenRunner runner{world};
    GameObject& box = world.CreateGameObject("box");
    Transform& t = box.transform();
};

TEST_F(TweenTest, MoveFollowsDefaultOutQuadAndLandsExactly) {
    t.SetPosition({0, 0, 0});
    Tween tween = Tweens::Move(t, {8, 0, -4}, 1.0f);
    EXPECT_TRUE(tween.IsActive());
    Frames(2);  // half way: OutQuad(0.5) = 0.75
    // Three quarters of the way from the origin: 8 * 0.75 = 6 and -4 * 0.75 = -3.
    ExpectNear(t.position(), {6, 0, -3});
    EXPECT_TRUE(tween.IsActive());
    Frames(2);
    // Compared exactly, unlike the halfway point: the last step has to leave the end value itself,
    // not an interpolation close to it.
    EXPECT_EQ(t.position(), (Vector3{8, 0, -4}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    // Both tweens are checked only at their end, so the position the box has after this call does
    // not matter.
    t.SetParent(&parent.transform(), false);
    Tweens::Move(t, {12, 0, 0}, 0.5f).SetEase(Ease::Linear);
    GameObject& other = world.CreateGameObject("other", &parent.transform());
    Tweens::LocalMove(other.transform(), {0, 3, 0}, 0.5f).SetEase(Ease::Linear);
    Frames(2);
    ExpectNear(t.position(), {12, 0, 0});
    // The world target 12 less the parent's 10 is a local x of 2. The other object goes the
    // opposite way: local (0, 3, 0) under the parent shows up at (10, 3, 0) in the world.
    ExpectNear(t.localPosition(), {2, 0, 0});
    ExpectNear(other.transform().position(), {10, 3, 0});
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
    t.SetLocalPosition({0, 0, 0});
    // Two frames of delay and four of movement, six in all.
    Tween tween = Tweens::LocalMove(t, {4, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(1);
    ExpectNear(t.localPosition(), {0, 0, 0});
    t.SetLocalPosition({2, 0, 0});  // moved during the delay
    Frames(1);                      // delay over, starts from 2
    Frames(2);
    // Halfway from 2 to 4. A start read when the tween was made would be 0 and give 2 here.
    ExpectNear(t.localPosition(), {3, 0, 0});
    EXPECT_TRUE(tween.IsActive());
    Frames(2);
    ExpectNear(t.localPosition(), {4, 0, 0});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleGameTweensFollowIt) {
    GameObject& other = world.CreateGameObject("other");
    Tween unscaled = Tweens::Scale(t, 2.0f, 1.0f).SetUnscaledTime().SetEase(Ease::Linear);
    Tween game = Tweens::Scale(other.transform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    bool unscaledDone = false;
    // The callback is attached through the handle after the tween was made, which works as long as
    // the tween has not ended.
    unscaled.OnComplete([&] { unscaledDone = true; });

    world.time().SetTimeScale(0.0f);
    // At time scale 0 these four frames are one whole second for the unscaled tween and no time at
    // all for the game tween, which stays active at its starting scale.
    Frames(4);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(unscaled.IsActive());
    EXPECT_EQ(t.localScale(), (Vector3{2, 2, 2}));
    ExpectNear(other.transform().localScale(), {1, 1, 1});
    EXPECT_TRUE(game.IsActive());

    world.time().SetTimeScale(0.5f);
    Frames(4);  // half a game second
    // 4 * 0.25 * 0.5 = 0.5 game seconds, half of the way from 1 to 2. The next four frames bring
    // the other half.
    ExpectNear(other.transform().localScale(), {1.5f, 1.5f, 1.5f});
    Frames(4);
    EXPECT_FALSE(game.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsKillWithCompletionJumpsToTheEnd) {
    int completions = 0;
    Tween a =
        Tweens::LocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(1);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    // Enough frames for the killed tween to have finished: x has to stay at the 1 it reached after
    // a quarter of the way to 4, and the callback must not run.
    Frames(4);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    EXPECT_EQ(completions, 0);

    Tween b = Tweens::LocalMoveX(t, 9.0f, 1.0f).OnComplete([&] { ++completions; });
    b.Kill(true);  // before its first step: the start is read, then the end is set
    EXPECT_FLOAT_EQ(t.localPosition().x, 9.0f);
    EXPECT_EQ(completions, 1);
    b.Complete();  // already over: nothing more
    b.Kill(true);
    Frames(4);
    EXPECT_EQ(completions, 1);

    // A default-made handle refers to no tween. Setters on it still return a handle, so a chain of
    // calls goes through, and its duration reads as 0.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill(true);  // harmless
    EXPECT_EQ(none.SetEase(Ease::InBack).duration(), 0.0f);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject& other = world.CreateGameObject("other");
    Tween mine1 = Tweens::LocalMoveY(t, 5.0f, 1.0f);
    Tween mine2 = Tweens::Scale(t, 3.0f, 1.0f);
    Tween theirs = Tweens::Scale(other.transform(), 3.0f, 1.0f);
    // The return value is the number of tweens ended: the move and the scale of the box, but not
    // the scale of the other object.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(mine1.IsActive());
    EXPECT_FALSE(mine2.IsActive());
    EXPECT_TRUE(theirs.IsActive());
    // By game object: also the tweens of its components.
    float value = 0.0f;
    // A value tween has no target of its own; the last argument names one, so that a kill by
    // target or by game object can find it.
    Tween valueTween = Tweens::Float(
        0, 1, 1.0f, [&](float v) { value = v; }, &other.transform());
    // Both tweens are tied to the transform, yet the kill by game object finds them. With
    // completion each writes its end value although no frame has passed.
    EXPECT_EQ(Tweens::Kill(other, true), 2);
    EXPECT_FALSE(valueTween.IsActive());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(other.transform().localScale(), (Vector3{3, 3, 3}));
}

TEST_F(TweenTest, CompletionsChainStartAndKillOtherTweens) {
    std::vector<std::string> log;
    // Ten seconds long, so it is still running when b's completion kills it in the second frame.
    Tween c = Tweens::LocalMoveZ(t, 100.0f, 10.0f).OnComplete([&] { log.push_back("c"); });
    // Declared out here because the completion below assigns it; the test then uses it to see
    // whether the second leg is running.
    Tween b;
    Tweens::LocalMoveX(t, 1.0f, 0.25f).OnComplete([&] {
        log.push_back("a");
        // The next leg starts from where the first ended, in the next frame.
        b = Tweens::LocalMoveX(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
            log.push_back("b");
            c.Kill();
        });
    });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(b.IsActive());
    // Still exactly 1: the leg started in this frame's completion has not been stepped yet. Had it
    // been, its 0.25 s would have taken x to 2 at once.
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.0f);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    EXPECT_FALSE(c.IsActive());
    // 50 frames are 12.5 s, beyond the 10 s of c, so a c that had survived its kill would have
    // logged by now.
    Frames(50);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenTest, CompletionMayCompleteOthersAndRestartItsOwnTarget) {
    int restarts = 0;
    Tween other = Tweens::LocalMoveY(t, 7.0f, 5.0f);
    // Declared before it is assigned so that the lambda can capture it by reference and hand
    // itself on to the next tween.
    std::function<void()> again;
    again = [&] {
        other.Complete();  // completing another from inside a completion
        // The first tween ends with restarts at 1 and starts a scale to 2; that one ends with 2
        // and starts a scale to 3; the third ends with 3 and starts nothing. The object is
        // therefore left at scale 3.
        if (++restarts < 3) {
            Tweens::Scale(t, static_cast<float>(restarts + 1), 0.25f).OnComplete(again);
        }
    };
    Tweens::Scale(t, 1.0f, 0.25f).OnComplete(again);
    Frames(10);
    EXPECT_EQ(restarts, 3);
    // The move needs 5 s and only 2.5 s have passed, so y is 7 only because the completion
    // finished it early. The later Complete() calls find it already over.
    EXPECT_FLOAT_EQ(t.localPosition().y, 7.0f);
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenTest, KillAllWithCompletionCanStartNewTweensThatSurvive) {
    Tween follow;
    Tweens::LocalMoveX(t, 1.0f, 1.0f).OnComplete([&] {
        follow = Tweens::LocalMoveX(t, 5.0f, 0.5f);
    });
    Tweens::Scale(t, 2.0f, 1.0f);
    // Counts the two tweens that were there at the call. The one started by the first completion
    // is neither counted nor ended, which also keeps such chains from running on inside a single
    // KillAll.
    EXPECT_EQ(runner.KillAll(true), 2);
    EXPECT_TRUE(follow.IsActive());
    // Exactly one is left to end, the follow-up; its completion takes x to 5 without a frame in
    // between.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.0f);
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusesTheirRecord) {
    Tween first = Tweens::Scale(t, 2.0f, 0.25f);
    Frames(1);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::Scale(t, 5.0f, 1.0f);  // takes the freed record
    first.Kill();
    // If these reached the second tween, the 9 s delay would keep it from finishing within the
    // four frames below.
    first.SetEase(Ease::InBack).SetDelay(9.0f);
    EXPECT_TRUE(second.IsActive());
    // The handles differ although they share a record, so a handle has to carry more than the
    // place of its record.
    EXPECT_FALSE(first == second);
    Frames(4);
    EXPECT_EQ(t.localScale(), (Vector3{5, 5, 5}));
}

TEST_F(TweenTest, TweensOfDestroyedObjectsEndQuietly) {
    bool completed = false;
    Tween running = Tweens::Move(t, {5, 5, 5}, 1.0f).OnComplete([&] { completed = true; });
    // A child of the box, so destroying the box takes it along.
    GameObject& child = world.CreateGameObject("child", &t);
    // Still waiting when its target goes: tweens in their delay have to end as well, not just
    // those already moving.
    Tween delayed = Tweens::Scale(child.transform(), 2.0f, 1.0f).SetDelay(3.0f);
    Frames(1);
    world.Destroy(box);
    Frames(1);  // destroyed at the end of this frame
    EXPECT_FALSE(running.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    // Five seconds, longer than the 3 + 1 s of the delayed tween, so neither can come back later.
    Frames(20);
    EXPECT_FALSE(completed);
    EXPECT_EQ(runner.activeCount(), 0);
    running.Kill(true);  // a handle of a dead object is still safe to use
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, RotationsShortestFullTurnsAndAddedAngles) {
    t.SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is 20 degrees, so half of it lands on 0.
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(2);
    // The short way crosses 0 instead of going back through 180.
    ExpectNear(t.localRotation() * Vector3::forward(), Vector3::forward(), 1e-3f);
    Frames(2);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);

    // Three whole turns and a quarter: at a third of the way it has done more than one turn.
    GameObject& wheel = world.CreateGameObject("wheel");
    std::vector<float> angles;
    Tween spin =
        Tweens::LocalRotate(wheel.transform(), {0, 0, 1080 + 90}, 1.0f, RotateMode::FullTurns)
            .SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1.0f,
                  [&](float) { angles.push_back(wheel.transform().localEulerAngles().z); });
    Frames(4, 0.0625f);  // 1/4 s: 292.5 degrees
    // 1170 * 0.25 = 292.5. A shortest turn to the same end would go just 90 degrees and stand at
    // 22.5 here.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 292.5f, 1e-2f);
    Frames(12, 0.0625f);
    EXPECT_FALSE(spin.IsActive());
    // 1170 degrees less three whole turns is 90.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 90.0f, 1e-2f);

    // Added about the own axes, from wherever it stands: 30 + 720 + 15.
    wheel.transform().SetLocalEulerAngles({0, 0, 30});
    Tweens::LocalRotate(wheel.transform(), {0, 0, 735}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear);
    Frames(1);
    // 30 + 183.75 = 213.75 after a quarter of the time.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, Mathf::Repeat360(30 + 735 * 0.25f), 1e-2f);
    Frames(3);
    // 30 + 735 = 765, which is two whole turns and 45.
    EXPECT_NEAR(wheel.transform().localEulerAngles().z, 45.0f, 1e-2f);
}

TEST_F(TweenTest, WorldRotationUnderARotatedParent) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().SetEulerAngles({0, 90, 0});
    t.SetParent(&parent.transform(), false);
    Tweens::Rotate(t, {0, 0, 90}, 0.5f);
    Frames(2);
    // Rotate takes world angles, so the parent's 90 degrees about y must not show in the result.
    // Comparing a turned vector avoids depending on which Euler angles describe the rotation.
    ExpectNear(t.rotation() * Vector3::up(), Quaternion::Euler(0, 0, 90) * Vector3::up());
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesFree) {
    t.SetLocalPosition({0, 0, 0});
    Tweens::LocalMoveX(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    t.SetLocalPosition({t.localPosition().x, 9.0f, -2.0f});  // someone else moves y and z
    Frames(3);
    // x went on to 4 while y and z keep what was written in between, so a step may write only its
    // own axis and has to take the others from the transform as it stands.
    ExpectNear(t.localPosition(), {4, 9, -2});
    Tweens::MoveY(t, 1.0f, 0.5f);
    Frames(2);
    ExpectNear(t.position(), {4, 1, -2});
}

TEST_F(TweenTest, OvershootingEasesPassTheEnd) {
    float peak = 0.0f;
    Tweens::Scale(t, 2.0f, 1.0f).SetEase(Ease::OutBack);
    // Used as a probe: its setter ignores the value and samples the scale once per step, in steps
    // of 1/16 s to catch the top of the curve.
    Tweens::Float(0, 1, 1.0f, [&](float) { peak = std::max(peak, t.localScale().x); });
    Frames(16, 0.0625f);
    // Going from 1 to 2, this asks for an overshoot of more than 5 percent of the way; the end
    // still has to be exactly 2.
    EXPECT_GT(peak, 2.05f);
    EXPECT_EQ(t.localScale().x, 2.0f);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedFromTheCurrentPosition) {
    t.SetPosition({0, 0, 0});
    // The current position is the first point of the path, so it is 10 + 10 = 20 units long.
    Tween path = Tweens::MovePath(t, {{10, 0, 0}, {10, 10, 0}}, 1.0f, {.orientToPath = true})
                     .SetEase(Ease::Linear);
    Frames(1);
    // A quarter of 20 units is 5, still on the first leg and facing along x. Three quarters are
    // 15: the whole first leg and 5 up the second, facing along y.
    ExpectNear(t.position(), {5, 0, 0});
    ExpectNear(t.forward(), {1, 0, 0});
    Frames(2);
    ExpectNear(t.position(), {10, 5, 0});
    ExpectNear(t.forward(), {0, 1, 0});
    Frames(1);
    ExpectNear(t.position(), {10, 10, 0});
    EXPECT_FALSE(path.IsActive());

    // Without orientation the rotation is left alone; a first point at the start is not
    // doubled.
    t.SetRotation(Quaternion::identity());
    Tweens::LocalMovePath(t, {{10, 10, 0}, {10, 10, 4}}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    // Half of the 4 units along z; the first point adds no length, as the object already stands
    // there.
    ExpectNear(t.localPosition(), {10, 10, 2});
    ExpectNear(t.forward(), {0, 0, 1});
}

TEST_F(TweenTest, CatmullRomPathPassesItsPoints) {
    t.SetPosition({0, 0, 0});
    std::vector<float> heights;
    Tweens::MovePath(t, {{2, 2, 0}, {4, 0, 0}}, 1.0f,
                     {.type = PathType::CatmullRom, .resolution = 16})
        .SetEase(Ease::Linear);
    Frames(2);
    // The path runs from the origin over (2, 2, 0) to (4, 0, 0).
    ExpectNear(t.position(), {2, 2, 0}, 1e-3f);  // the arc is symmetric: halfway is the top
    Frames(2);
    ExpectNear(t.position(), {4, 0, 0});
}

// UI-like targets: the fades find their accessors by name.
struct PlainGroup {
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
    float a = 1.0f;
};

// Has no alpha() of its own, so a fade has to go through the alpha of its colour.
class FakeImage : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float f) { fill_ = f; }

private:
    Color color_{1, 0, 0, 1};
    float fill_ = 0.0f;
};

TEST_F(TweenTest, FadesColoursAndFillsOnUiLikeTargets) {
    PlainGroup group;
    FakeImage& image = box.AddComponent<FakeImage>();
    // The group is a plain local and no component, so nothing ends this tween on its behalf; it
    // has to live until the fade is over, here two frames.
    Tweens::Fade(group, 0.0f, 0.5f).SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::Fade(image, 0.5f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fill(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(group.a, 0.5f);
    // The image fades from 1 to 0.5, so halfway is 0.75; the group goes to 0 and stands at 0.5.
    EXPECT_FLOAT_EQ(image.color().a, 0.75f);
    EXPECT_FLOAT_EQ(image.color().r, 1.0f);  // a fade leaves the colour alone
    Frames(1);
    EXPECT_FLOAT_EQ(group.a, 0.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.5f);

    Tween colour = Tweens::ColorTo(image, Color{0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(image.color().r, 0.5f);
    EXPECT_FLOAT_EQ(image.color().b, 0.5f);
    // The fade left the alpha at 0.5, and ColorTo starts from the current colour: halfway from 0.5
    // to 1 is 0.75.
    EXPECT_FLOAT_EQ(image.color().a, 0.75f);

    // The image goes with its object; its tweens end without touching it.
    world.Destroy(image);
    Frames(1);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_EQ(runner.activeCount(), 0);
}

TEST_F(TweenTest, GenericValuesFromAValueOrFromAGetter) {
    float value = 10.0f;
    Tweens::Float(0.0f, 100.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Frames(1);
    // A quarter of the way from 0 to 100. The 10 held before plays no part, as this form is given
    // its start.
    EXPECT_FLOAT_EQ(value, 25.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(value, 100.0f);

    float level = 4.0f;
    Tweens::To([&] { return level; }, [&](float v) { level = v; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.25f);
    level = 8.0f;  // read when the tween starts
    Frames(2);
    // One frame of delay, then half of the way from 8 to 0. The 4 held when the tween was made
    // would have led to 2.
    EXPECT_FLOAT_EQ(level, 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(level, 0.0f);
}

TEST_F(TweenTest, ASetterMayKillItsOwnTween) {
    int calls = 0;
    Tween self;
    self = Tweens::Float(0, 1, 1.0f, [&](float) {
        ++calls;
        // Completing writes the end value through this same setter, so Kill is called a second
        // time from inside the first. That second call has to find the tween over, or the two
        // would go on calling each other.
        self.Kill(true);
    });
    // Only 0.75 of the 1 s, so the tween is inactive because of the kill and not because its time
    // ran out.
    Frames(3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(calls, 2);  // the step, then the end value of the kill
}

TEST_F(TweenTest, ZeroAndBrokenDurationsFinishAtTheNextStep) {
    int done = 0;
    Tweens::LocalMoveX(t, 3.0f, 0.0f).OnComplete([&] { ++done; });
    Tweens::LocalMoveY(t, 4.0f, -1.0f).OnComplete([&] { ++done; });
    // NaN compares false with every number, so a plain check for a duration of zero or less would
    // let it through.
    Tweens::LocalMoveZ(t, 5.0f, std::numeric_limits<float>::quiet_NaN()).OnComplete([&] {
        ++done;
    });
    // Nothing may finish inside the call that makes the tween: OnComplete is attached only
    // afterwards and would come too late.
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(done, 3);
    ExpectNear(t.localPosition(), {3, 4, 5});
}

TEST_F(TweenTest, PoolIsReusedAcrossManyShortTweens) {
    // 1000 tweens in all but at most 20 at a time, as each lasts a single frame.
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 20; ++i) {
            Tweens::Scale(t, 1.0f + static_cast<float>(i), 0.25f);
        }
        Frames(1);
        // ASSERT ends the test at the first round that leaves a tween behind, instead of repeating
        // the failure in each later round.
        ASSERT_EQ(runner.activeCount(), 0);
    }
}

// Does without the fixture, which would bring a runner along.
TEST(TweenWithoutRunner, LogsAndReturnsAnInactiveHandle) {
    World world;
    GameObject& box = world.CreateGameObject("box");
    LogCapture log;
    Tween tween = Tweens::Move(box.transform(), {1, 1, 1}, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TweenRunner"));
    // Longer than the 1 s asked for, so a tween that had been made after all would have moved the
    // box.
    world.Tick(2.0f);
    EXPECT_EQ(box.transform().position(), Vector3::zero());
}

TEST(TweenRunnerLifetime, HandlesOutliveTheirRunnerSafely) {
    World world;
    GameObject& box = world.CreateGameObject("box");
    Tween tween;
    {
        // The inner scope ends the runner while the world, the box and the handle live on.
        TweenRunner runner(world);
        tween = Tweens::Move(box.transform(), {1, 1, 1}, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    // With the runner gone this must not jump to the end either: the box stays at zero.
    tween.Kill(true);
    world.Tick(2.0f);
    EXPECT_EQ(box.transform().position(), Vector3::zero());
}

}  // namespace
}  // namespace engine
