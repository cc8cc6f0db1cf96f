#pragma once
// FactoryView: the 3-D scene of one factory. A stack of floor platforms (one FloorView per open
// floor), the factory panel (FactoryUI), the conveyor on which finished products roll to the
// ship, and the ship with its export hatch, a pile of cargo boxes (one per 15 products shown
// entering the hatch) and a carrier that flies the pile away when the player collects.
// It shows the factory model and never changes it.
//
// Template children it binds (all optional; a missing one only disables its part):
//   Floors, FactoryUI, Recycle, Path, FinishPath,
//   fishShip/fishShip/{export, boxs/0.., boxTarget/0.., boxStart},
//   fishShip/incomeFXmesh/megnetFX, fishShip/Heli, fishShip/Heli/Items/0..

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "game/framework/PointData.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Path;
class Transform;
}  // namespace engine
class FactoryInfo;
class FactoryUI;
class FinishedProductView;
class FloorInfo;
class FloorView;
class RecycleProxy;

class FactoryView : public engine::Component {
public:
    // ---- Life
    void Init(FactoryInfo* info);
    // Puts the view on screen; with `anim` it slides in from the side of `preFactoryID` and
    // calls `action` when it arrives.
    void Show(int preFactoryID, bool anim, std::function<void()> action);
    // Takes the view off screen; with `anim` it slides out toward the side away from
    // `nextFactoryID`. Moving things are cleared at once.
    void Hide(int nextFactoryID, bool anim);
    void HideAll();

    // ---- Refresh
    void RefreshFloor(bool init);
    // The view of a floor: the existing one, or (with `floorInfo`) a new one.
    FloorView* GetFloorView(int floorID, FloorInfo* floorInfo, bool init);
    void RefreshUI();
    void RefreshCoin(bool refreshBox);
    void RefreshIncome();

    // ---- Ship
    void CoinCollect();
    void RecycleProduct(const std::string& templateName, const PointData& pose,
                        engine::Vector3 velocity);
    FinishedProductView* GetFinishedProduct(const std::string& templateName, const PointData& pose,
                                            engine::Vector3 velocity);
    void RecycleFinishedProduct(FinishedProductView* view);
    void RecycleAction(engine::GameObject* go);
    engine::Vector3 GetDirection(engine::Vector3 pos) const;
    engine::Quaternion GetRotate(engine::Vector3 pos) const;
    void ShowItem(int count);
    void ShowBox(int count);
    void BaleBox();

    // ---- Data
    FactoryInfo* factoryInfo = nullptr;
    float offsetPosZ = 50.0f;  // slide distance, units
    float time = 0.25f;        // slide duration, seconds
    FactoryUI* factoryUI = nullptr;
    float floorHeight = 6.0f;  // between two floor origins along the local x axis
    engine::Vector3 originFloorPos{21.5f, 5.339601f, -0.08f};
    engine::Transform* FloorParent = nullptr;
    std::map<int, FloorView*> floorViews;
    std::vector<FinishedProductView*> finishList;
    RecycleProxy* recycle = nullptr;
    engine::Transform* baseBox = nullptr;
    engine::Animator* animBaseBox = nullptr;
    int productCount = 0;
    float curFxTime = 0.0f;
    float maxFxTime = 0.25f;
    engine::ParticleSystem* psFxMoney = nullptr;
    float baseBoxShowTime = 30.0f;  // seconds of income one box stands for
    float boxShowTime = 30.0f;
    float boxSpeedMul = 1.0f;
    int baseProductCount = 15;  // products shown entering the hatch per box
    engine::Transform* boxParent = nullptr;
    std::vector<engine::Transform*> boxList;
    std::vector<engine::Transform*> boxPointsList;
    engine::Transform* trBoxStart = nullptr;
    int curBoxCount = 0;
    bool showCar = false;
    bool collectAnim = false;
    engine::Transform* carModel = nullptr;
    engine::Vector3 defaultCarPos;
    engine::Vector3 offsetCarPos{0, 0, 15};
    std::vector<engine::Transform*> carBoxItems;
    engine::RoutineHandle coCollect;
    float curBoxProductTime = 0.0f;
    engine::Path* path = nullptr;
    engine::Path* finishPath = nullptr;
    engine::GameObject* trRecycle = nullptr;
    engine::RoutineHandle coRecycle;
    // The building site shown where the next locked floor will stand (child "Floors/LockSite").
    engine::Transform* lockSite = nullptr;
    // The local position of floor `place` (1..10) under FloorParent.
    engine::Vector3 FloorPosition(int place) const;

protected:
    void Update() override;

private:
    engine::Routine ShowBoxProduct();
    engine::Routine CollectAnim();
    void ResetCar();
    void RevealNextLock();
    std::vector<FloorView*> floorScratch_;
};
