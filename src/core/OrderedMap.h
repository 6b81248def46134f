#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

namespace detail {
// Lets a map keyed by std::string be probed with a string_view without a copy.
struct StringKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
}  // namespace detail

// A dictionary that enumerates in insertion order: a replaced value keeps its
// place, new keys go to the end. Lookups are one hash probe. Nothing is ever
// removed, which keeps the index stable (the game-data tables only grow).
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using Hash = std::conditional_t<std::is_same_v<K, std::string>, detail::StringKeyHash, std::hash<K>>;
    using Equal = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
    using Lookup = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    OrderedMap() = default;
    explicit OrderedMap(std::size_t capacity) {
        entries.reserve(capacity);
        index.reserve(capacity);
    }

    // queries
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    [[nodiscard]] bool Contains(Lookup key) const { return index.find(key) != index.end(); }
    // The value under the key, or null.
    [[nodiscard]] const V* Find(Lookup key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    [[nodiscard]] V* Find(Lookup key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    // The value under the key; KeyNotFoundException when absent.
    [[nodiscard]] const V& At(Lookup key) const {
        const V* value = Find(key);
        if (value == nullptr) throw engine::KeyNotFoundException("the key is not present in the table");
        return *value;
    }
    // Entries in insertion order.
    [[nodiscard]] const std::vector<Entry>& get_Entries() const { return entries; }
    [[nodiscard]] auto begin() const { return entries.begin(); }
    [[nodiscard]] auto end() const { return entries.end(); }

    // changes
    // Adds the key with the value when absent; false (and no change) when present.
    bool TryAdd(K key, V value) {
        if (Contains(key)) return false;
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Stores the value under the key: replaced in place, or appended.
    void Set(K key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }
    // The value under the key, default-constructed and appended when absent.
    V& GetOrAdd(const K& key) {
        if (V* existing = Find(key)) return *existing;
        index.emplace(key, entries.size());
        entries.emplace_back(key, V());
        return entries.back().second;
    }

private:
    std::vector<Entry> entries;
    std::unordered_map<K, std::size_t, Hash, Equal> index;
};

}  // namespace game
