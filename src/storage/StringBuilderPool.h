#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace game {

// A first-in first-out pool of reusable text builders. Main thread only; the
// pool never shrinks and has no upper bound.
class StringBuilderPool {
public:
    static constexpr std::size_t kInitialCapacity = 1024;
    // Builders the pool holds before anything is borrowed.
    static constexpr std::size_t kPoolSize = 10;

    // The builder released longest ago, or a new empty one.
    [[nodiscard]] static std::string Acquire();
    // Empties the builder (keeping its capacity) and queues it.
    static void Release(std::string&& builder);
    [[nodiscard]] static std::size_t get_Count();

    StringBuilderPool() = delete;

private:
    static std::deque<std::string>& Queue();
};

}  // namespace game
