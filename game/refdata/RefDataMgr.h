#pragma once
// RefDataMgr: loads the reference tables at start-up.
//
// InitBasic loads the shop table at once (the loading window needs nothing else); the routine
// Init then loads the tables one after another, each as its own routine on the given host:
// shop (again, replacing every shop row), units, world, map, floor, producespeed, spin,
// mission, ceo, ceoskill, boost. The sign-in and task tables are not part of start-up.

#include <string_view>

#include "engine/core/Routine.h"
#include "game/refdata/BaseRefDataMgr.h"

namespace engine {
class Component;
}

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
public:
    void InitBasic();
    // The start-up loading routine; each table's routine runs on `host` (the routine host),
    // one at a time. Logs "RefDataMgr Init Start!!!" and "RefDataMgr Init End!!!".
    engine::Routine Init(engine::Component& host);

    // The same tables in the same order, loaded now through LoadGeneric, between the same
    // start and end lines (tools and tests that have no frame loop).
    void InitNow();

    // Empties every registry, the sign-in and task ones too, and resets `pendings` (tests).
    static void ClearAll();
};
