#pragma once

#include <string>
#include <string_view>

#include "engine/ScriptableObject.h"

namespace game {

// A listing of content placements: a key and a comma-separated list of
// placement names.
class PlacementListingRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_PlacementNames() const { return placementNames; }
    void set_PlacementNames(std::string value) { placementNames = std::move(value); }

    // True when one comma-separated part of the name list, trimmed of white
    // space, equals `name`.
    [[nodiscard]] bool ListsPlacement(std::string_view name) const;

private:
    static const bool registered;
    std::string key;
    std::string placementNames;
};

}  // namespace game
