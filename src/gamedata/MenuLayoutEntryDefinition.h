#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// One entry of the menu layout: which layout slot it fills and the mission,
// location and profile conditions under which it applies. The menu layout
// code reads the fields; the record has no logic beyond the kind test.
class MenuLayoutEntryDefinition : public ContentDefinition {
public:
    // The location kind that stands for every kind.
    static constexpr std::int32_t kAnyLocationKind = 10;

    [[nodiscard]] std::int32_t get_Slot() const { return slot; }
    [[nodiscard]] const std::string& get_ExcludedMissionId() const { return excludedMissionId; }
    [[nodiscard]] const std::string& get_ExcludedLocationId() const { return excludedLocationId; }
    [[nodiscard]] std::int32_t get_LocationKind() const { return locationKind; }
    [[nodiscard]] const std::string& get_SceneName() const { return sceneName; }
    [[nodiscard]] std::int32_t get_SpareInt() const { return spareInt; }
    // Empty: no condition.
    [[nodiscard]] const std::string& get_RequiredFlagId() const { return requiredFlagId; }
    [[nodiscard]] std::int32_t get_SelectValue() const { return selectValue; }
    [[nodiscard]] const std::string& get_SelectId() const { return selectId; }

    // True when the entry's location kind is `kind` or the any-kind value.
    [[nodiscard]] bool MatchesLocationKind(std::int32_t kind) const {
        return locationKind == kAnyLocationKind || locationKind == kind;
    }

private:
    static const bool registered;
    std::int32_t slot = 0;
    std::string excludedMissionId;
    std::string excludedLocationId;
    std::int32_t locationKind = kAnyLocationKind;
    std::string sceneName;
    std::int32_t spareInt = -1;
    std::string requiredFlagId;
    std::int32_t selectValue = 0;
    std::string selectId;
};

}  // namespace game
