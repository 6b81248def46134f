#pragma once

#include <vector>

#include "engine/Gyroscope.h"
#include "engine/Quaternion.h"
#include "engine/Touch.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// The device's input as the game reads it during a frame. Nothing here talks to
// hardware: the runner (input script, automatic player) and tests feed it, and
// what they feed between two frames becomes the state of the next frame when
// Engine::Step calls BeginFrame, right after time advances.
//
// Touches carry over: a finger that Began or Moved is Stationary (zero delta) in
// the following frames until it moves or ends; an Ended or Canceled finger is
// reported for exactly one frame and then gone. Mouse Down/Up flags hold for the
// one frame in which the button changed.
//
// Feeding is a queue of changes applied in order at the next frame. A change
// that would undo one already applied to that frame (a finger ending in the
// frame it began, a button released in the frame it was pressed) starts a new
// frame: it and everything queued after it wait for the frame after. So a tap
// fed as BeginTouch + EndTouch between two Steps shows as Began in one frame
// and Ended in the next, and nothing fed is ever lost.
// Key codes of the keyboard keys the game asks for.
struct KeyCode {
    static constexpr int F10 = 291;
};

class Input {
public:
    // touches of this frame
    [[nodiscard]] static int get_touchCount();
    // ArgumentOutOfRangeException outside 0 .. touchCount - 1.
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static std::vector<Touch> get_touches();
    static void set_simulateMouseWithTouches(bool value);

    // mouse of this frame; buttons 0 (left), 1 (right), 2 (middle), any other is
    // an ArgumentOutOfRangeException
    [[nodiscard]] static Vector3 get_mousePosition();  // pixels, origin bottom-left, z 0
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);

    // keyboard of this frame, by key code (KeyCode); a key is held from the frame
    // it went down until the frame it comes up.
    [[nodiscard]] static bool GetKey(int keyCode);
    [[nodiscard]] static bool GetKeyDown(int keyCode);
    [[nodiscard]] static bool GetKeyUp(int keyCode);

    // motion sensors: acceleration in g, (0, 0, -1) for a device lying face up
    [[nodiscard]] static Vector3 get_acceleration();
    [[nodiscard]] static Gyroscope& get_gyro();

    // feeding: changes for the next frame, applied in order
    // Replaces the whole touch list of the next frame with exactly these touches
    // (phases, deltas and times as given); they carry over afterwards as above.
    static void SetTouches(std::vector<Touch> touches);
    // A finger goes down (phase Began, zero delta). A finger id already down is
    // logged and begins again.
    static void BeginTouch(int fingerId, const Vector2& position, int tapCount = 1);
    // The finger moves to `position` (phase Moved, delta from its position at the
    // start of the frame; a finger that began in that frame stays Began). A finger
    // that is not down is logged and ignored.
    static void MoveTouch(int fingerId, const Vector2& position);
    // The finger lifts (Ended) or the system takes it away (Canceled) where it is.
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    static void SetMousePosition(const Vector3& position);
    static void SetMouseButton(int button, bool held);
    // A key goes down (held) or comes up; pressing and releasing it between two
    // frames shows as down in one frame and up in the next.
    static void SetKey(int keyCode, bool held);
    static void SetAcceleration(const Vector3& acceleration);
    static void SetGyroscope(const Quaternion& attitude, const Vector3& rotationRate,
                             const Vector3& gravity = Vector3(0.0f, 0.0f, -1.0f),
                             const Vector3& userAcceleration = Vector3::zero);

    // engine
    // Makes the fed changes the state of the frame that is starting (Engine::Step).
    static void BeginFrame();
    // No touches, no buttons, nothing queued, settings at their defaults (a new Engine does this).
    static void Reset();
};

}  // namespace engine
