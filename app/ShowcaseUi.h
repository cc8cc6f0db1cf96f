#pragma once
// ShowcaseUi: the 2-D half of "--scene Showcase" — a screen-overlay canvas with the wallet in a
// top bar, a crates bar filled by a "+" button, a news window (masked, fading in and out), a
// scroll list of crew cards and two buttons below it. The component sits on the canvas, keeps
// the little bit of play state and owns the world's pointer routing and tween runner while it
// lives (the showcase runs without the game's EngineSystems).
//
//   "+"      adds a crate; on a full bar (10 / 10) it ships them: +500 coins, the bar empties
//   News     opens or closes the window; its red cross closes it
//   Reset    empties the bar and scrolls the list back to the top

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class EventSystem;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class TweenRunner;
class World;
}  // namespace engine

namespace app {

class ShowcaseUi : public engine::Component {
public:
    static constexpr int kCratesPerShipment = 10;
    static constexpr double kCoinsPerShipment = 500;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kFillSeconds = 0.2f;

    // Hands Build to the engine's showcase (engine::SetShowcaseUi). Drawing needs the
    // window run's UIOverlay on the render system; Build itself only makes the objects.
    static void Install();
    // Builds the UI into the world's active scene; returns the component on its canvas.
    static ShowcaseUi& Build(engine::World& world);

    // The parts tests and tools reach for.
    struct Parts {
        engine::RectTransform* canvas = nullptr;
        engine::Text* coinText = nullptr;
        engine::Text* diamondText = nullptr;
        engine::Text* barLabel = nullptr;
        engine::Image* barFill = nullptr;
        engine::Image* barShine = nullptr;  // follows the fill
        engine::Button* addButton = nullptr;
        engine::CanvasGroup* window = nullptr;
        engine::Text* windowTitle = nullptr;
        engine::Button* closeButton = nullptr;
        engine::RectTransform* ticker = nullptr;
        engine::ScrollRect* list = nullptr;
        engine::Button* newsButton = nullptr;
        engine::Button* resetButton = nullptr;
    };
    const Parts& parts() const { return parts_; }

    int crates() const { return crates_; }
    double coins() const { return coins_; }
    // Open, or fading in; false once a close has begun.
    bool windowOpen() const { return windowOpen_; }

    // ---- Button handlers
    void OnAddClick();
    void OnNewsClick();
    void OnCloseClick();
    void OnResetClick();

    void OpenWindow();
    void CloseWindow();

    ShowcaseUi();
    ~ShowcaseUi() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildParts();
    void ShowCrates(bool animate);
    void ShowCoins();

    Parts parts_;
    int crates_ = 4;
    double coins_ = 12500;
    bool windowOpen_ = true;
    float tickerWidth_ = 0;  // canvas units of one run of the ticker text
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::TweenRunner> tweens_;  // only when the world had none
};

}  // namespace app
