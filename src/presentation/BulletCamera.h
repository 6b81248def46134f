#pragma once

#include <vector>

#include <memory>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "core/FloatBlend.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

// The kill camera: added to the shooter rig's object when a shot kills, it
// carries the view from the muzzle to the hit at the bullet's speed, then
// applies the shot's deferred hits (once), waits two seconds and tells the rig
// it is done. Hits not yet applied when it ends early or is destroyed are
// applied then, so a shot's hits are never dropped.
class BulletCamera : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSpeed = 60.0f;
    static constexpr float kAfterArrivalSeconds = 2.0f;
    // The view rides this far behind the bullet.
    static constexpr float kFollowDistance = 0.5f;
    // The game speed while the bullet flies.
    static constexpr float kFlightTimeScale = 0.5f;
    enum State : int { kFlying = 1, kArrived = 2, kFinished = 3 };

    // Starts the flight from `startPoint` to `hitPoint`; the records are the
    // shot's hits, held back until the bullet arrives.
    void Begin(engine::GameObject* target, const std::vector<std::shared_ptr<ActorHitRecord>>& deferredHits,
               const engine::Vector3& startPoint, const engine::Vector3& hitPoint, float speed);
    void End();

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    [[nodiscard]] int get_State() const { return finished ? kFinished : arrived ? kArrived : kFlying; }
    [[nodiscard]] bool get_IsFinished() const { return finished; }
    [[nodiscard]] bool get_HitsApplied() const { return hitsApplied; }
    [[nodiscard]] const engine::Vector3& get_StartPoint() const { return startPoint; }
    // The object the camera follows to its kill.
    [[nodiscard]] engine::GameObject* get_FollowedObject() const { return target.get(); }
    [[nodiscard]] const engine::Vector3& get_AimPoint() const { return aimPoint; }
    [[nodiscard]] engine::Vector3 get_BulletPosition() const;
    [[nodiscard]] bool get_IsTravelDone() const { return travel.get_IsDone(); }

private:
    static const bool registered;
    void ApplyHits();

    engine::Ref<engine::GameObject> target;
    // Each record with a handle of its actor, which may be gone by the arrival.
    std::vector<std::pair<engine::Ref<AnimalActor>, std::shared_ptr<ActorHitRecord>>> pendingHits;
    FloatBlend travel;
    engine::Vector3 startPoint;
    engine::Vector3 aimPoint;
    bool begun = false;
    bool travelling = false;
    bool arrived = false;
    bool finished = false;
    bool hitsApplied = false;
    float afterArrivalTime = 0.0f;
};

}  // namespace game
