/*
 * Swings a camera to and fro on an arc around one actor while trailing the actor's movement. Begin
 * picks the data record, splits the view point into a height, a horizontal distance and a base
 * yaw, and starts the sweep. After that Update advances the sweep, turns it round at each end and
 * has ApplyPose place the camera; without a record both do nothing. Begin must come after Awake,
 * because Awake saves the local pose that Begin overwrites and OnDestroy puts back.
 */
#include "presentation/OrbitViewCamera.h"

#include <string>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "core/MathUtil.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector2.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "gamedata/OrbitViewRecord.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"

namespace game {

namespace {

// The preview anchors under the mission's scene root: per animal id, per
// numeric kind, then the shared one.
constexpr const char* kAnchorSuffix = "_preview";
constexpr const char* kSharedAnchorName = "preview_anchor";

// Goes from the most specific record to the most general: the animal's own id, then its kind as
// decimal text (kind 3 looks up "3"), then the default id. The result is null without a database
// or without a default record, so the caller must check it.
const OrbitViewRecord* FindRecord(const AnimalDefinition* definition) {
    if (!GameDatabase::get_Exists()) return nullptr;
    const GameDatabase& database = GameDatabase::get_Instance();
    if (definition != nullptr) {
        if (const OrbitViewRecord* own = database.GetOrbitViewRecord(definition->get_Id())) return own;
        if (const OrbitViewRecord* byKind = database.GetOrbitViewRecord(std::to_string(definition->get_Kind())))
            return byKind;
    }
    return database.GetOrbitViewRecord(OrbitViewRecord::kDefaultId);
}

}  // namespace

// The lambda runs once during static initialisation; initialising the flag is what gets the type
// registered.
const bool OrbitViewCamera::registered = [] {
    engine::TypeRegistry::Register<OrbitViewCamera, engine::MonoBehaviour>("OrbitViewCamera");
    return true;
}();

const bool EmptyBehaviour::registered = [] {
    engine::TypeRegistry::Register<EmptyBehaviour, engine::MonoBehaviour>("EmptyBehaviour");
    return true;
}();

void OrbitViewCamera::Awake() {
    engine::Transform* transform = get_transform();
    savedLocalRotation = transform->get_localRotation();
    savedLocalPosition = transform->get_localPosition();
    (void)engine::Resources::UnloadUnusedAssets();
    MonoSingleton<OrbitViewCamera>::Awake();
}

void OrbitViewCamera::OnDestroy() {
    engine::Transform* transform = get_transform();
    transform->set_localPosition(savedLocalPosition);
    transform->set_localRotation(savedLocalRotation);
    MonoSingleton<OrbitViewCamera>::OnDestroy();
}

void OrbitViewCamera::Begin(AnimalActor* actor, const engine::Vector3& viewPoint) {
    ResetSweep();
    // A null actor rewinds the sweep but leaves the earlier target and record in use.
    if (actor == nullptr) return;
    target = actor->get_gameObject();
    // Both follow points start on the actor, so the first pose has no lag to make up.
    followPosition = followLook = target->get_transform()->get_position();
    record = FindRecord(actor->get_Definition());
    if (record == nullptr) {
        engine::Debug::LogError("OrbitViewCamera: the game data has no orbit-view record, not even '" +
                                std::string(OrbitViewRecord::kDefaultId) + "'; the view stays still.");
        return;
    }
    const engine::Vector3 d = viewPoint - followPosition;
    // Kept as if the view point lay straight ahead: d = (3, 2, 4) becomes (0, 2, 5), and turning
    // that by the yaw of d brings it back to the view point's side.
    offset = engine::Vector3(0.0f, d.y, engine::Vector2(d.x, d.z).get_magnitude());
    // A view point straight above or below keeps its height and is pushed out along it; one
    // on the actor itself has no direction and is pushed out level, never left inside it.
    if (offset.get_magnitude() < record->get_MinimumDistance()) {
        const engine::Vector3 direction = offset.get_magnitude() > 0.0f ? offset.get_normalized() : engine::Vector3(0, 0, 1);
        // With a minimum of 10, (0, 3, 4) has length 5 and becomes (0, 6, 8), which keeps the
        // slope of the view.
        offset = direction * record->get_MinimumDistance();
    }
    lookHeight = record->get_LookHeight();
    baseYaw = MathUtil::YawDegrees(d);
    // The sweep stands at 0 here, so the view opens at one end of the arc and heads for the other.
    StartSweep(1.0f);
    ApplyPose();
}

void OrbitViewCamera::StartSweep(float to) {
    const float speed = record != nullptr ? record->get_SweepSpeed() : 0.0f;
    const float angle = record != nullptr ? record->get_SweepAngle() : 0.0f;
    // One pass covers twice the angle: 30 degrees to each side at speed 10 takes 6 seconds. The
    // test also keeps a zero speed from dividing.
    const float duration = speed > 0.0f ? 2.0f * angle / speed : 0.0f;
    sweep.SetTarget(EasingKind::Linear, to, duration, 0.0f);
}

float OrbitViewCamera::get_Yaw() const {
    const float angle = record != nullptr ? record->get_SweepAngle() : 0.0f;
    // Sweep 0, 0.5 and 1 mean -angle, 0 and +angle: a base of 90 with an angle of 30 runs from 60
    // to 120.
    return baseYaw + MathUtil::RemapClamped(sweep.get_Value(), 0.0f, 1.0f, -angle, angle);
}

void OrbitViewCamera::ApplyPose() {
    if (!target || record == nullptr) return;
    const float dt = engine::Time::get_deltaTime();
    const engine::Vector3 p = target->get_transform()->get_position();
    // The camera's anchor and the point it looks at trail the actor at separate rates, so each
    // needs its own stored position.
    followPosition = MathUtil::Approach(followPosition, p, record->get_FollowRate(), dt);
    followLook = MathUtil::Approach(followLook, p, record->get_LookFollowRate(), dt);
    const engine::Vector3 camera = followPosition + engine::Quaternion::Euler(0.0f, get_Yaw(), 0.0f) * offset;
    const engine::Vector3 look = followLook + engine::Vector3(0.0f, lookHeight, 0.0f);
    engine::Transform* transform = get_transform();
    transform->set_position(camera);
    transform->set_rotation(engine::Quaternion::LookRotation(look - camera));
}

void OrbitViewCamera::Update() {
    if (record == nullptr) return;
    sweep.Update(engine::Time::get_deltaTime());
    // The ends handed to StartSweep are exactly 0 and 1, which is why comparing floats for
    // equality works here.
    if (!sweep.get_IsRunning() && sweep.get_Value() == sweep.get_Target()) StartSweep(sweep.get_Value() == 1.0f ? 0.0f : 1.0f);
    ApplyPose();
}

bool OrbitViewCamera::CanPreviewTarget() {
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission == nullptr || !GameDatabase::get_Exists()) return false;
    const GameDatabase& database = GameDatabase::get_Instance();
    const AnimalDefinition* animal = database.GetAnimal(mission->get_TargetId());
    if (animal == nullptr) {
        // Without an animal under the mission's target id, the first objective whose animal counts
        // as a target of the mission stands in.
        for (const MissionTargetEntry* entry : mission->EnumerateObjectives()) {
            const AnimalDefinition* candidate = entry != nullptr ? database.GetAnimal(entry->get_AnimalId()) : nullptr;
            if (candidate != nullptr && MissionProgress::IsTargetOf(*mission, candidate, entry->get_SlotIndex())) {
                animal = candidate;
                break;
            }
        }
    }
    if (animal == nullptr) return false;
    // The session needs no check of its own: a null one leaves the mission null, and that has
    // already returned.
    const engine::Ref<engine::GameObject> root(session->get_SceneRoot());
    engine::GameObject* anchor = EngineUtils::FindChild(root, animal->get_Id() + kAnchorSuffix);
    if (anchor == nullptr) anchor = EngineUtils::FindChild(root, std::to_string(animal->get_Kind()) + kAnchorSuffix);
    if (anchor == nullptr) anchor = EngineUtils::FindChild(root, kSharedAnchorName);
    if (anchor == nullptr || anchor->get_transform()->get_childCount() == 0) return false;
    const int pick = engine::Random::Range(0, anchor->get_transform()->get_childCount());
    if (anchor->get_transform()->GetChild(pick)->get_childCount() == 0) return false;
    // Every outcome of the checks answers false: the glide stays on the menu rig. The last two
    // checks (an actor spawner for the animal, its prefab's fixed clip) are not made: they could
    // only load the prefab for nothing.
    return false;
}

}  // namespace game
