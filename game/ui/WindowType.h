#pragma once
// The window manager's enumerations: the layer a window lives in, how it animates in and out,
// and whether a pooled dimming mask is free.

#include <cstdint>
#include <string>
#include <string_view>

// The layer canvas a window is parented into (drawn bottom to top in this order).
enum class WindowType : std::int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// One kind for opening and closing alike.
enum class OpenAnimType : std::int32_t {
    None = 0,           // no animation
    Position = 1,       // slide between defaultPos and openPos
    Scale = 2,          // uniform scale between 0 and 1
    Alpha = 3,          // fade of the window's fade group between 0 and 1
    ScaleAndAlpha = 4,  // both together
    Custom = 5,         // not implemented: the hook runs at once and an error is logged
};

enum class UIMaskState : std::int32_t { None = 0, Use = 1 };

std::string EnumName(WindowType type);
std::string EnumName(OpenAnimType type);
// Parses a name ("Modal") or a number ("1"); false when it is neither.
bool ParseWindowType(std::string_view text, WindowType& out);
bool ParseOpenAnimType(std::string_view text, OpenAnimType& out);
