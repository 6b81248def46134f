#include "core/WeaponMeter.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool WeaponMeter::registered = [] {
    engine::TypeRegistry::Register<WeaponMeter, engine::MonoBehaviour>("WeaponMeter");
    return true;
}();

void WeaponMeter::Setup(float duration_, float value_) {
    running = false;
    duration = duration_;
    rate = duration > 0.0f ? 1.0f / duration : 0.0f;
    value = value_;
    initialValue = value_;
    level = std::clamp(initialValue > 0.0f ? 1.0f : level, 0.0f, 1.0f);
}

void WeaponMeter::Add(float amount) {
    if (amount < 0.0f) return;
    level = std::min(1.0f, level + amount);
}

}  // namespace game
