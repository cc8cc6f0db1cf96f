#pragma once
// RefMission: one scripted mission, in table order (table mission).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefMission : public RefRow<RefMission> {
public:
    static constexpr std::string_view kClassName = "RefMission";

    int MissionId = 0;                // mission id; names "MissionState_" + id
    ::MissionType MissionType{};      // progress counter followed
    ::MissionMethod MissionMethod{};  // Global or Single
    int FactorId = 0;                 // factory the mission is about; 0 for none
    int Condition = 0;                // target value
    std::string Desc;  // display text (a format: {0} factory and {1} target, or {0} target)
    ::RewardType RewardType{};  // reward kind
    int RewardValue = 0;        // reward amount

    std::string GetFirstKeyName() const override { return "MissionId"; }
    void LoadByLine(const TableRow& row, int line) override;
};
