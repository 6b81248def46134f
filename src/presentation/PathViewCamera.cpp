/*
 * Turns a clip-driven camera path into a view that can be scrubbed, panned and zoomed. Input
 * handlers only store a swipe, a zoom and the time since the last input; the per-frame update
 * turns these into a pose. Playback runs first and settles clip time and speed, then the pose step
 * samples the path, splits the swipe into a part along the path and a part across it, and places
 * the camera. Both steps do nothing while the camera is held off or has no clip state.
 */
#include "presentation/PathViewCamera.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/TouchRecord.h"
#include "debug/DebugOption.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/GameFlowScreen.h"
#include "weapons/ShooterRig.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kSampleSpan = 0.05f;

// Drops the height, so pans run level. The up vector of a camera looking down, such as (0, 0.8,
// 0.6), becomes (0, 0, 1): a vertical pan then moves over the ground and not in height.
Vector3 Flattened(const Vector3& v) { return Vector3::Normalize(Vector3(v.x, 0.0f, v.z)); }

// Takes the rig's world camera's rendering settings, as every menu camera does.
void CopyRigCamera(engine::GameObject& object) {
    engine::Camera* own = object.GetComponent<engine::Camera>();
    const ShooterRig* rig = ShooterRig::get_Instance();
    const engine::Camera* world = rig != nullptr ? rig->get_WorldCamera() : nullptr;
    // Without a rig or a camera of its own, the object keeps the settings it has.
    if (own == nullptr || world == nullptr) return;
    own->set_depth(world->get_depth());
    own->set_clearFlags(world->get_clearFlags());
    own->set_cullingMask(world->get_cullingMask());
    own->set_backgroundColor(world->get_backgroundColor());
    object.set_layer(world->get_gameObject()->get_layer());
}

}  // namespace

const bool PathViewCamera::registered = [] {
    using C = PathViewCamera;
    engine::TypeRegistry::Register<C, engine::MonoBehaviour>("PathViewCamera")
        .Field("playSpeed", &C::playSpeed)
        .Field("scrubScale", &C::scrubScale)
        .Field("basePanX", &C::basePanX)
        .Field("basePanY", &C::basePanY)
        .Field("targetPanX", &C::targetPanX)
        .Field("targetPanY", &C::targetPanY)
        .Field("targetDistance", &C::targetDistance)
        .Field("zoomDistance", &C::zoomDistance)
        .Field("zoomRest", &C::zoomRest);
    return true;
}();

DebugOption& PathViewCamera::get_ScrubOption() {
    static DebugOption option("Path view scrub factor", 1.0f, 1.0f, 5.0f);
    return option;
}

void PathViewCamera::SetActive(bool active) {
    if (PathViewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

// With an app root the camera runs only while the game flow screen exists; without an app root, it
// is never held off.
bool PathViewCamera::IsHeldOff() const { return AppRoot::get_Exists() && !GameFlowScreen::get_Exists(); }

void PathViewCamera::Awake() {
    MonoSingleton<PathViewCamera>::Awake();
    if (engine::Animation* animation = get_gameObject()->GetComponent<engine::Animation>()) {
        // The default clip is there even when the animation awakes after this camera.
        animation->AddSerializedClips();
        clipState = animation->GetStateAt(0);
        if (clipState != nullptr) clipState->set_speed(playSpeed);
    }
    // Gives all three snapshots a real pose before the first SamplePath.
    ResetSnapshot(get_transform());
    ahead = current;
    behind = current;
    if (IsHeldOff()) get_gameObject()->SetActive(false);
    zoomRest = engine::Mathf::Clamp01(zoomRest);
    zoom = zoomRest;
}

void PathViewCamera::OnEnable() {
    CopyRigCamera(*get_gameObject());
    // The handler captures this, so the connection is held only while the component is enabled.
    if (InputManager* manager = InputManager::get_Instance())
        inputConnection = manager->ConnectUnhandledInput([this](const InputEvent& event) { HandleInput(event); });
    // The largest float counts as already idle, so the clip plays from the first frame and does
    // not wait three seconds.
    idleTime = std::numeric_limits<float>::max();
}

void PathViewCamera::OnDisable() { inputConnection = {}; }

void PathViewCamera::Update() {
    UpdatePlayback();
    UpdatePose();
}

void PathViewCamera::ResetSnapshot(engine::Transform* transform) { current.Capture(engine::Ref<engine::Transform>(transform)); }

float PathViewCamera::get_ClipTime() const { return clipState != nullptr ? clipState->get_time() : 0.0f; }

void PathViewCamera::set_ClipTime(float time) {
    if (clipState != nullptr) clipState->set_time(time);
}

// ---------------------------------------------------------------------------
// playback

void PathViewCamera::UpdatePlayback() {
    if (IsHeldOff() || clipState == nullptr) return;
    const float length = clipState->get_length();
    if (playSpeed == 0.0f) {
        clipState->set_time(scrubTime);
    } else {
        // Remembers the clip time while playSpeed is non-zero; at zero the branch above puts the
        // clip back to this time.
        scrubTime = std::clamp(clipState->get_time(), 0.0f, length);
    }
    UpdateIdle();
    // A clip the animation plays moves by itself; one it does not play moves here.
    if (!clipState->get_enabled())
        clipState->set_time(clipState->get_time() + clipState->get_speed() * engine::Time::get_deltaTime());
    // The ends turn the play direction round.
    if (clipState->get_speed() != 0.0f) {
        // Using the absolute value makes the turn repeatable: a clip that stays at its end for
        // several frames keeps running backwards and does not flip each frame. The new sign
        // reaches the clip state in the next UpdateIdle.
        if (clipState->get_time() >= length) playSpeed = -std::fabs(playSpeed);
        if (clipState->get_time() <= 0.0f) playSpeed = std::fabs(playSpeed);
    }
}

void PathViewCamera::UpdateIdle() {
    const float dt = engine::Time::get_deltaTime();
    idleTime = idleTime >= std::numeric_limits<float>::max() ? idleTime : idleTime + dt;
    if (idleTime > kIdleSeconds) {
        clipState->set_speed(playSpeed);
        // Pan and zoom ease back by the same share. At dt 0.1, f is 0.81, so pan keeps 81 percent
        // and zoom covers 19 percent of the way to zoomRest.
        const float f = (1.0f - dt) * (1.0f - dt);
        panX *= f;
        panY *= f;
        zoom += (1.0f - f) * (zoomRest - zoom);
    } else {
        // Recent input stops the clip's own motion, leaving the time to the swipe.
        clipState->set_speed(0.0f);
    }
    // The swipe fades whether idle or not, which gives the glide after a finger lifts; at dt 0.1
    // it keeps 80 percent.
    swipe = swipe * (1.0f - 2.0f * dt);
}

// ---------------------------------------------------------------------------
// pose

void PathViewCamera::SamplePath() {
    if (clipState == nullptr || clipState->get_clip() == nullptr) return;
    const engine::AnimationClip* clip = clipState->get_clip();
    const float length = clipState->get_length();
    const float t = clipState->get_time();
    const float n = length > 0.0f ? t / length : 0.0f;
    engine::GameObject* object = get_gameObject();
    const engine::Ref<engine::Transform> transform(get_transform());
    // Sampling writes the pose into this object's transform, so each one must be captured before
    // the next sample replaces it. In a 20 second clip at 10 seconds the neighbours are taken at 9
    // and 11; near the ends they are clamped to the clip. The current time comes last.
    clip->SampleAnimation(object, engine::Mathf::Clamp01(n - kSampleSpan) * length);
    behind.Capture(transform);
    clip->SampleAnimation(object, engine::Mathf::Clamp01(n + kSampleSpan) * length);
    ahead.Capture(transform);
    clip->SampleAnimation(object, t);
    current.Capture(transform);
}

Vector2 PathViewCamera::SoftLimit(float x, float y) {
    const float r = Vector2(x, y).get_magnitude();
    if (r <= 1.0f) return {x, y};
    // The pan axes are clamped separately, so a corner such as (1, 1) has length 1.41; this
    // shortens it to about 1.14 while keeping its direction.
    const float limited = 1.0f + 0.5f * (r - 1.0f) * std::cos(2.0f * (r - 1.0f));
    return Vector2(x, y) * (limited / r);
}

Vector3 PathViewCamera::OffsetPoint(float x, float y, float extentX, float extentY, float forward) const {
    const Vector2 pan = SoftLimit(x, y);
    return current.position + current.forward * forward + Flattened(current.right) * pan.x * extentX +
           Flattened(current.up) * pan.y * extentY;
}

Vector3 PathViewCamera::GetBasePoint(float x, float y) const { return OffsetPoint(x, y, basePanX, basePanY, 0.0f); }

Vector3 PathViewCamera::GetTargetPoint(float x, float y) const {
    return OffsetPoint(x, y, targetPanX, targetPanY, targetDistance);
}

void PathViewCamera::UpdatePose() {
    if (IsHeldOff() || clipState == nullptr) return;
    const float k = scrubScale * get_ScrubOption().get_Value();
    SamplePath();
    const Vector3 b = Vector3::Normalize(behind.position - current.position);
    const Vector3 a = Vector3::Normalize(ahead.position - current.position);
    const float length = clipState->get_length();
    const float span = Vector3::Distance(ahead.position, behind.position);
    const Vector3 m = current.right * swipe.x + current.up * swipe.y;
    const float back = std::max(0.0f, Vector3::Dot(m, b));
    const float fore = std::max(0.0f, Vector3::Dot(m, a));
    // The neighbours lie 0.1 of the clip apart, so length * 0.1 / span is seconds per unit of
    // path. With 20 seconds and a span of 4 that is 0.5; a forward part of 0.02 with k at 30 moves
    // the clip 0.3 seconds. A zero span would divide by zero.
    if (span > 0.0f) clipState->set_time(clipState->get_time() + k * (length * 0.1f / span) * (fore - back));
    // Only what the path directions did not take is left for panning, so one movement is not
    // counted twice.
    const Vector3 across = m - b * back - a * fore;
    const float px = Vector3::Dot(current.right, across);
    const float py = Vector3::Dot(current.up, across);
    // An extent of 0 on the looked-at point leaves that pan as it is.
    if (std::max(targetPanX, basePanX) != 0.0f && targetPanX != 0.0f)
        panX = std::clamp(panX + px / targetPanX * k, -1.0f, 1.0f);
    // Pan is a fraction of the extent: with an extent of 10 and k at 30, a part of 0.02 adds 0.06,
    // which is 0.6 units at the target.
    if (std::max(targetPanY, basePanY) != 0.0f && targetPanY != 0.0f)
        panY = std::clamp(panY + py / targetPanY * k, -1.0f, 1.0f);
    // The time may have changed above, so the path is sampled again; otherwise the points would
    // belong to the old time.
    SamplePath();
    const Vector3 base = GetBasePoint(panX, panY);
    const Vector3 target = GetTargetPoint(panX, panY);
    const Vector3 v = Vector3::Normalize(target - base);
    // Zoom moves along the line of sight, so the direction stays the same. Zoom 0.5 with a
    // zoomDistance of 8 moves 4 units.
    get_transform()->set_position(base + v * engine::Mathf::Clamp01(zoom) * zoomDistance);
    get_transform()->set_rotation(engine::Quaternion::LookRotation(v, current.up));
}

// ---------------------------------------------------------------------------
// input

bool PathViewCamera::PinchActive() const {
    const InputManager* manager = InputManager::get_Instance();
    const InputGesturePinch* pinch = manager != nullptr ? manager->get_gameObject()->GetComponent<InputGesturePinch>() : nullptr;
    return pinch != nullptr && pinch->pinchActive;
}

void PathViewCamera::HandleInput(const InputEvent& event) {
    InputManager* manager = InputManager::get_Instance();
    // During a pinch no event reaches OnMove, so the two fingers do not also swipe. PinchActive is
    // true only with a manager, which makes the dereference below valid.
    if (PinchActive()) {
        const InputGesturePinch* pinch = manager->get_gameObject()->GetComponent<InputGesturePinch>();
        if (event.get_Kind() == 128) OnPinch(pinch->pinchDelta);
        return;
    }
    if (event.get_Kind() != 8 || manager == nullptr) return;
    const int id = event.get_Id();
    TouchRecordSet& records = manager->get_TouchRecords();
    // An id outside the table gives a zero movement, which leaves the swipe alone but still
    // restarts the idle time.
    OnMove(id >= 0 && id < records.get_Count() ? records[id].delta : Vector2());
}

void PathViewCamera::OnPinch(float pixels) {
    // Dividing by the dpi makes the zoom depend on finger travel, not on pixel density: 80 pixels
    // at 160 dpi add 0.25.
    zoom = engine::Mathf::Clamp01(zoom + pixels / static_cast<float>(EngineUtils::get_Dpi()) * 0.5f);
    idleTime = 0.0f;
}

void PathViewCamera::OnMove(const Vector2& pixels) {
    const Vector2 d = pixels * (-1.0f / static_cast<float>(EngineUtils::get_Dpi()) / 10.0f);
    // The swipe takes the new direction but keeps the larger length, so a slow last move does not
    // brake a fast one; only UpdateIdle shrinks it. The negative scale above points it against the
    // finger.
    if (d.get_magnitude() != 0.0f) swipe = d.get_normalized() * std::max(d.get_magnitude(), swipe.get_magnitude());
    idleTime = 0.0f;
}

}  // namespace game
