/*
 * Fills the component registry with the scene's types, each under the name a template writes. A
 * type with settings also passes the list of its field names and a reader that copies those fields
 * from the template into the component, with a fallback given at each read. The other types pass
 * an empty list and get their state from code at run time.
 */
#include "game/scene/SceneComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldReader.h"
#include "game/scene/AnimText.h"
#include "game/scene/CameraCtrl.h"
#include "game/scene/EggBoxProxy.h"
#include "game/scene/FactoryCtrl.h"
#include "game/scene/FactoryUI.h"
#include "game/scene/FactoryView.h"
#include "game/scene/FinishedProductView.h"
#include "game/scene/FishFreezeProxy.h"
#include "game/scene/FloorUI.h"
#include "game/scene/FloorView.h"
#include "game/scene/FlyRewardProxy.h"
#include "game/scene/FollowCamera.h"
#include "game/scene/FxCoinProxy.h"
#include "game/scene/FxEarnProxy.h"
#include "game/scene/GainCoinCtrl.h"
#include "game/scene/RayButtonProxy.h"
#include "game/scene/RecycleProxy.h"
#include "game/scene/RotateProxy.h"
#include "game/scene/ZooPlay.h"

// The name string is separate from the C++ type: a class can be renamed freely, but a changed
// string no longer matches the templates that use the old one.
void RegisterSceneComponents(engine::ComponentRegistry& registry) {
    registry.Register<FactoryCtrl>("FactoryCtrl", {});
    // The name list and the reader cover the same nine fields. A new setting has to go into both,
    // with the same spelling, as nothing here ties the two together at compile time.
    registry.Register<CameraCtrl>(
        "CameraCtrl",
        {"perFloorHeight", "smoothTime", "frameWidth", "frameHeight", "frameBottom", "maxDistance",
         "hudTopUnits", "hudBottomUnits", "widest"},
        [](CameraCtrl& c, const engine::FieldReader& f) {
            c.perFloorHeight = f.Float("perFloorHeight", -5.5f);
            c.smoothTime = f.Float("smoothTime", 0.2f);
            c.frameWidth = f.Float("frameWidth", 13.5f);
            c.frameHeight = f.Float("frameHeight", 24.0f);
            c.frameBottom = f.Float("frameBottom", 12.0f);
            c.maxDistance = f.Float("maxDistance", 44.0f);
            c.hudTopUnits = f.Float("hudTopUnits", 130.0f);
            c.hudBottomUnits = f.Float("hudBottomUnits", 190.0f);
            c.widest = f.Float("widest", 2.0f);
        });
    registry.Register<FollowCamera>("FollowCamera", {"targetOffset", "time"},
                                    [](FollowCamera& c, const engine::FieldReader& f) {
                                        c.targetOffset = f.Vec3("targetOffset", {5, 0, 0});
                                        c.time = f.Float("time", 1.0f);
                                    });
    // No fields: the collider's fallback size is fixed in Awake(), and clickAction is a function
    // that code has to assign.
    registry.Register<RayButtonProxy>("RayButtonProxy", {});
    registry.Register<FactoryView>("FactoryView", {});
    registry.Register<FloorView>("FloorView", {});
    registry.Register<FactoryUI>("FactoryUI", {});
    registry.Register<FloorUI>("FloorUI", {});
    registry.Register<FinishedProductView>("FinishedProductView", {});
    registry.Register<RecycleProxy>("RecycleProxy", {});
    registry.Register<FishFreezeProxy>("FishFreezeProxy", {});
    registry.Register<EggBoxProxy>("EggBoxProxy", {});
    registry.Register<FxEarnProxy>("FxEarnProxy", {});
    registry.Register<FlyRewardProxy>("FlyRewardProxy", {"offsetPos"},
                                      [](FlyRewardProxy& c, const engine::FieldReader& f) {
                                          c.offsetPos = f.Vec3("offsetPos", {0, 0, 0});
                                      });
    registry.Register<GainCoinCtrl>("GainCoinCtrl", {});
    registry.Register<FxCoinProxy>("FxCoinProxy", {});
    registry.Register<AnimText>("AnimText", {"headStr", "animTime"},
                                [](AnimText& c, const engine::FieldReader& f) {
                                    c.headStr = f.String("headStr", "");
                                    c.animTime = f.Float("animTime", 0.5f);
                                });
    // The fallback repeats the member's initial value in RotateProxy.h, a quarter turn per second
    // about y; change both together, since the reader overwrites the member.
    registry.Register<RotateProxy>("RotateProxy", {"speed"},
                                   [](RotateProxy& c, const engine::FieldReader& f) {
                                       c.speed = f.Vec3("speed", {0, 90, 0});
                                   });
    registry.Register<ZooPlay>("ZooPlay", {});
}
