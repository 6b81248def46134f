#pragma once

#include <string>

#include "content/ContentFieldInfo.h"

namespace game {

// One asset a content record needs: the asset's name in the bundle name
// table (empty when the field holds none), the record that holds the field,
// and the field.
class ContentDependency {
public:
    ContentDependency(std::string assetName_, std::string folder_, std::string name_, const ContentFieldInfo& field_)
        : assetName(std::move(assetName_)), folder(std::move(folder_)), name(std::move(name_)), field(&field_) {}

    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    [[nodiscard]] const std::string& get_Folder() const { return folder; }
    [[nodiscard]] const std::string& get_Name() const { return name; }
    [[nodiscard]] const ContentFieldInfo& get_Field() const { return *field; }

    // The same asset for a field of the same key (both exact).
    [[nodiscard]] bool Equals(const ContentDependency& other) const {
        return assetName == other.assetName && field->get_Key() == other.field->get_Key();
    }

private:
    std::string assetName;
    std::string folder;
    std::string name;
    const ContentFieldInfo* field;  // owned by the field cache, which lives for the process
};

}  // namespace game
