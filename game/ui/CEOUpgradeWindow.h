#pragma once
// CEOUpgradeWindow: one hired CEO in detail (portrait, description, skills at the current
// level) with its level-up button, opened by tapping the CEO's portrait in the HUD's CEO
// column: CEOUpgradeWindow::Instance()->OpenWindow(info). At the top level the price reads
// "Max" and the button goes.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class CEOInfo;

class CEOUpgradeWindow : public BaseWindowWrapper<CEOUpgradeWindow> {
public:
    // Shows `_info` (kept until the next call) and opens the window.
    void OpenWindow(CEOInfo* _info);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void OnCloseClick();
    // The level-up button.
    void OnHireClick();
    void Refresh();

    // ---- data
    engine::Button* btnClose = nullptr;    // "Root/BG/btnClose"
    engine::Text* txtTitle = nullptr;      // "Root/BG/title"
    engine::Image* imgIcon = nullptr;      // "Root/BG/icon"
    engine::Text* txtDesc = nullptr;       // "Root/BG/Text (1)"
    engine::Text* txtSkillDesc = nullptr;  // "Root/BG/Text (2)"
    engine::Button* btnHire = nullptr;     // "Root/BG/btnHire"
    engine::Text* txtCost = nullptr;       // "Root/BG/btnHire/txtCount"
    engine::Text* txtLv = nullptr;         // "Root/BG/txtLv": "Lv 3 / 5"
    CEOInfo* ceoInfo = nullptr;
};
