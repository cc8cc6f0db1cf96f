#pragma once
// TweenRunner: owns and steps every tween of one World, in the frame's tween phase (after
// physics, before LateUpdate). Create one per World right after the World and destroy it
// before the World:
//
//   engine::World world;
//   engine::TweenRunner tweens(world);
//
// Tween records live in a pool that grows to the largest number of tweens alive at once and
// is then reused, so a steady game allocates nothing per frame here (a completion action's
// std::function is stored once, when the tween is made).
//
// Stepping order: tweens step in creation order; a tween made during the step (in a
// completion action or a setter) takes its first step in the next frame. A tween whose target
// has been destroyed ends quietly, without its completion action.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenRunner final : public WorldSystem {
public:
    explicit TweenRunner(World& world);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of a world; null when none was made.
    static TweenRunner* Of(const World& world);

    World& world() const { return world_; }
    // Tweens alive (waiting out their delay or running).
    int activeCount() const { return liveCount_; }

    // Advances every tween: game-time tweens by `gameSeconds`, unscaled ones by
    // `unscaledSeconds`. The World calls it through OnFrame; tests may call it directly.
    void Step(float gameSeconds, float unscaledSeconds);

    // Ends every tween of `target` (for a GameObject: also those of its transform and
    // components), or of everything; returns how many ended.
    int Kill(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    // ---- For the Tweens factory: a fresh live record and its handle. Fill the record before
    // the next Step.
    TweenRecord& Create(Tween& handle);

    void OnFrame(World& world, FramePhase phase) override;

private:
    friend class Tween;
    static TweenRunner* BySerial(std::uint32_t serial);
    TweenRecord* Resolve(std::uint32_t index, std::uint32_t generation);

    // Runs one record; false once it has ended.
    void StepRecord(TweenRecord& r, float seconds);
    void Begin(TweenRecord& r);
    void Apply(TweenRecord& r, float eased);
    void Finish(TweenRecord& r, bool complete);
    void End(TweenRecord& r);
    // Drops ended records from the active list and returns them to the free list.
    void Compact();

    World& world_;
    std::uint32_t serial_;
    std::deque<TweenRecord> records_;    // a deque: records keep their address as it grows
    std::vector<std::uint32_t> active_;  // indices of records, in creation order
    std::vector<std::uint32_t> free_;
    int liveCount_ = 0;
    int busy_ = 0;  // steps and kills in progress: compact only when the outermost ends
};

}  // namespace engine
