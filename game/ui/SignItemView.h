#pragma once
// SignItemView: one day of the daily sign-in calendar: its day number and cash reward, and
// whether it can be claimed now (claim button), is claimed (tick) or is still locked (lock).

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SignInfo;

class SignItemView {
public:
    // Finds the day's controls and binds its claim and lock buttons.
    explicit SignItemView(engine::GameObject& day);
    SignItemView(const SignItemView&) = delete;
    SignItemView& operator=(const SignItemView&) = delete;

    void SetData(SignInfo* info);
    void Refresh();
    void ClearData();
    void OnGetClick();
    void OnLockClick();

    engine::GameObject* signGo = nullptr;
    SignInfo* signInfo = nullptr;
    engine::Image* imgGet = nullptr;      // "imgGet"
    engine::Button* btnCanGet = nullptr;  // "btnCanGet"
    engine::Button* btnLock = nullptr;    // "btnLock"
    engine::Text* txtDay = nullptr;       // "txtDay"
    engine::Text* txtReward = nullptr;    // "txtReward"
};
