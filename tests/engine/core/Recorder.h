#pragma once
// Test helpers for the engine core: a component that writes each hook it receives into a
// shared log ("A.Awake", "A.Update", ...) and can run a scripted action in any hook, and a
// fixture that owns a World and reads the log frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace coretest {

using Lines = std::vector<std::string>;

class Recorder : public engine::Component {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(std::string tag, Lines& log) : tag_(std::move(tag)), log_(log) {}

    const std::string& tag() const { return tag_; }
    // Whether Update and LateUpdate are written (off for components that only act).
    bool logUpdates = true;
    // Writes nothing at all (a host that only runs routines or actions).
    bool quiet = false;

    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    int updates = 0;

protected:
    void Awake() override { Hook("Awake", onAwake); }
    void OnEnable() override { Hook("OnEnable", onEnable); }
    void Start() override { Hook("Start", onStart); }
    void Update() override {
        ++updates;
        Hook("Update", onUpdate, logUpdates);
    }
    void LateUpdate() override { Hook("LateUpdate", onLateUpdate, logUpdates); }
    void OnDisable() override { Hook("OnDisable", onDisable); }
    void OnDestroy() override { Hook("OnDestroy", onDestroy); }
    void OnApplicationFocus(bool hasFocus) override {
        log_.push_back(tag_ + ".Focus(" + (hasFocus ? "true" : "false") + ")");
    }
    void OnApplicationPause(bool paused) override {
        log_.push_back(tag_ + ".Pause(" + (paused ? "true" : "false") + ")");
    }
    void OnApplicationQuit() override { log_.push_back(tag_ + ".Quit"); }

private:
    void Hook(const char* hook, const Action& action, bool write = true) {
        if (write && !quiet) {
            log_.push_back(tag_ + "." + hook);
        }
        if (action) {
            // Copy first: the action may replace itself.
            Action run = action;
            run(*this);
        }
    }

    std::string tag_;
    Lines& log_;
};

// The lines of one hook ("Update") in their order.
inline Lines Only(const Lines& lines, const std::string& hook) {
    Lines out;
    const std::string suffix = "." + hook;
    for (const auto& line : lines) {
        if (line.size() > suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    engine::GameObject& Make(std::string name, engine::Transform* parent = nullptr) {
        return world.CreateGameObject(std::move(name), parent);
    }
    Recorder& Add(engine::GameObject& object, std::string tag) {
        return object.AddComponent<Recorder>(std::move(tag), log);
    }
    // A new object holding one recorder with the object's name as tag.
    Recorder& MakeRecorder(const std::string& name, engine::Transform* parent = nullptr) {
        return Add(Make(name, parent), name);
    }
    // Runs one frame and returns (and removes from the log) what that frame logged.
    Lines Tick(float seconds = kFrame) {
        const size_t before = log.size();
        world.Tick(seconds);
        Lines frame(log.begin() + static_cast<std::ptrdiff_t>(before), log.end());
        log.resize(before);
        return frame;
    }
    // Returns what was logged so far and starts a fresh log.
    Lines Take() {
        Lines out;
        out.swap(log);
        return out;
    }

    // Declared before the world: the world's last hooks still write here when it goes.
    Lines log;
    engine::World world;
};

}  // namespace coretest
