/*
 * Turns the text of a table into raw rows of column name and cell text. One pass over the text
 * numbers the lines, takes the column names from the header line and then matches each data line
 * to them by position. Problems inside a single row are logged and parsing goes on; a missing
 * header ends it with an empty table.
 */
#include "game/refdata/D2TableMgr.h"

#include <vector>

#include "game/framework/LocalAssetMgr.h"

namespace {

// Empty cells are kept so that positions still match the header: "a", two tabs and "b" give three
// cells, and a line ending in a tab gets an empty last one. The views point into the caller's text
// and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

RawTable D2TableMgr::LoadTable(const TextAsset* resource, int fieldLine, int contentLine) {
    if (resource == nullptr || resource->text == nullptr) {
        return RawTable();
    }
    return LoadTableByText(resource->name, *resource->text, fieldLine, contentLine);
}

RawTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText,
                                     int fieldLine, int contentLine) {
    RawTable table;
    std::vector<std::string> fields;
    bool hasFields = false;
    const std::string name(tableName);

    int number = 0;
    size_t start = 0;
    // Uses <= so that a last line without a line feed is read too; there `end` becomes the text
    // size and `start` passes it, ending the loop. A final line feed just adds one empty piece,
    // skipped below.
    while (start <= tableText.size()) {
        size_t end = tableText.find('\n', start);
        if (end == std::string_view::npos) {
            end = tableText.size();
        }
        const std::string_view piece = tableText.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) {
            continue;  // truly empty lines are not counted
        }
        // Counted before the blank test, so a line holding only a carriage return or spaces still
        // moves the numbering. With a note, an empty line, the header and a row, the header is
        // number 2 and the row number 3.
        ++number;
        if (CellParse::Trim(piece).empty()) {
            continue;
        }

        if (number == fieldLine) {
            const auto cells = SplitTabs(piece);
            if (cells.empty()) {
                engine::Log::Error("ParseTable fieldCnt <= 0, name:" + name);
                return table;
            }
            fields.clear();
            for (auto cell : cells) {
                std::string field(CellParse::Trim(cell));
                for (const auto& existing : fields) {
                    if (existing == field) {
                        // The first column of a name is the one rows are read from.
                        engine::Log::Error("ParseTable repeated column " + field +
                                           ", name:" + name);
                    }
                }
                // A repeated name still takes its place, so the columns after it keep lining up
                // with their cells.
                fields.push_back(std::move(field));
            }
            hasFields = true;
            continue;
        }
        if (number < contentLine) {
            continue;
        }
        // Reached when the header line was blank or does not come before the data. No row can have
        // been added yet, so the table returned is empty.
        if (!hasFields) {
            engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                               "), name: " + name);
            return table;
        }
        const auto cells = SplitTabs(piece);
        // A lone cell in a table of several columns is dropped as an empty line, while a
        // one-column table passes this test and keeps its rows.
        if (cells.size() <= 1 && cells.size() < fields.size()) {
            engine::Log::Error("这是一个空行,表:" + name + " , 行:" + std::to_string(number));
            continue;
        }
        if (cells.size() < fields.size()) {
            // A row cut short (a file cut inside a row, cells left out): the missing cells read
            // as empty, which each column's reader reports as it reads its default.
            engine::Log::Error(
                "ParseTable row cut short, name:" + name + ", line:" + std::to_string(number) +
                ": " + std::to_string(cells.size()) + " of " + std::to_string(fields.size()) +
                " cells; the missing ones read as empty");
        }
        TableRow row;
        // Driven by the header: with five columns and three cells the last two become empty text,
        // and cells beyond the header are ignored.
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string_view cell = i < cells.size() ? CellParse::Trim(cells[i]) : "";
            row.emplace(fields[i], std::string(cell));
        }
        // Taken untrimmed, unlike the cells stored above, so "7" and "7 " count as different ids
        // here.
        std::string id(cells.front());
        if (!table.Add(id, std::move(row))) {
            engine::Log::Error(
                "ParseTable error: An item with the same key has already been "
                "added, name:" +
                name + ", id:" + id + ", line:" + std::to_string(number));
        }
    }
    // A table without a single row is a broken data build, not an empty list of things.
    if (table.empty()) {
        engine::Log::Error("ParseTable no data rows, name:" + name);
    }
    return table;
}
