#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The kill bonuses of one mission location, keyed by its scene name.
class KillBonusDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_LocationKey() const { return locationKey; }
    void set_LocationKey(std::string value) { locationKey = std::move(value); }

private:
    static const bool registered;
    std::string locationKey;
};

}  // namespace game
