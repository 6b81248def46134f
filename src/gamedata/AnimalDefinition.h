#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// One kind of target animal.
class AnimalDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_SearchName() const { return searchName; }
    void set_SearchName(std::string value) { searchName = std::move(value); }

private:
    static const bool registered;
    std::string searchName;
};

}  // namespace game
