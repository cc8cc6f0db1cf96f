#pragma once
// WindowServices: fills the window slots of GameServices with the window manager, so the model
// and the framework open windows and show tips without knowing the user interface:
//
//   openWindow(name)         WindowMgr.OpenWindow(name)
//   closeGroupWindow(group)  WindowMgr.CloseGroupWindow(group)
//   showTip(text)            MsgTipWindow.ShowTip(text)
//   openOfflineWindow(s)     the offline window, when the time away paid something
//                            (PlayWindowServices fills the play windows' slots)
//   showRateWindow(id, lv)   the rating prompt: floor 1 reaching level 15
//
// Headless runs, tools and the game window all use it: windows are real objects on every
// renderer, the null one included.

struct GameServices;

namespace ui {

void InstallWindowServices(GameServices& services);

}  // namespace ui
