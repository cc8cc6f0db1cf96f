#include "app/web/WebTestHooks.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/DumpWriter.h"
#include "app/JsonWriter.h"
#include "app/PlayerControls.h"
#include "app/ScriptParser.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasLayerView.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UILayoutPass.h"
#include "engine/platform/web/BrowserApp.h"
#include "game/framework/GameStateMgr.h"
#include "game/scene/BattleMgr.h"

namespace {

// The system clock plus whatever the test moved it by.
class ShiftedClock final : public engine::ClockSource {
public:
    std::int64_t NowUtcMilliseconds() const override {
        return system_.NowUtcMilliseconds() + shiftMs_;
    }
    void Advance(std::int64_t ms) { shiftMs_ += ms; }

private:
    engine::SystemClock system_;
    std::int64_t shiftMs_ = 0;
};

bool g_testPage = false;
ShiftedClock g_clock;
std::string g_answer;  // the last answer handed to the page (valid until the next call)

// clang-format off
EM_JS(int, hw_page_is_test, (), {
    return new URLSearchParams(window.location.search).has('hwtest') ? 1 : 0;
});
// clang-format on

engine::Transform* FindByPath(std::string_view path) {
    // For "Root/child/icon" the world looks up "Root" and its transform resolves "child/icon".
    // Without a slash, find gives npos and substr(0, npos) keeps the whole path as the root's
    // name.
    const std::size_t slash = path.find('/');
    engine::GameObject* root = engine::World::Current().Find(path.substr(0, slash));
    if (!root) {
        return nullptr;
    }
    return slash == std::string_view::npos ? &root->transform()
                                           : root->transform().Find(path.substr(slash + 1));
}

// Prefers the first camera flagged as main and otherwise takes the first one found; null when the
// world has none, which callers must check.
engine::Camera* MainCamera() {
    std::vector<engine::Camera*> cameras;
    engine::World::Current().FindObjectsOfType(cameras);
    for (engine::Camera* c : cameras) {
        if (c->isMain()) {
            return c;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

// The screen box (drawable pixels, bottom-left origin) of an object: a UI element's rectangle,
// or the point a scene object's position projects to.
bool ScreenBox(engine::Transform& t, float& x0, float& y0, float& x1, float& y1) {
    engine::Camera* camera = MainCamera();
    std::array<engine::Vector3, 4> corners{};
    auto* rect = t.gameObject().GetComponent<engine::RectTransform>();
    const auto* canvas = t.gameObject().GetComponentInParent<engine::Canvas>();
    if (rect) {
        corners = rect->GetWorldCorners();
        // Corners on an overlay canvas, or with no canvas above, are taken as screen pixels
        // already; with any other render mode they are world points that need the camera.
        if (canvas && canvas->renderMode() != engine::RenderMode::ScreenSpaceOverlay) {
            if (!camera) {
                return false;
            }
            for (auto& c : corners) {
                c = camera->WorldToScreenPoint(c);
            }
        }
    } else {
        if (!camera) {
            return false;
        }
        corners.fill(camera->WorldToScreenPoint(t.position()));
    }
    // Starts from a real corner rather than zero, which would stretch the box to the origin. The
    // min and max make the result independent of corner order, as a rotated rectangle needs.
    x0 = x1 = corners[0].x;
    y0 = y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return true;
}

std::string HexColor(const engine::Color& c) {
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, printed as 80. The clamp keeps each
    // channel to two hex digits, so "#RRGGBB" and its terminator exactly fill the eight bytes.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// The object named `name` that `object` is or lies under, or null.
const engine::GameObject* OwnerNamed(const engine::GameObject& object, std::string_view name) {
    for (const engine::GameObject* o = &object; o; o = o->parentObject()) {
        if (o->name() == name) {
            return o;
        }
    }
    return nullptr;
}

// The path of `object` below `owner` ("" for the owner itself).
std::string PathBelow(const engine::GameObject& object, const engine::GameObject& owner) {
    std::string path;
    for (const engine::GameObject* o = &object; o && o != &owner; o = o->parentObject()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return path;
}

// One of the driver's control commands (what a player's press of that control does).
std::string PlayControl(const app::ScriptCommand& c, app::PlayerControls& controls) {
    const int id = static_cast<int>(c.id);
    switch (c.op) {
        case app::ScriptOp::Unlock:
            return controls.Unlock(id);
        case app::ScriptOp::Upgrade:
            return controls.Upgrade(id);
        case app::ScriptOp::Tap:
            return controls.Tap(id);
        case app::ScriptOp::Collect:
            return controls.Collect();
        case app::ScriptOp::GiveGold:
            // The amount to give arrives in the command's seconds field.
            controls.GiveGold(c.seconds);
            return {};
        case app::ScriptOp::GiveDiamond:
            controls.GiveDiamond(c.seconds);
            return {};
        default:
            return "not a control of the test page";
    }
}

}  // namespace

namespace app {

void InstallWebTestHooks() {
    g_testPage = hw_page_is_test() != 0;
    if (g_testPage) {
        engine::Clock::SetSource(&g_clock);
        engine::Log::Info("web: test page, test hooks on");
    }
}

}  // namespace app

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* hw_test_state() {
    if (!g_testPage) {
        return "{}";
    }
    const engine::BrowserStats& stats = engine::CurrentBrowserStats();
    const bool inMain = GameStateMgr::Instance().curState == GameState::Main &&
                        BattleMgr::Instance().state == BattleState::Game;
    // uordblks is the number of bytes currently allocated through malloc, not the size of the
    // whole heap.
    const struct mallinfo heap = mallinfo();
    // The dump goes in without quotes or escaping, so it has to be valid JSON by itself.
    g_answer = "{\"inMain\":" + std::string(inMain ? "true" : "false") +
               ",\"frames\":" + std::to_string(stats.frames) +
               ",\"averageFrameMs\":" + std::to_string(stats.averageFrameMs) +
               ",\"worstFrameMs\":" + std::to_string(stats.worstFrameMs) +
               ",\"heapBytes\":" + std::to_string(heap.uordblks) +
               ",\"dump\":" + app::DumpWriter::Write({}) + "}";
    return g_answer.c_str();
}

// Where the object at `path` ("Root/child/...") is: CSS pixels from the canvas's top-left
// corner, {"found":false} when there is no such object or no camera to project it.
EMSCRIPTEN_KEEPALIVE const char* hw_test_find(const char* path) {
    if (!g_testPage) {
        return "{}";
    }
    engine::Transform* t = FindByPath(path);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!t || !ScreenBox(*t, x0, y0, x1, y1)) {
        return "{\"found\":false}";
    }
    // Ratios below 1 count as 1, so the division never enlarges the coordinates.
    const float ratio = static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio()));
    // Needed to turn bottom-left pixels into top-left ones: with h = 600, y1 = 500 and a ratio of
    // 2, top is (600 - 500) / 2 = 50.
    const float h = static_cast<float>(engine::World::Current().screen().height());
    const auto* mesh = t->gameObject().GetComponent<engine::MeshRenderer>();
    g_answer = "{\"found\":true,\"active\":" +
               std::string(t->gameObject().activeInHierarchy() ? "true" : "false") +
               (mesh ? ",\"color\":\"" + HexColor(mesh->color()) + "\"" : std::string()) +
               ",\"left\":" + std::to_string(x0 / ratio) +
               ",\"top\":" + std::to_string((h - y1) / ratio) +
               ",\"width\":" + std::to_string((x1 - x0) / ratio) +
               ",\"height\":" + std::to_string((y1 - y0) / ratio) + "}";
    return g_answer.c_str();
}

// What the interface draws under every object named `name` (a canvas, a window, a panel),
// walked as the drawing walks it: a JSON array with, per element in draw order, "owner" (the
// instance id of that object), "path" below it, "kind" ("text" or "image"), "world" (on a
// world-space canvas), the "left", "top", "width", "height" of its screen box in CSS pixels
// from the canvas's top-left (cut to its mask), its "color" and, for a text, its "text".
EMSCRIPTEN_KEEPALIVE const char* hw_test_graphics(const char* name) {
    if (!g_testPage) {
        return "[]";
    }
    engine::World& world = engine::World::Current();
    engine::UILayoutPass::Run(world);
    std::vector<engine::Canvas*> layers;
    engine::Canvas::GetSortedLayers(world, layers);
    const engine::Vector2 screen = engine::UILayoutPass::ScreenSize(world);
    const float ratio = static_cast<float>(std::max(1.0, emscripten_get_device_pixel_ratio()));
    const std::string_view wanted(name);
    app::JsonWriter out;
    out.BeginArray();
    for (engine::Canvas* layer : layers) {
        const engine::CanvasLayerView view(*layer, screen);
        if (!view.usable()) {
            continue;
        }
        view.Walk([&](const engine::CanvasElementVisit& v) {
            const engine::GameObject& object = v.graphic.gameObject();
            const engine::GameObject* owner = OwnerNamed(object, wanted);
            if (v.hidden || !owner || !v.graphic.rectTransform()) {
                return;
            }
            engine::Color color = v.graphic.color();
            const engine::Color tint = v.graphic.tint();
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b,
                     color.a * tint.a * v.group.alpha};
            engine::Rect box = view.ScreenBounds(*v.graphic.rectTransform());
            if (v.clipped) {
                box = engine::Rect::Intersect(box, v.clip);
            }
            out.BeginObject();
            out.Key("owner");
            out.Value(static_cast<std::int64_t>(owner->GetInstanceID()));
            out.Key("path");
            out.Value(PathBelow(object, *owner));
            const auto* text = dynamic_cast<const engine::Text*>(&v.graphic);
            out.Key("kind");
            out.Value(text ? "text" : "image");
            out.Key("world");
            out.Value(!view.screenSpace());
            out.Key("left");
            out.Value(box.xMin() / ratio);
            out.Key("top");
            out.Value((screen.y - box.yMax()) / ratio);
            out.Key("width");
            out.Value(std::max(0.0f, box.width) / ratio);
            out.Key("height");
            out.Value(std::max(0.0f, box.height) / ratio);
            out.Key("color");
            out.Value(HexColor(color));
            out.Key("alpha");
            out.Value(color.a);
            if (text) {
                out.Key("text");
                out.Value(text->text());
            }
            out.EndObject();
        });
    }
    out.EndArray();
    g_answer = out.str();
    return g_answer.c_str();
}

// Plays driver commands ("unlock 1", "collect", "give gold 100"; one per line) through the
// game's controls; answers "" or why a command had no effect.
EMSCRIPTEN_KEEPALIVE const char* hw_test_control(const char* script) {
    if (!g_testPage) {
        return "not a test page";
    }
    const app::ParsedScript parsed = app::ScriptParser::Parse(script);
    // A script that fails to parse plays none of its commands.
    if (!parsed.error.empty()) {
        g_answer = parsed.error;
        return g_answer.c_str();
    }
    app::PlayerControls controls;
    g_answer.clear();
    for (const app::ScriptCommand& c : parsed.commands) {
        const std::string why = PlayControl(c, controls);
        if (!why.empty()) {
            g_answer +=
                (g_answer.empty() ? "" : "; ") + ("line " + std::to_string(c.line) + ": " + why);
        }
    }
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void hw_test_max_frame_step(double seconds) {
    if (g_testPage) {
        engine::SetMaxFrameStep(static_cast<float>(seconds));
    }
}

EMSCRIPTEN_KEEPALIVE void hw_test_advance_clock(double seconds) {
    if (g_testPage) {
        // Fractions of a millisecond are cut off: 1.5 seconds adds 1500 ms, 0.0004 adds nothing.
        // Repeated calls accumulate.
        g_clock.Advance(static_cast<std::int64_t>(seconds * 1000.0));
    }
}

}  // extern "C"
