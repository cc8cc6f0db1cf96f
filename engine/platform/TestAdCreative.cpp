/*
 * Draws the full-screen test ad and the banner on two separate canvases and turns taps on them
 * into callbacks. Each canvas is built the first time it is needed and afterwards only switched on
 * and off. Open stores the close callback and redraws through Refresh, which later calls use to
 * bring texts, bar and close button in line with the given screen state. Tapping the close button
 * hides nothing by itself: the callback's owner decides and calls Close. Close and HideBanner also
 * drop their stored callback.
 */
#include "engine/platform/TestAdCreative.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace engine {
namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.12f, 0.96f};
constexpr Color kCard{0.98f, 0.97f, 0.93f, 1.0f};
constexpr Color kInk{0.13f, 0.12f, 0.2f, 1.0f};
constexpr Color kBadge{0.93f, 0.27f, 0.24f, 1.0f};  // the red "Test ad" badge
constexpr Color kBarBack{0.85f, 0.84f, 0.8f, 1.0f};
constexpr Color kBar{0.26f, 0.6f, 0.95f, 1.0f};
constexpr Color kClose{0.2f, 0.2f, 0.24f, 0.92f};
constexpr Color kBanner{1.0f, 0.8f, 0.22f, 1.0f};
constexpr Vector2 kReference{540, 960};
constexpr float kBarWidth = 360.0f;

RectTransform& Rect(World& world, const char* name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject& object = world.CreateGameObject(name, std::make_unique<RectTransform>(), &parent);
    // The cast holds because the object was created just above with a RectTransform as its
    // transform.
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Image& Panel(World& world, const char* name, Transform& parent, Vector2 anchorMin,
             Vector2 anchorMax, Vector2 size, Vector2 position, Color color) {
    RectTransform& rect = Rect(world, name, parent, anchorMin, anchorMax, size, position);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& Label(World& world, const char* name, Transform& parent, Vector2 size, Vector2 position,
            std::string_view text, int fontSize, Color color) {
    RectTransform& rect = Rect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    auto& label = rect.gameObject().AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetText(text);
    // Lets a tap pass through the text to the graphic beneath; otherwise the "X" and the banner's
    // caption would get in the way of their buttons.
    label.SetRaycastTarget(false);
    return label;
}

// Any format but Rewarded reads as an interstitial. The banner does not come through here; it has
// its own caption.
std::string FormatLine(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded video - TestAds" : "Interstitial - TestAds";
}

}  // namespace

// Both button listeners capture this, and the canvases can outlive the view, so a later tap would
// reach a destroyed object if they stayed attached. A ref is empty when its canvas was never
// built.
TestAdCreative::~TestAdCreative() {
    // The objects belong to the World; they only stop answering this view.
    if (Button* button = closeButton_.get()) {
        button->onClick().RemoveAllListeners();
    }
    if (Button* button = bannerButton_.get()) {
        button->onClick().RemoveAllListeners();
    }
}

// Sizes and positions in this file are in units of the 540 by 960 reference. With Expand the
// canvas never gets smaller than that in either direction, so the 440 by 560 card fits on any
// screen shape.
GameObject& TestAdCreative::MakeCanvas(const char* name, int order) {
    GameObject& root = world_.CreateGameObject(name, std::make_unique<RectTransform>());
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(order);
    auto& scaler = root.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(kReference);
    scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    world_.DontDestroyOnLoad(root);
    return root;
}

void TestAdCreative::BuildScreen() {
    GameObject& root = MakeCanvas("TestAdCreative", kSortingOrder);
    Transform& canvas = root.transform();
    // The backdrop takes every tap, so nothing of the game below can be pressed.
    Panel(world_, "Backdrop", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}, kBackdrop);
    Image& card =
        Panel(world_, "Card", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {440, 560}, {0, 10}, kCard);
    Transform& body = card.transform();
    Panel(world_, "Badge", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 96}, {0, 180}, kBadge);
    Label(world_, "Title", body, {300, 96}, {0, 180}, "Test ad", 58, Color::white());
    format_ = &Label(world_, "Format", body, {400, 40}, {0, 100}, "", 24, kInk);
    Label(world_, "Note", body, {400, 36}, {0, 62}, "No real advertiser - nothing to buy", 18,
          kInk);
    countdown_ = &Label(world_, "Countdown", body, {200, 120}, {-0.0f, -40}, "", 96, kInk);
    Panel(world_, "BarBack", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {kBarWidth, 18}, {0, -130},
          kBarBack);
    bar_ =
        &Panel(world_, "Bar", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {kBarWidth, 18}, {0, -130}, kBar);
    barRect_ = static_cast<RectTransform*>(&bar_->transform());
    barRect_->SetPivot({0.0f, 0.5f});  // the bar empties towards its left end
    // Moving the pivot to the left edge would shift the bar, so its position moves left by half
    // the width. A full bar then spans -180 to 180, exactly over BarBack.
    barRect_->SetAnchoredPosition({-kBarWidth / 2, -130});
    hint_ = &Label(world_, "Hint", body, {400, 60}, {0, -200}, "", 22, kInk);

    Image& close = Panel(world_, "Close", canvas, {1, 1}, {1, 1}, {64, 64}, {-48, -48}, kClose);
    auto& button = close.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&close);
    // The listener is attached once and reads close_ at the moment of the tap, so it serves each
    // later Open without being attached again. The test covers the time after Close has emptied
    // it.
    button.onClick().AddListener(UIAction([this] {
        if (close_) {
            close_();
        }
    }));
    Label(world_, "X", close.transform(), {64, 64}, {0, 2}, "X", 36, Color::white());
    closeButton_ = &button;
    screen_ = &root;
}

void TestAdCreative::BuildBanner() {
    // One step below the full-screen canvas, so an open ad covers the banner.
    GameObject& root = MakeCanvas("TestAdBanner", kSortingOrder - 1);
    // Stretched across the bottom edge. With a centred pivot, a height of 64 at y = 32 fills the
    // band from 0 to 64.
    Image& strip =
        Panel(world_, "Strip", root.transform(), {0, 0}, {1, 0}, {0, 64}, {0, 32}, kBanner);
    auto& button = strip.gameObject().AddComponent<Button>();
    button.SetTargetGraphic(&strip);
    button.onClick().AddListener(UIAction([this] {
        if (click_) {
            click_();
        }
    }));
    Label(world_, "Label", strip.transform(), {500, 56}, {0, 0}, "Test ad  |  TestAds banner", 26,
          kInk);
    bannerButton_ = &button;
    banner_ = &root;
}

void TestAdCreative::Open(const TestAdScreen& screen, std::function<void()> close) {
    if (!screen_) {
        BuildScreen();
    }
    close_ = std::move(close);
    // Refresh computes a state that is never negative, so -1 always differs and forces the texts
    // to be rewritten, even if the new ad starts in the state the last one ended in.
    shownState_ = -1;
    if (Text* format = format_.get()) {
        format->SetText(FormatLine(screen.format));
    }
    screen_->SetActive(true);
    Refresh(screen);
}

void TestAdCreative::Refresh(const TestAdScreen& screen) {
    if (!screen_) {
        return;
    }
    const int seconds = screen.SecondsLeft();
    // The countdown can read 0 a frame before the reward is earned: the hint follows both.
    const int shown = seconds * 4 + (screen.rewardEarned ? 2 : 0) + (screen.closeVisible ? 1 : 0);
    // The state packs three values into one number: seconds times 4, plus 2 for an earned reward,
    // plus 1 for a visible close button. Three seconds left with neither gives 12; zero left with
    // both gives 3. Different combinations never collide, so text is set only on a real change.
    if (shown != shownState_) {
        shownState_ = shown;
        if (Text* text = countdown_.get()) {
            text->SetText(std::to_string(seconds));
        }
        if (Text* hint = hint_.get()) {
            if (screen.format == AdFormat::Rewarded) {
                hint->SetText(screen.rewardEarned ? "Reward earned! Close the ad."
                                                  : "Watch to the end to earn the reward");
            } else {
                hint->SetText(screen.closeVisible ? "You can close the ad now" : "Advertisement");
            }
        }
    }
    if (RectTransform* bar = barRect_.get()) {
        // The bar moves smoothly, so it is updated outside the text check. At 5 of 15 seconds a
        // third is done and the width is 240. A length of zero counts as finished, which avoids
        // dividing by it.
        const float done =
            screen.length > 0 ? std::clamp(screen.elapsed / screen.length, 0.f, 1.f) : 1.0f;
        bar->SetSizeDelta({kBarWidth * (1.0f - done), 18});
    }
    if (Button* button = closeButton_.get()) {
        // Runs on Open too, so a button that was just built, or left visible by the previous ad,
        // is hidden until the new ad allows closing. Comparing first avoids a SetActive call on
        // every refresh.
        if (button->gameObject().activeSelf() != screen.closeVisible) {
            button->gameObject().SetActive(screen.closeVisible);
        }
    }
}

void TestAdCreative::Close() {
    close_ = nullptr;
    if (screen_) {
        screen_->SetActive(false);
    }
}

void TestAdCreative::ShowBanner(std::function<void()> click) {
    if (!banner_) {
        BuildBanner();
    }
    // Calling this while the banner is already up just replaces the callback.
    click_ = std::move(click);
    banner_->SetActive(true);
}

void TestAdCreative::HideBanner() {
    click_ = nullptr;
    if (banner_) {
        banner_->SetActive(false);
    }
}

}  // namespace engine
