/*
 * Reads the heap figures from the engine's profiler, testing the build flag first so the profiler
 * is not called while it is set.
 */
#include "services/MemoryStats.h"

#include "engine/Profiler.h"
#include "storage/ConfigKeys.h"

namespace game {

std::int64_t MemoryStats::GetHeapSize() {
    if (ConfigKeys::get_BuildFlag()) return 0;
    return engine::Profiler::GetMonoHeapSize();
}

std::int64_t MemoryStats::GetUsedHeapSize() {
    if (ConfigKeys::get_BuildFlag()) return 0;
    return engine::Profiler::GetMonoUsedSize();
}

}  // namespace game
