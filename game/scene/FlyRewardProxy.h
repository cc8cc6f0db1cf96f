#pragma once
// FlyRewardProxy: the bonus bubble that drifts across the main screen from time to time.
// Tapping it opens the bonus window for its kind of reward: five minutes of income, the speed
// boost or auto-collect. It enters from the side, wanders between three points (4 s moves,
// 3 s pauses, alternating sides) and leaves by itself 30 s after it was shown.
//
// It lives on the main window's node "Root/FlyReward" (children "Button" and "Button/fly/
// Bonus_1..3"). The main window calls:
//   proxy.Init();                          // once, when the window is built
//   if (!proxy.inFly && adReady) proxy.Show();   // when its bonus interval has elapsed
// A tap opens the bonus window through GameServices::openFlyRewardWindow.
// Positions are those of the main window's layout: the bubble ("Button") moves in the local
// space of this node, ten units from the bottom to the top of the screen.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/scene/FlyRewardType.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

class FlyRewardProxy : public engine::Component {
public:
    static constexpr float ANIM_TIME = 4.0f;               // seconds of one wander move
    static constexpr float WAIT_TIME = 3.0f;               // pause after a wander move
    static constexpr float REWARD_DISAPPEAR_TIME = 30.0f;  // seconds before it leaves

    // Finds the button and the looks, hides the bubble, applies offsetPos, binds the tap.
    void Init();
    // Offers a bonus: picks a kind, shows its look and starts the entry move. Nothing without
    // income.
    void Show();
    // Shows a bubble of the given kind (Show draws one; the QA driver asks for a kind).
    void ShowKind(FlyRewardType kind);
    // The tap: hides the bubble and opens the bonus window with its kind and cash.
    void OnRewardClick();
    // Stops the moves and leaves the screen.
    void Recycle();
    void StopAnim();
    void SetRotation(int) {}

    // The wobbly path of n points from start to end.
    std::vector<engine::Vector3> GetMovePath(engine::Vector3 start, engine::Vector3 end, int n);

    // ---- Data
    int dir = 1;
    float startTime = 0.0f;
    engine::Button* btnReward = nullptr;
    engine::Vector3 spawnPos{4, 0, 100};
    engine::Vector3 repePos{2, 3, 100};
    engine::Vector3 offsetPos{0, 0, 0};
    engine::Tween moveTW;
    engine::Tween repeTW;
    bool isRecycle = false;
    std::vector<engine::Vector3> posList{{2, 3, 100}, {0, 0, 100}, {2, -3, 100}};
    double reward = 0.0;
    FlyRewardType curRewardType = FlyRewardType::Coin;
    std::vector<engine::Transform*> rewardModelList;
    bool inFly = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Reset();
    void RepeMove();
    void RecycleMove();
    engine::Vector3 PickOtherPos() const;
    // Layout units per bubble unit along each axis of the node (canvas units on a UI node).
    engine::Vector3 Unit() const;
    engine::Vector3 ToLocal(engine::Vector3 p) const;
    void MovePathInto(engine::Vector3 start, engine::Vector3 end, int n,
                      std::vector<engine::Vector3>& points);
    // The wobbly path from where the bubble is to `end`, in the node's units (reused storage:
    // the bubble wanders for as long as it is shown).
    const std::vector<engine::Vector3>& LocalMovePath(engine::Vector3 end);
    engine::Vector3 FromLocal(engine::Vector3 local) const;
    bool shown_ = false;
    bool wandering_ = false;
    float wanderTimer_ = 0.0f;
    bool initDone_ = false;
    std::vector<engine::Vector3> path_;
};
