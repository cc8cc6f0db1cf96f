/*
 * Takes coins from the object pool and starts each on its flight, ending the burst early if the
 * pool yields none.
 */
#include "game/scene/GainCoinCtrl.h"

#include "engine/core/GameObject.h"
#include "game/framework/ObjectPool.h"
#include "game/scene/FxCoinProxy.h"

void GainCoinCtrl::ShowFlyEffect(double gain, engine::Vector3 start, engine::Vector3 final,
                                 int count, std::string_view iconStr) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = ObjectPool::Instance().Get(
            "Particle", "FxFly", canvas ? canvas : ObjectPool::Instance().PoolTrans(), false);
        if (!go) {
            return;
        }
        // A reused coin may already have the component, so it is added only when absent.
        FxCoinProxy* coin = go->GetComponent<FxCoinProxy>();
        if (!coin) {
            coin = &go->AddComponent<FxCoinProxy>();
        }
        coin->Init(iconStr);
        // A gain of 100 over 5 coins gives each a share of 20.
        coin->Spawn(gain / count, start, final, 0.75f, 0.0f, 0.0f, 1.0f);
    }
}
