#pragma once
// ObjectPool: hands out copies of scene templates and takes them back. A returned object is
// only hidden and kept; the next request under the same key reuses it (first in, first out).
// Templates are loaded once and cached. The pool never destroys anything.
//
// Keys: asset key = path + "/" + name ("Product/Fish_2", "/FxFly" without a folder), pool key
// = asset key + "(Clone)". Every object handed out carries its pool key as its name, and
// Recycle files an object under its current name.
//
// A scene load destroys the pool root and every pooled object in that scene. The pool holds
// them through weak references: a free object that died is dropped from its list, and a pool
// root that died is made again (a new "Pool" in the active scene) the next time it is needed.
// Templates stay cached, they belong to no scene.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "game/framework/FormatArg.h"
#include "game/framework/Singleton.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

class ObjectPool : public Singleton<ObjectPool> {
public:
    // The free objects of one key, first in, first out, in storage that is reused: objects
    // going round between the scene and the pool allocate nothing.
    class FreeList {
    public:
        bool empty() const { return head_ == items_.size(); }
        std::size_t size() const { return items_.size() - head_; }
        engine::ObjectRef<engine::GameObject>& front() { return items_[head_]; }
        void pop_front() {
            if (++head_ == items_.size()) {
                items_.clear();
                head_ = 0;
            }
        }
        void push_back(engine::GameObject* object) {
            if (head_ > 0 && items_.size() == items_.capacity()) {
                items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;  // the taken slots are used again before the storage grows
            }
            items_.emplace_back(object);
        }

    private:
        std::vector<engine::ObjectRef<engine::GameObject>> items_;
        std::size_t head_ = 0;
    };

    std::map<std::string, FreeList, std::less<>> poolDic;
    std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> GODic;
    // The pool root as last made; read it through PoolTrans(), which remakes a destroyed one.
    engine::Transform* poolTrans = nullptr;

    // Makes the pool root, the object "Pool" at the scene root.
    void Init();
    void Clear() {}
    // The pool root, made again when a scene load destroyed it (null before Init).
    engine::Transform* PoolTrans();
    engine::Transform* GetTrans() { return PoolTrans(); }

    // The request: `prefabName` may be any value with a text form (a name, a number, an
    // enumeration). Returns the object, active, or null when the template cannot be loaded.
    engine::GameObject* GetGO(std::string_view path, const FormatArg& prefabName,
                              engine::Transform* parentTrans, bool isResetPos);
    engine::GameObject* Get(std::string_view path, const FormatArg& prefabName,
                            engine::Transform* parentTrans, bool isResetPos) {
        return GetGO(path, prefabName, parentTrans, isResetPos);
    }
    engine::GameObject* Get(std::string_view path, const FormatArg& prefabName, bool isResetPos) {
        return GetGO(path, prefabName, PoolTrans(), isResetPos);
    }
    engine::GameObject* Get(const FormatArg& prefabName, engine::Transform* parentTrans,
                            bool isResetPos) {
        return GetGO({}, prefabName, parentTrans, isResetPos);
    }
    engine::GameObject* Get(const FormatArg& prefabName, bool isResetPos) {
        return GetGO({}, prefabName, PoolTrans(), isResetPos);
    }

    // Returns `o` to the free list of its current name, hides it and, with isResetParent,
    // moves it under the pool root keeping its world pose. Returns `o`.
    engine::GameObject* Recycle(engine::GameObject* o, bool isResetParent);

private:
    std::string key_;                            // the pool key of the request, built in place
    engine::ObjectRef<engine::Transform> root_;  // tells when poolTrans was destroyed
    bool initialised_ = false;
};
