#pragma once
// UiTestEnv: what a window test runs in — the economy tests' environment (memory store, manual
// clock, fresh model singletons) plus an assets folder made for the test (the shipped tables,
// ui/, Atlas/UI and fonts, and the test's own window templates), the game's component types,
// the World's tween runner and pointer routing, and the UI root with its four layer canvases.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ModelTestEnv.h"
#include "engine/core/World.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/EventSystem.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
class Component;
}

class UIRootTwoD;

class UiTestEnv : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::World& W() { return *world; }
    // Loads the tables and initialises the managers in their start-up order.
    void StartGame();
    // Writes assets/ui/<name>.json of the test's folder.
    void WriteTemplate(const std::string& name, const std::string& json);
    // Runs frames of 1/60 s (of unscaled time; game time follows the time scale).
    void Frames(int count);
    void Seconds(float seconds);
    // A pointer press and release at the centre of the element's rect on screen.
    void Tap(const engine::Component& element);
    // A pointer press and release at a screen point (pixels, origin bottom left).
    void TapAt(engine::Vector2 screen);

    static constexpr float kFrame = 1.0f / 60.0f;
    std::filesystem::path assets;
    std::unique_ptr<engine::TweenRunner> tweens;
    std::unique_ptr<engine::EventSystem> events;
    UIRootTwoD* root = nullptr;
};
