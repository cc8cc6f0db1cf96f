#include "game/framework/Launch.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/framework/CoDelegator.h"
#include "game/framework/GameStateMgr.h"
#include "game/framework/SoundMgr.h"

LaunchPlan& Launch::Plan() {
    static LaunchPlan plan;
    return plan;
}

void Launch::Awake() {
    // The start-up object's creation replaces the usual duplicate check.
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" VornFrameWork Version:0.1.3");
    if (!GetComponent<CoDelegator>()) {
        gameObject().AddComponent<CoDelegator>();
    }
    if (!GetComponent<SoundMgr>()) {
        gameObject().AddComponent<SoundMgr>();
    }
    engine::Screen& screen = world().screen();
    screen.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    world().DontDestroyOnLoad(gameObject());
    screen.SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    screen.SetMultiTouchEnabled(false);
    // Numbers and dates are converted with the en-US rules everywhere by construction
    // (NumberText, DateTime): nothing depends on the device's language.
}

void Launch::Start() {
    CoDelegator::Coroutine(InitClient(), "InitClient");
}

engine::Routine Launch::InitClient() {
    LaunchPlan& plan = Plan();
    if (plan.initBasic) {
        plan.initBasic();
    }
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (plan.loadTables) {
        CoDelegator& host = CoDelegator::Instance();
        engine::RoutineHandle tables =
            CoDelegator::Coroutine(plan.loadTables(host), "RefDataMgr.Init");
        co_await tables;
    }
    InitLogic();
}

void Launch::InitLogic() {
    for (const auto& [name, initStep] : Plan().initLogic) {
        initStep();
    }
    init = true;
}

void Launch::SaveData() {
    for (const auto& save : Plan().saveData) {
        save();
    }
}

void Launch::OnApplicationFocus(bool hasFocus) {
    const LaunchPlan& plan = Plan();
    if (!hasFocus) {
        if (plan.offlinePause) {
            plan.offlinePause(true);
        }
        SaveData();
    } else if (plan.offlinePause) {
        plan.offlinePause(false);
    }
    // No frame may follow (a phone kills background apps): the leave time, the coin and the
    // offline payment are stored now, together.
    engine::Prefs::Commit();
}

void Launch::OnApplicationQuit() {
    if (Plan().offlinePause) {
        Plan().offlinePause(true);
    }
    SaveData();
    engine::Prefs::Commit();
}
