/*
 * Ties the store's commit to the World's end-of-frame phase from construction to destruction, so
 * the World must outlive this object.
 */
#include "engine/prefs/PrefsFrameCommit.h"

#include "engine/prefs/Prefs.h"

namespace engine {

PrefsFrameCommit::PrefsFrameCommit(World& world) : world_(world) {
    world_.AddSystem(FramePhase::EndOfFrame, this);
}

PrefsFrameCommit::~PrefsFrameCommit() {
    world_.RemoveSystem(this);
}

void PrefsFrameCommit::OnFrame(World& /*world*/, FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) {
        Prefs::CommitFrame();
    }
}

}  // namespace engine
