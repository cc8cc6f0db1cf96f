#include "game/ui/FlyIcons.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/tween/Tweens.h"
#include "game/framework/ToolMgr.h"
#include "game/ui/UIRootTwoD.h"

namespace {
constexpr float kIconSize = 56.0f;  // canvas units

// Visual scatter only: its own generator, so the game's random draws (hires, prizes) do not
// depend on how many icons flew.
float Scatter(float min, float max) {
    static std::minstd_rand generator(20261224u);
    return std::uniform_real_distribution<float>(min, max)(generator);
}
}  // namespace

engine::GameObject* FlyIcons::Take() {
    std::erase_if(pool_, [](const auto& icon) { return !icon; });
    for (const auto& icon : pool_) {
        if (!icon->activeSelf()) {
            return icon.get();
        }
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr || root->systemCanvas == nullptr ||
        static_cast<int>(pool_.size()) >= kMaxIcons) {
        return nullptr;
    }
    engine::GameObject& icon = engine::World::Current().CreateGameObject(
        "FxFly", std::make_unique<engine::RectTransform>(), root->systemCanvas);
    auto& rect = static_cast<engine::RectTransform&>(icon.transform());
    rect.SetSizeDelta({kIconSize, kIconSize});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    pool_.emplace_back(&icon);
    return &icon;
}

void FlyIcons::Fly(engine::Vector3 start, engine::Vector3 target, int count,
                   std::string_view iconStr) {
    count = std::clamp(count, 0, kMaxIcons);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = Take();
        if (icon == nullptr) {
            return;
        }
        icon->SetActive(true);
        icon->transform().SetAsLastSibling();
        ToolMgr::SetSprite(icon->GetComponent<engine::Image>(), iconStr, "UI", false);
        icon->transform().SetPosition(start);
        icon->transform().SetLocalScale(engine::Vector3::one());
        const float angle = Scatter(0.0f, 6.2831853f);
        const float radius = Scatter(0.35f, 1.0f) * kSpreadRadius;
        const engine::Vector3 spread{start.x + std::cos(angle) * radius,
                                     start.y + std::sin(angle) * radius, start.z};
        engine::Transform& t = icon->transform();
        const float delay = kStagger * static_cast<float>(i);
        engine::Tweens::Move(t, spread, kSpreadSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetUnscaledTime()
            .OnComplete([&t, target, delay, icon] {
                engine::Tweens::Move(t, target, kFlySeconds)
                    .SetEase(engine::Ease::InQuad)
                    .SetDelay(delay)
                    .SetUnscaledTime()
                    .OnComplete([icon] { icon->SetActive(false); });
            });
    }
}

int FlyIcons::flying() const {
    return static_cast<int>(std::count_if(
        pool_.begin(), pool_.end(), [](const auto& icon) { return icon && icon->activeSelf(); }));
}
