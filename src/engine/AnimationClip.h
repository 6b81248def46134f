#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/AnimationEvent.h"
#include "engine/Object.h"
#include "engine/WrapMode.h"

namespace engine {

class FieldInfo;
class GameObject;
class TypeInfo;

// A curve of a clip: a property of the object at `path` (names joined by '/'
// from the sampled object; empty for the object itself). Properties:
// "localPosition.x|y|z", "localEulerAngles.x|y|z" (degrees), of a Camera
// there, "fieldOfView" and "nearClipPlane", and "<Type>.<field>": a float field
// of the registered component type on that object.
struct AnimationCurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    // The property as resolved when the curve is set: a built-in property's
    // index, or -1 and the component type and float field it names.
    int builtIn = -1;
    const TypeInfo* componentType = nullptr;
    const FieldInfo* componentField = nullptr;
};

// A legacy animation clip: its length, its default wrap mode, its events and its
// curves. Registered "engine.AnimationClip". Loaded by Resources from
// <path>.anim.json:
//   {"length": 2, "wrapMode": "Once", "events": [{"time": 1, "function": "Hit", "float": 0}],
//    "curves": [{"path": "Camera", "property": "localPosition.z", "keys": [[0, -1], [2, -3]]}]}
// Keys are [time, value] pairs with smooth tangents; every member but "length"
// may be left out.
class AnimationClip : public Object {
public:
    [[nodiscard]] static std::shared_ptr<AnimationClip> Create(std::string name, float length,
                                                               WrapMode wrapMode = WrapMode::Default);

    // Seconds, never negative.
    [[nodiscard]] float get_length() const { return length; }
    void set_length(float value) { length = value > 0.0f ? value : 0.0f; }
    [[nodiscard]] WrapMode get_wrapMode() const { return wrapMode; }
    void set_wrapMode(WrapMode value) { wrapMode = value; }

    // Kept in time order (equal times in the order added).
    void AddEvent(AnimationEvent event);
    [[nodiscard]] const std::vector<AnimationEvent>& get_events() const { return events; }

    // curves; a curve for a path and property already set replaces it. The
    // clip lasts at least until the last key of its curves.
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    [[nodiscard]] const std::vector<AnimationCurveBinding>& get_curves() const { return curves; }
    // Poses `root`'s objects as the curves give them at `time` (clamped to
    // [0, length]); curves whose path or component is missing are skipped.
    void SampleAnimation(GameObject* root, float time) const;

    // A separate clip with the same name, length, wrap mode, events and curves.
    [[nodiscard]] std::shared_ptr<AnimationClip> Clone() const;
    // Throws FormatException for a malformed document, an unknown property, a
    // negative length or a number that is no finite float; the message names
    // `source` (the file) when given, else the clip.
    [[nodiscard]] static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string name,
                                                              std::string_view source = {});

private:
    static const bool registered;
    float length = 0.0f;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurveBinding> curves;
};

}  // namespace engine
