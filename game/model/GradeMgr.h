#pragma once
// GradeMgr: the player's grade and experience. Loaded at start-up; nothing in the game's flow
// changes them afterwards.

#include "game/framework/Singleton.h"

class GradeMgr : public Singleton<GradeMgr> {
public:
    static constexpr int DefaultMaxExp = 100;
    static constexpr int GradeMaxExp = 100;
    // A saved grade above this reads as it, so the experience needed stays an int.
    static constexpr int maxGrade = 10'000'000;

    // Grade from "Grade" (default 1), experience 0. Posts nothing.
    void Init();
    void Clear() {}

    int CurGrade() const { return m_curGrade; }
    // Saves "Grade", recomputes the experience needed, posts GradeChange (difference, grade).
    void SetCurGrade(int grade);
    int CurExp() const { return m_curExp; }
    // At the needed experience, one grade up keeping the rest; posts ExpChange.
    void SetCurExp(int exp);
    int MaxExp() const { return m_maxExp; }

private:
    int m_curGrade = 1;
    int m_maxExp = DefaultMaxExp;  // experience needed for the next grade
    int m_curExp = 0;
};
