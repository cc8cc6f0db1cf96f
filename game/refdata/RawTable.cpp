/*
 * Keeps rows in a vector and maps each id to a position, because positions stay valid when the
 * vector grows and pointers would not.
 */
#include "game/refdata/RawTable.h"

bool RawTable::Add(std::string id, TableRow row) {
    if (index_.count(id) != 0) {
        return false;
    }
    // The index takes its copy of the id before the next line moves it away.
    index_.emplace(id, rows_.size());
    rows_.emplace_back(std::move(id), std::move(row));
    return true;
}

const TableRow* RawTable::Find(std::string_view id) const {
    auto it = index_.find(std::string(id));
    return it == index_.end() ? nullptr : &rows_[it->second].second;
}
