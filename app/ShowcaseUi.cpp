/*
 * Builds the showcase's canvas from the ShowcaseLayout boxes and then keeps it running. Build
 * makes the root object with its canvas, scaler and component, and BuildParts fills it through
 * ShowcaseWidgets, storing in parts_ the elements that change or get clicked later. The click
 * handlers change crates_, coins_ and windowOpen_, and ShowCrates, ShowCoins and the window
 * methods carry that state to the screen. Update only moves what needs a step per frame, the bar's
 * shine and the ticker. parts_.canvas has to be set before BuildParts, which dereferences it at
 * once.
 */
#include "app/ShowcaseUi.h"

#include <cmath>
#include <string>

#include "app/ShowcaseLayout.h"
#include "app/ShowcaseWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/ContentSizeFitter.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/GridLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/Mask.h"
#include "engine/gui/RectMask2D.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/platform/Showcase.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace app {

namespace L = ShowcaseLayout;
using engine::Color;
using engine::Image;
using engine::TextAnchor;

namespace {

constexpr float kTickerSpeed = 60.0f;  // canvas units per second
// Ends with a separator, so a second copy can follow the first without a visible seam.
constexpr const char* kTickerRun =
    "Fish sell for double   \xE2\x80\xA2   Cows +10%   \xE2\x80\xA2   Sheep shearing at noon   "
    "\xE2\x80\xA2   The new dock opens soon   \xE2\x80\xA2   ";

// One entry of the crew list: a sprite name under Atlas/UI, and the text that serves both as the
// card's label and in its object's name.
struct Card {
    const char* sprite;
    const char* name;
};
// The length is tied to kCardCount: an extra entry doesn't compile, but a lacking one leaves null
// pointers that BuildList would turn into strings.
constexpr Card kCards[L::kCardCount] = {
    {"ceo_1", "Skipper"},   {"ceo_2", "Cook"},        {"ceo_3", "Packer"},
    {"ceo_4", "Driver"},    {"ceo_5", "Fisher"},      {"ceo_6", "Farmer"},
    {"ceo_7", "Shepherd"},  {"ceo_8", "Mechanic"},    {"ceo_9", "Banker"},
    {"ceo_10", "Captain"},  {"boost_x2", "Boost x2"}, {"boost_x5", "Boost x5"},
    {"boost_x10", "x10"},   {"star", "Star"},         {"gift", "Gift"},
    {"clock", "Clock"},     {"energy", "Energy"},     {"timewarp", "Time warp"},
    {"diamond_11", "Gems"}, {"coin_02", "Coins"},
};

// "12,500": whole amounts with thousands separators.
std::string Amount(double value) {
    // Rounds to the nearest whole number, halves away from zero, so no decimals reach the grouping
    // below.
    std::string digits = std::to_string(static_cast<long long>(std::llround(value)));
    const size_t sign = !digits.empty() && digits[0] == '-' ? 1 : 0;
    // Walks from the right in steps of three: "12500" has i = 5, gets its comma at index 2 and
    // stops at i = 2. Counting from past the sign keeps "-123" from becoming "-,123", and the
    // bound keeps the unsigned i from wrapping below zero.
    for (size_t i = digits.size(); i > sign + 3; i -= 3) {
        digits.insert(i - 3, 1, ',');
    }
    return digits;
}

void BuildTopBar(ShowcaseWidgets& ui, engine::Transform& canvas, ShowcaseUi::Parts& parts) {
    Image& bar = ui.Image("Top Bar", canvas, L::kTopBar, "panel_dark", Image::Type::Sliced);
    bar.SetPixelsPerUnitMultiplier(1.4f);
    ui.Image("Coin", bar.transform(), L::kCoinIcon, "coin_34").SetPreserveAspect(true);
    // Left empty here; ShowCoins writes the amount once all parts exist. The diamonds below keep
    // their fixed text.
    parts.coinText = &ui.Label("Coins", bar.transform(), L::kCoinText, "", 40, Color::white(), true,
                               TextAnchor::MiddleLeft);
    ui.Image("Diamond", bar.transform(), L::kDiamondIcon, "diamond_11").SetPreserveAspect(true);
    parts.diamondText = &ui.Label("Diamonds", bar.transform(), L::kDiamondText, "250", 40,
                                  Color::white(), true, TextAnchor::MiddleLeft);
}

// Makes the label without text and the bar without an amount; ShowCrates supplies both at the end
// of BuildParts.
void BuildCrates(ShowcaseWidgets& ui, engine::Transform& canvas, ShowcaseUi::Parts& parts) {
    parts.barLabel = &ui.Label("Crates Label", canvas, L::kBarLabel, "", 30, Color::white(), true,
                               TextAnchor::MiddleLeft);
    parts.barLabel->SetOutline(0.5f, ShowcaseColors::kOutline);
    Image& bar = ui.Image("Crates Bar", canvas, L::kBar, "bar_bg", Image::Type::Sliced);
    // Plain fills: a filled image stretches its sprite, which would squash rounded ends.
    Image& fill = ui.Image("Fill", bar.transform(), L::kBarFill, "white", Image::Type::Filled,
                           ShowcaseColors::kBarGreen);
    // Filling changes how much of an image is drawn, not the size of its rect, so the shine
    // doesn't shrink with its parent. It needs a fill amount of its own, which Update copies over.
    Image& shine = ui.Image("Shine", fill.transform(), L::kBarShine, "white", Image::Type::Filled,
                            {1, 1, 1, 0.35f});
    for (Image* image : {&fill, &shine}) {
        image->SetFillMethod(engine::FillMethod::Horizontal);
        image->SetFillOrigin(0);  // from the left
        image->SetRaycastTarget(false);
    }
    parts.barFill = &fill;
    parts.barShine = &shine;
    parts.addButton = &ui.Button("Add", canvas, L::kAddButton, "button_green", "+", 64);
}

void BuildWindow(ShowcaseWidgets& ui, engine::Transform& canvas, ShowcaseUi::Parts& parts) {
    Image& panel = ui.Image("News Window", canvas, L::kWindow, "panel", Image::Type::Sliced);
    // Clips the children to the panel: the ticker strip starts at 12 and is 900 wide, while the
    // panel is 600.
    panel.gameObject().AddComponent<engine::Mask>();
    // One group over the whole panel lets OpenWindow and CloseWindow fade it and switch its input
    // without touching each child.
    parts.window = &panel.gameObject().AddComponent<engine::CanvasGroup>();
    parts.windowTitle = &ui.Label("Title", panel.transform(), L::kWindowTitle, "Harbor News", 40,
                                  ShowcaseColors::kInk, true);
    ui.Label("Body", panel.transform(), L::kWindowBody, "Fresh fish sells for double today!", 28,
             ShowcaseColors::kInk);
    Image& close = ui.Image("Close", panel.transform(), L::kWindowClose, "btn_close");
    parts.closeButton = &close.gameObject().AddComponent<engine::Button>();
    parts.closeButton->SetTargetGraphic(&close);

    Image& strip = ui.Image("Ticker", panel.transform(), L::kTicker, "", Image::Type::Simple,
                            ShowcaseColors::kTicker);
    strip.SetRaycastTarget(false);
    strip.gameObject().AddComponent<engine::RectMask2D>();  // the text slides out of the strip
    const std::string twice = std::string(kTickerRun) + kTickerRun;
    engine::Text& text =
        ui.Label("Ticker Text", strip.transform(), L::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 36}),
                 twice, 24, ShowcaseColors::kTickerInk, true, TextAnchor::MiddleLeft);
    // The box starts with zero width, so without overflow the two runs could not stay on one line.
    text.SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    auto& textRect = static_cast<engine::RectTransform&>(text.transform());
    // Measured only after the font, size and text are set, since the width depends on them. It
    // covers both runs; BuildParts halves it to get the distance of one loop.
    textRect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                       text.preferredWidth());
    parts.ticker = &textRect;
}

// Nests frame, viewport, content and cards. The grid places the cards, the fitter gives the
// content its height, and the scroll view moves the content behind the viewport's mask.
void BuildList(ShowcaseWidgets& ui, engine::Transform& canvas, ShowcaseUi::Parts& parts) {
    Image& list = ui.Image("Crew List", canvas, L::kList, "panel_dark", Image::Type::Sliced);
    Image& viewport = ui.Image("Viewport", list.transform(), L::kListViewport, "white");
    // The white image only lends the mask its shape; hidden, it lets the dark frame show between
    // the cards.
    viewport.gameObject().AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    engine::RectTransform& content = ui.Rect("Content", viewport.transform(), L::kListContent);
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(L::kCardSize);
    grid.SetSpacing(L::kCardSpacing);
    grid.SetPadding({L::kListPadding, L::kListPadding, L::kListPadding, L::kListPadding});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(L::kCardColumns);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    // The layout box gives the content no height, so it comes from the grid: 20 cards in 4 columns
    // make 5 rows, 5 * 150 + 4 * 10 + 2 * 8 = 806 units. The viewport shows 370 - 32 = 338 of
    // them, and the rest scrolls.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    for (const Card& card : kCards) {
        // The grid sets the final place and size; this box is only a starting value.
        Image& back =
            ui.Image(std::string("Card ") + card.name, content,
                     L::At({0, 1}, {0, 1}, {0, 0}, L::kCardSize), "panel", Image::Type::Sliced);
        back.SetPixelsPerUnitMultiplier(1.6f);
        Image& icon = ui.Image("Icon", back.transform(), L::kCardIcon, card.sprite);
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        ui.Label("Name", back.transform(), L::kCardName, card.name, 26, ShowcaseColors::kInk, true);
    }

    auto& scroll = list.gameObject().AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&static_cast<engine::RectTransform&>(viewport.transform()));
    scroll.SetContent(&content);
    // The columns fit without it: 4 * 152 + 3 * 10 + 2 * 8 = 654 units in a viewport 668 wide.
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollRect::MovementType::Elastic);
    parts.list = &scroll;
}

}  // namespace

// Defined here because the header only forward-declares EventSystem and TweenRunner, and the
// unique_ptr members need the full types to delete them.
ShowcaseUi::ShowcaseUi() = default;
ShowcaseUi::~ShowcaseUi() = default;

// Only registers the callback; no object is made until it is called with a world. The render
// system it also receives goes unused.
void ShowcaseUi::Install() {
    engine::SetShowcaseUi([](engine::World& world, engine::RenderSystem&) { Build(world); });
}

ShowcaseUi& ShowcaseUi::Build(engine::World& world) {
    // The root gets a RectTransform in place of a plain transform, as the layout boxes are
    // anchored in their parent's rect.
    engine::GameObject& root =
        world.CreateGameObject("Showcase UI", std::make_unique<engine::RectTransform>());
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas.SetSortingOrder(10);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution(L::kReference);
    scaler.SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    auto& ui = root.AddComponent<ShowcaseUi>();
    ui.parts_.canvas = canvas.rectTransform();
    ui.BuildParts();
    return ui;
}

// Creates all parts first, then connects the clicks, then shows the starting state, since the
// handlers and Show methods use parts_ without null checks.
void ShowcaseUi::BuildParts() {
    ShowcaseWidgets ui(world());
    engine::Transform& canvas = *parts_.canvas;
    BuildTopBar(ui, canvas, parts_);
    BuildCrates(ui, canvas, parts_);
    BuildList(ui, canvas, parts_);
    parts_.newsButton = &ui.Button("News", canvas, L::kNewsButton, "button_blue", "News", 40);
    parts_.resetButton = &ui.Button("Reset", canvas, L::kResetButton, "button_orange", "Reset", 40);
    BuildWindow(ui, canvas, parts_);  // last: on top of everything else
    tickerWidth_ = parts_.ticker->sizeDelta().x * 0.5f;

    parts_.addButton->onClick().AddListener({this, &ShowcaseUi::OnAddClick});
    parts_.newsButton->onClick().AddListener({this, &ShowcaseUi::OnNewsClick});
    parts_.closeButton->onClick().AddListener({this, &ShowcaseUi::OnCloseClick});
    parts_.resetButton->onClick().AddListener({this, &ShowcaseUi::OnResetClick});

    ShowCoins();
    // Without animation the bar stands at 4 / 10 = 0.4 from the start instead of growing to it.
    ShowCrates(false);
    // OpenWindow fades towards 1, so the alpha must be 0 beforehand for a fade to be seen.
    parts_.window->SetAlpha(0);
    OpenWindow();  // fades in as the showcase starts
}

void ShowcaseUi::Awake() {
    events_ = std::make_unique<engine::EventSystem>(world());
    // A runner already in the world is used as it is, and tweens_ then stays null.
    if (!engine::TweenRunner::Of(world())) {
        tweens_ = std::make_unique<engine::TweenRunner>(world());
    }
}

void ShowcaseUi::OnDestroy() {
    events_.reset();
    tweens_.reset();
}

void ShowcaseUi::Update() {
    // Copied each frame, so the shine also keeps up while a tween moves the fill.
    parts_.barShine->SetFillAmount(parts_.barFill->fillAmount());
    if (!parts_.ticker || tickerWidth_ <= 0) {
        return;
    }
    // The text holds the run twice, so sliding it by one run's width looks endless.
    float x =
        parts_.ticker->anchoredPosition().x - kTickerSpeed * world().time().unscaledDeltaTime();
    // Adding the width instead of jumping to 0 keeps the overshoot: with a run of 800, -800.4
    // becomes -0.4 and the speed stays even.
    if (x <= -tickerWidth_) {
        x += tickerWidth_;
    }
    parts_.ticker->SetAnchoredPosition({x, 0});
}

// A full bar waits for one more tap: from the starting 4 crates, six taps reach 10, and the
// seventh pays 500 and empties it.
void ShowcaseUi::OnAddClick() {
    if (crates_ >= kCratesPerShipment) {
        coins_ += kCoinsPerShipment;  // the full load ships
        crates_ = 0;
        ShowCoins();
    } else {
        ++crates_;
    }
    ShowCrates(true);
}

void ShowcaseUi::OnNewsClick() {
    if (windowOpen_) {
        CloseWindow();
    } else {
        OpenWindow();
    }
}

void ShowcaseUi::OnCloseClick() {
    CloseWindow();
}

// Drops the crates without paying for them; the coins and the news window stay as they are.
void ShowcaseUi::OnResetClick() {
    crates_ = 0;
    ShowCrates(true);
    // Speed left over from a drag would otherwise carry the list away from the top again.
    parts_.list->StopMovement();
    parts_.list->SetVerticalNormalizedPosition(1);  // the top of the list
}

// Doesn't test windowOpen_, which starts out true: BuildParts calls this for the first fade-in.
void ShowcaseUi::OpenWindow() {
    engine::CanvasGroup& group = *parts_.window;
    windowOpen_ = true;
    // A fade-out still running would go on pulling the alpha down and then switch the reopened
    // window off.
    engine::Tweens::Kill(group);
    group.gameObject().SetActive(true);
    group.SetInteractable(true);
    group.SetBlocksRaycasts(true);
    engine::Tweens::Fade(group, 1.0f, kFadeSeconds).SetUnscaledTime();
}

void ShowcaseUi::CloseWindow() {
    engine::CanvasGroup& group = *parts_.window;
    // A second close during the fade-out would only start it again.
    if (!windowOpen_) {
        return;
    }
    windowOpen_ = false;
    engine::Tweens::Kill(group);
    // Taps pass through a window on its way out.
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    engine::GameObject* window = &group.gameObject();
    // The object is switched off only when the fade ends, as an inactive window would vanish at
    // once. Unscaled time keeps the fade independent of the game's time scale.
    engine::Tweens::Fade(group, 0.0f, kFadeSeconds).SetUnscaledTime().OnComplete([window] {
        window->SetActive(false);
    });
}

void ShowcaseUi::ShowCrates(bool animate) {
    // The cast matters: in whole numbers 4 / 10 would be 0.
    const float share = static_cast<float>(crates_) / kCratesPerShipment;
    parts_.barLabel->SetText(crates_ >= kCratesPerShipment
                                 ? std::string("Full! Tap + to ship")
                                 : "Crates " + std::to_string(crates_) + " / " +
                                       std::to_string(kCratesPerShipment));
    engine::Image& fill = *parts_.barFill;
    // Stops the tween of an earlier tap, so two never pull at the same fill and a directly set
    // amount isn't overwritten.
    engine::Tweens::Kill(fill);
    if (animate) {
        engine::Tweens::Fill(fill, share, kFillSeconds).SetUnscaledTime();
    } else {
        fill.SetFillAmount(share);
    }
}

void ShowcaseUi::ShowCoins() {
    parts_.coinText->SetText(Amount(coins_));
}

}  // namespace app
