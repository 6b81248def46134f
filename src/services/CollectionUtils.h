#pragma once

#include <cstddef>
#include <functional>

namespace game {

// Helpers over sequences.
class CollectionUtils {
public:
    // Calls the action with each item and its index from 0; a failing action propagates.
    template <class Sequence, class Action>
    static void ForEachIndexed(const Sequence& sequence, const Action& action) {
        std::size_t index = 0;
        for (const auto& item : sequence) action(item, index++);
    }

    CollectionUtils() = delete;
};

}  // namespace game
