#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The kill bonuses of one mission location, keyed by its scene name: one bonus
// per kill-type code 0..5, 11 and 12.
class KillBonusDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_LocationKey() const { return locationKey; }
    void set_LocationKey(std::string value) { locationKey = std::move(value); }

    // bonuses
    // Codes 0..5 give bonuses 1..6, code 11 bonus 7, code 12 bonus 8; any other code 0.
    [[nodiscard]] std::int32_t GetBonus(std::int32_t killType) const;
    // Sets the bonus of a code GetBonus answers; other codes are ignored.
    void SetBonus(std::int32_t killType, std::int32_t value);
    // The bonus of the record keyed by a location scene name; 0 without a database or record.
    [[nodiscard]] static std::int32_t GetBonusForLocation(const std::string& locationScene, std::int32_t killType);
    // The bonus at the location of the application root's mission session; 0
    // without a database, a root with a session, or a record of that location.
    [[nodiscard]] static std::int32_t GetBonusForCurrentMission(std::int32_t killType);

private:
    static const bool registered;
    [[nodiscard]] static int SlotOf(std::int32_t killType);
    std::string locationKey;
    std::int32_t bonus1 = 0;
    std::int32_t bonus2 = 0;
    std::int32_t bonus3 = 0;
    std::int32_t bonus4 = 0;
    std::int32_t bonus5 = 0;
    std::int32_t bonus6 = 0;
    std::int32_t bonus7 = 0;
    std::int32_t bonus8 = 0;
};

}  // namespace game
