/*
 * Parses JSON templates with the anim components registered and checks what comes out. One test
 * follows a template from Parse through Instantiate to ticks of the world, where a trigger
 * switches the Animator's state and a curve moves the object. The other makes sure a misspelled
 * field fails the parse with an error. Registration comes first because Parse is handed the
 * registry it reads the components with.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Path.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"

namespace {

using namespace engine;

TEST(AnimTemplates, AnimatorParticlesAndPathComeFromOneTemplate) {
    RegisterAnimComponents(ComponentRegistry::Instance());
    World world;
    world.MakeCurrent();
    auto t = Template::Parse(R"({"name": "Worker", "components": [
        {"type": "Animator", "defaultState": "idle",
         "states": [{"name": "idle", "loop": true},
                    {"name": "Jump", "length": 0.5, "curves": [
                      {"property": "position.y", "keys": [[0, 0], [0.25, 1], [0.5, 0]]}]}],
         "transitions": [{"from": "*", "to": "Jump", "trigger": "Jump"}, {"from": "Jump", "to": "idle"}]},
        {"type": "ParticleSystem"},
        {"type": "Path", "points": [[0, 0, 0], [4, 0, 0], [4, 0, 3]]}]})",
                             "Prefab/Worker.json", ComponentRegistry::Instance());
    ASSERT_TRUE(t);
    GameObject* o = world.Instantiate(*t);
    ASSERT_TRUE(o);
    auto* animator = o->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    ASSERT_TRUE(o->GetComponent<ParticleSystem>());
    auto* path = o->GetComponent<Path>();
    ASSERT_TRUE(path);
    // Two straight legs: 4 along x, then 3 along z.
    EXPECT_FLOAT_EQ(path->length(), 7.0f);

    world.Tick(1.0f / 60);
    EXPECT_TRUE(animator->IsInState("idle"));
    animator->SetTrigger("Jump");
    // 15 ticks of 1/60 s are 0.25 s, about the curve's peak of 1 and well short of the 0.5 s after
    // which Jump returns to idle. The bound of 0.5 below leaves room for a frame spent on the
    // transition.
    for (int i = 0; i < 15; ++i) {
        world.Tick(1.0f / 60);
    }
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_GT(o->transform().localPosition().y, 0.5f);
}

TEST(AnimTemplates, UnknownAnimatorFieldIsRefused) {
    RegisterAnimComponents(ComponentRegistry::Instance());
    LogCapture log;
    EXPECT_FALSE(
        Template::Parse(R"({"name": "W", "components": [{"type": "Animator", "stats": []}]})",
                        "Prefab/W.json", ComponentRegistry::Instance()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "W (Animator): unknown field \"stats\""));
}

}  // namespace
