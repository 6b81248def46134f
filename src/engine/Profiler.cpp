#include "engine/Profiler.h"

#include <malloc.h>

#include "engine/Object.h"

namespace engine {

std::int64_t Profiler::GetRuntimeMemorySize(const Object* object) {
    if (object == nullptr || !object->IsAlive()) return 0;
    return object->GetRuntimeMemorySize();
}

std::int64_t Profiler::GetMonoHeapSize() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.arena + info.hblkhd);
}

std::int64_t Profiler::GetMonoUsedSize() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace engine
