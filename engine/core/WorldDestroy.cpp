// World: destruction. Destroy marks at once and takes effect at the end of the frame:
// OnDisable, then OnDestroy, children before their parent, then the memory is freed.

#include <algorithm>

#include "engine/core/LayoutEpoch.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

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
        if (o->transform_->isRectTransform()) {
            LayoutEpoch::Touch();  // a grid stops placing it at once
        }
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
    if (component.gameObject_->transform_->isRectTransform()) {
        LayoutEpoch::Touch();
    }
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
    UnlistForUpdates(c);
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
    LayoutEpoch::TouchIfUi(root);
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
            UnlistForUpdates(*raw);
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

}  // namespace engine
