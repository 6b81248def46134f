#pragma once

#include <cstdint>
#include <string>

namespace game {

class GameDatabase;
class MissionDefinition;
class MissionLocationDefinition;

// A place where missions are played, as the mission session registers it: the
// location definition behind it, its record key and the counter that orders the
// missions attached to it. The session owns its locations; missions refer to
// them by pointer for the life of the session.
class MissionLocation {
public:
    MissionLocation() = default;
    MissionLocation(const MissionLocationDefinition* definition, std::int32_t recordKey)
        : definition(definition), recordKey(recordKey) {}

    // The shared location of missions whose key names none; created on first use.
    [[nodiscard]] static MissionLocation& GetDefault();

    // identity
    [[nodiscard]] const MissionLocationDefinition* get_Definition() const { return definition; }
    [[nodiscard]] std::int32_t get_RecordKey() const { return recordKey; }
    // The definition's kind; 0 without a definition.
    [[nodiscard]] std::int32_t get_Kind() const;

    // names (empty without a definition)
    [[nodiscard]] std::string get_SceneName() const;
    [[nodiscard]] std::string get_SecondName() const;
    // The third name, or the second when the third is empty.
    [[nodiscard]] std::string get_ThirdName() const;
    [[nodiscard]] std::string GetDisplayName() const;
    // The content name of the location's asset.
    [[nodiscard]] std::string GetAssetName() const;

    // missions
    // Returns the counter and increments it: the index of the next attached mission.
    [[nodiscard]] std::int32_t NextIndex() { return nextIndex++; }
    // The first mission of the database, in table order, attached to this location
    // whose id the player profile does not hold (every id counts as not held
    // without a profile); null when none.
    [[nodiscard]] MissionDefinition* GetCurrentMission(const GameDatabase& database) const;

private:
    const MissionLocationDefinition* definition = nullptr;
    std::int32_t recordKey = -1;
    std::int32_t nextIndex = 0;
};

}  // namespace game
