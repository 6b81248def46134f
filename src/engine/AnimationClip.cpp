/*
 * Builds animation clips from JSON text and poses objects from their curves. Parse rejects
 * malformed entries with an exception naming the clip and passes each curve to SetCurve, which
 * resolves the property name once, to a built-in target or to a float field of a registered
 * component type. SampleAnimation then uses these resolved bindings, evaluating every curve at one
 * clamped time and writing to the object its path leads to. Camera and component values are
 * written at once, while position and rotation are gathered per object and written at the end.
 */
#include "engine/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

using Json = nlohmann::json;

enum class Target { PositionX, PositionY, PositionZ, EulerX, EulerY, EulerZ, FieldOfView, NearClipPlane };

// A binding stores its index into this table. These names are matched before component fields, and
// the match is exact, including case.
constexpr std::array<std::pair<std::string_view, Target>, 8> kProperties{{
    {"localPosition.x", Target::PositionX},
    {"localPosition.y", Target::PositionY},
    {"localPosition.z", Target::PositionZ},
    {"localEulerAngles.x", Target::EulerX},
    {"localEulerAngles.y", Target::EulerY},
    {"localEulerAngles.z", Target::EulerZ},
    {"fieldOfView", Target::FieldOfView},
    {"nearClipPlane", Target::NearClipPlane},
}};

// The built-in property's index; -1 when it is none.
int FindProperty(std::string_view property) {
    for (std::size_t i = 0; i < kProperties.size(); ++i)
        if (kProperties[i].first == property) return static_cast<int>(i);
    return -1;
}

// Null for -1, which marks a binding that is not built in and goes through its component field
// instead.
const Target* BuiltIn(int index) {
    return index >= 0 && index < static_cast<int>(kProperties.size()) ? &kProperties[static_cast<std::size_t>(index)].second
                                                                       : nullptr;
}

// A float field named "<registered component type>.<field>"; none when the
// property names no such field.
struct ComponentField {
    const TypeInfo* type = nullptr;
    const FieldInfo* field = nullptr;
};

ComponentField FindComponentField(std::string_view property) {
    // Splits at the last dot because type names contain dots themselves:
    // "engine.Animation.playAutomatically" gives the type "engine.Animation" and the field
    // "playAutomatically", which is then turned down because it is not a float.
    const std::size_t dot = property.rfind('.');
    // Both sides of the dot must have text, so "x", ".x" and "x." name no field.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == property.size()) return {};
    const TypeInfo* type = TypeRegistry::Find(property.substr(0, dot));
    const FieldInfo* field = type != nullptr ? type->FindField(property.substr(dot + 1)) : nullptr;
    if (field == nullptr || field->get_Kind() != FieldKind::Float) return {};
    return {type, field};
}

void SetComponentField(GameObject* object, const AnimationCurveBinding& binding, float value) {
    // Both are null when SetCurve could not resolve the property; such a curve writes nothing.
    if (binding.componentType == nullptr || binding.componentField == nullptr) return;
    Component* component = object->GetComponent(*binding.componentType);
    if (component == nullptr) return;
    // The component found may be of a type derived from the bound one, so its real type is passed
    // along with it, or the bound type if the real one is not registered.
    const TypeInfo* actual = TypeRegistry::Find(std::type_index(typeid(*component)));
    binding.componentField->Set<float>(component, actual != nullptr ? *actual : *binding.componentType, value);
}

// Never returns, so callers can use a value right after its check without an else branch.
[[noreturn]] void Fail(const std::string& name, const std::string& what) {
    throw FormatException("animation clip '" + name + "': " + what);
}

// Every number of a clip is a finite float: a time or value beyond that would
// stretch the clip without end or pose objects at infinity.
float Number(const Json& value, const std::string& name, const std::string& what) {
    if (!value.is_number()) Fail(name, what + " is not a number");
    const double number = value.get<double>();
    // Checked as a double first: 1e39 is a finite double but lies beyond the largest float.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(name, what + " " + value.dump() + " is out of range");
    return static_cast<float>(number);
}

WrapMode ParseWrap(const Json& value, const std::string& name) {
    static const std::map<std::string, WrapMode, std::less<>> modes{{"Default", WrapMode::Default},
                                                                     {"Once", WrapMode::Once},
                                                                     {"Clamp", WrapMode::Clamp},
                                                                     {"Loop", WrapMode::Loop},
                                                                     {"PingPong", WrapMode::PingPong},
                                                                     {"ClampForever", WrapMode::ClampForever}};
    if (!value.is_string()) Fail(name, "'wrapMode' is not a text");
    // Matches case exactly, so "loop" is an error rather than Loop.
    const auto found = modes.find(value.get_ref<const std::string&>());
    if (found == modes.end()) Fail(name, "unknown wrap mode '" + value.get<std::string>() + "'");
    return found->second;
}

}  // namespace

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    // A curve can lengthen the clip but never shorten it: a 2-second clip grows to 3 for a last
    // key at 3 and stays at 2 for one at 1. This takes the last key as the latest; a curve without
    // keys changes nothing.
    if (!curve.get_keys().empty()) set_length(std::max(length, curve.get_keys().back().time));
    for (AnimationCurveBinding& binding : curves)
        if (binding.path == path && binding.property == property) {
            // The same path and property keep one binding, whose resolved target still holds
            // because the name is unchanged.
            binding.curve = std::move(curve);
            return;
        }
    AnimationCurveBinding binding{std::move(path), std::move(property), std::move(curve)};
    // Resolved here so that sampling needs no name lookups. The lookup reads binding.property, as
    // the parameter was moved from above. A name that matches nothing is still stored, without a
    // target.
    binding.builtIn = FindProperty(binding.property);
    if (binding.builtIn < 0) {
        const ComponentField found = FindComponentField(binding.property);
        binding.componentType = found.type;
        binding.componentField = found.field;
    }
    curves.push_back(std::move(binding));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (root == nullptr || curves.empty()) return;
    // Clamps and does not wrap: time 2.5 in a 2-second clip samples its end. A caller that loops
    // has to wrap the time first.
    const float t = std::clamp(time, 0.0f, length);
    // Euler components of one object are written together, so sampling one of
    // them never disturbs the others through a round trip of the rotation.
    struct Pose {
        Vector3 position;
        Vector3 euler;
        bool positionSet = false;
        bool eulerSet = false;
    };
    std::map<Transform*, Pose> poses;
    for (const AnimationCurveBinding& binding : curves) {
        const Target* target = BuiltIn(binding.builtIn);
        // An empty path means the root itself; a path that finds no child skips just that curve.
        Transform* transform =
            binding.path.empty() ? root->get_transform() : root->get_transform()->Find(binding.path);
        if (transform == nullptr) continue;
        const float value = binding.curve.Evaluate(t);
        if (target == nullptr) {
            SetComponentField(transform->get_gameObject(), binding, value);
            continue;
        }
        if (*target == Target::FieldOfView || *target == Target::NearClipPlane) {
            // An object without a camera is left alone.
            if (Camera* camera = transform->get_gameObject()->GetComponent<Camera>()) {
                if (*target == Target::FieldOfView)
                    camera->set_fieldOfView(value);
                else
                    camera->set_nearClipPlane(value);
            }
            continue;
        }
        // The current pose is read only for the first curve of an object, and later curves add to
        // the same entry. With curves for x and y alone, z keeps the value the object had.
        auto [entry, added] = poses.try_emplace(transform);
        Pose& pose = entry->second;
        if (added) {
            pose.position = transform->get_localPosition();
            pose.euler = transform->get_localEulerAngles();
        }
        switch (*target) {
            case Target::PositionX: pose.position.x = value, pose.positionSet = true; break;
            case Target::PositionY: pose.position.y = value, pose.positionSet = true; break;
            case Target::PositionZ: pose.position.z = value, pose.positionSet = true; break;
            case Target::EulerX: pose.euler.x = value, pose.eulerSet = true; break;
            case Target::EulerY: pose.euler.y = value, pose.eulerSet = true; break;
            case Target::EulerZ: pose.euler.z = value, pose.eulerSet = true; break;
            // Just the two camera targets could come here, and they were handled above.
            default: break;
        }
    }
    for (const auto& [transform, pose] : poses) {
        // The flags keep a clip that only moves an object from writing its rotation back, and the
        // reverse. The map is ordered by address, which does not matter, since each entry sets
        // only local values of its own object.
        if (pose.positionSet) transform->set_localPosition(pose.position);
        if (pose.eulerSet) transform->set_localEulerAngles(pose.euler);
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Clone() const {
    auto copy = Create(get_name(), length, wrapMode);
    copy->events = events;
    // Copied directly rather than through SetCurve, so the resolved targets come along and no
    // names are looked up again.
    copy->curves = curves;
    return copy;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string name, std::string_view source) {
    // Used in error messages only; the clip itself is always called `name`.
    const std::string label = source.empty() ? name : std::string(source);
    const Json document = ParseJsonObject(text, "animation clip '" + label + "'");
    if (!document.contains("length")) Fail(label, "no 'length'");
    const float length = Number(document.at("length"), label, "'length'");
    // Zero is allowed: curves read further down can still lengthen the clip.
    if (length < 0.0f) Fail(label, "'length' is negative");
    auto clip = Create(name, length,
                       document.contains("wrapMode") ? ParseWrap(document.at("wrapMode"), label) : WrapMode::Default);
    if (document.contains("events")) {
        const Json& events = document.at("events");
        if (!events.is_array()) Fail(label, "'events' is not a list");
        for (const Json& event : events) {
            // Checked before the `at` calls below, so a missing entry gives this message rather
            // than the JSON library's own exception. The remaining event values are optional and
            // keep their defaults.
            if (!event.is_object() || !event.contains("time") || !event.contains("function") ||
                !event.at("function").is_string())
                Fail(label, "an event needs a 'time' and a 'function' text");
            AnimationEvent added;
            added.time = Number(event.at("time"), label, "an event's 'time'");
            added.functionName = event.at("function").get<std::string>();
            if (event.contains("float")) added.floatParameter = Number(event.at("float"), label, "an event's 'float'");
            if (event.contains("int")) {
                const Json& value = event.at("int");
                // A number written as 2.0 counts as a floating-point value in JSON parsing and is
                // refused too.
                if (!value.is_number_integer()) Fail(label, "an event's 'int' is not a whole number");
                added.intParameter = value.get<int>();
            }
            if (event.contains("string")) {
                if (!event.at("string").is_string()) Fail(label, "an event's 'string' is not a text");
                added.stringParameter = event.at("string").get<std::string>();
            }
            // Events may be listed in any order, as AddEvent sorts them in.
            clip->AddEvent(std::move(added));
        }
    }
    if (document.contains("curves")) {
        const Json& list = document.at("curves");
        if (!list.is_array()) Fail(label, "'curves' is not a list");
        for (const Json& entry : list) {
            if (!entry.is_object() || !entry.contains("property") || !entry.at("property").is_string() ||
                !entry.contains("keys") || !entry.at("keys").is_array())
                Fail(label, "a curve needs a 'property' text and a 'keys' list");
            const std::string property = entry.at("property").get<std::string>();
            // Has to be checked here because SetCurve accepts an unknown name without complaint,
            // and the curve would then do nothing.
            if (FindProperty(property) < 0 && FindComponentField(property).field == nullptr)
                Fail(label, "unknown property '" + property + "'");
            // Stays empty when no path is given, which makes the curve act on the root.
            std::string path;
            if (entry.contains("path")) {
                if (!entry.at("path").is_string()) Fail(label, "a curve's 'path' is not a text");
                path = entry.at("path").get<std::string>();
            }
            AnimationCurve curve;
            for (const Json& key : entry.at("keys")) {
                if (!key.is_array() || key.size() != 2) Fail(label, "a key is not a [time, value] pair");
                curve.AddKey(
                    Keyframe(Number(key.at(0), label, "a key's time"), Number(key.at(1), label, "a key's value")));
            }
            // Runs only after all keys are in, because a key's smoothed tangent depends on its
            // neighbours.
            for (int i = 0; i < curve.get_length(); ++i) curve.SmoothTangents(i, 0.0f);
            // Of two entries with the same path and property, the later one replaces the earlier
            // curve.
            clip->SetCurve(std::move(path), property, std::move(curve));
        }
    }
    return clip;
}

}  // namespace engine
