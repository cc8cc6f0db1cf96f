#pragma once
// NewWorldWindow: the portal screen at the end of a world: one check point per factory of the
// current world, ticked once that factory is finished, and the enter button that moves the
// game to the next world when every point is ticked. The factory scene opens it with the
// portal view and closes it when the player pages away.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/BoxArray.h"
#include "game/ui/BaseWindowWrapper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One check point: a slot with a tick.
class RefWorld;

class NewWorldPoint {
public:
    explicit NewWorldPoint(engine::GameObject& point);
    // The tick shows iff `achieve`; the point shows.
    void Show(bool achieve);
    void Clear();

    engine::GameObject* go = nullptr;
    engine::Image* imgYes = nullptr;  // "yes"
};

class NewWorldWindow : public BaseWindowWrapper<NewWorldWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Enters the next world once every factory of this one is finished.
    void OnEnterClick();
    void RefreshNewWorld(const BoxArray& objs);
    void RefreshPoint();
    // The upper-case name of the world after `world` ("GREEN PASTURES"), from the world table.
    static std::string NextWorldName(const RefWorld* world);
    // The enter button's lock shows: some factory of the world is not finished.
    bool locked() const;

    // ---- data
    engine::Text* txtDesc = nullptr;            // "Root/TopBG/Text"
    engine::Button* btnEnter = nullptr;         // "Root/TopBG/btnEnter"
    engine::GameObject* imgUnActive = nullptr;  // "Root/TopBG/btnEnter/unactive"
    engine::GameObject* pointPrefab = nullptr;  // "Root/TopBG/point/pointBg", hidden
    std::vector<std::unique_ptr<NewWorldPoint>> pointList;
};
