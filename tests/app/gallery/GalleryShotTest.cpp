// The window gallery's screenshots (taken by the real executable under Xvfb, see
// CMakeLists.txt) probed where each window's own layout puts its titles, value texts and
// buttons: the same window is opened headless at the same screen size, and the screen rects
// of its visible, uncovered texts and buttons are looked up in the shot. A text or a button
// drawn there shows contrast (glyphs and their outline, a button's edge and caption); an empty
// or misplaced window shows a flat patch of scene or mask instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GalleryOpener.h"
#include "app/HeadlessSession.h"
#include "app/PrefsSetup.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Rect.h"
#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "game/ui/BaseWindow.h"
#include "game/ui/WindowMgr.h"
#include "tests/app/support/Screenshot.h"

namespace {

namespace fs = std::filesystem;

// Half a minute into the setup's session, before the save's leave time: nothing is paid or
// offered for time away, as in the windowed shots, which run on a clock before it.
constexpr std::int64_t kSaveClockMs = 1'800'000'030'000;
using engine::Rect;
using engine::Vector2;
using shottest::ScreenRect;
using shottest::Screenshot;

struct Shot {
    std::string window;
    int width;
    int height;
};
void PrintTo(const Shot& shot, std::ostream* out) {
    *out << shot.window << "_" << shot.width << "x" << shot.height;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<Shot> AllShots() {
    std::vector<Shot> shots;
    for (const std::string& window : Split(HW_GALLERY_WINDOWS)) {
        for (const std::string& size : Split(HW_GALLERY_SIZES)) {
            const auto x = size.find('x');
            shots.push_back({window, std::stoi(size.substr(0, x)), std::stoi(size.substr(x + 1))});
        }
    }
    return shots;
}

struct Probe {
    std::string what;  // "text \"Settings\"" or "button Root/BG/btnOk"
    Rect rect;
};

// Up to three texts and two buttons of the window that are shown, on screen and on top.
std::vector<Probe> ProbesOf(BaseWindow& window, engine::World& world, Vector2 screen) {
    engine::UILayoutPass::Run(world);
    const engine::EventSystem* events = engine::EventSystem::current();
    const Rect inside = Rect::MinMax(0, 0, screen.x, screen.y);
    auto usable = [&](engine::GameObject& object, const Rect& r, bool mustHit) {
        if (!object.activeInHierarchy() || engine::CanvasGroup::Resolve(object).alpha < 0.9f ||
            r.width < 8 || r.height < 8 || !inside.Contains({r.x, r.y}) ||
            !inside.Contains({r.xMax(), r.yMax()})) {
            return false;
        }
        const engine::RaycastResult hit =
            events ? events->Raycast(r.center()) : engine::RaycastResult{};
        if (hit.gameObject == nullptr) {
            return !mustHit;
        }
        // On top: what the pointer meets there is the element itself or part of this window.
        return mustHit ? hit.gameObject->transform().IsChildOf(object.transform())
                       : hit.gameObject->transform().IsChildOf(window.transform());
    };
    std::vector<Probe> probes;
    std::vector<engine::Text*> texts;
    window.gameObject().GetComponentsInChildren(texts);
    int textCount = 0;
    for (engine::Text* text : texts) {
        if (textCount >= 3 || text->text().empty()) {
            continue;
        }
        const Rect r = ScreenRect(text->transform());
        if (usable(text->gameObject(), r, false)) {
            probes.push_back({"text \"" + text->text() + "\"", r});
            ++textCount;
        }
    }
    std::vector<engine::Button*> buttons;
    window.gameObject().GetComponentsInChildren(buttons);
    int buttonCount = 0;
    for (engine::Button* button : buttons) {
        const Rect r = ScreenRect(button->transform());
        if (buttonCount < 2 && button->gameObject().name() != "EmptyClose" &&
            usable(button->gameObject(), r, true)) {
            probes.push_back({"button " + button->gameObject().name(), r});
            ++buttonCount;
        }
    }
    return probes;
}

class GalleryShot : public ::testing::TestWithParam<Shot> {};

TEST_P(GalleryShot, TextsAndButtonsAreDrawnWhereTheLayoutPutsThem) {
    const Shot& shot = GetParam();
    const std::string name =
        shot.window + "_" + std::to_string(shot.width) + "x" + std::to_string(shot.height);
    const Screenshot png(std::string(HW_GALLERY_DIR) + "/" + name + ".png");
    ASSERT_TRUE(png.ok()) << "no screenshot " << name << ".png";
    ASSERT_EQ(png.width(), shot.width);
    ASSERT_EQ(png.height(), shot.height);

    // The same window, headless, at the same size, over a copy of the same save.
    const fs::path prefs = fs::path(HW_GALLERY_DIR) / ("probe_" + name + ".sqlite3");
    fs::remove(prefs);
    fs::copy_file(fs::path(HW_GALLERY_DIR) / "base.sqlite3", prefs);
    engine::Resources::SetRoot(HW_SOURCE_ASSETS_DIR);
    app::InstallPrefs(prefs.string());
    // The save's own clock (gallery_setup.txt ran on --clock 1800000000): no time away.
    app::HeadlessSession session(60, kSaveClockMs);
    session.world().screen().SetSize(shot.width, shot.height);
    ASSERT_TRUE(session.Boot("Main", 10.0));
    session.RunFrames(30);
    app::GalleryOpener::OpenForGallery(shot.window);
    session.RunFrames(40);
    BaseWindow* window = WindowMgr::Instance().FindLoaded(shot.window);
    ASSERT_NE(window, nullptr) << shot.window << " did not load";
    ASSERT_TRUE(window->hasOpen) << shot.window << " did not open";

    const std::vector<Probe> probes =
        ProbesOf(*window, session.world(),
                 {static_cast<float>(shot.width), static_cast<float>(shot.height)});
    if (probes.empty()) {
        GTEST_SKIP() << shot.window << " shows no text or button to probe";
    }
    for (const Probe& probe : probes) {
        // The inner part of the element, away from anti-aliased edges.
        const Rect r = probe.rect;
        const Rect inner{r.x + r.width * 0.15f, r.y + r.height * 0.15f, r.width * 0.7f,
                         r.height * 0.7f};
        EXPECT_GE(png.Contrast(inner), 0.2f)
            << shot.window << ": " << probe.what << " at (" << r.x << ", " << r.y << ", " << r.width
            << " x " << r.height << ") looks empty in " << name << ".png";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, GalleryShot, ::testing::ValuesIn(AllShots()),
                         [](const ::testing::TestParamInfo<Shot>& shot) {
                             return shot.param.window + "_" + std::to_string(shot.param.width) +
                                    "x" + std::to_string(shot.param.height);
                         });

}  // namespace
