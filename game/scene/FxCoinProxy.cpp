/*
 * Moves a pooled coin in two tweens: Spawn sends it to a random point around the start, and the
 * completion calls Collect, which sends it to the target and then recycles it. Init must come
 * before Spawn, since it resets the flags a reused coin still carries.
 */
#include "game/scene/FxCoinProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/gui/Image.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/ToolMgr.h"

using engine::Vector3;

void FxCoinProxy::Init(std::string_view iconStr) {
    if (engine::Transform* icon = transform().Find("imgIcon")) {
        imgCoin = icon->gameObject().GetComponent<engine::Image>();
    }
    if (imgCoin) {
        ToolMgr::SetSprite(imgCoin, iconStr, "UI", false);
    }
    isSpawn = false;
    canCollect = false;
    gameObject().SetActive(true);
}

void FxCoinProxy::Spawn(double share, Vector3 start, Vector3 target, float radius, float, float,
                        float size) {
    gain = share;
    transform().SetPosition(start);
    spawnPos = start;
    targetPos = target;
    transform().SetLocalScale({size, size, size});
    const Vector3 above = start + Vector3{0.0f, radius, 0.0f};
    // Rotates a point lying radius above the start by a random angle around it.
    flyPos =
        ToolMgr::GetRotPos(above, start, static_cast<float>(ToolMgr::RangeWithMax(0, 360)), false);
    isSpawn = false;
    tweener = engine::Tweens::Move(transform(), flyPos, 0.5f * Vector3::Distance(spawnPos, flyPos))
                  .OnComplete([this] {
                      canCollect = true;
                      Collect();
                  });
}

void FxCoinProxy::Collect() {
    // False until the spread ends, so a pointer entering the coin earlier changes nothing; cleared
    // below so that the flight starts once.
    if (!canCollect) {
        return;
    }
    canCollect = false;
    tweener.Kill();
    // Constant speed: 10 units at speed 5 take 2 seconds.
    const float seconds = Vector3::Distance(transform().position(), targetPos) / speed;
    tweener = engine::Tweens::Move(transform(), targetPos, seconds).OnComplete([this] {
        tweener.Kill();
        ObjectPool::Instance().Recycle(&gameObject(), false);
    });
}
