#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Attribute.h"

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

}  // namespace game
