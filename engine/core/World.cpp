/*
 * Holds the objects and scenes and drives them through each frame in a fixed order of phases.
 * Objects enter through AdoptObject and components through ComponentAdded, which hands out the
 * creation order the update lists sort by. A new component on an active object is woken at once,
 * unless a construction is open or its scene is still loading; then waking is put off. Hooks can
 * add, disable or destroy things at any point, so the walks go by index and test the state flags
 * again after calling out.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

World::World() : routines_(time_) {
    // Index 0 must stay the persistent scene: DontDestroyOnLoad and Clear address it by position.
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = 1;
    objects_.reserve(256);
    behaviours_.reserve(256);
    pendingStart_.reserve(64);
    destroyQueue_.reserve(32);
    componentDestroyQueue_.reserve(16);
    // The first world becomes current by itself; a later one has to call MakeCurrent while another
    // is current.
    if (!g_current) {
        g_current = this;
    }
}

World::~World() {
    // Cleared before g_current is reset, so code run by the destruction can still reach a current
    // world through Current().
    Clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

World& World::Current() {
    // Needs a current world; ask HasCurrent first where there may be none.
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
    // The list does not own the system, which must be removed before it is freed.
    systems_[static_cast<size_t>(phase)].push_back(system);
}

// Searches the lists of all phases, since one system can be added to several.
void World::RemoveSystem(WorldSystem* system) {
    for (std::vector<WorldSystem*>& phase : systems_) {
        if (runningPhase_) {
            // Blanked, not erased: erasing under the running phase would skip the next system.
            for (WorldSystem*& s : phase) {
                if (s == system) {
                    s = nullptr;
                    blankedSystems_ = true;
                }
            }
        } else {
            std::erase(phase, system);
        }
    }
}

void World::RunPhase(FramePhase phase) {
    // Phases can nest. Only the outermost run compacts the lists, as an inner one would shift the
    // entries an outer loop is indexing.
    const bool outer = !runningPhase_;
    runningPhase_ = true;
    // By index over the live list: a system added during its own phase runs in it too.
    const std::vector<WorldSystem*>& systems = systems_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < systems.size(); ++i) {
        if (WorldSystem* system = systems[i]) {
            system->OnFrame(*this, phase);
        }
    }
    if (outer) {
        runningPhase_ = false;
        if (blankedSystems_) {
            blankedSystems_ = false;
            for (std::vector<WorldSystem*>& list : systems_) {
                std::erase(list, nullptr);
            }
        }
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
    // LateUpdate follows routines, physics and tweens, so it sees where they left things this
    // frame.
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
        // A component that is disabled or inactive by now just falls out of the queue;
        // DeliverEnable queues it again at its next enable, since started_ is still false.
        if (c && !c->started_ && !c->destroying_ && c->isActiveAndEnabled()) {
            // Set before the call: a component enabled twice before this pass is queued twice, but
            // must start once.
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

void World::UpdatePass(bool late) {
    const std::uint64_t limit = nextOrder_;  // components added during the pass wait
    auto callable = [](const Component& c) {
        // started_ matters here: a component enabled during an Update is already listed, but gets
        // its Start only in the next frame's StartPending.
        return c.started_ && c.enabled_ && !c.destroying_ && c.gameObject_->activeInHierarchy_;
    };
    if (late) {
        lateUpdaters_.Run(limit, [&](Component& c) {
            if (callable(c)) {
                c.LateUpdate();
            }
        });
    } else {
        updaters_.Run(limit, [&](Component& c) {
            if (callable(c)) {
                c.Update();
            }
        });
    }
}

// Brings both list memberships in line with the component's state. The inUpdateList_ and
// inLateUpdateList_ flags mirror the lists, so a repeated call costs no search.
void World::ListForUpdates(Component& c) {
    const bool live = c.enabled_ && !c.destroying_ && c.gameObject_->activeInHierarchy_;
    if (live && !c.noUpdate_ && !c.inUpdateList_) {
        c.inUpdateList_ = true;
        updaters_.Add(c, c.order_);
    } else if (!live && c.inUpdateList_) {
        c.inUpdateList_ = false;
        updaters_.Remove(c.order_);
    }
    if (live && !c.noLateUpdate_ && !c.inLateUpdateList_) {
        c.inLateUpdateList_ = true;
        lateUpdaters_.Add(c, c.order_);
    } else if (!live && c.inLateUpdateList_) {
        c.inLateUpdateList_ = false;
        lateUpdaters_.Remove(c.order_);
    }
}

void World::UnlistForUpdates(Component& c) {
    if (c.inUpdateList_) {
        c.inUpdateList_ = false;
        updaters_.Remove(c.order_);
    }
    if (c.inLateUpdateList_) {
        c.inLateUpdateList_ = false;
        lateUpdaters_.Remove(c.order_);
    }
}

// Final for this component: the no-update flag also keeps ListForUpdates from putting it back at a
// later enable.
void World::DropUpdate(Component& c, bool late) {
    if (late) {
        c.noLateUpdate_ = true;
        if (c.inLateUpdateList_) {
            c.inLateUpdateList_ = false;
            lateUpdaters_.Remove(c.order_);
        }
    } else {
        c.noUpdate_ = true;
        if (c.inUpdateList_) {
            c.inUpdateList_ = false;
            updaters_.Remove(c.order_);
        }
    }
}

void World::EndOfFrame() {
    RunPhase(FramePhase::EndOfFrame);
    // Queued destroys go before any scene change, and the compaction comes last, so entries
    // blanked along the way are swept in the same frame.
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
        // Slot 0 is the Transform, which is why component loops start at 1. Both pointers are
        // redirected first, because this assignment frees the transform the object was made with.
        object->components_[0] = std::move(transform);
    }
    return AdoptObject(std::move(object), parent);
}

GameObject& World::AdoptObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    if (ref.transform_->isRectTransform()) {
        LayoutEpoch::Touch();  // a new UI element
    }
    // Read before the push, so that it equals the object's index in objects_.
    ref.worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (parent) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        // While a scene is being built, new roots go to it and not to the active scene.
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
    // Loading is a property of the whole scene, so one object is held back even when it is itself
    // complete.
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
    if (c.gameObject_->transform_->isRectTransform()) {
        LayoutEpoch::Touch();
    }
    behaviours_.push_back(&c);
    // Orders only grow, so appending keeps behaviours_ in creation order. RefreshActiveInHierarchy
    // takes order 0 to mean that a component has not come through here yet.
    c.order_ = nextOrder_++;
    GameObject& object = *c.gameObject_;
    if (object.destroying_) {
        c.destroying_ = true;  // goes with its object, never woken
        return;
    }
    ListForUpdates(c);
    if (!object.activeInHierarchy_) {
        return;  // woken when the object becomes active
    }
    if (!CanWake(object)) {
        if (constructionDepth_ > 0) {
            // The object may be in the list already; that does no harm, since Wake skips
            // components that are awake and enabled.
            constructed_.push_back(&object);
        }
        return;
    }
    // Set before the call, so a Wake set off from inside Awake does not run it a second time.
    c.awoken_ = true;
    c.Awake();
    // Everything is tested again: Awake may have disabled or destroyed the component, deactivated
    // the object, or had OnEnable delivered already.
    if (c.enabled_ && !c.enableDelivered_ && !c.destroying_ && object.activeInHierarchy_) {
        DeliverEnable(c);
    }
}

void World::DeliverEnable(Component& c) {
    HookScope hooks(*this);
    c.enableDelivered_ = true;
    c.OnEnable();
    if (!c.started_) {
        // Queued even if OnEnable has just disabled it again; StartPending tests that later.
        pendingStart_.push_back(&c);
    }
}

void World::DeliverDisable(Component& c) {
    HookScope hooks(*this);
    c.enableDelivered_ = false;
    c.OnDisable();
}

// Each component gets its Awake and OnEnable before the next one's Awake. Calling this again is
// fine, as the flags let through only what is still due.
void World::Wake(GameObject& object) {
    HookScope hooks(*this);
    // Index loop: Awake may add components to this object.
    for (size_t i = 1; i < object.components_.size(); ++i) {
        // Refers to the component itself, not its slot, so it stays valid when Awake makes the
        // vector grow.
        Component& c = *object.components_[i];
        // Tested on each round, because the hook of an earlier component may have deactivated or
        // destroyed the object.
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
    // Everything below an inactive object is inactive too, so the whole branch can be left out.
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
    // Switching a parent on leaves a child whose own switch is off at false, so the walk ends
    // there and its subtree stays untouched.
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) {
        return;  // nothing below changes either
    }
    object.activeInHierarchy_ = now;
    // The lists are settled before any hook runs, so a hook that changes the state again starts
    // from matching flags.
    for (size_t i = 1; i < object.components_.size(); ++i) {
        if (Component& c = *object.components_[i]; c.order_ != 0) {
            ListForUpdates(c);
        }
    }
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
        // Passes the flag as it stands now, not the value computed above: a hook may have switched
        // this object back.
        RefreshActiveInHierarchy(*object.childAt(i), object.activeInHierarchy_);
    }
}

GameObject* World::Instantiate(const ObjectTemplate& original, Transform* parent) {
    BeginConstruction();
    GameObject* root = original.Build(*this, parent);
    if (root) {
        // Named before the construction ends, so Awake already sees "Box(Clone)" for a template
        // named "Box".
        root->SetName(original.name() + "(Clone)");
    }
    EndConstruction();
    return root;
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    // An unmatched call is ignored, and an inner end (depth 2 to 1) wakes nothing; the outermost
    // one wakes all that was collected.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) {
        return;
    }
    // Wake in creation order (parents before children); objects destroyed meanwhile are
    // marked and skipped by Wake.
    std::vector<GameObject*> made;
    // Taken into a local list, since the hooks below may open constructions of their own and fill
    // constructed_ anew.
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
    // Already persistent; moving it again would only change its place among the roots.
    if (from == scenes_[0].get()) {
        return;
    }
    if (from) {
        std::erase(from->roots_, object.transform_);
    }
    object.scene_ = scenes_[0].get();
    // Only the root's entry moves; its descendants follow, because their scene is looked up
    // through the root.
    object.scene_->roots_.push_back(object.transform_);
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // The first match in table order wins. CanWake hides objects of a loading scene and, while
        // a construction is open, every object, so the result is then null.
        if (o->activeInHierarchy_ && !o->destroying_ && o->name() == name && CanWake(*o)) {
            return o.get();
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Application events

void World::SendApplicationFocus(bool hasFocus) {
    HookScope hooks(*this);
    // Fixed up front: components added by a hook do not get this event.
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
        // Unlike focus and pause, quit also reaches components that are disabled or on inactive
        // objects, provided they were woken once.
        if (Component* c = behaviours_[i]; c && c->awoken_ && !c->destroying_) {
            c->OnApplicationQuit();
        }
    }
}

void World::Clear() {
    // Stopped first, so no routine is left running on objects that are about to be freed.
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
        // Asks the live list each time, so a root that a hook adds to this scene is destroyed as
        // well. The loop depends on DestroyNow taking the root out of the list.
        while (!scene->roots_.empty()) {
            DestroyNow(scene->roots_.back()->gameObject());
        }
    }
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    std::erase(behaviours_, nullptr);
    destroyedBehaviours_ = 0;
    // Keeps the emptied persistent scene and drops the others; with a fresh "Untitled" at index 1
    // the scenes are as the constructor left them.
    scenes_.resize(1);
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    activeScene_ = 1;
}

}  // namespace engine
