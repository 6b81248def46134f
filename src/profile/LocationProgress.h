#pragma once

#include <string>
#include <string_view>

#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

class PlayerProfile;

// One location the player has touched: opened on the location screen, played in.
class LocationProgressEntry : public Ser::SerializableObject {
public:
    LocationProgressEntry() = default;
    explicit LocationProgressEntry(std::string locationId) : locationId(std::move(locationId)) {}

    [[nodiscard]] const std::string& get_LocationId() const { return locationId; }
    [[nodiscard]] bool get_Opened() const { return opened; }
    void set_Opened(bool value) { opened = value; }
    [[nodiscard]] bool get_Played() const { return played; }
    void set_Played(bool value) { played = value; }

    void Serialize() override;

private:
    std::string locationId;
    bool opened = false;
    bool played = false;
};

// The locations opened and played in, and the one chosen last. Queries
// create missing entries rather than fail.
class LocationProgress : public Ser::SerializableObject {
public:
    [[nodiscard]] const std::string& get_CurrentLocationId() const { return currentLocationId; }
    // The level variant shown last; the boot shows it again when its location can be entered.
    [[nodiscard]] const std::string& get_LastLevelVariantId() const { return lastLevelVariantId; }
    // Stores the id; a change marks the profile dirty.
    void set_LastLevelVariantId(const std::string& id);
    // The entry; a missing one is added when `create` is set, else null.
    LocationProgressEntry* GetEntry(const std::string& locationId, bool create);
    // Opens the location and makes it the current one; marks the profile dirty.
    void OpenLocation(const std::string& locationId);
    [[nodiscard]] bool IsOpened(const std::string& locationId) { return GetEntry(locationId, true)->get_Opened(); }
    [[nodiscard]] bool IsPlayed(const std::string& locationId) { return GetEntry(locationId, true)->get_Played(); }
    // Written by the next save; does not mark the profile dirty.
    void SetPlayed(const std::string& locationId) { GetEntry(locationId, true)->set_Played(true); }
    // Opens and plays every location record whose id the profile holds
    // unlocked, in table order (the last becomes current).
    void SyncWithProfile(PlayerProfile& profile);

    void Serialize() override;

private:
    std::string currentLocationId;
    std::string lastLevelVariantId;
    Ser::SerializableMap<LocationProgressEntry> entries;
};

}  // namespace game
