/*
 * Gives an actor its default sounds, its look-at turning and its strike at the player. Awake
 * gathers the actor, the sound player and the bones that the other methods rely on. LookAt only
 * stores a target; LateUpdate then turns the bones towards it frame by frame, and AttackPlayer
 * aims its effect at the same target while looking is set. The two sound methods limit their own
 * rate with separate clocks and counters.
 */
#include "actors/ActorKindComponents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/CollisionSoundRelay.h"
#include "presentation/TSoundThemePlayer.h"
#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "core/GeometryMath.h"
#include "content/ContentLoader.h"
#include "core/TimedSpawnAndDestroy.h"
#include "core/TransformUtils.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "services/TextLocale.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "missions/MissionSession.h"
#include "missions/RandomParticlePlayer.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

// The attack animation's strike frame calls AttackPlayer by name (an animation event).
const bool DefaultActorCompanion::registered = [] {
    engine::TypeRegistry::Register<DefaultActorCompanion, engine::MonoBehaviour>("DefaultActorCompanion")
        .Method("AttackPlayer", &DefaultActorCompanion::AttackPlayer);
    return true;
}();

bool ActorKindComponent::HandleEvent(int, const StateArgs&) { return false; }

void DefaultActorCompanion::Awake() {
    auto* owner = GetComponent<AnimalActor>();
    actor = owner;
    auto* player = GetComponent<TSoundThemePlayer>();
    soundPlayer = player != nullptr ? player : get_gameObject()->AddComponent<TSoundThemePlayer>();
    // Every rigid body at or below this object gets a relay that points back here.
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        auto* relay = body->get_gameObject()->AddComponent<CollisionSoundRelay>();
        relay->set_Target(this);
        relay->set_Threshold(CollisionSoundRelay::kDefaultThreshold);
    }
    const AnimatorTuningDefinition* tuning = owner != nullptr ? owner->get_AnimatorRecord() : nullptr;
    const AnimatorLookDefinition* look = tuning != nullptr ? ActorRecords::GetAnimatorLook(tuning->name) : nullptr;
    // Without a look record the head and the bone list stay empty, and LookAt then ignores its
    // calls.
    if (look == nullptr) return;
    if (!look->headBone.empty()) head = TransformUtils::FindDescendant(get_transform(), look->headBone);
    std::vector<std::string> names;
    TextLocale::AddSplitText(look->lookBones, names);
    for (const std::string& name : names) AddLookBone(name);
}

bool DefaultActorCompanion::PlayHitSound() {
    const float now = engine::Time::get_time();
    // Only a played sound moves the time stamp, so refused hits don't prolong the silence. A hit
    // exactly at the gap is still refused.
    if (now - lastHitSoundTime <= kHitSoundGap) return false;
    lastHitSoundTime = now;
    ++hitSoundsPlayed;
    PlayThemeEvent(kHitSoundEvent, kHitSoundTheme);
    return true;
}

void DefaultActorCompanion::AddLookBone(const std::string& name) {
    if (engine::Transform* bone = TransformUtils::FindDescendant(get_transform(), name)) lookBones.emplace_back(bone);
}

void DefaultActorCompanion::LookAt(const engine::Vector3& target) {
    if (head.get() == nullptr || lookBones.empty()) return;
    looking = true;
    lookTarget = target;
    // A new target restarts the blend, so the turn eases in again even if the bones were already
    // turning.
    lookBlend = 0.0f;
}

void DefaultActorCompanion::LateUpdate() { UpdateLook(); }

void DefaultActorCompanion::UpdateLook() {
    if (!looking) return;
    // The blend reaches 1 after one second: frames of 0.25 seconds give 0.25, 0.5, 0.75 and 1.
    lookBlend = std::clamp(lookBlend + engine::Time::get_deltaTime(), 0.0f, 1.0f);
    for (const auto& entry : lookBones) {
        engine::Transform* bone = entry.get();
        if (bone == nullptr) continue;
        // Computed afresh for every bone and frame, so a bone later in the list works with the
        // head as the earlier bones have left it.
        const engine::Quaternion q = ComputeLookRotation(bone, head.get(), lookTarget, axisWeights);
        bone->set_rotation(engine::Quaternion::Slerp(bone->get_rotation(), q * bone->get_rotation(), lookBlend));
    }
}

// Takes a sphere around the bone that passes through the target and finds the point where the
// head's forward ray meets it. The rotation that carries this point to the target, seen from the
// bone, brings the gaze onto it. With the bone at the origin, the target at (0, 5, 0) and the head
// at (0, 3, 0) facing (1, 0, 0), the ray meets the sphere at (4, 3, 0), which is then turned
// towards (0, 5, 0).
engine::Quaternion DefaultActorCompanion::ComputeLookRotation(const engine::Transform* bone,
                                                              const engine::Transform* headBone,
                                                              const engine::Vector3& target,
                                                              const engine::Vector3& weights) const {
    if (bone == nullptr || headBone == nullptr) return engine::Quaternion::identity;
    const engine::Vector3 origin = bone->get_position();
    const engine::Vector3 t = target - origin;
    const float reach = t.get_magnitude();
    // The ray must start inside the sphere. A target no farther from the bone than the head gives
    // no turn, which also covers a target on the bone itself, where reach is 0.
    if ((headBone->get_position() - origin).get_magnitude() >= reach) return engine::Quaternion::identity;
    engine::Vector3 c;
    if (!GeometryMath::RaySphere(headBone->get_position(), headBone->get_forward(), origin, reach, c))
        return engine::Quaternion::identity;
    c = c - origin;
    const engine::Transform* own = get_transform();
    // Scales the parts along this object's own axes, not the bone's. For an unrotated object,
    // weights (1, 0, 1) reduce (4, 3, 0) to (4, 0, 0), so height no longer affects the turn.
    const auto weighted = [&](const engine::Vector3& v) {
        return engine::Vector3::Project(v, own->get_right()) * weights.x +
               engine::Vector3::Project(v, own->get_up()) * weights.y +
               engine::Vector3::Project(v, own->get_forward()) * weights.z;
    };
    return engine::Quaternion::FromToRotation(weighted(c).get_normalized(), weighted(t).get_normalized());
}

// Runs in stages, each of which can end the strike: line of sight, effect, shake, then the damage
// roll. The effect comes before the damage option is read, so it shows even when damage is
// switched off.
void DefaultActorCompanion::AttackPlayer() {
    AnimalActor* owner = get_Actor();
    ShooterRig* rig = ShooterRig::get_Instance();
    if (owner == nullptr || rig == nullptr) return;
    const engine::Vector3 headPoint = owner->get_Position() + engine::Vector3(0.0f, kStrikeHeadHeight, 0.0f);
    const engine::Vector3 rigPosition = rig->get_transform()->get_position();
    const engine::Vector3 eye = rigPosition + engine::Vector3(0.0f, kStrikeEyeHeight, 0.0f);
    const engine::Vector3 origin = eye + (headPoint - rigPosition).get_normalized() * kStrikeSightStart;
    const engine::Vector3 toHead = headPoint - origin;
    // The ray is exactly as long as the way to the head point, so nothing beyond the actor can
    // block the strike.
    if (engine::Physics::Raycast(origin, toHead, toHead.get_magnitude(), kSightBlockingMask)) return;
    if (!attackEffectLoaded) {
        // Set before the search, so a missing attack point or effect is not sought again at every
        // strike.
        attackEffectLoaded = true;
        if (engine::GameObject* child = EngineUtils::FindChild(owner->get_gameObject(), kAttackPointName))
            attackPoint = child->get_transform();
        const AnimalModelDefinition* model = owner->get_Model();
        if (attackPoint.get() != nullptr && model != nullptr && !model->get_AttackEffectName().empty())
            attackEffectPrefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
                model->get_AttackEffectName(), &engine::TypeRegistry::Get<engine::GameObject>(), 1));
    }
    // Counts strikes with a clear line of sight, whether or not an effect or damage follows.
    ++strikes;
    if (engine::Transform* point = attackPoint.get(); point != nullptr && attackEffectPrefab.get() != nullptr) {
        engine::Quaternion rotation = point->get_rotation();
        // While looking, the effect is aimed at the look target with a random offset of at most
        // one unit; otherwise it keeps the attack point's rotation.
        if (looking)
            rotation = engine::Quaternion::LookRotation(lookTarget + engine::Random::get_insideUnitSphere() -
                                                            point->get_position(),
                                                        point->get_up());
        if (auto* effect = dynamic_cast<engine::GameObject*>(
                engine::Object::Instantiate(attackEffectPrefab.get(), point->get_position(), rotation)))
            effect->AddComponent<TimedSpawnAndDestroy>()->lifetime = kAttackEffectSeconds;
        if (RandomParticlePlayer* particles = RandomParticlePlayer::get_Instance()) particles->PlayRandom();
    }
    if (!AppRoot::get_ActorAttackDamageOption().get_BoolValue()) return;
    rig->PlayShake();
    const AnimalDefinition* definition = owner->get_Definition();
    if (definition == nullptr || definition->get_AttackDamage() <= 0.0f) return;
    // The chance is a percentage: 25 lets the strike through when the random value is below 0.25,
    // and 0 never does.
    if (engine::Random::get_value() >= definition->get_AttackChance() / 100.0f) return;
    const MissionSession* session = AppRoot::FindMissionSession();
    if ((session != nullptr && session->get_IsEnded()) || rig->HasAddedComponent()) return;
    owner->ShowMarkerHint();
    if (PlayerShooter* shooter = AppRoot::FindShooter())
        shooter->TakeDamage(owner, definition->get_AttackDamage());
}

// The reference is cast back to the actor type, giving null when it is empty or holds something
// else.
AnimalActor* DefaultActorCompanion::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

TSoundThemePlayer* DefaultActorCompanion::get_SoundPlayer() const {
    return dynamic_cast<TSoundThemePlayer*>(soundPlayer.get());
}

void DefaultActorCompanion::set_SoundPlayer(TSoundThemePlayer* value) { soundPlayer = value; }

void DefaultActorCompanion::PlayThemeEvent(const char* eventName, const char* themeName) const {
    // Without a sound player the event is silently dropped, yet the callers still count it as
    // played.
    if (TSoundThemePlayer* player = get_SoundPlayer())
        (void)player->PlayEvent(eventName, ContentPath(AnimalActor::kSoundThemeFolder, themeName));
}

bool DefaultActorCompanion::PlayImpactSound() {
    const float now = engine::Time::get_realtimeSinceStartup();
    // Uses real time, where the hit sound uses game time, and an impact exactly at the gap passes.
    if (now - lastImpactTime < kImpactSoundGap) return false;
    lastImpactTime = now;
    // A skip uses up an impact that has passed the gap and has already restarted it. With
    // impactSkips at 2, two such impacts stay silent and the third plays.
    if (impactSkips >= 1) {
        --impactSkips;
        return false;
    }
    ++impactSoundsPlayed;
    PlayThemeEvent(kImpactSoundEvent, kImpactSoundTheme);
    return true;
}

}  // namespace game
