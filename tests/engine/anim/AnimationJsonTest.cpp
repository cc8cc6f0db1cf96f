/*
 * Feeds JSON to the readers for animators, particles and paths and checks both what they build and
 * what they log. Good input must give the expected data with an empty log. Broken input must not
 * stop the reading: each bad part is reported under the place name passed in, then dropped or
 * replaced, and the rest is kept. Some tests go on to use the result in a live World, to show that
 * the data also plays.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorJson.h"
#include "engine/anim/ParticleJson.h"
#include "engine/anim/Path.h"
#include "engine/anim/PathJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Shared by the first two tests. The scale keys are out of order on purpose, Produce has no
// "loop", the rotation curve has no "path", and the way back to idle has no trigger; the tests
// check what the reader makes of each.
const char* kWorker = R"({
  "type": "Animator", "speed": 1.5, "defaultState": "idle",
  "states": [
    {"name": "idle", "loop": true},
    {"name": "Produce", "curves": [
      {"path": "Model", "property": "scale", "keys": [[0.5, 1, 1, 1], [0, 1, 1, 1], [0.25, 1.2, 0.8, 1.2]]},
      {"path": "Model", "property": "active", "keys": [[0, 1], [0.4, 0]]},
      {"property": "rotation.y", "keys": [[0, 0], [0.5, 180]]}]}
  ],
  "transitions": [
    {"from": "*", "to": "Produce", "trigger": "Produce"},
    {"from": "Produce", "to": "idle"}]
})";

TEST(AnimatorJson, ReadsStatesCurvesAndTransitions) {
    LogCapture log;
    const AnimatorController c = AnimatorJson::ReadController(json::parse(kWorker), "worker");
    EXPECT_EQ(log.Lines().size(), 0u);
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.defaultState, "idle");
    EXPECT_TRUE(c.states[0].clip.loop);
    const AnimationClip& produce = c.states[1].clip;
    EXPECT_FALSE(produce.loop);
    EXPECT_FLOAT_EQ(produce.length, 0.5f);  // the last key
    // "scale" becomes three curves, keys sorted by time.
    ASSERT_EQ(produce.curves.size(), 5u);
    EXPECT_EQ(produce.curves[0].property, AnimProperty::ScaleX);
    EXPECT_EQ(produce.curves[1].property, AnimProperty::ScaleY);
    EXPECT_EQ(produce.curves[2].property, AnimProperty::ScaleZ);
    EXPECT_EQ(produce.curves[1].path, "Model");
    EXPECT_FLOAT_EQ(produce.curves[1].keys[1].time, 0.25f);
    EXPECT_FLOAT_EQ(produce.curves[1].keys[1].value, 0.8f);
    // Halfway between the keys 1 at 0 s and 0.8 at 0.25 s, so 0.9.
    EXPECT_FLOAT_EQ(produce.curves[1].Evaluate(0.125f), 0.9f);
    EXPECT_EQ(produce.curves[3].property, AnimProperty::Active);
    // The keys are 1 at 0 s and 0 at 0.4 s; blending them would give 0.25 at this time, a
    // half-active object.
    EXPECT_FLOAT_EQ(produce.curves[3].Evaluate(0.3f), 1.0f);  // held, not blended
    // A curve without a path gets an empty one, which means the animator's own object: the next
    // test sees the worker itself turn.
    EXPECT_EQ(produce.curves[4].path, "");
    ASSERT_EQ(c.transitions.size(), 2u);
    EXPECT_EQ(c.transitions[0].from, "*");
    EXPECT_EQ(c.transitions[0].trigger, "Produce");
    EXPECT_EQ(c.transitions[1].trigger, "");
}

TEST(AnimatorJson, ReadAnimatorPlaysFromTemplateData) {
    World world;
    GameObject& worker = world.CreateGameObject("Worker");
    // Has to be a child of the worker with this very name, since the curves find it by the path
    // "Model".
    GameObject& model = world.CreateGameObject("Model", &worker.transform());
    Animator& animator = worker.AddComponent<Animator>();
    AnimatorJson::Read(animator, json::parse(kWorker), "worker");
    EXPECT_FLOAT_EQ(animator.speed(), 1.5f);
    animator.SetTrigger("Produce");
    world.Tick(0.25f);  // 0.375 s into the clip at speed 1.5
    // The rotation runs from 0 to 180 degrees in 0.5 s, so 0.375 s gives 180 * 0.75 = 135.
    EXPECT_NEAR(worker.transform().localEulerAngles().y, 135.0f, 1e-2f);
    EXPECT_TRUE(model.activeSelf());
    world.Tick(0.05f);  // 0.45 s: the model is keyed off
    EXPECT_FALSE(model.activeSelf());
    // Another 0.375 s takes the clip past its 0.5 s end, where the transition without a trigger
    // leads back to idle. Idle has no curves, so the active model shows that leaving Produce
    // undoes what its clip had switched off.
    world.Tick(0.25f);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_TRUE(model.activeSelf());
}

// Mixes faults with valid parts in one document, so it shows that one bad entry does not take its
// neighbours with it.
TEST(AnimatorJson, BrokenPartsAreLoggedWithTheirPlaceAndLeftOut) {
    const char* broken = R"({
      "defaultState": "sleep",
      "states": [
        {"name": "idle", "loop": true, "sped": 2},
        {"name": "idle"},
        {"loop": true},
        {"name": "Pop", "curves": [
          {"property": "scale.w", "keys": [[0, 1]]},
          {"property": "scale", "keys": [[0, 1]]},
          {"property": "alpha", "keys": "fast"},
          {"property": "position.y", "keys": [[0, 0], [0.3, 2]]}]}
      ],
      "transitions": [
        {"from": "*", "to": "Pop", "trigger": "Pop"},
        {"from": "idle", "to": "Nowhere", "trigger": "Go"},
        {"from": "*", "to": "idle"}],
      "speed": "quick"
    })";
    LogCapture log;
    const AnimatorController c =
        AnimatorJson::ReadController(json::parse(broken), "Prefab/Fx.json: Fx");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Prefab/Fx.json: Fx state \"idle\": \"sped\": unknown field"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "declared twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a state needs a name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown property \"scale.w\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "each key must be [time, x, y, z]"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "expected a list of keys"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state \"sleep\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Nowhere\" names a missing state"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "needs a trigger"));
    // An unknown field does not cost a state its place, so the first "idle" stays along with
    // "Pop". The second "idle" and the nameless state are dropped.
    ASSERT_EQ(c.states.size(), 2u);
    EXPECT_EQ(c.defaultState, "");
    // Of Pop's four curves only "position.y" is valid, and its last key at 0.3 s sets the clip's
    // length.
    ASSERT_EQ(c.states[1].clip.curves.size(), 1u);
    EXPECT_FLOAT_EQ(c.states[1].clip.length, 0.3f);
    // Only the first transition is left: the second leads to a missing state, and the third starts
    // from "*" without a trigger.
    EXPECT_EQ(c.transitions.size(), 1u);

    World world;
    Animator& animator = world.CreateGameObject("Fx").AddComponent<Animator>();
    AnimatorJson::Read(animator, json::parse(broken), "Prefab/Fx.json: Fx");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"speed\": expected a number"));
    // A speed that is no number leaves the animator at normal speed.
    EXPECT_FLOAT_EQ(animator.speed(), 1.0f);
    // The bad default was cleared to an empty name, and the animator then starts in the first
    // state.
    EXPECT_EQ(animator.currentState(), "idle");
}

TEST(AnimatorJson, FieldsListTheNodeKeys) {
    const auto& fields = AnimatorJson::Fields();
    for (const char* f : {"speed", "unscaledTime", "defaultState", "states", "transitions"}) {
        // Only checks that these keys are present, so Fields may list more without failing here.
        EXPECT_NE(std::find(fields.begin(), fields.end(), f), fields.end()) << f;
    }
}

TEST(ParticleJson, ReadsEveryFieldAndKeepsDefaultsForBadOnes) {
    LogCapture log;
    const ParticleSettings s = ParticleJson::ReadSettings(json::parse(R"({
      "duration": 2, "loop": false, "playOnAwake": false, "lifetime": [0.5, 0.8],
      "speed": 3, "size": [0.1, 0.3], "color": "#FF000080", "rate": 4,
      "bursts": [[0.5, 6], [0, 12]], "maxParticles": 40, "gravity": 1, "spread": 30,
      "radius": 0.2, "sizeOverLife": [[0, 1], [1, 0]],
      "colorOverLife": [[0, [1, 1, 1]], [1, "#FFFFFF00"]], "space": "world", "unscaledTime": true
    })"),
                                                          "coins");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_FLOAT_EQ(s.duration, 2.0f);
    EXPECT_FALSE(s.loop);
    EXPECT_FALSE(s.playOnAwake);
    EXPECT_FLOAT_EQ(s.lifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(s.lifetime.max, 0.8f);
    // A single number stands for a range whose two ends are equal.
    EXPECT_FLOAT_EQ(s.speed.min, 3.0f);
    EXPECT_FLOAT_EQ(s.speed.max, 3.0f);
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(s.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(s.color.g, 0.0f);
    ASSERT_EQ(s.bursts.size(), 2u);
    // Bursts keep the order of the file: index 1 is the burst at 0 s, although it comes before the
    // other in time. Curve keys, in contrast, are sorted.
    EXPECT_EQ(s.bursts[1].count, 12);
    EXPECT_EQ(s.maxParticles, 40);
    EXPECT_EQ(s.space, SimulationSpace::World);
    ASSERT_EQ(s.colorOverLife.size(), 2u);
    // The gradient mixes both colour forms, a list of numbers and a hex string; this one ends in
    // 00 and is fully transparent.
    EXPECT_EQ(s.colorOverLife[1].color.a, 0.0f);
    EXPECT_TRUE(s.unscaledTime);

    const ParticleSettings bad = ParticleJson::ReadSettings(json::parse(R"({
      "duration": -1, "lifetime": "long", "color": "red", "bursts": [[0, -3]],
      "maxParticles": -5, "space": "galaxy", "sizeOverLife": [1, 2]
    })"),
                                                            "Prefab/Fx.json: Sparks");
    // Compares with a default-constructed object instead of literals, so the test still holds when
    // a default changes.
    const ParticleSettings defaults;
    EXPECT_FLOAT_EQ(bad.duration, defaults.duration);
    EXPECT_FLOAT_EQ(bad.lifetime.min, defaults.lifetime.min);
    EXPECT_EQ(bad.color, defaults.color);
    EXPECT_TRUE(bad.bursts.empty());
    // A negative limit becomes 0 and does not fall back to the default, unlike the duration above.
    EXPECT_EQ(bad.maxParticles, 0);
    EXPECT_EQ(bad.space, SimulationSpace::Local);
    EXPECT_TRUE(bad.sizeOverLife.empty());
    for (const char* field :
         {"duration", "lifetime", "color", "bursts", "maxParticles", "space", "sizeOverLife"}) {
        // The message must carry the place and the quoted field name, so that whoever edits the
        // file can find the entry.
        EXPECT_TRUE(
            log.Contains(LogLevel::Error, std::string("Prefab/Fx.json: Sparks: \"") + field + "\""))
            << field;
    }
}

TEST(PathJson, ReadsPointsAndCurveAndRefusesTooFewPoints) {
    World world;
    GameObject& object = world.CreateGameObject("Path");
    Path& path = object.AddComponent<Path>();
    LogCapture log;
    PathJson::Read(path, json::parse(R"({"points": [[0, 0, 0], [4, 0, 0], [4, 0, 3]],
                                         "closed": true, "curve": "catmullRom", "resolution": 6})"),
                   "conveyor");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(path.points().size(), 3u);
    EXPECT_TRUE(path.closed());
    EXPECT_EQ(path.type(), PathType::CatmullRom);
    EXPECT_EQ(path.resolution(), 6);

    // Reads into the same path again, now with one point that has only two numbers. The old
    // points, curve type and resolution must not survive a failed read.
    PathJson::Read(path, json::parse(R"({"points": [[1, 2]], "curve": "bezier", "resolution": 0})"),
                   "Prefab/Factory.json: Factory/Path (Path)");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Prefab/Factory.json: Factory/Path (Path): \"points\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "at least two points"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"curve\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"resolution\""));
    EXPECT_TRUE(path.points().empty());
    EXPECT_EQ(path.type(), PathType::Linear);
    EXPECT_EQ(path.resolution(), PathCurve::kDefaultResolution);
    object.transform().SetPosition({3, 4, 5});
    // Without points there is nothing to travel along, so any distance gives the object's own
    // position. It is moved off the origin first, so that a plain zero vector would fail.
    EXPECT_EQ(path.GetPointAtDistance(2.0f), (Vector3{3, 4, 5}));
    EXPECT_EQ(path.length(), 0.0f);
}

}  // namespace
}  // namespace engine
