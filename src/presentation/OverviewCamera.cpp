/*
 * Drives a camera that is dragged by touch, glides to rest inside a walled area and wanders by
 * itself when left alone. HandleInput turns drags into impulses; Update fades them, sums them into
 * a velocity and moves the camera, pushing it back at the boundary planes. Handled input stops the
 * wandering and restarts the idle clock, and once that clock passes its limit the wander begins
 * again. A drift, once set, replaces both kinds of movement in Update.
 */
#include "presentation/OverviewCamera.h"

#include <algorithm>
#include <cmath>

#include "app/AppRoot.h"
#include "core/EngineUtils.h"
#include "core/InputEvent.h"
#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Plane.h"
#include "engine/Random.h"
#include "engine/Ray.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/GameFlowScreen.h"
#include "weapons/ShooterRig.h"

namespace game {

using engine::Vector3;

namespace {

// HandleInput compares an event's kind with these by equality, not as bit masks.
constexpr int kPressEvent = 2;
constexpr int kReleaseEvent = 4;
constexpr int kMoveEvent = 8;
constexpr int kPinchEvent = 128;

// Normalising after dropping the height keeps drags equally strong whatever the camera's tilt: (0,
// 0.6, 0.8) becomes (0, 0, 1), not (0, 0, 0.8).
Vector3 Flattened(Vector3 axis) {
    axis.y = 0.0f;
    return axis.get_normalized();
}

}  // namespace

const bool OverviewCamera::registered = [] {
    engine::TypeRegistry::Register<OverviewCamera, engine::MonoBehaviour>("OverviewCamera")
        .Field("dragScale", &OverviewCamera::dragScale)
        .Field("damping", &OverviewCamera::damping)
        .Field("wanderSpeed", &OverviewCamera::wanderSpeed)
        .Field("boundaryPoints", &OverviewCamera::boundaryPoints);
    return true;
}();

// ---------------------------------------------------------------------------
// engine messages

void OverviewCamera::Awake() {
    MonoSingleton<OverviewCamera>::Awake();
    inputEnabled = true;
    wanderEnabled = true;
    // A speed of zero would leave the wander standing still, since its step is speed times frame
    // time.
    if (wanderSpeed <= 0.0f) wanderSpeed = kDefaultWanderSpeed;
    BuildBoundary();
    // Inside the game the menus switch it on.
    if (AppRoot::get_Exists()) get_gameObject()->SetActive(false);
}

void OverviewCamera::OnEnable() {
    // The overview draws like the shooter's world camera it stands in for.
    const ShooterRig* rig = ShooterRig::get_Exists() ? ShooterRig::get_Instance() : nullptr;
    engine::Camera* own = get_Camera();
    const engine::Camera* world = rig != nullptr ? rig->get_WorldCamera() : nullptr;
    if (own != nullptr && world != nullptr) {
        own->set_depth(world->get_depth());
        own->set_clearFlags(world->get_clearFlags());
        own->set_cullingMask(world->get_cullingMask());
        own->set_backgroundColor(world->get_backgroundColor());
        get_gameObject()->set_layer(world->get_gameObject()->get_layer());
    }
    // Counts as idle from the first frame, so the camera wanders until it is touched. Adding a
    // frame time to the largest float leaves it unchanged. A wander still under way keeps its
    // route.
    idleTime = std::numeric_limits<float>::max();
    ClearFocus();
    (void)StartWander();
}

void OverviewCamera::OnDisable() { ClearFocus(); }

void OverviewCamera::Update() {
    // Inside the game the camera moves only while the flow screen exists; without an app root it
    // runs on its own.
    if (AppRoot::get_Exists() && !GameFlowScreen::get_Exists()) return;
    if (drift) {
        drift->Update();
        return;
    }
    // Runs first because it rebuilds the velocity that ApplyMomentum uses, and may start a wander
    // that then takes its first step in the same frame.
    UpdateMomentum();
    ApplyMomentum();
}

// ---------------------------------------------------------------------------
// switches

void OverviewCamera::SetActive(bool active) {
    if (OverviewCamera* camera = get_Instance()) camera->get_gameObject()->SetActive(active);
}

void OverviewCamera::set_InputEnabled(bool value) {
    inputEnabled = value;
    // Ends a drag in progress. Impulses already given are kept and fade out as usual.
    if (!value) ClearFocus();
}

void OverviewCamera::set_WanderEnabled(bool value) {
    wanderEnabled = value;
    // Switching it on starts nothing here; the idle check in UpdateMomentum or the next OnEnable
    // does.
    if (!value) wandering = false;
}

engine::Camera* OverviewCamera::get_Camera() const { return get_gameObject()->GetComponent<engine::Camera>(); }

// ---------------------------------------------------------------------------
// boundary

void OverviewCamera::set_BoundaryPoints(const std::vector<Vector3>* points) {
    // Copies the corner points and nothing else; the planes that hold the camera change when
    // BuildBoundary runs.
    if (points != nullptr) boundaryPoints = *points;
}

// Makes one upright plane per side, with its normal pointing inward, so a negative distance means
// outside. The points must go round a convex outline in order, because a position has to be inside
// every plane.
void OverviewCamera::BuildBoundary() {
    boundaryPlanes.clear();
    if (boundaryPoints.empty()) return;
    Vector3 centroid;
    for (const Vector3& point : boundaryPoints) centroid += point;
    centroid = centroid / static_cast<float>(boundaryPoints.size());
    for (std::size_t i = 0; i < boundaryPoints.size(); ++i) {
        const Vector3& p = boundaryPoints[i];
        // The first point pairs with the last, which closes the outline.
        const Vector3& q = boundaryPoints[i == 0 ? boundaryPoints.size() - 1 : i - 1];
        Vector3 normal = Vector3::Cross((q - p).get_normalized(), Vector3::up);
        // Turning the normal towards the centroid makes the winding of the points irrelevant. For
        // the side from (10, 0, 0) to (0, 0, 0) with centroid (5, 0, 5), the cross product gives
        // (0, 0, -1), the dot product is -5, and the normal becomes (0, 0, 1).
        if (Vector3::Dot(normal, centroid - p) < 0.0f) normal = -normal;
        boundaryPlanes.emplace_back(normal, p, q);
    }
}

Vector3 OverviewCamera::Confine(Vector3 point) const {
    for (const FramingPlane& edge : boundaryPlanes) {
        const float distance = edge.get_Plane().GetDistanceToPoint(point);
        // A distance of -3 moves the point 3 units along the inward normal, onto the plane. The
        // normals are level, so height is kept.
        if (distance < 0.0f) point = point - edge.get_Plane().get_normal() * distance;
    }
    return point;
}

// ---------------------------------------------------------------------------
// momentum

void OverviewCamera::UpdateMomentum() {
    const float dt = engine::Time::get_deltaTime();
    idleTime += dt;
    if (idleTime > kIdleSeconds) {
        velocity = Vector3();
        impulses.clear();
        (void)StartWander();
        return;
    }
    // The share of each impulse that survives the frame: damping 2 at 0.1 s keeps 0.8. The clamp
    // stops a long frame from making it negative and reversing the motion.
    const float keep = 1.0f - engine::Mathf::Clamp01(dt * damping);
    velocity = Vector3();
    // Each impulse is faded before it is tested, and dropping the tiny ones keeps the list from
    // growing with every drag.
    std::erase_if(impulses, [keep](Vector3& impulse) {
        impulse = impulse * keep;
        return impulse.get_magnitude() < kMinImpulse;
    });
    for (const Vector3& impulse : impulses) velocity += impulse;
}

void OverviewCamera::ApplyMomentum() {
    if (wandering && wanderEnabled) {
        WanderStep();
        return;
    }
    engine::Transform* transform = get_transform();
    Vector3 point = transform->get_position() + velocity * engine::Time::get_deltaTime();
    for (const FramingPlane& edge : boundaryPlanes) {
        const Vector3& normal = edge.get_Plane().get_normal();
        const float distance = edge.get_Plane().GetDistanceToPoint(point);
        if (distance >= 0.0f) continue;
        point = point - normal * distance;
        // What pushes outward is spent against the wall.
        for (Vector3& impulse : impulses) {
            // Takes away just the outward part, so the camera slides along the wall: with normal
            // (1, 0, 0), impulse (-4, 0, 3) becomes (0, 0, 3). The velocity follows when it is
            // next rebuilt from the impulses.
            const float along = Vector3::Dot(impulse, normal);
            if (along < 0.0f) impulse = impulse - normal * along;
        }
    }
    transform->set_position(point);
}

// ---------------------------------------------------------------------------
// wander

bool OverviewCamera::StartWander() {
    if (!wanderEnabled) return false;
    if (wandering) return true;
    wandering = true;
    wanderFrom = get_transform()->get_position();
    // The route is three points: start, corner and next goal. The corner has to keep clear of the
    // start, and the goal of both.
    wanderCorner = PickWanderPoint(wanderFrom, wanderFrom);
    wanderTo = PickWanderPoint(wanderCorner, wanderFrom);
    return true;
}

void OverviewCamera::WanderStep() {
    // Without a boundary there is nowhere to wander to: the camera stays.
    if (boundaryPlanes.empty()) return;
    // Rounds the corner between a on the way in and b on the way out. Staying under half of the
    // shorter leg leaves room on each leg for two bends: on a leg of 10, one ends by 4.9 and the
    // next starts no earlier than 5.1.
    const float radius = 0.49f * std::min(Vector3::Distance(wanderFrom, wanderCorner),
                                          Vector3::Distance(wanderTo, wanderCorner));
    const Vector3 a = wanderCorner + (wanderFrom - wanderCorner).get_normalized() * radius;
    const Vector3 b = wanderCorner + (wanderTo - wanderCorner).get_normalized() * radius;
    engine::Transform* transform = get_transform();
    const Vector3 current = transform->get_position();
    const float toCorner = Vector3::Distance(wanderCorner, a);
    const float acrossCorner = Vector3::Distance(b, a);
    // Progress through the bend, measured towards the corner and straight across to b; neither is
    // positive while the camera is still on the straight before a. A bend of no length counts as
    // finished, which avoids dividing by zero.
    const float alongIn = toCorner > 0.0f ? Vector3::Dot(current - a, (wanderCorner - a).get_normalized()) / toCorner : 1.0f;
    const float alongOut = acrossCorner > 0.0f ? Vector3::Dot(current - a, (b - a).get_normalized()) / acrossCorner : 1.0f;
    // The aim slides from the corner to b as the camera advances, which bends the path. With legs
    // (0, 0, 0) to (10, 0, 0) to (10, 0, 10), a is (5.1, 0, 0) and b is (10, 0, 4.9); at (7.55, 0,
    // 0) progress is 0.5 and the aim is (10, 0, 2.45).
    const Vector3 aim = Vector3::Lerp(wanderCorner, b, std::max(alongIn, alongOut));
    const float remaining = Vector3::Distance(current, b);
    const float step = std::min(wanderSpeed * engine::Time::get_deltaTime(), remaining);
    transform->set_position(current + (aim - current).get_normalized() * step);
    // The minimum returns one of its two arguments unchanged, so equality is a reliable sign of
    // arrival. The route then moves up by one point, and since b lies on the new first leg the
    // camera carries on without a jump.
    if (step == remaining) {
        wanderFrom = wanderCorner;
        wanderCorner = wanderTo;
        wanderTo = PickWanderPoint(wanderCorner, wanderFrom);
    }
}

Vector3 OverviewCamera::PickWanderPoint(const Vector3& avoid) const { return PickWanderPoint(avoid, avoid); }

Vector3 OverviewCamera::PickWanderPoint(const Vector3& avoidA, const Vector3& avoidB) const {
    const int count = static_cast<int>(boundaryPlanes.size());
    if (count == 0) return get_transform()->get_position();
    for (int attempt = 0; attempt < kWanderTries; ++attempt) {
        const int i = engine::Random::Range(0, count);
        int j = i + engine::Random::Range(0, count - 1);
        // Wraps round the list of sides: with 4 sides, i = 3 plus 2 gives 5, which becomes 1. The
        // sum stays below twice the count, so one subtraction is enough.
        if (j >= count) j -= count;
        const Vector3 point = Vector3::Lerp(boundaryPlanes[static_cast<std::size_t>(i)].Midpoint(),
                                            boundaryPlanes[static_cast<std::size_t>(j)].Midpoint(),
                                            engine::Random::Range(0.1f, 0.9f));
        if (Vector3::Distance(point, avoidA) > kWanderClearance && Vector3::Distance(point, avoidB) > kWanderClearance)
            return point;
    }
    // After the last try a side's midpoint is taken without the clearance test, so the search ends
    // even in an area too small to satisfy it.
    return boundaryPlanes[static_cast<std::size_t>(engine::Random::Range(0, count))].Midpoint();
}

// ---------------------------------------------------------------------------
// centring

void OverviewCamera::FocusOn(const Vector3& point) {
    engine::Transform* transform = get_transform();
    const Vector3 forward = transform->get_forward();
    // Slides the camera within the level plane at its own height until the point lies on its line
    // of sight; the rotation stays. At height 10 with forward (0, -0.6, 0.8), the point (0, 0, 0)
    // puts it at about (0, 10, -13.3).
    const engine::Plane ground(Vector3::down, transform->get_position());
    const engine::Ray back(point, -forward);
    float enter = 0.0f;
    if (ground.Raycast(back, enter)) transform->set_position(point - forward * enter);
    // Applied last, so the boundary wins over exact centring.
    transform->set_position(Confine(transform->get_position()));
}

void OverviewCamera::FocusOnAndDrift(const Vector3& point) {
    FocusOn(point);
    // Built after FocusOn has placed the camera; a new call replaces an earlier drift.
    drift.emplace(get_transform(), point);
}

// ---------------------------------------------------------------------------
// input

void OverviewCamera::HandleInput(engine::Component* source, const InputEvent& event, int& result) {
    result = 0;
    if (!inputEnabled) return;
    InputManager* manager = InputManager::get_Instance();
    bool handled = false;
    if (event.get_Kind() == kPressEvent) {
        // Moves and pinches count only while this is held, so a press without a source is handled
        // but starts no drag.
        focusObject = source != nullptr ? source->get_gameObject() : nullptr;
        if (manager != nullptr) manager->SetFocusObject(focusObject.get());
        handled = true;
    } else if (event.get_Kind() == kReleaseEvent) {
        ClearFocus();
        handled = true;
    } else if (focusObject != nullptr) {
        // The pinch recogniser sits with the other gesture recognisers on the input manager's object.
        const InputGesturePinch* pinch =
            manager != nullptr ? manager->get_gameObject()->GetComponent<InputGesturePinch>() : nullptr;
        const float dpi = static_cast<float>(EngineUtils::get_Dpi());
        // While a pinch is active, move events are left unhandled, so two fingers do not drag the
        // camera as well.
        if (pinch != nullptr && pinch->pinchActive) {
            if (event.get_Kind() == kPinchEvent) {
                zoom = engine::Mathf::Clamp01(zoom + pinch->pinchDelta / dpi * kPinchScale);
                handled = true;
            }
        } else if (event.get_Kind() == kMoveEvent && manager != nullptr) {
            const int id = event.get_Id();
            TouchRecordSet& records = manager->get_TouchRecords();
            // An id outside the touch records counts as no movement; the event is still handled
            // and so still puts off the wander.
            const engine::Vector2 moved = id >= 0 && id < records.get_Count() ? records[id].delta : engine::Vector2();
            // Reversed so that the ground seems to follow the finger, and divided by dpi so that
            // screens of different density feel alike: 160 pixels at 320 dpi give -0.5.
            engine::Vector2 drag = -moved / dpi;
            if (drag.x != 0.0f || drag.y != 0.0f) {
                drag = drag * dragScale;
                const engine::Transform* transform = get_transform();
                impulses.push_back((Flattened(transform->get_right()) * drag.x + Flattened(transform->get_up()) * drag.y) *
                                   kImpulseScale);
            }
            handled = true;
        }
    }
    if (!handled) return;
    wandering = false;
    idleTime = 0.0f;
    result = kHandled;
}

void OverviewCamera::ClearFocus() {
    // Makes repeated calls harmless, as release, disabling and enabling all come through here.
    if (focusObject == nullptr) return;
    if (InputManager* manager = InputManager::get_Instance()) manager->ClearFocusObject(focusObject.get());
    focusObject = nullptr;
}

}  // namespace game
