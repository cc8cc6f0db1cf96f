// Table text of any shape through the parser, into every row class, then the economy's
// bounds, the data check and the managers that read cells (CEO costs and weights, floor
// prices, the spin wheel): nothing may crash, read out of bounds or overflow.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzQuiet.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/EconomyBounds.h"
#include "game/refdata/RefBoost.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefCEOSkill.h"
#include "game/refdata/RefDataCheck.h"
#include "game/refdata/RefDataMgr.h"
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Setup();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    RefDataMgr::ClearAll();
    const RawTable table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    D2TableMgr::LoadByTable(RefFloor::cacheMap, table);
    D2TableMgr::LoadByTable(RefWorld::cacheMap, table);
    D2TableMgr::LoadByTable(RefMap::cacheMap, table);
    D2TableMgr::LoadByTable(RefProduceSpeed::cacheMap, table);
    D2TableMgr::LoadByTable(RefCEO::cacheMap, table);
    D2TableMgr::LoadByTable(RefCEOSkill::cacheMap, table);
    D2TableMgr::LoadByTable(RefBoost::cacheMap, table);
    D2TableMgr::LoadByTable(RefShop::cacheMap, table);
    D2TableMgr::LoadByTable(RefSign::cacheMap, table);
    D2TableMgr::LoadByTable(RefSpin::cacheMap, table);
    D2TableMgr::LoadByTable(RefTask::cacheMap, table);
    D2TableMgr::LoadByTable(RefMission::cacheMap, table);
    D2TableMgr::LoadByTable(RefUnits::cacheMap, table);
    EconomyBounds::Compute();
    RefDataCheck::Run();
    RefDataCheck::Cautions();
    for (const auto& [key, ceo] : RefCEO::cacheMap) {
        ceo->SkillKeys();
    }
    RefDataMgr::ClearAll();
    return 0;
}
