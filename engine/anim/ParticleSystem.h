#pragma once
// ParticleSystem: an emitter of small camera-facing quads (coins, sparks, splashes). It
// emits by rate and by bursts over a cycle, moves particles with their start speed and
// gravity, and fades their size and colour over their life. Random draws go through
// engine::Random, so a seeded run repeats exactly.
//
// The renderer draws particles() of every enabled system (All()) each frame: world positions,
// sizes and colours. Storage is sized once from maxParticles, so a playing emitter allocates
// nothing per frame.
//
// Steps in LateUpdate (after tweens, so it starts from the emitter's final place this frame).
// Particles are born at the end of the step that emits them and live their lifetime from
// there. With playOnAwake the emitter starts at its first frame and again whenever it is
// re-enabled; deactivating it stops it and clears its particles.

#include <vector>

#include "engine/anim/ParticleSettings.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"

namespace engine {

class ParticleSystem : public Component {
public:
    // What the renderer draws.
    struct Particle {
        Vector3 position;  // world
        float size = 1.0f;
        Color color;
    };

    ~ParticleSystem() override;

    // Every enabled particle system of every world (the renderer filters by world).
    static const std::vector<ParticleSystem*>& All();

    const ParticleSettings& settings() const { return settings_; }
    // Replaces the settings; live particles beyond the new maximum are dropped.
    void SetSettings(const ParticleSettings& settings);

    // Starts a cycle. While a cycle is still emitting this does nothing; after it (or after
    // Stop) a new cycle begins, and particles still alive keep flying.
    void Play();
    // Stops emitting; live particles fly on to the end of their lives, unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Emits `count` particles at once (within the maximum), playing or not.
    void Emit(int count);

    // From Play until Stop, or for a non-looping cycle until it has ended and its last particle
    // died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // Advances by `seconds`: emits, moves, ages. LateUpdate calls it with the frame time.
    void Simulate(float seconds);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What the simulation keeps per particle, beside what it shows.
    struct State {
        Vector3 position;  // in the simulation space
        Vector3 velocity;  // in the simulation space, units/s
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 1.0f;
    };

    // Emission over the cycle's time span [from, to), in seconds.
    void EmitSpan(float from, float to);
    void EmitOne();
    void Kill(size_t index);
    void LeaveList();
    float SizeAt(float life) const;
    Color ColorAt(float life) const;

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::vector<State> states_;
    float time_ = 0.0f;
    float rateCarry_ = 0.0f;  // fractional particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool begun_ = false;  // Start has run
    bool told_ = false;   // Play or Stop was called
    int listIndex_ = -1;  // place in All(), or -1
};

}  // namespace engine
