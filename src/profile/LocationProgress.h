#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/SerializableList.h"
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
    // The missions the location offers, in offer order (kept between runs).
    [[nodiscard]] const std::vector<std::string>& get_OfferedMissionIds() const {
        return offeredMissionIds.get_Items();
    }
    void set_OfferedMissionIds(std::vector<std::string> ids) { offeredMissionIds.get_Items() = std::move(ids); }

    void Serialize() override;

private:
    std::string locationId;
    bool opened = false;
    bool played = false;
    Ser::SerializableList<std::string> offeredMissionIds;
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
    // Opens the location without making it the current one; whether it was
    // not open before (the profile is then marked dirty).
    bool MarkSeen(const std::string& locationId);
    // The ids of the locations with an entry, in the order they were first touched.
    [[nodiscard]] std::vector<std::string> GetLocationIds() const;
    // The offered mission ids stored for the location; null while it has no entry.
    [[nodiscard]] const std::vector<std::string>* FindOfferedMissions(const std::string& locationId);
    // Replaces the location's stored offers (its entry made when missing).
    void StoreOfferedMissions(const std::string& locationId, std::vector<std::string> missionIds);
    // Opens and plays every location record whose id the profile holds
    // unlocked, in table order (the last becomes current).
    void SyncWithProfile(PlayerProfile& profile);
    // Set when an older save is read: its locations are opened again from the
    // unlocked records once the run has replayed the completed missions. Held
    // for the run only.
    [[nodiscard]] bool get_ResyncRequested() const { return resyncRequested; }
    void set_ResyncRequested(bool value) { resyncRequested = value; }
    // Runs SyncWithProfile when a resync was requested and clears the request;
    // whether it ran.
    bool SyncIfRequested(PlayerProfile& profile);

    void Serialize() override;

private:
    std::string currentLocationId;
    std::string lastLevelVariantId;
    Ser::SerializableMap<LocationProgressEntry> entries;
    bool resyncRequested = false;
};

}  // namespace game
