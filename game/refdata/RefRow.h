#pragma once
// RefRow<Row>: what every row class shares, written once: its registry `cacheMap` (int key ->
// row, in table order), the lookup GetRef, and the table's resource name.
//
//   class RefFloor : public RefRow<RefFloor> {
//   public:
//       static constexpr std::string_view kClassName = "RefFloor";
//       ...
//   };

#include <cctype>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefCacheMap.h"

template <class Row>
class RefRow : public RefBase {
public:
    // Every loaded row of the class; owns them for the whole run.
    static inline RefCacheMap<int, Row> cacheMap;

    // The row under `key`, or null with the error line "error <class> key:<key>". Rows are
    // read-only once loaded.
    static const Row* GetRef(int key) {
        const Row* row = cacheMap.Find(key);
        if (row == nullptr) {
            engine::Log::Error("error " + std::string(Row::kClassName) +
                               " key:" + std::to_string(key));
        }
        return row;
    }

    // Empties the registry (tests, reloads).
    static void Clear() { cacheMap.Clear(); }

    // The table's resource name: the class name without "Ref", in lower case ("floor").
    static std::string TableName() {
        std::string name(Row::kClassName.substr(3));
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name;
    }

protected:
    RefRow() : RefBase(Row::kClassName) {}
};
