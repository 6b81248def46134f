/*
 * Steps a phase between -pi/2 and pi/2 and writes its sine as the object's scale, so amplitude 1
 * swings between 0.97 and 1.03. Update moves the phase, then the scale, then the direction; a
 * finished one-shot deactivates last, after its closing scale is written.
 */
#include "vromi/VromiPulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

namespace {
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr float kSwell = 0.03f;
}  // namespace

const bool VromiPulse::registered = [] {
    engine::TypeRegistry::Register<VromiPulse, VromiActivatable>("VromiPulse")
        .Field("amplitude", &VromiPulse::amplitude)
        .Field("riseSpeed", &VromiPulse::riseSpeed)
        .Field("fallSpeed", &VromiPulse::fallSpeed)
        .Field("oneShot", &VromiPulse::oneShot);
    return true;
}();

void VromiPulse::ResetScale() { get_transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f)); }

void VromiPulse::ResetPhase() {
    phase = 0.0f;
    direction = 1.0f;
    finished = false;
}

void VromiPulse::Update() {
    if (!isActive) return;
    const float speed = direction > 0.0f ? riseSpeed : fallSpeed;
    // The clamp lands exactly on either limit, which lets the equality tests below turn the
    // direction.
    phase = std::clamp(phase + speed * GameClock::get_DeltaTime() * direction, -kHalfPi, kHalfPi);
    // Falling past 0 ends a one-shot, and sin(0) makes its last scale exactly 1.
    if (oneShot && phase < 0.0f) {
        phase = 0.0f;
        finished = true;
    }
    const float s = 1.0f + std::sin(phase) * amplitude * kSwell;
    get_transform()->set_localScale(engine::Vector3(s, s, s));
    if (phase == kHalfPi)
        direction = -1.0f;
    else if (phase == -kHalfPi)
        direction = 1.0f;
    if (finished) Deactivate();
}

}  // namespace game
