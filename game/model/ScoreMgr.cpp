/*
 * Keeps the score in memory and the best score in the store as well, announcing changes of either
 * on the bus.
 */
#include "game/model/ScoreMgr.h"

#include "game/framework/LocalSave.h"
#include "game/framework/SaveKeys.h"
#include "game/framework/Send.h"
#include "game/refdata/RefEnums.h"

void ScoreMgr::Init() {
    m_bestScore = LocalSave::GetIntInRange(SaveKeys::BEST_SCORE_KEY, 0, 0, LocalSave::maxCount);
}

void ScoreMgr::SetScore(int score) {
    const int old = m_score;
    m_score = score;
    // An equal score saves nothing. Done before ScoreChange, so its listeners already read the new
    // best.
    if (score > m_bestScore) {
        SetBestScore(score);
    }
    Send::SendMsg(SendType::ScoreChange, {score - old, score});
}

void ScoreMgr::SetBestScore(int score) {
    // No comparison here: a lower value replaces the best.
    m_bestScore = score;
    LocalSave::SetInt(SaveKeys::BEST_SCORE_KEY, score);
    Send::SendMsg(SendType::TaskValueChange, {TaskType::BestScore});
}
