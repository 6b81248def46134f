#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/WeaponDefinition.h"

namespace game {

// One module slot of a weapon record: the optional parts that fit it, all of
// the slot's own category, in load order.
class WeaponModuleSlot {
public:
    explicit WeaponModuleSlot(std::int32_t category_) : category(category_) {}

    [[nodiscard]] std::int32_t get_Category() const { return category; }
    // Adds a part of this slot's category; false (nothing added) for null or a
    // part of another category.
    bool AddOption(std::shared_ptr<WeaponDefinition> part);
    // The parts, in load order.
    [[nodiscard]] std::vector<WeaponDefinition*> EnumerateOptions() const;

private:
    std::int32_t category;
    std::vector<std::shared_ptr<WeaponDefinition>> options;
};

}  // namespace game
