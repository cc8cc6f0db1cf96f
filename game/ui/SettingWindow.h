#pragma once
// SettingWindow: the music and vibration switches, opened from the top bar's settings
// button. Both switches are stored at once and survive a restart; music mutes every sound.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnSoundClick();
    void OnVibrateClick();
    void OnCloseClick();
    // The two switch images follow the settings.
    void RefreshSetting();

    engine::Button* btnClose = nullptr;    // "Root/BG/btnClose"
    engine::Button* btnSound = nullptr;    // "Root/BG/btnSound"
    engine::Button* btnVibrate = nullptr;  // "Root/BG/btnVibrate"
    engine::Image* imgSound = nullptr;     // "Root/BG/btnSound/Image"
    engine::Image* imgVibrate = nullptr;   // "Root/BG/btnVibrate/Image"
    engine::Button* btnOk = nullptr;       // "Root/BG/btnOk": closes like the cross

private:
    void Bind(bool add);
};
