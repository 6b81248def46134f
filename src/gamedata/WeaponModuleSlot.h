#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gamedata/WeaponDefinition.h"

namespace game {

// One module slot of a weapon record: the optional parts that fit it, all of
// the slot's own category, in load order.
class WeaponModuleSlot {
public:
    // Slot 0 fails an assertion (and the slot is still made).
    explicit WeaponModuleSlot(std::int32_t category_);

    [[nodiscard]] std::int32_t get_Category() const { return category; }
    // The slot number (1..18), which is the category of the parts that fit it.
    [[nodiscard]] std::int32_t get_Id() const { return category; }
    [[nodiscard]] int get_OptionCount() const { return static_cast<int>(options.size()); }
    // The index of the best (last) option; -1 for a slot without options.
    [[nodiscard]] int get_LastOptionIndex() const { return get_OptionCount() - 1; }
    // The option at `index`; null outside [0, OptionCount).
    [[nodiscard]] WeaponDefinition* GetOption(int index) const;
    // AddOption under its table name.
    bool TryAddOption(std::shared_ptr<WeaponDefinition> part) { return AddOption(std::move(part)); }
    // The first option whose id is `id` (exact comparison); null when none.
    [[nodiscard]] WeaponDefinition* FindOption(std::string_view id) const;
    // The options in order, without null entries.
    [[nodiscard]] std::vector<WeaponDefinition*> GetOptions() const;
    // Adds a part of this slot's category; false (nothing added) for null or a
    // part of another category.
    bool AddOption(std::shared_ptr<WeaponDefinition> part);
    // The parts, in load order.
    [[nodiscard]] std::vector<WeaponDefinition*> EnumerateOptions() const;
    // Drops every option from `count` on.
    void TruncateOptions(int count) {
        if (count >= 0 && count < get_OptionCount()) options.resize(static_cast<std::size_t>(count));
    }

private:
    std::int32_t category;
    std::vector<std::shared_ptr<WeaponDefinition>> options;
};

}  // namespace game
