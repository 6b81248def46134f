#include "vromi/VromiMeter.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiMeter::registered = [] {
    engine::TypeRegistry::Register<VromiMeter, engine::MonoBehaviour>("VromiMeter").Field("value", &VromiMeter::value);
    return true;
}();

void VromiMeter::set_Value(float newValue) { value = std::clamp(newValue, 0.0f, 1.0f); }

}  // namespace game
