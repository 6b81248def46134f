#pragma once

#include <functional>

#include "core/MonoSingleton.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// The camera of the menus' target views and of the end-of-mission view: it
// takes over from another camera (its pose and field of view), moves to a new
// pose over a duration of game time and can move back to where it took over.
// Each move calls its callback once, when it ends; a move started while another
// runs replaces it without calling the old callback.
class TargetViewCamera : public MonoSingleton<TargetViewCamera> {
public:
    using Done = std::function<void()>;
    static constexpr float kDefaultDuration = 1.0f;

    void Update() override;
    // Each time the view comes on, the level's shadows follow this camera.
    void OnEnable() override { SetShadowViewCamera(); }
    void SetShadowViewCamera();

    // Turns the camera's object on or off; nothing when there is none.
    static void SetActive(bool active);

    // moves
    // From the reference camera's view (this camera's own when null) to `position`,
    // looking at `lookPoint` with the field of view; starts at once.
    void Begin(engine::Camera* reference, const engine::Vector3& lookPoint, const engine::Vector3& position,
               float fieldOfView, float duration, Done onDone = nullptr);
    // From the reference camera's view to `position`, looking at the target's
    // position, keeping the reference's field of view. Prepared; Play starts it.
    void FrameTarget(engine::GameObject* target, engine::Camera* reference, const engine::Vector3& position,
                     Done onDone, float duration);
    // Starts the prepared move; nothing while it runs or when none is prepared.
    void Play();
    // Ends the current move at its end pose and calls its callback (once: a
    // move finished here does not call it again).
    void SnapToEnd();
    void Complete() { SnapToEnd(); }
    // Back to the view the last move took over from, over that move's duration.
    void Return(Done onDone);

    // state: 0 idle, 1 flying out, 3 flying back; the view keeps it until reset
    enum State : int { kIdle = 0, kFlyingOut = 1, kTurning = 2, kFlyingBack = 3 };
    [[nodiscard]] int get_State() const { return state; }
    [[nodiscard]] bool get_IsEngaged() const { return state == kFlyingOut || state == kTurning; }
    [[nodiscard]] bool get_IsActive() const { return state != kIdle; }
    void ResetState() { state = kIdle; }
    [[nodiscard]] bool get_IsMoving() const { return moving; }
    [[nodiscard]] float get_DefaultDuration() const { return defaultDuration; }
    void set_DefaultDuration(float value) { defaultDuration = value; }
    [[nodiscard]] engine::GameObject* get_Target() const { return target.get(); }
    [[nodiscard]] const engine::Vector3& get_EndPosition() const { return toPosition; }
    [[nodiscard]] engine::Camera* get_Camera() const;

private:
    static const bool registered;
    void Prepare(engine::Camera* reference, const engine::Vector3& lookPoint, const engine::Vector3& position,
                 float fieldOfView, float duration, Done onDone);
    void Apply(float fraction);
    void Finish();

    float defaultDuration = kDefaultDuration;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 fromPosition;
    engine::Quaternion fromRotation;
    float fromFieldOfView = 60.0f;
    engine::Vector3 toPosition;
    engine::Quaternion toRotation;
    float toFieldOfView = 60.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool prepared = false;
    bool moving = false;
    int state = kIdle;
    Done onDone;
};

}  // namespace game
