#include "game/GameSetup.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Template.h"
#include "game/framework/AcNumMgr.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/Launch.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/SoundMgr.h"
#include "game/framework/TimeDelayCtrl.h"
#include "game/refdata/RefDataMgr.h"
#include "game/refdata/RefUnits.h"

namespace {

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Register<Launch>("Launch", {});
    registry.Register<CoDelegator>("CoDelegator", {});
    registry.Register<SoundMgr>("SoundMgr", {});
    registry.Register<TimeDelayCtrl>("TimeDelayCtrl", {});
}

// The start-up order of the managers. Each line is one manager's Init; the order is fixed.
void FillStartupPlan(LaunchPlan& plan) {
    plan.initBasic = [] { RefDataMgr::Instance().InitBasic(); };
    plan.loadTables = [](engine::Component& host) { return RefDataMgr::Instance().Init(host); };
    plan.initLogic = {
        {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
    };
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
    RegisterComponents(engine::ComponentRegistry::Instance());
    FillStartupPlan(Launch::Plan());
    // Amount suffixes come from the units table (read when shown, so after the tables load).
    AcNumMgr::SetUnitTable({[] { return static_cast<int>(RefUnits::cacheMap.size()); },
                            [](int key) {
                                const RefUnits* row = RefUnits::GetRef(key);
                                return row ? row->Part : std::string();
                            }});
}

}  // namespace GameSetup
