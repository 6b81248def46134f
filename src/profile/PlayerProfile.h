#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "profile/CurrencyWallet.h"
#include "profile/GoalProgressStore.h"
#include "profile/TimedRefillMeter.h"
#include "profile/MissionRecord.h"
#include "storage/DateTime.h"
#include "weapons/WeaponCollection.h"

namespace game {

class ContentDefinition;
class GoalDefinition;

// The player's state as the game-data records read and change it: wallet,
// owned weapons, the ids the player holds (finished missions, unlocks,
// purchases), play-time keyed timers and the switches the store reads. One
// profile is current at a time; changes mark it dirty so that the next
// periodic save writes it.
class PlayerProfile {
public:
    // instance
    // The current profile, or null before one is installed.
    [[nodiscard]] static PlayerProfile* get_Instance();
    // Makes `profile` current (null clears it); the caller keeps ownership.
    static void SetInstance(PlayerProfile* profile);

    // saving
    [[nodiscard]] bool get_IsDirty() const { return dirty; }
    void set_IsDirty(bool value) { dirty = value; }

    // parts
    [[nodiscard]] CurrencyWallet& get_Wallet() { return wallet; }
    [[nodiscard]] WeaponCollection& get_OwnedWeapons() { return ownedWeapons; }

    [[nodiscard]] TimedRefillMeter& get_RefillMeter() { return refillMeter; }

    // location flags (a true flag unlocks the location)
    // False for the empty id and for an id without a flag.
    [[nodiscard]] bool GetIdFlag(std::string_view locationId) const;
    void SetIdFlag(const std::string& locationId, bool value);
    // The flag of the location GameDatabase::GetLocationIdInGroup(group, index)
    // names; false when there is none.
    [[nodiscard]] bool GetIdFlagFor(std::int32_t group, std::int32_t index) const;

    // goals
    [[nodiscard]] const GoalProgressStore& get_GoalProgress() const { return goalProgress; }
    // 0 for a goal without stored progress.
    [[nodiscard]] std::int32_t GetGoalProgress(std::string_view goalId) const { return goalProgress.GetGoalProgress(goalId); }
    // Adds to the goal's progress, marks the profile dirty and answers the new value.
    std::int32_t AddGoalProgress(const std::string& goalId, std::int32_t amount);
    // False for null and for a goal without an id.
    [[nodiscard]] bool IsGoalCompleted(const GoalDefinition* goal) const;
    // Adds the goal's id to the completed goals and marks the profile dirty;
    // nothing for null, an empty id or a completed goal.
    void CompleteGoal(const GoalDefinition* goal);

    // scheduled-event progress: the progress keys reached in each event
    // Null for an event without progress.
    [[nodiscard]] const std::vector<std::string>* GetScheduledEventProgress(std::string_view eventId) const;
    // Records the key once under the event and marks the profile dirty.
    void AddScheduledEventProgress(const std::string& eventId, const std::string& progressKey);

    // held ids
    [[nodiscard]] bool ContainsId(std::string_view id) const;
    // False for null.
    [[nodiscard]] bool ContainsDefinition(const ContentDefinition* definition) const;
    // Adds the id (the empty id is ignored) and marks the profile dirty when it is new.
    void AddId(const std::string& id);
    // Whether the player can play the mission: its id is held (finished or unlocked).
    [[nodiscard]] bool IsMissionReachable(std::string_view missionId) const { return ContainsId(missionId); }

    // missions
    // The record of the mission; null when the profile keeps none.
    [[nodiscard]] MissionRecord* GetMissionRecord(std::string_view missionId);
    // The record of the mission, created when missing (the empty id gives null).
    MissionRecord* GetOrAddMissionRecord(const std::string& missionId);

    // sale offers seen
    // The empty key is ignored; marks the profile dirty when the key is new.
    void AddSeenOfferKey(const std::string& key);
    [[nodiscard]] bool HasSeenOfferKey(std::string_view key) const;

    // numbers and entry lists granted by store items
    // Adds a number of 0 to 1000 not yet listed and marks the profile dirty;
    // other numbers are ignored.
    void AddNumber(std::int32_t number);
    [[nodiscard]] const std::vector<std::int32_t>& get_Numbers() const { return numbers; }
    // One entry of an entry list: its detail text and 1-based position.
    using Entry = std::pair<std::string, std::int32_t>;
    // Appends (detail, count + 1) to the list under the key, creating the list;
    // the empty key is ignored.
    void AppendEntry(const std::string& key, std::string detail);
    // The list under the key; null when none.
    [[nodiscard]] const std::vector<Entry>* GetEntries(std::string_view key) const;

    // play time and the timers keyed by text
    [[nodiscard]] float get_PlayTimeSeconds() const { return playTimeSeconds; }
    void AddPlayTime(float seconds);
    [[nodiscard]] bool HasTimedKey(std::string_view key) const;
    // Stores the current play time under the key unless the key is empty or held.
    void StartTimedKey(const std::string& key);
    // Play time since the key was started (at least 0); 0 when the key is not held.
    [[nodiscard]] float GetTimedKeyElapsed(std::string_view key) const;
    void RemoveTimedKey(std::string_view key);

    // store switches and spending
    [[nodiscard]] bool get_SalesRestricted() const { return salesRestricted; }
    void set_SalesRestricted(bool value) { salesRestricted = value; }
    [[nodiscard]] bool get_ProgressFlag() const { return progressFlag; }
    void SetProgressFlag(bool value);
    // Adds a real-money spend in cents (amounts of 0 or less are ignored), keeps
    // the largest one, and notes the trusted time of the spend when there is one.
    void RecordRealMoneySpend(std::int64_t cents);
    // Whole currency units: (total cents + 1) / 100, truncated.
    [[nodiscard]] std::int64_t get_RealMoneySpentWhole() const { return (realMoneyCents + 1) / 100; }
    // The largest single spend in whole units, rounded as the total is.
    [[nodiscard]] std::int64_t get_LargestSpendWhole() const { return (largestSpendCents + 1) / 100; }
    // The trusted time of the last spend; DateTime::MinValue() when none was timed.
    [[nodiscard]] DateTime get_LastSpendTime() const { return lastSpendTime; }
    void set_LastSpendTime(DateTime value) { lastSpendTime = value; }

    // settings and content placements
    // True when the player switched local reminders off.
    [[nodiscard]] bool get_NotificationsOff() const { return notificationsOff; }
    void set_NotificationsOff(bool value) { notificationsOff = value; }
    // Set to false by a placement's store-item reward.
    [[nodiscard]] bool get_RewardSwitch() const { return rewardSwitch; }
    void set_RewardSwitch(bool value) { rewardSwitch = value; }
    // Queues a placement name (the empty name and a queued one are ignored) and marks the profile dirty.
    void AddPendingPlacement(const std::string& name);
    [[nodiscard]] bool HasPendingPlacement(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& get_PendingPlacements() const { return pendingPlacements; }
    // For a queued name: grants the store item of the game data's placement
    // listing under that name (reason "7") when both exist, then unqueues the
    // name and marks the profile dirty. Nothing for a name not queued.
    void ClaimPendingPlacement(const std::string& name);

    // cloud analytics sample
    // 1 to 99 once drawn; 0 until then.
    [[nodiscard]] std::int32_t get_RandomBucket() const { return randomBucket; }
    void set_RandomBucket(std::int32_t value) { randomBucket = value; }
    // True when the player is in the cloud analytics sample: the sample
    // threshold is at most the bucket.
    [[nodiscard]] bool PassesBucketTest() const { return bucketThreshold <= randomBucket; }
    // The downloaded sample threshold (0, everyone, until one is set).
    static void set_BucketThreshold(std::int32_t value) { bucketThreshold = value; }
    [[nodiscard]] static std::int32_t get_BucketThreshold() { return bucketThreshold; }

private:
    bool dirty = false;
    CurrencyWallet wallet;
    TimedRefillMeter refillMeter;
    OrderedMap<std::string, bool> idFlags;
    std::unordered_set<std::string> completedGoals;
    GoalProgressStore goalProgress;
    WeaponCollection ownedWeapons;
    std::unordered_set<std::string> ids;
    float playTimeSeconds = 0.0f;
    OrderedMap<std::string, float> timedKeys;  // play time at start; removed keys are erased by rebuilding
    bool salesRestricted = false;
    bool progressFlag = false;
    std::int64_t realMoneyCents = 0;
    std::int64_t largestSpendCents = 0;
    DateTime lastSpendTime = DateTime::MinValue();
    bool notificationsOff = false;
    bool rewardSwitch = true;
    std::vector<std::string> pendingPlacements;
    OrderedMap<std::string, std::unique_ptr<MissionRecord>> missionRecords;
    std::unordered_set<std::string> seenOfferKeys;
    std::vector<std::int32_t> numbers;
    OrderedMap<std::string, std::vector<Entry>> entryLists;
    OrderedMap<std::string, std::vector<std::string>> scheduledEventProgress;
    std::int32_t randomBucket = 0;
    static inline std::int32_t bucketThreshold = 0;
};

}  // namespace game
