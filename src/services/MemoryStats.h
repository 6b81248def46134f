#pragma once

#include <cstdint>

namespace game {

// Heap figures of the process in bytes, for the development monitors. Both are 0
// while the build flag is set (the shipped configuration), so a release build
// never walks the allocator.
class MemoryStats {
public:
    [[nodiscard]] static std::int64_t GetHeapSize();
    [[nodiscard]] static std::int64_t GetUsedHeapSize();

    MemoryStats() = delete;
};

}  // namespace game
