#include "game/sdk/RateMgr.h"

#include "engine/platform/StoreRating.h"
#include "game/framework/GameServices.h"

namespace VornGames {

void RateMgr::ShowRateWindow(int floorID, int lv) {
    auto it = floorLvDic.find(floorID);
    if (it != floorLvDic.end() && it->second == lv) {
        // It waits for a quiet moment: the finger that just upgraded may still be coming down.
        GameServices::Get().openWindowWhenQuiet("RateWindow");
    }
}

void RateMgr::ShowRate() {
    engine::StoreRating::RequestReview();
}

}  // namespace VornGames
