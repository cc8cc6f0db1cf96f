#pragma once
// UiTestEnv: what a window test runs in — an assets folder made for the test (the shipped
// ui/ and Atlas/UI, plus the test's own window templates), the game's component types, a World
// with its tween runner and pointer routing, and the UI root with its four layer canvases.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/gui/EventSystem.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class UIRootTwoD;

class UiTestEnv : public ::testing::Test {
protected:
    UiTestEnv();
    ~UiTestEnv() override;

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
    engine::World world;
    std::unique_ptr<engine::TweenRunner> tweens;
    std::unique_ptr<engine::EventSystem> events;
    UIRootTwoD* root = nullptr;
};
