#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class AssetReference;
class DebugOptionBool;

class GameDatabase;
class MissionDefinition;
class MissionLocationDefinition;

// The run-time face of one mission location record: its identity, scene names
// and texts, the counter that orders the missions linked to it, and the
// missions it offers the player now. The offers refill from the game data as
// offered missions are completed and are kept in the player's location
// progress. The session owns its locations; missions refer to them by pointer
// for the life of the session.
class MissionLocation {
public:
    // Where the offered mission ids of each location are kept between runs
    // (the player's location progress).
    class OfferStore {
    public:
        virtual ~OfferStore() = default;
        // The stored ids of the location, in order; null when it has no entry.
        [[nodiscard]] virtual const std::vector<std::string>* FindOffers(const std::string& locationId) const = 0;
        virtual void StoreOffers(const std::string& locationId, std::vector<std::string> missionIds) = 0;
    };
    // The player's weapon fitness for a mission: nullopt when no statistics can
    // be built, else the mission-fitness stat.
    using FitnessSource = std::function<std::optional<float>(const MissionDefinition&)>;

    MissionLocation() = default;
    explicit MissionLocation(const MissionLocationDefinition* definition) : definition(definition) {}

    // Null for a null definition.
    [[nodiscard]] static std::unique_ptr<MissionLocation> Create(const MissionLocationDefinition* definition);
    // The shared location of missions whose key names none: made on first use
    // over an empty definition.
    [[nodiscard]] static MissionLocation& GetDefault();
    // The class's debug switch, registered with the debug options as the program
    // starts; off at first.
    static constexpr const char* kDebugOptionName = "Mission locations: debug";
    [[nodiscard]] static DebugOptionBool& get_DebugOption();

    // The store the offers are kept in; null puts back the default, the
    // player profile's location progress.
    static void set_OfferStore(OfferStore* store);
    [[nodiscard]] static OfferStore* get_OfferStore();
    // The weapon-fitness source of the one-at-a-time fill (none: no statistics).
    static void set_FitnessSource(FitnessSource source);

    // identity (from the definition; empty or 0 without one)
    [[nodiscard]] const MissionLocationDefinition* get_Definition() const { return definition; }
    [[nodiscard]] std::string get_LocationId() const;
    [[nodiscard]] std::int32_t get_RecordKey() const;
    [[nodiscard]] std::int32_t get_Kind() const;
    [[nodiscard]] bool get_IsNotKind8() const { return get_Kind() != 8; }
    [[nodiscard]] std::string get_SceneName() const;
    [[nodiscard]] std::string get_Key() const;
    // The alternate scene name, or the key when that is empty.
    [[nodiscard]] std::string get_SubSceneName() const;
    [[nodiscard]] std::string get_DisplayName() const;
    [[nodiscard]] std::string GetDisplayName() const { return get_DisplayName(); }
    // The content name of the location's asset.
    [[nodiscard]] std::string GetAssetName() const;
    // The definition's reference to that asset, made on first request and kept;
    // null without a definition or an asset name.
    [[nodiscard]] AssetReference* GetAssetReference() const;
    [[nodiscard]] std::int32_t get_Capacity() const;
    [[nodiscard]] std::int32_t get_FillMode() const;

    // linked missions
    [[nodiscard]] std::int32_t get_MissionCount() const { return missionCount; }
    void set_MissionCount(std::int32_t value) { missionCount = value; }
    // Returns the counter and increments it: the index of the next linked mission.
    [[nodiscard]] std::int32_t TakeNextIndex() { return missionCount++; }
    // The scene name matches exactly and the sub-name is empty or the sub-scene name.
    [[nodiscard]] bool MatchesScene(const std::string& sceneName, const std::string& subName) const;
    // The first mission of the database, in table order, linked to this location
    // whose id the player profile does not hold (every id counts as not held
    // without a profile); null when none.
    [[nodiscard]] MissionDefinition* GetCurrentMission(const GameDatabase& database) const;
    // The last linked mission the player completed, else the first not
    // completed; null when none is linked.
    [[nodiscard]] MissionDefinition* GetReferenceMission() const;

    // offers
    [[nodiscard]] const std::vector<MissionDefinition*>& get_Missions() const { return missions; }
    // The stored offers of this location, then a fill to capacity (stored when
    // it added any).
    void RestoreOffers();
    // Removes each completed offer, refilling after each.
    void RetireCompletedMissions();
    // Removes a completed offer of this location and refills. The session calls
    // it when the profile first records the mission completed.
    void OnMissionCompleted(const MissionDefinition* mission);

private:
    [[nodiscard]] bool IsOffered(const MissionDefinition* mission) const;
    bool FillToCapacity();
    void AddWeaponFitOffer();
    void StoreOffers() const;

    const MissionLocationDefinition* definition = nullptr;
    std::vector<MissionDefinition*> missions;
    std::int32_t missionCount = 0;
};

}  // namespace game
