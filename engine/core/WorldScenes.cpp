// World: scenes. Synchronous loads build at once (outside a frame) or at the end of the frame;
// asynchronous loads build one step per frame into a dormant scene and swap it in when done.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A chain of scene loads asked for from Awake (a start-up scene moving on) completes at once
// outside a frame up to this length; a longer chain goes on one load per frame.
constexpr int kChainedLoadsAtOnce = 16;
}  // namespace

Scene* World::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

void World::UnloadAllButPersistent() {
    for (size_t i = 1; i < scenes_.size(); ++i) {
        Scene& scene = *scenes_[i];
        while (!scene.roots_.empty()) {
            GameObject& root = scene.roots_.back()->gameObject();
            DestroyNow(root);
        }
    }
    scenes_.resize(1);
}

std::unique_ptr<SceneSource::Build> World::OpenScene(const std::string& name, const char* caller) {
    std::unique_ptr<SceneSource::Build> build =
        sceneSource_ ? sceneSource_->Open(*this, name) : nullptr;
    if (!build && !(sceneSource_ && sceneSource_->Exists(name))) {
        Log::Error(std::string(caller) + ": no scene named \"" + name + "\"");
    }
    return build;
}

void World::BuildSceneNow(const std::string& name, std::unique_ptr<SceneSource::Build> build) {
    HookScope hooks(*this);
    UnloadAllButPersistent();
    scenes_.push_back(std::make_unique<Scene>(name));
    activeScene_ = scenes_.size() - 1;
    BeginConstruction();
    for (int guard = 0; guard < 1000000 && build->Step() < 1.0f; ++guard) {
    }
    EndConstruction();
}

bool World::LoadScene(const std::string& name) {
    // Opened now, so an unknown scene is refused at once even when the load waits.
    std::unique_ptr<SceneSource::Build> build = OpenScene(name, "LoadScene");
    if (!build) {
        return false;
    }
    pendingSceneLoad_ = name;
    pendingSceneBuild_ = std::move(build);
    if (inFrame_ || hookDepth_ > 0) {
        return true;  // at the end of the frame (or of the load that runs this hook)
    }
    for (int chained = 0; pendingSceneBuild_ && chained < kChainedLoadsAtOnce; ++chained) {
        std::unique_ptr<SceneSource::Build> next = std::move(pendingSceneBuild_);
        BuildSceneNow(pendingSceneLoad_, std::move(next));
    }
    return true;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    std::unique_ptr<SceneSource::Build> build = OpenScene(name, "LoadSceneAsync");
    if (!build) {
        operation->done_ = true;
        operation->progress_ = 1.0f;
        return operation;
    }
    auto load = std::make_unique<AsyncLoad>();
    load->operation = operation;
    load->build = std::move(build);
    load->scene = std::make_unique<Scene>(name);
    load->scene->loading_ = true;
    // Loads asked for while one runs follow it in order, each swapping in when built.
    if (asyncLoad_) {
        queuedLoads_.push_back(std::move(load));
    } else {
        asyncLoad_ = std::move(load);
    }
    return operation;
}

void World::StepAsyncLoad() {
    if (!asyncLoad_) {
        return;
    }
    AsyncLoad& load = *asyncLoad_;
    buildScene_ = load.scene.get();
    const float built = load.build->Step();
    buildScene_ = nullptr;
    if (built < 1.0f) {
        // The last tenth is the swap itself, as players expect from a loading bar.
        load.operation->progress_ = std::clamp(built, 0.0f, 1.0f) * 0.9f;
        return;
    }
    std::unique_ptr<AsyncLoad> finished = std::move(asyncLoad_);
    if (!queuedLoads_.empty()) {
        // The next load starts building next frame; loads asked for by this swap's hooks
        // queue behind it.
        asyncLoad_ = std::move(queuedLoads_.front());
        queuedLoads_.erase(queuedLoads_.begin());
    }
    HookScope hooks(*this);
    UnloadAllButPersistent();
    finished->scene->loading_ = false;
    scenes_.push_back(std::move(finished->scene));
    activeScene_ = scenes_.size() - 1;
    Scene& scene = *scenes_.back();
    for (size_t i = 0; i < scene.roots_.size(); ++i) {
        WakeTree(scene.roots_[i]->gameObject());
    }
    finished->operation->progress_ = 1.0f;
    finished->operation->done_ = true;
}

}  // namespace engine
