/*
 * Maps layer names to indexes 0..31 through one process-wide table. FindLayer only searches, while
 * NameToLayer also gives an unknown name a free slot; GetMask uses NameToLayer, so building a mask
 * can register names.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

int LayerMask::FindLayer(std::string_view name) {
    // Unused slots hold empty strings, so an empty name would otherwise match slot 3.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        if (names[i] == name) {
            return i;
        }
    }
    return -1;
}

int LayerMask::NameToLayer(std::string_view name) {
    if (const int found = FindLayer(name); found >= 0 || name.empty()) {
        return found;
    }
    auto& names = Names();
    // Slots below 8 are never handed out, even the unnamed ones; the first new name gets 8. Once
    // 8..31 are taken the result is -1.
    for (int i = 8; i < 32; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // "Default" and "UI" give 1 | 32 = 33; a name that gets no layer adds no bit.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void LayerMask::ResetForTests() {
    auto& names = Names();
    for (int i = 8; i < 32; ++i) {
        names[i].clear();
    }
}

}  // namespace engine
