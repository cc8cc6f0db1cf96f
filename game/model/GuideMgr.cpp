/*
 * Keeps the guidance's progress as a bit mask and, once loaded, moves it forward from two sources:
 * bus messages and a scan of the factories and CEOs. Both end in Complete, which sets the step's
 * bit, saves it and drops the subscriptions when no step is left. Init needs the factory and CEO
 * managers loaded, since it scans them before deciding whether to subscribe. A skip is stored
 * apart from the mask, so it ends the guidance without marking steps done.
 */
#include "game/model/GuideMgr.h"

#include "game/framework/LocalSave.h"
#include "game/framework/Send.h"
#include "game/model/CEOMgr.h"
#include "game/model/FactoryInfo.h"
#include "game/model/FactoryMgr.h"
#include "game/model/FloorInfo.h"
#include "game/refdata/RefEnums.h"
#include "game/refdata/RefWorld.h"

namespace {

constexpr int Bit(GuideStep step) {
    return 1 << static_cast<int>(step);
}

// The first floor of the game (factory 1, floor 1) and the second factory's first floor.
const FloorInfo* FirstFloorOf(int factoryID) {
    const FactoryInfo* factory = FactoryMgr::Instance().GetInfo(factoryID);
    // The floor number follows from the factory's: 1 for factory 1, (2 - 1) * 10 + 1 = 11 for
    // factory 2. An unknown factory gives null, which callers must test.
    return factory != nullptr ? factory->GetFloorInfo((factoryID - 1) * 10 + 1) : nullptr;
}

}  // namespace

void GuideMgr::Init() {
    skipped_ = LocalSave::GetBool(GUIDE_SKIPPED_KEY, false);
    if (LocalSave::HasKey(GUIDE_DONE_KEY)) {
        doneMask_ = LocalSave::GetIntInRange(GUIDE_DONE_KEY, 0, 0, kAllDone);
    } else {
        // No progress saved: a fresh save starts the guidance; a save that played before it
        // existed (its first floor open) never sees it.
        const FloorInfo* first = FirstFloorOf(1);
        doneMask_ = first != nullptr && first->Lv() > 0 ? kAllDone : 0;
        // Writes the key even when the mask is 0, so the next start takes the branch above and a
        // first floor opened since then is not mistaken for a save that played before the
        // guidance.
        Save();
    }
    // Runs before Active() is asked, so steps already visible in the model can finish the guidance
    // without subscribing at all.
    CheckModel();
    // A second Init must not leave each handler registered twice.
    subscriptions_.Unsubscribe();
    if (Active()) {
        subscriptions_.Subscribe(this,
                                 {{SendType::FloorUpgrade, &GuideMgr::FloorUpgrade},
                                  {SendType::FactoryCoinCollect, &GuideMgr::FactoryCoinCollect},
                                  {SendType::FloorAccChange, &GuideMgr::FloorAccChange},
                                  {SendType::CEOUpgrade, &GuideMgr::CEOUpgrade},
                                  {SendType::MissionValueAdd, &GuideMgr::MissionValueAdd}});
    }
}

void GuideMgr::Clear() {
    subscriptions_.Unsubscribe();
}

GuideStep GuideMgr::CurrentStep() const {
    if (skipped_) {
        return GuideStep::Done;
    }
    // The lowest clear bit wins: with mask 5 (OpenFloor and Upgrade done) the result is Collect,
    // and after that Tap, as Upgrade is passed over.
    for (int i = 0; i < kStepCount; ++i) {
        if ((doneMask_ & (1 << i)) == 0) {
            return static_cast<GuideStep>(i);
        }
    }
    return GuideStep::Done;
}

bool GuideMgr::StepDone(GuideStep step) const {
    // Done has no bit within kAllDone (63), so it is answered before the mask is read.
    return step == GuideStep::Done || (doneMask_ & Bit(step)) != 0;
}

void GuideMgr::Complete(GuideStep step) {
    const int i = static_cast<int>(step);
    if (i < 0 || i >= kStepCount || StepDone(step)) {
        return;
    }
    doneMask_ |= Bit(step);
    Save();
    // After the last step, or when skipped, there is nothing left to listen for.
    if (!Active()) {
        subscriptions_.Unsubscribe();
    }
}

void GuideMgr::Skip() {
    if (skipped_) {
        return;
    }
    skipped_ = true;
    LocalSave::SetBool(GUIDE_SKIPPED_KEY, true);
    subscriptions_.Unsubscribe();
}

void GuideMgr::Save() {
    LocalSave::SetInt(GUIDE_DONE_KEY, doneMask_);
}

// Collect and Tap leave nothing to read back here, so those two count only while their messages
// are subscribed.
void GuideMgr::CheckModel() {
    if (const FloorInfo* first = FirstFloorOf(1); first != nullptr && first->Lv() > 0) {
        Complete(GuideStep::OpenFloor);
    }
    const auto& factories = FactoryMgr::Instance().factoryDic;
    // One floor at level 2 is enough: the inner break leaves that factory's floors, and the
    // StepDone test then stops the outer loop.
    for (std::size_t i = 0; i < factories.size() && !StepDone(GuideStep::Upgrade); ++i) {
        const auto& floors = factories.At(i).floorDic;
        for (std::size_t j = 0; j < floors.size(); ++j) {
            if (floors.At(j).Lv() >= 2) {
                Complete(GuideStep::Upgrade);
                break;
            }
        }
    }
    if (CEOMgr::Instance().HireCount() > 0) {
        Complete(GuideStep::HireCeo);
    }
    if (const FloorInfo* second = FirstFloorOf(2); second != nullptr && second->Lv() > 0) {
        Complete(GuideStep::SecondFactory);
    }
}

std::string_view GuideMgr::Name(GuideStep step) {
    switch (step) {
        case GuideStep::OpenFloor:
            return "OpenFloor";
        case GuideStep::Collect:
            return "Collect";
        case GuideStep::Upgrade:
            return "Upgrade";
        case GuideStep::Tap:
            return "Tap";
        case GuideStep::HireCeo:
            return "HireCeo";
        case GuideStep::SecondFactory:
            return "SecondFactory";
        case GuideStep::Done:
            break;
    }
    return "Done";
}

std::string_view GuideMgr::Line(GuideStep step) {
    switch (step) {
        case GuideStep::OpenFloor:
            return "Open your first floor: it's free!";
        case GuideStep::Collect:
            return "Collect the cash your ship holds";
        case GuideStep::Upgrade:
            return "Upgrade the floor: it earns more";
        case GuideStep::Tap:
            return "Tap the floor to speed it up";
        case GuideStep::HireCeo:
            return "Hire your first CEO: it's free!";
        case GuideStep::SecondFactory:
            return "Open your second factory";
        case GuideStep::Done:
            break;
    }
    return "";
}

// ---- bus

void GuideMgr::FloorUpgrade(const BoxArray& /*objs*/) {
    CheckModel();
}

void GuideMgr::FactoryCoinCollect(const BoxArray& /*objs*/) {
    // Posted before the cash moves: a collect counts when there is cash to move.
    const FactoryMgr& factories = FactoryMgr::Instance();
    const FactoryInfo* factory = factories.GetInfo(factories.CurFactoryID());
    // Less than one whole coin, such as 0.4, does not finish the step.
    if (factory != nullptr && factory->Coin() >= 1.0) {
        Complete(GuideStep::Collect);
    }
}

void GuideMgr::FloorAccChange(const BoxArray& /*objs*/) {
    // The message alone is the proof of a tap, so nothing is checked first.
    Complete(GuideStep::Tap);
}

void GuideMgr::CEOUpgrade(const BoxArray& /*objs*/) {
    CheckModel();
}

void GuideMgr::MissionValueAdd(const BoxArray& objs) {
    // A floor opening posts its mission progress whether or not its factory is on screen.
    if (objs.Get<MissionType>(0) == MissionType::ReachFloorAny ||
        objs.Get<MissionType>(0) == MissionType::UnlockFactory) {
        CheckModel();
    }
}
