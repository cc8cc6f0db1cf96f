/*
 * Drops the managers one by one, with those that call others ahead of the ones they call.
 */
#include "game/model/ModelReset.h"

#include "game/framework/SettingsMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/GradeMgr.h"
#include "game/model/GuideMgr.h"
#include "game/model/MissionMgr.h"
#include "game/model/OfflineMgr.h"
#include "game/model/ScoreMgr.h"
#include "game/model/ShopMgr.h"
#include "game/model/SignMgr.h"
#include "game/model/SpinMgr.h"
#include "game/model/TaskMgr.h"

namespace ModelReset {

void ResetAll() {
    // The order matters: guidance reads factories and CEOs, offline earnings read boosts and CEOs,
    // and missions pay into the wallet. Using a manager already dropped would build a fresh one in
    // the middle of the reset.
    GuideMgr::ResetForTests();
    OfflineMgr::ResetForTests();
    BoostMgr::ResetForTests();
    MissionMgr::ResetForTests();
    SpinMgr::ResetForTests();
    FactoryMgr::ResetForTests();
    CEOMgr::ResetForTests();
    SignMgr::ResetForTests();
    TaskMgr::ResetForTests();
    ShopMgr::ResetForTests();
    ScoreMgr::ResetForTests();
    CurrencyMgr::ResetForTests();
    GradeMgr::ResetForTests();
    SettingsMgr::ResetForTests();
}

}  // namespace ModelReset
