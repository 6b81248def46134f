#include "engine/Profiler.h"

#include "engine/Object.h"

namespace engine {

std::int64_t Profiler::GetRuntimeMemorySize(const Object* object) {
    if (object == nullptr || !object->IsAlive()) return 0;
    return object->GetRuntimeMemorySize();
}

}  // namespace engine
