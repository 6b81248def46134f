#include "gamedata/WeaponModuleSlot.h"

namespace game {

bool WeaponModuleSlot::AddOption(std::shared_ptr<WeaponDefinition> part) {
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
