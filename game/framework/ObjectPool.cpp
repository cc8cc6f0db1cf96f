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
    const std::string name = prefabName.ToText();
    const std::string assetKey = std::string(path) + "/" + name;
    const std::string poolKey = assetKey + "(Clone)";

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
        auto cached = GODic.find(assetKey);
        std::shared_ptr<const engine::Template> prefab;
        if (cached != GODic.end()) {
            prefab = cached->second;
        } else {
            const std::string resource = path.empty() ? name : std::string(path) + "/" + name;
            prefab = LocalAssetMgr::Instance().Load_Prefab(resource);
            if (!prefab) {
                return nullptr;  // logged by the loader; a later request tries again
            }
            GODic.emplace(assetKey, prefab);
        }
        // A copy takes the template's own local pose under its new parent.
        o = engine::World::Current().Instantiate(*prefab, parentTrans);
        if (!o) {
            return nullptr;
        }
    }
    o->SetName(poolKey);
    if (isResetPos) {
        o->transform().SetLocalPosition(engine::Vector3::zero());
        o->transform().SetLocalEulerAngles(engine::Vector3::zero());
    }
    o->SetActive(true);
    return o;
}

engine::GameObject* ObjectPool::Recycle(engine::GameObject* o, bool isResetParent) {
    poolDic[o->name()].push_back(o);
    if (isResetParent) {
        o->transform().SetParent(PoolTrans(), true);
    }
    o->SetActive(false);
    return o;
}
