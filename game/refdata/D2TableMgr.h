#pragma once
// D2TableMgr: the text-table parser and the generic row loader.
//
// Format: lines are cut at line feeds and numbered from 1, empty pieces not counted; pieces
// that hold only white space are counted and skipped. Line `fieldLine` (2) is the header of
// TAB-separated column names, lines from `contentLine` (3) on are data rows matched to the
// header by position, cells trimmed; the first cell as written is the row id, unique per
// table. Line 1 is free text.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "game/refdata/CellParse.h"
#include "game/refdata/EnumTraits.h"
#include "game/refdata/RawTable.h"
#include "game/refdata/RefBase.h"
#include "game/refdata/RefCacheMap.h"

struct TextAsset;

class D2TableMgr {
public:
    // The raw table of a text resource; an absent resource gives an empty table.
    static RawTable LoadTable(const TextAsset* resource, int fieldLine, int contentLine);
    // Parses `tableText`; `tableName` names the table in messages.
    static RawTable LoadTableByText(std::string_view tableName, std::string_view tableText,
                                    int fieldLine, int contentLine);

    // Builds one row object per raw row, in file order, with line = 3 + its index; logs the
    // end of the load with the registry's size. Returns true.
    template <class TKey, class TValue>
    static bool LoadByTable(RefCacheMap<TKey, TValue>& registry, const RawTable& table) {
        int line = 3;
        for (const auto& entry : table.rows()) {
            LoadGenericLineBySelf(registry, entry.second, line);
            ++line;
        }
        engine::Log::Info("LoadTable:<" + TValue::TableName() +
                          "> end !!! cnt:" + std::to_string(registry.size()));
        return true;
    }

    // Builds the row object for one raw row and stores it under its key column's value;
    // a later row with the same key replaces an earlier one.
    template <class TKey, class TValue>
    static void LoadGenericLineBySelf(RefCacheMap<TKey, TValue>& registry, const TableRow& row,
                                      int line) {
        auto value = std::make_unique<TValue>();
        const auto cell = row.find(value->GetFirstKeyName());
        const TKey key = ConvertKey<TKey>(cell == row.end() ? std::string_view{}
                                                            : std::string_view(cell->second));
        value->LoadByLine(row, line);
        RefBase::lineValue = nullptr;
        registry.Set(key, std::move(value));
    }

    // A key cell as a key: int keys parse in decimal (0 when they do not), text keys are the
    // text, enumeration keys their case-insensitive name; anything else the type's default.
    template <class TKey>
    static TKey ConvertKey(std::string_view text) {
        if constexpr (std::is_same_v<TKey, int>) {
            return CellParse::Int(text).value_or(0);
        } else if constexpr (std::is_same_v<TKey, std::string>) {
            return std::string(text);
        } else if constexpr (NamedEnum<TKey>) {
            return ParseEnumName<TKey>(text, true).value_or(TKey{});
        } else {
            return TKey{};
        }
    }
};
