#pragma once
// Launch: the start-up object. It prepares the process, loads the reference data, initialises
// every manager in one fixed order, and saves the game when the application goes to the
// background or quits.
//
// Launch knows no manager: the composition root (game/GameSetup.cpp) fills its plan — how to
// load the tables, the managers' Init calls in their start-up order, and what saving means —
// so the order of the start-up is written in one place without this layer including the model.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/framework/SceneSingleton.h"

// What the start-up runs, filled in by the composition root.
struct LaunchPlan {
    // Loads the shop table at once (RefDataMgr.InitBasic).
    std::function<void()> initBasic;
    // The table-loading routine (RefDataMgr.Init), run on the routine host.
    std::function<engine::Routine(engine::Component& host)> loadTables;
    // The managers' Init calls, in start-up order, each with its name for the log.
    std::vector<std::pair<std::string, std::function<void()>>> initLogic;
    // The offline manager's pause hook (true: leaving, false: back).
    std::function<void(bool paused)> offlinePause;
    // What SaveData saves, in order (factory coin, boost timers).
    std::vector<std::function<void()>> saveData;
};

class Launch : public SceneSingleton<Launch> {
public:
    // True once InitLogic has run to its end.
    bool init = false;

    static LaunchPlan& Plan();

    engine::Routine InitClient();
    void InitLogic();
    void SaveData();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
};
