#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// A small parameter map of one analytics event: keys in insertion order, one
// value per key. Setting a present key replaces its value in place (the last
// value wins), so building an event never fails on a repeated key.
template <class V>
class AnalyticsMap {
public:
    using Entry = std::pair<std::string, V>;

    AnalyticsMap() = default;
    explicit AnalyticsMap(std::size_t capacity) { entries.reserve(capacity); }

    void Set(std::string key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        entries.emplace_back(std::move(key), std::move(value));
    }
    [[nodiscard]] const V* Find(std::string_view key) const {
        for (const Entry& entry : entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    [[nodiscard]] V* Find(std::string_view key) {
        for (Entry& entry : entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->first != key) continue;
            entries.erase(it);
            return true;
        }
        return false;
    }
    void Clear() { entries.clear(); }
    [[nodiscard]] std::size_t size() const { return entries.size(); }
    [[nodiscard]] bool empty() const { return entries.empty(); }
    [[nodiscard]] auto begin() const { return entries.begin(); }
    [[nodiscard]] auto end() const { return entries.end(); }
    friend bool operator==(const AnalyticsMap& a, const AnalyticsMap& b) { return a.entries == b.entries; }

private:
    std::vector<Entry> entries;
};

// A dynamically typed parameter value; monostate is null.
using AnalyticsValue =
    std::variant<std::monostate, bool, char, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double,
                 std::string>;

using AnalyticsTextMap = AnalyticsMap<std::string>;
using AnalyticsObjectMap = AnalyticsMap<AnalyticsValue>;
using AnalyticsPair = std::pair<std::string, std::string>;

// The value's text form: numbers in decimal, a bool as "True"/"False", a
// character as itself, null as the empty text.
[[nodiscard]] std::string AnalyticsValueText(const AnalyticsValue& value);
// True for the primitive number types (not bool or char).
[[nodiscard]] bool IsAnalyticsNumber(const AnalyticsValue& value);
[[nodiscard]] double AnalyticsNumber(const AnalyticsValue& value);

}  // namespace game
