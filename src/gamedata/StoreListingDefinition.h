#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gamedata/NamedDefinition.h"

namespace game {

// An entry of a store screen: a store item, or a group of further listings
// (no store item id). It belongs to every listing group its group keys name.
class StoreListingDefinition : public NamedDefinition {
public:
    // Either separates group keys.
    static constexpr std::string_view kGroupKeySeparators[] = {",", ";"};

    [[nodiscard]] const std::string& get_GroupKeys() const { return groupKeys; }
    void set_GroupKeys(std::string value) { groupKeys = std::move(value); }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) { storeItemId = std::move(value); }

    // The group keys split at either separator, empty parts dropped.
    [[nodiscard]] std::vector<std::string> EnumerateGroupKeys() const;
    [[nodiscard]] bool IsGroup() const { return storeItemId.empty(); }

private:
    static const bool registered;
    std::string groupKeys;
    std::string storeItemId;
};

}  // namespace game
