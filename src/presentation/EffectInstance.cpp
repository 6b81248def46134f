/*
 * Runs an effect's start, stop and kill as three independent countdowns. StartEffect, Stop and
 * Kill act at once when their delay is zero; otherwise they set a flag and a remaining time that
 * Update counts down. Once killed is set nothing here clears it, and all three requests then
 * return early.
 */
#include "presentation/EffectInstance.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/GameClock.h"
#include "services/SceneObjectUtils.h"

namespace game {

// The initializer runs while statics are set up, so the type gets registered without an explicit
// call.
const bool EffectConductor::registered = [] {
    engine::TypeRegistry::Register<EffectConductor, engine::MonoBehaviour>("EffectConductor");
    return true;
}();

const bool EffectInstance::registered = [] {
    engine::TypeRegistry::Register<EffectInstance, engine::MonoBehaviour>("EffectInstance")
        .Field("startDelay", &EffectInstance::startDelay)
        .Field("stopDelay", &EffectInstance::stopDelay)
        .Field("killDelay", &EffectInstance::killDelay)
        .Field("conductors", &EffectInstance::conductors);
    return true;
}();

void EffectInstance::Start() {
    // Conductors on the effect's object join it.
    for (EffectConductor* conductor : get_gameObject()->GetComponents<EffectConductor>()) {
        // A conductor already listed is skipped, so that PlaceAtScreenPoint does not reach it
        // twice.
        bool known = false;
        for (const auto& entry : conductors) known = known || entry.get() == conductor;
        if (!known) conductors.emplace_back(conductor);
    }
}

std::vector<EffectConductor*> EffectInstance::GetConductors() const {
    std::vector<EffectConductor*> live;
    for (const auto& entry : conductors)
        if (EffectConductor* conductor = entry.get()) live.push_back(conductor);
    return live;
}

void EffectInstance::StartEffect() {
    if (killed || starting || started) return;
    if (startDelay != 0.0f) {
        starting = true;
        startIn = startDelay;
        return;
    }
    started = true;
}

// With a delay, a pending start keeps counting until the stop falls due, and a repeated call
// restarts the countdown.
void EffectInstance::Stop() {
    if (killed) return;
    if (stopDelay != 0.0f) {
        stopping = true;
        stopIn = stopDelay;
        return;
    }
    started = starting = false;
}

void EffectInstance::Kill() {
    if (killed) return;
    if (killDelay != 0.0f) {
        killing = true;
        killIn = killDelay;
        return;
    }
    KillNow();
}

void EffectInstance::KillNow(bool destroyObject) {
    killed = true;
    // Clearing the pending flags leaves Update no countdown to finish.
    started = starting = stopping = killing = false;
    if (destroyObject) SceneObjectUtils::SafeDestroy(get_gameObject());
}

void EffectInstance::PlaceAtScreenPoint(float x, float y) {
    engine::Transform* transform = get_transform();
    const engine::Vector3 at = transform->get_position();
    transform->set_position(engine::Vector3(x, y, at.z));
    for (EffectConductor* conductor : GetConductors()) conductor->PlaceAtScreenPoint(x, y);
}

void EffectInstance::Update() {
    const float dt = GameClock::get_DeltaTime();
    // The time is reduced only while its flag is set: a delay of 0.5 with frames of 0.2 leaves
    // 0.3, 0.1, then -0.1, so the third frame starts the effect. Stop is checked after start and
    // wins when both fall due in one frame.
    if (starting && (startIn -= dt) <= 0.0f) {
        starting = false;
        started = true;
    }
    if (stopping && (stopIn -= dt) <= 0.0f) {
        stopping = false;
        started = starting = false;
    }
    if (killing && (killIn -= dt) <= 0.0f) KillNow();
}

}  // namespace game
