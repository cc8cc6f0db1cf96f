#pragma once
// CEOInfo: one CEO of the roster: its table row, its level (0 = not hired, 1..5) and its
// skills. A level-up costs diamonds; every skill's bonus grows with the level.

#include <string>
#include <vector>

class RefCEO;
class RefCEOSkill;

class CEOInfo {
public:
    // Reads the level ("CEOLv_" + Index) and collects the skills listed in `Skills`; a piece
    // that is not a whole number or names no skill row is skipped with an error line.
    explicit CEOInfo(const RefCEO& ref);

    int Lv() const { return m_Lv; }
    // Stores and saves "CEOLv_" + Index.
    void SetLv(int lv);

    // Diamonds for the next level: Cost + 2 * Lv - 2.
    double GetCost() const;
    // GetCost() <= diamonds.
    bool CanUpgrade() const;
    // Level 5 is the top (Lv > 4); a saved level above it reads as it.
    static constexpr int maxLv = 5;
    bool IsMax() const { return m_Lv > 4; }
    // One level up; unless `free`, refused without enough diamonds and paid otherwise.
    // Posts CEOUpgrade. Does not look at the top level: callers keep Lv <= 5.
    void Upgrade(bool free);
    // The skill's bonus at this CEO's level (Add * Lv), as the windows show it.
    float GetSkillAddition(const RefCEOSkill& skill) const;

    // ---- data
    const RefCEO* refCEO = nullptr;
    std::vector<const RefCEOSkill*> skillList;

private:
    int m_Lv = 0;
    std::string lvKey_;
};
