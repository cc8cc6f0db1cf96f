#pragma once
// FactoryCtrl: the scene-level owner of the 3-D factories. It builds one FactoryView per
// factory on first need (from the pooled template named by the factory's map row) and keeps it
// for the whole run, shows the current factory, slides between neighbours when the player pages,
// shows the portal to the next world, and routes the model's bus messages to the factory and
// floor views. It holds no game rules.
//
// Used by the main window:
//   FactoryCtrl::Instance().NextFactor(true);   // the "next" arrow (false: "previous")
//   FactoryCtrl::Instance().ShowPortal();       // the portal button at a world's last factory
//   if (FactoryCtrl::inPortal) { ... }          // which buttons to show
// The new-world window clears inPortal when the player enters the next world.

#include <map>
#include <string>
#include <string_view>

#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/framework/SceneSingleton.h"

class FactoryInfo;
class FactoryView;
class FloorView;

class FactoryCtrl : public SceneSingleton<FactoryCtrl> {
public:
    // ---- Start and paging
    // Shows the current factory at once, then subscribes to the bus. Called by the play
    // controller when play starts.
    void Init();
    void InitFactory();
    // The cached view of a factory, or a new one built from its template ("Factory_1_1" when
    // the factory has no map row). `info` may be null: it is looked up.
    FactoryView* GetView(int factoryID, FactoryInfo* info = nullptr);
    // Pages to the next (right) or previous factory with a 0.25 s slide. Ignored during a
    // slide; in the portal view either direction only leaves the portal.
    void NextFactor(bool right);
    // End of the incoming slide: paging works again.
    void MoveComplete();
    // Shows the portal scene of the current world and opens the new-world window.
    void ShowPortal();
    // Shows the portal named `nameKey` ("Portal_101") and hides every other; "" hides all.
    void SetPortal(std::string_view nameKey);

    // ---- Bus
    void InitMsg();
    void ClearMsg();
    void GoldChange(const BoxArray& _objs);
    void FactoryCoinChange(const BoxArray& _objs);
    void FloorUpgrade(const BoxArray& _objs);
    void ProductProgress(const BoxArray& _objs);
    void FloorAccChange(const BoxArray& _objs);
    void FloorEarn(const BoxArray& _objs);
    void FactoryCoinCollect(const BoxArray& _objs);
    void SpeedBoostOpen(const BoxArray& _objs);
    void WorldChange(const BoxArray& _objs);
    void PlayFloorAnim(const BoxArray& _objs);

    // The view of the factory on screen, or null before Init / without a current factory.
    FactoryView* CurrentView();
    // The view of a factory if one was built, without building one.
    FactoryView* FindView(int factoryID) const;

    // ---- Data
    std::map<int, FactoryView*> viewDic;  // every view built so far; never removed
    bool inChange = false;                // a slide between two factories is running
    static inline bool inPortal = false;  // the portal of the next world is shown
    std::map<std::string, engine::GameObject*, std::less<>> portalDic;  // by template name

protected:
    void OnDestroy() override;

private:
    // The existing floor view of floor `floorID` in the current factory, or null.
    FloorView* CurrentFloorView(int floorID);
    MsgSubscriptions subscriptions_;  // the bus listeners of InitMsg
};
