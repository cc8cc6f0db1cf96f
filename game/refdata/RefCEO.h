#pragma once
// RefCEO: one CEO of the roster, in table order (table ceo).

#include <string>
#include <string_view>
#include <vector>

#include "game/refdata/RefRow.h"

class RefCEO : public RefRow<RefCEO> {
public:
    static constexpr std::string_view kClassName = "RefCEO";

    int Index = 0;        // CEO id; also names the stored level "CEOLv_" + id
    std::string Name;     // shown in the CEO windows
    std::string Skills;   // comma-separated RefCEOSkill keys
    int Probability = 0;  // weight in the random hire
    int Cost = 0;         // base of the level-up price in diamonds
    std::string Icon;     // sprite name in the atlas "UI"; use GetIconName()
    std::string Desc;     // description for the windows

    std::string GetFirstKeyName() const override { return "Index"; }
    void LoadByLine(const TableRow& row, int line) override;

    // Icon when it is a safe sprite name; otherwise "" after an error line.
    std::string_view GetIconName() const;
    // The skill keys of Skills, in order. Pieces that are not whole numbers are left out and,
    // when `badPieces` is given, listed there.
    std::vector<int> SkillKeys(std::vector<std::string>* badPieces = nullptr) const;
};
