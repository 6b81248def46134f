/*
 * Keeps the kill camera's marker over the shot's target and updates its distance label and badges.
 * Place creates the single instance; Awake hides the parts and collects the renderers, Start
 * settles the record against the profile, and Update then positions the marker, nudges it inside
 * the edges and refreshes the text each frame. The camera is looked up again through the shooter
 * rig every time, so a missing one is reported instead of being used.
 */
#include "screens/ShotDistanceMarker.h"

#include <array>
#include <cmath>

#include "content/ContentLoader.h"
#include "core/CompositeFormat.h"
#include "core/MathUtil.h"
#include "core/ResourceUtils.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/BulletCamera.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool ShotDistanceMarker::registered = [] {
    engine::TypeRegistry::Register<ShotDistanceMarker, engine::MonoBehaviour>("ShotDistanceMarker")
        .Field("markerRoot", &ShotDistanceMarker::markerRoot)
        .Field("distanceText", &ShotDistanceMarker::distanceText)
        .Field("recordBadge", &ShotDistanceMarker::recordBadge)
        .Field("blendDoneObject", &ShotDistanceMarker::blendDoneObject);
    return true;
}();

namespace {

// The target object's position, or zero once it is gone.
engine::Vector3 TargetPosition(const BulletCamera& camera) {
    const engine::GameObject* target = camera.get_FollowedObject();
    return target != nullptr ? target->get_transform()->get_position() : engine::Vector3::zero;
}

// From the start to the target, or to the end point once the target is gone.
float DistanceToTarget(const BulletCamera& camera) {
    // The target is tested here because TargetPosition falls back to zero, which would measure the
    // distance to the world origin instead of to the aim point.
    const engine::Vector3 to = camera.get_FollowedObject() != nullptr ? TargetPosition(camera) : camera.get_AimPoint();
    return (to - camera.get_StartPoint()).get_magnitude();
}

// The format is localised text and may have broken placeholders, so a formatting exception is
// logged and the constant fallback is used: 153 then reads "153 m".
std::string DistanceLabel(std::int64_t distance) {
    const std::string format = UiHelpers::Localize(ShotDistanceMarker::ShotDistanceFormat);
    const std::array<FormatArg, 1> args{distance};
    try {
        return CompositeFormat::Format(format, args);
    } catch (const std::exception&) {
        engine::Debug::LogError("ShotDistanceMarker: the distance format '" + format + "' is malformed");
        return CompositeFormat::Format(ShotDistanceMarker::ShotDistanceFallback, args);
    }
}

}  // namespace

ShotDistanceMarker* ShotDistanceMarker::Place() {
    // A marker that already exists is returned as it is, so repeated calls load and clone nothing.
    if (get_Exists()) return get_Instance();
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(PrefabResource, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
    if (prefab == nullptr) {
        engine::Debug::LogError(std::string("ShotDistanceMarker: no prefab at '") + PrefabResource + "'");
        return nullptr;
    }
    auto* clone = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    // The result is also null when the cloned object does not carry this component.
    return clone != nullptr ? clone->GetComponent<ShotDistanceMarker>() : nullptr;
}

void ShotDistanceMarker::DestroyMarker() {
    if (!get_Exists()) return;
    // Gone with the view it belongs to: no frame of its own runs before the destruction.
    engine::GameObject* object = get_Instance()->get_gameObject();
    object->SetActive(false);
    engine::Object::Destroy(object);
}

engine::Vector3 ShotDistanceMarker::OverlayPosition(const engine::Vector3& viewport, float aspect, float z) {
    // Only the width follows the aspect. At 16:9, k is about 1.333 and the half width about 682.7,
    // so viewport (0.75, 0.25) lands at about (341.3, -192).
    const float k = aspect / ReferenceAspect;
    return {MathUtil::RemapClamped(viewport.x, 0.0f, 1.0f, -HalfWidth * k, HalfWidth * k),
            MathUtil::RemapClamped(viewport.y, 0.0f, 1.0f, -HalfHeight, HalfHeight), z};
}

// The result is zero or negative on each axis. At 4:3 the right edge is 512, so a box reaching to
// (530, 400) is moved by (-18, -16).
engine::Vector3 ShotDistanceMarker::EdgeCorrection(const engine::Vector3& boxMax, float aspect) {
    const float right = HalfWidth * aspect / ReferenceAspect;
    engine::Vector3 move = engine::Vector3::zero;
    if (boxMax.y > HalfHeight) move.y = HalfHeight - boxMax.y;
    if (boxMax.x > right) move.x = right - boxMax.x;
    return move;
}

BulletCamera* ShotDistanceMarker::FindCamera() {
    ShooterRig* rig = ShooterRig::get_Instance();
    // The cast gives null when the rig's kill camera is of another type, so callers handle that
    // case like a missing rig.
    return rig != nullptr ? dynamic_cast<BulletCamera*>(rig->get_KillCamera()) : nullptr;
}

void ShotDistanceMarker::ReportMissing(const char* what) {
    // One flag serves all pieces and both callers; without it Update would log the same error
    // every frame.
    if (missingReported) return;
    missingReported = true;
    engine::Debug::LogError(std::string("ShotDistanceMarker: no ") + what + "; the marker stays where it is", this);
}

void ShotDistanceMarker::Awake() {
    MonoSingleton::Awake();
    ResourceUtils::SetActiveSafe(markerRoot.get(), false);
    ResourceUtils::SetActiveSafe(recordBadge.get(), false);
    ResourceUtils::SetActiveSafe(blendDoneObject.get(), false);
    markerRenderers.clear();
    // The renderers are collected once for Update to reuse. The true argument asks for inactive
    // children as well, which matters because the root has just been switched off.
    if (engine::GameObject* root = markerRoot.get())
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
            markerRenderers.emplace_back(renderer);
}

void ShotDistanceMarker::Start() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const BulletCamera* camera = FindCamera();
    if (profile == nullptr) return ReportMissing("player profile");
    if (camera == nullptr) return ReportMissing("bullet camera");
    // The old best must be read before RaiseBestResult, which may replace it; Update compares
    // against this earlier value.
    previousBest = static_cast<float>(profile->get_BestResultWhole());
    // Uses the aim point, the shot's full planned length, so the record is settled here and does
    // not depend on how the target moves later.
    const float d = (camera->get_AimPoint() - camera->get_StartPoint()).get_magnitude();
    isNewRecord = profile->RaiseBestResult(d);
}

void ShotDistanceMarker::Update() {
    engine::GameObject* root = markerRoot.get();
    ShooterRig* rig = ShooterRig::get_Instance();
    if (root == nullptr || rig == nullptr) return;
    // Undoes the hiding done in Awake. It comes before the camera checks, so the marker is visible
    // at its old place even when a camera is missing.
    ResourceUtils::SetActiveSafe(root, true);
    const BulletCamera* camera = FindCamera();
    // a scene without a separate world camera sees the world through the rig's own
    engine::Camera* world = rig->get_WorldCamera() != nullptr ? rig->get_WorldCamera() : rig->get_Camera();
    if (camera == nullptr) return ReportMissing("bullet camera");
    if (world == nullptr) return ReportMissing("world camera");

    const float aspect = world->get_aspect();
    engine::Transform* transform = root->get_transform();
    const engine::Vector3 viewport = world->WorldToViewportPoint(TargetPosition(*camera));
    // Must happen before the bounds are read below, since the edge correction is worked out from
    // the box at this new position. The marker keeps its own z.
    transform->set_position(OverlayPosition(viewport, aspect, transform->get_position().z));
    if (!markerRenderers.empty()) {
        // grown from the origin, as the overlay's own box
        engine::Bounds box(engine::Vector3::zero, engine::Vector3::zero);
        // Because the box starts at the origin, its maximum never drops below 0 on either axis.
        // That does not affect the correction, which reacts only to values beyond the positive
        // edges.
        for (const auto& ref : markerRenderers)
            if (const engine::Renderer* renderer = ref.get()) box.Encapsulate(renderer->get_bounds());
        transform->set_position(transform->get_position() + EdgeCorrection(box.get_max(), aspect));
    }

    const float dist = DistanceToTarget(*camera);
    if (VromiText* text = distanceText.get()) {
        const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
        const float factor = settings != nullptr ? settings->get_DistanceDisplayFactor() : 1.0f;
        // The factor changes only the displayed number, and the fraction is cut off, not rounded:
        // 153.9 with a factor of 2 is 307.8 and shows 307.
        text->set_Text(DistanceLabel(static_cast<std::int64_t>(std::trunc(dist * factor))));
    }
    // Even for a new record the badge waits until the current distance passes the old best: with
    // 300 stored, it is off at 299 and on at 301. The comparison uses the distance without the
    // display factor.
    if (recordBadge.get() != nullptr && isNewRecord) ResourceUtils::SetActiveSafe(recordBadge.get(), dist > previousBest);
    // Only ever switched on here; Awake is what hides it at the beginning.
    if (camera->get_IsTravelDone()) ResourceUtils::SetActiveSafe(blendDoneObject.get(), true);
}

}  // namespace game
