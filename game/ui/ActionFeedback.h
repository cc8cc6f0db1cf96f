#pragma once
// ActionFeedback: what the factory screen says back to the player's actions, beside the
// windows' own effects:
//   - a storey tap: a ring that widens and fades and a glow where the finger landed, and while
//     its taps run a badge on the storey with its speed ("x1.2" ... "x2" with all twelve);
//   - an upgrade: the floor's panel and its stars pop; a new star (levels 5, 10, 15 and 25) is
//     celebrated with a burst of stars onto the panel and the "up" sound;
//   - a floor upgrade that becomes affordable: its button pulses once;
//   - the next goal: under an upgrade that cannot be paid yet, how long until it can at the
//     current income ("in 0:42");
//   - badges on the CEO and Shop buttons when something there is free (the first hire, a free
//     shop item; the mission button has its own count);
//   - while a build timer runs and nothing can be bought, a hint that bobs over what can be
//     done meanwhile: a mission to collect, the spin, or the build's advertisement skip.
//
// Nothing here catches a tap. It lives on its own object ("ActionFeedback") on the UI root's
// normal canvas, built in code; MainWindow attaches it once.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class FloorView;

class ActionFeedback : public engine::Component {
public:
    static ActionFeedback* Attach();
    static ActionFeedback* Find();

    // "in 0:42", "in 12:05", "in 3:04:10"; "" when the income is 0 (never, at this income).
    static std::string WaitText(double missing, double incomePerSecond);

    // ---- state, for tests and the dump
    struct Ring {
        engine::RectTransform* ring = nullptr;
        engine::RectTransform* glow = nullptr;
        float age = -1.0f;  // seconds since the tap, < 0 when free
    };
    std::vector<Ring> rings;
    std::map<int, engine::Text*> speedBadges;  // by FloorID
    std::map<int, engine::Text*> nextGoals;    // by FloorID: "in 0:42" under the button
    std::map<int, bool> affordable;            // by FloorID: the button's last state
    int pulses = 0;                            // affordability pulses played
    int celebrations = 0;                      // star levels celebrated
    engine::Transform* ceoBadge = nullptr;
    engine::Transform* shopBadge = nullptr;
    engine::RectTransform* hint = nullptr;  // the bobbing hint
    std::string hintTarget;                 // what the hint points at, "" when hidden
    float idleSeconds = 0.0f;               // seconds with a build running and nothing to buy

    static constexpr float kRingSeconds = 0.45f;
    static constexpr float kHintAfter = 4.0f;  // seconds of nothing to buy before the hint

    // ---- bus
    void FloorAccChange(const BoxArray& objs);
    void FloorUpgrade(const BoxArray& objs);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    FloorView* ViewOf(int floorID) const;
    void TapAt(engine::Vector2 screen);
    void Rings(float dt);
    void Badges();
    void FloorPanels();
    void Hint(float dt);
    engine::RectTransform& Part(const char* name, engine::Transform* parent);
    void Pop(engine::Transform* node, float from, float seconds);

    MsgSubscriptions subscriptions_;
    std::map<const engine::Transform*, engine::Vector3> restScale_;  // scales before a pop
    std::map<int, int> lastAccStep_;  // by FloorID: taps running at the last message
    float refresh_ = 0.0f;
    float clock_ = 0.0f;
    int factoryShown_ = 0;
};
