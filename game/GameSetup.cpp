#include "game/GameSetup.h"

#include "engine/anim/AlphaTargets.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/LayerMask.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/GfxComponents.h"
#include "engine/gfx/GfxResources.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/GuiComponents.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/platform/Haptics.h"
#include "game/EngineSystems.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/GameServices.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/Launch.h"
#include "game/framework/LocalSave.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/Send.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/TimeDelayCtrl.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/GuideMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/ModelReset.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefUnits.h"
#include "game/scene/BattleMgr.h"
#include "game/scene/SceneComponents.h"
#include "game/sdk/SdkServices.h"
#include "game/ui/SceneLinks.h"
#include "game/ui/UiComponents.h"
#include "game/ui/WindowMgr.h"
#include "game/ui/WindowServices.h"

namespace {

void RegisterComponents(engine::ComponentRegistry& registry) {
    engine::RegisterGfxComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterGuiComponents(registry);
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterAnimComponents(registry);
    // These two calls do not take the registry: AlphaTargets keeps its own list, so passing
    // another registry would not separate them.
    engine::AlphaTargets::Register<engine::CanvasGroup>();
    engine::AlphaTargets::Register<engine::Image>();

    // The name is given apart from the C++ type, so renaming a class leaves its registered name
    // unchanged.
    registry.Register<EngineSystems>("EngineSystems", {});
    registry.Register<Launch>("Launch", {});
    registry.Register<CoDelegator>("CoDelegator", {});
    registry.Register<SoundMgr>("SoundMgr", {});
    registry.Register<TimeDelayCtrl>("TimeDelayCtrl", {});
    registry.Register<SpinMgr>("SpinMgr", {});
    ui::RegisterUiComponents(registry);
    RegisterSceneComponents(registry);
    SdkServices::RegisterComponents(registry);
}

// The start-up order of the managers. Each line is one manager's Init; the order is fixed.
void FillStartupPlan(LaunchPlan& plan) {
    plan.initBasic = [] { RefDataMgr::Instance().InitBasic(); };
    plan.loadTables = [](engine::Component& host) { return RefDataMgr::Instance().Init(host); };
    plan.initLogic = {
        {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
        {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
        {"GradeMgr", [] { GradeMgr::Instance().Init(); }},
        {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
        {"ScoreMgr", [] { ScoreMgr::Instance().Init(); }},
        {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
        {"TaskMgr", [] { TaskMgr::Instance().Init(); }},
        {"SignMgr", [] { SignMgr::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"CEOMgr", [] { CEOMgr::Instance().Init(); }},
        {"FactoryMgr", [] { FactoryMgr::Instance().Init(); }},
        {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
        {"MissionMgr",
         [] {
             MissionMgr::Instance().InitList();
             MissionMgr::Instance().InitMsg();
         }},
        {"BoostMgr", [] { BoostMgr::Instance().Init(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
        {"GuideMgr", [] { GuideMgr::Instance().Init(); }},
    };
    plan.offlinePause = [](bool paused) { OfflineMgr::Instance().OnPause(paused); };
    plan.saveData = {[] { FactoryMgr::Instance().SaveData(); },
                     [] { BoostMgr::Instance().QuitGame(); }};
    GameStateMgr::Instance().SetStartBattle([] {
        BattleMgr::Instance().StartBattle();
        // Saving that failed during the loading (a browser that refuses any storage, a
        // read-only store) is told once the factory is on screen, where the tip can be read.
        LocalSave::RemindIfNotSaving();
    });
}

}  // namespace

namespace GameSetup {

void Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    engine::InstallTemplateLoader();
    engine::RegisterAudioLoaders();
    engine::RegisterGfxLoaders();
    RegisterComponents(engine::ComponentRegistry::Instance());
    FillStartupPlan(Launch::Plan());
    LocalSave::WatchSaving();
    SdkServices::Install(GameServices::Get());
    engine::Text::SetDefaultFont(engine::Resources::Load<engine::Font>("Fonts/OpenSans-Regular"));
    // Amount suffixes come from the units table (read when shown, so after the tables load).
    AcNumMgr::SetUnitTable({[] { return static_cast<int>(RefUnits::cacheMap.size()); },
                            [](int key) {
                                const RefUnits* row = RefUnits::GetRef(key);
                                return row ? row->Part : std::string();
                            }});
    ui::InstallWindowServices(GameServices::Get());
    SdkServices::InstallRatePrompt(GameServices::Get());  // the rating prompt's own rule
    // Products roll down the conveyor's walls and belt and pass through one another: a full
    // conveyor costs a contact per product, not one per pair of neighbours.
    const int products = engine::LayerMask::NameToLayer("Product");
    engine::Physics::IgnoreLayerCollision(products, products);
    // The settings' vibration switch decides whether a pulse is asked for; the platform's
    // haptics (a motor, or nothing) plays it.
    GameServices::Get().hapticPulse = [](HapticKind kind) {
        engine::Haptics::Impact(kind == HapticKind::MediumImpact ? engine::HapticStyle::Medium
                                                                 : engine::HapticStyle::Light);
    };
}

void ResetForNextRun() {
    ModelReset::ResetAll();
    BattleMgr::ResetForTests();
    // The bus: every listener of the last run (its managers and its World's components).
    Send::ResetForTests();
    // The state switcher keeps what Install gave it (the start of play), not the last state.
    GameStateMgr::Instance().curState = GameState::None;
    // Both fields are assigned directly, so the reset does not pass through a state switch that
    // could start play.
    GameStateMgr::Instance().preState = GameState::None;
    // The suffix callbacks from Install stay in place; while the units table is empty they report
    // zero rows, and amounts get no suffix.
    RefDataMgr::ClearAll();
    WindowMgr::Instance().Reset();
    SceneLinks::ResetPortal();
}

}  // namespace GameSetup
