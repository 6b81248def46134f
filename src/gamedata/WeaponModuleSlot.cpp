/*
 * Keeps the optional parts of one slot in the order they were added; since AddOption is the only
 * way in and refuses null and foreign categories, the lookups and lists can rely on both.
 */
#include "gamedata/WeaponModuleSlot.h"

#include "core/DebugAssert.h"

namespace game {

WeaponModuleSlot::WeaponModuleSlot(std::int32_t category_) : category(category_) {
    DebugAssert::Assert(category != 0, "A weapon module slot needs a slot number");
}

WeaponDefinition* WeaponModuleSlot::GetOption(int index) const {
    if (index < 0 || index >= get_OptionCount()) return nullptr;
    return options[static_cast<std::size_t>(index)].get();
}

// Ids are not checked for duplicates when added, so the earliest added option wins.
WeaponDefinition* WeaponModuleSlot::FindOption(std::string_view id) const {
    for (const auto& option : options)
        if (option != nullptr && option->get_Id() == id) return option.get();
    return nullptr;
}

std::vector<WeaponDefinition*> WeaponModuleSlot::GetOptions() const {
    std::vector<WeaponDefinition*> result;
    result.reserve(options.size());
    for (const auto& option : options)
        if (option != nullptr) result.push_back(option.get());
    return result;
}

bool WeaponModuleSlot::AddOption(std::shared_ptr<WeaponDefinition> part) {
    // The null test has to come first, because the category is read through the pointer.
    if (part == nullptr || part->get_Category() != category) return false;
    options.push_back(std::move(part));
    return true;
}

std::vector<WeaponDefinition*> WeaponModuleSlot::EnumerateOptions() const {
    std::vector<WeaponDefinition*> result;
    result.reserve(options.size());
    for (const auto& option : options) result.push_back(option.get());
    return result;
}

}  // namespace game
