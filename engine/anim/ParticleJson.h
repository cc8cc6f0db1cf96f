#pragma once
// ParticleJson: reads a ParticleSystem from its template component node. Every field is
// optional (see ParticleSettings for the defaults):
//
//   {"type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": false,
//    "lifetime": [0.5, 0.8], "speed": [2, 4], "size": 0.3, "color": "#FFD54A",
//    "rate": 0, "bursts": [[0, 12], [0.2, 6]], "maxParticles": 40,
//    "gravity": 1, "spread": 30, "radius": 0.2,
//    "sizeOverLife": [[0, 1], [1, 0]], "colorOverLife": [[0, "#FFFFFF"], [1, "#FFFFFF00"]],
//    "space": "world", "unscaledTime": false}
//
// Ranges are a number or [min, max]; bursts are [time, count]; "space" is "local" or
// "world". A bad value is logged with `where` and keeps its default.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ParticleSettings.h"

namespace engine {

class ParticleSystem;

class ParticleJson {
public:
    static const std::vector<std::string>& Fields();
    static ParticleSettings ReadSettings(const nlohmann::json& node, std::string_view where);
    static void Read(ParticleSystem& system, const nlohmann::json& node, std::string_view where);
};

}  // namespace engine
