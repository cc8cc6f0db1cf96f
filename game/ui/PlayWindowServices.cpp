#include "game/ui/PlayWindowServices.h"

#include "game/framework/GameServices.h"
#include "game/ui/OfflineWindow.h"

namespace ui {

void InstallPlayWindowServices(GameServices& services) {
    services.openOfflineWindow = [](std::int64_t seconds) {
        if (OfflineWindow* window = OfflineWindow::Instance()) {
            window->OpenWindow(seconds);
        }
    };
}

}  // namespace ui
