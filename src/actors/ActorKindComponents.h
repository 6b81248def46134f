#pragma once

#include <string>
#include <vector>

#include "actors/ActorKindComponent.h"
#include "core/MachineState.h"
#include "engine/MonoBehaviour.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class TSoundThemePlayer;

// Kinds 0 to 3: the actor's event filter. A hit fires the hit reaction on the
// side it came from, and a zone-1 hit alarms the other actors; a killed actor
// enters its death slot (5) unless it is explosive. Also pairs two actors face
// to face. Each rigid body of the actor gets a collision sound relay at wake-up.
class DefaultActorCompanion : public ActorKindComponent {
public:
    static constexpr float kImpactSoundGap = 0.15f;  // real seconds between impact requests
    static constexpr float kHitSoundGap = 0.5f;      // game seconds between hit voices
    // the actors' sound themes and the events the companion plays
    static constexpr const char* kHitSoundTheme = "Animals";
    static constexpr const char* kHitSoundEvent = "Hit";
    static constexpr const char* kImpactSoundTheme = "Animals";
    static constexpr const char* kImpactSoundEvent = "Impact";
    // The strike's line of sight: from above the rig to the actor's head, past the rig's own surroundings.
    static constexpr float kStrikeHeadHeight = 1.7f;
    static constexpr float kStrikeEyeHeight = 1.5f;
    static constexpr float kStrikeSightStart = 5.0f;
    static constexpr int kSightBlockingMask = 1 << 20;

    void Awake() override;
    bool HandleEvent(int eventId, const StateArgs& args) override;
    // At most one request per gap of real time; the first requests that pass are
    // swallowed (one by default: the body landing as it becomes a ragdoll).
    // True when an impact sound is asked of the actor's sound player.
    bool PlayImpactSound();
    [[nodiscard]] int get_ImpactSoundsPlayed() const { return impactSoundsPlayed; }
    // The hit voice, at most once per half second of game time; true when it is
    // asked of the actor's sound player.
    bool PlayHitSound();
    [[nodiscard]] int get_HitSoundsPlayed() const { return hitSoundsPlayed; }
    [[nodiscard]] AnimalActor* get_Actor() const;

    // The strike on the player at the attack animation's strike frame: nothing
    // while something on layer 20 hides the actor's head from the rig; else the
    // model's attack effect at the attack point (for a second, turned toward the
    // look target while looking) with a random particle burst, then, while the
    // application's attack-damage switch is on, the rig's shake and, by the
    // definition's chance, the marker's hint and the definition's damage to the
    // shooter (not after the mission's end, nor while the rig has an added camera).
    void AttackPlayer();
    static constexpr const char* kAttackPointName = "AttackPoint";
    static constexpr float kAttackEffectSeconds = 1.0f;

    // The head look: the look bones turn so that the head's line of sight meets
    // the target, blending in over a second, applied after the animation each frame.
    void LookAt(const engine::Vector3& target);
    void StopLooking() { looking = false; }
    void LateUpdate() override;
    void UpdateLook();
    // The rotation that brings the head's line of sight, at the target's
    // distance from the bone, onto the target, each actor axis weighted.
    [[nodiscard]] engine::Quaternion ComputeLookRotation(const engine::Transform* bone, const engine::Transform* head,
                                                         const engine::Vector3& target,
                                                         const engine::Vector3& weights) const;
    void AddLookBone(const std::string& name);
    [[nodiscard]] bool get_Looking() const { return looking; }
    [[nodiscard]] int get_Strikes() const { return strikes; }
    [[nodiscard]] engine::Transform* get_Head() const { return head.get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::Transform>>& get_LookBones() const { return lookBones; }

    // Pairing two actors of consecutive objective slots face to face. The
    // mission set-up's spawn pass places every actor on its own and calls
    // neither operation yet; they are kept for a set-up that pairs actors.
    // The companion of the first live actor of that objective slot (not kind 3)
    // that has no partner yet; null for a negative index.
    [[nodiscard]] static DefaultActorCompanion* FindFreeCompanion(int slotIndex);
    // Places the partner one unit in front of the actor, facing the actor's way, and turns the actor toward it.
    static void PairWith(AnimalActor* actor, AnimalActor* partner);

    [[nodiscard]] AnimalActor* get_Partner() const;
    void set_Partner(AnimalActor* value);
    // The sound theme player the hit and impact sounds play on: the object's, found or added as the companion wakes.
    [[nodiscard]] TSoundThemePlayer* get_SoundPlayer() const;
    void set_SoundPlayer(TSoundThemePlayer* value);

private:
    static const bool registered;
    // The event of the theme in the actors' sound folder, on the companion's sound player.
    void PlayThemeEvent(const char* eventName, const char* themeName) const;

    engine::Ref<engine::Object> actor;
    float lastHitSoundTime = 0.0f;
    int hitSoundsPlayed = 0;
    bool attackEffectLoaded = false;
    int strikes = 0;
    engine::Ref<engine::Transform> attackPoint;
    engine::Ref<engine::GameObject> attackEffectPrefab;
    float lastImpactTime = 0.0f;
    int impactSkips = 1;
    int impactSoundsPlayed = 0;
    bool looking = false;
    engine::Vector3 lookTarget;
    float lookBlend = 0.0f;
    engine::Vector3 axisWeights = engine::Vector3::one;
    engine::Ref<engine::Transform> head;
    std::vector<engine::Ref<engine::Transform>> lookBones;
    engine::Ref<engine::Object> partner;
    engine::Ref<engine::Object> soundPlayer;
};

}  // namespace game

// The pop-up kinds have their own headers; kept reachable from here with the other kinds.
#include "actors/ExplosiveActor.h"     // IWYU pragma: export
#include "actors/FlyingActor.h"        // IWYU pragma: export
#include "actors/PopUpActor.h"         // IWYU pragma: export
#include "actors/SlidingPopUpActor.h"  // IWYU pragma: export
#include "actors/TargetThrower.h"      // IWYU pragma: export
