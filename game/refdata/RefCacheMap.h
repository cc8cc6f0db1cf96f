#pragma once
// RefCacheMap<TKey, T>: the registry of one row class: key -> row, in the order keys were
// first added (the game walks several tables "in table order").
//
// The registry owns its rows. Storing under a key that is already present replaces the row in
// place (the key keeps its position); the replaced row is kept alive until Clear(), so a row
// handed out earlier never dangles (rows live for the whole run).

#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class TKey, class T>
class RefCacheMap {
public:
    using Entry = std::pair<TKey, std::unique_ptr<T>>;

    // The row under `key`, or null.
    T* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }
    bool Contains(const TKey& key) const { return index_.count(key) != 0; }

    // Stores `row` under `key`: replaces an existing entry in place, else appends.
    void Set(const TKey& key, std::unique_ptr<T> row) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            retired_.push_back(std::move(entries_[it->second].second));
            entries_[it->second].second = std::move(row);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(row));
    }

    // Forgets every row (tests, reloads).
    void Clear() {
        entries_.clear();
        index_.clear();
        retired_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // Iteration in insertion order: for (const auto& [key, row] : map).
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::map<TKey, size_t> index_;
    std::vector<std::unique_ptr<T>> retired_;
};
