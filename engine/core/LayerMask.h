#pragma once
// LayerMask: names for the 32 object layers, and bit masks over them.
//
// The built-in layers are Default (0), TransparentFX (1), Ignore Raycast (2), Water (4) and
// UI (5). A new name is given the next free index from 8 upwards the first time it is used.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    // The index of a layer name, defining it on first use; -1 when all 32 are taken or the
    // name is empty.
    static int NameToLayer(std::string_view name);
    // The index of a name that is already defined, or -1.
    static int FindLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Forgets user layers (tests).
    static void ResetForTests();

    static constexpr std::uint32_t Everything = 0xFFFFFFFFu;
};

}  // namespace engine
