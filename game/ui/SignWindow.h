#pragma once
// SignWindow: the daily sign-in calendar, one day card per sign-in row. Nothing in the game's
// flow opens it.

#include <memory>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/ui/BaseWindowWrapper.h"
#include "game/ui/SignItemView.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void SignDayChange(const BoxArray& objs);
    void RefreshList();

    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    engine::GameObject* dayPrefab = nullptr;       // "panelDay/dayPrefab", hidden
    engine::Transform* transListParent = nullptr;  // "panelDay"
    engine::Button* btnClose = nullptr;            // "btnClose"
    engine::GameObject* txtEmpty = nullptr;        // "txtEmpty": shown when there is no day
};
