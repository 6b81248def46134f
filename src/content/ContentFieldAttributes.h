#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/Attribute.h"

namespace engine {
class TypeInfo;
}

namespace game {

// Presentation settings of a serialized field for the editor's inspector, and
// the two content settings the content field cache copies into its field
// descriptions. Attach with TypeInfo::With<InspectorFieldAttribute>(...);
// declarations set any subset through the chained setters:
//   .With<InspectorFieldAttribute>(InspectorFieldAttribute().set_Order(3).set_Width(150))
class InspectorFieldAttribute : public engine::Attribute {
public:
    // The width a field gets when its declaration sets none.
    static constexpr std::int32_t DefaultWidth = 100;

    InspectorFieldAttribute() = default;

    // Sort order; 0 or more makes its decimal text the field's content key
    // in place of the field's name.
    [[nodiscard]] std::int32_t get_Order() const { return order; }
    InspectorFieldAttribute& set_Order(std::int32_t value) {
        order = value;
        return *this;
    }
    [[nodiscard]] std::int32_t get_Width() const { return width; }
    InspectorFieldAttribute& set_Width(std::int32_t value) {
        width = value;
        return *this;
    }
    // The field's asset comes from the per-device resource cache, not from asset bundles.
    [[nodiscard]] bool get_UseDeviceResource() const { return useDeviceResource; }
    InspectorFieldAttribute& set_UseDeviceResource(bool value) {
        useDeviceResource = value;
        return *this;
    }
    [[nodiscard]] const std::string& get_Tooltip() const { return tooltip; }
    InspectorFieldAttribute& set_Tooltip(std::string value) {
        tooltip = std::move(value);
        return *this;
    }
    // Editor-only; the running game never reads it.
    [[nodiscard]] bool get_SecondOption() const { return secondOption; }
    InspectorFieldAttribute& set_SecondOption(bool value) {
        secondOption = value;
        return *this;
    }
    // Bit mask of the load groups the field's asset belongs to.
    [[nodiscard]] std::int32_t get_LoadGroups() const { return loadGroups; }
    InspectorFieldAttribute& set_LoadGroups(std::int32_t value) {
        loadGroups = value;
        return *this;
    }

private:
    std::int32_t order = -1;
    std::int32_t width = DefaultWidth;
    bool useDeviceResource = false;
    std::string tooltip;
    bool secondOption = false;
    std::int32_t loadGroups = 2;
};

// On ContentPath and ContentFolder fields: the class of the records the path
// names (its registered name); with `skip` set, dependency resolution does not
// follow the reference.
class ContentReferenceAttribute : public engine::Attribute {
public:
    ContentReferenceAttribute(std::string referencedClass_, bool skip_ = false)
        : referencedClass(std::move(referencedClass_)), skip(skip_) {}
    [[nodiscard]] const std::string& get_ReferencedClass() const { return referencedClass; }
    [[nodiscard]] bool get_Skip() const { return skip; }

private:
    std::string referencedClass;
    bool skip;
};

// The value a field takes when the content index holds none for it: an int32,
// a float, a bool, or a text (for ContentPath, ContentFolder and enumeration fields).
class ContentDefaultAttribute : public engine::Attribute {
public:
    using Value = std::variant<std::int32_t, float, bool, std::string>;
    explicit ContentDefaultAttribute(std::int32_t v) : value(v) {}
    explicit ContentDefaultAttribute(float v) : value(v) {}
    explicit ContentDefaultAttribute(bool v) : value(v) {}
    explicit ContentDefaultAttribute(std::string v) : value(std::move(v)) {}
    explicit ContentDefaultAttribute(const char* v) : value(std::string(v)) {}
    [[nodiscard]] const Value& get_Value() const { return value; }

private:
    Value value;
};

// The enumeration folder whose names the editor offers for the field.
class ContentEnumAttribute : public engine::Attribute {
public:
    explicit ContentEnumAttribute(std::string folder_) : folder(std::move(folder_)) {}
    [[nodiscard]] const std::string& get_Folder() const { return folder; }

private:
    std::string folder;
};

// Texts and numbers the editor's content inspector shares.
struct InspectorConstants {
    static constexpr std::int32_t LabelWidth = 59;
    static constexpr std::string_view NoneText = "(none)";
    static constexpr std::string_view SelectText = "Select...";
    static constexpr std::string_view MissingText = "(missing)";
};

// On fields chosen from content: the record class and an enumeration folder
// (a music event or sound theme list, say) the editor picks from.
class ContentSelectorAttribute : public engine::Attribute {
public:
    ContentSelectorAttribute() = default;
    ContentSelectorAttribute(std::int32_t width_, std::string recordClass_, std::string listName_)
        : width(width_), recordClass(std::move(recordClass_)), listName(std::move(listName_)) {}
    [[nodiscard]] std::int32_t get_Width() const { return width; }
    [[nodiscard]] const std::string& get_RecordClass() const { return recordClass; }
    [[nodiscard]] const std::string& get_ListName() const { return listName; }
    [[nodiscard]] const std::string& get_Label() const { return label; }

private:
    std::int32_t width = InspectorFieldAttribute::DefaultWidth;
    std::string recordClass;
    std::string listName;
    std::string label{InspectorConstants::SelectText};
};

// Editor information about a content class. Classes carry at most one; the
// type registry has no class marks, so this keeps its own table by registered
// class name (attached from the class's registration).
class ContentTypeAttribute {
public:
    ContentTypeAttribute() = default;
    ContentTypeAttribute(std::string displayName_, std::string category_ = {}, std::string description_ = {})
        : displayName(std::move(displayName_)), category(std::move(category_)), description(std::move(description_)) {}

    [[nodiscard]] bool get_Flag() const { return flag; }
    ContentTypeAttribute& set_Flag(bool value) {
        flag = value;
        return *this;
    }
    [[nodiscard]] const std::string& get_DisplayName() const { return displayName; }
    [[nodiscard]] bool get_SecondFlag() const { return secondFlag; }
    ContentTypeAttribute& set_SecondFlag(bool value) {
        secondFlag = value;
        return *this;
    }
    [[nodiscard]] const std::string& get_Category() const { return category; }
    [[nodiscard]] const std::string& get_Description() const { return description; }

    // the class table
    // Attaches (or replaces) the mark of the class registered under `fullName`.
    static void Attach(std::string fullName, ContentTypeAttribute attribute);
    // The class's mark, or null.
    [[nodiscard]] static const ContentTypeAttribute* Find(const engine::TypeInfo& type);

private:
    bool flag = false;
    std::string displayName;
    bool secondFlag = false;
    std::string category;
    std::string description;
};

}  // namespace game
