/*
 * Counts collections per generation in process-wide atomic counters, so several threads can
 * collect and read counts without a lock, and under glibc also asks the allocator to give free
 * heap memory back to the system.
 */
#include "engine/GC.h"

#include <array>
#include <atomic>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/Exceptions.h"

namespace engine {

namespace {

std::array<std::atomic<int>, GC::MaxGeneration + 1> collections{};

}  // namespace

void GC::Collect(int generation) {
    if (generation < 0)
        throw ArgumentOutOfRangeException("GC.Collect: generation " + std::to_string(generation) +
                                          " is negative; it must be 0 to " + std::to_string(MaxGeneration));
    const int top = generation > MaxGeneration ? MaxGeneration : generation;
    // Younger generations are counted too: Collect(1) adds one to generations 0 and 1 and leaves 2
    // alone.
    for (int g = 0; g <= top; ++g) collections[static_cast<std::size_t>(g)].fetch_add(1);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

int GC::CollectionCount(int generation) {
    if (generation < 0 || generation > MaxGeneration) return 0;
    return collections[static_cast<std::size_t>(generation)].load();
}

}  // namespace engine
