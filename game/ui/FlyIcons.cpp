/*
 * Animates bursts of pooled icons in two legs. Fly takes a slot for each icon, starts the short
 * outward move and records the second leg in flights_; when the first move completes, FlyToTarget
 * uses that record to send the icon to its target and then deactivates it. The active flag is the
 * only mark of a busy slot, so deactivating an icon returns it to the pool. pool_ and flights_ are
 * parallel and must grow and shrink together.
 */
#include "game/ui/FlyIcons.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/ui/UIRootTwoD.h"

namespace {
constexpr float kIconSize = 56.0f;  // canvas units

// Visual scatter only: its own generator, so the game's random draws (hires, prizes) do not
// depend on how many icons flew.
float Scatter(float min, float max) {
    // The fixed seed gives the same scatter sequence in every run.
    static std::minstd_rand generator(20261224u);
    return std::uniform_real_distribution<float>(min, max)(generator);
}
}  // namespace

int FlyIcons::Take() {
    // Icons of a world that was unloaded are gone: forget them with their flights.
    for (std::size_t i = pool_.size(); i-- > 0;) {
        // The walk goes backwards because erasing shifts only the entries after i, which have
        // already been checked. Both vectors lose the same index, or later icons would get another
        // icon's flight.
        if (!pool_[i]) {
            pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
            flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        if (!pool_[i]->activeSelf()) {
            return static_cast<int>(i);
        }
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    // Idle icons were tried first, so this limit matters only when all 30 are in the air.
    if (root == nullptr || root->systemCanvas == nullptr ||
        static_cast<int>(pool_.size()) >= kMaxIcons) {
        return -1;
    }
    engine::GameObject& icon = engine::World::Current().CreateGameObject(
        "FxFly", std::make_unique<engine::RectTransform>(), root->systemCanvas);
    auto& rect = static_cast<engine::RectTransform&>(icon.transform());
    rect.SetSizeDelta({kIconSize, kIconSize});
    auto& image = icon.AddComponent<engine::Image>();
    // Icons cross the screen above other controls and must not catch touches meant for them.
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    pool_.emplace_back(&icon);
    flights_.emplace_back();
    return static_cast<int>(pool_.size()) - 1;
}

const std::shared_ptr<const engine::Sprite>& FlyIcons::SpriteNamed(std::string_view name) {
    // Loads only when the name changes or the last load failed, so the icons of one burst share a
    // sprite.
    if (!sprite_ || name != spriteName_) {
        spriteName_.assign(name);
        sprite_ = LocalAssetMgr::Instance().Load_UISprite("UI", name);
        if (!sprite_) {
            engine::Log::Error("setsprite is nullUI/" + spriteName_);
        }
    }
    return sprite_;
}

void FlyIcons::Fly(engine::Vector3 start, engine::Vector3 target, int count,
                   std::string_view iconStr) {
    // A negative count launches nothing, and a count of 50 is cut to 30.
    count = std::clamp(count, 0, kMaxIcons);
    for (int i = 0; i < count; ++i) {
        const int slot = Take();
        if (slot < 0) {
            // The rest of the burst is dropped when no slot is left; icons already launched carry
            // on.
            return;
        }
        engine::GameObject* icon = pool_[static_cast<std::size_t>(slot)].get();
        // Marks the slot as taken before the next Take, which would otherwise return the same icon
        // again.
        icon->SetActive(true);
        icon->transform().SetAsLastSibling();
        if (auto* image = icon->GetComponent<engine::Image>()) {
            image->SetSprite(SpriteNamed(iconStr));
        }
        icon->transform().SetPosition(start);
        icon->transform().SetLocalScale(engine::Vector3::one());
        const float angle = Scatter(0.0f, 6.2831853f);
        // The radius runs from 24.5 to 70 pixels, which keeps icons off the exact start point.
        // Angle 0 with a factor of 0.5 lands 35 pixels to the right.
        const float radius = Scatter(0.35f, 1.0f) * kSpreadRadius;
        const engine::Vector3 spread{start.x + std::cos(angle) * radius,
                                     start.y + std::sin(angle) * radius, start.z};
        // The delay counts from the end of the spread: icon 0 leaves at once and icon 10 waits 0.3
        // seconds. A full burst of 30 takes about 0.3 + 0.87 + 0.55 = 1.72 seconds.
        flights_[static_cast<std::size_t>(slot)] = {target, kStagger * static_cast<float>(i)};
        // Small captures: the completion fits in std::function's own storage.
        engine::Tweens::Move(icon->transform(), spread, kSpreadSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaledTime()
            .OnComplete([this, slot] { FlyToTarget(slot); });
    }
}

void FlyIcons::FlyToTarget(int slot) {
    // The pool can shrink or the icon can be destroyed during the spread, so the slot is checked
    // again.
    if (slot < 0 || static_cast<std::size_t>(slot) >= pool_.size() ||
        !pool_[static_cast<std::size_t>(slot)]) {
        return;
    }
    engine::GameObject* icon = pool_[static_cast<std::size_t>(slot)].get();
    const Flight& flight = flights_[static_cast<std::size_t>(slot)];
    engine::Tweens::Move(icon->transform(), flight.target, kFlySeconds)
        .SetEase(engine::Ease::InQuad)
        .SetDelay(flight.delay)
        .SetUnscaledTime()
        .OnComplete([icon] { icon->SetActive(false); });
}

int FlyIcons::flying() const {
    // Counts icons from launch to landing, including those still spreading or waiting out their
    // delay.
    return static_cast<int>(std::count_if(
        pool_.begin(), pool_.end(), [](const auto& icon) { return icon && icon->activeSelf(); }));
}
