#pragma once
// RateMgr: when to ask for a store rating. The prompt (RateWindow) opens once, when floor 1
// reaches level 15 (floorLvDic), once the player has left the screen alone for a second
// (GameServices::openWindowWhenQuiet); its yes button calls ShowRate, which opens the platform's
// store-rating dialog (engine::StoreRating).

#include <map>

#include "game/framework/Singleton.h"

namespace VornGames {

class RateMgr : public Singleton<RateMgr> {
public:
    std::map<int, int> floorLvDic{{1, 15}};

    // Asks for RateWindow when floorID's level in floorLvDic is lv.
    void ShowRateWindow(int floorID, int lv);
    static void ShowRate();
};

}  // namespace VornGames
