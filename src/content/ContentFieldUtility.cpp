/*
 * Turns field values from one form into another: editor text or an attribute's default into a
 * typed ContentValue, that value into bytes, and that value into the member of a live object.
 * ContentFieldInfo::ClassOf chooses the branch for texts and defaults, while the two storing
 * methods go by the class kept in the ContentFieldInfo. Defaults run in a chain: the declared one,
 * then the class's own, then ApplyDefaultValue, which handles references itself and hands plain
 * values to StoreValue. No method keeps state, so they can be called in any order.
 */
#include "content/ContentFieldUtility.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "content/ContentIndexFiles.h"
#include "content/ContentStore.h"
#include "core/AsciiCase.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// The result is a view into the caller's characters, so it lives no longer than they do. The casts
// matter because std::isspace is undefined for a negative char, which a UTF-8 byte can be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first: "
    // +7 " parses as 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number. "12abc" stops at 'a', "1.5" as an int32 stops at the
    // point, and an int32 text of 3000000000 is out of range; all three give no value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

const engine::EnumInfo& EnumOf(const engine::FieldType& type) {
    const engine::EnumInfo* info = type.Enum();
    if (info == nullptr)
        throw engine::InvalidOperationException("a content enumeration field's type is not registered");
    return *info;
}

// Names are compared without trimming, unlike numbers and flags, and the first match in member
// order wins.
ContentEnumValue ParseEnum(const engine::EnumInfo& info, std::string_view text) {
    for (const auto& member : info.get_Members())
        if (EqualsIgnoringCase(member.name, text)) return {member.value};
    // An unmatched name still yields a value: the lowest one, or 0 for an enumeration without
    // members. Callers therefore can't tell a misspelt name from the first value.
    return {ContentFieldUtility::FirstEnumValue(info).value_or(0)};
}

}  // namespace

std::string ContentFieldUtility::GetFieldKey(const engine::FieldInfo& field) {
    const auto marks = field.GetCustomAttributes<InspectorFieldAttribute>();
    // With several marks the first one decides. Order 3 gives the key "3"; a negative order falls
    // through to the name.
    if (!marks.empty() && marks.front()->get_Order() >= 0) return std::to_string(marks.front()->get_Order());
    return field.get_Name();
}

bool ContentFieldUtility::IsNumeric(const engine::FieldType& type) {
    return type.kind == engine::FieldKind::Int32 || type.kind == engine::FieldKind::Float;
}

const engine::FieldInfo* ContentFieldUtility::GetSelectorField(const engine::TypeInfo& type) {
    for (const engine::FieldInfo* field : type.GetFields())
        if (!field->GetCustomAttributes<ContentSelectorAttribute>().empty()) return field;
    return nullptr;
}

bool ContentFieldUtility::IsTypeFlagged(const engine::TypeInfo& type) {
    const ContentTypeAttribute* mark = ContentTypeAttribute::Find(type);
    return mark != nullptr && mark->get_SecondFlag();
}

std::vector<std::uint8_t> ContentFieldUtility::Serialize(const ContentValue& value) {
    // None is written as zero bytes and Deserialize turns zero bytes back into none, so the two
    // must change together.
    if (value.IsNone()) return {};
    return ContentIndexFiles::EncodeValue(value);
}

ContentValue ContentFieldUtility::Deserialize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return {};
    return ContentIndexFiles::DecodeValue(bytes, "serialized value");
}

std::optional<std::int64_t> ContentFieldUtility::FirstEnumValue(const engine::EnumInfo& info) {
    const auto& members = info.get_Members();
    if (members.empty()) return std::nullopt;
    // Values list in the order of their unsigned magnitude.
    const auto first = std::min_element(members.begin(), members.end(), [](const auto& a, const auto& b) {
        // The cast puts negative values after all others: for -1, 0 and 2 the result is 0, as -1
        // becomes the largest 64-bit number.
        return static_cast<std::uint64_t>(a.value) < static_cast<std::uint64_t>(b.value);
    });
    return first->value;
}

std::optional<ContentValue> ContentFieldUtility::GetDeclaredDefaultValue(const engine::FieldInfo& field) {
    const auto marks = field.GetCustomAttributes<ContentDefaultAttribute>();
    if (marks.empty()) return std::nullopt;
    const ContentDefaultAttribute::Value& value = marks.front()->get_Value();
    const auto fieldClass = ContentFieldInfo::ClassOf(field.get_Type());
    if (!fieldClass) return std::nullopt;
    switch (*fieldClass) {
        case ContentFieldClass::Int32:
            // std::get_if asks for the exact type and converts nothing, so an int default on a
            // float field counts as not declared and the class's own default applies.
            if (const auto* v = std::get_if<std::int32_t>(&value)) return ContentValue(*v);
            return std::nullopt;
        case ContentFieldClass::Float:
            if (const auto* v = std::get_if<float>(&value)) return ContentValue(*v);
            return std::nullopt;
        case ContentFieldClass::Bool:
            if (const auto* v = std::get_if<bool>(&value)) return ContentValue(*v);
            return std::nullopt;
        // Paths and folders stay plain strings here; ApplyDefaultValue wraps them in ContentPath
        // or ContentFolder when it stores them.
        case ContentFieldClass::String:
        case ContentFieldClass::Path:
        case ContentFieldClass::Folder:
            if (const auto* v = std::get_if<std::string>(&value)) return ContentValue(*v);
            return std::nullopt;
        case ContentFieldClass::Enum:
            // The default of an enumeration is declared by member name. A name that matches no
            // member still counts as declared and gives ParseEnum's fallback.
            if (const auto* v = std::get_if<std::string>(&value))
                return ContentValue(ParseEnum(EnumOf(field.get_Type()), *v));
            return std::nullopt;
        case ContentFieldClass::Asset:
            return std::nullopt;
    }
    return std::nullopt;
}

ContentValue ContentFieldUtility::GetDefaultValue(const engine::FieldInfo& field) {
    if (std::optional<ContentValue> declared = GetDeclaredDefaultValue(field)) return *declared;
    const auto fieldClass = ContentFieldInfo::ClassOf(field.get_Type());
    if (!fieldClass) return {};
    switch (*fieldClass) {
        case ContentFieldClass::Int32:
            return ContentValue(std::int32_t{0});
        case ContentFieldClass::Float:
            return ContentValue(0.0f);
        case ContentFieldClass::Bool:
            return ContentValue(false);
        case ContentFieldClass::String:
        case ContentFieldClass::Path:
        case ContentFieldClass::Folder:
            return ContentValue(std::string());
        case ContentFieldClass::Enum: {
            const auto first = FirstEnumValue(EnumOf(field.get_Type()));
            // An enumeration without members has no first value, so the result is none;
            // ApplyDefaultValue writes 0 in that case.
            return first ? ContentValue(ContentEnumValue{*first}) : ContentValue();
        }
        case ContentFieldClass::Asset:
            return {};
    }
    return {};
}

void ContentFieldUtility::ApplyDefaultValue(const ContentFieldInfo& field, void* instance,
                                            const engine::TypeInfo& instanceType) {
    const engine::FieldInfo& info = field.get_Field();
    const ContentValue value = GetDefaultValue(info);
    // Path, folder and asset fields must be dealt with here, because StoreValue throws for them.
    switch (field.get_Class()) {
        case ContentFieldClass::Path:
            info.Set(instance, instanceType, ContentPath(value.As<std::string>()));
            return;
        case ContentFieldClass::Folder:
            info.Set(instance, instanceType, ContentFolder(value.As<std::string>()));
            return;
        case ContentFieldClass::Asset:
            info.get_Type().ref.set(info.Address(instance, instanceType), nullptr);
            return;
        case ContentFieldClass::Enum:
            // None has to be caught before StoreValue, which asks for a ContentEnumValue and would
            // fail with InvalidCastException.
            if (value.IsNone()) {
                EnumOf(info.get_Type()).Write(info.Address(instance, instanceType), 0);
                return;
            }
            break;
        default:
            break;
    }
    StoreValue(field, instance, instanceType, value);
}

void ContentFieldUtility::StoreValue(const ContentFieldInfo& field, void* instance,
                                     const engine::TypeInfo& instanceType, const ContentValue& value) {
    const engine::FieldInfo& info = field.get_Field();
    switch (field.get_Class()) {
        case ContentFieldClass::Int32:
            info.Set(instance, instanceType, value.As<std::int32_t>());
            return;
        case ContentFieldClass::Float:
            info.Set(instance, instanceType, value.As<float>());
            return;
        case ContentFieldClass::Bool:
            info.Set(instance, instanceType, value.As<bool>());
            return;
        case ContentFieldClass::String:
            // A string field accepts none and stores it as empty text; the other plain classes
            // need a value of their own kind.
            info.Set(instance, instanceType, value.IsNone() ? std::string() : value.As<std::string>());
            return;
        case ContentFieldClass::Enum:
            EnumOf(info.get_Type()).Write(info.Address(instance, instanceType), value.As<ContentEnumValue>().value);
            return;
        default:
            // Path, folder and asset fields end here. ApplyDefaultValue and ContentIndex::Fill
            // both branch on them before they call this method.
            throw engine::InvalidOperationException("content field '" + info.get_Name() +
                                                    "' does not hold a plain value");
    }
}

ContentValue ContentFieldUtility::ConvertText(const std::optional<std::string>& text, const engine::FieldType& type,
                                              bool parseEnums) {
    const auto fieldClass = ContentFieldInfo::ClassOf(type);
    // Absent text becomes none for the classes that keep text, while numbers and flags turn it
    // into 0 or false below.
    const auto textValue = [&] { return text ? ContentValue(*text) : ContentValue(); };
    if (!fieldClass) return textValue();
    switch (*fieldClass) {
        case ContentFieldClass::String:
        case ContentFieldClass::Asset:
        case ContentFieldClass::Path:
        case ContentFieldClass::Folder:
            return textValue();
        case ContentFieldClass::Enum: {
            if (!parseEnums || !text) return textValue();
            const engine::EnumInfo& info = EnumOf(type);
            // Without members ParseEnum could give nothing but 0, so the text is kept instead.
            if (info.get_Members().empty()) return textValue();
            return ContentValue(ParseEnum(info, *text));
        }
        case ContentFieldClass::Int32:
            // " 42 " gives 42, while "4x" and an overflowing number give 0.
            return ContentValue(text ? ParseNumber<std::int32_t>(*text).value_or(0) : std::int32_t{0});
        case ContentFieldClass::Float:
            return ContentValue(text ? ParseNumber<float>(*text).value_or(0.0f) : 0.0f);
        case ContentFieldClass::Bool:
            return ContentValue(text ? ParseBool(*text).value_or(false) : false);
    }
    return textValue();
}

bool ContentFieldUtility::TryGetContentPath(std::string_view assetPath, std::string& path) {
    const std::size_t at = assetPath.find(ContentStore::ContentRootName);
    // Clearing first leaves the result empty on failure. It also means that assetPath must not be
    // a view into path, since it is read again below.
    path.clear();
    if (at == std::string_view::npos) return false;
    std::string_view rest = assetPath.substr(at + ContentStore::ContentRootName.size());
    // Cuts one extension: a rest of "x/y.v2.png" becomes "x/y.v2", and a rest without a dot stays
    // whole.
    if (const std::size_t dot = rest.rfind('.'); dot != std::string_view::npos) rest = rest.substr(0, dot);
    path = std::string(rest);
    return true;
}

}  // namespace game
