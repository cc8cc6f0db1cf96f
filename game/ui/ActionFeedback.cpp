/*
 * Draws the feedback over the factory screen from two sources: bus messages and a poll in Update.
 * FloorAccChange and FloorUpgrade react to single events, starting tap rings, pops and star
 * bursts, while Update ages the rings and compares floors, currency, shop and missions with what
 * is shown. Visual parts are built with Part when first needed, then kept and switched on and off.
 * The maps keyed by floor hold those parts and the last known state, so an effect plays on a
 * change and not in each frame. Sizes meant in screen pixels are divided by the canvas scale, and
 * time is unscaled throughout.
 */
#include "game/ui/ActionFeedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/tween/Tweens.h"
#include "game/framework/GameServices.h"
#include "game/framework/Send.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/ToolMgr.h"
#include "game/framework/Util.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/model/MissionMgr.h"
#include "game/model/ShopItemInfo.h"
#include "game/model/ShopMgr.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefShop.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/ui/CEOPanel.h"
#include "game/ui/FlyIcons.h"
#include "game/ui/MainWindow.h"
#include "game/ui/SceneLinks.h"
#include "game/ui/UIRootTwoD.h"
#include "game/ui/WindowMgr.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Attach gives the object this name and Find looks it up by it; if the two differed, Attach would
// build another copy at each call.
constexpr const char* kObjectName = "ActionFeedback";
// In screen pixels: the ring's final diameter. The ring starts at 35% of it (52.5) and the glow
// stays at 60% (90).
constexpr float kRingPixels = 150.0f;
constexpr int kStarBurst = 8;

// Where a point of a storey (its local coordinates) shows on screen.
bool StoreySpot(const FloorView& view, Vector3 local, Vector2& out) {
    Vector3 screen;
    // The depth is dropped. On failure out is left unwritten, so callers must test the result
    // before they use the spot.
    if (!SceneLinks::WorldToScreen(view.transform().TransformPoint(local), screen)) {
        return false;
    }
    out = {screen.x, screen.y};
    return true;
}

// The centre of a UI element on screen (world-space canvases projected through the camera).
bool CentreOnScreen(const engine::Component* control, Vector2& out) {
    if (control == nullptr) {
        return false;
    }
    // A node may carry a plain Transform, which has no corners to take a centre from.
    const auto* rect = dynamic_cast<const RectTransform*>(&control->transform());
    if (rect == nullptr) {
        return false;
    }
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are used as diagonal opposites, so their mean is the centre even when the
    // rectangle is rotated.
    Vector3 c = (corners[0] + corners[2]) * 0.5f;
    // Only corners on a world-space canvas need the camera; with another render mode, or with no
    // canvas, they are taken as screen coordinates as they stand.
    const engine::Canvas* canvas = engine::Canvas::InParent(control->gameObject());
    if (canvas != nullptr && canvas->renderMode() == engine::RenderMode::WorldSpace) {
        Vector3 screen;
        if (!SceneLinks::WorldToScreen(c, screen)) {
            return false;
        }
        c = screen;
    }
    out = {c.x, c.y};
    return true;
}

// Stops at the first item that can be unlocked now without diamonds, boosts before time warps.
// Items with no reference data are passed over.
bool FreeShopItem() {
    for (ItemType type : {ItemType::Boost, ItemType::TimeWarp}) {
        for (const ShopItemInfo* item : ShopMgr::Instance().GetTypeList(type)) {
            const RefShop* ref = item->refShop;
            if (ref == nullptr || ref->UnLockType == UnLockType::Diamond || !item->CanUnLock()) {
                continue;
            }
            if (type == ItemType::Boost) {
                // A free boost that already runs is nothing new to take.
                const BoostInfo* boost = BoostMgr::Instance().GetInfo(static_cast<int>(ref->Value));
                // With no boost data the timer stays null, which counts as not running, so the
                // item is still reported as free.
                const BoostTimer* timer =
                    boost != nullptr && boost->refBoost != nullptr
                        ? BoostMgr::Instance().GetTimer(boost->refBoost->BoostType)
                        : nullptr;
                if (timer != nullptr && timer->inUse) {
                    continue;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace

// A pop from `from` times the node's own scale back to it (panels on world canvases are
// scaled); the scale at the first pop is its own.
void ActionFeedback::Pop(engine::Transform* node, float from, float seconds) {
    if (node == nullptr) {
        return;
    }
    // emplace keeps an existing entry, so a pop that begins while an earlier one is still moving
    // returns to the true rest scale and not to a half-grown one. With a rest scale of 0.01 and
    // from 1.3, the node jumps to 0.013 and eases back to 0.01.
    const Vector3 base = restScale_.emplace(node, node->localScale()).first->second;
    node->SetLocalScale({base.x * from, base.y * from, base.z});
    engine::Tweens::Scale(*node, base, seconds).SetEase(engine::Ease::OutBack).SetUnscaledTime();
}

ActionFeedback* ActionFeedback::Find() {
    // World::Current is asked for only once a world is known to exist, so Find may be called at
    // any time and then answers null.
    if (!engine::World::HasCurrent()) {
        return nullptr;
    }
    engine::GameObject* found = engine::World::Current().Find(kObjectName);
    return found != nullptr ? found->GetComponent<ActionFeedback>() : nullptr;
}

// Can be called repeatedly: an existing object is returned as it is. The result is null while the
// UI root or its normal canvas is missing, so the caller has to allow for that.
ActionFeedback* ActionFeedback::Attach() {
    if (ActionFeedback* existing = Find()) {
        return existing;
    }
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (root == nullptr || root->normalCanvas == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = engine::World::Current().CreateGameObject(
        kObjectName, std::make_unique<RectTransform>(), root->normalCanvas);
    auto& rect = static_cast<RectTransform&>(object.transform());
    // Stretched over the whole canvas with no margin, so the parts that anchor to its middle are
    // laid out around the canvas centre.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return &object.AddComponent<ActionFeedback>();
}

std::string ActionFeedback::WaitText(double missing, double incomePerSecond) {
    // Written as a negated comparison so that a NaN income is refused along with zero and negative
    // ones.
    if (!(incomePerSecond > 0.0) || !std::isfinite(missing)) {
        return {};
    }
    // Rounded up so the text does not promise the upgrade too early: 83 missing at 2 a second is
    // 41.5 s, shown as "in 0:42". A negative amount counts as 0 and gives "in 0:00".
    const double seconds = std::ceil(std::max(0.0, missing) / incomePerSecond);
    // Waits beyond 99 hours show nothing. The limit also keeps the conversion to an integer in
    // range and the text well inside its 32 characters.
    if (seconds > 99.0 * 3600.0) {
        return {};
    }
    const long long s = static_cast<long long>(seconds);
    char text[32];
    // From one hour on the hours get their own field: 11050 s is 3 h, 4 min and 10 s, so "in
    // 3:04:10". Below that the minutes are not padded.
    if (s >= 3600) {
        std::snprintf(text, sizeof text, "in %lld:%02lld:%02lld", s / 3600, (s / 60) % 60, s % 60);
    } else {
        std::snprintf(text, sizeof text, "in %lld:%02lld", s / 60, s % 60);
    }
    return text;
}

void ActionFeedback::Awake() {
    subscriptions_.Subscribe(this, {{SendType::FloorAccChange, &ActionFeedback::FloorAccChange},
                                    {SendType::FloorUpgrade, &ActionFeedback::FloorUpgrade}});
}

void ActionFeedback::OnDestroy() {
    // Ends the subscriptions made in Awake, so the bus does not call handlers on a destroyed
    // object.
    subscriptions_.Unsubscribe();
}

// Creates an empty child anchored to its parent's middle; callers that need to stretch or to sit
// in a corner set the anchors again. The new object takes over the RectTransform, so the returned
// reference lasts only as long as that object.
RectTransform& ActionFeedback::Part(const char* name, engine::Transform* parent) {
    engine::GameObject& object =
        world().CreateGameObject(name, std::make_unique<RectTransform>(), parent);
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    return rect;
}

FloorView* ActionFeedback::ViewOf(int floorID) const {
    FactoryView* view = SceneLinks::CurrentFactoryView();
    if (view == nullptr) {
        return nullptr;
    }
    // Looked up with find, since indexing would insert a null view for an unknown floor. Null
    // tells the handlers that the floor is not in the factory on screen, and they ignore the
    // message.
    auto found = view->floorViews.find(floorID);
    return found != view->floorViews.end() ? found->second : nullptr;
}

// ---- storey taps

void ActionFeedback::FloorAccChange(const BoxArray& objs) {
    FloorView* view = ViewOf(objs.Get<int>(0));
    if (view == nullptr || view->floorInfo == nullptr) {
        return;
    }
    // A tap ending posts too: only a new tap (the count going up) rings.
    const int id = objs.Get<int>(0);
    const int step = view->floorInfo->accStep;
    const bool tapped = step > lastAccStep_[id];
    // Stored before the early return, so a falling count is remembered too. After 3 drops to 2,
    // the next tap makes it 3 again and rings; with the old 3 still stored it would stay silent. A
    // floor not seen before starts from 0.
    lastAccStep_[id] = step;
    if (!tapped) {
        return;
    }
    Vector2 spot;
    if (StoreySpot(*view, {0.5f, 1.2f, -3.0f}, spot)) {
        TapAt(spot);
    }
}

// Takes the first free slot, or builds a new pair of images if none is free. Setting the age to 0
// marks the slot as busy, and Rings then animates it and frees it.
void ActionFeedback::TapAt(Vector2 screen) {
    Ring* free = nullptr;
    for (Ring& r : rings) {
        if (r.age < 0.0f) {
            free = &r;
            break;
        }
    }
    if (free == nullptr) {
        // At most 12 rings exist. When all of them are playing, a further tap gets no ring.
        if (rings.size() >= 12) {
            return;
        }
        Ring made;
        made.glow = &Part("TapGlow", &transform());
        auto& glow = made.glow->gameObject().AddComponent<engine::Image>();
        Util::SetSprite(&glow, "circle", "UI", false);
        // Raycasts are off for the images made here, so an effect lying over a button does not
        // swallow the tap meant for it.
        glow.SetRaycastTarget(false);
        made.ring = &Part("TapRing", &transform());
        auto& ring = made.ring->gameObject().AddComponent<engine::Image>();
        Util::SetSprite(&ring, "ring", "UI", false);
        ring.SetRaycastTarget(false);
        rings.push_back(made);
        free = &rings.back();
    }
    free->age = 0.0f;
    // The glow is handled first, so the ring ends up as the last sibling, after its own glow, also
    // when a slot is reused.
    for (RectTransform* part : {free->glow, free->ring}) {
        part->gameObject().SetActive(true);
        part->SetPosition({screen.x, screen.y, 0.0f});
        part->SetAsLastSibling();
    }
}

void ActionFeedback::Rings(float dt) {
    // Sizes below are divided by this to come out in screen pixels: at a canvas scale of 0.5 a 150
    // pixel ring needs a size of 300. The lower bound prevents a division by zero.
    const float scale = std::max(0.01f, transform().lossyScale().x);
    for (Ring& r : rings) {
        if (r.age < 0.0f) {
            continue;
        }
        r.age += dt;
        const float t = std::min(1.0f, r.age / kRingSeconds);
        if (t >= 1.0f) {
            // A negative age is what TapAt looks for, so this returns the slot to the pool; the
            // images are hidden, not destroyed.
            r.age = -1.0f;
            r.ring->gameObject().SetActive(false);
            r.glow->gameObject().SetActive(false);
            continue;
        }
        // Halfway through (0.225 s, t = 0.5) the ring is 0.675 of 150, about 101 pixels, at half
        // opacity. The glow keeps its size and only fades.
        const float ring = kRingPixels * (0.35f + 0.65f * t) / scale;
        r.ring->SetSizeDelta({ring, ring});
        r.ring->gameObject().GetComponent<engine::Image>()->SetColor(
            {1.0f, 0.86f, 0.25f, 1.0f - t});
        const float glow = kRingPixels * 0.6f / scale;
        r.glow->SetSizeDelta({glow, glow});
        r.glow->gameObject().GetComponent<engine::Image>()->SetColor(
            {1.0f, 0.95f, 0.6f, 0.55f * (1.0f - t)});
    }
}

// ---- upgrades

void ActionFeedback::FloorUpgrade(const BoxArray& objs) {
    // The floor is the second value of this message, whereas in FloorAccChange it is the first.
    const int id = objs.Get<int>(1);
    FloorView* view = ViewOf(id);
    if (view == nullptr || view->floorInfo == nullptr || view->floorUI == nullptr) {
        return;
    }
    const int lv = view->floorInfo->Lv();
    if (lv <= 1) {
        return;  // the floor just opened: its platform grows instead
    }
    FloorUI& ui = *view->floorUI;
    const bool star = lv == 5 || lv == 10 || lv == 15 || lv == 25;
    Pop(&ui.transform(), star ? 1.25f : 1.1f, star ? 0.45f : 0.25f);
    // An active star object is a lit one, so stars not yet earned are left alone.
    for (engine::Transform* lit : ui.starList) {
        if (lit->gameObject().activeSelf()) {
            Pop(lit, star ? 1.8f : 1.3f, 0.3f);
        }
    }
    if (!star) {
        return;
    }
    ++celebrations;
    SoundMgr::Instance().PlaySound("up");
    Vector2 from;
    Vector2 to;
    // The burst needs both ends on screen and is left out otherwise, though the sound and the
    // count have already happened. The list is tested for being empty before back() is called on
    // it.
    if (CentreOnScreen(ui.btnUpgrade, from) && !ui.starList.empty() &&
        CentreOnScreen(ui.starList.back()->gameObject().GetComponent<engine::Image>(), to)) {
        FlyIcons::Instance().Fly({from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}, kStarBurst, "star");
    }
}

// ---- per frame

void ActionFeedback::Update() {
    const float dt = world().time().unscaledDeltaTime();
    clock_ += dt;
    Rings(dt);
    refresh_ += dt;
    const int factory = FactoryMgr::Instance().CurFactoryID();
    // Has to run before FloorPanels, which compares with this map. With the map empty, the first
    // look at a floor only records its state.
    if (factory != factoryShown_) {
        factoryShown_ = factory;
        affordable.clear();  // another factory's buttons: no pulse for what was already so
    }
    FloorPanels();
    // Badges, which searches the shop lists, runs about four times a second; the floor panels and
    // the hint are refreshed each frame.
    if (refresh_ >= 0.25f) {
        refresh_ = 0.0f;
        Badges();
    }
    Hint(dt);
}

void ActionFeedback::FloorPanels() {
    FactoryView* view = SceneLinks::CurrentFactoryView();
    if (view == nullptr) {
        return;
    }
    const double gold = CurrencyMgr::Instance().Gold();
    const FactoryInfo* factory = view->factoryInfo;
    const double coin = factory != nullptr ? factory->Coin() : 0.0;
    const double income = FactoryMgr::Instance().secondIncome;
    for (const auto& [id, floorView] : view->floorViews) {
        FloorInfo* floor = floorView != nullptr ? floorView->floorInfo : nullptr;
        FloorUI* ui = floorView != nullptr ? floorView->floorUI : nullptr;
        if (floor == nullptr || ui == nullptr || ui->btnUpgrade == nullptr || floor->Lv() <= 0) {
            continue;
        }
        // Level 24 is the last that can still be upgraded; from 25 on there is neither a pulse nor
        // a goal text.
        const bool open = floor->Lv() <= 24;
        const bool can = open && floor->CanUpgrade();

        // Pulse once when the upgrade becomes affordable.
        auto known = affordable.find(id);
        // Pulses only on a change from known and not affordable to affordable. A floor without an
        // entry does not pulse, even if it can be paid for at once.
        if (known != affordable.end() && !known->second && can) {
            Pop(&ui->btnUpgrade->transform(), 1.3f, 0.4f);
            ++pulses;
        }
        affordable[id] = can;

        // The next goal under a button that cannot be paid yet.
        engine::Text*& next = nextGoals[id];
        if (next == nullptr) {
            RectTransform& rect = Part("txtNext", &ui->btnUpgrade->transform());
            rect.SetSizeDelta({250.0f, 34.0f});
            rect.SetAnchoredPosition({0.0f, -60.0f});
            auto& bg = rect.gameObject().AddComponent<engine::Image>();
            Util::SetSprite(&bg, "panel_dark", "UI", false);
            bg.SetType(engine::Image::Type::Sliced);
            bg.SetRaycastTarget(false);
            RectTransform& label = Part("Text", &rect);
            label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            label.SetSizeDelta({0.0f, 0.0f});
            next = &label.gameObject().AddComponent<engine::Text>();
            next->SetFontSize(24);
            next->SetAlignment(engine::TextAnchor::MiddleCenter);
            next->SetColor(ToolMgr::HexToColor("#FFFFFF"));
            next->SetRaycastTarget(false);
        }
        std::string wait;
        if (open && !can) {
            // Coin still in the factory counts as already earned. At cost 500 with 300 gold and
            // 250 coin, missing is -50 and the text asks to collect; with 100 coin, 100 is
            // missing, and an income of 5 gives "in 0:20".
            const double missing = floor->GetUpgradeCost() - gold - coin;
            wait = missing <= 0.0 ? "collect to pay" : WaitText(missing, income);
        }
        const std::string& text = wait;
        if (next->text() != text) {
            next->SetText(text);
        }
        // The text sits inside its dark panel, so the parent is switched; an empty text hides
        // both.
        engine::GameObject& box = next->transform().parent()->gameObject();
        if (box.activeSelf() != !text.empty()) {
            box.SetActive(!text.empty());
        }

        // The speed badge on a storey whose taps run.
        engine::Text*& badge = speedBadges[id];
        const bool tapping = floor->accStep > 0 && floorView->gameObject().activeInHierarchy();
        Vector2 spot;
        // The spot is set only if placed is true, and the code below reads it only then. Taps must
        // be running, the storey active and its point projectable.
        const bool placed = tapping && StoreySpot(*floorView, {0.5f, 3.6f, -3.0f}, spot);
        // Built only once a badge has somewhere to appear, so storeys that are never tapped get
        // none.
        if (badge == nullptr && placed) {
            RectTransform& rect = Part("SpeedBadge", &transform());
            const float scale = std::max(0.01f, transform().lossyScale().x);
            rect.SetSizeDelta({96.0f / scale * 0.72f, 44.0f / scale * 0.72f});
            auto& bg = rect.gameObject().AddComponent<engine::Image>();
            Util::SetSprite(&bg, "button_orange", "UI", false);
            bg.SetType(engine::Image::Type::Sliced);
            bg.SetRaycastTarget(false);
            RectTransform& label = Part("Text", &rect);
            label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            label.SetSizeDelta({0.0f, 0.0f});
            badge = &label.gameObject().AddComponent<engine::Text>();
            badge->SetFontSize(30);
            badge->SetAlignment(engine::TextAnchor::MiddleCenter);
            badge->SetColor(ToolMgr::HexToColor("#FFFFFF"));
            badge->SetRaycastTarget(false);
        }
        if (badge != nullptr) {
            engine::GameObject& plate = badge->transform().parent()->gameObject();
            if (plate.activeSelf() != placed) {
                plate.SetActive(placed);
            }
            if (placed) {
                char speed[16];
                const float factor = floor->accSpeed;
                // From 1.995 on the decimal is dropped, so a speed of 2 reads "x2" and not "x2.0",
                // while 1.2 reads "x1.2".
                std::snprintf(speed, sizeof speed, factor >= 1.995f ? "x%.0f" : "x%.1f", factor);
                if (badge->text() != speed) {
                    badge->SetText(speed);
                }
                // Placed anew each frame, because the badge lives on the canvas and has to follow
                // the storey as the view moves.
                plate.transform().SetPosition({spot.x, spot.y, 0.0f});
            }
        }
    }
}

void ActionFeedback::Badges() {
    MainWindow* main = MainWindow::Instance();
    if (main == nullptr) {
        return;
    }
    // The slot is a reference to the member, so the dot is built on the first call with a button
    // and only switched afterwards. As a child of the button it moves and hides with it.
    auto badge = [this](engine::Transform*& slot, engine::Component* button, bool show) {
        if (button == nullptr) {
            return;
        }
        if (slot == nullptr) {
            RectTransform& rect = Part("freeBadge", &button->transform());
            rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            rect.SetAnchoredPosition({-10.0f, -10.0f});
            rect.SetSizeDelta({40.0f, 40.0f});
            auto& dot = rect.gameObject().AddComponent<engine::Image>();
            Util::SetSprite(&dot, "circle", "UI", false);
            dot.SetColor(ToolMgr::HexToColor("#FF4D4D"));
            dot.SetRaycastTarget(false);
            RectTransform& label = Part("Text", &rect);
            label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            label.SetSizeDelta({0.0f, 0.0f});
            auto& text = label.gameObject().AddComponent<engine::Text>();
            text.SetText("!");
            text.SetFontSize(28);
            text.SetAlignment(engine::TextAnchor::MiddleCenter);
            text.SetColor(engine::Color::white());
            text.SetRaycastTarget(false);
            slot = &rect;
        }
        if (slot->gameObject().activeSelf() != show) {
            slot->gameObject().SetActive(show);
        }
    };
    const CEOMgr& ceos = CEOMgr::Instance();
    badge(ceoBadge, main->ceoPanel != nullptr ? main->ceoPanel->btnCEO : nullptr,
          ceos.CanHire() && ceos.GetHireCost() <= 0.0);
    badge(shopBadge, main->btnShop, FreeShopItem());
}

void ActionFeedback::Hint(float dt) {
    // While a build timer runs and nothing can be bought, point at what can be done.
    std::string target;
    engine::Component* control = nullptr;
    MainWindow* main = MainWindow::Instance();
    FactoryView* view = SceneLinks::CurrentFactoryView();
    const FactoryInfo* factory = view != nullptr ? view->factoryInfo : nullptr;
    const FloorInfo* building = factory != nullptr ? factory->GetLastFloor(false) : nullptr;
    // A non-null building implies that factory and view are non-null too, which is why the loop
    // below can use view without a test.
    bool idle = main != nullptr && main->hasOpen && building != nullptr &&
                building->StartUnlockTime() > 0 && building->GetUnlockTimeProgress() < 1.0f &&
                WindowMgr::Instance().openList().size() <= 3;
    if (idle) {
        // One affordable upgrade is enough to end the idle state, as the player then has something
        // to buy.
        for (const auto& [id, floorView] : view->floorViews) {
            const FloorInfo* floor = floorView != nullptr ? floorView->floorInfo : nullptr;
            if (floor != nullptr && floor->Lv() > 0 && floor->Lv() <= 24 && floor->CanUpgrade()) {
                idle = false;
                break;
            }
        }
    }
    // Idle time must be unbroken: a single frame that is not idle starts the count again from 0.
    idleSeconds = idle ? idleSeconds + dt : 0.0f;
    // Reaching the limit needs idle to hold in this very frame, so view is known to be non-null in
    // the last branch. The order is the priority: a mission to collect, then the spin if a reward
    // ad is ready, then the build's skip button.
    if (idleSeconds >= kHintAfter && main != nullptr) {
        if (MissionMgr::Instance().completeCount > 0 && main->btnMission != nullptr &&
            main->btnMission->gameObject().activeInHierarchy()) {
            control = main->btnMission;
            target = "mission";
        } else if (GameServices::Get().isRewardADReady() && main->btnSpin != nullptr &&
                   main->btnSpin->gameObject().activeInHierarchy()) {
            control = main->btnSpin;
            target = "spin";
        } else if (view->factoryUI != nullptr && view->factoryUI->btnAD != nullptr &&
                   view->factoryUI->btnAD->gameObject().activeInHierarchy()) {
            control = view->factoryUI->btnAD;
            target = "skip";
        }
    }
    Vector2 at;
    // A control that cannot be located on screen hides the hint but leaves idleSeconds running, so
    // the hint returns as soon as the control can be found.
    if (control == nullptr || !CentreOnScreen(control, at)) {
        target.clear();
    }
    hintTarget = target;
    if (hint == nullptr && !target.empty()) {
        hint = &Part("Hint", &transform());
        auto& image = hint->gameObject().AddComponent<engine::Image>();
        Util::SetSprite(&image, "hand", "UI", false);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
    }
    if (hint == nullptr) {
        return;
    }
    if (hint->gameObject().activeSelf() != !target.empty()) {
        hint->gameObject().SetActive(!target.empty());
    }
    if (!target.empty()) {
        const float scale = std::max(0.01f, transform().lossyScale().x);
        const float size = 80.0f;
        // The absolute sine keeps the offset between 0 and 10 pixels and repeats about once a
        // second (pi / 3.2 = 0.98 s).
        const float bob = 10.0f * std::fabs(std::sin(clock_ * 3.2f));
        hint->SetSizeDelta({size / scale, size / scale});
        // Puts the hand 8 pixels to the right of the control's centre and 56 to 66 pixels below
        // it, depending on the bob.
        hint->SetPosition({at.x + size * 0.1f, at.y - size * 0.5f - 16.0f - bob, 0.0f});
        hint->SetAsLastSibling();
    }
}
