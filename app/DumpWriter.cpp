/*
 * Gathers the economy's state from the manager singletons, plus the recorder's lists, into one
 * JSON object and returns its text. Write opens the root object, writes the scalar totals itself
 * and passes the same JsonWriter to the helpers in turn, so the order of the calls is the order of
 * the fields. Except for Floor, each helper here writes its own key and then a complete array or
 * object, so it must be called with an object open and no key waiting for its value. The writer
 * does not check nesting: a missing End call or a key without a value yields broken JSON.
 */
#include "app/DumpWriter.h"

#include "app/AdControls.h"
#include "app/JsonWriter.h"
#include "game/framework/SettingsMgr.h"
#include "game/framework/TimeMgr.h"
#include "game/model/BoostMgr.h"
#include "game/model/CEOMgr.h"
#include "game/model/CurrencyMgr.h"
#include "game/model/FactoryMgr.h"
#include "game/model/MissionMgr.h"
#include "game/refdata/EnumTraits.h"
#include "game/refdata/RefCEO.h"
#include "game/refdata/RefFloor.h"

namespace app {
namespace {

// An empty list still writes its key, as in "tips":[], so a reader of the dump finds the field
// whether or not anything happened. The order of the list is kept.
void Strings(JsonWriter& w, std::string_view key, const std::vector<std::string>& list) {
    w.Key(key);
    w.BeginArray();
    for (const std::string& text : list) {
        w.Value(text);
    }
    w.EndArray();
}

// Writes a bare object without a key, because a floor is an element of the "floors" array that
// Factories has open at this point.
void Floor(JsonWriter& w, FloorInfo& floor) {
    w.BeginObject();
    w.Key("id");
    w.Value(floor.refFloor->FloorID);
    w.Key("lv");
    w.Value(floor.Lv());
    w.Key("startUnlockTime");
    w.Value(floor.StartUnlockTime());
    w.Key("unlockTime");
    w.Value(floor.unlockTime);
    w.Key("speed");
    w.Value(floor.speed);
    w.Key("gain");
    w.Value(floor.gain);
    w.Key("secondIncome");
    w.Value(floor.GetSecondIncome());
    w.Key("unlockCost");
    w.Value(floor.GetUnlockCost());
    w.Key("upgradeCost");
    w.Value(floor.GetUpgradeCost());
    w.Key("skipCost");
    w.Value(floor.GetSkipCost());
    w.Key("progress");
    w.Value(floor.GetUnlockTimeProgress());
    w.EndObject();
}

// The id comes from the dictionary's key, and the factories and floors appear in their
// dictionaries' own iteration order. No entry is filtered out: a locked factory is listed with
// "unlocked" false.
void Factories(JsonWriter& w) {
    w.Key("factories");
    w.BeginArray();
    for (const auto& [id, factory] : FactoryMgr::Instance().factoryDic) {
        w.BeginObject();
        w.Key("id");
        w.Value(id);
        w.Key("coin");
        w.Value(factory->Coin());
        w.Key("secondIncome");
        w.Value(factory->secondIncome);
        w.Key("unlocked");
        w.Value(factory->IsUnlock());
        w.Key("finished");
        w.Value(factory->IsFinished());
        w.Key("floors");
        w.BeginArray();
        for (const auto& [floorId, floor] : factory->floorDic) {
            Floor(w, *floor);
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

// An object rather than an array: each addition type's name becomes a member name. The names must
// therefore differ from type to type, since the writer would put out a repeated key without
// complaint.
void Additions(JsonWriter& w) {
    w.Key("additions");
    w.BeginObject();
    for (const auto& [type, value] : CEOMgr::Instance().additionDic) {
        w.Key(EnumName(type));
        w.Value(value);
    }
    w.EndObject();
}

// The whole list is written with no filter, so a CEO at level 0, which PlayerControls::LevelCeo
// treats as not hired, would appear like any other.
void Ceos(JsonWriter& w) {
    const CEOMgr& ceos = CEOMgr::Instance();
    w.Key("ceos");
    w.BeginArray();
    for (const auto& ceo : ceos.infoList) {
        w.BeginObject();
        w.Key("index");
        w.Value(ceo->refCEO->Index);
        w.Key("lv");
        w.Value(ceo->Lv());
        w.Key("cost");
        w.Value(ceo->GetCost());
        w.EndObject();
    }
    w.EndArray();
}

// A mission of type Null, which PlayerControls::Claim reports as an empty slot, is written too.
// The "slot" number is the mission's own MissionIndex, while Claim picks by position in the same
// list.
void Missions(JsonWriter& w) {
    w.Key("missions");
    w.BeginArray();
    for (const auto& mission : MissionMgr::Instance().curMissionList) {
        w.BeginObject();
        w.Key("slot");
        w.Value(mission->MissionIndex);
        w.Key("dataId");
        w.Value(mission->DataID());
        w.Key("type");
        w.Value(ToString(mission->MissionType()));
        w.Key("cur");
        w.Value(mission->CurValue());
        w.Key("target");
        w.Value(mission->TargetValue());
        w.Key("reward");
        w.Value(mission->Reward());
        w.EndObject();
    }
    w.EndArray();
}

void Boosts(JsonWriter& w) {
    const BoostMgr& boosts = BoostMgr::Instance();
    w.Key("boosts");
    w.BeginObject();
    w.Key("backpack");
    w.BeginObject();
    for (const auto& info : boosts.infoList) {
        // JSON member names must be strings, so the index is turned into text: three boosts at
        // index 2 become "2":3.
        w.Key(std::to_string(info->index));
        w.Value(info->BoostBackpack());
    }
    w.EndObject();
    w.Key("timers");
    w.BeginArray();
    // The timers form an array and carry their type as a field, so their order is that of
    // timerList and two timers of one type could both be written.
    for (const auto& timer : boosts.timerList) {
        w.BeginObject();
        w.Key("type");
        w.Value(ToString(timer->type));
        w.Key("totalTime");
        w.Value(timer->TotalTime());
        w.Key("lastTime");
        w.Value(timer->LastTime());
        w.Key("inUse");
        w.Value(timer->inUse);
        w.Key("multiple");
        w.Value(timer->multiple);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

}  // namespace

std::string DumpWriter::Write(const ServiceRecorder::Record& since,
                              const std::vector<std::string>& openNow) {
    const CurrencyMgr& wallet = CurrencyMgr::Instance();
    const FactoryMgr& factories = FactoryMgr::Instance();
    const CEOMgr& ceos = CEOMgr::Instance();
    JsonWriter w;
    w.BeginObject();
    w.Key("time");
    w.Value(TimeMgr::GetTimeStamp(true));
    w.Key("gold");
    w.Value(wallet.Gold());
    w.Key("diamond");
    w.Value(wallet.Diamond());
    w.Key("curFactoryID");
    w.Value(factories.CurFactoryID());
    w.Key("curWorldID");
    w.Value(factories.CurWorldID());
    w.Key("secondIncome");
    w.Value(factories.secondIncome);
    w.Key("autoCollect");
    w.Value(factories.autoCollect);
    w.Key("boostOpen");
    w.Value(factories.boostOpen);
    w.Key("totalMul");
    w.Value(BoostMgr::Instance().totalMul);
    w.Key("hireCount");
    w.Value(ceos.HireCount());
    w.Key("hireCost");
    w.Value(ceos.GetHireCost());
    w.Key("completeCount");
    w.Value(MissionMgr::Instance().completeCount);
    Additions(w);
    Factories(w);
    Ceos(w);
    Missions(w);
    Boosts(w);
    w.Key("settings");
    w.BeginObject();
    w.Key("music");
    w.Value(SettingsMgr::Instance().m_openMusic);
    w.Key("vibrate");
    w.Value(SettingsMgr::Instance().m_openVibrate);
    w.EndObject();
    // These three lists come from the record the caller passes in, so the caller decides which
    // period they cover; "openWindows" is the state at this moment instead.
    Strings(w, "tips", since.tips);
    Strings(w, "windows", since.windows);
    Strings(w, "openWindows", openNow);
    Strings(w, "events", since.events);
    // Called while the root object is still open and no key is pending, so what it writes must be
    // key and value pairs; they land at the top level of the dump.
    AdControls::WriteDump(w);
    w.EndObject();
    // str() refers to the buffer inside the local writer; returning by value copies the text out
    // before the writer is destroyed.
    return w.str();
}

}  // namespace app
