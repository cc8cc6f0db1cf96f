/*
 * Gives start-up tests an engine that moves only when they step it. The service callbacks turn
 * each request into a line of text in one shared list, which tests compare whole or filtered by
 * prefix. The singletons are static and outlive a test, so they are reset both before and after
 * it. A derived fixture with its own SetUp should call this one first, since it replaces the
 * resource root and the services.
 */
#pragma once
// A fresh world, store and framework for each start-up test, with the window and haptics
// slots recording what they were asked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/GameServices.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::SetBackend(std::make_unique<engine::MemoryPrefs>());
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
        world.MakeCurrent();
        GameServices::Reset();
        GameServices& s = GameServices::Get();
        // These callbacks capture the fixture, which is why TearDown resets the services before it
        // is destroyed.
        s.closeGroupWindow = [this](int group) {
            calls.push_back("close " + std::to_string(group));
        };
        s.openWindow = [this](const std::string& name) { calls.push_back("open " + name); };
        s.hapticPulse = [this](HapticKind kind) {
            calls.push_back(kind == HapticKind::LightImpact ? "pulse light" : "pulse medium");
        };
        ResetSingletons();
    }
    void TearDown() override {
        // The world is cleared while the singletons and callbacks are still in place, so
        // components can reach them while being destroyed.
        world.Clear();
        ResetSingletons();
        Launch::Plan() = LaunchPlan();
        GameServices::Reset();
        engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    }
    static void ResetSingletons() {
        GameStateMgr::ResetForTests();
        SettingsMgr::ResetForTests();
        ObjectPool::ResetForTests();
        LocalAssetMgr::ResetForTests();
        Launch::ResetForTests();
        CoDelegator::ResetForTests();
        SoundMgr::ResetForTests();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The fixed step keeps results independent of real time.
            world.Tick(1.0f / 60.0f);
        }
    }
    // The recorded calls that start with `prefix`.
    std::vector<std::string> Calls(const std::string& prefix = {}) const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. An empty prefix keeps every entry.
            if (c.rfind(prefix, 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }

    engine::World world;
    std::vector<std::string> calls;
};
