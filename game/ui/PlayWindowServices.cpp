/*
 * Fills three GameServices slots with functions that look up a window when called and pass the
 * arguments on. A call does nothing when the window has no instance, and the two slots that take a
 * kind as a plain int check it before use.
 */
#include "game/ui/PlayWindowServices.h"

#include "game/framework/GameServices.h"
#include "game/refdata/RefEnums.h"
#include "game/ui/FlyRewardType.h"
#include "game/ui/FlyRewardWindow.h"
#include "game/ui/NewProductWindow.h"
#include "game/ui/OfflineWindow.h"

namespace ui {

void InstallPlayWindowServices(GameServices& services) {
    services.openOfflineWindow = [](std::int64_t seconds) {
        if (OfflineWindow* window = OfflineWindow::Instance()) {
            window->OpenWindow(seconds);
        }
    };
    services.openFlyRewardWindow = [](int rewardType, double reward) {
        // Boost is the upper bound, so a kind numbered above it is refused until this test
        // changes.
        if (rewardType < 0 || rewardType > static_cast<int>(FlyRewardType::Boost)) {
            return;  // not a kind the window offers
        }
        if (FlyRewardWindow* window = FlyRewardWindow::Instance()) {
            window->OpenWindow(static_cast<FlyRewardType>(rewardType), reward);
        }
    };
    services.openNewProductWindow = [](int productType, int productID, int floorPlace) {
        const auto type = static_cast<ProductType>(productType);
        if (!IsDefined(type)) {
            return;
        }
        if (NewProductWindow* window = NewProductWindow::Instance()) {
            window->ShowWindow(type, productID, floorPlace);
        }
    };
}

}  // namespace ui
