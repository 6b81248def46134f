#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A progress preset a tester applies to the player: locations of the default
// group to unlock, a minimum player level and two currency top-ups.
class ProgressPresetDefinition : public ContentDefinition {
public:
    // Not 0: the preset leaves mission progress alone.
    [[nodiscard]] std::int32_t get_KeepMissions() const { return keepMissions; }
    [[nodiscard]] std::int32_t get_LocationCount() const { return locationCount; }
    [[nodiscard]] std::int32_t get_PlayerLevel() const { return playerLevel; }
    [[nodiscard]] const std::string& get_CurrencyA() const { return currencyA; }
    [[nodiscard]] std::int32_t get_AmountA() const { return amountA; }
    [[nodiscard]] const std::string& get_CurrencyB() const { return currencyB; }
    [[nodiscard]] std::int32_t get_AmountB() const { return amountB; }

private:
    static const bool registered;
    std::int32_t keepMissions = 0;
    std::int32_t locationCount = 0;
    std::int32_t playerLevel = 0;
    std::string currencyA;
    std::int32_t amountA = 0;
    std::string currencyB;
    std::int32_t amountB = 0;
};

}  // namespace game
