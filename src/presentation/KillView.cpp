#include "presentation/KillView.h"

#include <algorithm>
#include <cmath>

#include "app/TimeScaleController.h"
#include "core/MathUtil.h"
#include "engine/Bounds.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/BulletCameraDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/BulletCamera.h"
#include "presentation/GyroAim.h"
#include "services/GameClock.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// Below this the camera counts as on the framing centre: there is no line to
// keep, so it steps back along its own view axis.
constexpr float kOnCentreDistance = 1e-4f;

}  // namespace

const bool KillView::registered = [] {
    engine::TypeRegistry::Register<KillView, engine::MonoBehaviour>("KillView");
    return true;
}();

KillView* KillView::Begin(engine::GameObject* host, const std::vector<TrackedPosition>& points,
                          const KillViewRecord* record) {
    // A destroyed host or record counts as missing.
    if (host == nullptr || !host->IsAlive() || record == nullptr || !record->IsAlive() || points.empty()) return nullptr;
    auto* view = host->AddComponent<KillView>();
    view->Init(points, record);
    return view;
}

void KillView::Init(const std::vector<TrackedPosition>& points_, const KillViewRecord* record) {
    points = points_;
    if (record != nullptr) {
        heightOffset = record->get_HeightOffset();
        pitch = record->get_Pitch();
        minimumDistance = record->get_MinimumDistance();
        driftSpeed = record->get_DriftSpeed();
    }
    if (auto* bulletCamera = GetComponent<BulletCamera>()) bulletCamera->set_KillView(this);
    engine::Transform* camera = get_transform();
    float radius = 0.0f;
    const engine::Vector3 centre = GetFramingCenter(radius);
    // A camera on the centre has no line to it: the look rotation is the identity.
    engine::Vector3 euler = engine::Quaternion::LookRotation(centre - camera->get_position()).get_eulerAngles();
    euler.x = pitch;
    const engine::Quaternion rotation = engine::Quaternion::Euler(euler);
    const float distance = std::max(DistanceForRadius(radius), minimumDistance);
    camera->set_position(centre - (rotation * engine::Vector3::forward) * distance);
    camera->set_rotation(rotation);
    if (TimeScaleController::get_Exists())
        TimeScaleController::get_Instance()->ResetScale(BulletCamera::kTimeScalePriority);
}

engine::Vector3 KillView::ComputeBounds(float& radius) {
    radius = 0.0f;
    if (points.empty()) return engine::Vector3::zero;
    engine::Bounds bounds(points.front().get_Position(), engine::Vector3::zero);
    for (std::size_t i = 1; i < points.size(); ++i) bounds.Encapsulate(points[i].get_Position());
    radius = bounds.get_extents().get_magnitude();
    return bounds.get_center();
}

engine::Vector3 KillView::GetFramingCenter(float& radius) {
    return ComputeBounds(radius) + engine::Vector3(0.0f, heightOffset, 0.0f);
}

float KillView::DistanceForRadius(float radius) {
    float fieldOfView = kDefaultFieldOfView;
    if (const ShooterRig* rig = ShooterRig::get_Instance()) {
        // The world camera's controller, whose view the player sees; a rig without a
        // world camera has only its own.
        const GyroAim* zoom = rig->get_WorldCameraZoom() != nullptr ? rig->get_WorldCameraZoom() : rig->get_CameraZoom();
        if (zoom != nullptr) fieldOfView = zoom->get_FieldOfView() / (zoom->get_DivisorA() * zoom->get_DivisorB());
    }
    float margin = kDefaultMargin;
    float factor = kDefaultDistanceFactor;
    if (GameDatabase::get_Exists())
        if (const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings()) {
            margin = settings->get_KillViewMargin();
            factor = settings->get_KillViewDistanceFactor();
        }
    const float distance = factor * (margin + radius) / std::tan(fieldOfView * engine::Mathf::PI / 180.0f);
    return std::max(distance, kMinimumFramingDistance);
}

void KillView::Update() {
    engine::Transform* camera = get_transform();
    float radius = 0.0f;
    const engine::Vector3 centre = GetFramingCenter(radius);
    engine::Vector3 offset = centre - camera->get_position();
    float dist = offset.get_magnitude();
    const float need = DistanceForRadius(radius);
    if (dist < kOnCentreDistance) {
        // On the centre: back off along the view axis to the needed distance.
        offset = camera->get_forward() * need;
        dist = need;
        camera->set_position(centre - offset);
    } else if (dist < need - kOnCentreDistance) {
        // (Within rounding of the need counts as at it, so a positive drift can start from there.)
        camera->set_position(centre - offset / dist * need);
    } else {
        float s = driftSpeed;
        if (s < 0.0f) s *= MathUtil::RemapClamped(dist, need, need + kApproachSlowdownRange, 0.0f, 1.0f);
        camera->set_position(camera->get_position() - offset / dist * (s * GameClock::get_DeltaTime()));
    }
    camera->set_rotation(engine::Quaternion::LookRotation(offset));
    elapsed += engine::Time::get_deltaTime();
    if (!notified && elapsed > kNotifySeconds) {
        notified = true;
        if (ShooterRig* rig = ShooterRig::get_Instance()) rig->OnKillCameraDone();
    }
}

}  // namespace game
