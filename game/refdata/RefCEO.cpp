/*
 * Copies one table line into a CEO row and keeps the skill list as raw text; SkillKeys splits that
 * text anew on each call, so bad pieces can be reported after loading.
 */
#include "game/refdata/RefCEO.h"

#include "game/framework/LocalAssetMgr.h"
#include "game/refdata/CellParse.h"

void RefCEO::LoadByLine(const TableRow& row, int rowLine) {
    RefBase::LoadByLine(row, rowLine);
    Index = GetInt("Index");
    Name = GetString("Name");
    Skills = GetString("Skills");
    Probability = GetInt("Probability");
    Cost = GetInt("Cost");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
}

std::string_view RefCEO::GetIconName() const {
    return LocalAssetMgr::IsSafeName(Icon, "RefCEO " + std::to_string(Index) + " Icon")
               ? std::string_view(Icon)
               : std::string_view();
}

std::vector<int> RefCEO::SkillKeys(std::vector<std::string>* badPieces) const {
    std::vector<int> keys;
    size_t start = 0;
    // With `<=` the text after a trailing comma still counts: "3," gives the pieces "3" and "".
    // After the last piece start is size + 1, which ends the loop.
    while (start <= Skills.size()) {
        size_t comma = Skills.find(',', start);
        if (comma == std::string::npos) {
            comma = Skills.size();
        }
        const std::string piece = Skills.substr(start, comma - start);
        if (auto key = CellParse::Int(CellParse::Trim(piece))) {
            keys.push_back(*key);
        } else if (badPieces != nullptr) {
            badPieces->push_back(piece);
        }
        start = comma + 1;
    }
    return keys;
}
