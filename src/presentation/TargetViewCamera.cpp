/*
 * Moves one camera from another camera's pose to a framing pose, back again, or through a sideways
 * turn, one step per Update. The public starters fill a request; StartFlight then copies the
 * source camera's pose and settings onto this camera before building the flight, which reads its
 * starting field of view from there. Progress is kept as remaining distance, so flying back needs
 * only the opposite direction sign. The state decides whether Update steps the flight or the turn,
 * and a finished flight is kept so that Return can reverse it.
 */
#include "presentation/TargetViewCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AppRoot.h"
#include "core/MathUtil.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/ShadowProjector.h"
#include "screens/MissionEndFlow.h"
#include "store/CarrouselScreen.h"

namespace game {

namespace {

bool HasKeys(const engine::AnimationCurve& curve) { return curve.get_length() > 0; }

engine::Quaternion LookAt(const engine::Vector3& direction, const engine::Quaternion& fallback) {
    return direction.get_sqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(direction) : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------
// flight

TargetViewFlight::TargetViewFlight(const TargetViewRequest& request)
    : source(request.source),
      target(request.target),
      flightCurve(request.flightCurve),
      aimCurve(request.aimCurve),
      camera(request.camera) {
    if (request.camera != nullptr) cameraTransform = request.camera->get_transform();
    if (request.source != nullptr) {
        sourcePosition = request.source->get_position();
        sourceRotation = request.source->get_rotation();
        // When the flight starts from the view camera itself, the live source pose would be the
        // one Step keeps writing, and the start would drift along with the camera; the pose
        // captured above is used instead.
        fixedSource = request.source == cameraTransform.get();
    }
    startFieldOfView = endFieldOfView = request.camera != nullptr ? request.camera->get_fieldOfView() : 60.0f;
    if (request.fieldOfView) endFieldOfView = *request.fieldOfView;
    if (request.lookPoint)
        lookPoint = *request.lookPoint;
    else if (request.target != nullptr)
        lookPoint = request.target->get_position() + engine::Vector3(0.0f, TargetViewCamera::kTargetLookHeight, 0.0f);
    if (request.endPosition)
        endPosition = *request.endPosition;
    else if (request.approachFrom)
        endPosition = lookPoint + (*request.approachFrom - lookPoint).get_normalized() *
                                      TargetViewCamera::kApproachDistance;
    farPoint = endPosition + (endPosition - lookPoint).get_normalized() * kFarPointDistance;
    // Measured once in a straight line, though the flown path is curved and the source may move:
    // it serves as a scale for progress, so the flight keeps its duration. Ten units in 2 seconds
    // give a speed of 5, and after 0.5 seconds remaining is 7.5.
    distance = remaining = engine::Vector3::Distance(endPosition, SourcePosition());
    const float seconds =
        request.duration && *request.duration > 0.0f ? *request.duration : TargetViewCamera::kDefaultDuration;
    speed = distance / seconds;
}

engine::Vector3 TargetViewFlight::SourcePosition() const {
    const engine::Transform* live = source.get();
    return fixedSource || live == nullptr ? sourcePosition : live->get_position();
}

engine::Quaternion TargetViewFlight::SourceRotation() const {
    const engine::Transform* live = source.get();
    return fixedSource || live == nullptr ? sourceRotation : live->get_rotation();
}

void TargetViewFlight::SetOrbit(float angle) {
    if (angle == 0.0f) {
        orbit = engine::Quaternion::identity;
        return;
    }
    const engine::Vector3 axis = LookAt(lookPoint - endPosition, engine::Quaternion::identity) * engine::Vector3::up;
    orbit = engine::Quaternion::AngleAxis(angle, axis);
}

void TargetViewFlight::PlayForward(float angle) {
    finished = false;
    direction = 1.0f;
    SetOrbit(angle);
}

// Remaining and orbit are left as they are, so a flight reversed halfway goes back from where it
// is, and one that has landed retraces the whole path.
void TargetViewFlight::PlayBackward() {
    finished = false;
    direction = -1.0f;
}

// Step does the actual placing: its clamp holds remaining at the bound set here whatever the frame
// time, and the finished flag comes out true. While the direction is still zero, Step returns and
// nothing happens.
void TargetViewFlight::Complete() {
    if (direction > 0.0f)
        remaining = 0.0f;
    else if (direction < 0.0f)
        remaining = distance;
    Step();
}

void TargetViewFlight::Step() {
    if (direction == 0.0f) return;
    remaining = std::clamp(remaining - direction * speed * engine::Time::get_deltaTime(), 0.0f, distance);
    // A flight of no length is at its end at once.
    const float t = distance > 0.0f ? 1.0f - remaining / distance : (direction > 0.0f ? 1.0f : 0.0f);
    if (distance <= 0.0f) remaining = direction > 0.0f ? 0.0f : distance;
    const float e = HasKeys(flightCurve) ? flightCurve.Evaluate(t) : MathUtil::EaseInOut(t, 0.5f);

    const engine::Vector3 s = SourcePosition();
    const engine::Quaternion sourceTurn = SourceRotation();
    // The point being approached itself slides from the far point to the end, which bends the path
    // but still gives the source at e = 0 and the end at e = 1. On one axis with the source at 0,
    // the end at 10 and the look point at 13.5, the far point is -30; at e = 0.5, p is -10 and the
    // camera is at -5, so it backs away first.
    const engine::Vector3 p = engine::Vector3::Lerp(farPoint, endPosition, e);
    const engine::Vector3 position = s + (p - s) * e;
    const TargetViewCamera* owner = TargetViewCamera::get_Instance();
    // The orbit shows only through this curve: without an instance or keys the blend weight is 0,
    // and the orbit angle counts only in the choice of branch below.
    const engine::AnimationCurve* blend =
        owner != nullptr && HasKeys(owner->orbitBlendCurve) ? &owner->orbitBlendCurve : nullptr;

    const engine::Quaternion qSource = LookAt(lookPoint - s, sourceTurn);
    const engine::Quaternion qEnd = LookAt(lookPoint - endPosition, qSource);
    engine::Quaternion rotation;
    // The turn is summed in two legs, from the source's rotation to facing the look point and from
    // there to the orbited end view: 100 plus 90 degrees takes this branch, 100 plus 60 does not.
    if (engine::Quaternion::Angle(sourceTurn, qSource) + engine::Quaternion::Angle(qSource, orbit * qEnd) > 180.0f) {
        // A long turn follows the aim curve rather than the moving camera.
        const float a = HasKeys(aimCurve) ? aimCurve.Evaluate(e) : e;
        const float m = blend != nullptr ? blend->Evaluate(a) : 0.0f;
        rotation = engine::Quaternion::Slerp(sourceTurn, engine::Quaternion::Slerp(qEnd, orbit * qEnd, m), a);
    } else {
        const float m = blend != nullptr ? blend->Evaluate(e) : 0.0f;
        const engine::Quaternion qNow = LookAt(lookPoint - position, qEnd);
        rotation = engine::Quaternion::Slerp(sourceTurn, engine::Quaternion::Slerp(qNow, orbit * qNow, m), e);
    }
    if (engine::Transform* moved = cameraTransform.get()) {
        moved->set_position(position);
        moved->set_rotation(rotation);
    }
    if (engine::Camera* view = camera.get()) view->set_fieldOfView(engine::Mathf::Lerp(startFieldOfView, endFieldOfView, e));
    // Exact comparison works because the clamp stores the bound itself. A flight of zero length
    // finishes in its first step in either direction.
    finished = (remaining == 0.0f && direction > 0.0f) || (remaining == distance && direction < 0.0f);
}

// ---------------------------------------------------------------------------
// turn

TargetViewTurn::TargetViewTurn(engine::Transform* turned, engine::Camera* view, engine::AnimationCurve turnCurve)
    : transform(turned), curve(std::move(turnCurve)), camera(view) {
    if (turned != nullptr) startRotation = turned->get_rotation();
}

// The carrousel screen is asked first, and the mission end only when no carrousel exists; without
// an anchor or view camera, k stays 100. On a screen 1920 wide with the anchor at x = 600, k is
// 300 and the turn is computed from the point at x = 1620, mid height. Without a camera or
// transform the rotation stays as it was, identity at first.
void TargetViewTurn::ComputeTurn() {
    const engine::Transform* reference = nullptr;
    if (const CarrouselScreen* carrousel = CarrouselScreen::get_Instance())
        reference = carrousel->get_DisplayAnchor();
    else if (const MissionEndFlow* end = MissionEndFlow::get_Instance())
        reference = end->get_DisplayAnchor();
    int k = 100;
    if (reference != nullptr) {
        const AppRoot* root = AppRoot::get_Instance();
        const engine::Camera* viewCamera = root != nullptr ? root->get_ViewCamera() : nullptr;
        if (viewCamera != nullptr)
            k = static_cast<int>(std::lround(viewCamera->WorldToScreenPoint(reference->get_position()).x / 2.0f));
    }
    const engine::Camera* view = camera.get();
    const engine::Transform* turned = transform.get();
    if (view == nullptr || turned == nullptr) return;
    const engine::Vector3 screenPoint(static_cast<float>(engine::Screen::get_width() - k),
                                      static_cast<float>(engine::Screen::get_height()) / 2.0f, 1.0f);
    const engine::Vector3 world = view->ScreenToWorldPoint(screenPoint);
    const engine::Vector3 local = turned->InverseTransformVector(world - view->get_transform()->get_position());
    turnRotation = LookAt(local.get_normalized(), engine::Quaternion::identity);
}

void TargetViewTurn::Step() {
    // The turn makes room for a screen's panel; without one it waits.
    if (!CarrouselScreen::get_Exists() && !MissionEndFlow::get_Exists()) return;
    // The first step that finds a screen only uses up the wait; the next computes the target
    // rotation, and -1 keeps it from being computed again. Elapsed advances only after that, so
    // waiting costs no turn time.
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    if (waitFrames == 0) {
        ComputeTurn();
        waitFrames = -1;
    }
    const float length = static_cast<float>(curve.get_length());
    elapsed = std::clamp(elapsed + engine::Time::get_deltaTime(), 0.0f, length);
    const TargetViewCamera* owner = TargetViewCamera::get_Instance();
    const float w = owner != nullptr ? owner->turnCurve.Evaluate(elapsed) : curve.Evaluate(elapsed);
    if (engine::Transform* turned = transform.get())
        turned->set_rotation(engine::Quaternion::Slerp(startRotation, turnRotation * startRotation, w));
    done = elapsed == length;
}

// ---------------------------------------------------------------------------
// camera

const bool TargetViewCamera::registered = [] {
    engine::TypeRegistry::Register<TargetViewCamera, engine::MonoBehaviour>("TargetViewCamera")
        .Field("flightCurve", &TargetViewCamera::flightCurve)
        .Field("aimCurve", &TargetViewCamera::aimCurve)
        .Field("alternateFlightCurve", &TargetViewCamera::alternateFlightCurve)
        .Field("turnCurve", &TargetViewCamera::turnCurve)
        .Field("orbitBlendCurve", &TargetViewCamera::orbitBlendCurve)
        .Field("defaultOrbitAngle", &TargetViewCamera::defaultOrbitAngle);
    return true;
}();

void TargetViewCamera::Awake() {
    MonoSingleton<TargetViewCamera>::Awake();
    get_gameObject()->SetActive(false);
}

void TargetViewCamera::SetActive(bool active) {
    if (TargetViewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

void TargetViewCamera::SetShadowViewCamera() { ShadowProjector::SetLevelViewCamera(get_Camera()); }

engine::Camera* TargetViewCamera::get_Camera() const {
    return get_gameObject()->GetComponent<engine::Camera>();
}

bool TargetViewCamera::get_IsMoving() const {
    return flight != nullptr && flight->get_Direction() != 0.0f && !flight->get_IsFinished() &&
           (state == kFlyingOut || state == kFlyingBack);
}

engine::GameObject* TargetViewCamera::get_Target() const {
    const engine::Transform* target = flight != nullptr ? flight->get_Target() : nullptr;
    return target != nullptr ? target->get_gameObject() : nullptr;
}

engine::Vector3 TargetViewCamera::get_EndPosition() const {
    return flight != nullptr ? flight->get_EndPosition() : engine::Vector3::zero;
}

void TargetViewCamera::CopyCameraSettings(engine::Camera* source) {
    engine::Camera* own = get_Camera();
    if (source == nullptr || own == nullptr) return;
    own->set_depth(source->get_depth());
    own->set_clearFlags(source->get_clearFlags());
    own->set_cullingMask(source->get_cullingMask());
    own->set_backgroundColor(source->get_backgroundColor());
    get_gameObject()->set_layer(source->get_gameObject()->get_layer());
    own->set_fieldOfView(source->get_fieldOfView());
}

// Source must not be null: the callers check it, and it is dereferenced here without a test. A
// callback still waiting from an earlier flight is replaced without being called.
bool TargetViewCamera::StartFlight(TargetViewRequest request, engine::Camera* source, Done done, float orbitAngle) {
    if (source != get_Camera()) {
        get_transform()->set_position(source->get_transform()->get_position());
        get_transform()->set_rotation(source->get_transform()->get_rotation());
        CopyCameraSettings(source);
    }
    onFinished = std::move(done);
    state = kFlyingOut;
    request.camera = get_Camera();
    request.source = source->get_transform();
    request.flightCurve = flightCurve;
    request.aimCurve = aimCurve;
    flight = std::make_unique<TargetViewFlight>(request);
    flight->PlayForward(orbitAngle);
    get_gameObject()->SetActive(true);
    return true;
}

bool TargetViewCamera::Begin(engine::Camera* source, Done done, const engine::Vector3& lookPoint,
                             const engine::Vector3& endPosition, float fieldOfView, float duration, float orbitAngle) {
    if (source == nullptr) return false;
    TargetViewRequest request;
    request.lookPoint = lookPoint;
    request.endPosition = endPosition;
    request.fieldOfView = fieldOfView;
    request.duration = duration;
    return StartFlight(std::move(request), source, std::move(done), orbitAngle);
}

// With the target at the origin and the approach point at (0, 1.3, 10), the look point is (0, 1.3,
// 0) and the camera ends at (0, 1.3, 3.5). The flight takes the default 2 seconds and does not
// zoom.
bool TargetViewCamera::BeginOnTarget(engine::GameObject* target, engine::Camera* source, Done done,
                                     const engine::Vector3& approachPoint, float orbitAngle) {
    if (source == nullptr || target == nullptr) return false;
    TargetViewRequest request;
    request.target = target->get_transform();
    request.approachFrom = approachPoint;
    return StartFlight(std::move(request), source, std::move(done), orbitAngle);
}

bool TargetViewCamera::BeginOnTargetAt(engine::GameObject* target, engine::Camera* source, Done done,
                                       const engine::Vector3& endPosition, float orbitAngle) {
    if (source == nullptr || target == nullptr) return false;
    TargetViewRequest request;
    request.target = target->get_transform();
    request.endPosition = endPosition;
    return StartFlight(std::move(request), source, std::move(done), orbitAngle);
}

// Without a flight the given callback is dropped uncalled. Otherwise it replaces the one waiting,
// so returning before arrival means the outward callback does not run.
void TargetViewCamera::Return(Done done) {
    if (flight == nullptr) return;
    onFinished = std::move(done);
    state = kFlyingBack;
    flight->PlayBackward();
    get_gameObject()->SetActive(true);
}

void TargetViewCamera::Complete() {
    // The caller jumps to the end itself: the stored callback is not called, and the
    // update skips the finished flight.
    if (flight != nullptr) flight->Complete();
}

// Changes only the current flight, so it must follow the call that starts one; the next
// StartFlight copies the regular curve again.
void TargetViewCamera::UseAlternateFlightCurve() {
    if (flight == nullptr) return;
    flight->set_FlightCurve(alternateFlightCurve);
    flight->SetOrbit(0.0f);
}

// The flight is kept but no longer stepped, so Return can still be called afterwards. A turn has
// no callback; its end shows in get_IsDone.
void TargetViewCamera::BeginTurn() {
    state = kTurning;
    turn = std::make_unique<TargetViewTurn>(get_transform(), get_Camera(), turnCurve);
    get_gameObject()->SetActive(true);
}

void TargetViewCamera::Update() {
    if (state == kFlyingOut || state == kFlyingBack) {
        if (flight == nullptr || flight->get_IsFinished()) return;
        flight->Step();
        if (flight->get_IsFinished() && onFinished) {
            // The callback may start the next flight.
            Done done = std::move(onFinished);
            // A moved-from function has an unspecified value, so it is emptied explicitly, and
            // before the call: clearing it afterwards would erase the callback of a flight started
            // inside done.
            onFinished = nullptr;
            done();
        }
    } else if (state == kTurning) {
        if (turn != nullptr && !turn->get_IsDone()) turn->Step();
    }
}

}  // namespace game
