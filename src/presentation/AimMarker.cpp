/*
 * Ties a marker to an actor and compares it with the player's aim. Attach hangs the marker on a
 * child of the actor, sizes the hit zone and the looks, and works out whether the target part is
 * allowed. Update then makes two separate measurements from the rig's view line: the sideways
 * distance, which refills the near-aim counter, and a ray test through Raycast into HitZoneShape,
 * which swaps the aimed and idle objects and clears the counter on a miss.
 */
#include "presentation/AimMarker.h"

#include <cmath>
#include <limits>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "engine/Material.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Null without a game database, so the callers below bring their own fallback values.
const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

}  // namespace

// The lambda runs when this static member is initialised, which registers the type without an
// explicit call; the bool exists to have something to initialise.
const bool HitZoneShape::registered = [] {
    engine::TypeRegistry::Register<HitZoneShape, engine::MonoBehaviour>("HitZone")
        .Field("size", &HitZoneShape::size)
        .Field("flag", &HitZoneShape::flag);
    return true;
}();

const bool AimMarker::registered = [] {
    engine::TypeRegistry::Register<AimMarker, engine::MonoBehaviour>("AimMarker")
        .Field("kind", &AimMarker::kind)
        .Field("visualRoot", &AimMarker::visualRoot)
        .Field("root", &AimMarker::root)
        .Field("idleObjectA", &AimMarker::idleObjectA)
        .Field("aimedObjectB", &AimMarker::aimedObjectB)
        .Field("aimedObjectC", &AimMarker::aimedObjectC)
        .Field("idleObjectD", &AimMarker::idleObjectD)
        .Field("targetPart", &AimMarker::targetPart)
        .Field("hitZone", &AimMarker::hitZone);
    return true;
}();

bool HitZoneShape::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance) {
    ++testCount;
    const engine::Vector3 centre = get_transform()->get_position();
    const engine::Vector3 toCentre = centre - ray.get_origin();
    // For a unit direction, along is the distance to the point of the ray nearest the centre, and
    // Pythagoras gives the gap there. A centre 10 ahead and 3 aside with size 5 gives 109 - 100 =
    // 9 against 25, so the ray enters at 10 - sqrt(16) = 6.
    const float along = engine::Vector3::Dot(toCentre, ray.get_direction());
    const float apartSquared = toCentre.get_sqrMagnitude() - along * along;
    const float radiusSquared = size * size;
    if (apartSquared > radiusSquared) return false;
    const float distance = along - std::sqrt(radiusSquared - apartSquared);
    // A negative distance means that the ray starts inside the sphere or has it behind; both count
    // as a miss, and hit stays untouched.
    if (distance < 0.0f || distance > maxDistance) return false;
    hit.set_distance(distance);
    hit.set_point(ray.get_origin() + ray.get_direction() * distance);
    return true;
}

float AimMarker::Radius() const {
    const GlobalSettings* settings = Settings();
    if (settings == nullptr) return 1.0f;
    return kind == kPointsKind ? settings->get_MarkerAimRadiusPoints() : settings->get_MarkerAimRadius();
}

// With a null actor or no child of that name the marker stays where it is, but its zone, looks and
// target permission are still set.
void AimMarker::Attach(AnimalActor* actor_, const std::string& childName, float size) {
    actor = actor_;
    if (actor_ != nullptr)
        if (engine::GameObject* child = EngineUtils::FindChild(actor_->get_gameObject(), childName)) {
            anchor = child->get_transform();
            get_transform()->SetParent(child->get_transform(), false);
            get_transform()->set_localPosition(engine::Vector3::zero);
            get_transform()->set_localScale(engine::Vector3::one * size);
        }
    if (HitZoneShape* zone = hitZone.get()) {
        zone->set_Size(size);
        zone->set_Flag(kind == kPointsKind);
    }
    const GlobalSettings* settings = Settings();
    // The factor below shrinks the looks as the marker grows: with a size reference of 2, a size
    // of 4 and a radius equal to the scale reference, it is 0.5.
    const float sizeReference = settings != nullptr ? settings->get_MarkerSizeReference() : 1.0f;
    const float scaleReference = settings != nullptr ? settings->get_MarkerScaleReference() : 1.0f;
    // A size of 0 (or less) would scale the looks to infinity: they keep scale 1.
    const float factor = size > 0.0f ? (sizeReference / size) * (Radius() / scaleReference) : 1.0f;
    for (engine::GameObject* scaled : {aimedObjectC.get(), idleObjectD.get()})
        if (scaled != nullptr) scaled->get_transform()->set_localScale(engine::Vector3::one * factor);
    // Cleared first, so attaching again without a mission or an actor cannot keep the earlier
    // permission.
    targetPartAllowed = false;
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    if (mission != nullptr && actor_ != nullptr)
        targetPartAllowed = mission->get_KillType() == kind &&
                            MissionProgress::IsTargetOf(*mission, actor_->get_Definition(), actor_->get_SpawnIndex());
    if (engine::Behaviour* part = targetPart.get()) part->set_enabled(targetPartAllowed);
}

bool AimMarker::Raycast(const engine::Ray& ray, float maxDistance, engine::RaycastHit& hit) {
    HitZoneShape* zone = hitZone.get();
    if (zone == nullptr) return false;
    const engine::Vector3 offset = zone->get_transform()->get_position() - ray.get_origin();
    // Taking away the part along the ray leaves the sideways offset. The limit is a squared
    // length, so zones whose centre lies more than about 1.22 units off the line are dropped
    // without the sphere test, whatever their size.
    const engine::Vector3 apart = offset - engine::Vector3::Project(offset, ray.get_direction());
    if (apart.get_sqrMagnitude() > kPreTestRadiusSquared) {
        // This exit clears hit, while a miss in the zone's own test does not; go by the return
        // value.
        hit = engine::RaycastHit();
        return false;
    }
    return zone->Raycast(ray, hit, maxDistance);
}

void AimMarker::ShowAimed(bool aimed) {
    for (engine::GameObject* shown : {aimedObjectB.get(), aimedObjectC.get()})
        if (shown != nullptr) shown->SetActive(aimed);
    for (engine::GameObject* shown : {idleObjectA.get(), idleObjectD.get()})
        if (shown != nullptr) shown->SetActive(!aimed);
}

void AimMarker::Update() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    // Counting down before the refill keeps the counter full while the aim is near. With a hold of
    // 10 frames it reads 10 on a near frame and 9 on the next one away.
    if (aimCounter > 0) --aimCounter;
    if (rig != nullptr) {
        const engine::Vector3 origin = rig->get_transform()->get_position();
        const engine::Vector3 forward = rig->get_transform()->get_forward();
        const engine::Vector3 offset = get_transform()->get_position() - origin;
        // Distance from the endless view line, so a marker behind the rig can count as near too.
        aimDistance = (offset - engine::Vector3::Project(offset, forward)).get_magnitude();
        const GlobalSettings* settings = Settings();
        const float sizeReference = settings != nullptr ? settings->get_MarkerSizeReference() : 1.0f;
        const float zoneSize = hitZone.get() != nullptr ? hitZone->get_Size() : 0.0f;
        // The limit grows with the zone: radius 1, size 4 and reference 2 allow a distance of 2.
        if (aimDistance <= Radius() * (zoneSize / sizeReference))
            aimCounter = settings != nullptr ? settings->get_AimHoldFrames() : GlobalSettings::kDefaultAimHoldFrames;
    }
    const engine::GameObject* shown = root.get();
    // With the root hidden, isAimed and the looks keep their last state and the counter runs down
    // by itself.
    if (shown == nullptr || !shown->get_activeInHierarchy() || rig == nullptr) return;
    engine::RaycastHit hit;
    const engine::Ray ray(rig->get_transform()->get_position(), rig->get_transform()->get_forward());
    if (Raycast(ray, std::numeric_limits<float>::max(), hit)) {
        isAimed = true;
        ShowAimed(true);
    } else {
        // While the root shows, a ray miss overrides the refill made above in the same frame.
        aimCounter = 0;
        isAimed = false;
        ShowAimed(false);
    }
}

void AimMarker::SetAlpha(float alpha) {
    for (const auto& tinted : tintedChildren) {
        engine::Renderer* renderer = tinted.get();
        if (renderer == nullptr || !renderer->get_gameObject()->get_activeInHierarchy()) continue;
        // The shared material is read first, so a renderer gets its own copy only when its alpha
        // has to change.
        const engine::Material* shown = renderer->get_sharedMaterial();
        if (shown == nullptr) continue;
        engine::Color colour = shown->get_color();
        // Small steps are skipped to save writes: 0.50 to 0.52 is, 0.50 to 0.54 is not. Alphas of
        // 0 and 1 are always written, or a fade could stop just short of its end.
        if (std::fabs(colour.a - alpha) > kAlphaStep || alpha <= 0.0f || alpha >= 1.0f) {
            // The renderer's own copy: markers that share a material fade apart.
            colour.a = alpha;
            renderer->get_material()->set_color(colour);
        }
    }
}

void AimMarker::SetVisible(bool visible) {
    if (engine::GameObject* shown = visualRoot.get()) shown->SetActive(visible);
    // Only an actor that counts for the mission shows the target part.
    if (engine::Behaviour* part = targetPart.get()) part->set_enabled(targetPartAllowed);
}

void AimMarker::SetRootActive(bool active) {
    if (engine::GameObject* shown = root.get()) shown->SetActive(active);
}

void AimMarker::Awake() {
    tintedChildren.clear();
    for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) tintedChildren.emplace_back(renderer);
    // Raycast calls the zone directly and does not look at its enabled flag, so the test works
    // with the component switched off.
    if (HitZoneShape* zone = hitZone.get()) zone->set_enabled(false);
}

void AimMarker::OnDisable() {
    SetVisible(false);
    // Has to follow SetVisible, which sets the part to its permission even when hiding.
    if (engine::Behaviour* part = targetPart.get()) part->set_enabled(false);
}

}  // namespace game
