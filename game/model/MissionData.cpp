#include "game/model/MissionData.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/refdata/RefMission.h"

MissionData::MissionData(const RefMission& ref)
    : refMission(&ref), key_(SaveKeys::MissionStateKey(ref.MissionId)) {
    m_MissionState = static_cast<::MissionState>(LocalSave::GetInt(key_, 0));
}

void MissionData::SetMissionState(::MissionState state) {
    m_MissionState = state;
    LocalSave::SetInt(key_, static_cast<int>(state));
}
