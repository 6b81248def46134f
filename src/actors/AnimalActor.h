#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorSpawnInfo.h"
#include "actors/AnimatorParams.h"
#include "actors/HerdSlot.h"
#include "actors/MotionTuning.h"
#include "core/MachineState.h"
#include "core/StateMachine.h"
#include "engine/Animator.h"
#include "engine/Coroutine.h"
#include "engine/NavMeshAgent.h"
#include "engine/SkinnedMeshRenderer.h"
#include "core/TrackedMonoBehaviour.h"
#include "engine/Collider.h"
#include "engine/Ref.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "actors/HitValue.h"
#include "presentation/ViewEffectsManager.h"

namespace engine {
class Camera;
}

namespace game {

class ActorGroup;
class ActorHitReceiver;
class ActorHitRecord;
class ActorMarker;
class ActorPart;
class ActorState;
class AnimalDefinition;
class AnimalModelDefinition;
class DebugOptionBool;
class DefaultActorCompanion;
class ExplosiveActor;
class PhysicsBodyPart;
class PropMarker;
class PropSpawner;
class TargetMarker;
class VromiWidget;
struct ActorHealthDefinition;
struct AnimatorTuningDefinition;
struct SpawnBehaviourDefinition;
class BlastHit;
class ShotContext;
class TSoundThemeEventClip;
class WeaponDefinition;
class TSoundThemePlayer;
namespace Weapon {
class ShotTarget;
}

// The event filter of an actor: true consumes the event.
using ActorEventHandler = std::function<bool(int eventId, const StateArgs& args)>;

// A target actor: the engine component that moves a target through a level and
// takes the player's hits. Built by the spawner: the engine wakes it as it is
// added, ApplyDefinition sets it up from its definition's records (kind
// components, agent, physics part, trigger sphere, states), and Start picks its
// first state and its health. Each frame Update runs its state and steers its
// locomotion blends, and OnAnimatorMove hands the animator's root motion to
// its navigation agent (or moves it directly).
class AnimalActor : public TrackedMonoBehaviour<AnimalActor> {
public:
    // Fixed names.
    static constexpr const char* kAltRendererWord = "lod";       // in the lower-case name of the alternate renderer
    static constexpr const char* kSpecialDefaultWord = "decoy";  // in the id of a special default definition
    static constexpr const char* kIgnoredColliderTag = "NoHit";  // a collider with it is no hit collider
    static constexpr int kActorLayer = 18;
    static constexpr int kKeptLayer = 24;
    static constexpr float kGroundProbeHeight = 100.0f;
    static constexpr float kPlacementSampleDistance = 1000.0f;
    static constexpr float kWarpSampleDistance = 5.0f;
    static constexpr float kMoveSampleDistance = 20.0f;
    static constexpr float kLocomotionEntrySpeed = 0.6f;
    static constexpr float kVelocitySmoothingRate = 5.0f;

    // debug switches
    static DebugOptionBool& DebugFreeze();
    static DebugOptionBool& DebugSurfaceTextures();
    static DebugOptionBool& DebugAllSpotted();
    static DebugOptionBool& DebugVisual();
    static DebugOptionBool& DebugOneShotKill();
    static DebugOptionBool& DebugAltDeathDecal();
    // While set (a tutorial step holds it) no actor becomes spotted and the
    // aimed-actor panel keeps still.
    static inline bool spottingSuppressed = false;

    AnimalActor() = default;
    ~AnimalActor() override;

    // engine messages
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorMove();
    void OnDestroy() override;

    // set-up
    void ApplyDefinition(const std::string& definitionId);
    void SetUpStateMachine();
    void ChooseInitialState();
    void Restart() { ChooseInitialState(); }
    void Freeze();
    static void FreezeAll();
    void ResetHealth();
    // A sphere trigger on the model's trigger child, or on the object with its
    // centre raised to centreY; radius the model's size.
    static engine::SphereCollider* CreateTriggerSphere(engine::GameObject* object, const AnimalModelDefinition* model,
                                                       float centreY);
    void AddKindComponents();
    void ActivatePhysicsPart(bool on);

    // states
    void ChangeState(int id, StateArgs args = {});
    [[nodiscard]] bool HasState(int id) const;
    [[nodiscard]] int get_CurrentStateId() const;
    [[nodiscard]] ActorState* get_CurrentState() const;
    [[nodiscard]] bool get_StateAllowsTurning() const;
    [[nodiscard]] StateMachine<AnimalActor>* get_StateMachine() const { return stateMachine.get(); }
    [[nodiscard]] const ActorEventHandler& get_EventFilter() const { return eventFilter; }

    // locomotion
    void WarpTo(bool sample, engine::Vector3 point);
    engine::Vector3 MoveTo(engine::Vector3 point);
    void StartTurnTo(float x, float y, float z, float duration);
    void Pause(float speed);
    void Resume();
    [[nodiscard]] bool get_IsPaused() const { return isPaused; }
    // Near: always; far: never; between, within the half-angle of the actor's forward.
    [[nodiscard]] static bool CanSee(const AnimalActor& actor, const engine::Component& target);
    static void Flee(AnimalActor& actor, const engine::Component* source, std::any extra);
    [[nodiscard]] engine::Vector3 get_Position() const;
    [[nodiscard]] float get_RootMotionPositionScale() const { return rootMotionPositionScale; }
    void set_RootMotionPositionScale(float value) { rootMotionPositionScale = value; }
    [[nodiscard]] float get_RootMotionRotationScale() const { return rootMotionRotationScale; }
    void set_RootMotionRotationScale(float value) { rootMotionRotationScale = value; }
    [[nodiscard]] engine::Object* get_RootMotionOverride() const { return rootMotionOverride.get(); }
    void set_RootMotionOverride(engine::Object* value) { rootMotionOverride = value; }
    // the overhead marker object (destroyed with the actor) and its marker component
    [[nodiscard]] engine::GameObject* get_HitLabel() const { return hitLabel.get(); }
    [[nodiscard]] ActorMarker* get_Marker() const;
    [[nodiscard]] engine::GameObject* get_ViewProxy() const { return viewProxy.get(); }
    void set_ViewProxy(engine::GameObject* value) { viewProxy = value; }
    // The copy that casts this actor's projected shadow in shadow clone mode;
    // null until the view effects make one. It follows the actor like the view proxy.
    [[nodiscard]] engine::GameObject* get_ShadowClone() const { return shadowClone.get(); }
    void set_ShadowClone(engine::GameObject* value) { shadowClone = value; }
    // Puts the shadow clone at the follow point, or at the actor's position without one.
    void MoveShadowClone();

    // records and parts
    [[nodiscard]] AnimatorParams* get_AnimParams() const { return animParams.get(); }
    void set_AnimParams(std::unique_ptr<AnimatorParams> value) { animParams = std::move(value); }
    [[nodiscard]] engine::Animator* get_Animator() const { return animator.get(); }
    [[nodiscard]] engine::NavMeshAgent* get_Agent() const { return agent.get(); }
    void set_Agent(engine::NavMeshAgent* value) { agent = value; }
    [[nodiscard]] MotionBlendState* get_Motion() const { return motion.get(); }
    void set_Motion(std::unique_ptr<MotionBlendState> value) { motion = std::move(value); }
    [[nodiscard]] ActorSpawnInfo* get_SpawnInfo() const { return spawnInfo.get(); }
    void set_SpawnInfo(std::shared_ptr<ActorSpawnInfo> value) { spawnInfo = std::move(value); }
    [[nodiscard]] ObjectiveSlot* get_ObjectiveSlot() const { return spawnInfo ? spawnInfo->get_Slot() : nullptr; }
    [[nodiscard]] const SpawnBehaviourDefinition* get_BehaviourRecord() const { return behaviourRecord; }
    // The behaviour record, or a record of the defaults for an actor set up without one.
    [[nodiscard]] const SpawnBehaviourDefinition& get_BehaviourOrDefaults() const;
    void set_BehaviourRecord(const SpawnBehaviourDefinition* value) { behaviourRecord = value; }
    [[nodiscard]] const AnimatorTuningDefinition* get_AnimatorRecord() const { return animatorRecord; }
    void set_AnimatorRecord(const AnimatorTuningDefinition* value) { animatorRecord = value; }
    [[nodiscard]] const ActorHealthDefinition* get_HealthRecord() const { return healthRecord; }
    void set_HealthRecord(const ActorHealthDefinition* value) { healthRecord = value; }
    // The body record (the model definition); get_Model reads the same record.
    [[nodiscard]] AnimalModelDefinition* get_BodyRecord() const { return model; }
    [[nodiscard]] AnimalModelDefinition* get_Model() const { return model; }
    void set_Model(AnimalModelDefinition* value) { model = value; }
    [[nodiscard]] int get_SpawnIndex() const { return spawnIndex; }
    void set_SpawnIndex(int value) { spawnIndex = value; }
    [[nodiscard]] float get_MaxHealth() const { return maxHealth; }
    void set_MaxHealth(float value) { maxHealth = value; }
    [[nodiscard]] bool get_IsInvulnerable() const { return isInvulnerable; }
    void set_IsInvulnerable(bool value) { isInvulnerable = value; }
    [[nodiscard]] float get_SpawnTime() const { return spawnTime; }
    void set_SpawnTime(float value) { spawnTime = value; }
    [[nodiscard]] engine::Collider* get_GroundCollider() const { return groundCollider.get(); }
    void set_GroundCollider(engine::Collider* value) { groundCollider = value; }
    [[nodiscard]] const engine::Vector3& get_SmoothedVelocity() const { return smoothedVelocity; }
    void set_SmoothedVelocity(const engine::Vector3& value) { smoothedVelocity = value; }
    [[nodiscard]] engine::SkinnedMeshRenderer* get_BodyRenderer() const { return bodyRenderer.get(); }
    [[nodiscard]] engine::SkinnedMeshRenderer* get_AltRenderer() const { return altRenderer.get(); }
    [[nodiscard]] const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& get_Renderers() const {
        return renderers;
    }
    void set_Renderers(std::vector<engine::Ref<engine::SkinnedMeshRenderer>> value) { renderers = std::move(value); }
    [[nodiscard]] PhysicsBodyPart* get_PhysicsPart() const;
    [[nodiscard]] ExplosiveActor* get_Explosive() const;
    [[nodiscard]] DefaultActorCompanion* get_KindComponent() const;
    [[nodiscard]] const std::vector<engine::Ref<engine::Collider>>& get_Colliders() const { return hitColliders; }
    [[nodiscard]] engine::GameObject* get_FollowChild() const { return followChild.get(); }
    [[nodiscard]] float get_ScaledHeight() const { return scaledHeight; }
    [[nodiscard]] bool get_ExcludeFromMission() const { return excludeFromMission; }
    void set_ExcludeFromMission(bool value) { excludeFromMission = value; }
    // The actor was hit in zone 1 (written by its companion).
    [[nodiscard]] bool get_ZoneOneHit() const { return zoneOneHit; }
    void set_ZoneOneHit(bool value) { zoneOneHit = value; }
    [[nodiscard]] bool get_HasLeftScene() const { return hasLeftScene; }
    void set_HasLeftScene(bool value) { hasLeftScene = value; }
    // Placed by the path planner, which may switch the actor off to reuse it.
    [[nodiscard]] bool get_SpawnedOnPath() const { return spawnedOnPath; }
    void set_SpawnedOnPath(bool value) { spawnedOnPath = value; }
    // A herd follower's leader and its place in the leader's formation.
    [[nodiscard]] AnimalActor* get_HerdLeader() const { return herdLeader.get(); }
    void set_HerdLeader(AnimalActor* value) { herdLeader = value; }
    [[nodiscard]] HerdSlot get_HerdSlot() const { return herdSlot; }
    void set_HerdSlot(HerdSlot value) { herdSlot = value; }
    // The mission's records on the actor: the seconds its kill adds to the
    // clock, whether it got away wounded, and its group component.
    [[nodiscard]] float get_TimeBonus() const { return timeBonus; }
    void set_TimeBonus(float value) { timeBonus = value; }
    [[nodiscard]] bool get_WoundedEscape() const { return woundedEscape; }
    void set_WoundedEscape(bool value) { woundedEscape = value; }
    [[nodiscard]] ActorGroup* get_Group() const;

    // derived tests
    [[nodiscard]] bool get_IsKindTarget() const;
    [[nodiscard]] bool get_IsNotKind4() const;
    [[nodiscard]] bool get_IsKindBelow3() const;
    [[nodiscard]] bool get_IsInPlay() const { return !dead && !hasLeftScene; }
    [[nodiscard]] bool get_IsPhysicsActive() const;
    [[nodiscard]] bool get_IsKind0WithExplosive() const;

    // body
    [[nodiscard]] AnimalDefinition* get_Definition() const { return definition; }
    void set_Definition(AnimalDefinition* value) { definition = value; }
    [[nodiscard]] bool get_IsDefinitionKind3() const;
    // The level compared with the gun's level: the definition's, from ApplyDefinition on.
    [[nodiscard]] std::int32_t get_Level() const { return level; }
    void set_Level(std::int32_t value) { level = value; }
    [[nodiscard]] engine::SphereCollider* get_TriggerCollider() const { return triggerCollider.get(); }
    void set_TriggerCollider(engine::SphereCollider* value) { triggerCollider = value; }
    // Body size × the object's local x scale.
    [[nodiscard]] float get_ScaledBodySize() const;
    void set_BodySize(float value) { bodySize = value; }
    // Whether a target without hit boxes can be hit. The body records carry no
    // such flag, so the actor holds it (on unless a caller turns it off).
    [[nodiscard]] bool get_PlainHitAllowed() const { return plainHitAllowed; }
    void set_PlainHitAllowed(bool value) { plainHitAllowed = value; }
    [[nodiscard]] ActorHitReceiver* get_HitReceiver() const;
    void set_HitReceiver(ActorHitReceiver* value);
    void AddHitCollider(engine::Collider* collider) { hitColliders.emplace_back(collider); }
    [[nodiscard]] engine::Transform* get_AimChild() const { return aimChild.get(); }
    [[nodiscard]] engine::GameObject* get_AimChildObject() const;
    // The target markers on the actor and its active children.
    [[nodiscard]] std::vector<TargetMarker*> GetTargetMarkers() const;
    void set_AimChild(engine::Transform* value) { aimChild = value; }

    // The overlay plane: a world point seen by the camera, in the view camera's
    // orthographic units from the screen centre, with the camera depth as z
    // (zero without either camera); the plane's half extents (zero without a view camera).
    [[nodiscard]] static engine::Vector3 WorldToOverlayPoint(const engine::Vector3& point,
                                                             const engine::Camera* camera);
    [[nodiscard]] static engine::Vector3 get_OverlayHalfExtents();
    // Through the shooter rig's world camera (zero without the rig).
    [[nodiscard]] static engine::Vector3 WorldToOverlayPointRig(const engine::Vector3& point);

    // A sound of the actor's own sound player: while the player looks through
    // the scope, a sound near the aim line gets its distance as its minimum
    // distance, so it plays at full volume.
    void OnSoundPlayed(TSoundThemePlayer& player, TSoundThemeEventClip& sound);
    // The actors' sound themes are in this folder.
    static constexpr const char* kSoundThemeFolder = "Sounds";
    // Plays the event of the named theme through the actor's sound player;
    // nothing before the actor has one.
    void PlayThemeEvent(const char* eventName, const char* themeName) const;

    // sighting and the overhead marker
    // The first spotting decides whether ClearSpotted withdraws it (byAim) or
    // it stays; it sends kSpottedAction from the mission HUD's object.
    static constexpr const char* kSpottedAction = "ActorSpotted";
    // While aiming, a marker farther than this from the overlay's centre hides its bar and kill indicator.
    static constexpr float kAimedMarkerReach = 250.0f;
    static constexpr float kMarkerDepthOffset = 11000.0f;
    static constexpr float kHitShowSeconds = 3.0f;
    static constexpr float kFadeRate = 5.5f;
    static constexpr float kFadeMinSpeed = 0.01f;
    static constexpr float kFadeTolerance = 0.035f;
    [[nodiscard]] bool get_IsSpotted() const;
    [[nodiscard]] bool get_SpottedByAim() const { return spottedByAim; }
    void set_SpottedByAim(bool value) { spottedByAim = value; }
    void MarkSpotted(bool byAim);
    void ClearSpotted();
    // Spotted or not, leaving how it was spotted as it is.
    void set_IsSpotted(bool value) { isSpotted = value; }
    // Both spotted flags off, however the actor was spotted (an actor kept for reuse).
    void ClearSpottedFlags() {
        isSpotted = false;
        spottedByAim = false;
    }
    [[nodiscard]] bool get_ShouldAutoSpot() const;
    // Takes the marker of the label object (when it carries one) and sets it and the parts up.
    void AttachMarker(engine::GameObject* label);
    void UpdateMarker();
    bool UpdateHealthBar();
    bool UpdateKillIndicator();
    void UpdateFade();
    void SetFadeTarget(bool immediate, float value);
    void SetPartsHighlighted(bool on);
    // The tutorial's highlight: the parts lit (or not), emphasised when asked.
    // While highlighting is disabled the highlight stays off.
    void SetHighlight(bool on, bool emphasise);
    // Disabling switches a shown highlight off.
    void SetHighlightEnabled(bool enabled);
    [[nodiscard]] bool get_HighlightEnabled() const { return highlightEnabled; }
    [[nodiscard]] bool get_IsHighlighted() const { return highlighted; }
    [[nodiscard]] bool get_IsHighlightEmphasised() const { return highlightEmphasised; }
    [[nodiscard]] float get_FadeAlpha() const { return fadeAlpha; }
    [[nodiscard]] float get_HealthTrail() const { return healthTrail; }
    [[nodiscard]] static bool get_IsPlayerAiming();
    void ShowAttachedIfTarget();
    void HideAttached();
    void HideBadge();
    void SetMarkerSpotted(bool on, bool keepCue);
    void SetMarkerNotSpotted(bool value);
    // Destroys the marker object and clears the prop spawner's items.
    void ReleaseOverlay();
    // Once per actor, while the root's indicator switch is on: the marker's timed indicator.
    void ShowSpottedIndicator();
    void ShowMarkerHint();
    void ClearMarkerHints();
    [[nodiscard]] std::vector<engine::Ref<ActorPart>> GetPartsCopy() const { return parts; }
    [[nodiscard]] std::vector<engine::Vector3> GetPartPositions() const;
    [[nodiscard]] const std::vector<engine::Ref<ActorPart>>& get_Parts() const { return parts; }
    // The colliders Start leaves out of the hit colliders: on the actor's own
    // object, mesh colliders, those tagged kIgnoredColliderTag and the trigger sphere.
    [[nodiscard]] bool IsCollectableCollider(const engine::Collider* collider) const;
    [[nodiscard]] static engine::Collider* AsCollider(engine::Object* object);

    // death
    // Marks the actor dead, notes a wrong kill of a mission target and raises the
    // actor-died broadcast; an announced kill also reaches the HUD and the
    // announced-kill broadcast. `hit` is the killing record, or null.
    void Die(bool announce, const ActorHitRecord* hit);
    [[nodiscard]] float get_DeathTime() const { return deathTime; }
    void set_DeathTime(float value) { deathTime = value; }
    [[nodiscard]] bool get_WrongKill() const { return wrongKill; }
    void set_WrongKill(bool value) { wrongKill = value; }
    // The actor counts for the current mission.
    [[nodiscard]] bool get_IsMissionTarget() const;
    // The aim child's position; else the pivot raised by the scaled height with a
    // model; else the pivot.
    [[nodiscard]] engine::Vector3 get_AimPoint() const;
    // Shrinks the aim child away, deactivated, 0.1 toward its parent.
    void CollapseAimChild();
    // The hit effect at the aim point, turned along the aim child, gone after
    // kAimPointEffectLifetime seconds; nothing when it does not load.
    void SpawnAimPointEffect();
    static constexpr const char* kAimPointEffectPath = "Effects/AimPointHit";
    static constexpr float kAimPointEffectLifetime = 2.0f;
    // The call of a killed actor and the alert of a spooked one, queued on the
    // application's sound queue (the call a quarter to half a second later).
    void PlayCallSound();
    void PlayAlertSound();
    static constexpr const char* kCallSounds[6] = {"CallFlier", "CallCharger", "CallLastTarget",
                                                   "CallTarget",  "CallProtected", "CallOther"};
    static constexpr const char* kAlertSounds[3] = {"AlertTargetKind2", "AlertTarget", "AlertOther"};
    // Once: frees the attached model with a box and a body, launched onto `target`.
    void DetachModel(std::optional<engine::Vector3> target = std::nullopt);
    // With a view-effects manager: the actor's own fade effect (0.25, 0.7, 0),
    // and, unless the rig holds its shot camera, the manager's view proxy.
    void ApplySpawnViewEffect();
    // Registers the target's renderers for the view effects with a fade effect
    // of the three values that, once the target's actor is dead, fades a
    // little each frame toward its floors (0.1, 0.15, 0.3) with the third
    // value 0. Renderers tagged with the manager's exclude tag keep their look.
    // The manager owns the attributes; nothing without a target or a manager.
    static void ApplyFadeEffect(engine::GameObject* target, float a, float b, float c);
    // The fade effect's callback: on a dead actor's target it lowers the first,
    // second and fourth values by 0.05 a second toward 0.1, 0.15 and 0.3, zeroes
    // the third and answers true; otherwise it answers false and changes nothing.
    static bool FadeWhenDead(ViewEffectsManager::EffectAttributes& attributes);
    // The surface-texture switch: on, every skinned body renderer (not the
    // alternate one) shows the texture of its hit surface's first entry.
    static void SwapToSurfaceTextures(bool on);

    // health
    [[nodiscard]] bool get_IsDead() const { return dead; }
    void set_IsDead(bool value) { dead = value; }
    [[nodiscard]] float get_Health() const { return health; }
    void set_Health(float value) { health = value; }

    // the shot
    // True when the shot passes through (no shot filter here: never).
    // With a prop spawner the ray goes through its markers first (which may bend it).
    bool ProcessRayHit(Weapon::ShotTarget& target, engine::Vector3& origin, engine::Vector3& direction);
    void ProcessHitResult(Weapon::ShotTarget& target);
    // The prop markers: the spawner made from the spawn settings the definition
    // names (spawning on the settings' start flag or when forced), and the markers' registration.
    void RefreshPropSpawner(bool force);
    void PropSpawnerAdd(PropMarker* item);
    void PropSpawnerRemove(PropMarker* item);
    [[nodiscard]] PropSpawner* get_PropSpawner() const;
    void set_PropSpawner(PropSpawner* value);
    // Turns one ray hit into at most one record of the shot: the zone it counts
    // in, its damage and its streak points.
    void EvaluateRayHit(const Weapon::ShotTarget& rayHit, const WeaponDefinition* weapon, ShotContext& shot,
                        float baseDamage);
    // After every ray hit of the shot: keeps one record per range target, then
    // predicts the actor's health across its records.
    static void EvaluateShot(AnimalActor& actor, ShotContext& shot);
    // One record's health prediction, kill score and the shot's kill counts.
    void PredictHit(ShotContext& shot, ActorHitRecord& record);
    // Would a kill carrying the value complete the mission's target count.
    [[nodiscard]] bool WouldCompleteMission(const HitValue& value) const;
    // Applies one evaluated record: health, hit list, broadcasts, labels, loot,
    // death and decal, then event 4 (killed) or 3 (hit).
    void TakeHit(const std::shared_ptr<ActorHitRecord>& record);
    void ApplyHit(const std::shared_ptr<ActorHitRecord>& record);
    // After a range target's hit is applied: its streak points count with the director.
    void RegisterRangeHit(const ActorHitRecord& record);
    void UpdateKillLabels(const ActorHitRecord& record);
    // The store item of a loot pick for the mission; empty for none.
    [[nodiscard]] std::string GetLootItemId(const std::string& missionId) const;
    void SpawnDeathDecal(const ActorHitRecord& record);
    // The second way to die: a blast of an exploding actor.
    void KillByBlast(std::shared_ptr<BlastHit> blast);
    // The last hit (with skipDead, the last taken alive); the zero value for none.
    [[nodiscard]] HitValue GetLastHit(bool skipDead) const;
    // The first hit with the highest kill bonus, or the last hit when none has one.
    [[nodiscard]] HitValue GetBestBonusHit() const;
    [[nodiscard]] const std::vector<HitValue>& get_Hits() const { return hits; }
    // Only the first assignment sticks: 0 killed by the shot directly, 1 along with a blast.
    void SetShotKillKindOnce(int kind) {
        if (!shotKillKind) shotKillKind = kind;
    }
    [[nodiscard]] std::optional<int> get_ShotKillKind() const { return shotKillKind; }
    [[nodiscard]] const BlastHit* get_KillingBlast() const { return killingBlast.get(); }
    [[nodiscard]] bool get_KilledByBlast() const { return killedByBlast; }
    void set_KilledByBlast(bool value) { killedByBlast = value; }
    // Offers an event to the event filter, then to the current state (kept as the last event).
    void SendEvent(int eventId, const StateArgs& args);
    [[nodiscard]] int get_LastEventId() const { return lastEventId; }
    [[nodiscard]] const StateArgs& get_LastEventArgs() const { return lastEventArgs; }

    // Enables or disables the trigger sphere of every live actor whose physics part is not active.
    static void SetAllTriggerSpheresEnabled(bool on);

private:
    static const bool registered;

    void UpdateTurning();
    void UpdateBlends();
    void UpdateScaledSize();
    [[nodiscard]] bool IsLocomoting() const;
    [[nodiscard]] bool AnimatorRuns() const;
    engine::IEnumerator TurnToRoutine(engine::Vector3 direction, float duration);

    bool excludeFromMission = false;
    bool hasLeftScene = false;
    bool spawnedOnPath = false;
    engine::Ref<AnimalActor> herdLeader;
    HerdSlot herdSlot;
    float timeBonus = 0.0f;
    bool woundedEscape = false;
    engine::Ref<engine::Object> rootMotionOverride;
    engine::Ref<engine::Object> explosive;
    engine::Ref<engine::Object> kindComponent;
    engine::Ref<engine::Object> propSpawner;
    engine::Ref<engine::GameObject> viewProxy;
    engine::Ref<engine::GameObject> shadowClone;
    engine::Ref<engine::GameObject> hitLabel;
    // The label's marker, found once per label.
    mutable engine::Ref<ActorMarker> labelMarker;
    float rootMotionPositionScale = 1.0f;
    float rootMotionRotationScale = 1.0f;
    bool isPaused = false;
    float savedAnimatorSpeed = 1.0f;
    std::unique_ptr<StateMachine<AnimalActor>> stateMachine;
    // The current state as an actor state, for the machine's switch stamp.
    mutable std::pair<std::uint64_t, ActorState*> currentStateCast{0, nullptr};
    ActorEventHandler eventFilter;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object> physicsPart;
    PhysicsBodyPart* physicsBodyPart = nullptr;  // the part above, while it lives
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> renderers;
    engine::Ref<engine::SkinnedMeshRenderer> bodyRenderer;
    engine::Ref<engine::SkinnedMeshRenderer> altRenderer;
    float scaledHeight = 1.0f;
    float uniformScale = 1.0f;
    engine::Vector3 lastPosition;
    engine::Coroutine turnRoutine;
    bool turnRoutineRunning = false;
    engine::Ref<engine::GameObject> followChild;
    std::unique_ptr<AnimatorParams> animParams;
    engine::Ref<engine::NavMeshAgent> agent;
    std::unique_ptr<MotionBlendState> motion;
    engine::Ref<TSoundThemePlayer> soundPlayer;
    int soundPlayedToken = 0;
    std::shared_ptr<ActorSpawnInfo> spawnInfo;
    const SpawnBehaviourDefinition* behaviourRecord = nullptr;
    const AnimatorTuningDefinition* animatorRecord = nullptr;
    const ActorHealthDefinition* healthRecord = nullptr;
    AnimalModelDefinition* model = nullptr;
    int spawnIndex = 0;
    float maxHealth = 0.0f;
    bool isInvulnerable = false;
    float spawnTime = 0.0f;
    engine::Ref<engine::Collider> groundCollider;
    engine::Vector3 smoothedVelocity;
    // Set by ApplyDefinition: Start then sets the health (an actor set up by
    // hand keeps the health it was given).
    bool definitionApplied = false;

    AnimalDefinition* definition = nullptr;
    std::int32_t level = 0;
    engine::Ref<engine::SphereCollider> triggerCollider;
    float bodySize = 1.0f;
    bool plainHitAllowed = true;
    engine::Ref<engine::Object> hitReceiver;
    std::vector<engine::Ref<engine::Collider>> hitColliders;
    engine::Ref<engine::Transform> aimChild;
    bool dead = false;
    bool highlightEnabled = true;
    bool highlighted = false;
    bool highlightEmphasised = false;
    float deathTime = 0.0f;
    bool wrongKill = false;
    bool zoneOneHit = false;
    bool modelDetached = false;
    bool isSpotted = false;
    bool spottedByAim = false;
    bool spottedIndicatorShown = false;
    std::vector<engine::Ref<ActorPart>> parts;
    // The lagging fill of the health bar: full at first, it follows a rising
    // fill at once and falls behind a falling one.
    float healthTrail = 1.0f;
    float healthBarFloor = 0.1f;
    float healthTrailRate = 0.25f;
    engine::Ref<engine::Transform> markerTransform;
    std::vector<engine::Ref<VromiWidget>> markerWidgets;
    // Those of them active in the hierarchy, as of a findable version: while no
    // object is made, destroyed, activated or deactivated, the list holds.
    std::vector<VromiWidget*> shownMarkerWidgets;
    std::uint64_t shownMarkerWidgetsVersion = ~std::uint64_t{0};
    // The alpha the last whole walk of that list gave it, and the widgets'
    // colour version after it: while both hold, a walk would change nothing.
    float walkedFadeAlpha = 0.0f;
    std::uint64_t walkedColorVersion = ~std::uint64_t{0};
    float fadeAlpha = 0.0f;
    float fadeTarget = 1.0f;
    float health = 0.0f;
    int lastEventId = -1;
    StateArgs lastEventArgs;
    std::vector<HitValue> hits;
    std::optional<int> shotKillKind;
    std::shared_ptr<BlastHit> killingBlast;
    bool killedByBlast = false;
    bool deathDecalSpawned = false;
};

}  // namespace game
