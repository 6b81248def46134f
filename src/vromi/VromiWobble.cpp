/*
 * Registers the wobble's types and fields by name and computes its motion. CaptureBase stores the
 * local pose and sets the phases to their starts, Update advances the phases and writes pose plus
 * offset, and RestoreBase writes the stored pose back. Update and RestoreBase both read what
 * CaptureBase stored, so a capture has to come before either.
 */
#include "vromi/VromiWobble.h"

#include <cmath>
#include <numbers>

#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"

namespace game {

namespace {
// The channel's offset after advancing its phase; 0 for a disabled channel, whose phase stays.
float Swing(const VromiWobbleChannel& channel, float& phase, float delta) {
    if (!channel.enabled) return 0.0f;
    // The phase moves before the sine is taken: at speed 7 a delta of 0.02 takes it from 0 to
    // 0.14, and amplitude 3 then gives about 0.42.
    phase += delta * channel.speed;
    return std::sin(phase) * channel.amplitude;
}
}  // namespace

const bool VromiWobble::registered = [] {
    engine::TypeRegistry::RegisterEnum<VromiWobblePhase>("VromiWobblePhase",
                                                         {{"Sine", VromiWobblePhase::Sine},
                                                          {"NegativeSine", VromiWobblePhase::NegativeSine},
                                                          {"Cosine", VromiWobblePhase::Cosine}});
    engine::TypeRegistry::Register<VromiWobbleChannel>("VromiWobbleChannel")
        .Field("enabled", &VromiWobbleChannel::enabled)
        .Field("speed", &VromiWobbleChannel::speed)
        .Field("amplitude", &VromiWobbleChannel::amplitude)
        .Field("startPhase", &VromiWobbleChannel::startPhase);
    engine::TypeRegistry::Register<VromiWobble, VromiActivatable>("VromiWobble")
        .Field("positionX", &VromiWobble::positionX)
        .Field("positionY", &VromiWobble::positionY)
        .Field("rotationX", &VromiWobble::rotationX)
        .Field("rotationY", &VromiWobble::rotationY)
        .Field("rotationZ", &VromiWobble::rotationZ);
    return true;
}();

float VromiWobbleChannel::StartPhase() const {
    // Each start shifts the same sine: sin(x + pi) is -sin(x) and sin(x + pi/2) is cos(x), so a
    // Cosine channel begins near full amplitude and the others near zero.
    switch (startPhase) {
        case VromiWobblePhase::NegativeSine: return std::numbers::pi_v<float>;
        case VromiWobblePhase::Cosine: return std::numbers::pi_v<float> / 2.0f;
        default: return 0.0f;
    }
}

void VromiWobble::CaptureBase() {
    engine::Transform* transform = get_transform();
    basePosition = transform->get_localPosition();
    phasePositionX = positionX.StartPhase();
    phasePositionY = positionY.StartPhase();
    baseEuler = transform->get_localEulerAngles();
    phaseRotationX = rotationX.StartPhase();
    phaseRotationY = rotationY.StartPhase();
    phaseRotationZ = rotationZ.StartPhase();
}

void VromiWobble::RestoreBase() {
    engine::Transform* transform = get_transform();
    transform->set_localPosition(basePosition);
    transform->set_localRotation(engine::Quaternion::Euler(baseEuler));
}

void VromiWobble::Update() {
    if (!isActive) return;
    const float delta = GameClock::get_DeltaTime();
    engine::Transform* transform = get_transform();
    const engine::Vector3 offset(Swing(positionX, phasePositionX, delta), Swing(positionY, phasePositionY, delta),
                                 0.0f);
    // Built from the base, not from the current position, so offsets cannot pile up; anything else
    // that writes this local position is overwritten while active.
    transform->set_localPosition(basePosition + offset);
    const engine::Vector3 turn(Swing(rotationX, phaseRotationX, delta), Swing(rotationY, phaseRotationY, delta),
                               Swing(rotationZ, phaseRotationZ, delta));
    // The turn is added per axis in degrees before the quaternion is built.
    transform->set_localRotation(engine::Quaternion::Euler(baseEuler + turn));
}

}  // namespace game
