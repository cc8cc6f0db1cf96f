/*
 * Describes to the registry how a window's settings are read from template data into a WindowInfo.
 * The enum fields go through one shared helper that takes names or numbers; the rest are read
 * directly with a default.
 */
#include "game/ui/WindowInfo.h"

#include "engine/data/ComponentRegistry.h"

void WindowInfo::Register(engine::ComponentRegistry& registry) {
    registry.Register<WindowInfo>(
        "WindowInfo",
        {"windowType", "openAnimType", "closeAnimType", "animTime", "closeOnEmpty", "mask",
         "defaultPos", "openPos", "group"},
        [](WindowInfo& info, const engine::FieldReader& f) {
            const auto readType = [&f](const char* field, auto& value, auto parse) {
                // An absent enum field keeps the value the WindowInfo already has.
                if (!f.Has(field)) {
                    return;
                }
                // Integers are turned into text so that one parser handles both forms: 2 becomes
                // "2" and takes the same path as a name.
                const std::string text = f.Raw(field)->is_number_integer()
                                             ? std::to_string(f.Int(field))
                                             : f.String(field);
                // Text the parser rejects is reported against its field name.
                if (!parse(text, value)) {
                    f.Fail(field, "is not a known value");
                }
            };
            readType("windowType", info.windowType, ParseWindowType);
            readType("openAnimType", info.openAnimType, ParseOpenAnimType);
            readType("closeAnimType", info.closeAnimType, ParseOpenAnimType);
            info.animTime = f.Float("animTime", 0.3f);
            info.closeOnEmpty = f.Bool("closeOnEmpty", false);
            info.mask = f.Bool("mask", false);
            info.defaultPos = f.Vec3("defaultPos", {});
            info.openPos = f.Vec3("openPos", {});
            info.group = f.Int("group", 0);
        });
}
