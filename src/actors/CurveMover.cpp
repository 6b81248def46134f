#include "actors/CurveMover.h"

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool CurveMover::registered = [] {
    engine::TypeRegistry::Register<CurveMover, engine::MonoBehaviour>("CurveMover")
        .Field("speedOverride", &CurveMover::speedOverride);
    (void)SlowMotionOption();
    return true;
}();

DebugOptionBool& CurveMover::SlowMotionOption() {
    static DebugOptionBool option("Actors/Slow curve movers", false);
    return option;
}

void CurveMover::Awake() {
    actor = get_gameObject()->GetComponent<AnimalActor>();
    animator = get_gameObject()->GetComponent<engine::Animator>();
    if (const float recordSpeed = RecordSpeed(); recordSpeed > 0.0f) speed = recordSpeed;
}

float CurveMover::get_Speed() const {
    if (speedOverride > 0.0f) return speedOverride;
    if (SlowMotionOption().get_BoolValue()) return kSlowMotionSpeed;
    return speed;
}

void CurveMover::ApplyAnimatorSpeed() {
    if (animator.get() != nullptr) animator->set_speed(get_Speed() / kAnimatorSpeedDivisor);
}

void CurveMover::ScaleSpeed(float factor) {
    const float recordSpeed = RecordSpeed();
    speed = (recordSpeed > 0.0f ? recordSpeed : get_Speed()) * factor;
    ApplyAnimatorSpeed();
}

void CurveMover::ResetSpeed() {
    const float recordSpeed = RecordSpeed();
    speed = recordSpeed > 0.0f ? recordSpeed : kDefaultSpeed;
    ApplyAnimatorSpeed();
}

float CurveMover::RecordSpeed() const {
    const AnimalActor* owner = actor.get();
    const SpawnBehaviourDefinition* record = owner != nullptr ? owner->get_BehaviourRecord() : nullptr;
    return record != nullptr ? record->animatorSpeed : 0.0f;
}

}  // namespace game
