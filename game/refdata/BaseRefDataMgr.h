#pragma once
// BaseRefDataMgr<T>: loads whole tables into row registries, now or as a routine.
//
// `pendings` counts the table loads started and not yet parsed. A load parses its table inside
// one step, so the count is back to 0 when the load returns; the routine form still waits,
// frame by frame, until nothing is pending.

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "game/framework/LocalAssetMgr.h"
#include "game/framework/Singleton.h"
#include "game/refdata/D2TableMgr.h"
#include "game/refdata/RefCacheMap.h"

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Table loads started and not yet parsed.
    static inline int pendings = 0;

    // Loads the table of TValue ("refdata/" + its table name) into `registry` now.
    template <class TKey, class TValue>
    void LoadGeneric(RefCacheMap<TKey, TValue>& registry) {
        ++pendings;
        engine::Log::Info("LoadTable:<" + TValue::TableName() + "> start ...");
        LoadInto(registry);
    }

    // The same as a routine: loads in its first step, then waits while any load is pending.
    template <class TKey, class TValue>
    engine::Routine Co_LoadGeneric(RefCacheMap<TKey, TValue>& registry) {
        ++pendings;
        LoadInto(registry);
        while (pendings > 0) {
            co_await engine::NextFrame{};
        }
    }

private:
    template <class TKey, class TValue>
    static void LoadInto(RefCacheMap<TKey, TValue>& registry) {
        LocalAssetMgr::Instance().Load_RefData(
            TValue::TableName(), [&registry](const TextAsset* resource) {
                // A row class that fails while reading would leave the load pending and the
                // loading screen waiting for ever: report it and count the load as done.
                try {
                    const RawTable table = D2TableMgr::LoadTable(resource, 2, 3);
                    if (D2TableMgr::LoadByTable(registry, table)) {
                        --pendings;
                    }
                } catch (const std::exception& failure) {
                    RefBase::lineValue = nullptr;
                    engine::Log::Error("LoadTable:<" + TValue::TableName() +
                                       "> failed: " + failure.what());
                    --pendings;
                }
            });
    }
};
