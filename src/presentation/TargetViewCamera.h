#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/MonoSingleton.h"
#include "engine/AnimationCurve.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What a flight is asked to do; read once by the flight it makes.
struct TargetViewRequest {
    engine::Camera* camera = nullptr;
    engine::Transform* source = nullptr;
    engine::Transform* target = nullptr;
    std::optional<engine::Vector3> lookPoint;
    std::optional<engine::Vector3> endPosition;
    std::optional<engine::Vector3> approachFrom;
    std::optional<float> fieldOfView;
    std::optional<float> duration;
    engine::AnimationCurve flightCurve;  // no keys: none
    engine::AnimationCurve aimCurve;
};

// One flight of the view camera: from the source camera's live pose along a path that
// bulges out toward a far point and ends at the end position, looking at the look point.
class TargetViewFlight {
public:
    static constexpr float kFarPointDistance = 40.0f;

    explicit TargetViewFlight(const TargetViewRequest& request);

    void Step();
    void SetOrbit(float angle);
    void PlayForward(float angle);
    void PlayBackward();
    // Shows the end of the current direction at once.
    void Complete();
    void set_FlightCurve(const engine::AnimationCurve& curve) { flightCurve = curve; }

    [[nodiscard]] bool get_IsFinished() const { return finished; }
    [[nodiscard]] bool get_IsAtEnd() const { return remaining == 0.0f && direction == 1.0f; }
    [[nodiscard]] bool get_IsAtStart() const { return remaining == distance && direction == -1.0f; }
    [[nodiscard]] float get_Direction() const { return direction; }
    [[nodiscard]] float get_Speed() const { return speed; }
    [[nodiscard]] const engine::Vector3& get_EndPosition() const { return endPosition; }
    [[nodiscard]] const engine::Vector3& get_LookPoint() const { return lookPoint; }
    [[nodiscard]] engine::Transform* get_Target() const { return target.get(); }

private:
    [[nodiscard]] engine::Vector3 SourcePosition() const;
    [[nodiscard]] engine::Quaternion SourceRotation() const;

    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> source;
    engine::Ref<engine::Transform> target;
    // A flight that starts from the view camera itself holds the pose it started from.
    bool fixedSource = false;
    engine::Vector3 sourcePosition;
    engine::Quaternion sourceRotation;
    engine::Vector3 farPoint;
    engine::Vector3 lookPoint;
    engine::Vector3 endPosition;
    float remaining = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;
    engine::AnimationCurve flightCurve;
    engine::AnimationCurve aimCurve;
    engine::Ref<engine::Camera> camera;
    float startFieldOfView = 60.0f;
    float endFieldOfView = 60.0f;
    engine::Quaternion orbit = engine::Quaternion::identity;
    bool finished = false;
};

// A timed turn of the view that pushes the framed object to the left of the screen.
class TargetViewTurn {
public:
    TargetViewTurn(engine::Transform* transform, engine::Camera* camera, engine::AnimationCurve curve);
    void ComputeTurn();
    void Step();
    [[nodiscard]] bool get_IsDone() const { return done; }
    [[nodiscard]] const engine::Quaternion& get_TurnRotation() const { return turnRotation; }

private:
    engine::Ref<engine::Transform> transform;
    engine::AnimationCurve curve;
    engine::Ref<engine::Camera> camera;
    int waitFrames = 1;
    float elapsed = 0.0f;
    engine::Quaternion startRotation;
    engine::Quaternion turnRotation = engine::Quaternion::identity;
    bool done = false;
};

// The camera of the menus' target views and of the end-of-mission view: it takes over
// from another camera and flies a curved path to frame a point or a target, turning
// and zooming on the way, and can fly the same path back.
class TargetViewCamera : public MonoSingleton<TargetViewCamera> {
public:
    using Done = std::function<void()>;
    // A flight without a duration lasts this long.
    static constexpr float kDefaultDuration = 2.0f;
    static constexpr float kTargetLookHeight = 1.3f;
    static constexpr float kApproachDistance = 3.5f;

    void Awake() override;
    void Update() override;
    // Each time the view comes on, the level's shadows follow this camera.
    void OnEnable() override { SetShadowViewCamera(); }
    void SetShadowViewCamera();

    // Turns the camera's object on or off; nothing when there is none.
    static void SetActive(bool active);

    // Flights; each refuses (false, nothing changed) without a source camera or target.
    bool Begin(engine::Camera* source, Done onFinished, const engine::Vector3& lookPoint,
               const engine::Vector3& endPosition, float fieldOfView, float duration, float orbitAngle = 0.0f);
    bool BeginOnTarget(engine::GameObject* target, engine::Camera* source, Done onFinished,
                       const engine::Vector3& approachPoint, float orbitAngle = 0.0f);
    bool BeginOnTargetAt(engine::GameObject* target, engine::Camera* source, Done onFinished,
                         const engine::Vector3& endPosition, float orbitAngle = 0.0f);
    // Flies the last flight back to its source; nothing without one.
    void Return(Done onFinished);
    // Shows the end of the current direction at once; the stored callback is not called.
    void Complete();
    void UseAlternateFlightCurve();
    void BeginTurn();
    void CopyCameraSettings(engine::Camera* source);

    enum State : int { kIdle = 0, kFlyingOut = 1, kTurning = 2, kFlyingBack = 3 };
    [[nodiscard]] int get_State() const { return state; }
    [[nodiscard]] bool get_IsEngaged() const { return state == kFlyingOut || state == kTurning; }
    [[nodiscard]] bool get_IsActive() const { return state != kIdle; }
    void ResetState() { state = kIdle; }
    [[nodiscard]] bool get_IsMoving() const;
    [[nodiscard]] float get_DefaultDuration() const { return kDefaultDuration; }
    [[nodiscard]] engine::GameObject* get_Target() const;
    [[nodiscard]] engine::Vector3 get_EndPosition() const;
    [[nodiscard]] engine::Camera* get_Camera() const;
    [[nodiscard]] TargetViewFlight* get_Flight() const { return flight.get(); }
    [[nodiscard]] TargetViewTurn* get_Turn() const { return turn.get(); }

    // scene data
    engine::AnimationCurve flightCurve;
    engine::AnimationCurve aimCurve;
    engine::AnimationCurve alternateFlightCurve;
    engine::AnimationCurve turnCurve;
    engine::AnimationCurve orbitBlendCurve;
    float defaultOrbitAngle = 0.0f;

private:
    static const bool registered;
    bool StartFlight(TargetViewRequest request, engine::Camera* source, Done onFinished, float orbitAngle);

    int state = kIdle;
    std::unique_ptr<TargetViewFlight> flight;
    std::unique_ptr<TargetViewTurn> turn;
    Done onFinished;
};

}  // namespace game
