/*
 * Tweens the node to an offset from the position recorded in Awake while F is held, and restores
 * that position on R.
 */
#include "game/scene/FollowCamera.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void FollowCamera::Awake() {
    defaultPos = transform().position();
}

void FollowCamera::Update() {
    const engine::Input& input = world().input();
    if (input.GetKey(engine::KeyCode::F) && !tweener.IsActive()) {
        tweener = engine::Tweens::Move(transform(), defaultPos + targetOffset, time)
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([this] { tweener = {}; });
    }
    // Handled after F, so with both keys held the move is killed and the node stays at its start.
    if (input.GetKey(engine::KeyCode::R)) {
        tweener.Kill();
        tweener = {};
        transform().SetPosition(defaultPos);
    }
}
