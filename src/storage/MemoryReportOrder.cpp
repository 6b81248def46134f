#include "storage/MemoryReportOrder.h"

#include <cstdint>

#include "core/ObjectUtils.h"
#include "core/TextCase.h"
#include "engine/Profiler.h"

namespace game {

int MemoryReportOrder::CompareByName(const engine::Object* a, const engine::Object* b) {
    // As people read names: letters compare without case first, so "apple" comes before "Bee".
    return TextCase::CompareAsRead(ObjectUtils::GetDisplayName(a), ObjectUtils::GetDisplayName(b));
}

int MemoryReportOrder::CompareByMemorySize(const engine::Object* a, const engine::Object* b) {
    // The figures are 32-bit in the report; the difference wraps as such.
    const auto sizeA = static_cast<std::uint32_t>(engine::Profiler::GetRuntimeMemorySize(a));
    const auto sizeB = static_cast<std::uint32_t>(engine::Profiler::GetRuntimeMemorySize(b));
    return static_cast<std::int32_t>(sizeA - sizeB);
}

}  // namespace game
