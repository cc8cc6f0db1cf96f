#pragma once
// PrefsFrameCommit: commits the preference store's writes at the end of every frame of the
// World it is attached to (Prefs::CommitFrame), so each frame's writes reach the file in one
// transaction. Made by whoever owns the World's services; detaches itself when destroyed.

#include "engine/core/World.h"

namespace engine {

class PrefsFrameCommit final : public WorldSystem {
public:
    explicit PrefsFrameCommit(World& world);
    ~PrefsFrameCommit() override;
    PrefsFrameCommit(const PrefsFrameCommit&) = delete;
    PrefsFrameCommit& operator=(const PrefsFrameCommit&) = delete;

    void OnFrame(World& world, FramePhase phase) override;

private:
    World& world_;
};

}  // namespace engine
