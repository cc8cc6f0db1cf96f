/*
 * Opens the rating window on an exact floor and level match, and requests the store review.
 */
#include "game/sdk/RateMgr.h"

#include "engine/platform/StoreRating.h"
#include "game/framework/GameServices.h"

namespace VornGames {

void RateMgr::ShowRateWindow(int floorID, int lv) {
    auto it = floorLvDic.find(floorID);
    // With {1, 15}, floor 1 opens the window at 15 but not at 14 or 16.
    if (it != floorLvDic.end() && it->second == lv) {
        GameServices::Get().openWindow("RateWindow");
    }
}

void RateMgr::ShowRate() {
    engine::StoreRating::RequestReview();
}

}  // namespace VornGames
