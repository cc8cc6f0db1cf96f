#pragma once
// BalanceRun: the balance simulator. It launches the game headless from a fresh save (the
// preference store in memory), lets a BalanceBot play for the given hours on a coarse fixed
// frame time, and records when every floor, factory and world opened, the longest stretch with
// no affordable cash step, and cash, income and diamonds over time.
//
// The whole game runs — World, managers, bus, missions, play-time counter — so the numbers
// are the game's own; only the frame time is coarser than a phone's (see docs/balance.md on
// why that does not move the milestones).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/balance/BalanceBot.h"

namespace app {
class HeadlessSession;
}

namespace balance {

struct BalanceSettings {
    double hours = 80.0;
    Policy policy = Policy::Greedy;
    int fps = 20;
    std::uint64_t seed = 1;
    std::int64_t clockStartMs = 1'800'000'000'000;  // a fixed start: the same run every time
    // Stop early once every floor is open.
    bool stopWhenDone = true;
};

struct Sample {
    double seconds = 0.0;  // play time
    double gold = 0.0;
    double income = 0.0;  // cash per second, all factories
    double diamond = 0.0;
};

struct BalanceResult {
    BalanceSettings settings;
    double playedSeconds = 0.0;
    double firstFloorSeconds = -1.0;            // the first floor opened, from the launch
    std::map<int, double> floorOpened;          // FloorID -> play seconds
    std::map<int, double> factoryUnlocked;      // factory -> its first floor opened
    std::map<int, double> factoryFinished;      // factory -> its last floor opened
    std::map<int, double> worldEntered;         // world id -> entered (the first: 0)
    std::map<int, double> worldCompleted;       // world id -> every factory finished
    std::map<int, std::pair<int, int>> worlds;  // world id -> first and last factory
    double longestNoStepSeconds = 0.0;          // longest run with no affordable cash step
    double longestNoStepEndsAt = 0.0;
    double longestBetweenPurchases = 0.0;
    double longestBetweenPurchasesEndsAt = 0.0;
    std::int64_t purchases = 0, ceoSteps = 0, missionsClaimed = 0, adsWatched = 0;
    // Play seconds spent watching full-screen advertisements (counted in playedSeconds).
    double adSeconds = 0.0;
    std::vector<Sample> samples;  // one a minute
    double wallSeconds = 0.0;     // how long the simulation took
};

BalanceResult Simulate(const BalanceSettings& settings);

// The bot plays through the model and never points at the screen, so the UI's pointer
// handling (a layout pass and a raycast under the pointer every frame, most of a headless
// frame's time) has nothing to do: it leaves the frame once play runs. Windows, tweens and
// everything else still run; the results are the same with or without it.
void LeaveOutPointerInput(app::HeadlessSession& session);

// "2 h 05 min" style.
std::string FormatDuration(double seconds);

}  // namespace balance
