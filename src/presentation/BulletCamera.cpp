#include "presentation/BulletCamera.h"

#include "actors/AnimalActor.h"
#include "app/TimeScaleController.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool BulletCamera::registered = [] {
    engine::TypeRegistry::Register<BulletCamera, engine::MonoBehaviour>("BulletCamera");
    return true;
}();

void BulletCamera::Begin(engine::GameObject* target_, const std::vector<std::shared_ptr<ActorHitRecord>>& deferredHits,
                         const engine::Vector3& start, const engine::Vector3& hitPoint, float speed) {
    target = target_;
    pendingHits.clear();
    for (const auto& record : deferredHits)
        if (record != nullptr) pendingHits.emplace_back(record->actor, record);
    startPoint = start;
    aimPoint = hitPoint;
    begun = true;
    const float duration = (hitPoint - start).get_magnitude() / (speed > 0.0f ? speed : kDefaultSpeed);
    travel.SetValue(0.0f);
    travel.SetTarget(EasingKind::Linear, 1.0f, duration, 0.0f);
}

engine::Vector3 BulletCamera::get_BulletPosition() const {
    return arrived ? engine::Vector3::zero : engine::Vector3::Lerp(startPoint, aimPoint, travel.get_Value());
}

void BulletCamera::LateUpdate() {
    if (!begun || arrived) return;
    travelling = true;
    if (TimeScaleController::get_Exists()) TimeScaleController::get_Instance()->SetScale(1, kFlightTimeScale);
    const engine::Vector3 direction = aimPoint - startPoint;
    if (direction.get_sqrMagnitude() <= 0.0f) return;
    const engine::Vector3 forward = direction.get_normalized();
    engine::Transform* transform = get_transform();
    transform->set_position(get_BulletPosition() - forward * kFollowDistance);
    transform->set_rotation(engine::Quaternion::LookRotation(forward));
}

void BulletCamera::Update() {
    if (!begun) return;
    const float delta = engine::Time::get_deltaTime();
    if (travelling) travel.Update(delta);
    if (arrived) {
        afterArrivalTime += delta;
        if (!finished && afterArrivalTime > kAfterArrivalSeconds) {
            finished = true;
            if (ShooterRig* rig = ShooterRig::get_Instance()) rig->OnKillCameraDone();
        }
        return;
    }
    if (travel.get_IsDone()) {
        arrived = true;
        ApplyHits();
    }
}

void BulletCamera::ApplyHits() {
    if (hitsApplied) return;
    hitsApplied = true;
    const auto hits = std::move(pendingHits);
    pendingHits.clear();
    for (const auto& [actor, record] : hits)
        if (actor.get() != nullptr) actor->TakeHit(record);
}

void BulletCamera::End() {
    if (begun) ApplyHits();
}

void BulletCamera::OnDestroy() { End(); }

}  // namespace game
