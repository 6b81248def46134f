#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

// Wins of one special mission in this run (not saved).
struct MissionPlayCount {
    std::string missionId;
    std::int32_t count = 0;
};

// The special-mission state of one location, saved with the profile.
class LocationState : public Ser::SerializableObject {
public:
    static constexpr std::int32_t kStatusAssigned = 1;
    static constexpr std::int32_t kStatusGranted = 2;

    // saved
    std::string locationKey;
    bool flagA = false;
    // The current special mission was started; the next refresh replaces it.
    bool specialPlayed = false;
    std::string currentMissionId;
    std::int32_t status = 0;
    // Seconds charged so far.
    std::int32_t charge = 0;
    // Charge earned and not yet moved into charge.
    std::int32_t pendingCharge = 0;
    std::int32_t bonusCount = 0;
    std::int32_t grantCount = 0;
    float initialRemaining = 0.0f;
    Ser::SerializableList<std::string> usedMissionIds;
    std::int32_t specialSuccesses = 0;
    std::int32_t specialFailures = 0;
    std::int32_t seenCount = 0;

    // memory only
    std::vector<MissionPlayCount> playCounts;
    bool readyNotified = false;
    bool transferActive = false;
    float transferRate = 0.0f;
    float transferDelay = 0.0f;
    std::optional<bool> hasNewCache;
    bool recountNeeded = false;

    [[nodiscard]] bool HasSpecialMission() const { return !currentMissionId.empty(); }
    // 0 when the mission has no count.
    [[nodiscard]] std::int32_t GetPlayCount(const std::string& missionId) const;
    [[nodiscard]] bool IsUsed(const std::string& missionId) const;

    void Serialize() override;
};

// Every location's special-mission state, saved with the profile.
class LocationStateTable : public Ser::SerializableObject {
public:
    // The version a table is migrated to when read.
    static constexpr std::int32_t kCurrentVersion = 1;

    Ser::SerializableMap<LocationState> states;
    bool introDone = false;
    bool introAssigned = false;
    std::int32_t version = kCurrentVersion;

    // Null when the location has no state.
    [[nodiscard]] LocationState* Find(const std::string& key);
    LocationState& GetOrCreate(const std::string& key);

    void Serialize() override;

private:
    // Version 0 forgets every current special mission; version 1 only those
    // whose mission or tuning is gone from the game data.
    void Migrate();
};

}  // namespace game
