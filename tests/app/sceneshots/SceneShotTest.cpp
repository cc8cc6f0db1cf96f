// The factory scene's screenshots (taken by the real executable under Xvfb, see
// CMakeLists.txt) probed where the scene's own layout and camera put things: the same scripts
// are replayed headless at the same screen size, and at each `shot` line the driver calls back
// so the probes are worked out from the live scene: a panel button's rect on its world-space
// canvas projected through the scene camera, a floor's slab front projected from its place in
// the tower, the ship's deck, the portal's base. Each probe checks the colour family drawn
// there (a green unlock button, blue upgrade and diamond buttons, the orange advertisement
// skip, warm wood and gold for slabs and deck) against what a missing or misframed scene would
// show instead: sky, sea or the wrong panel. The full factory's frame also stays within the
// budget of 150 draw calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Rect.h"
#include "engine/gfx/TextMesh.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FxEarnProxy.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/app/support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// The screen of the replay in progress (the tablet's shots are 768x1024).
int gWidth = kWidth;
int gHeight = kHeight;
// Half a minute into the setup's session (it ran on --clock 1800000000), before the save's
// leave time: no time away is paid or offered, as in the window, which runs on a clock before
// it.
constexpr std::int64_t kSaveClockMs = 1'800'000'030'000;

enum class Family { Grey, Warm, Green, Blue, Purple };
const char* Name(Family f) {
    switch (f) {
        case Family::Grey:
            return "grey";
        case Family::Warm:
            return "warm (red, orange, yellow, wood)";
        case Family::Green:
            return "green";
        case Family::Blue:
            return "blue";
        case Family::Purple:
            return "purple";
    }
    return "?";
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// The colour family of a colour by its hue; pale or dark colours without hue are grey.
Family FamilyOf(Rgb c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    if (high - low < 0.12f) {
        return Family::Grey;
    }
    float hue = 0.0f;
    const float d = high - low;
    if (high == c.r) {
        hue = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    } else if (high == c.g) {
        hue = 60.0f * ((c.b - c.r) / d + 2.0f);
    } else {
        hue = 60.0f * ((c.r - c.g) / d + 4.0f);
    }
    if (hue < 65.0f || hue >= 330.0f) {
        return Family::Warm;
    }
    if (hue < 165.0f) {
        return Family::Green;
    }
    if (hue < 260.0f) {
        return Family::Blue;
    }
    return Family::Purple;
}

// The mean colour of a shot over a rect.
Rgb Mean(const shottest::Screenshot& png, const Rect& r) {
    Rgb sum;
    int n = 0;
    for (float y = std::floor(r.y) + 0.5f; y < r.yMax(); y += 1) {
        for (float x = std::floor(r.x) + 0.5f; x < r.xMax(); x += 1) {
            const engine::Color c = png.At({x, y});
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    }
    n = std::max(n, 1);
    return {sum.r / n, sum.g / n, sum.b / n};
}

// What one probe expects: a colour family over a rect (or, with `notFamily`, anything but
// it), or (contrast) glyphs drawn there; with `same`, the same pixels as in that other shot.
struct Probe {
    std::string what;
    Rect rect;
    Family family = Family::Grey;
    bool contrast = false;
    bool notFamily = false;
    std::string same;
    float minLuma = 0.0f;  // the mean colour at least this bright (a lit star, not a grey one)
};

bool OnScreen(const Rect& r) {
    const Rect screen = Rect::MinMax(0, 0, static_cast<float>(gWidth), static_cast<float>(gHeight));
    return r.width >= 4 && r.height >= 4 && screen.Contains({r.x, r.y}) &&
           screen.Contains({r.xMax(), r.yMax()});
}

// The screen rect of a node of a world-space canvas, through the camera.
Rect ScreenRect(const engine::Camera& camera, const engine::Transform& node) {
    const auto corners = static_cast<const engine::RectTransform&>(node).GetWorldCorners();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& corner : corners) {
        const Vector3 s = camera.WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// The middle of a rect (a button's body beside its caption and rim).
Rect Inner(const Rect& r, float share) {
    const Vector2 c = r.center();
    return {c.x - r.width * share * 0.5f, c.y - r.height * share * 0.5f, r.width * share,
            r.height * share};
}

// A small patch around a world point.
Rect Patch(const engine::Camera& camera, Vector3 world, float half = 3.0f) {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return {s.x - half, s.y - half, 2 * half, 2 * half};
}

// The art frame (x along the tower's front, y up, -z toward the camera), from the ship's hull.
struct ArtFrame {
    Vector3 right, up, front;
};
ArtFrame ArtFrameOf(const FactoryView& view) {
    const engine::Transform* hull = view.transform().Find("fishShip/fishShip/Art");
    if (!hull) {
        ADD_FAILURE() << "the factory has no ship";
        return {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}};
    }
    return {hull->TransformDirection({1, 0, 0}), hull->TransformDirection({0, 1, 0}),
            hull->TransformDirection({0, 0, -1})};
}

// The slab's front lip of floor `place`, on its right half (left of it stands the water tank).
Vector3 SlabFront(const FactoryView& view, int place) {
    const ArtFrame art = ArtFrameOf(view);
    const Vector3 origin = view.FloorParent->TransformPoint(view.FloorPosition(place));
    return origin + art.right * 2.5f + art.front * 3.05f - art.up * 0.3f;
}

using Probes = std::map<std::string, std::vector<Probe>>;

// The top bar's rect on the screen, from its live layout.
Rect TopBar() {
    BaseWindow* top = WindowMgr::Instance().FindLoaded("TopDataWindow");
    const engine::Transform* node = top ? top->transform().Find("Root/up") : nullptr;
    if (!node) {
        ADD_FAILURE() << "no top bar";
        return {};
    }
    engine::UILayoutPass::Run(top->world());
    return shottest::ScreenRect(*node);
}

void AddButton(std::vector<Probe>& out, const engine::Camera& camera, const engine::Button* b,
               const std::string& what, Family family) {
    if (!b || !b->gameObject().activeInHierarchy()) {
        ADD_FAILURE() << what << " is not shown";
        return;
    }
    out.push_back({what, Inner(ScreenRect(camera, b->transform()), 0.7f), family});
}

// The probes of one shot, from the headless twin's scene in the frame the window saved.
void ProbesAt(const std::string& shot, Probes& probes) {
    std::vector<Probe>& out = probes[shot];
    FactoryView* view = FactoryCtrl::Instance().CurrentView();
    const engine::Camera* camera = CameraCtrl::Instance().m_camera;
    ASSERT_NE(view, nullptr) << shot;
    ASSERT_NE(camera, nullptr) << shot;
    FactoryUI* panel = view->factoryUI;
    ASSERT_NE(panel, nullptr) << shot;
    if (shot == "fresh.png") {
        AddButton(out, *camera, panel->btnUnlock, "the free first floor's unlock button",
                  Family::Green);
        const engine::Transform* hull = view->transform().Find("fishShip/fishShip/Art");
        ASSERT_NE(hull, nullptr);
        out.push_back({"the ship's deck", Patch(*camera, hull->TransformPoint({-3, 1.62f, 0})),
                       Family::Warm});
    } else if (shot == "timed.png") {
        AddButton(out, *camera, panel->btnSkip, "the build timer's diamond skip", Family::Blue);
        AddButton(out, *camera, panel->btnAD, "the build timer's advertisement skip", Family::Warm);
        ASSERT_NE(panel->txtTime, nullptr);
        out.push_back({"the build timer's time left",
                       Inner(ScreenRect(*camera, panel->txtTime->transform()), 0.8f), Family::Grey,
                       true});
        // The open floors below it: their panels' upgrade buttons, blue while affordable.
        for (const auto& [id, floor] : view->floorViews) {
            if (floor && floor->floorUI && floor->floorUI->btnUpgrade) {
                AddButton(out, *camera, floor->floorUI->btnUpgrade,
                          "floor " + std::to_string(id) + "'s upgrade button", Family::Blue);
            }
        }
    } else if (shot == "full.png") {
        // Every floor whose panel is whole between the HUD's bars (the lower ones at 9:16).
        int shown = 0;
        for (const auto& [id, floor] : view->floorViews) {
            if (!floor || !floor->floorUI || !floor->floorUI->btnUpgrade) {
                continue;
            }
            const Rect button = ScreenRect(*camera, floor->floorUI->btnUpgrade->transform());
            if (!OnScreen(button) || button.y < 140.0f || button.yMax() > kHeight - 100.0f) {
                continue;
            }
            const int place = (id - 1) % 10 + 1;
            out.push_back({"floor " + std::to_string(place) + "'s upgrade button (Max)",
                           Inner(button, 0.7f), Family::Blue});
            out.push_back({"floor " + std::to_string(place) + "'s slab",
                           Patch(*camera, SlabFront(*view, place)), Family::Warm});
            ++shown;
        }
        EXPECT_GE(shown, 2) << "floors with their panel on screen";
    } else if (shot == "burst.png") {
        // The upgrade's coins pop by the panel; the storey behind the worker keeps its own
        // colours (a coin drawn at world scale covered it, and half the screen, in gold).
        const ArtFrame art = ArtFrameOf(*view);
        const Vector3 origin = view->FloorParent->TransformPoint(view->FloorPosition(1));
        for (const float up : {2.5f, 4.0f}) {
            Probe p{"floor 1's storey behind its worker, " + std::to_string(up) + " up",
                    Patch(*camera, origin - art.right * 2.5f + art.up * up, 4.0f), Family::Warm};
            p.notFamily = true;
            out.push_back(p);
        }
        const FloorView* floor = view->floorViews.count(1) ? view->floorViews.at(1) : nullptr;
        ASSERT_NE(floor, nullptr);
        AddButton(out, *camera, floor->floorUI->btnUpgrade, "floor 1's upgrade button",
                  Family::Blue);
    } else if (shot == "earn.png") {
        // Every earnings text shown: glyphs with their outline, at least 20 pixels an em.
        int texts = 0;
        for (const auto& [id, floor] : view->floorViews) {
            for (const FxEarnProxy* fx : floor->fxEarnPool) {
                if (fx->canUse || !fx->txtEarn || !fx->txtEarn->isActiveAndEnabled()) {
                    continue;
                }
                const engine::Transform& t = fx->txtEarn->transform();
                const float em =
                    fx->txtEarn->fontSize() * fx->txtEarn->unitsPerPixel() * t.lossyScale().y;
                const Vector3 at = camera->WorldToScreenPoint(t.position());
                const Vector3 top =
                    camera->WorldToScreenPoint(t.position() + camera->transform().up() * em);
                const float height = std::hypot(top.x - at.x, top.y - at.y);
                EXPECT_GE(height, 20.0f) << "an earnings text " << height << " px tall";
                out.push_back(
                    {"the earnings text " + fx->txtEarn->text(),
                     {at.x - height * 0.8f, at.y - height * 0.35f, height * 1.6f, height * 0.7f},
                     Family::Grey,
                     true});
                ++texts;
            }
        }
        EXPECT_GT(texts, 0) << "no earnings text shown";
    } else if (shot == "second.png" || shot == "tablet_second.png") {
        // The next lock panel whole below the top bar, its permit button green; on the tablet
        // floor 2's panel header is not under the (green) new-floor shortcut.
        const Rect top = TopBar();
        EXPECT_LE(ScreenRect(*camera, panel->BuildingPermit->transform()).yMax(), top.y)
            << shot << ": the lock panel reaches under the top bar";
        AddButton(out, *camera, panel->btnBuilding, "the next floor's permit button",
                  Family::Green);
        for (const auto& [id, floor] : view->floorViews) {
            Probe p{"floor " + std::to_string(id) + "'s level text",
                    Inner(ScreenRect(*camera, floor->floorUI->txtLv->transform()), 0.8f),
                    Family::Green};
            p.notFamily = true;
            if (OnScreen(p.rect) && p.rect.yMax() < top.y) {
                out.push_back(p);
            }
        }
    } else if (shot == "pile.png") {
        const engine::Transform* box = view->boxList.empty() ? nullptr : view->boxList[0];
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->gameObject().activeSelf()) << "no box piled";
        out.push_back({"box 0 on the deck", Patch(*camera, box->position() + Vector3{0, 0.5f, 0}),
                       Family::Warm});
    } else if (shot == "boxes.png") {
        // Where the boxes fly to under the hovering carrier: as before the collection (a box
        // left there in mid-air shows instead).
        ASSERT_NE(view->carModel, nullptr);
        const engine::Transform* parent = view->carModel->parent();
        const Vector3 hover =
            parent ? parent->TransformPoint(view->defaultCarPos) : view->defaultCarPos;
        for (size_t i = 0; i < view->carBoxItems.size(); ++i) {
            const Vector3 slot =
                hover + (view->carBoxItems[i]->position() - view->carModel->position());
            Probe p{"carrier slot " + std::to_string(i) + "'s place",
                    Patch(*camera, slot + Vector3{0, 0.5f, 0}), Family::Grey};
            p.same = "pile.png";
            out.push_back(p);
        }
    } else if (shot == "tower.png") {
        // The first factory's floors (level 25: five stars), not the second's (level 1) drawn
        // over them.
        for (int id : {1, 2}) {
            ASSERT_EQ(view->floorViews.count(id), 1u);
            const FloorUI& ui = *view->floorViews.at(id)->floorUI;
            ASSERT_EQ(ui.starList.size(), 5u);
            Probe star{"floor " + std::to_string(id) + "'s fifth star",
                       Inner(ScreenRect(*camera, *ui.starList[4]), 0.5f), Family::Warm};
            star.minLuma = 0.5f;  // lit gold; a grey star blended over it reads about 0.35
            out.push_back(star);
        }
    } else if (shot == "portal.png") {
        const auto portal = FactoryCtrl::Instance().portalDic.find("Portal_101");
        ASSERT_NE(portal, FactoryCtrl::Instance().portalDic.end());
        ASSERT_TRUE(portal->second->activeInHierarchy()) << "the portal is not shown";
        const engine::Transform* art = portal->second->transform().Find("Scene/Art");
        const engine::Transform* cameraNode = portal->second->transform().Find("PortalCamera");
        ASSERT_NE(art, nullptr);
        ASSERT_NE(cameraNode, nullptr);
        const auto* portalCamera = cameraNode->gameObject().GetComponent<engine::Camera>();
        ASSERT_NE(portalCamera, nullptr);
        // The portal's base, under the new-world window: the first world's green.
        out.push_back({"the portal's base",
                       Patch(*portalCamera, art->TransformPoint({0, 0.4f, -1.5f})), Family::Green});
    }
}

// Plays a script headless at the shots' size, collecting the probes at each shot line.
Probes Replay(const std::string& script, const std::string& prefs, std::int64_t clockMs,
              int width = kWidth, int height = kHeight) {
    gWidth = width;
    gHeight = height;
    std::ifstream in(std::string(HW_SCENESHOTS_SCRIPTS) + "/" + script);
    std::stringstream text;
    text << in.rdbuf();
    const app::ParsedScript parsed = app::ScriptParser::Parse(text.str());
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    if (prefs.empty()) {
        app::InstallTemporaryPrefs();
    } else {
        app::InstallPrefs(prefs);
    }
    Probes probes;
    app::DriverOptions options;
    options.clockStartMs = clockMs;
    options.width = width;
    options.height = height;
    options.strict = true;  // a line with no effect fails the replay
    options.onShot = [&](app::HeadlessSession&, const std::string& file) {
        ProbesAt(file, probes);
    };
    std::ostringstream out;
    std::ostringstream err;
    const app::DriverOutcome outcome = app::ScriptDriver(out, err).Run(options, parsed.commands);
    EXPECT_EQ(outcome.exitCode, 0) << err.str();
    return probes;
}

void Check(const std::string& shot, const std::vector<Probe>& probes) {
    const shottest::Screenshot png(std::string(HW_SCENESHOTS_DIR) + "/" + shot);
    ASSERT_TRUE(png.ok()) << "no screenshot " << shot;
    ASSERT_EQ(png.width(), gWidth);
    ASSERT_EQ(png.height(), gHeight);
    ASSERT_FALSE(probes.empty()) << "nothing to probe in " << shot;
    for (const Probe& probe : probes) {
        EXPECT_TRUE(OnScreen(probe.rect)) << shot << ": " << probe.what << " is off screen";
        if (probe.contrast) {
            EXPECT_GT(png.Contrast(probe.rect), 0.3f) << shot << ": no text on " << probe.what;
            continue;
        }
        if (!probe.same.empty()) {
            const shottest::Screenshot other(std::string(HW_SCENESHOTS_DIR) + "/" + probe.same);
            ASSERT_TRUE(other.ok()) << "no screenshot " << probe.same;
            EXPECT_LT(png.Difference(other, probe.rect), 0.12f)
                << shot << ": " << probe.what << " at (" << probe.rect.center().x << ", "
                << probe.rect.center().y << ") differs from " << probe.same;
            continue;
        }
        const Rgb c = Mean(png, probe.rect);
        if (probe.minLuma > 0.0f) {
            EXPECT_GE(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, probe.minLuma)
                << shot << ": " << probe.what << " is too dark (" << c.r << ", " << c.g << ", "
                << c.b << ")";
        }
        if (probe.notFamily) {
            EXPECT_NE(FamilyOf(c), probe.family)
                << shot << ": " << probe.what << " at (" << probe.rect.center().x << ", "
                << probe.rect.center().y << ") shows (" << c.r << ", " << c.g << ", " << c.b
                << "), " << Name(FamilyOf(c));
            continue;
        }
        EXPECT_EQ(FamilyOf(c), probe.family)
            << shot << ": " << probe.what << " at (" << probe.rect.center().x << ", "
            << probe.rect.center().y << ") shows (" << c.r << ", " << c.g << ", " << c.b << "), "
            << Name(FamilyOf(c)) << ", not " << Name(probe.family);
    }
}

TEST(SceneGalleryShot, AFreshGameShowsTheFreeFirstFloorAndTheShip) {
    const Probes probes = Replay("scene_fresh.txt", "", 1'800'000'000'000);
    ASSERT_EQ(probes.count("fresh.png"), 1u);
    Check("fresh.png", probes.at("fresh.png"));
}

TEST(SceneGalleryShot, TheFullFactoryATimedFloorAndThePortalAreDrawnWhereTheSceneSays) {
    const fs::path prefs = fs::path(HW_SCENESHOTS_DIR) / "probe.sqlite3";
    fs::remove(prefs);
    fs::copy_file(fs::path(HW_SCENESHOTS_DIR) / "setup.sqlite3", prefs);
    const Probes probes = Replay("scene_tour.txt", prefs.string(), kSaveClockMs);
    for (const char* shot : {"full.png", "timed.png", "portal.png"}) {
        ASSERT_EQ(probes.count(shot), 1u) << shot;
        Check(shot, probes.at(shot));
    }
}

// A fresh game's first minute: an upgrade's coin burst stays by its panel, the earnings texts
// can be read, and once the second floor opens its next lock panel shows whole below the top
// bar (on the tablet too, with floor 2's panel clear of the new-floor shortcut).
TEST(SceneGalleryShot, TheFirstMinuteShowsSmallCoinsReadableEarningsAndTheNextLockPanel) {
    const Probes probes = Replay("scene_first.txt", "", 1'800'000'000'000);
    for (const char* shot : {"burst.png", "earn.png", "second.png"}) {
        ASSERT_EQ(probes.count(shot), 1u) << shot;
        Check(shot, probes.at(shot));
    }
    const Probes tablet = Replay("scene_tablet.txt", "", 1'800'000'000'000, 768, 1024);
    ASSERT_EQ(tablet.count("tablet_second.png"), 1u);
    Check("tablet_second.png", tablet.at("tablet_second.png"));
}

// Paging away during the carrier's collection and back: no box is left where it flew to.
TEST(SceneGalleryShot, ACollectionCutByPagingLeavesNoBoxInTheAir) {
    const fs::path prefs = fs::path(HW_SCENESHOTS_DIR) / "probe_boxes.sqlite3";
    fs::remove(prefs);
    fs::copy_file(fs::path(HW_SCENESHOTS_DIR) / "pile.sqlite3", prefs);
    const Probes probes = Replay("scene_boxes.txt", prefs.string(), 1'800'000'140'000);
    for (const char* shot : {"pile.png", "boxes.png"}) {
        ASSERT_EQ(probes.count(shot), 1u) << shot;
        Check(shot, probes.at(shot));
    }
}

// Another factory's build timer ran out while the game was closed: the first factory is shown
// alone, not the second's floors over it.
TEST(SceneGalleryShot, AnotherFactorysTimerShowsNothingOverTheFactoryOnScreen) {
    const fs::path prefs = fs::path(HW_SCENESHOTS_DIR) / "probe_tower.sqlite3";
    fs::remove(prefs);
    fs::copy_file(fs::path(HW_SCENESHOTS_DIR) / "tower.sqlite3", prefs);
    const Probes probes = Replay("scene_tower.txt", prefs.string(), 1'800'090'000'000);
    ASSERT_EQ(probes.count("tower.png"), 1u);
    Check("tower.png", probes.at("tower.png"));
}

TEST(SceneGalleryShot, TheFullFactoryDrawsInAtMost150Calls) {
    std::ifstream in(std::string(HW_SCENESHOTS_DIR) + "/tour.log");
    std::stringstream text;
    text << in.rdbuf();
    std::smatch match;
    const std::string log = text.str();
    ASSERT_TRUE(std::regex_search(log, match, std::regex("shot full\\.png: ([0-9]+) draw calls")))
        << "the window's run printed no draw calls for full.png";
    EXPECT_LE(std::stoi(match[1].str()), 150) << match[0].str();
}

}  // namespace
