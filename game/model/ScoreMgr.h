#pragma once
// ScoreMgr: score and best score. Loaded at start-up; nothing in the game's flow changes them.

#include "game/framework/Singleton.h"

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    // Best score from "BestScore" (default 0).
    void Init();
    void Clear() {}

    int Score() const { return m_score; }
    // A new best is saved first; posts ScoreChange (difference, score).
    void SetScore(int score);
    int BestScore() const { return m_bestScore; }
    // Saves "BestScore" and posts TaskValueChange (BestScore).
    void SetBestScore(int score);

private:
    int m_score = 0;
    int m_bestScore = 0;
};
