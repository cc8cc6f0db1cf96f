#pragma once
// World: the running game — its scenes, objects and components — and the frame loop.
//
// One frame (Tick), in this fixed order:
//   input -> Start (components enabled since the last frame) -> Update (creation order)
//   -> routines -> physics -> tweens -> LateUpdate -> render -> end of frame
// Systems of the engine's other layers (physics, tweens, UI input, rendering) plug into their
// phase with AddSystem, so this core knows none of them.
//
// The tree guards itself: objects created, activated or destroyed during a pass never break
// the pass in progress. New components wait for the next frame's Start; Destroy takes effect
// at the end of the frame (OnDisable, then OnDestroy, children before their parent), though
// the routines of what it destroys stop at once.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/UpdateList.h"

namespace engine {

class ObjectTemplate;

// The phases other layers can hook into.
enum class FramePhase { Input, Physics, Tweens, Render, EndOfFrame };

// A per-frame service of another engine layer (physics world, tween runner, renderer...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void OnFrame(World& world, FramePhase phase) = 0;
};

// Progress of an asynchronous scene load.
class AsyncOperation {
public:
    // 0 to 1; 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class World;
    float progress_ = 0.0f;
    bool done_ = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in (the first one made, or the last made current).
    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // ---- Frame
    // Runs one frame of `realSeconds` (the headless driver passes a fixed step).
    void Tick(float realSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Screen& screen() { return screen_; }
    RoutineScheduler& routines() { return routines_; }
    void AddSystem(FramePhase phase, WorldSystem* system);
    void RemoveSystem(WorldSystem* system);

    // ---- Objects
    // A new active object at the root of the active scene, or under `parent`.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Same, with a Transform subclass (UI objects use a RectTransform).
    GameObject& CreateGameObject(std::string name, std::unique_ptr<Transform> transform,
                                 Transform* parent = nullptr);
    // A copy of the template under `parent`, named like the template plus "(Clone)"; hooks run
    // once the whole tree exists.
    GameObject* Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
    // Destroys the object (with its children) or the component at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // The first component of type T on an active object, in creation order.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    // The first active object with that name.
    GameObject* Find(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }
    // Components the Update (late: LateUpdate) pass visits now: enabled ones on active objects
    // whose hook is not the do-nothing default (known once it has been called once).
    size_t updatePassSize(bool late) const { return (late ? lateUpdaters_ : updaters_).size(); }

    // ---- Construction batches: hooks of objects made inside run when the outermost ends.
    void BeginConstruction();
    void EndConstruction();

    // ---- Scenes
    void SetSceneSource(SceneSource* source) { sceneSource_ = source; }
    // Loads a scene in place of every scene but DontDestroyOnLoad. Outside a frame the load is
    // immediate; during a frame it happens at the end of that frame. Asked for from a hook
    // outside a frame, it waits until the scene load running that hook is over (a start-up
    // object may load the next scene from Awake), or else for the end of the next frame, so
    // it never frees an object whose hook is still running. False when no such scene.
    bool LoadScene(const std::string& name);
    // Builds the scene over the next frames (its objects stay dormant), then swaps it in.
    // Loads asked for while one is building follow it, in order.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    Scene& activeScene() { return *scenes_[activeScene_]; }
    Scene& dontDestroyOnLoadScene() { return *scenes_[0]; }
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // ---- Application events. Focus and pause go to every enabled component of an active
    // object; quit goes to every awake component, so saving on quit never depends on a
    // component being switched on at that moment.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Destroys every object at once (end of the process or of a test).
    void Clear();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // Object and component bookkeeping
    GameObject& AdoptObject(std::unique_ptr<GameObject> object, Transform* parent);
    void RegisterComponent(Component& component);
    void ComponentAdded(Component& component);
    bool CanWake(const GameObject& object) const;
    void Wake(GameObject& object);
    void WakeTree(GameObject& object);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void ActivationChanged(GameObject& object);
    void RefreshActiveInHierarchy(GameObject& object, bool parentActive);
    // Puts the component in or takes it out of the Update / LateUpdate lists after a change
    // of its enabled flag, its object's activation or its destruction.
    void ListForUpdates(Component& c);
    void UnlistForUpdates(Component& c);
    // Its Update (or LateUpdate) is the default, which does nothing: never call it again.
    void DropUpdate(Component& c, bool late);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void RemoveFromScene(Transform& root);
    Scene* SceneOf(const GameObject& object) const;

    // Frame passes
    void RunPhase(FramePhase phase);
    void StartPending();
    void UpdatePass(bool late);
    void EndOfFrame();
    void UnloadAllButPersistent();
    void StepAsyncLoad();
    std::unique_ptr<SceneSource::Build> OpenScene(const std::string& name, const char* caller);
    void BuildSceneNow(const std::string& name, std::unique_ptr<SceneSource::Build> build);

    Time time_;
    Input input_;
    Screen screen_;
    RoutineScheduler routines_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every non-transform component in creation order; null where one was destroyed.
    std::vector<Component*> behaviours_;
    size_t destroyedBehaviours_ = 0;
    // The components the Update and LateUpdate passes may call (a subset of behaviours_, in
    // the same order): enabled, on an active object, with a hook of their own.
    UpdateList updaters_;
    UpdateList lateUpdaters_;
    std::uint64_t nextOrder_ = 1;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;

    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] = DontDestroyOnLoad
    size_t activeScene_ = 1;
    SceneSource* sceneSource_ = nullptr;
    // A LoadScene waiting for the end of the frame (or of the hook that asked for it).
    std::string pendingSceneLoad_;
    std::unique_ptr<SceneSource::Build> pendingSceneBuild_;
    struct AsyncLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<SceneSource::Build> build;
        std::unique_ptr<Scene> scene;
    };
    std::unique_ptr<AsyncLoad> asyncLoad_;
    std::vector<std::unique_ptr<AsyncLoad>> queuedLoads_;
    // While an async build runs, new roots go to the scene being built.
    Scene* buildScene_ = nullptr;

    // The systems of each phase in the order they were added; a system removed while a phase
    // runs is blanked (null) and erased once the outermost phase is over.
    static constexpr size_t kPhaseCount = static_cast<size_t>(FramePhase::EndOfFrame) + 1;
    std::array<std::vector<WorldSystem*>, kPhaseCount> systems_;
    bool runningPhase_ = false;
    bool blankedSystems_ = false;

    int constructionDepth_ = 0;
    std::vector<GameObject*> constructed_;
    bool inFrame_ = false;
    // Counts the hooks (and first routine steps) in progress: a scene load asked for from
    // inside one waits, instead of freeing the objects whose code is still running.
    class HookScope {
    public:
        explicit HookScope(World& world) : world_(world) { ++world_.hookDepth_; }
        ~HookScope() { --world_.hookDepth_; }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;

    private:
        World& world_;
    };
    int hookDepth_ = 0;
};

template <class T>
T* World::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->isDestroying() && CanWake(*object)) {
            if (T* found = object->template GetComponent<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && !object->isDestroying() && CanWake(*object)) {
            for (size_t i = 0; i < object->componentCount(); ++i) {
                if (auto* t = dynamic_cast<T*>(&object->componentAt(i))) {
                    out.push_back(t);
                }
            }
        }
    }
}

}  // namespace engine
