#include "core/FrameRateMonitor.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool FrameRateMonitor::registered = [] {
    engine::TypeRegistry::Register<FrameRateMonitor, engine::MonoBehaviour>("FrameRateMonitor");
    return true;
}();

void FrameRateMonitor::Disable() {
    if (FrameRateMonitor* monitor = get_Instance()) monitor->set_enabled(false);
}

}  // namespace game
