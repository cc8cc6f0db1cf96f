/*
 * Compares the loaded reference tables with the rules the game relies on and gathers each breach
 * as one line of text. The checks read the static cacheMap registries, so the tables must be
 * loaded first. Run passes a single list through the checks, and the factory count from
 * CheckFloors feeds the world, map and mission checks, which is why floors go first. A breach does
 * not stop the run; later checks still add their lines. CheckEconomy, Ceiling and Cautions work
 * from EconomyBounds instead of single rows: the first reports amounts a double cannot hold, the
 * second estimates how many floors still fit, the third returns a separate list of warnings.
 */
#include "game/refdata/RefDataCheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "engine/data/ResourcePath.h"
#include "game/refdata/EconomyBounds.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefFloor.h"
#include "game/refdata/RefMap.h"
#include "game/refdata/RefMission.h"
#include "game/refdata/RefProduceSpeed.h"
#include "game/refdata/RefShop.h"
#include "game/refdata/RefSign.h"
#include "game/refdata/RefSpin.h"
#include "game/refdata/RefTask.h"
#include "game/refdata/RefUnits.h"
#include "game/refdata/RefWorld.h"

namespace {

using Problems = std::vector<std::string>;

// Four significant digits, with an exponent for large values, so 1234567 prints as 1.235e+06 and
// even the largest double stays far below the 32 characters of the buffer.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}
std::string Str(int value) {
    return std::to_string(value);
}

// Shared by the map, CEO and boost checks. IsValidName fills `reason` when it refuses the name,
// and that text ends the message.
void CheckName(Problems& out, const std::string& where, const char* column,
               const std::string& name) {
    std::string reason;
    if (!engine::ResourcePath::IsValidName(name, &reason)) {
        out.push_back(where + ": " + column + " \"" + name + "\" is not a safe resource name (" +
                      reason + ")");
    }
}

// Returns the number of factories the floors make.
int CheckFloors(Problems& out) {
    // The 1-based place in table order. It counts every row, also after a numbering error, so the
    // factory count returned at the end depends on the number of rows and not on their ids.
    int index = 0;
    bool numbered = true;
    for (const auto& [key, floor] : RefFloor::cacheMap) {
        ++index;
        const std::string where = "floor " + Str(floor->FloorID);
        // Only the first misplaced row is reported. With ids 1, 2, 4, 5 the third row gives one
        // line (4, expected 3), and the shift it causes in the rows behind it stays quiet.
        if (numbered && floor->FloorID != index) {
            out.push_back("floor: row " + Str(floor->line) + " has FloorID " + Str(floor->FloorID) +
                          ", expected " + Str(index) +
                          " (floors are numbered 1, 2, 3, ... in table order)");
            numbered = false;  // the places of later rows say nothing more
        }
        // The factory follows from the place by integer division: places 1 to 10 give 1, place 11
        // gives (11 - 1) / 10 + 1 = 2. Once the numbering is off this comparison stops too, since
        // the place no longer tells which floor was meant.
        const int factory = (index - 1) / RefDataCheck::kFloorsPerFactory + 1;
        if (numbered && floor->Factory != factory) {
            out.push_back(where + ": Factory " + Str(floor->Factory) + ", expected " +
                          Str(factory) + " (ten floors per factory, factories numbered from 1)");
        }
        if (floor->GrindRate < 1) {
            out.push_back(where + ": GrindRate " + Str(floor->GrindRate) + " must be at least 1");
        }
        if (floor->UnlockTime < 0.0f) {
            out.push_back(where + ": UnlockTime " + Num(floor->UnlockTime) + " is negative");
        }
        if (!IsDefined(floor->ProductType)) {
            out.push_back(where + ": ProductType must be Fish, Cow or Sheep");
        }
        if (floor->ProductID < 1) {
            out.push_back(where + ": ProductID " + Str(floor->ProductID) + " must be at least 1");
        }
    }
    // An empty table passes here, as 0 leaves no remainder; Run reports it through requireRows.
    if (index % RefDataCheck::kFloorsPerFactory != 0) {
        out.push_back("floor: the last factory has " +
                      Str(index % RefDataCheck::kFloorsPerFactory) + " floors, expected 10");
    }
    // Rounds up, so a partly filled last factory still counts: 25 floors make (25 + 9) / 10 = 3
    // factories, and no floors make 0.
    return (index + RefDataCheck::kFloorsPerFactory - 1) / RefDataCheck::kFloorsPerFactory;
}

// Walks the worlds in table order and carries forward the id and first factory that the next row
// must have, so gaps, overlaps and swapped rows all show up as a mismatch.
void CheckWorlds(Problems& out, int factories) {
    // 64 bits: the next id and factory after a cell of the int maximum.
    std::int64_t expectId = RefDataCheck::kFirstWorld;
    // Factories are numbered from 1, so the first world has to start there.
    std::int64_t expectStart = 1;
    for (const auto& [key, world] : RefWorld::cacheMap) {
        const std::string where = "world " + Str(world->Index);
        if (world->Index != expectId) {
            out.push_back(where + ": expected world " + std::to_string(expectId) +
                          " here (world ids count up by 1 from " + Str(RefDataCheck::kFirstWorld) +
                          ")");
        }
        if (world->StartFactory != expectStart) {
            out.push_back(where + ": StartFactory " + Str(world->StartFactory) + ", expected " +
                          std::to_string(expectStart) + " (worlds cover consecutive factories)");
        }
        if (world->EndFactory < world->StartFactory) {
            out.push_back(where + ": EndFactory " + Str(world->EndFactory) +
                          " is below StartFactory " + Str(world->StartFactory));
        }
        if (world->EndFactory > factories) {
            out.push_back(where + ": EndFactory " + Str(world->EndFactory) +
                          " is beyond the last factory " + Str(factories));
        }
        if (world->WorldName.empty()) {
            out.push_back(where + ": MapName (the display name) is empty");
        }
        // The next expectation comes from what this row says, not from what it should have said.
        // One wrong id or end therefore does not mark every later row. A world ending at factory 3
        // makes the next one start at 4.
        expectId = static_cast<std::int64_t>(world->Index) + 1;
        expectStart = static_cast<std::int64_t>(world->EndFactory) + 1;
    }
    // After the loop expectStart is one past the last world's end. With 6 factories it must be 7;
    // a smaller value means the last factories belong to no world.
    if (expectStart != static_cast<std::int64_t>(factories) + 1) {
        out.push_back("world: the worlds end at factory " + std::to_string(expectStart - 1) +
                      ", but the floors make " + Str(factories) + " factories");
    }
}

// Goes through the keys the game needs, factories 1 to `factories` and levels 1 to 25, and not
// through the rows. That finds missing rows, while rows with other keys go unmentioned.
void CheckMapsAndSpeeds(Problems& out, int factories) {
    for (int factory = 1; factory <= factories; ++factory) {
        const RefMap* map = RefMap::cacheMap.Find(factory);
        if (map == nullptr) {
            out.push_back("map: no row for factory " + Str(factory) +
                          " (it would show the default scene)");
            continue;
        }
        CheckName(out, "map " + Str(factory), "MapName", map->MapName);
    }
    for (int lv = 1; lv <= EconomyBounds::kMaxFloorLv; ++lv) {
        const RefProduceSpeed* speed = RefProduceSpeed::cacheMap.Find(lv);
        if (speed == nullptr) {
            // Written as "not above 0" so that a NaN would be refused as well; a plain <= 0 test
            // would let it through.
            out.push_back("producespeed: no row for level " + Str(lv));
        } else if (!(speed->Speed > 0.0f)) {
            out.push_back("producespeed " + Str(lv) + ": Speed " + Num(speed->Speed) +
                          " must be above 0");
        }
    }
}

void CheckCEOs(Problems& out) {
    // Wider than the int cells it sums, so large weights cannot overflow the total.
    long long weights = 0;
    for (const auto& [key, ceo] : RefCEO::cacheMap) {
        const std::string where = "ceo " + Str(ceo->Index);
        std::vector<std::string> bad;
        // One call gives both results: the whole-number keys are looked up in the loop, and the
        // pieces that could not be read land in `bad`, which is complete before the loop body
        // first runs.
        for (int skill : ceo->SkillKeys(&bad)) {
            if (!RefCEOSkill::cacheMap.Contains(skill)) {
                out.push_back(where + ": skill " + Str(skill) + " is not in the ceoskill table");
            }
        }
        for (const auto& piece : bad) {
            out.push_back(where + ": Skills piece \"" + piece + "\" is not a skill key");
        }
        if (ceo->Probability < 0) {
            out.push_back(where + ": Probability " + Str(ceo->Probability) + " is negative");
        }
        weights += ceo->Probability;
        if (ceo->Cost < 1) {
            out.push_back(where + ": Cost " + Str(ceo->Cost) + " must be at least 1");
        }
        CheckName(out, where, "Icon", ceo->Icon);
    }
    // A weighted pick needs a total above 0. An empty roster is left to requireRows so that it is
    // not reported twice.
    if (!RefCEO::cacheMap.empty() && weights <= 0) {
        out.push_back("ceo: the hire weights add up to " + std::to_string(weights));
    }
}

void CheckBoostsAndShop(Problems& out) {
    // The key is the exact float, so two kinds clash only when their multiples are equal to the
    // last bit.
    std::map<float, BoostType> firstByMultiple;
    std::set<BoostType> seen;
    for (const auto& [key, boost] : RefBoost::cacheMap) {
        const std::string where = "boost " + Str(boost->Index);
        if (!(boost->Multiple > 0.0f)) {
            out.push_back(where + ": Multiple " + Num(boost->Multiple) + " must be above 0");
        }
        if (boost->Time < 1) {
            out.push_back(where + ": Time " + Str(boost->Time) + " must be at least 1 second");
        }
        CheckName(out, where, "IconStr", boost->IconStr);
        // Rows repeating a kind leave here, after their own Multiple, Time and icon were checked.
        // Without this, two items of one kind with the same multiple would be reported as a clash
        // of the kind with itself.
        if (!seen.insert(boost->BoostType).second) {
            continue;  // only the first row of a kind sets the kind's timer
        }
        // emplace keeps an existing entry, so on a clash `it` points to the kind that had the
        // multiple first, and the message can name both.
        auto [it, fresh] = firstByMultiple.emplace(boost->Multiple, boost->BoostType);
        if (!fresh) {
            out.push_back(where + ": " + ToString(boost->BoostType) + " has the multiple " +
                          Num(boost->Multiple) + " of " + ToString(it->second) +
                          " (running boosts are told apart by their multiple)");
        }
    }
    // The meaning of Value and Param depends on the row: Value is a boost id for Boost items and a
    // number of seconds for TimeWarp items, and Param is a task id when the unlock type is Task.
    for (const auto& [key, item] : RefShop::cacheMap) {
        const std::string where = "shop " + Str(item->ItemId);
        if (item->Param < 0) {
            out.push_back(where + ": Param " + Str(item->Param) + " is negative");
        }
        if (item->ItemType == ItemType::Boost && !RefBoost::cacheMap.Contains(item->Value)) {
            out.push_back(where + ": gives boost " + Str(item->Value) +
                          ", which is not in the boost table");
        }
        if (item->ItemType == ItemType::TimeWarp) {
            if (item->Value < 1) {
                out.push_back(where + ": a time warp of " + Str(item->Value) + " seconds");
            }
            if (item->UnLockType != UnLockType::Diamond) {
                out.push_back(where +
                              ": a time warp must cost diamonds (a free or cash-level "
                              "item can be taken again and again)");
            }
        }
        // The task table is not among those Run requires. When it is empty, this line for each
        // item waiting on a task is how the gap shows.
        if (item->UnLockType == UnLockType::Task && !RefTask::cacheMap.Contains(item->Param)) {
            out.push_back(where + ": waits for task " + Str(item->Param) +
                          ", which is not loaded, so it can never be taken");
        }
    }
}

// `factories` and `floors` are the totals that the mission targets are measured against, so a
// mission cannot ask for more than the tables contain.
void CheckSpinAndMissions(Problems& out, int factories, int floors) {
    long long weights = 0;
    for (const auto& [key, segment] : RefSpin::cacheMap) {
        if (segment->Probability < 0 || segment->Value < 0) {
            out.push_back("spin " + Str(segment->Index) +
                          ": Value and Probability must not "
                          "be negative");
        }
        weights += segment->Probability;
    }
    if (!RefSpin::cacheMap.empty() && weights <= 0) {
        out.push_back("spin: the weights add up to " + std::to_string(weights));
    }
    for (const auto& [key, mission] : RefMission::cacheMap) {
        const std::string where = "mission " + Str(mission->MissionId);
        const int target = mission->Condition;
        const int factory = mission->FactorId;
        switch (mission->MissionType) {
            case MissionType::ReachFloor:
                // Here FactorId picks one factory and Condition is a place inside it, from 1 to
                // 10, not a floor number counted over the whole game.
                if (factory < 1 || factory > factories) {
                    out.push_back(where + ": ReachFloor needs a factory from 1 to " +
                                  Str(factories) + ", not " + Str(factory));
                }
                if (target < 1 || target > RefDataCheck::kFloorsPerFactory) {
                    out.push_back(where + ": floor place " + Str(target) + " is not within 1..10");
                }
                break;
            case MissionType::ReachFloorAny:
            // Both types count across the whole game, so they share the rule that FactorId is 0
            // and differ only in the limit. With 60 floors, ReachFloorAny accepts 1 to 60 and
            // UnlockFactory 1 to 6. The braces are required: without them the jump to `default`
            // would pass over the initialised `limit`, which C++ rejects.
            case MissionType::UnlockFactory: {
                const int limit =
                    mission->MissionType == MissionType::UnlockFactory ? factories : floors;
                if (factory != 0) {
                    out.push_back(where + ": " + ToString(mission->MissionType) +
                                  " counts over all factories; FactorId must be 0");
                }
                if (target < 1 || target > limit) {
                    out.push_back(where + ": target " + Str(target) + " is not within 1.." +
                                  Str(limit));
                }
                break;
            }
            default:
                out.push_back(where + ": " + ToString(mission->MissionType) +
                              " has no shared counter; scripted missions follow UnlockFactory, "
                              "ReachFloor or ReachFloorAny");
        }
        if (mission->RewardValue < 1) {
            out.push_back(where + ": RewardValue " + Str(mission->RewardValue) +
                          " must be at least 1");
        }
    }
}

// Unit keys count from 0, unlike floors and days, so `index` is compared before it is raised and
// ends as the number of rows.
void CheckUnits(Problems& out) {
    int index = 0;
    for (const auto& [key, unit] : RefUnits::cacheMap) {
        if (unit->UnitsID != index) {
            out.push_back("units: row " + Str(unit->line) + " has UnitsID " + Str(unit->UnitsID) +
                          ", expected " + Str(index) + " (unit keys count from 0)");
            // Leaves the whole check, including the row count below, because `index` is no longer
            // a reliable count once a key is out of place.
            return;
        }
        if (unit->Part.empty()) {
            out.push_back("units " + Str(index) + ": Part is empty");
        }
        ++index;
    }
    // Divisions by 1000 that the largest double needs, shown with the row of key k - 1
    // while k is below the number of rows.
    int needed = 0;
    // 1.8E+308 falls below 1000 after 102 divisions, which leaves about 180. So `needed` is 102,
    // and the table must have 103 rows, keys 0 to 102; the test below reports 102 rows or fewer.
    for (double num = DBL_MAX; num >= 1000.0; num /= 1000.0) {
        ++needed;
    }
    if (index <= needed) {
        out.push_back("units: " + Str(index) + " rows; amounts up to 1.8E+308 need " +
                      Str(needed + 1) + " (keys 0 to " + Str(needed) + ")");
    }
}

void CheckSignAndTasks(Problems& out) {
    int day = 0;
    for (const auto& [key, sign] : RefSign::cacheMap) {
        ++day;
        if (sign->Day != day) {
            out.push_back("sign: row " + Str(sign->line) + " is day " + Str(sign->Day) +
                          ", expected " + Str(day) + " (days count from 1)");
            // Ends only the sign loop, so the tasks below are still checked. Later days would just
            // repeat the same shift.
            break;
        }
        if (sign->RewardNum < 0) {
            out.push_back("sign " + Str(day) + ": RewardNum is negative");
        }
    }
    for (const auto& [key, task] : RefTask::cacheMap) {
        if (task->TaskType == TaskType::Nothing || task->Condition < 1) {
            out.push_back("task " + Str(task->TaskId) +
                          ": needs a TaskType and a Condition of at least 1");
        }
    }
}

// Refuses infinity, NaN and DBL_MAX itself. A formula that overflowed arrives here as infinity,
// and `what` names the amount that did.
void CheckAmount(Problems& out, const std::string& what, double amount) {
    if (!(std::isfinite(amount) && amount < DBL_MAX)) {
        out.push_back("economy: " + what + " reaches " + Num(amount) +
                      " at the extremes (every floor at level 25, every CEO at level 5, all "
                      "boosts); amounts must stay below 1.8E+308");
    }
}

// Tests the extremes of the whole economy, so it can fail even when each row is fine alone. The
// offline reward is not tested here; Cautions handles it.
void CheckEconomy(Problems& out) {
    const EconomyBounds b = EconomyBounds::Compute();
    // The factor is 1 plus the summed reductions, so a factor of -0.25 prints as (-0.25 - 1) * 100
    // = -125%. A factor of exactly 0 is refused, because it would make upgrades free.
    if (!(b.minPriceFactor > 0.0f)) {
        out.push_back("economy: CEO upgrade price reductions reach " +
                      Num((b.minPriceFactor - 1.0f) * 100.0f) +
                      "% at level 5; prices must stay above 0");
    }
    // Unlike the price, a time factor of exactly 0 is accepted; only a negative build time is
    // reported.
    if (b.minTimeFactor < 0.0f) {
        out.push_back("economy: CEO build time reductions reach " +
                      Num((b.minTimeFactor - 1.0f) * 100.0f) + "% at level 5");
    }
    CheckAmount(out, "the gain per product of floor " + Str(b.maxGainFloor), b.maxGain);
    CheckAmount(out, "the upgrade price of floor " + Str(b.maxUpgradeCostFloor), b.maxUpgradeCost);
    CheckAmount(out, "the unlock price of floor " + Str(b.maxUnlockCostFloor), b.maxUnlockCost);
    CheckAmount(out, "the income of floor " + Str(b.maxFloorIncomeFloor), b.maxFloorIncome);
    CheckAmount(out, "the total income per second", b.maxTotalIncome);
    CheckAmount(out, "the offline window's offer", b.maxOfflineOffer);
    CheckAmount(out, "the largest time warp", b.maxTimeWarp);
    CheckAmount(out, "the largest cash spin", b.maxSpinCash);
    CheckAmount(out, "the largest earn mission target", b.maxMissionTarget);
}

}  // namespace

// Estimates the highest floor number whose amounts still fit in a double. Each bound is extended
// from the floor it occurs on, and the tightest one decides.
RefDataCheck::FloorCeiling RefDataCheck::Ceiling() {
    const EconomyBounds b = EconomyBounds::Compute();
    FloorCeiling c;
    c.floors = static_cast<int>(RefFloor::cacheMap.size());
    // Each amount has the headroom of its largest value: one floor more is ten times more.
    int ceiling = c.floors;
    // `ceiling` starts as the present floor count, which would hold every later minimum down to
    // that value. The first usable amount therefore replaces it, and only the following ones are
    // compared. If no amount is usable, the present count stays as the answer.
    bool first = true;
    const auto room = [&](double amount, int floor) {
        // Skips bounds that were left at their defaults of 0; the logarithm below needs an amount
        // above 0.
        if (!(amount > 0.0) || floor <= 0) {
            return;
        }
        // Whole powers of ten between the amount and the largest double, whose log10 is about
        // 308.25. An amount of 1e60 on floor 60 leaves 248, so the last floor is 308; a price of
        // 1e70 on the same floor leaves 238 and lowers the ceiling to 298.
        const double tenfolds = std::floor(std::log10(DBL_MAX) - std::log10(amount));
        const int last = floor + static_cast<int>(std::min(tenfolds, 1.0e6));
        ceiling = first ? last : std::min(ceiling, last);
        first = false;
    };
    room(b.maxGain, b.maxGainFloor);
    room(b.maxUpgradeCost, b.maxUpgradeCostFloor);
    room(b.maxUnlockCost, b.maxUnlockCostFloor);
    room(b.maxFloorIncome, b.maxFloorIncomeFloor);
    c.ceiling = ceiling;
    return c;
}

std::string RefDataCheck::FloorCeiling::Explain() const {
    // Only whole factories count as room: 80 floors with a ceiling of 105 leave 25, which is told
    // as 2 more factories. Fewer than ten spare floors give the "No room" text.
    const int more = ceiling - floors;
    return "floors: " + Str(floors) + " in the tables, at most " + Str(ceiling) +
           ": cash per product, prices and income grow tenfold per floor (10^(floor - 1)), so " +
           "each floor added multiplies the largest amounts by ten, and a double stops at " +
           "1.8E+308. " +
           (more >= kFloorsPerFactory
                ? "Room for " + Str(more / kFloorsPerFactory) + " more factories of ten floors."
                : std::string("No room for another factory: a new world replaces one (a new "
                              "theme for its factories), or the economy's powers of ten change."));
}

// Kept out of Run's list because the remedy lies in the code that pays the reward, not in the
// table data. A caller that wants these lines has to ask for them separately.
std::vector<std::string> RefDataCheck::Cautions() {
    Problems out;
    const EconomyBounds b = EconomyBounds::Compute();
    if (!(std::isfinite(b.maxOfflineReward) && b.maxOfflineReward < DBL_MAX)) {
        out.push_back("economy: with every boost kind running (x" + Num(b.boostMultipleSum) +
                      ") the offline reward reaches " + Num(b.maxOfflineReward) +
                      " at the last floors; the payment must be capped where it is made");
    }
    return out;
}

// An empty result means that none of the checks found anything. The lines follow the order of the
// calls, with missing tables first.
std::vector<std::string> RefDataCheck::Run() {
    Problems out;
    // The loops in the checks simply do nothing on an empty registry, so most missing tables would
    // otherwise go unnoticed. The sign and task tables are not required here.
    const auto requireRows = [&out](bool empty, const std::string& table) {
        if (empty) {
            out.push_back(table + ": the table is empty or missing");
        }
    };
    requireRows(RefFloor::cacheMap.empty(), RefFloor::TableName());
    requireRows(RefWorld::cacheMap.empty(), RefWorld::TableName());
    requireRows(RefMap::cacheMap.empty(), RefMap::TableName());
    requireRows(RefProduceSpeed::cacheMap.empty(), RefProduceSpeed::TableName());
    requireRows(RefCEO::cacheMap.empty(), RefCEO::TableName());
    requireRows(RefCEOSkill::cacheMap.empty(), RefCEOSkill::TableName());
    requireRows(RefBoost::cacheMap.empty(), RefBoost::TableName());
    requireRows(RefShop::cacheMap.empty(), RefShop::TableName());
    requireRows(RefSpin::cacheMap.empty(), RefSpin::TableName());
    requireRows(RefMission::cacheMap.empty(), RefMission::TableName());
    requireRows(RefUnits::cacheMap.empty(), RefUnits::TableName());

    const int factories = CheckFloors(out);
    CheckWorlds(out, factories);
    CheckMapsAndSpeeds(out, factories);
    CheckCEOs(out);
    CheckBoostsAndShop(out);
    CheckSpinAndMissions(out, factories, static_cast<int>(RefFloor::cacheMap.size()));
    CheckUnits(out);
    CheckSignAndTasks(out);
    CheckEconomy(out);
    return out;
}
