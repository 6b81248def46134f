// AnimalActor: the death routine and the presentation of hits and death.

#include <algorithm>

#include "actors/ActorHitRecord.h"
#include "actors/ActorMarker.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "content/ContentLoader.h"
#include "core/AsciiCase.h"
#include "core/MathUtil.h"
#include "core/TimedSpawnAndDestroy.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/ViewEffectsManager.h"
#include "presentation/SoundEventQueue.h"
#include "screens/MissionHudController.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/ModelAttachment.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Handles the death of an actor and how hits and death look and sound. Die sets the dead flag
// first, then tells the scheduler, the HUD and the marker. The mission target test feeds both the
// wrong-kill decision and the choice of sounds. The view effect set up at spawn carries
// FadeWhenDead as its callback, which leaves the values alone until that flag is set and then
// lowers them step by step.
constexpr std::int32_t kAnyKill = 100;
// Shortest side, per axis, of the box given to a detached model.
constexpr float kMinimumModelBox = 0.25f;
constexpr float kModelLaunchSpeed = 8.0f;
// The spawn view effect fades over a dead actor toward these floors.
constexpr float kFadePerSecond = 0.05f;
constexpr float kFadeFloorA = 0.1f;
constexpr float kFadeFloorB = 0.15f;
constexpr float kFadeFloorD = 0.3f;
constexpr float kFadeDebugParam = 2.0f;

// Null stands for no session or no database, so callers must test the result; Die then falls back
// to kAnyKill.
const MissionDefinition* CurrentMission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetMission(session->get_CurrentMissionId());
}

}  // namespace

// The exclusion flag wins over the mission data: an excluded actor is no target even if its
// definition and spawn index match.
bool AnimalActor::get_IsMissionTarget() const {
    if (AppRoot::FindMissionSession() == nullptr || excludeFromMission) return false;
    const MissionDefinition* mission = CurrentMission();
    return mission != nullptr && MissionProgress::IsTargetOf(*mission, definition, spawnIndex);
}

// Sets the dead flag and time before the broadcasts, so listeners that query this actor already
// see it dead. The hit is null for a blast kill, and announce is true when the kill completes the
// mission.
void AnimalActor::Die(bool announce, const ActorHitRecord* hit) {
    dead = true;
    deathTime = engine::Time::get_time();
    const MissionDefinition* mission = CurrentMission();
    const std::int32_t killType = mission != nullptr ? mission->get_KillType() : kAnyKill;
    // Without a mission the type is kAnyKill and wrongKill stays as it was. Under a restricted
    // type, a mission target killed with no hit record counts as a wrong kill, because there is no
    // zone code to match.
    if (killType != kAnyKill && definition != nullptr && definition->get_IsKindBelow4() &&
        !definition->get_IsKind1Or4() && get_IsMissionTarget())
        wrongKill = hit == nullptr || !MissionProgress::MatchesKillType(hit->info.killCode, killType);
    EventScheduler* scheduler = EventScheduler::get_Instance();
    if (scheduler != nullptr) scheduler->BroadcastActorKilled(this);
    if (announce) {
        MissionHudController::OnActorKilled();
        if (scheduler != nullptr) scheduler->BroadcastActorKilledFlagged(this);
    }
    if (ActorMarker* marker = get_Marker()) {
        // A dead actor has no health to show: a kill that lands after this frame's
        // marker update must not leave the bar up at the health it had before.
        ActorMarker::SetObjectActive(marker->healthBar.get(), false);
        // A kill value of zero or less opens no reward pop-up.
        if (definition != nullptr && definition->get_KillValue() >= 1) marker->ShowRewardPopup(definition->get_KillValue());
        marker->HideAttached();
    }
}

// Prefers the aim child, then the pivot raised by the scaled height, then the bare pivot when
// there is no model.
engine::Vector3 AnimalActor::get_AimPoint() const {
    if (aimChild.get() != nullptr) return aimChild->get_position();
    const engine::Vector3 pivot = get_transform()->get_position();
    if (model != nullptr) return pivot + engine::Vector3(0.0f, scaledHeight, 0.0f);
    return pivot;
}

// Shrinks the child to nothing, switches it off and moves it 0.1 units toward its parent. ApplyHit
// calls this before SpawnAimPointEffect, so the effect appears at the moved position.
void AnimalActor::CollapseAimChild() {
    engine::Transform* child = aimChild.get();
    if (child == nullptr) return;
    child->set_localScale(engine::Vector3::zero);
    child->get_gameObject()->SetActive(false);
    if (const engine::Transform* parent = child->get_parent()) {
        const engine::Vector3 toParent = (parent->get_position() - child->get_position()).get_normalized();
        child->set_position(child->get_position() + toParent * 0.1f);
    }
}

void AnimalActor::PlayCallSound() {
    // Drawn before the early return, so a call uses up one random number even when no sound is
    // queued.
    const float delay = engine::Random::Range(0.25f, 0.5f);
    SoundEventQueue* queue = AppRoot::get_Exists() ? AppRoot::get_Instance()->GetHelperComponent() : nullptr;
    if (queue == nullptr || definition == nullptr) return;
    const int kind = definition->get_Kind();
    // The order of the tests sets the priority: kinds 4 and 1 go first, then mission targets, then
    // kind 3, and sound 5 is left for the rest.
    int sound = 5;
    if (kind == 4) {
        sound = 0;
    } else if (kind == 1) {
        sound = 1;
    } else if (get_IsMissionTarget()) {
        const MissionSession* session = AppRoot::FindMissionSession();
        const MissionDefinition* mission = CurrentMission();
        const MissionProgress* progress = session != nullptr ? session->get_Progress() : nullptr;
        // With 3 kills required, 3 matching kills give sound 2 and 2 give sound 3. A missing
        // mission or progress counts as not reached.
        const bool reached = mission != nullptr && progress != nullptr &&
                             progress->CountMatchingKills(*mission, nullptr) >= mission->GetRequiredTargetCount();
        sound = reached ? 2 : 3;
    } else if (kind == 3) {
        sound = 4;
    }
    queue->Enqueue(kCallSounds[sound], true, SoundEventQueue::kDefaultPath, delay);
}

void AnimalActor::PlayAlertSound() {
    if (definition == nullptr || definition->get_IsKind3()) return;
    SoundEventQueue* queue = AppRoot::get_Exists() ? AppRoot::get_Instance()->GetHelperComponent() : nullptr;
    if (queue == nullptr) return;
    // A target of kind 2 gets sound 0, another target sound 1 and a non-target sound 2; kind 3 has
    // already returned silently.
    const int sound = get_IsMissionTarget() ? (definition->get_Kind() == 2 ? 0 : 1) : 2;
    queue->Enqueue(kAlertSounds[sound], true, SoundEventQueue::kDefaultPath, 0.0f);
}

void AnimalActor::SpawnAimPointEffect() {
    auto* effect = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
        kAimPointEffectPath, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
    if (effect == nullptr) return;
    engine::Transform* child = aimChild.get();
    engine::Transform* parent = child != nullptr ? child->get_parent() : nullptr;
    // Points outward from the parent through the child. Without that pair the effect faces
    // straight up, with the right axis as its up hint because up cannot serve as both.
    const engine::Quaternion rotation =
        child != nullptr && parent != nullptr
            ? engine::Quaternion::LookRotation(child->get_position() - parent->get_position())
            : engine::Quaternion::LookRotation(engine::Vector3::up, engine::Vector3::right);
    engine::GameObject* clone = engine::Object::Instantiate(effect, get_AimPoint(), rotation);
    if (clone == nullptr) return;
    // Hangs under the child's parent rather than the child, which may by now be inactive and
    // scaled to zero. Passing true keeps the world pose just given.
    clone->get_transform()->SetParent(parent != nullptr ? parent : get_transform(), true);
    // The effect removes itself once it has played.
    clone->AddComponent<TimedSpawnAndDestroy>()->lifetime = kAimPointEffectLifetime;
}

void AnimalActor::DetachModel(std::optional<engine::Vector3> target) {
    if (modelDetached) return;
    // Set before the model is looked up, so a first call that finds no model also uses up the one
    // detach.
    modelDetached = true;
    const auto* attachment = GetComponent<ModelAttachment>();
    engine::GameObject* object = attachment != nullptr ? attachment->get_Model() : nullptr;
    if (object == nullptr) return;
    object->get_transform()->SetParent(nullptr);
    auto* box = object->AddComponent<engine::BoxCollider>();
    const engine::Vector3 size = box->get_size();
    // Raises thin sides only: a box of 0.1 by 1 by 0.5 becomes 0.25 by 1 by 0.5.
    box->set_size(engine::Vector3(std::max(size.x, kMinimumModelBox), std::max(size.y, kMinimumModelBox),
                                  std::max(size.z, kMinimumModelBox)));
    auto* body = object->AddComponent<engine::Rigidbody>();
    // Gravity points down with a negative y, so it is negated to pass a positive strength. Without
    // a target the body gets no launch velocity.
    if (target)
        body->set_velocity(MathUtil::BallisticVelocity(object->get_transform()->get_position(), *target,
                                                       kModelLaunchSpeed, -engine::Physics::get_gravity().y));
}

void AnimalActor::ApplySpawnViewEffect() {
    ViewEffectsManager* effects = ViewEffectsManager::get_Instance();
    if (effects == nullptr) return;
    ApplyFadeEffect(get_gameObject(), 0.25f, 0.7f, 0.0f);
    const ShooterRig* rig = ShooterRig::get_Instance();
    // The proxy is left out when the rig reports an added component; the shadow is attached either
    // way.
    if (rig == nullptr || !rig->HasAddedComponent()) effects->AttachProxy(this, true);
    effects->AttachActorShadow(this, true);
}

void AnimalActor::ApplyFadeEffect(engine::GameObject* target, float a, float b, float c) {
    ViewEffectsManager* effects = ViewEffectsManager::get_Instance();
    if (effects == nullptr || target == nullptr) return;
    auto attributes = std::make_shared<ViewEffectsManager::EffectAttributes>();
    attributes->target = target;
    attributes->targetKind = 0;
    attributes->excludeTag = ViewEffectsManager::kObjectExcludeTag;
    attributes->paramA = a;
    attributes->paramB = b;
    attributes->objectParamC = c;
    attributes->debugParam = kFadeDebugParam;
    // The callback holds no pointer to the actor and looks it up through the target on each call.
    attributes->callback = &AnimalActor::FadeWhenDead;
    // The manager keeps them for as long as it keeps the renderers, which may outlive the actor.
    (void)effects->ApplyEffect(target, std::move(attributes), false);
}

bool AnimalActor::FadeWhenDead(ViewEffectsManager::EffectAttributes& attributes) {
    const AnimalActor* actor = attributes.target != nullptr ? attributes.target->GetComponent<AnimalActor>() : nullptr;
    // A missing target, a target without an actor and a living actor all leave the values
    // untouched and return false.
    if (actor == nullptr || !actor->get_IsDead()) return false;
    const float step = engine::Time::get_deltaTime() * kFadePerSecond;
    attributes.objectParamC = 0.0f;
    // From the spawn values, 0.25 reaches its floor of 0.1 after 3 seconds and paramB goes from
    // 0.7 to 0.15 in 11, at 0.05 per second.
    attributes.paramA = std::clamp(attributes.paramA - step, kFadeFloorA, 1.0f);
    attributes.paramB = std::clamp(attributes.paramB - step, kFadeFloorB, 1.0f);
    attributes.objectParamD = std::clamp(attributes.objectParamD - step, kFadeFloorD, 1.0f);
    return true;
}

void AnimalActor::SwapToSurfaceTextures(bool on) {
    if (!on) return;
    for (const auto& entry : get_Instances()) {
        const AnimalActor* actor = entry.get();
        if (actor == nullptr) continue;
        for (engine::SkinnedMeshRenderer* renderer : actor->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
            // Renderers whose name contains the alternate word, in any letter case, keep their
            // texture; the search also covers inactive children.
            if (renderer == nullptr || ContainsIgnoringCase(renderer->get_gameObject()->get_name(), kAltRendererWord))
                continue;
            const auto* sampler = renderer->GetComponent<HitSurfaceSampler>();
            if (sampler == nullptr || sampler->get_MaterialEntries().empty()) continue;
            // The first entry supplies the texture, which is why an empty list was skipped above.
            renderer->get_material()->set_mainTexture(sampler->get_MaterialEntries().front().map.get());
        }
    }
}

}  // namespace game
