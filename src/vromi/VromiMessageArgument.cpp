/*
 * Turns one message argument into a kind with a text or an object, and back again. SetValue sorts
 * an incoming std::any by its exact type and hands plain values to the typed setters, which meet
 * in SetText; engine objects go to the reference instead. Reading runs the other way: GetValue
 * picks a getter by kind, and the getter parses the text anew. Invoke and the SendMessage with an
 * argument read it through Or, so null needs no check there.
 */
#include "vromi/VromiMessageArgument.h"

#include <string_view>
#include <vector>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "storage/ValueText.h"

namespace game {

namespace {

[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::RegisterEnum<VromiMessageArgumentKind>(
        "VromiMessageArgumentKind",
        {{"None", VromiMessageArgumentKind::None}, {"Bool", VromiMessageArgumentKind::Bool},
         {"Int", VromiMessageArgumentKind::Int}, {"Float", VromiMessageArgumentKind::Float},
         {"String", VromiMessageArgumentKind::String}, {"Vector2", VromiMessageArgumentKind::Vector2},
         {"Vector3", VromiMessageArgumentKind::Vector3}, {"Quaternion", VromiMessageArgumentKind::Quaternion},
         {"Color", VromiMessageArgumentKind::Color}, {"Object", VromiMessageArgumentKind::Object}});
    engine::TypeRegistry::Register<VromiMessageArgument>("VromiMessageArgument")
        .Field("kind", &VromiMessageArgument::kind)
        .Field("text", &VromiMessageArgument::text)
        .Field("object", &VromiMessageArgument::object);
    return true;
}();

// The separators of the engine's text forms: "(x, y)" and "RGBA(r, g, b, a)".
// Every separator character splits, so empty pieces count and the numbers
// stand at the odd positions.
constexpr std::string_view kVectorSeparators = "(), ";
// The leading RGBA becomes piece 0, an even position that ReadNumbers skips: "RGBA(1, 0, 0, 1)"
// splits into RGBA, 1, empty, 0, empty, 0, empty, 1, empty, nine pieces in all.
constexpr std::string_view kColorSeparators = "(), ";

// The pieces are views into text, so they live no longer than its characters. "(1, 2)" has four
// separators and gives five pieces: empty, 1, empty, 2, empty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (separators.find(text[i]) == std::string_view::npos) continue;
        pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // The rest after the last separator counts even when empty, so n separators give n + 1 pieces.
    pieces.push_back(text.substr(start));
    return pieces;
}

// The numbers at the odd positions of a text of exactly `count` pieces; false otherwise.
bool ReadNumbers(std::string_view text, std::string_view separators, std::size_t count, float* out) {
    const std::vector<std::string_view> pieces = Split(text, separators);
    // The exact count is the format check: "(1,2)" without the space gives four pieces and is
    // refused before anything is written to out.
    if (pieces.size() != count) return false;
    for (std::size_t i = 1; i < count; i += 2) out[i / 2] = ValueText<float>::FromText(pieces[i]);
    return true;
}

// std::any_cast matches the stored type exactly and knows no base classes, so a pointer to a class
// derived from Component has to be converted to one of these three before it goes into the any.
// Null comes back both for a stored null pointer and for another type; HoldsObject tells the two
// apart.
engine::Object* ObjectOf(const std::any& value) {
    if (const auto* object = std::any_cast<engine::Object*>(&value)) return *object;
    if (const auto* gameObject = std::any_cast<engine::GameObject*>(&value)) return *gameObject;
    if (const auto* component = std::any_cast<engine::Component*>(&value)) return *component;
    return nullptr;
}

bool HoldsObject(const std::any& value) {
    const std::type_info& type = value.type();
    return type == typeid(engine::Object*) || type == typeid(engine::GameObject*) || type == typeid(engine::Component*);
}

}  // namespace

// Compares exact types, so a double or an unsigned integer is None, as is an empty any, whose type
// is void.
VromiMessageArgumentKind VromiMessageArgument::KindOf(const std::any& value) {
    if (HoldsObject(value)) return VromiMessageArgumentKind::Object;
    const std::type_info& type = value.type();
    if (type == typeid(bool)) return VromiMessageArgumentKind::Bool;
    if (type == typeid(std::int32_t)) return VromiMessageArgumentKind::Int;
    if (type == typeid(float)) return VromiMessageArgumentKind::Float;
    if (type == typeid(std::string) || type == typeid(const char*)) return VromiMessageArgumentKind::String;
    if (type == typeid(engine::Vector2)) return VromiMessageArgumentKind::Vector2;
    if (type == typeid(engine::Vector3)) return VromiMessageArgumentKind::Vector3;
    if (type == typeid(engine::Quaternion)) return VromiMessageArgumentKind::Quaternion;
    if (type == typeid(engine::Color)) return VromiMessageArgumentKind::Color;
    return VromiMessageArgumentKind::None;
}

void VromiMessageArgument::SetValue(const std::any& value) {
    // KindOf looks at the type alone and calls a null pointer an Object, so null has to be caught
    // here, before the switch.
    if (!value.has_value() || (HoldsObject(value) && ObjectOf(value) == nullptr)) {
        kind = VromiMessageArgumentKind::None;
        text.clear();
        object = nullptr;
        return;
    }
    switch (KindOf(value)) {
        case VromiMessageArgumentKind::Object:
            kind = VromiMessageArgumentKind::Object;
            object = ObjectOf(value);
            return;
        case VromiMessageArgumentKind::Bool: SetBool(std::any_cast<bool>(value)); return;
        case VromiMessageArgumentKind::Int: SetInt(std::any_cast<std::int32_t>(value)); return;
        case VromiMessageArgumentKind::Float: SetFloat(std::any_cast<float>(value)); return;
        case VromiMessageArgumentKind::String:
            // Both string forms share the kind. The pointer cast gives null when the any holds a
            // std::string; a null literal must not reach std::string's constructor.
            if (const auto* literal = std::any_cast<const char*>(&value))
                SetString(*literal != nullptr ? *literal : "");
            else
                SetString(std::any_cast<std::string>(value));
            return;
        case VromiMessageArgumentKind::Vector2: SetVector2(std::any_cast<engine::Vector2>(value)); return;
        case VromiMessageArgumentKind::Vector3: SetVector3(std::any_cast<engine::Vector3>(value)); return;
        case VromiMessageArgumentKind::Quaternion: SetQuaternion(std::any_cast<engine::Quaternion>(value)); return;
        case VromiMessageArgumentKind::Color: SetColor(std::any_cast<engine::Color>(value)); return;
        case VromiMessageArgumentKind::None: kind = VromiMessageArgumentKind::None; return;
    }
}

// Common end of the plain setters. It leaves object alone, so a reference set earlier stays
// stored, and kind decides which field GetValue reads.
void VromiMessageArgument::SetText(VromiMessageArgumentKind valueKind, std::string value) {
    kind = valueKind;
    text = std::move(value);
}

void VromiMessageArgument::SetBool(bool value) { SetText(VromiMessageArgumentKind::Bool, value ? "True" : "False"); }
void VromiMessageArgument::SetInt(std::int32_t value) {
    SetText(VromiMessageArgumentKind::Int, ValueText<std::int32_t>::ToText(value));
}
void VromiMessageArgument::SetFloat(float value) {
    SetText(VromiMessageArgumentKind::Float, ValueText<float>::ToText(value));
}
void VromiMessageArgument::SetString(std::string value) { SetText(VromiMessageArgumentKind::String, std::move(value)); }
void VromiMessageArgument::SetVector2(const engine::Vector2& value) {
    SetText(VromiMessageArgumentKind::Vector2, value.ToString());
}
void VromiMessageArgument::SetVector3(const engine::Vector3& value) {
    SetText(VromiMessageArgumentKind::Vector3, value.ToString());
}
void VromiMessageArgument::SetQuaternion(const engine::Quaternion& value) {
    SetText(VromiMessageArgumentKind::Quaternion, value.ToString());
}
void VromiMessageArgument::SetColor(const engine::Color& value) {
    SetText(VromiMessageArgumentKind::Color, value.ToString());
}
// The any holds the pointer as engine::Object*, the type ObjectOf tries first; null becomes an
// empty any, which makes SetValue clear the argument.
void VromiMessageArgument::SetObject(engine::Object* value) { SetValue(value != nullptr ? std::any(value) : std::any()); }

// This and the other typed getters go by the text and ignore kind, so "12" written by SetString
// also reads as the integer 12.
bool VromiMessageArgument::GetBool() const { return text.empty() ? false : ValueText<bool>::FromText(text); }

std::int32_t VromiMessageArgument::GetInt() const {
    return text.empty() ? 0 : ValueText<std::int32_t>::FromText(text);
}

float VromiMessageArgument::GetFloat() const { return text.empty() ? 0.0f : ValueText<float>::FromText(text); }

engine::Vector2 VromiMessageArgument::GetVector2() const {
    float v[2] = {};
    // Two numbers stand between four separators, hence five pieces; three need seven and four need
    // nine.
    if (text.empty() || !ReadNumbers(text, kVectorSeparators, 5, v)) return {0.0f, 0.0f};
    return {v[0], v[1]};
}

engine::Vector3 VromiMessageArgument::GetVector3() const {
    float v[3] = {};
    if (text.empty() || !ReadNumbers(text, kVectorSeparators, 7, v)) return {0.0f, 0.0f, 0.0f};
    return {v[0], v[1], v[2]};
}

engine::Quaternion VromiMessageArgument::GetQuaternion() const {
    float v[4] = {};
    if (text.empty() || !ReadNumbers(text, kVectorSeparators, 9, v)) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {v[0], v[1], v[2], v[3]};
}

engine::Color VromiMessageArgument::GetColor() const {
    float v[4] = {};
    if (text.empty() || !ReadNumbers(text, kColorSeparators, 9, v)) return {1.0f, 1.0f, 1.0f, 1.0f};
    return {v[0], v[1], v[2], v[3]};
}

// The any holds a std::string for String even when a const char* was set, and an engine::Object*
// for Object whichever pointer type came in.
std::any VromiMessageArgument::GetValue() const {
    switch (kind) {
        case VromiMessageArgumentKind::Bool: return GetBool();
        case VromiMessageArgumentKind::Int: return GetInt();
        case VromiMessageArgumentKind::Float: return GetFloat();
        case VromiMessageArgumentKind::String: return GetString();
        case VromiMessageArgumentKind::Vector2: return GetVector2();
        case VromiMessageArgumentKind::Vector3: return GetVector3();
        case VromiMessageArgumentKind::Quaternion: return GetQuaternion();
        case VromiMessageArgumentKind::Color: return GetColor();
        case VromiMessageArgumentKind::Object: return GetObject();
        default: return {};
    }
}

// The shared empty argument is built on first use and is const, so no caller can alter what the
// next one reads.
const VromiMessageArgument& VromiMessageArgument::Or(const VromiMessageArgument* argument) {
    static const VromiMessageArgument empty;
    return argument != nullptr ? *argument : empty;
}

// The action runs even for a null argument and must hold a function: calling an empty
// std::function throws std::bad_function_call.
void VromiMessageArgument::Invoke(const VromiMessageArgument* argument,
                                  const std::function<void(const std::any&)>& action) {
    action(GetValue(argument));
}

// "Play(int)" gives "Play"; a name without '(' comes back unchanged.
std::string VromiMessageArgument::StripArguments(const std::string& methodName) {
    const std::size_t open = methodName.find('(');
    return open == std::string::npos ? methodName : methodName.substr(0, open);
}

void VromiMessageArgument::SendMessage(engine::GameObject* target, const std::string& methodName) {
    if (target == nullptr || methodName.empty() || !engine::Application::get_isPlaying()) return;
    target->SendMessage(StripArguments(methodName), engine::SendMessageOptions::DontRequireReceiver);
}

void VromiMessageArgument::SendMessage(engine::GameObject* target, const std::string& methodName,
                                       const VromiMessageArgument* argument) {
    if (target == nullptr || methodName.empty() || !engine::Application::get_isPlaying()) return;
    target->SendMessage(StripArguments(methodName), GetValue(argument),
                        engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace game
