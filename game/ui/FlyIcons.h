#pragma once
// FlyIcons: the burst of coin or diamond icons that flies to the top bar when something pays
// the player: the icons spread around the paying spot, then fly one after another to the
// read-out. Purely visual; the amount is already credited. Icons are pooled on the UI root's
// system canvas and reused, and the sprite of the last burst is kept, so a burst allocates
// nothing once the pool has grown.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/Singleton.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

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
    // Where a pooled icon flies once it has spread out.
    struct Flight {
        engine::Vector3 target;
        float delay = 0.0f;
    };
    // A free icon of the pool (grown when none is free), or -1 at the pool's limit.
    int Take();
    void FlyToTarget(int slot);
    const std::shared_ptr<const engine::Sprite>& SpriteNamed(std::string_view name);

    std::vector<engine::ObjectRef<engine::GameObject>> pool_;
    std::vector<Flight> flights_;  // one per pooled icon
    std::string spriteName_;       // the last burst's sprite
    std::shared_ptr<const engine::Sprite> sprite_;
};
