#pragma once
// Shared set-up of the UI tests: a world with a screen, canvases and elements made in code,
// and pointer gestures pushed through the real input queue and frame loop.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gfx/Font.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/UILayoutPass.h"

namespace engine::testing_gui {

// The shipped UI font, read from the source tree's assets (null when it cannot be read).
inline std::shared_ptr<const Font> LoadFont() {
    std::ifstream in(std::string(HW_SOURCE_ASSETS_DIR) + "/Fonts/OpenSans-Regular.ttf",
                     std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Font::FromTtf(bytes.str(), "OpenSans-Regular");
}

class GuiTest : public ::testing::Test {
protected:
    GuiTest() {
        world.MakeCurrent();
        world.screen().SetSize(750, 1334);
    }

    // A screen-space overlay canvas with a scaler at the 750 x 1334 reference.
    Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, bool scaler = true) {
        GameObject& go = world.CreateGameObject(name, std::make_unique<RectTransform>());
        auto& canvas = go.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        if (scaler) {
            go.AddComponent<CanvasScaler>();
        }
        return canvas;
    }

    RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 anchoredPosition,
                            Vector2 size, Vector2 anchorMin = {0.5f, 0.5f},
                            Vector2 anchorMax = {0.5f, 0.5f}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& go = world.CreateGameObject(name, std::make_unique<RectTransform>(), &parent);
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    // A plain white image of `size` centred at `position` (from the parent's centre).
    Image& MakeImage(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
        RectTransform& rt = MakeRect(name, parent, position, size);
        return rt.gameObject().AddComponent<Image>();
    }

    void Layout() { UILayoutPass::Run(world); }
    void Frame() { world.Tick(1.0f / 60.0f); }

    // Screen pixels of a point given in reference units from the centre of a 750 x 1334 screen.
    void Down(Vector2 screen) {
        world.input().PushPointerDown(screen);
        Frame();
    }
    void Move(Vector2 screen) {
        world.input().PushPointerMove(screen);
        Frame();
    }
    void Up(Vector2 screen) {
        world.input().PushPointerUp(screen);
        Frame();
    }
    void Tap(Vector2 screen) {
        Down(screen);
        Up(screen);
    }

    World world;
    EventSystem events{world};
};

}  // namespace engine::testing_gui
