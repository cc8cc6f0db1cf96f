#pragma once
// ParticleSettings: how a ParticleSystem emits and moves its particles, as templates declare
// it. Plain data; read it with ParticleJson. Defaults are those of a fresh emitter in common
// engines: a looping 5-second cycle of 10 particles a second, living 5 seconds, flying at 5
// units a second in a 25-degree cone, size 1, white.

#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A value drawn uniformly between two ends (equal ends: a constant).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

// A multiplier over a particle's life (time 0 = born, 1 = dies), linear between keys.
struct FloatKey {
    float time = 0.0f;
    float value = 1.0f;
};
struct ColorKey {
    float time = 0.0f;
    Color color;
};

// Local: particles move with the emitter. World: once emitted they stay where they were sent.
enum class SimulationSpace { Local, World };

struct ParticleSettings {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;
    FloatRange lifetime{5.0f, 5.0f};  // seconds
    FloatRange speed{5.0f, 5.0f};     // units per second, along the emission direction
    FloatRange size{1.0f, 1.0f};      // world units (the quad's side)
    Color color = Color::white();
    float rate = 10.0f;  // particles per second over the cycle
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    // Multiplies the world's gravity (9.81 units/s² downwards); 0 = none.
    float gravity = 0.0f;
    // Half-angle in degrees of the cone around the emitter's local up (+Y) that particles
    // leave in; 0 = straight up, 180 = every direction.
    float spreadAngle = 25.0f;
    // Radius of the disc (across the cone's base) particles start from; 0 = the emitter's
    // position.
    float radius = 0.0f;
    std::vector<FloatKey> sizeOverLife;   // empty = constant
    std::vector<ColorKey> colorOverLife;  // empty = constant; multiplies the start colour
    SimulationSpace space = SimulationSpace::Local;
    bool unscaledTime = false;
};

}  // namespace engine
