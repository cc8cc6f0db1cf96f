#pragma once
// GuideMgr: the first-time guidance of a new player: six steps shown once, over the game's
// own controls, in this order:
//
//   OpenFloor      open the first floor (free)
//   Collect        collect the factory's cash
//   Upgrade        upgrade a floor
//   Tap            tap a storey to speed it up
//   HireCeo        hire the first CEO (free)
//   SecondFactory  open the second factory
//
// A step ends when the player does it, through the control (the model's messages say so:
// a collect that moved cash, a floor reaching level 2, a tap, a hire, the second factory's
// first floor open). Steps done out of order count too: the current step is the first one not
// done. Progress is saved at once ("GuideDone", one bit per step), so a kill resumes at the
// step; Skip() ends the guidance for good ("GuideSkipped"). A save that played before the
// guidance existed (its first floor open, no "GuideDone" key) never sees it.
//
// The model only keeps the steps; the overlay that dims the screen and points at the control
// is the interface's (GuideOverlay).

#include <string_view>

#include "game/framework/BoxArray.h"
#include "game/framework/MsgSubscriptions.h"
#include "game/framework/Singleton.h"

enum class GuideStep : int {
    OpenFloor = 0,
    Collect = 1,
    Upgrade = 2,
    Tap = 3,
    HireCeo = 4,
    SecondFactory = 5,
    Done = 6,
};

class GuideMgr : public Singleton<GuideMgr> {
public:
    static constexpr const char* GUIDE_DONE_KEY = "GuideDone";
    static constexpr const char* GUIDE_SKIPPED_KEY = "GuideSkipped";
    static constexpr int kStepCount = 6;
    static constexpr int kAllDone = (1 << kStepCount) - 1;

    // After the factories and CEOs: reads the progress (or decides that this save never gets
    // the guidance), subscribes to the messages that end steps.
    void Init();
    void Clear();

    // The first step not done yet, Done when every step is done or the guidance was skipped.
    GuideStep CurrentStep() const;
    bool Active() const { return CurrentStep() != GuideStep::Done; }
    bool StepDone(GuideStep step) const;
    bool skipped() const { return skipped_; }
    int doneMask() const { return doneMask_; }
    // Marks a step done (saved at once). Done and out-of-range steps are ignored.
    void Complete(GuideStep step);
    // The player's "Skip": the guidance never shows again.
    void Skip();

    // The step's name as the dump writes it ("OpenFloor", ..., "Done").
    static std::string_view Name(GuideStep step);
    // The one short line shown with a step.
    static std::string_view Line(GuideStep step);

    // ---- bus
    void FloorUpgrade(const BoxArray& objs);
    void FactoryCoinCollect(const BoxArray& objs);
    void FloorAccChange(const BoxArray& objs);
    void CEOUpgrade(const BoxArray& objs);
    void MissionValueAdd(const BoxArray& objs);

private:
    // Steps whose result stays in the model (a floor open, a level, a hire) are read back,
    // so a step done while the guidance was not listening still counts.
    void CheckModel();
    void Save();

    int doneMask_ = 0;
    bool skipped_ = false;
    MsgSubscriptions subscriptions_;
};
