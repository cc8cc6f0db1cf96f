/*
 * Builds a ParticleSettings from a JSON node and gives it to a ParticleSystem. ReadSettings starts
 * from the struct's defaults and overwrites them field by field, so what the node leaves out keeps
 * its default. It checks shapes and a few limits here; ParticleSystem::SetSettings then clamps the
 * numbers and sorts the bursts and keys.
 */
#include "engine/anim/ParticleJson.h"

#include <cmath>

#include "engine/anim/JsonValues.h"
#include "engine/anim/ParticleSystem.h"

namespace engine {
namespace {

using nlohmann::json;

// Tests the type first because get<double>() throws on other types.
bool Finite(const json& v) {
    return v.is_number() && std::isfinite(v.get<double>());
}

// A single number gives equal ends, so 0.3 becomes {0.3, 0.3} and [0.5, 0.8] becomes {0.5, 0.8}.
// The ends may come in the wrong order; SetSettings swaps them.
FloatRange Range(const json& node, const char* field, FloatRange fallback,
                 const std::string& where) {
    const auto it = node.find(field);
    if (it == node.end()) {
        return fallback;
    }
    if (Finite(*it)) {
        const float v = it->get<float>();
        return {v, v};
    }
    if (it->is_array() && it->size() == 2 && Finite((*it)[0]) && Finite((*it)[1])) {
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    JsonValues::Fail(where, field, "expected a number or [min, max]");
    return fallback;
}

}  // namespace

const std::vector<std::string>& ParticleJson::Fields() {
    // These names must match the ones ReadSettings looks up; a new setting needs an entry in both
    // places.
    static const std::vector<std::string> fields{
        "duration", "loop",  "playOnAwake",  "lifetime",      "speed",       "size",
        "color",    "rate",  "bursts",       "maxParticles",  "gravity",     "spread",
        "radius",   "space", "sizeOverLife", "colorOverLife", "unscaledTime"};
    return fields;
}

ParticleSettings ParticleJson::ReadSettings(const json& node, std::string_view where) {
    const std::string w(where);
    ParticleSettings s;
    // Without this check a wrong node would give plain defaults with no message, since the reads
    // below treat it as having no fields.
    if (!node.is_object()) {
        JsonValues::Fail(w, {}, "expected an object");
        return s;
    }
    // The current value of `s` serves as the fallback, which keeps the defaults in one place, the
    // struct.
    s.duration = JsonValues::Float(node, "duration", s.duration, w);
    if (s.duration <= 0.0f) {
        JsonValues::Fail(w, "duration", "must be above 0");
        // Zero or less goes back to the default of 5 seconds, not to the nearest allowed value.
        s.duration = ParticleSettings{}.duration;
    }
    s.loop = JsonValues::Bool(node, "loop", s.loop, w);
    s.playOnAwake = JsonValues::Bool(node, "playOnAwake", s.playOnAwake, w);
    s.lifetime = Range(node, "lifetime", s.lifetime, w);
    s.speed = Range(node, "speed", s.speed, w);
    s.size = Range(node, "size", s.size, w);
    if (const auto it = node.find("color");
        it != node.end() && !JsonValues::ToColor(*it, s.color)) {
        JsonValues::Fail(w, "color", "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
    }
    s.rate = JsonValues::Float(node, "rate", s.rate, w);
    s.maxParticles = JsonValues::Int(node, "maxParticles", s.maxParticles, w);
    if (s.maxParticles < 0) {
        JsonValues::Fail(w, "maxParticles", "must not be negative");
        // Unlike a bad duration, a negative count becomes 0 and not the default 1000, so the
        // system emits nothing.
        s.maxParticles = 0;
    }
    s.gravity = JsonValues::Float(node, "gravity", s.gravity, w);
    s.spreadAngle = JsonValues::Float(node, "spread", s.spreadAngle, w);
    s.radius = JsonValues::Float(node, "radius", s.radius, w);
    s.unscaledTime = JsonValues::Bool(node, "unscaledTime", s.unscaledTime, w);

    // The fallback must stay in step with the struct's default of Local; an unknown word also
    // leaves it at Local.
    const std::string space = JsonValues::String(node, "space", "local", w);
    if (space == "world") {
        s.space = SimulationSpace::World;
    } else if (space != "local") {
        JsonValues::Fail(w, "space", "expected \"local\" or \"world\"");
    }

    // The list is taken whole or not at all: in [[0, 12], [0.2, -1]] the first burst is added, the
    // second fails, and the clear below removes both.
    if (const auto it = node.find("bursts"); it != node.end()) {
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const json& b = (*it)[i];
            // Each test guards the next: the size must be known before b[0] and b[1] are read, and
            // the type before get<int>().
            ok = b.is_array() && b.size() == 2 && Finite(b[0]) && b[1].is_number_integer() &&
                 b[1].get<int>() >= 0;
            if (ok) {
                s.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
            }
        }
        if (!ok) {
            JsonValues::Fail(w, "bursts", "expected a list of [time, count]");
            s.bursts.clear();
        }
    }
    // An empty list is valid and means a constant size. Keys may come in any order here, as
    // SetSettings sorts them by time.
    if (const auto it = node.find("sizeOverLife"); it != node.end()) {
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const json& k = (*it)[i];
            ok = k.is_array() && k.size() == 2 && Finite(k[0]) && Finite(k[1]);
            if (ok) {
                s.sizeOverLife.push_back({k[0].get<float>(), k[1].get<float>()});
            }
        }
        if (!ok) {
            JsonValues::Fail(w, "sizeOverLife", "expected a list of [life, multiplier]");
            s.sizeOverLife.clear();
        }
    }
    if (const auto it = node.find("colorOverLife"); it != node.end()) {
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const json& k = (*it)[i];
            // A fresh key for each entry takes the parsed colour, so a failed entry does not get
            // into the list.
            ColorKey key;
            ok = k.is_array() && k.size() == 2 && Finite(k[0]) &&
                 JsonValues::ToColor(k[1], key.color);
            if (ok) {
                key.time = k[0].get<float>();
                s.colorOverLife.push_back(key);
            }
        }
        if (!ok) {
            JsonValues::Fail(w, "colorOverLife", "expected a list of [life, colour]");
            s.colorOverLife.clear();
        }
    }
    return s;
}

// Replaces the settings as a whole: a field missing from the node returns to its default, whatever
// the system had before.
void ParticleJson::Read(ParticleSystem& system, const json& node, std::string_view where) {
    system.SetSettings(ReadSettings(node, where));
}

}  // namespace engine
