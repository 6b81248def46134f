#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

enum class VromiMessageArgumentKind : std::int32_t {
    None = 0,
    Bool = 1,
    Int = 2,
    Float = 3,
    String = 4,
    Vector2 = 5,
    Vector3 = 6,
    Quaternion = 7,
    Color = 8,
    Object = 9,
};

// One argument of an engine message, kept in a savable form: a kind, the text
// form of a plain value, or an engine object. The text is parsed back on every
// read, so a hand-edited text that does not parse reads as the kind's fallback
// (composite kinds) or throws engine::FormatException (bool, int, float).
class VromiMessageArgument {
public:
    VromiMessageArgumentKind kind = VromiMessageArgumentKind::None;
    std::string text;
    engine::Ref<engine::Object> object;

    // construction
    VromiMessageArgument() = default;
    explicit VromiMessageArgument(bool value) { SetBool(value); }
    explicit VromiMessageArgument(std::int32_t value) { SetInt(value); }
    explicit VromiMessageArgument(float value) { SetFloat(value); }
    explicit VromiMessageArgument(std::string value) { SetString(std::move(value)); }
    explicit VromiMessageArgument(const char* value) { SetString(value); }
    explicit VromiMessageArgument(const engine::Vector2& value) { SetVector2(value); }
    explicit VromiMessageArgument(const engine::Vector3& value) { SetVector3(value); }
    explicit VromiMessageArgument(const engine::Quaternion& value) { SetQuaternion(value); }
    explicit VromiMessageArgument(const engine::Color& value) { SetColor(value); }
    explicit VromiMessageArgument(engine::Object* value) { SetObject(value); }
    template <class T>
    [[nodiscard]] static VromiMessageArgument From(T value) {
        return VromiMessageArgument(std::move(value));
    }

    // writing
    // An empty value clears all three fields; an engine object (held as a
    // pointer to engine::Object, GameObject or Component) goes to `object`,
    // a plain value to `text`; the other field keeps its content. A value of
    // any other type leaves the kind None.
    void SetValue(const std::any& value);
    void SetBool(bool value);
    void SetInt(std::int32_t value);
    void SetFloat(float value);
    void SetString(std::string value);
    void SetVector2(const engine::Vector2& value);
    void SetVector3(const engine::Vector3& value);
    void SetQuaternion(const engine::Quaternion& value);
    void SetColor(const engine::Color& value);
    // A null object clears the argument.
    void SetObject(engine::Object* value);

    // reading
    // An empty text reads as false, 0 and 0; other text that does not parse throws engine::FormatException.
    [[nodiscard]] bool GetBool() const;
    [[nodiscard]] std::int32_t GetInt() const;
    [[nodiscard]] float GetFloat() const;
    [[nodiscard]] std::string GetString() const { return text; }
    // Zero (opaque white for the colour) unless the text holds the engine's text form.
    [[nodiscard]] engine::Vector2 GetVector2() const;
    [[nodiscard]] engine::Vector3 GetVector3() const;
    [[nodiscard]] engine::Quaternion GetQuaternion() const;
    [[nodiscard]] engine::Color GetColor() const;
    [[nodiscard]] engine::Object* GetObject() const { return object.get(); }
    // The typed value of the kind (an engine::Object* for kind Object); empty for None.
    [[nodiscard]] std::any GetValue() const;
    // The same reads of an argument; a null one reads as an empty argument.
    [[nodiscard]] static bool GetBool(const VromiMessageArgument* argument) { return Or(argument).GetBool(); }
    [[nodiscard]] static std::int32_t GetInt(const VromiMessageArgument* argument) { return Or(argument).GetInt(); }
    [[nodiscard]] static float GetFloat(const VromiMessageArgument* argument) { return Or(argument).GetFloat(); }
    [[nodiscard]] static std::string GetString(const VromiMessageArgument* argument) {
        return Or(argument).GetString();
    }
    [[nodiscard]] static engine::Vector2 GetVector2(const VromiMessageArgument* argument) {
        return Or(argument).GetVector2();
    }
    [[nodiscard]] static engine::Vector3 GetVector3(const VromiMessageArgument* argument) {
        return Or(argument).GetVector3();
    }
    [[nodiscard]] static engine::Quaternion GetQuaternion(const VromiMessageArgument* argument) {
        return Or(argument).GetQuaternion();
    }
    [[nodiscard]] static engine::Color GetColor(const VromiMessageArgument* argument) {
        return Or(argument).GetColor();
    }
    [[nodiscard]] static engine::Object* GetObject(const VromiMessageArgument* argument) {
        return Or(argument).GetObject();
    }
    [[nodiscard]] static std::any GetValue(const VromiMessageArgument* argument) { return Or(argument).GetValue(); }

    // The kind of a value's type: engine objects (pointers as SetValue takes them) are Object.
    [[nodiscard]] static VromiMessageArgumentKind KindOf(const std::any& value);
    // Calls the action with the argument's value (empty for a null argument).
    static void Invoke(const VromiMessageArgument* argument, const std::function<void(const std::any&)>& action);

    // sending
    // The name before its first '(' (editors show methods with their parameters).
    [[nodiscard]] static std::string StripArguments(const std::string& methodName);
    // While playing, sends the stripped method to the live target, no receiver
    // required; nothing for an empty name.
    static void SendMessage(engine::GameObject* target, const std::string& methodName);
    // The same with the argument's value (none for a null argument).
    static void SendMessage(engine::GameObject* target, const std::string& methodName,
                            const VromiMessageArgument* argument);

private:
    static const VromiMessageArgument& Or(const VromiMessageArgument* argument);
    void SetText(VromiMessageArgumentKind valueKind, std::string value);
};

}  // namespace game
