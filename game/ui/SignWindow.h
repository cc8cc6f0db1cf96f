#pragma once
// SignWindow: the daily sign-in calendar, a day card per sign-in row of the current week (the
// week of the next day to claim). It opens at the first launch of a day (DailySignIn).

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

    static constexpr std::size_t kWeek = 7;  // cards shown at once
    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    engine::GameObject* dayPrefab = nullptr;       // "panelDay/dayPrefab", hidden
    engine::Transform* transListParent = nullptr;  // "panelDay"
    engine::Button* btnClose = nullptr;            // "btnClose"
    engine::GameObject* txtEmpty = nullptr;        // "txtEmpty": shown when there is no day
};
