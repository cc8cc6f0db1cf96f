#pragma once
// PlayWindowServices: the GameServices slots that open the play windows with their arguments:
//
//   openOfflineWindow(s)           OfflineWindow.OpenWindow(s): when the time away paid something
//   openFlyRewardWindow(kind, r)   FlyRewardWindow.OpenWindow(kind, r)
//   openNewProductWindow(t, p, f)  NewProductWindow.ShowWindow(t, p, f)

struct GameServices;

namespace ui {

void InstallPlayWindowServices(GameServices& services);

}  // namespace ui
