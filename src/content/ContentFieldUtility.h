#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/ContentFieldAttributes.h"
#include "content/ContentFieldInfo.h"
#include "content/ContentFolder.h"
#include "content/ContentPath.h"
#include "content/ContentValue.h"
#include "engine/TypeRegistry.h"

namespace game {

// The value rules of content fields: keys, defaults, and the conversion of the
// editor's texts into typed values.
class ContentFieldUtility {
public:
    // keys and classes
    [[nodiscard]] static std::string GetFieldKey(const engine::FieldInfo& field);
    [[nodiscard]] static bool IsSupportedFieldClass(const engine::FieldType& type) {
        return ContentFieldInfo::ClassOf(type).has_value();
    }
    // int32 and float.
    [[nodiscard]] static bool IsNumeric(const engine::FieldType& type);
    // The first field (registry order) marked with ContentSelectorAttribute, or null.
    [[nodiscard]] static const engine::FieldInfo* GetSelectorField(const engine::TypeInfo& type);
    // The second flag of the class's ContentTypeAttribute; false without one.
    [[nodiscard]] static bool IsTypeFlagged(const engine::TypeInfo& type);

    // binary form of a value (that of the content index files)
    // No bytes for no value.
    [[nodiscard]] static std::vector<std::uint8_t> Serialize(const ContentValue& value);
    // No value for no bytes; FormatException for bytes of another form.
    [[nodiscard]] static ContentValue Deserialize(const std::vector<std::uint8_t>& bytes);

    // defaults
    // The field's ContentDefaultAttribute value when it suits the field: the
    // same class, or a text for a ContentPath, ContentFolder or enumeration field.
    [[nodiscard]] static std::optional<ContentValue> GetDeclaredDefaultValue(const engine::FieldInfo& field);
    // The declared default; else the empty string, the enumeration's first
    // value, a default value or path, or none (asset fields).
    [[nodiscard]] static ContentValue GetDefaultValue(const engine::FieldInfo& field);
    // Stores GetDefaultValue into the field of `instance` (an object of `instanceType`).
    static void ApplyDefaultValue(const ContentFieldInfo& field, void* instance, const engine::TypeInfo& instanceType);
    // The declared default of the first field of `type` whose name or inspector
    // order text equals the key and that declares one, as T; T's own default otherwise.
    template <class T>
    [[nodiscard]] static T GetDeclaredDefault(const engine::TypeInfo* type, std::string_view fieldKey);
    // The empty string, zero, an empty path: what a field of T holds by default.
    template <class T>
    [[nodiscard]] static T GetDefault() {
        return T{};
    }

    // values
    // Stores an index value into a field of int32, float, bool, string or
    // enumeration class; InvalidCastException when the value is of another kind.
    static void StoreValue(const ContentFieldInfo& field, void* instance, const engine::TypeInfo& instanceType,
                           const ContentValue& value);
    // The typed value of an editor text: texts stay texts for string, asset,
    // path and folder fields (and enumerations unless parseEnums); an
    // enumeration value by name ignoring case (its first value when none
    // matches); numbers and flags parsed, their default when empty or unparsable.
    [[nodiscard]] static ContentValue ConvertText(const std::optional<std::string>& text, const engine::FieldType& type,
                                                  bool parseEnums);
    // An int32, float, bool or string from a text as ConvertText gives it (an
    // unparsable number is 0); the fallback for no text or a converted value
    // that is not a T (an enumeration's text).
    template <class T>
    [[nodiscard]] static T Convert(const std::optional<std::string>& text, T fallback);
    // The enumeration's first value (by value order); none without values.
    [[nodiscard]] static std::optional<std::int64_t> FirstEnumValue(const engine::EnumInfo& info);

    // asset paths
    // The text after the first occurrence of the content root name, cut before
    // its last '.'; false when the asset path does not hold the root name.
    [[nodiscard]] static bool TryGetContentPath(std::string_view assetPath, std::string& path);

    ContentFieldUtility() = delete;

private:
    template <class T>
    [[nodiscard]] static std::optional<T> FromValue(const ContentValue& value);
};

template <class T>
std::optional<T> ContentFieldUtility::FromValue(const ContentValue& value) {
    if constexpr (std::is_same_v<T, ContentPath> || std::is_same_v<T, ContentFolder>) {
        if (value.Is<std::string>()) return T(value.As<std::string>());
    } else if constexpr (std::is_enum_v<T>) {
        if (value.Is<ContentEnumValue>()) return static_cast<T>(value.As<ContentEnumValue>().value);
    } else {
        if (value.Is<T>()) return value.As<T>();
    }
    return std::nullopt;
}

template <class T>
T ContentFieldUtility::GetDeclaredDefault(const engine::TypeInfo* type, std::string_view fieldKey) {
    if (type != nullptr) {
        for (const engine::FieldInfo* field : type->GetFields()) {
            const auto marks = field->GetCustomAttributes<InspectorFieldAttribute>();
            const bool named = field->get_Name() == fieldKey ||
                               (!marks.empty() && std::to_string(marks.front()->get_Order()) == fieldKey);
            if (!named) continue;
            const std::optional<ContentValue> declared = GetDeclaredDefaultValue(*field);
            if (!declared) continue;
            if (std::optional<T> typed = FromValue<T>(*declared)) return *typed;
        }
    }
    return GetDefault<T>();
}

template <class T>
T ContentFieldUtility::Convert(const std::optional<std::string>& text, T fallback) {
    if (!text) return fallback;
    const ContentValue converted = ConvertText(text, engine::FieldTraits<T>::Make(), false);
    if (std::optional<T> typed = FromValue<T>(converted)) return *typed;
    return fallback;
}

}  // namespace game
