#pragma once
// ShowcaseWidgets: small factory of the showcase's UI elements — rects placed by a layout box,
// images from the UI atlas, labels in the shipped Open Sans faces, and sliced buttons with a
// label — so the builder reads as a list of what is on screen.

#include <memory>
#include <string>
#include <string_view>

#include "app/ShowcaseLayout.h"
#include "engine/core/Color.h"
#include "engine/gfx/TextLayout.h"
#include "engine/gui/Image.h"

namespace engine {
class Button;
class Font;
class RectTransform;
class Sprite;
class Text;
class Transform;
class World;
}  // namespace engine

namespace app {

class ShowcaseWidgets {
public:
    explicit ShowcaseWidgets(engine::World& world);

    // An empty element placed by `box` under `parent`.
    engine::RectTransform& Rect(std::string name, engine::Transform& parent,
                                const ShowcaseLayout::Box& box);
    // An image of the UI atlas sprite `sprite` ("" = plain colour); sliced when the sprite has
    // a border and `type` asks for it.
    engine::Image& Image(std::string name, engine::Transform& parent,
                         const ShowcaseLayout::Box& box, std::string_view sprite,
                         engine::Image::Type type = engine::Image::Type::Simple,
                         engine::Color color = engine::Color::white());
    // A label that lets the pointer through to what lies below.
    engine::Text& Label(std::string name, engine::Transform& parent, const ShowcaseLayout::Box& box,
                        std::string_view text, int size, engine::Color color, bool bold = false,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A sliced button sprite with a white, outlined bold label across it; pressing scales it.
    engine::Button& Button(std::string name, engine::Transform& parent,
                           const ShowcaseLayout::Box& box, std::string_view sprite,
                           std::string_view label, int labelSize);

    // The sprite "Atlas/UI/<name>" (null, logged, when missing).
    static std::shared_ptr<const engine::Sprite> Sprite(std::string_view name);

private:
    engine::World& world_;
    std::shared_ptr<const engine::Font> regular_;
    std::shared_ptr<const engine::Font> bold_;
};

// Colours of the showcase, shared by the builder and its tests.
namespace ShowcaseColors {
inline constexpr engine::Color kInk{0.176f, 0.141f, 0.251f, 1};       // #2d2440, dark text
inline constexpr engine::Color kOutline{0.12f, 0.09f, 0.2f, 1};       // label outlines
inline constexpr engine::Color kBarGreen{0.424f, 0.831f, 0.361f, 1};  // #6cd45c, crates bar
inline constexpr engine::Color kTicker{1.0f, 0.647f, 0.239f, 1};      // #ffa53d, ticker strip
inline constexpr engine::Color kTickerInk{0.35f, 0.16f, 0.02f, 1};    // ticker text
}  // namespace ShowcaseColors

}  // namespace app
