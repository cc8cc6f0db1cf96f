#pragma once
// PlayWindowServices: the GameServices slots that open the play windows with their arguments:
//
//   openOfflineWindow(s)  OfflineWindow.OpenWindow(s): its offer, when income x s is above 0

struct GameServices;

namespace ui {

void InstallPlayWindowServices(GameServices& services);

}  // namespace ui
