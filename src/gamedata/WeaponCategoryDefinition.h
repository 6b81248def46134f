#pragma once

#include <cstdint>
#include <string>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// A weapon category, matched by its number against a weapon's category and
// keyed by its content id.
class WeaponCategoryDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_CategoryNumber() const { return categoryNumber; }
    void set_CategoryNumber(std::int32_t value) { categoryNumber = value; }
    // Localised by the store and weapon screens.
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] engine::Object* get_Icon() const { return icon.get(); }
    [[nodiscard]] bool get_Flag() const { return flag; }
    // The table key: the content id.
    [[nodiscard]] const std::string& GetKey() const { return GetId(); }

private:
    static const bool registered;
    std::int32_t categoryNumber = 0;
    std::string nameKey;
    engine::Ref<engine::Object> icon;
    bool flag = false;
};

}  // namespace game
