#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

// The kinds of input events. Each is a distinct power of two, so a set of
// kinds is a bit mask (`(kind & (Down | Up)) != 0`).
namespace InputEventKind {
inline constexpr int Down = 2;
inline constexpr int Up = 4;
inline constexpr int Moved = 8;
inline constexpr int Tap = 16;
inline constexpr int DoubleTap = 32;
inline constexpr int Press = 64;
inline constexpr int PinchBegan = 128;
inline constexpr int PinchEnded = 256;
inline constexpr int Release = 1024;  // an object stops receiving the touch
inline constexpr int ScribbleHorizontal = 2048;
inline constexpr int ScribbleVertical = 4096;
inline constexpr int Circle = 8192;
inline constexpr int FlickDown = 16384;
inline constexpr int FlickUp = 32768;
inline constexpr int FlickLeft = 65536;
inline constexpr int FlickRight = 131072;
inline constexpr int FlickUpLeft = 262144;
inline constexpr int FlickUpRight = 524288;
inline constexpr int FlickDownLeft = 1048576;
inline constexpr int FlickDownRight = 2097152;
}  // namespace InputEventKind

// One touch, mouse or gesture event: its kind, the screen position in pixels
// (origin bottom left) and the finger id (mouse button off the device).
class InputEvent {
public:
    // construction
    InputEvent() = default;
    InputEvent(int kind_, int id_, float x, float y) : kind(kind_), position(x, y), id(id_) {}

    // properties
    [[nodiscard]] int get_Kind() const { return kind; }
    void set_Kind(int value) { kind = value; }
    [[nodiscard]] const engine::Vector2& get_Position() const { return position; }
    void set_Position(const engine::Vector2& value) { position = value; }
    [[nodiscard]] int get_Id() const { return id; }
    void set_Id(int value) { id = value; }
    // Set only on release events: the object that lost the touch.
    [[nodiscard]] engine::GameObject* get_ReleasedObject() const { return releasedObject.get(); }
    void set_ReleasedObject(engine::GameObject* value) { releasedObject = value; }

    // The point `depth` world units in front of the camera under the position.
    [[nodiscard]] engine::Vector3 GetWorldPoint(const engine::Camera& camera, float depth) const;

    // "InputEvent(kind 2, id 0, (400.0, 300.0))"
    [[nodiscard]] std::string ToString() const;

private:
    int kind = 0;
    engine::Vector2 position;
    int id = 0;
    engine::Ref<engine::GameObject> releasedObject;
};

}  // namespace game
