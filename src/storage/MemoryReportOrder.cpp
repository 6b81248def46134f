#include "storage/MemoryReportOrder.h"

#include <cstdint>

#include "core/ObjectUtils.h"
#include "engine/Profiler.h"

namespace game {

int MemoryReportOrder::CompareByName(const engine::Object* a, const engine::Object* b) {
    const int order = ObjectUtils::GetDisplayName(a).compare(ObjectUtils::GetDisplayName(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int MemoryReportOrder::CompareByMemorySize(const engine::Object* a, const engine::Object* b) {
    // The figures are 32-bit in the report; the difference wraps as such.
    const auto sizeA = static_cast<std::uint32_t>(engine::Profiler::GetRuntimeMemorySize(a));
    const auto sizeB = static_cast<std::uint32_t>(engine::Profiler::GetRuntimeMemorySize(b));
    return static_cast<std::int32_t>(sizeA - sizeB);
}

}  // namespace game
