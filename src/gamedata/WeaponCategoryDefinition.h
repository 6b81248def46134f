#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A weapon category, matched by its number against a weapon's category.
class WeaponCategoryDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_CategoryNumber() const { return categoryNumber; }
    void set_CategoryNumber(std::int32_t value) { categoryNumber = value; }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }

private:
    static const bool registered;
    std::int32_t categoryNumber = 0;
    std::string nameKey;
};

}  // namespace game
