#pragma once
// FxCoinProxy: one coin of a reward burst. It spreads out from its start point to a random
// point on a circle (0.375 s for radius 0.75), then flies to its target (a counter of the top
// bar) at 5 units per second and goes back to the pool. Touching it on the way speeds it up.
// Coins carry no value: the caller pays the reward.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

class FxCoinProxy : public engine::Component, public engine::IPointerEnterHandler {
public:
    void Init(std::string_view iconStr);
    void Spawn(double gain, engine::Vector3 spawnPos, engine::Vector3 targetPos, float radius,
               float spawnTime, float totalTime, float size);
    void Collect();
    void OnPointerEnter(engine::PointerEventData&) override { Collect(); }

    engine::Image* imgCoin = nullptr;
    engine::Vector3 spawnPos;
    engine::Vector3 flyPos;
    engine::Vector3 targetPos;
    engine::Tween tweener;
    bool isSpawn = false;
    bool canCollect = false;
    float speed = 5.0f;  // units per second
    double gain = 0.0;
};
