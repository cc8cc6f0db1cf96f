/*
 * Keeps one mission's state in memory and in the store, under a key built from its MissionId.
 */
#include "game/model/MissionData.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/refdata/RefMission.h"

// The state is read in the body because key_, declared after m_MissionState, is initialized later.
MissionData::MissionData(const RefMission& ref)
    : refMission(&ref), key_(SaveKeys::MissionStateKey(ref.MissionId)) {
    // A state the game never writes reads as not yet offered.
    m_MissionState = static_cast<::MissionState>(
        LocalSave::GetIntInRange(key_, 0, static_cast<int>(::MissionState::Idle),
                                 static_cast<int>(::MissionState::Complete)));
}

void MissionData::SetMissionState(::MissionState state) {
    m_MissionState = state;
    LocalSave::SetInt(key_, static_cast<int>(state));
}
