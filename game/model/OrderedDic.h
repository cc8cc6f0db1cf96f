#pragma once
// OrderedDic<K, T>: the model's id -> object tables (factories by number, floors by id). Keeps
// the order objects were added in, which is the order the economy ticks them, owns them, and
// never moves them: a FloorInfo& stays valid for the whole run.
//
//   for (const auto& [floorId, floor] : factory.floorDic) floor->m_Update(speedMul, dt);

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class T>
class OrderedDic {
public:
    using Entry = std::pair<K, std::unique_ptr<T>>;

    // The object under `key`, or null.
    T* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second.get();
    }
    bool Contains(const K& key) const { return index_.count(key) != 0; }

    // Appends `value` under `key`; a key already present keeps its object and `value` is dropped.
    T& Add(const K& key, std::unique_ptr<T> value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            return *entries_[it->second].second;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
        return *entries_.back().second;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The object added `position`-th (0 = first).
    T& At(std::size_t position) const { return *entries_[position].second; }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<K, std::size_t> index_;
};
