#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
namespace {
World* g_current = nullptr;

// A chain of scene loads asked for from Awake (a start-up scene moving on) completes at once
// outside a frame up to this length; a longer chain goes on one load per frame.
constexpr int kChainedLoadsAtOnce = 16;
}  // namespace

World::World() : routines_(time_) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = 1;
    objects_.reserve(256);
    behaviours_.reserve(256);
    pendingStart_.reserve(64);
    destroyQueue_.reserve(32);
    componentDestroyQueue_.reserve(16);
    if (!g_current) {
        g_current = this;
    }
}

World::~World() {
    Clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

World& World::Current() {
    return *g_current;
}
bool World::HasCurrent() {
    return g_current != nullptr;
}
void World::MakeCurrent() {
    g_current = this;
}

// ---------------------------------------------------------------------------------------------
// Systems

void World::AddSystem(FramePhase phase, WorldSystem* system) {
    systems_.push_back({phase, system});
}

void World::RemoveSystem(WorldSystem* system) {
    if (runningPhase_) {
        // Blanked, not erased: erasing under the running phase would skip the next system.
        for (SystemSlot& s : systems_) {
            if (s.system == system) {
                s.system = nullptr;
            }
        }
        return;
    }
    std::erase_if(systems_, [system](const SystemSlot& s) { return s.system == system; });
}

void World::RunPhase(FramePhase phase) {
    const bool outer = !runningPhase_;
    runningPhase_ = true;
    for (size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase == phase && systems_[i].system) {
            systems_[i].system->OnFrame(*this, phase);
        }
    }
    if (outer) {
        runningPhase_ = false;
        std::erase_if(systems_, [](const SystemSlot& s) { return s.system == nullptr; });
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Tick(float realSeconds) {
    inFrame_ = true;
    time_.BeginFrame(realSeconds);
    input_.BeginFrame();
    RunPhase(FramePhase::Input);
    StartPending();
    UpdatePass(false);
    routines_.Step();
    RunPhase(FramePhase::Physics);
    RunPhase(FramePhase::Tweens);
    UpdatePass(true);
    RunPhase(FramePhase::Render);
    EndOfFrame();
    inFrame_ = false;
}

void World::StartPending() {
    // Starts made during this pass (objects created in a Start) also run now, so every
    // component that reaches the Update pass has started.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (c && !c->started_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

void World::UpdatePass(bool late) {
    const size_t count = behaviours_.size();  // components added during the pass wait
    for (size_t i = 0; i < count; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->enabled_ && !c->destroying_ &&
            c->gameObject_->activeInHierarchy_) {
            if (late) {
                c->LateUpdate();
            } else {
                c->Update();
            }
        }
    }
}

void World::EndOfFrame() {
    RunPhase(FramePhase::EndOfFrame);
    ProcessDestroyQueue();
    if (pendingSceneBuild_) {
        // Taken first: a hook of this load may ask for the next one (done next frame).
        std::unique_ptr<SceneSource::Build> build = std::move(pendingSceneBuild_);
        BuildSceneNow(pendingSceneLoad_, std::move(build));
    }
    StepAsyncLoad();
    // Compact the tables only when something died, so a quiet frame costs nothing.
    if (destroyedBehaviours_ > 0) {
        std::erase(behaviours_, nullptr);
        destroyedBehaviours_ = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    return AdoptObject(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))), parent);
}

GameObject& World::CreateGameObject(std::string name, std::unique_ptr<Transform> transform,
                                    Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    if (transform) {
        transform->gameObject_ = object.get();
        object->transform_ = transform.get();
        object->components_[0] = std::move(transform);
    }
    return AdoptObject(std::move(object), parent);
}

GameObject& World::AdoptObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        ref.scene_ = buildScene_ ? buildScene_ : &activeScene();
        ref.scene_->roots_.push_back(ref.transform_);
    }
    if (constructionDepth_ > 0) {
        constructed_.push_back(&ref);
    }
    return ref;
}

bool World::CanWake(const GameObject& object) const {
    if (constructionDepth_ > 0) {
        return false;
    }
    const Scene* scene = SceneOf(object);
    return !(scene && scene->loading_);
}

Scene* World::SceneOf(const GameObject& object) const {
    const Transform* t = object.transform_;
    while (t->parent_) {
        t = t->parent_;
    }
    return t->gameObject().scene_;
}

void World::ComponentAdded(Component& c) {
    HookScope hooks(*this);
    behaviours_.push_back(&c);
    GameObject& object = *c.gameObject_;
    if (object.destroying_) {
        c.destroying_ = true;  // goes with its object, never woken
        return;
    }
    if (!object.activeInHierarchy_) {
        return;  // woken when the object becomes active
    }
    if (!CanWake(object)) {
        if (constructionDepth_ > 0) {
            constructed_.push_back(&object);
        }
        return;
    }
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && !c.enableDelivered_ && !c.destroying_ && object.activeInHierarchy_) {
        DeliverEnable(c);
    }
}

void World::DeliverEnable(Component& c) {
    HookScope hooks(*this);
    c.enableDelivered_ = true;
    c.OnEnable();
    if (!c.started_) {
        pendingStart_.push_back(&c);
    }
}

void World::DeliverDisable(Component& c) {
    HookScope hooks(*this);
    c.enableDelivered_ = false;
    c.OnDisable();
}

void World::Wake(GameObject& object) {
    HookScope hooks(*this);
    // Index loop: Awake may add components to this object.
    for (size_t i = 1; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!object.activeInHierarchy_ || object.destroying_) {
            return;
        }
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enableDelivered_ && !c.destroying_ && object.activeInHierarchy_) {
            DeliverEnable(c);
        }
    }
}

void World::WakeTree(GameObject& object) {
    if (!object.activeInHierarchy_) {
        return;
    }
    Wake(object);
    for (int i = 0; i < object.childCount(); ++i) {
        WakeTree(*object.childAt(i));
    }
}

void World::ActivationChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    RefreshActiveInHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::RefreshActiveInHierarchy(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) {
        return;  // nothing below changes either
    }
    object.activeInHierarchy_ = now;
    if (now) {
        if (CanWake(object)) {
            Wake(object);
        } else if (constructionDepth_ > 0) {
            constructed_.push_back(&object);
        }
    } else {
        routines_.StopAll(object.transform_);  // a Transform can host routines too
        for (size_t i = 1; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            routines_.StopAll(&c);
            if (c.enableDelivered_) {
                DeliverDisable(c);
            }
        }
    }
    // Index loop over the live child list: a callback may have re-parented a child.
    for (int i = 0; i < object.childCount(); ++i) {
        RefreshActiveInHierarchy(*object.childAt(i), object.activeInHierarchy_);
    }
}

GameObject* World::Instantiate(const ObjectTemplate& original, Transform* parent) {
    BeginConstruction();
    GameObject* root = original.Build(*this, parent);
    if (root) {
        root->SetName(original.name() + "(Clone)");
    }
    EndConstruction();
    return root;
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) {
        return;
    }
    // Wake in creation order (parents before children); objects destroyed meanwhile are
    // marked and skipped by Wake.
    std::vector<GameObject*> made;
    made.swap(constructed_);
    for (GameObject* object : made) {
        if (object->activeInHierarchy_ && !object->destroying_ && CanWake(*object)) {
            Wake(*object);
        }
    }
}

void World::DontDestroyOnLoad(GameObject& object) {
    if (object.transform_->parent_) {
        Log::Warning("DontDestroyOnLoad only works for root objects (\"" + object.name() + "\")");
        return;
    }
    Scene* from = object.scene_;
    if (from == scenes_[0].get()) {
        return;
    }
    if (from) {
        std::erase(from->roots_, object.transform_);
    }
    object.scene_ = scenes_[0].get();
    object.scene_->roots_.push_back(object.transform_);
}

void World::Destroy(GameObject& object) {
    if (object.destroying_) {
        return;
    }
    // Mark the whole subtree now so it gets no more updates this frame, and stop its routines
    // now, as deactivating it would.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            routines_.StopAll(c.get());
        }
        for (Transform* child : o->transform_->children_) {
            stack.push_back(&child->gameObject());
        }
    }
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    if (&component == component.gameObject_->transform_) {
        Log::Error("Destroy: a Transform cannot be destroyed; destroy its object (\"" +
                   component.gameObject_->name() + "\")");
        return;
    }
    component.destroying_ = true;
    routines_.StopAll(&component);
    componentDestroyQueue_.push_back(&component);
}

void World::ProcessDestroyQueue() {
    // OnDestroy may destroy more; loop until nothing is left. The queues are walked by index
    // in place: hooks append to them, and DestroyNow blanks the entries of what it frees.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        for (size_t i = 0; i < componentDestroyQueue_.size(); ++i) {
            Component* c = componentDestroyQueue_[i];
            if (c && !c->gameObject_->destroying_) {  // else it goes with its object
                DestroyComponentNow(*c);
            }
        }
        componentDestroyQueue_.clear();
        for (size_t i = 0; i < destroyQueue_.size(); ++i) {
            if (GameObject* o = destroyQueue_[i]) {
                DestroyNow(*o);
            }
        }
        destroyQueue_.clear();
    }
}

void World::DestroyComponentNow(Component& c) {
    HookScope hooks(*this);
    routines_.StopAll(&c);
    if (c.enableDelivered_) {
        DeliverDisable(c);
    }
    if (c.awoken_) {
        c.OnDestroy();
    }
    std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
    if (auto it = std::find(behaviours_.begin(), behaviours_.end(), &c); it != behaviours_.end()) {
        *it = nullptr;
        ++destroyedBehaviours_;
    }
    auto& list = c.gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            list.erase(it);
            break;
        }
    }
}

void World::DestroyNow(GameObject& object) {
    HookScope hooks(*this);
    // Collect the subtree (parents first), run the hooks children-first, then free it all.
    std::vector<GameObject*> tree{&object};
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->destroying_ = true;
        for (Transform* child : tree[i]->transform_->children_) {
            tree.push_back(&child->gameObject());
        }
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject& o = **it;
        routines_.StopAll(o.transform_);
        for (size_t i = o.components_.size(); i-- > 1;) {
            Component& c = *o.components_[i];
            c.destroying_ = true;
            routines_.StopAll(&c);
            if (c.enableDelivered_) {
                DeliverDisable(c);
            }
        }
        for (size_t i = o.components_.size(); i-- > 1;) {
            Component& c = *o.components_[i];
            if (c.awoken_) {
                c.awoken_ = false;
                c.OnDestroy();
            }
        }
    }
    // Detach the root from its parent or scene.
    Transform& root = *object.transform_;
    if (root.parent_) {
        std::erase(root.parent_->children_, &root);
        root.parent_ = nullptr;
    } else if (object.scene_) {
        std::erase(object.scene_->roots_, &root);
    } else if (asyncLoad_ && asyncLoad_->scene) {
        std::erase(asyncLoad_->scene->roots_, &root);
    }
    for (GameObject* o : tree) {
        // Freed now, so no queue may still point at it (a scene unload frees objects that a
        // hook had just queued for destruction).
        std::replace(destroyQueue_.begin(), destroyQueue_.end(), o,
                     static_cast<GameObject*>(nullptr));
        for (auto& c : o->components_) {
            Component* raw = c.get();
            std::replace(pendingStart_.begin(), pendingStart_.end(), raw,
                         static_cast<Component*>(nullptr));
            std::replace(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), raw,
                         static_cast<Component*>(nullptr));
            if (auto it = std::find(behaviours_.begin(), behaviours_.end(), raw);
                it != behaviours_.end()) {
                *it = nullptr;
                ++destroyedBehaviours_;
            }
        }
        std::erase(constructed_, o);
    }
    // Free: the object table keeps creation order, so close the gaps stably.
    for (GameObject* o : tree) {
        objects_[o->worldIndex_].reset();
    }
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) {
        objects_[i]->worldIndex_ = i;
    }
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->activeInHierarchy_ && !o->destroying_ && o->name() == name && CanWake(*o)) {
            return o.get();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Scenes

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
    if (!build) {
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

// ---------------------------------------------------------------------------------------------
// Application events

void World::SendApplicationFocus(bool hasFocus) {
    HookScope hooks(*this);
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = behaviours_[i];
            c && c->awoken_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->OnApplicationFocus(hasFocus);
        }
    }
}

void World::SendApplicationPause(bool paused) {
    HookScope hooks(*this);
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = behaviours_[i];
            c && c->awoken_ && !c->destroying_ && c->isActiveAndEnabled()) {
            c->OnApplicationPause(paused);
        }
    }
}

void World::SendApplicationQuit() {
    HookScope hooks(*this);
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = behaviours_[i]; c && c->awoken_ && !c->destroying_) {
            c->OnApplicationQuit();
        }
    }
}

void World::Clear() {
    routines_.StopEverything();
    if (asyncLoad_) {
        // A half-built scene's objects were never woken: they go without hooks.
        Scene& building = *asyncLoad_->scene;
        while (!building.roots_.empty()) {
            DestroyNow(building.roots_.back()->gameObject());
        }
        asyncLoad_.reset();
    }
    queuedLoads_.clear();
    pendingSceneBuild_.reset();
    for (auto& scene : scenes_) {
        while (!scene->roots_.empty()) {
            DestroyNow(scene->roots_.back()->gameObject());
        }
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    std::erase(behaviours_, nullptr);
    destroyedBehaviours_ = 0;
    scenes_.resize(1);
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = 1;
}

}  // namespace engine
