/*
 * Holds the player's grade and experience; the grade alone is saved, so experience restarts at 0
 * on each Init and the amount needed is derived from the grade.
 */
#include "game/model/GradeMgr.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"

void GradeMgr::Init() {
    m_curGrade = LocalSave::GetIntInRange(SaveKeys::GRADE_KEY, 1, 1, maxGrade);
    m_maxExp = GradeMaxExp * m_curGrade + DefaultMaxExp;
    m_curExp = 0;
}

void GradeMgr::SetCurGrade(int grade) {
    const int old = m_curGrade;
    m_curGrade = grade;
    LocalSave::SetInt(SaveKeys::GRADE_KEY, grade);
    m_maxExp = GradeMaxExp * grade + DefaultMaxExp;
    Send::SendMsg(SendType::GradeChange, {grade - old, grade});
}

void GradeMgr::SetCurExp(int exp) {
    const int old = m_curExp;
    m_curExp = exp;
    if (exp >= m_maxExp) {
        // Subtracted before SetCurGrade replaces m_maxExp: at grade 1, 250 against 200 leaves 50
        // toward grade 2's 300.
        m_curExp = exp - m_maxExp;
        SetCurGrade(m_curGrade + 1);
    }
    Send::SendMsg(SendType::ExpChange, {exp - old, m_curExp, m_maxExp});
}
