#include "vromi/VromiSlider.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSlider::registered = [] {
    engine::TypeRegistry::Register<VromiSlider, engine::MonoBehaviour>("VromiSlider").Field("value", &VromiSlider::value);
    return true;
}();

void VromiSlider::set_Value(float newValue) { value = std::clamp(newValue, 0.0f, 1.0f); }

}  // namespace game
