#pragma once
// RefCEOSkill: one CEO skill (table ceoskill).

#include <string>
#include <string_view>

#include "game/refdata/RefEnums.h"
#include "game/refdata/RefRow.h"

class RefCEOSkill : public RefRow<RefCEOSkill> {
public:
    static constexpr std::string_view kClassName = "RefCEOSkill";

    int Index = 0;                  // skill id
    ::CEOSkillType CEOSkillType{};  // what the skill improves
    std::string Desc;               // format text for the windows
    float Add =
        0.0f;  // bonus per CEO level (minutes for AwayTime, else a fraction; reductions < 0)

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;
};
