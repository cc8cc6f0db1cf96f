/*
 * Simulates a particle emitter on the CPU. Each particle has an entry in states_, which drives the
 * motion, and one at the same index in particles_, which holds what the renderer reads; both
 * arrays must grow, shrink and swap together. Each LateUpdate calls Simulate, which ages and moves
 * the living, emits new ones for the time passed, then refreshes the renderer's values.
 * SetSettings cleans the numbers that this code relies on, and Play and Stop switch emission.
 * Enabled systems also enter themselves in a list that All returns.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;      // units per second squared
constexpr float kMinDuration = 0.01f;  // seconds; shorter cycles would spin the emission loop
constexpr int kMaxParticlesCap = 100000;
// A long hitch replays at most this many cycles of a looping emitter.
constexpr int kMaxCyclesPerStep = 4;

float Pick(const FloatRange& range) {
    return Random::Range(range.min, range.max);
}

// Replaces non-finite ends with `lowest`, raises ends below it and puts them in order. With a
// lowest of 0, {4, 2} becomes {2, 4} and {-1, 3} becomes {0, 3}.
FloatRange Sane(FloatRange r, float lowest) {
    r.min = std::max(std::isfinite(r.min) ? r.min : lowest, lowest);
    r.max = std::max(std::isfinite(r.max) ? r.max : lowest, lowest);
    if (r.max < r.min) {
        std::swap(r.min, r.max);
    }
    return r;
}

}  // namespace

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    settings_ = settings;
    ParticleSettings& s = settings_;
    // The finite test comes first because std::max and std::clamp do not reliably filter out NaN.
    s.duration = std::isfinite(s.duration) ? std::max(s.duration, kMinDuration) : 5.0f;
    s.maxParticles = std::clamp(s.maxParticles, 0, kMaxParticlesCap);
    s.lifetime = Sane(s.lifetime, 0.0f);
    s.speed = Sane(s.speed, -1e6f);
    s.size = Sane(s.size, 0.0f);
    s.rate = std::isfinite(s.rate) ? std::max(s.rate, 0.0f) : 0.0f;
    s.spreadAngle = std::clamp(std::isfinite(s.spreadAngle) ? s.spreadAngle : 0.0f, 0.0f, 180.0f);
    s.radius = std::isfinite(s.radius) ? std::max(s.radius, 0.0f) : 0.0f;
    s.gravity = std::isfinite(s.gravity) ? s.gravity : 0.0f;
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // SizeAt and ColorAt need their keys in rising time. The stable sort keeps the order of keys
    // with equal times, so two keys at 0.5 make a sudden jump from the first value to the second.
    std::stable_sort(s.bursts.begin(), s.bursts.end(), byTime);
    std::stable_sort(s.sizeOverLife.begin(), s.sizeOverLife.end(), byTime);
    std::stable_sort(s.colorOverLife.begin(), s.colorOverLife.end(), byTime);

    const auto max = static_cast<size_t>(s.maxParticles);
    // When the limit drops, the particles at the end of the arrays go, in both arrays alike.
    if (particles_.size() > max) {
        particles_.resize(max);
        states_.resize(max);
    }
    // Room for the full limit is taken now, so emitting does not reallocate. Play also uses the
    // capacity to tell whether this has run.
    particles_.reserve(max);
    states_.reserve(max);
}

void ParticleSystem::Start() {
    // At the first frame rather than at creation, so settings given right after AddComponent
    // count; a Play or Stop made before then wins.
    begun_ = true;
    if (settings_.playOnAwake && !told_) {
        Play();
    }
}

namespace {
// The order of the list has no meaning, as LeaveList fills gaps with the last entry. Each system
// keeps its own position in listIndex_, with -1 for not listed.
std::vector<ParticleSystem*>& EnabledSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return EnabledSystems();
}

ParticleSystem::~ParticleSystem() {
    // Otherwise All would still hold a pointer to a destroyed system.
    LeaveList();
}

void ParticleSystem::LeaveList() {
    if (listIndex_ < 0) {
        return;
    }
    auto& systems = EnabledSystems();
    // Removes in constant time by moving the last system into this one's slot. If this is the last
    // one, `moved` is this very object, so listIndex_ must be set to -1 after the move and not
    // before.
    ParticleSystem* moved = systems.back();
    systems[static_cast<size_t>(listIndex_)] = moved;
    moved->listIndex_ = listIndex_;
    systems.pop_back();
    listIndex_ = -1;
}

void ParticleSystem::OnEnable() {
    if (listIndex_ < 0) {
        listIndex_ = static_cast<int>(EnabledSystems().size());
        EnabledSystems().push_back(this);
    }
    // Before Start has run, playing is left to Start; from then on each enabling starts the effect
    // again.
    if (begun_ && settings_.playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Clears the particles too, so the system comes back empty when it is enabled again.
    Stop(true);
    LeaveList();
}

void ParticleSystem::LateUpdate() {
    const Time& t = world().time();
    Simulate(settings_.unscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::Play() {
    told_ = true;
    // Playing while already emitting does not restart the cycle; call Stop first for that. A
    // one-shot that has finished emitting can be played again while its old particles are still
    // alive.
    if (emitting_) {
        return;
    }
    // Covers a system that was never given settings: its defaults go through the same cleaning and
    // reserving.
    if (particles_.capacity() < static_cast<size_t>(settings_.maxParticles)) {
        SetSettings(settings_);
    }
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    rateCarry_ = 0.0f;
}

// Without `clear` the living particles stay, and Simulate keeps moving them until they die.
void ParticleSystem::Stop(bool clear) {
    told_ = true;
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
    states_.clear();
}

// Works without Play. A negative count does nothing, and EmitOne applies the particle limit.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated test so that NaN also becomes 0. A zero step still refreshes the
    // renderer's values below.
    if (!(seconds > 0.0f)) {
        seconds = 0.0f;
    }
    const bool local = settings_.space == SimulationSpace::Local;
    Vector3 gravity{0.0f, -kGravity * settings_.gravity, 0.0f};
    if (local) {
        // Local particles move in the emitter's own axes, so the world's downward pull is turned
        // into them; otherwise a tilted emitter would bend its particles the wrong way.
        gravity = transform().InverseTransformDirection(gravity);
    }

    // Age and move the particles that were there; the dead leave by swapping with the last.
    for (size_t i = 0; i < states_.size();) {
        State& s = states_[i];
        s.age += seconds;
        if (s.age >= s.lifetime) {
            // The last particle now sits at index i and has not been aged yet, so i must not
            // advance.
            Kill(i);
            continue;
        }
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        s.velocity += gravity * seconds;
        s.position += s.velocity * seconds;
        ++i;
    }

    // Emit over the step, cycle by cycle.
    float remaining = seconds;
    // The first pass finishes the current cycle and up to four more follow; time left after that
    // is dropped. With duration 1, time_ 0.75 and a step of 0.5, it emits over 0.75 to 1, then
    // over 0 to 0.25. Particles born here start moving in the next step.
    for (int cycle = 0; emitting_ && remaining > 0.0f && cycle <= kMaxCyclesPerStep; ++cycle) {
        const float left = settings_.duration - time_;
        const float from = time_;
        if (remaining < left) {
            time_ += remaining;
            EmitSpan(from, time_);
            break;
        }
        EmitSpan(from, settings_.duration);
        remaining -= left;
        if (settings_.loop) {
            time_ = 0.0f;
        } else {
            time_ = settings_.duration;
            emitting_ = false;
        }
    }

    // What the renderer sees.
    const Matrix4x4* toWorld = local ? &transform().localToWorldMatrix() : nullptr;
    for (size_t i = 0; i < states_.size(); ++i) {
        const State& s = states_[i];
        // A lifetime of 0 counts as the end of life, which avoids dividing by zero.
        const float life = s.lifetime > 0.0f ? s.age / s.lifetime : 1.0f;
        Particle& p = particles_[i];
        p.position = toWorld ? toWorld->MultiplyPoint3x4(s.position) : s.position;
        p.size = s.startSize * SizeAt(life);
        p.color = ColorAt(life);
    }
    // Stopped emission alone is not the end: a one-shot counts as playing until its last particle
    // is gone.
    if (playing_ && !emitting_ && !settings_.loop && particles_.empty()) {
        playing_ = false;  // a one-shot has played out
    }
}

void ParticleSystem::EmitSpan(float from, float to) {
    for (const ParticleBurst& burst : settings_.bursts) {
        // The end is excluded, so a burst on the border between two steps fires once, in the later
        // one. A burst at or after the duration does not fire.
        if (burst.time >= from && burst.time < to) {
            Emit(burst.count);
        }
    }
    // Carries the fraction over to later steps. At rate 10 and steps of 0.016 s each step adds
    // 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    rateCarry_ += settings_.rate * (to - from);
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped silently; living ones are not replaced.
    if (particles_.size() >= static_cast<size_t>(settings_.maxParticles)) {
        return;
    }
    State s;
    s.lifetime = Pick(settings_.lifetime);
    const float speed = Pick(settings_.speed);
    s.startSize = Pick(settings_.size);
    // A direction uniform over the cone's cap around local up.
    const float cosMax = std::cos(settings_.spreadAngle * Mathf::Deg2Rad);
    // Equal steps in the cosine cover equal areas on a sphere, so drawing the cosine evenly
    // spreads directions evenly; drawing the angle would crowd them round the axis. At 180 degrees
    // cosMax is -1 and the whole sphere is covered.
    const float cosT = 1.0f - Random::value() * (1.0f - cosMax);
    // Rounding could push the difference just below 0, and its root would be NaN.
    const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    const float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
    const Vector3 direction{sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
    // A start uniform over the base disc.
    const float r = settings_.radius * std::sqrt(Random::value());
    const float psi = Random::Range(0.0f, 2.0f * Mathf::PI);
    // The root in `r` keeps the density even: half the disc's area lies within 0.707 of the
    // radius, and half the draws land there.
    const Vector3 offset{r * std::cos(psi), 0.0f, r * std::sin(psi)};
    // World particles are converted once, here, and later moves of the emitter do not affect them.
    if (settings_.space == SimulationSpace::Local) {
        s.position = offset;
        s.velocity = direction * speed;
    } else {
        s.position = transform().TransformPoint(offset);
        s.velocity = transform().TransformDirection(direction) * speed;
    }
    Particle p;
    // Filled in at birth, so a particle from a direct Emit call has proper values before the next
    // Simulate.
    p.position = transform().TransformPoint(offset);
    p.size = s.startSize * SizeAt(0.0f);
    p.color = ColorAt(0.0f);
    states_.push_back(s);
    particles_.push_back(p);
}

// Fills the gap with the last particle, in both arrays, so removal is quick but order is not kept.
// The copy is skipped when the particle is itself the last.
void ParticleSystem::Kill(size_t index) {
    if (index + 1 != states_.size()) {
        states_[index] = states_.back();
        particles_[index] = particles_.back();
    }
    states_.pop_back();
    particles_.pop_back();
}

// Before the first key and after the last the end values hold. With keys [0, 1] and [1, 0], a life
// of 0.25 gives 0.75.
float ParticleSystem::SizeAt(float life) const {
    const auto& keys = settings_.sizeOverLife;
    if (keys.empty()) {
        return 1.0f;
    }
    if (life <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (life < keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0.0f ? (life - keys[i - 1].time) / span : 1.0f;
            return Mathf::LerpUnclamped(keys[i - 1].value, keys[i].value, f);
        }
    }
    return keys.back().value;
}

Color ParticleSystem::ColorAt(float life) const {
    const Color& start = settings_.color;
    const auto& keys = settings_.colorOverLife;
    Color k = Color::white();
    if (!keys.empty()) {
        if (life <= keys.front().time) {
            k = keys.front().color;
        } else {
            // Starts from the last key, which stands if life is past all of them; the loop
            // replaces it when it finds a later key.
            k = keys.back().color;
            for (size_t i = 1; i < keys.size(); ++i) {
                if (life < keys[i].time) {
                    const float span = keys[i].time - keys[i - 1].time;
                    const float f = span > 0.0f ? (life - keys[i - 1].time) / span : 1.0f;
                    const Color& a = keys[i - 1].color;
                    const Color& b = keys[i].color;
                    k = {Mathf::LerpUnclamped(a.r, b.r, f), Mathf::LerpUnclamped(a.g, b.g, f),
                         Mathf::LerpUnclamped(a.b, b.b, f), Mathf::LerpUnclamped(a.a, b.a, f)};
                    break;
                }
            }
        }
    }
    // The key colour tints the start colour channel by channel, alpha included: 0.5 times 0.5
    // leaves 0.25.
    return {start.r * k.r, start.g * k.g, start.b * k.b, start.a * k.a};
}

}  // namespace engine
