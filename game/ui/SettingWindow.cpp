/*
 * Shows two switches and flips them on a click. SettingsMgr holds the state and the window keeps
 * no copy: each click changes the setting first, then RefreshSetting redraws both images from it.
 * Two buttons share the close handler.
 */
#include "game/ui/SettingWindow.h"

#include "engine/gui/Button.h"
#include "engine/gui/ButtonBindings.h"
#include "engine/gui/Image.h"
#include "game/framework/LocalSave.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/Util.h"

namespace {
void Click() {
    SoundMgr::Instance().PlaySound("click");
}
}  // namespace

void SettingWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnClose");
    btnSound = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnSound");
    btnVibrate = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnVibrate");
    imgSound = Util::GetChildControl<engine::Image>(gameObject(), "Root/BG/btnSound/Image");
    imgVibrate = Util::GetChildControl<engine::Image>(gameObject(), "Root/BG/btnVibrate/Image");
    btnOk = Util::GetChildControl<engine::Button>(gameObject(), "Root/BG/btnOk");
}

void SettingWindow::OnPreOpen() {
    // Settings are read again at each opening, so a change made elsewhere shows up too.
    RefreshSetting();
}

void SettingWindow::InitMsg() {
    Bind(true);
}

void SettingWindow::ClearMsg() {
    Bind(false);
}

// One table serves both adding and removing, so the two can't drift apart; a new button needs only
// one more row here.
void SettingWindow::Bind(bool add) {
    engine::ButtonBindings::Set(add, {{btnClose, {this, &SettingWindow::OnCloseClick}},
                                      {btnOk, {this, &SettingWindow::OnCloseClick}},
                                      {btnSound, {this, &SettingWindow::OnSoundClick}},
                                      {btnVibrate, {this, &SettingWindow::OnVibrateClick}}});
}

void SettingWindow::RefreshSetting() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    Util::SetSprite(imgSound, settings.m_openMusic ? "UI_btn_sound_on" : "UI_btn_sound_off", "UI",
                    false);
    Util::SetSprite(imgVibrate, settings.m_openVibrate ? "virateOn" : "virateOff", "UI", false);
}

void SettingWindow::OnSoundClick() {
    Click();
    SettingsMgr& settings = SettingsMgr::Instance();
    // This goes through the setter, unlike the vibration switch, which is written and saved by
    // hand in OnVibrateClick.
    settings.SetOpenMusic(!settings.m_openMusic);
    RefreshSetting();
}

void SettingWindow::OnVibrateClick() {
    Click();
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.m_openVibrate = !settings.m_openVibrate;
    // Assigning the field does not store it, so this save is needed for the choice to survive a
    // restart. It must follow the flip, or the old value would be saved.
    LocalSave::SetBool(settings.VIBRATE_KEY, settings.m_openVibrate);
    RefreshSetting();
}

void SettingWindow::OnCloseClick() {
    Click();
    CloseWindow();
}
