#pragma once
// FlyIcons: the burst of coin or diamond icons that flies to the top bar when something pays
// the player: the icons spread around the paying spot, then fly one after another to the
// read-out. Purely visual; the amount is already credited. Icons are pooled on the UI root's
// system canvas and reused, so a burst allocates nothing once the pool has grown.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/Singleton.h"

namespace engine {
class GameObject;
}

class FlyIcons : public Singleton<FlyIcons> {
public:
    // `count` icons of the UI sprite `iconStr` from `start` to `target` (world positions of
    // overlay elements, that is screen pixels).
    void Fly(engine::Vector3 start, engine::Vector3 target, int count, std::string_view iconStr);
    // Icons flying now.
    int flying() const;

    static constexpr int kMaxIcons = 30;
    static constexpr float kSpreadRadius = 70.0f;  // screen pixels around the start
    static constexpr float kSpreadSeconds = 0.3f;
    static constexpr float kFlySeconds = 0.55f;
    static constexpr float kStagger = 0.03f;  // seconds between two icons' flights

private:
    engine::GameObject* Take();
    std::vector<engine::ObjectRef<engine::GameObject>> pool_;
};
