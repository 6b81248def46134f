/*
 * Sets up an exploding actor and carries out its blast. Awake finds the owner, settings and
 * effect, and turns an owner without a kind companion into a curve-driven vehicle with props;
 * AttachRider then fills its seats. Once health is spent, Update counts down and calls Explode
 * once, which kills riders, actors in reach and queued hits in that order before the object is
 * destroyed. MakeBlastHit holds the reach and push rules for Explode and GetBlastTargets alike.
 */
#include "actors/ExplosiveActor.h"

#include <algorithm>

#include "actors/ActorHitRecord.h"
#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/CurveMover.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "content/ContentLoader.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "engine/Collider.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshObstacle.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "presentation/SoundEventQueue.h"

namespace game {

namespace {

// The vehicle kinds, which have no kind companion of their own.
constexpr int kQuietKind = 6;
// Up to this distance the blast keeps its full strength; MakeBlastHit lowers it to the radius for
// smaller blasts.
constexpr float kNearReach = 5.0f;

bool IsKind3(const AnimalActor* actor) {
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    return definition != nullptr && definition->get_IsKind3();
}

}  // namespace

// The lambda runs when this static is initialised, so the type is registered without an explicit
// call.
const bool ExplosiveActor::registered = [] {
    engine::TypeRegistry::Register<ExplosiveActor, engine::MonoBehaviour>("ExplosiveActor")
        .Field("attachRootName", &ExplosiveActor::attachRootName)
        .Field("destroyAtPathEnd", &ExplosiveActor::destroyAtPathEnd);
    return true;
}();

const bool EffectCleanup::registered = [] {
    engine::TypeRegistry::Register<EffectCleanup, engine::MonoBehaviour>("EffectCleanup")
        .Field("lifetime", &EffectCleanup::lifetime);
    return true;
}();

// Destroys the whole game object, not just this component. The lifetime is read once, so it has to
// be set before Start runs.
void EffectCleanup::Start() { engine::Object::Destroy(get_gameObject(), lifetime); }

ExplosiveActor::ExplosiveActor() {
    // Runs parallel to kPropNames: the two Body props are always shown, the Idle pair shows while
    // the active look is off and the Active pair while it is on. A change to one list needs the
    // same change in the other.
    constexpr std::array<int, 6> modes = {0, 0, 1, 1, 2, 2};
    for (std::size_t i = 0; i < props.size(); ++i) {
        props[i].name = kPropNames[i];
        props[i].showMode = modes[i];
    }
}

const ExplosionSettings* ExplosiveActor::GetSettings(const std::string& id) {
    if (const ExplosionSettings* found = ActorRecords::GetExplosionSettings(id.empty() ? kDefaultSettingsId : id))
        return found;
    return ActorRecords::GetExplosionSettings(kDefaultSettingsId);
}

void ExplosiveActor::Awake() {
    AnimalActor* owner = GetComponent<AnimalActor>();
    // Stored before anything else because AttachProps, called further down, reads the owner from
    // this field.
    actor = owner;
    const AnimalDefinition* definition = owner != nullptr ? owner->get_Definition() : nullptr;
    settings = definition != nullptr ? GetSettings(definition->get_ExplosionSettingsId()) : nullptr;
    // Having no kind companion is what marks a vehicle. The agent is removed because it and the
    // curve mover would both move the same transform.
    if (owner != nullptr && owner->get_KindComponent() == nullptr) {
        if (get_gameObject()->GetComponent<CurveMover>() == nullptr) get_gameObject()->AddComponent<CurveMover>();
        if (auto* agent = get_gameObject()->GetComponent<engine::NavMeshAgent>()) engine::Object::Destroy(agent);
        AttachProps();
    }
    const AnimalModelDefinition* model = owner != nullptr ? owner->get_Model() : nullptr;
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the method.
    const std::string& path = model != nullptr ? model->get_ExplosionEffectPath() : std::string();
    explosionEffectPrefab = ContentLoader::LoadGameObject(path.empty() ? std::string(kDefaultEffectPath) : path,
                                                          ContentLoader::kBuiltInResources);
}

void ExplosiveActor::Start() {
    const AnimalActor* owner = actor.get();
    const SpawnBehaviourDefinition* behaviour = owner != nullptr ? owner->get_BehaviourRecord() : nullptr;
    if (behaviour == nullptr || !behaviour->carving) return;
    for (engine::NavMeshObstacle* obstacle : GetComponentsInChildren<engine::NavMeshObstacle>()) obstacle->set_carving(true);
}

void ExplosiveActor::AttachProps() {
    const AnimalActor* owner = actor.get();
    const ActorSpawnInfo* info = owner != nullptr ? owner->get_SpawnInfo() : nullptr;
    const AnimalModelDefinition* model = info != nullptr ? info->get_Model() : nullptr;
    if (model == nullptr) return;
    modelFolder = model->get_PrefabPath();
    // The folder is the prefab path up to its last slash: "Models/Truck/Truck" gives
    // "Models/Truck", and a prop is then loaded from "Models/Truck/Idle_Attach". A path without a
    // slash ends the setup here, with no points, attach root or props.
    const std::size_t slash = modelFolder.rfind('/');
    if (slash == std::string::npos) return;
    modelFolder.resize(slash);
    engine::GameObject* object = get_gameObject();
    frontPoint = EngineUtils::FindChildRecursive(object, kFrontPointName, true, 2);
    rearPoint = EngineUtils::FindChildRecursive(object, kRearPointName, true, 2);
    engine::Transform* root = get_transform()->Find(attachRootName);
    // Falling back to the actor's own transform gives marked props and riders a parent even when
    // the named child does not exist.
    attachRoot = root != nullptr ? root : get_transform();
    for (PropEntry& entry : props) {
        engine::GameObject* prefab =
            ContentLoader::LoadGameObject(modelFolder + kPropSeparator + entry.name, ContentLoader::kBuiltInResources);
        // A model need not supply all six props; an entry without a prefab keeps a null instance,
        // which SetActiveLook skips.
        if (prefab == nullptr) continue;
        engine::GameObject* instance =
            engine::Object::Instantiate(prefab, get_transform()->get_position(), get_transform()->get_rotation());
        if (instance == nullptr) continue;
        entry.instance = instance;
        // "Idle_Attach" contains the marker and goes under the attach root, while "Idle" goes
        // directly under the vehicle.
        const bool attached = entry.name.find(kAttachMarker) != std::string::npos;
        instance->get_transform()->SetParent(attached ? attachRoot.get() : get_transform(), true);
    }
    SetActiveLook(false);
}

void ExplosiveActor::SetActiveLook(bool on) {
    for (PropEntry& entry : props) {
        engine::GameObject* instance = entry.instance.get();
        if (instance == nullptr) continue;
        // Modes 1 and 2 are opposites, so one of the two sets is visible at a time; mode 0 matches
        // neither test and is left as it is.
        if (entry.showMode == 1) instance->SetActive(!on);
        if (entry.showMode == 2) instance->SetActive(on);
    }
}

bool ExplosiveActor::OnActorEvent(int eventId, const StateArgs&) {
    AnimalActor* owner = actor.get();
    const AnimalDefinition* definition = owner != nullptr ? owner->get_Definition() : nullptr;
    // A definition can only have come from a non-null owner, so the owner needs no test of its own
    // here.
    if (eventId == kKilledEvent && definition != nullptr && definition->get_Kind() != kQuietKind)
        owner->PlayCallSound();
    return false;
}

void ExplosiveActor::AttachRider(AnimalActor* rider) {
    if (rider == nullptr) return;
    ++riderCount;
    const std::string pointName = kRiderPointPrefix + std::to_string(riderCount);
    // A vehicle whose props were never attached (no model folder) has no attach
    // root: its points are looked for on the vehicle itself.
    engine::Transform* root = attachRoot.get() != nullptr ? attachRoot.get() : get_transform();
    engine::GameObject* point = EngineUtils::FindChildRecursive(root->get_gameObject(), pointName, true, 1);
    // A rider without a point stays where it is, with its agent untouched, and is not added to the
    // riders.
    if (point == nullptr) return;
    // This also marks the actor as riding, which keeps GetBlastTargets from listing it a second
    // time among the actors in reach.
    rider->set_RootMotionOverride(this);
    // Switched off before the rider is moved, so that the agent does not pull it back to the
    // navigation mesh.
    if (auto* agent = rider->get_gameObject()->GetComponent<engine::NavMeshAgent>()) agent->set_enabled(false);
    engine::Transform* riderTransform = rider->get_transform();
    riderTransform->set_position(point->get_transform()->get_position());
    riderTransform->set_rotation(point->get_transform()->get_rotation());
    riderTransform->SetParent(point->get_transform(), true);
    riders.emplace_back(rider);
}

std::shared_ptr<BlastHit> ExplosiveActor::MakeBlastHit(AnimalActor* other) const {
    // Refuses the exploding actor itself, the dead, and bodies already under physics, so callers
    // can pass in any instance, null included.
    if (settings == nullptr || other == nullptr || other == actor.get() || other->get_IsDead() ||
        other->get_IsPhysicsActive())
        return nullptr;
    const float radius = settings->radius;
    // Capped at the radius so that the falloff range below does not run backwards for a blast
    // smaller than the near reach.
    const float near = std::min(kNearReach, radius);
    const engine::Vector3 d = other->get_transform()->get_position() - get_transform()->get_position();
    const float dist = d.get_magnitude();
    if (dist > radius) return nullptr;
    // Strength is full up to the near reach and falls to half at the edge. With radius 10,
    // strength 20 and a roll of 1, an actor at 7.5 is halfway through the falloff and gets 20 ×
    // 0.75 = 15.
    const float weight = settings->strength * engine::Random::Range(0.8f, 1.0f) *
                         MathUtil::RemapClamped(dist, near, radius, 1.0f, 0.5f);
    // At distance 0 there is no direction to divide out, so the push is purely the lift added
    // below.
    engine::Vector3 push = (dist > 0.0f ? d / dist : engine::Vector3::zero) * weight;
    // Lift is a multiple of the weight, from 4 at the centre down to 0.5 at the near reach and
    // beyond, so close actors fly mostly upward.
    const float lift = MathUtil::RemapClamped(dist, 0.0f, near, 4.0f, 0.5f);
    push = push + engine::Vector3::up * weight * lift;
    auto hit = std::make_shared<BlastHit>();
    hit->actor = other;
    hit->push = push;
    hit->fromBlast = true;
    return hit;
}

std::vector<std::shared_ptr<BlastHit>> ExplosiveActor::GetBlastTargets() const {
    std::vector<std::shared_ptr<BlastHit>> targets;
    for (const auto& rider : riders) {
        if (rider.get() == nullptr) continue;
        auto hit = std::make_shared<BlastHit>();
        hit->actor = rider.get();
        hit->fromBlast = true;
        targets.push_back(std::move(hit));
    }
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* other = ref.get();
        if (other == nullptr || other == actor.get() || other->get_RootMotionOverride() != nullptr) continue;
        if (auto hit = MakeBlastHit(other)) targets.push_back(std::move(hit));
    }
    // The stable form keeps the order within each group. Riders A (kind 3) and B followed by
    // actors C (kind 3) and D come out as A, C, B, D.
    std::stable_partition(targets.begin(), targets.end(),
                          [](const std::shared_ptr<BlastHit>& hit) { return IsKind3(hit->actor.get()); });
    return targets;
}

// Records are shared, not copied, and duplicates are kept; Explode skips a queued actor that is
// already dead.
void ExplosiveActor::AddPendingHit(const std::vector<std::shared_ptr<BlastHit>>* hits) {
    if (hits == nullptr) return;
    pendingHits.insert(pendingHits.end(), hits->begin(), hits->end());
}

void ExplosiveActor::Update() {
    const AnimalActor* owner = actor.get();
    if (owner == nullptr || owner->get_Health() > 0.0f) return;
    // -1 means not started, and counting cannot produce it because a value at or below 0 is set to
    // 0 in the same call. A delay of 0 is raised to the minimum, since a start at 0 would read as
    // already exploded on the next line.
    if (blastCountdown == -1.0f) blastCountdown = std::max(settings != nullptr ? settings->delay : kFallbackDelay, kMinimumDelay);
    if (blastCountdown <= 0.0f) return;
    // Game time: a paused or slowed game holds the blast back with everything else.
    blastCountdown -= engine::Time::get_deltaTime();
    // The starting frame counts too: from 0.33 with steps of 0.1 the values are 0.23, 0.13, 0.03
    // and then below 0, so the blast comes on the fourth update.
    if (blastCountdown > 0.0f) return;
    // Left at 0 so that a later Update returns early and the blast cannot run twice.
    blastCountdown = 0.0f;
    Explode();
}

void ExplosiveActor::Explode() {
    const engine::Vector3 own = get_transform()->get_position();
    // Riders are detached first, for two reasons: the collider loop below would otherwise switch
    // off theirs as well, and destroying the vehicle would destroy them with it.
    for (const auto& rider : riders)
        if (rider.get() != nullptr && rider->get_transform()->get_parent() != nullptr)
            rider->get_transform()->SetParent(nullptr, true);
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>()) collider->set_enabled(false);
    // Without settings there is no strength to push with: the riders fall where they sit.
    for (const auto& ref : riders) {
        AnimalActor* rider = ref.get();
        if (rider == nullptr || rider->get_IsDead()) continue;
        auto hit = std::make_shared<BlastHit>();
        hit->actor = rider;
        hit->fromBlast = true;
        if (settings != nullptr) {
            engine::Vector3 v = rider->get_transform()->get_position() - own;
            v.y = 0.0f;
            // A rider directly above or below the centre has no horizontal direction, so forward
            // stands in for it.
            v = v.get_sqrMagnitude() < 1e-10f ? engine::Vector3::forward : v.get_normalized();
            // Two parts up to one part outward before normalising: at strength 10 and a roll of 1
            // the rider gets about 8.9 upward and 4.5 sideways.
            v.y = 2.0f;
            hit->push = v.get_normalized() * settings->strength * engine::Random::Range(0.7f, 1.2f);
        }
        rider->KillByBlast(hit);
    }
    // Loops over a copy, so a change to the instance list during the kills cannot disturb it.
    // Riders that died above are refused by MakeBlastHit.
    const std::vector<engine::Ref<AnimalActor>> live = AnimalActor::get_Instances();
    for (const engine::Ref<AnimalActor>& ref : live) {
        std::shared_ptr<BlastHit> hit = MakeBlastHit(ref.get());
        if (hit != nullptr && hit->actor.get() != nullptr) hit->actor->KillByBlast(hit);
    }
    // Queued hits come last, and the dead check keeps an actor that the radius already caught from
    // being killed again.
    for (const auto& hit : std::vector<std::shared_ptr<BlastHit>>(pendingHits))
        if (hit != nullptr && hit->actor.get() != nullptr && !hit->actor->get_IsDead()) hit->actor->KillByBlast(hit);
    if (engine::GameObject* prefab = explosionEffectPrefab.get()) {
        engine::GameObject* effect = engine::Object::Instantiate(prefab, own + engine::Vector3::up * kEffectLift,
                                                                 get_transform()->get_rotation());
        // An effect that brings its own cleanup keeps its lifetime; otherwise one with the default
        // of 5 seconds is added so the effect does not stay in the scene.
        if (effect != nullptr && effect->GetComponent<EffectCleanup>() == nullptr)
            effect->AddComponent<EffectCleanup>();
        // The sound belongs to the effect's block, so an explosion without an effect prefab is
        // silent. Testing that the root exists first avoids asking for an instance that is not
        // there.
        SoundEventQueue* queue = AppRoot::get_Exists() ? AppRoot::get_Instance()->GetHelperComponent() : nullptr;
        if (queue != nullptr) queue->Enqueue(kExplosionSound, true, SoundEventQueue::kDefaultPath, 0.0f);
    }
    // Listeners are told before the destruction, while the object they are handed is still usable.
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastPropDestroyed(this);
    engine::Object::Destroy(get_gameObject());
}

}  // namespace game
