/*
 * Turns a queue of fed input changes into a stable snapshot that the getters read for a whole
 * frame. The feeding functions only append to the queue; BeginFrame ages the fingers left from the
 * previous frame, applies changes from the front until one has to wait, and then derives the mouse
 * and key edges by comparing with the previous snapshot. Fed values and visible values are stored
 * separately, because touches can also drive the mouse and because edges need the old visible
 * state. Everything lives in one static object, which Reset overwrites.
 */
#include "engine/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Time.h"

namespace engine {

namespace {

// Sizes the button arrays and bounds CheckedButton, whose error message spells the range out as 0
// to 2.
constexpr int kMouseButtons = 3;

// One queued change of whatever kind; the kind decides which fields count. The vector a carries a
// touch or mouse position, an acceleration or a rotation rate, while b and c are filled only for
// gyroscope readings.
struct Change {
    enum class Kind { Touches, Begin, Move, End, Cancel, MousePosition, MouseButton, Key, Acceleration, Gyroscope };
    Kind kind = Kind::Touches;
    int id = 0;  // finger id, mouse button or key code
    int tapCount = 1;
    bool held = false;
    Vector3 a, b, c, d;
    Quaternion attitude = Quaternion::identity;
    std::vector<Touch> touches;
};

struct Finger {
    Touch touch;
    Vector2 frameStart;       // position when the frame began
    float sinceChange = 0.0f;  // unscaled seconds since the last change
    bool changed = false;      // in the frame being built
    bool began = false;
};

// The fed members hold what the feeders last said and persist between frames; the held, down and
// up members are what the game sees, and BeginFrame recomputes them.
struct State {
    std::vector<Finger> fingers;
    std::deque<Change> queue;
    bool simulateMouseWithTouches = true;
    Vector3 fedMousePosition = Vector3::zero;
    Vector3 mousePosition = Vector3::zero;
    std::array<bool, kMouseButtons> fedHeld{};
    std::array<bool, kMouseButtons> held{};
    std::array<bool, kMouseButtons> down{};
    std::array<bool, kMouseButtons> up{};
    std::set<int> fedKeys;
    std::set<int> heldKeys;
    std::set<int> downKeys;
    std::set<int> upKeys;
    Vector3 acceleration = Vector3(0.0f, 0.0f, -1.0f);
    Gyroscope gyro;
    Change gyroFeed;  // the last gyroscope reading of the frame being built
    bool gyroFed = false;
};

State& Current() {
    static State state;
    return state;
}

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// SetMouseButton checks here before queueing, so a bad number throws at the feeder and Apply can
// index its arrays without a second check.
int CheckedButton(int button) {
    if (button < 0 || button >= kMouseButtons)
        throw ArgumentOutOfRangeException("Input knows mouse buttons 0 to 2, not " + std::to_string(button));
    return button;
}

// The pointer goes stale as soon as the finger list grows, shrinks or is cleared, so use it before
// any such change.
Finger* FindFinger(State& state, int fingerId) {
    for (Finger& finger : state.fingers)
        if (finger.touch.fingerId == fingerId) return &finger;
    return nullptr;
}

void WarnNotDown(const char* what, int fingerId) {
    Debug::LogWarning(std::string("Input: ") + what + " for finger " + std::to_string(fingerId) +
                      ", which is not down; the change is ignored.");
}

void Enqueue(Change change) {
    Current().queue.push_back(std::move(change));
}

// Applies one fed change to the frame being built; false when it would undo a
// change already in this frame, so that it waits for the next.
bool Apply(State& state, Change& change, std::array<bool, kMouseButtons>& buttonChanged, std::set<int>& keysChanged,
           bool& touchesReplaced) {
    using Kind = Change::Kind;
    switch (change.kind) {
        case Kind::Touches: {
            const bool anyChanged =
                std::any_of(state.fingers.begin(), state.fingers.end(), [](const Finger& f) { return f.changed; });
            // Replacing the list now would wipe out touch changes the game has not yet seen in any
            // frame.
            if (touchesReplaced || anyChanged) return false;
            state.fingers.clear();
            for (const Touch& touch : change.touches) {
                Finger finger;
                finger.touch = touch;
                // Recovers where the finger was when the frame began: position (10, 5) with delta
                // (4, 0) gives (6, 5). A later move in the same frame then measures its delta from
                // there.
                finger.frameStart = touch.position - touch.deltaPosition;
                finger.changed = true;
                finger.began = touch.phase == TouchPhase::Began;
                state.fingers.push_back(finger);
            }
            touchesReplaced = true;
            return true;
        }
        case Kind::Begin: {
            Finger* finger = FindFinger(state, change.id);
            // A finger that already changed in this frame, for example one that just ended, must
            // be seen that way first. By the next frame an ended finger has been removed, and the
            // same id starts as a new entry.
            if (finger != nullptr && finger->changed) return false;
            if (finger != nullptr) {
                Debug::LogWarning("Input: finger " + std::to_string(change.id) + " began while already down.");
            } else {
                state.fingers.emplace_back();
                finger = &state.fingers.back();
            }
            const Vector2 position(change.a.x, change.a.y);
            finger->touch = Touch{change.id, position, Vector2::zero, 0.0f, change.tapCount, TouchPhase::Began};
            finger->frameStart = position;
            finger->sinceChange = 0.0f;
            finger->changed = true;
            finger->began = true;
            return true;
        }
        case Kind::Move: {
            Finger* finger = FindFinger(state, change.id);
            if (finger == nullptr) {
                WarnNotDown("a move", change.id);
                return true;
            }
            // The finger ended in this frame, so the move waits; next frame the finger is gone and
            // the move is logged and dropped.
            if (IsOver(finger->touch.phase)) return false;
            const Vector2 position(change.a.x, change.a.y);
            finger->touch.position = position;
            // A finger that began in this frame takes the new position but keeps phase Began and
            // its zero delta. Otherwise the delta covers the whole frame: starting at x 10, moves
            // to 14 and then 20 give 4 and then 10, not 6.
            if (!finger->began) {
                finger->touch.phase = TouchPhase::Moved;
                finger->touch.deltaPosition = position - finger->frameStart;
                finger->touch.deltaTime = finger->sinceChange;
            }
            finger->changed = true;
            return true;
        }
        case Kind::End:
        case Kind::Cancel: {
            Finger* finger = FindFinger(state, change.id);
            if (finger == nullptr) {
                WarnNotDown(change.kind == Kind::End ? "an end" : "a cancel", change.id);
                return true;
            }
            // Only a beginning or an earlier end makes this wait. A move followed by an end fits
            // in one frame, which then shows Ended with the move's delta.
            if (finger->began || IsOver(finger->touch.phase)) return false;
            finger->touch.phase = change.kind == Kind::End ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->touch.deltaPosition = finger->touch.position - finger->frameStart;
            finger->touch.deltaTime = finger->sinceChange;
            finger->changed = true;
            return true;
        }
        case Kind::MousePosition:
            state.fedMousePosition = change.a;
            return true;
        case Kind::MouseButton: {
            auto button = static_cast<std::size_t>(change.id);
            // A repeat of the current state is consumed without counting as a change. Press,
            // press, release therefore uses up both presses in one frame, and only the release
            // waits for the next.
            if (state.fedHeld[button] == change.held) return true;
            if (buttonChanged[button]) return false;
            state.fedHeld[button] = change.held;
            buttonChanged[button] = true;
            return true;
        }
        case Kind::Key: {
            // Same scheme as the mouse buttons, with set membership as the held state; different
            // keys can change in the same frame without waiting for each other.
            if (state.fedKeys.contains(change.id) == change.held) return true;
            if (keysChanged.contains(change.id)) return false;
            if (change.held)
                state.fedKeys.insert(change.id);
            else
                state.fedKeys.erase(change.id);
            keysChanged.insert(change.id);
            return true;
        }
        case Kind::Acceleration:
            state.acceleration = change.a;
            return true;
        case Kind::Gyroscope:
            // Several readings in one frame overwrite each other, so the last one wins. BeginFrame
            // copies it into the gyroscope, whose private fields are open to Input but not to this
            // free function.
            state.gyroFeed = change;
            state.gyroFed = true;
            return true;
    }
    return true;
}

int VisibleTouchCount(const State& state) {
    return static_cast<int>(state.fingers.size());
}

}  // namespace

// --- touches -----------------------------------------------------------------

int Input::get_touchCount() {
    return VisibleTouchCount(Current());
}

Touch Input::GetTouch(int index) {
    const State& state = Current();
    if (index < 0 || index >= VisibleTouchCount(state))
        throw ArgumentOutOfRangeException("Input::GetTouch: index " + std::to_string(index) + " with " +
                                          std::to_string(VisibleTouchCount(state)) + " touches");
    return state.fingers[static_cast<std::size_t>(index)].touch;
}

std::vector<Touch> Input::get_touches() {
    const State& state = Current();
    std::vector<Touch> touches;
    const int count = VisibleTouchCount(state);
    touches.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) touches.push_back(state.fingers[static_cast<std::size_t>(i)].touch);
    return touches;
}

// Bypasses the queue: the value is stored at once, and the mouse state follows it from the next
// BeginFrame.
void Input::set_simulateMouseWithTouches(bool value) { Current().simulateMouseWithTouches = value; }

// --- mouse -------------------------------------------------------------------

Vector3 Input::get_mousePosition() { return Current().mousePosition; }

bool Input::GetMouseButton(int button) { return Current().held[static_cast<std::size_t>(CheckedButton(button))]; }

bool Input::GetMouseButtonDown(int button) {
    return Current().down[static_cast<std::size_t>(CheckedButton(button))];
}

bool Input::GetMouseButtonUp(int button) { return Current().up[static_cast<std::size_t>(CheckedButton(button))]; }

// --- keyboard ----------------------------------------------------------------

bool Input::GetKey(int keyCode) { return Current().heldKeys.contains(keyCode); }

bool Input::GetKeyDown(int keyCode) { return Current().downKeys.contains(keyCode); }

bool Input::GetKeyUp(int keyCode) { return Current().upKeys.contains(keyCode); }

// --- sensors -----------------------------------------------------------------

Vector3 Input::get_acceleration() { return Current().acceleration; }

// Refers to the live object, so the enabled flag and update interval a caller sets here persist;
// fed readings overwrite only the motion values.
Gyroscope& Input::get_gyro() { return Current().gyro; }

// --- feeding -----------------------------------------------------------------

void Input::SetTouches(std::vector<Touch> touches) {
    Change change;
    change.kind = Change::Kind::Touches;
    change.touches = std::move(touches);
    Enqueue(std::move(change));
}

void Input::BeginTouch(int fingerId, const Vector2& position, int tapCount) {
    Change change;
    change.kind = Change::Kind::Begin;
    change.id = fingerId;
    // The position travels in a Vector3, and Apply reads back only x and y.
    change.a = position;
    change.tapCount = tapCount;
    Enqueue(std::move(change));
}

void Input::MoveTouch(int fingerId, const Vector2& position) {
    Change change;
    change.kind = Change::Kind::Move;
    change.id = fingerId;
    change.a = position;
    Enqueue(std::move(change));
}

void Input::EndTouch(int fingerId) {
    Change change;
    change.kind = Change::Kind::End;
    change.id = fingerId;
    Enqueue(std::move(change));
}

void Input::CancelTouch(int fingerId) {
    Change change;
    change.kind = Change::Kind::Cancel;
    change.id = fingerId;
    Enqueue(std::move(change));
}

void Input::SetMousePosition(const Vector3& position) {
    Change change;
    change.kind = Change::Kind::MousePosition;
    change.a = position;
    Enqueue(std::move(change));
}

void Input::SetMouseButton(int button, bool held) {
    Change change;
    change.kind = Change::Kind::MouseButton;
    change.id = CheckedButton(button);
    change.held = held;
    Enqueue(std::move(change));
}

void Input::SetKey(int keyCode, bool held) {
    Change change;
    change.kind = Change::Kind::Key;
    change.id = keyCode;
    change.held = held;
    Enqueue(std::move(change));
}

void Input::SetAcceleration(const Vector3& acceleration) {
    Change change;
    change.kind = Change::Kind::Acceleration;
    change.a = acceleration;
    Enqueue(std::move(change));
}

void Input::SetGyroscope(const Quaternion& attitude, const Vector3& rotationRate, const Vector3& gravity,
                         const Vector3& userAcceleration) {
    Change change;
    change.kind = Change::Kind::Gyroscope;
    change.attitude = attitude;
    change.a = rotationRate;
    change.b = gravity;
    change.c = userAcceleration;
    Enqueue(std::move(change));
}

// --- frame -------------------------------------------------------------------

void Input::BeginFrame() {
    State& state = Current();
    const float delta = Time::get_unscaledDeltaTime();

    // Must come before new changes are applied: fingers that ended were visible for the past
    // frame, and removing them frees their ids for a new touch.
    std::erase_if(state.fingers, [](const Finger& finger) { return IsOver(finger.touch.phase); });
    for (Finger& finger : state.fingers) {
        finger.sinceChange += delta;
        finger.touch.phase = TouchPhase::Stationary;
        finger.touch.deltaPosition = Vector2::zero;
        finger.touch.deltaTime = finger.sinceChange;
        // The baseline for this frame's deltas, so it has to be taken before any queued move
        // changes the position.
        finger.frameStart = finger.touch.position;
        finger.changed = false;
        finger.began = false;
    }

    std::array<bool, kMouseButtons> buttonChanged{};
    std::set<int> keysChanged;
    bool touchesReplaced = false;
    // A change is popped only after it was applied, so a refused one stays in front and keeps the
    // order. Each refusal depends on something that already happened in this frame, and those
    // marks are cleared at the next, so the front change gets through then.
    while (!state.queue.empty() && Apply(state, state.queue.front(), buttonChanged, keysChanged, touchesReplaced))
        state.queue.pop_front();
    // Reset only after the whole queue has run, so that several moves in one frame all report the
    // full time since the previous change, not zero from the second on.
    for (Finger& finger : state.fingers)
        if (finger.changed) finger.sinceChange = 0.0f;
    if (state.gyroFed) {
        state.gyro.attitude = state.gyroFeed.attitude;
        state.gyro.rotationRate = state.gyroFeed.a;
        state.gyro.gravity = state.gyroFeed.b;
        state.gyro.userAcceleration = state.gyroFeed.c;
        state.gyroFed = false;
    }

    bool touchHeld = false;
    // The first finger in the list acts as the mouse. Its position overwrites the fed one, so the
    // pointer stays where the finger was after it lifts, until another position arrives.
    if (state.simulateMouseWithTouches && !state.fingers.empty()) {
        const Touch& first = state.fingers.front().touch;
        state.fedMousePosition = Vector3(first.position.x, first.position.y, 0.0f);
        // False already in the frame that reports Ended or Canceled, so the simulated button comes
        // up in that same frame.
        touchHeld = !IsOver(first.phase);
    }
    state.mousePosition = state.fedMousePosition;
    for (std::size_t button = 0; button < kMouseButtons; ++button) {
        const bool wasHeld = state.held[button];
        // Button 0 is the union of the fed button and the touch. If the fed button is still held
        // when the finger lifts, held stays true and no up edge appears.
        state.held[button] = state.fedHeld[button] || (button == 0 && touchHeld);
        state.down[button] = state.held[button] && !wasHeld;
        state.up[button] = !state.held[button] && wasHeld;
    }
    // A copy, because fedKeys must survive as the base for the next frame's changes.
    std::set<int> keys = state.fedKeys;
    state.downKeys.clear();
    state.upKeys.clear();
    for (const int key : keys)
        if (!state.heldKeys.contains(key)) state.downKeys.insert(key);
    for (const int key : state.heldKeys)
        if (!keys.contains(key)) state.upKeys.insert(key);
    // Replaced last, since both loops above compare against the previous frame's keys.
    state.heldKeys = std::move(keys);
}

void Input::Reset() {
    // Assigns over the static object in place, so a reference obtained from get_gyro stays valid
    // and reads the defaults afterwards.
    Current() = State{};
}

}  // namespace engine
