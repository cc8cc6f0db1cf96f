#include "game/ui/WindowStandIn.h"

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/GameServices.h"
#include "game/model/FactoryMgr.h"

namespace {

// The loading window's per-frame work, on the routine host while the window is open.
engine::Routine TickLoadingWindow(WindowStandIn& host) {
    while (host.loadingOpen && !host.loadingWindow.complete) {
        co_await engine::NextFrame{};
        if (!host.loadingOpen) {
            break;
        }
        host.loadingWindow.Update(engine::World::Current().time().deltaTime());
    }
}

// The rating prompt asks once: when floor 1 reaches level 15 before floor 2 opens.
constexpr int kRateFloorID = 1;
constexpr int kRateFloorLv = 15;

}  // namespace

WindowStandIn& WindowStandIn::Instance() {
    static WindowStandIn instance;
    return instance;
}

void WindowStandIn::Install(GameServices& services) {
    Instance().loadingOpen = false;
    services.openWindow = [](const std::string& name) { Instance().OpenWindow(name); };
    services.closeGroupWindow = [](int group) { Instance().CloseGroupWindow(group); };
    // The offline window opens only when its offer (total income x seconds away) is above 0.
    services.openOfflineWindow = [](std::int64_t seconds) {
        const double reward = FactoryMgr::Instance().secondIncome * static_cast<double>(seconds);
        if (reward > 0.0) {
            GameServices& slots = GameServices::Get();
            slots.openWindow("OfflineWindow");
            slots.designEvent("ad_Offline_BtnDisplay");
        }
    };
    services.showRateWindow = [](int floorId, int lv) {
        if (floorId == kRateFloorID && lv == kRateFloorLv) {
            GameServices::Get().openWindow("RateWindow");
        }
    };
}

void WindowStandIn::OpenWindow(const std::string& windowName) {
    if (windowName != "LoadingWindow" || loadingOpen) {
        return;
    }
    loadingOpen = true;
    loadingWindow.OnPreOpen();
    CoDelegator::Coroutine(TickLoadingWindow(*this), "LoadingWindow");
}

void WindowStandIn::CloseGroupWindow(int /*group*/) {
    // Every window of the stand-in belongs to one of the state groups that a switch closes.
    loadingOpen = false;
}
