#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace game {

// Small in-place list helpers.
struct ListUtils {
    ListUtils() = delete;

    // Keeps the first item and every item the comparer does not find equal to the last kept
    // one, compacted to the front in order; the rest is removed.
    template <typename T, typename Equal>
    static void RemoveAdjacentDuplicates(std::vector<T>& list, Equal equal) {
        if (list.empty()) return;
        std::size_t kept = 1;
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (equal(list[kept - 1], list[i])) continue;
            if (i != kept) list[kept] = std::move(list[i]);
            ++kept;
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

    // Fisher-Yates in place on the engine's random stream: for i from the last index down to
    // 1, swaps item i with item Random.Range(0, i + 1). Fewer than 2 items draw nothing.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
            const int j = engine::Random::Range(0, i + 1);
            using std::swap;
            swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }
};

}  // namespace game
