#include "game/framework/ObjectPool.h"

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "game/framework/LocalAssetMgr.h"

void ObjectPool::Init() {
    poolTrans = &engine::World::Current().CreateGameObject("Pool").transform();
    root_ = poolTrans;
    initialised_ = true;
}

engine::Transform* ObjectPool::PoolTrans() {
    if (initialised_ && !root_) {
        Init();  // the scene that held the root was unloaded
    }
    return poolTrans;
}

engine::GameObject* ObjectPool::GetGO(std::string_view path, const FormatArg& prefabName,
                                      engine::Transform* parentTrans, bool isResetPos) {
    // The keys are built in one reused buffer: a request served from the free list
    // allocates nothing. "(Clone)" ends the pool key; the asset key is what comes before.
    constexpr std::string_view kClone = "(Clone)";
    const std::string name = prefabName.ToText();
    key_.assign(path);
    key_ += '/';
    key_ += name;
    key_ += kClone;
    const std::string_view poolKey = key_;
    const std::string_view assetKey = poolKey.substr(0, poolKey.size() - kClone.size());

    engine::GameObject* o = nullptr;
    if (auto free = poolDic.find(poolKey); free != poolDic.end()) {
        // Objects a scene load destroyed are dropped on the way.
        while (o == nullptr && !free->second.empty()) {
            o = free->second.front().get();
            free->second.pop_front();
        }
        if (o != nullptr) {
            o->transform().SetParent(parentTrans, true);
        }
    }
    if (o == nullptr) {
        // Building the copy may ask the pool again (its hooks run): keep this key apart.
        const std::string key(poolKey);
        const std::string_view asset = std::string_view(key).substr(0, assetKey.size());
        auto cached = GODic.find(asset);
        std::shared_ptr<const engine::Template> prefab;
        if (cached != GODic.end()) {
            prefab = cached->second;
        } else {
            const std::string resource = path.empty() ? name : std::string(path) + "/" + name;
            prefab = LocalAssetMgr::Instance().Load_Prefab(resource);
            if (!prefab) {
                return nullptr;  // logged by the loader; a later request tries again
            }
            GODic.emplace(std::string(asset), prefab);
        }
        // A copy takes the template's own local pose under its new parent.
        o = engine::World::Current().Instantiate(*prefab, parentTrans);
        if (!o) {
            return nullptr;
        }
        o->SetName(key);
    } else if (o->name() != poolKey) {
        o->SetName(std::string(poolKey));
    }
    if (isResetPos) {
        o->transform().SetLocalPosition(engine::Vector3::zero());
        o->transform().SetLocalEulerAngles(engine::Vector3::zero());
    }
    o->SetActive(true);
    return o;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    auto list = poolDic.find(o->name());
    if (list == poolDic.end()) {
        list = poolDic.emplace(o->name(), FreeList()).first;
    }
    list->second.push_back(o);
    if (isResetParent) {
        o->transform().SetParent(PoolTrans(), true);
    }
    o->SetActive(false);
    return o;
}
