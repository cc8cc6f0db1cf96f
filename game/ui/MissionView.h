#pragma once
// MissionView: one mission card: description, progress bar, diamond reward and the collect
// button (greyed until the mission is complete). Collecting flies the diamonds to the top bar
// and slides the card out to the right; the replacement mission slides in from the left.

#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Image;
class Text;
class Transform;
}  // namespace engine

class MissionInfo;

class MissionView {
public:
    explicit MissionView(engine::GameObject& card);
    MissionView(const MissionView&) = delete;
    MissionView& operator=(const MissionView&) = delete;

    void SetData(MissionInfo* _missionInfo);
    void ClearData();
    void Refresh();
    void OnCompleteClick();
    // The mission of slot `_index` was collected: this card (if it shows it) slides out, then
    // the window rebuilds its list. True when this card started sliding.
    bool CheckComplete(int _index);

    // ---- data
    engine::GameObject* go = nullptr;
    engine::GridLayoutGroup* layoutGroup = nullptr;  // the grid of the card's parent
    engine::Transform* bg = nullptr;                 // "BG", the sliding part
    engine::Text* txtDesc = nullptr;                 // "BG/Text"
    engine::Image* imgFill = nullptr;                // "BG/fillBg/fill"
    engine::Text* txtProgress = nullptr;             // "BG/fillBg/txtProgress": "3 / 10"
    engine::Text* txtReward = nullptr;               // "BG/btnCollect/txtCount"
    engine::GameObject* imgBtnLock = nullptr;        // "BG/btnCollect/btnCollectUnactive"
    engine::Button* btnComplete = nullptr;           // "BG/btnCollect"
    MissionInfo* missionInfo = nullptr;
    engine::Tween tweener;     // the slide running
    float offsetBgX = 750.0f;  // the slide distance
    bool refreshX = false;     // the next SetData slides the card in
    bool slidingOut = false;   // tweener is the slide-out of a collected mission
};
