/*
 * Makes the showcase's UI elements as objects in the given world, each placed by a layout box.
 * Rect creates the object, Image and Label add their component to such a rect, and Button joins an
 * Image with a Label stretched over it. The returned references point at components of the new
 * objects, so callers can go on adjusting them. The two fonts are loaded once per factory, while
 * sprites are looked up by name for each image.
 */
#include "app/ShowcaseWidgets.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace app {

using engine::Color;

ShowcaseWidgets::ShowcaseWidgets(engine::World& world)
    : world_(world),
      regular_(engine::Resources::Load<engine::Font>("Fonts/OpenSans-Regular")),
      bold_(engine::Resources::Load<engine::Font>("Fonts/OpenSans-Bold")) {
    if (!bold_) {
        bold_ = regular_;  // the label still reads, only thinner
    }
}

engine::RectTransform& ShowcaseWidgets::Rect(std::string name, engine::Transform& parent,
                                             const ShowcaseLayout::Box& box) {
    engine::GameObject& object = world_.CreateGameObject(
        std::move(name), std::make_unique<engine::RectTransform>(), &parent);
    // The cast holds because the object was created with a RectTransform just above.
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    rect.SetAnchors(box.anchorMin, box.anchorMax);
    rect.SetPivot(box.pivot);
    // The size adds to the span between the anchors: a -24 across a parent 750 wide gives 726,
    // while with both anchors in one point it is the size itself.
    rect.SetSizeDelta(box.size);
    rect.SetAnchoredPosition(box.position);
    return rect;
}

engine::Image& ShowcaseWidgets::Image(std::string name, engine::Transform& parent,
                                      const ShowcaseLayout::Box& box, std::string_view sprite,
                                      engine::Image::Type type, Color color) {
    engine::RectTransform& rect = Rect(std::move(name), parent, box);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    // An empty name skips the lookup, so a plain coloured image isn't logged as a missing sprite.
    if (!sprite.empty()) {
        image.SetSprite(Sprite(sprite));
    }
    image.SetType(type);
    image.SetColor(color);
    return image;
}

engine::Text& ShowcaseWidgets::Label(std::string name, engine::Transform& parent,
                                     const ShowcaseLayout::Box& box, std::string_view text,
                                     int size, Color color, bool bold,
                                     engine::TextAnchor alignment) {
    engine::RectTransform& rect = Rect(std::move(name), parent, box);
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetFont(bold ? bold_ : regular_);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetText(text);
    // A press on a button's caption thus reaches the button's image underneath.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& ShowcaseWidgets::Button(std::string name, engine::Transform& parent,
                                        const ShowcaseLayout::Box& box, std::string_view sprite,
                                        std::string_view label, int labelSize) {
    // The name is copied here, as it is still needed for the label, where it is moved from: "Add"
    // also gives "Add Label".
    engine::Image& image = Image(name, parent, box, sprite, engine::Image::Type::Sliced);
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&image);
    engine::Text& text = Label(std::move(name) + " Label", image.transform(), ShowcaseLayout::kFill,
                               label, labelSize, Color::white(), true);
    text.SetOutline(0.45f, ShowcaseColors::kOutline);
    return button;
}

std::shared_ptr<const engine::Sprite> ShowcaseWidgets::Sprite(std::string_view name) {
    auto sprite = engine::Resources::Load<engine::Sprite>("Atlas/UI/" + std::string(name));
    if (!sprite) {
        // Only logs: the null goes back to the caller, and Image passes it on to SetSprite, so the
        // element is still created and the layout stays complete.
        engine::Log::Error("Showcase: no sprite \"" + std::string(name) + "\" in Atlas/UI");
    }
    return sprite;
}

}  // namespace app
