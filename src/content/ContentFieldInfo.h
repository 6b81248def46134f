#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class FieldInfo;
struct FieldType;
}  // namespace engine

namespace game {

// What a content field holds, as the content index stores it.
enum class ContentFieldClass {
    Int32,
    Float,
    String,
    Bool,
    Enum,
    Path,    // ContentPath: one record
    Folder,  // ContentFolder: every record of a folder
    Asset,   // a Ref to an engine object class (not Object itself)
};

// One field of a content class as the content index, its builder and the
// content assets see it.
class ContentFieldInfo {
public:
    ContentFieldInfo(const engine::FieldInfo& field, ContentFieldClass fieldClass);

    [[nodiscard]] const engine::FieldInfo& get_Field() const { return *field; }
    [[nodiscard]] ContentFieldClass get_Class() const { return fieldClass; }
    // The field's name, or the decimal text of its inspector order when that is 0 or more.
    [[nodiscard]] const std::string& get_Key() const { return key; }
    // The field's asset comes from the per-device resource cache instead of asset bundles.
    [[nodiscard]] bool get_UseDeviceResource() const { return useDeviceResource; }
    // Load groups of the field's asset (0 without an inspector mark).
    [[nodiscard]] std::int32_t get_LoadGroups() const { return loadGroups; }

    // The content class a field type stands for; none for unsupported types.
    [[nodiscard]] static std::optional<ContentFieldClass> ClassOf(const engine::FieldType& type);

private:
    const engine::FieldInfo* field;
    ContentFieldClass fieldClass;
    std::string key;
    bool useDeviceResource = false;
    std::int32_t loadGroups = 0;
};

}  // namespace game
