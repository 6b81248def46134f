#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "core/MachineState.h"
#include "core/TrackedMonoBehaviour.h"
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

class ActorHitReceiver;
class AnimalDefinition;
class ShotContext;
class WeaponDefinition;
struct ShotContextEntry;
namespace Weapon {
class ShotTarget;
}

// A target actor: the engine component that moves a target through a level and
// takes the player's hits. Here it has what the shot needs: its trigger sphere,
// body size, hit colliders and hit boxes, health, and the registration and
// application of hits; its movement and behaviours come with the actors.
class AnimalActor : public TrackedMonoBehaviour<AnimalActor> {
public:
    AnimalActor() = default;

    void Awake() override { Register(); }
    void OnDestroy() override { Unregister(); }

    // body
    [[nodiscard]] AnimalDefinition* get_Definition() const { return definition; }
    void set_Definition(AnimalDefinition* value) { definition = value; }
    [[nodiscard]] bool get_IsDefinitionKind3() const;
    // The level compared with the gun's level (the definition's, once it carries one).
    [[nodiscard]] std::int32_t get_Level() const { return level; }
    void set_Level(std::int32_t value) { level = value; }
    [[nodiscard]] engine::SphereCollider* get_TriggerCollider() const { return triggerCollider.get(); }
    void set_TriggerCollider(engine::SphereCollider* value) { triggerCollider = value; }
    // Body size × the object's scale.
    [[nodiscard]] float get_ScaledBodySize() const;
    void set_BodySize(float value) { bodySize = value; }
    // Whether a target without hit boxes can be hit.
    [[nodiscard]] bool get_BodyRecord() const { return plainHitAllowed; }
    void set_BodyRecord(bool value) { plainHitAllowed = value; }
    [[nodiscard]] ActorHitReceiver* get_HitReceiver() const;
    void set_HitReceiver(ActorHitReceiver* value);
    void AddHitCollider(engine::Collider* collider) { hitColliders.emplace_back(collider); }
    [[nodiscard]] engine::Transform* get_AimChild() const { return aimChild.get(); }
    void set_AimChild(engine::Transform* value) { aimChild = value; }

    // spotting: a spotting made with the revealed flag is cleared on its own
    [[nodiscard]] bool get_IsSpotted() const { return spotted || revealed; }
    void MarkSpotted(bool byReveal);
    void ClearSpotted() { revealed = false; }

    // health
    [[nodiscard]] bool get_IsDead() const { return dead; }
    [[nodiscard]] float get_Health() const { return health; }
    void set_Health(float value) { health = value; }

    // the shot
    // True when the shot passes through (no shot filter here: never).
    bool ProcessRayHit(Weapon::ShotTarget& target, const engine::Vector3& origin, const engine::Vector3& direction);
    void ProcessHitResult(Weapon::ShotTarget& target);
    // Registers one hit into the context; a hit that would kill sets its kill-camera entry.
    void EvaluateRayHit(const Weapon::ShotTarget& result, const WeaponDefinition* weapon, ShotContext& context,
                        float damage);
    // Merges this actor's entries of the context into its first one.
    void EvaluateShot(ShotContext& context);
    // Applies one registered hit.
    void TakeHit(const ShotContextEntry& entry);
    // Hands an event to the actor (kept as the last event).
    void SendEvent(int eventId, const StateArgs& args);
    [[nodiscard]] int get_LastEventId() const { return lastEventId; }
    [[nodiscard]] const StateArgs& get_LastEventArgs() const { return lastEventArgs; }
    [[nodiscard]] int get_HitsTaken() const { return hitsTaken; }

    // Enables or disables the hit colliders of every live actor that is not dead.
    static void SetAllTriggerSpheresEnabled(bool on);

private:
    static const bool registered;

    AnimalDefinition* definition = nullptr;
    std::int32_t level = 0;
    engine::Ref<engine::SphereCollider> triggerCollider;
    float bodySize = 1.0f;
    bool plainHitAllowed = true;
    engine::Ref<engine::Object> hitReceiver;
    std::vector<engine::Ref<engine::Collider>> hitColliders;
    engine::Ref<engine::Transform> aimChild;
    bool dead = false;
    bool spotted = false;
    bool revealed = false;
    float health = 100.0f;
    int lastEventId = -1;
    StateArgs lastEventArgs;
    int hitsTaken = 0;
};

}  // namespace game
