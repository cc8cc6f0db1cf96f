#pragma once
// RawTable: a parsed text table before it becomes typed rows. Rows are keyed by their row id
// (the first cell as written), unique, and kept in file order; a row maps column names to
// trimmed cell text.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One data row: column name -> cell text.
using TableRow = std::map<std::string, std::string, std::less<>>;

class RawTable {
public:
    // Adds a row under `id`; false (and nothing changes) when the id is already taken.
    bool Add(std::string id, TableRow row);
    // The row with that id, or null.
    const TableRow* Find(std::string_view id) const;

    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    // (row id, row) in file order.
    const std::vector<std::pair<std::string, TableRow>>& rows() const { return rows_; }

private:
    std::vector<std::pair<std::string, TableRow>> rows_;
    std::unordered_map<std::string, size_t> index_;
};
