#pragma once
// MissionData: the saved state of one scripted mission of the mission table.

#include <string>

#include "game/model/MissionState.h"

class RefMission;

class MissionData {
public:
    // Reads the state ("MissionState_" + MissionId, default Idle).
    explicit MissionData(const RefMission& ref);

    ::MissionState MissionState() const { return m_MissionState; }
    // Stores and saves the state.
    void SetMissionState(::MissionState state);
    void Complete() { SetMissionState(MissionState::Complete); }

    // ---- data
    const RefMission* refMission = nullptr;

private:
    ::MissionState m_MissionState = MissionState::Idle;
    std::string key_;
};
