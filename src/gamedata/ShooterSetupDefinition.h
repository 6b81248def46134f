#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// Names the content asset of the player's shooter that the application root
// loads when it spawns the shooter, under a key taken from the mission session.
class ShooterSetupDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }

private:
    static const bool registered;
    std::string key;
    std::string assetName;
};

}  // namespace game
