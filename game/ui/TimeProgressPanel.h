#pragma once
// TimeProgressPanel: the timers below the CEO column — the time left of a running auto-collect
// and of a running speed boost, each a row with an icon and "mm:ss". Rows show and hide on
// AutoCollectOpen / SpeedBoostOpen; the texts tick once per second. Not a window: MainWindow
// calls its hooks from its own.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/scene/FlyRewardType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One timer row.
class TimeProgressView {
public:
    TimeProgressView(engine::GameObject& row, FlyRewardType type);
    void Show(bool show);
    void Refresh();

    engine::GameObject* go = nullptr;
    engine::Image* imgIcon = nullptr;  // "Icon"
    engine::Text* txtTime = nullptr;   // "Text"
    FlyRewardType type;
    bool isShow = false;
};

class TimeProgressPanel : public engine::Component {
public:
    void InitCtrl();
    void OnPreOpen();
    void OnOpen() {}
    void InitMsg();
    void ClearMsg();

    void AutoCollectOpen(const BoxArray& objs);
    void SpeedBoostOpen(const BoxArray& objs);
    void CEOUpgrade(const BoxArray& objs);
    TimeProgressView* GetTimerView(FlyRewardType type) const;
    // Below the CEO column of the main window.
    void RefreshPos();

    float curTime = 0.0f;      // seconds since the last refresh
    float refreshTime = 1.0f;  // seconds between two refreshes
    std::vector<std::unique_ptr<TimeProgressView>> viewList;

protected:
    void Update() override;

private:
    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
