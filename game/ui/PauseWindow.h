#pragma once
// PauseWindow: a pause screen over everything. Nothing in the game's flow opens it; its
// resume button closes it.

#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
}

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
public:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnResumeClick();

    engine::Button* btnResume = nullptr;  // "Root/BG/btnResume"
};
