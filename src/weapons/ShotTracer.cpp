/*
 * Moves a tracer object in a straight line from where it stands to an end point fixed at launch.
 * Launch must come first, with the object already in place, because it reads the start from the
 * transform and works out speed, heading and time left. Update then spends that time frame by
 * frame and destroys the object when it runs out; nothing tests for arrival.
 */
#include "weapons/ShotTracer.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "core/AnimationStateHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace game {

namespace {
constexpr float kTurnRate = 30.0f;

// The game's global settings; null without a game database.
const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

// Without settings: their defaults.
constexpr float kSpeedDefault = 300.0f;
constexpr float kLifetimeDefault = 1.0f;
constexpr float kSpeedUpDefault = 0.0f;
}  // namespace

const bool ShotTracer::registered = [] {
    engine::TypeRegistry::Register<ShotTracer, engine::MonoBehaviour>("ShotTracer");
    return true;
}();

float ShotTracer::get_DefaultSpeed() {
    const GlobalSettings* settings = Settings();
    return settings != nullptr ? settings->get_DefaultTracerSpeed() : kSpeedDefault;
}

float ShotTracer::get_DefaultLifetime() {
    const GlobalSettings* settings = Settings();
    return settings != nullptr ? settings->get_TracerLifetime() : kLifetimeDefault;
}

float ShotTracer::get_SpeedUpDistance() {
    const GlobalSettings* settings = Settings();
    return settings != nullptr ? settings->get_TracerSpeedUpDistance() : kSpeedUpDefault;
}

void ShotTracer::Launch(float speed_, float lifetime_, const engine::Vector3& endPoint) {
    lifetime = lifetime_ > 0.0f ? lifetime_ : get_DefaultLifetime();
    speed = speed_ > 0.0f ? speed_ : get_DefaultSpeed();
    direction = endPoint - get_transform()->get_position();
    const float d = direction.get_magnitude();
    if (d > 0.0f) {
        // Beyond the speed-up distance r the speed grows in proportion, so longer flights all take
        // r / speed seconds. With speed 300, r 100 and d 250 the speed becomes 750 and the
        // lifetime is cut to 0.33 s.
        if (const float r = get_SpeedUpDistance(); r > 0.0f) speed *= std::max(1.0f, d / r);
        direction = direction / d;
        lifetime = std::min(lifetime, d / speed);
    }
    // A start on the end point leaves no heading to look along; the object then stands still for
    // its full lifetime.
    rotation = direction == engine::Vector3::zero ? engine::Quaternion::identity
                                                  : engine::Quaternion::LookRotation(direction);
}

void ShotTracer::Update() {
    float dt = engine::Time::get_deltaTime();
    // The flight keeps pace with the gun the player holds (slow motion slows both).
    if (const PlayerShooter* shooter = AppRoot::FindShooter())
        if (const RangedWeapon* weapon = shooter->get_CurrentWeapon())
            if (const WeaponController* controller = weapon->get_Controller())
                if (const AnimationStateHelper* animation = controller->get_AnimationComponent())
                    dt *= animation->get_SpeedScale();
    engine::Transform* transform = get_transform();
    transform->set_position(transform->get_position() + direction * speed * dt);
    // A step of 1/60 s covers half of the turn still left (30 / 60).
    transform->set_rotation(engine::Quaternion::SlerpUnclamped(transform->get_rotation(), rotation, kTurnRate * dt));
    // The scaled dt is spent here too, so slow motion stretches the flight without shortening its
    // path. The lifetime starts at 0, so an Update before Launch ends the object.
    lifetime -= dt;
    if (lifetime <= 0.0f) engine::Object::Destroy(get_gameObject());
}

}  // namespace game
