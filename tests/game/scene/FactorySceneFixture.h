/*
 * Puts a live scene around the economy model, so that a test can drive the controllers directly
 * and read the state of the views. SetUp clears the singletons left by an earlier test, then
 * builds the world's objects, and starts the controllers last. A test changes the model or sends a
 * message, steps time with Frames and looks at the result through View. TearDown drops the same
 * singletons before the base fixture ends.
 */
#pragma once
// The factory scene on the shipped templates, for the scene tests: the economy's test
// environment with the engine's systems, the object pool, the camera rig and the factory scene
// controller started as play starts them, and 60 Hz frames of the world and the economy.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/Text.h"
#include "engine/physics/PhysicsComponents.h"
#include "game/EngineSystems.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/model/FactoryMgr.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryView.h"
#include "game/scene/SceneComponents.h"
#include "tests/game/model/ModelTestEnv.h"

namespace scene_test {

// Being inline, the function has one `done` flag shared by the test files that include it, so the
// loaders and components are registered once per process and not once per test.
inline void RegisterOnce() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    engine::InstallTemplateLoader();
    engine::RegisterGfxLoaders();
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::RegisterGfxComponents(registry);
    engine::RegisterGuiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    RegisterSceneComponents(registry);
}

class FactorySceneTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Capturing starts before the templates and tables load, so that their messages are there
        // too when TearDown prints the log of a failed test.
        capture = std::make_unique<engine::LogCapture>();
        RegisterOnce();
        LoadTables();
        ObjectPool::ResetForTests();
        FactoryCtrl::ResetForTests();
        CameraCtrl::ResetForTests();
        // A plain static, set back by hand: a test that ends inside the portal must not change how
        // the next one pages.
        FactoryCtrl::inPortal = false;
        world->CreateGameObject("Systems").AddComponent<EngineSystems>();
        world->screen().SetSize(540, 960);
        ObjectPool::Instance().Init();
        StartModel();
        // The rig and its child camera are in the world before CameraCtrl starts. The world owns
        // both; `rig` is a borrowed pointer.
        rig = &world->CreateGameObject("CameraRig");
        world->CreateGameObject("Camera", &rig->transform());
        CameraCtrl::Instance().Init();
        FactoryCtrl::Instance().Init();
    }
    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : capture->Lines()) {
                if (line.level != engine::LogLevel::Info) {
                    std::printf("log: %s\n", line.text.c_str());
                }
            }
        }
        capture.reset();
        FactoryCtrl::ResetForTests();
        CameraCtrl::ResetForTests();
        ObjectPool::ResetForTests();
        FactoryCtrl::inPortal = false;
        ModelTest::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The world's tick does not advance the economy here: without the second call the
            // scene moves but the floors produce nothing. Frames(60) is one second for both.
            world->Tick(1.0f / 60.0f);
            FactoryMgr::Instance().m_Update(1.0f / 60.0f);
        }
    }
    FactoryView& View() {
        // Needs a current view, so it is of use after FactoryCtrl::Init. The reference is to the
        // view shown at the time of the call; fetch it again after paging.
        FactoryView* view = FactoryCtrl::Instance().CurrentView();
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Opens floor `floorId` of the current factory at `lv` the way play does.
    void Open(int floorId, int lv) {
        // Changing the level touches the model alone. The message, factory id first and floor id
        // second, is what makes the scene follow.
        SetFloorLv(floorId, lv);
        Send::SendMsg(SendType::FloorUpgrade, {FactoryMgr::Instance().CurFactoryID(), floorId});
    }
    static std::string TextOf(const engine::Text* text) { return text ? text->text() : "<none>"; }

    engine::GameObject* rig = nullptr;
    std::unique_ptr<engine::LogCapture> capture;
};

}  // namespace scene_test
