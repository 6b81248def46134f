#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameDataTables.h"
#include "gamedata/RecordFileHolder.h"
#include "gamedata/ScheduledContentRecords.h"
#include "gamedata/ScheduledMissionDefinition.h"
#include "storage/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

// The shared shape of the dated data files: once started, the holder reads its
// local file and replaces its typed records whole on every later read. Null
// records: nothing read yet, or a file without records.
template <class T, class R>
class ScheduledRecordsFile : public RecordFileHolder<T> {
public:
    using Records = std::vector<std::shared_ptr<R>>;

    [[nodiscard]] const Records* get_Records() const { return records ? &*records : nullptr; }
    void set_Records(std::optional<Records> value) { records = std::move(value); }

    void Awake() override {
        RecordFileHolder<T>::Awake();
        loadedToken = this->add_Loaded([this](const std::string&) { OnLoaded(); });
        this->LoadLocal();
    }
    void OnDestroy() override {
        this->remove_Loaded(loadedToken);
        RecordFileHolder<T>::OnDestroy();
    }
    virtual void OnLoaded() {
        records = GameDataTables::ToArray<R>(
            RecordFileHolder<T>::get_Records() ? std::optional<RecordList>(*RecordFileHolder<T>::get_Records())
                                               : std::nullopt,
            this->get_FileName());
    }

protected:
    ScheduledRecordsFile() = default;

private:
    std::optional<Records> records;
    int loadedToken = 0;
};

// The dated content entries and which one runs at the trusted time.
class ScheduledContentManager : public ScheduledRecordsFile<ScheduledContentManager, ScheduledContentEntry> {
public:
    static constexpr const char* kFileName = "scheduled_content.xml";
    static constexpr const char* kPrefabFolder = "ScheduledContent/";

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    [[nodiscard]] const Records* get_Entries() const { return get_Records(); }
    void set_Entries(std::optional<Records> value) { set_Records(std::move(value)); }

    // The first entry, in file order, whose window holds the trusted time; null
    // without records or trusted time.
    [[nodiscard]] ScheduledContentEntry* GetActiveEntry() const;
    // The switch in the game settings is on, the feature is not earned, or no
    // entry runs (tested in that order).
    [[nodiscard]] bool IsInactive() const;
    // The player profile holds the unlock id the global settings name.
    [[nodiscard]] static bool IsScheduleEnabled();
    [[nodiscard]] std::string GetActiveEntryTextA() const;
    [[nodiscard]] std::string GetActiveEntryTextB() const;
    // The active entry's start (end) and true; MaxValue and false without one.
    bool TryGetActiveStart(DateTime& start) const;
    bool TryGetActiveEnd(DateTime& end) const;
    // The first entry of the location (ordinal); null when none or no records.
    [[nodiscard]] ScheduledContentEntry* FindEntryByLocation(std::string_view locationId) const;
    // A new instance of the active entry's prefab (the caller owns it); null
    // without an active entry, prefab name or ready content.
    [[nodiscard]] engine::GameObject* InstantiateActivePrefab() const;

    // The active entry of the instance when it exists; null otherwise.
    [[nodiscard]] static ScheduledContentEntry* FindActiveEntry();
};

// Event points per (entry, mission) pair.
class ScheduledMissionValueManager
    : public ScheduledRecordsFile<ScheduledMissionValueManager, ScheduledMissionValue> {
public:
    static constexpr const char* kFileName = "scheduled_mission_values.xml";

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    // The value of the first record of both ids (ordinal, case ignored); a
    // negative value reads 0; 0 when none matches.
    [[nodiscard]] std::int32_t GetValue(std::string_view entryId, std::string_view missionId) const;
};

// The milestone rewards of the entries, claimed against the player's progress
// entry for the running entry (its points and claimed reward ids, the entry
// made in the profile when missing).
class ScheduledRewardManager : public ScheduledRecordsFile<ScheduledRewardManager, ScheduledRewardDefinition> {
public:
    static constexpr const char* kFileName = "scheduled_rewards.xml";

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    // The running entry's rewards in ascending Order; empty when none runs.
    [[nodiscard]] std::vector<ScheduledRewardDefinition*> GetActiveEntryRewards() const;
    // The first reward of that list the player has not claimed; null without a
    // profile or a running entry, or when every one is claimed.
    [[nodiscard]] static ScheduledRewardDefinition* GetFirstUnclaimedReward();
    // The first unclaimed reward whose RequiredCount the progress count reaches.
    [[nodiscard]] ScheduledRewardDefinition* GetClaimableReward() const;
    // Records the reward claimed in the running entry's progress; false when
    // it was not claimable.
    bool ClaimReward(const ScheduledRewardDefinition* reward) const;
};

// The dated missions of the entries, found by their location key.
class ScheduledMissionManager
    : public ScheduledRecordsFile<ScheduledMissionManager, ScheduledMissionDefinition> {
public:
    static constexpr const char* kFileName = "scheduled_missions.xml";

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    // The records as read, each mission of an entry once: a later record of the
    // same entry and mission id is dropped, with one warning per repeated pair.
    void OnLoaded() override;
    // The first record of the key; null when none (or nothing is loaded).
    [[nodiscard]] ScheduledMissionDefinition* FindByLocationKey(std::int32_t key) const;
    // The record's id list; null when no record has the key.
    [[nodiscard]] std::unique_ptr<std::vector<std::string>> GetIdList(std::int32_t key) const;
    // The record's start while some entry runs; MaxValue otherwise.
    [[nodiscard]] DateTime GetStartDate(std::int32_t key) const;
    [[nodiscard]] float GetFactor(std::int32_t key) const;
    [[nodiscard]] bool IsActive(std::int32_t key) const;
    // Some active record lists the id.
    [[nodiscard]] bool AnyActiveListing(const std::string& id) const;
    [[nodiscard]] std::vector<ScheduledMissionDefinition*> GetMissionsForEntry(std::string_view entryId) const;
    // Empty while no entry runs.
    [[nodiscard]] std::vector<ScheduledMissionDefinition*> GetActiveEntryMissions() const;
    // The distinct keys of the running entry's active records, first seen first.
    [[nodiscard]] std::vector<std::int32_t> GetActiveLocationKeys() const;
};

}  // namespace game
