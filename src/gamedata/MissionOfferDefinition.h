#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A store offer linked to missions: which missions, locations and scenes it
// fits (empty or 10: any), a profile flag it needs, whether it may be opened,
// and the record it shows. Kinds 0, 1 and 2 are looked up apart.
class MissionOfferDefinition : public ContentDefinition {
public:
    static constexpr std::int32_t kAnyLocationKind = 10;

    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] const std::string& get_MissionId() const { return missionId; }
    void set_MissionId(std::string value) { missionId = std::move(value); }
    [[nodiscard]] const std::string& get_LocationId() const { return locationId; }
    void set_LocationId(std::string value) { locationId = std::move(value); }
    [[nodiscard]] const std::string& get_SceneName() const { return sceneName; }
    void set_SceneName(std::string value) { sceneName = std::move(value); }
    [[nodiscard]] std::int32_t get_LocationKind() const { return locationKind; }
    void set_LocationKind(std::int32_t value) { locationKind = value; }
    [[nodiscard]] const std::string& get_ProfileFlagKey() const { return profileFlagKey; }
    void set_ProfileFlagKey(std::string value) { profileFlagKey = std::move(value); }
    [[nodiscard]] bool get_Silent() const { return silent; }
    void set_Silent(bool value) { silent = value; }
    [[nodiscard]] const std::string& get_TargetId() const { return targetId; }
    void set_TargetId(std::string value) { targetId = std::move(value); }

private:
    static const bool registered;
    std::int32_t kind = 0;
    std::string missionId;
    std::string locationId;
    std::string sceneName;
    std::int32_t locationKind = kAnyLocationKind;
    std::string profileFlagKey;
    bool silent = false;
    std::string targetId;
};

}  // namespace game
