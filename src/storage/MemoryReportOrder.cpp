#include "storage/MemoryReportOrder.h"

#include "core/ObjectUtils.h"

namespace game {

int MemoryReportOrder::CompareByName(const engine::Object* a, const engine::Object* b) {
    const int order = ObjectUtils::GetDisplayName(a).compare(ObjectUtils::GetDisplayName(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace game
