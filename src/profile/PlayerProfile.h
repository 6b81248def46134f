#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/SerializedListRecord.h"
#include "core/OrderedMap.h"
#include "profile/CurrencyWallet.h"
#include "profile/GoalProgressStore.h"
#include "profile/LocationProgress.h"
#include "profile/LocationQueueRecords.h"
#include "missions/MissionProgress.h"
#include "profile/PendingGrant.h"
#include "profile/PersistentActorValues.h"
#include "profile/PlayerLevelProgress.h"
#include "profile/ScheduledEventProgress.h"
#include "profile/TimedRefillMeter.h"
#include "profile/WeaponDelivery.h"
#include "storage/DateTime.h"
#include "storage/ItemTimerData.h"
#include "storage/MaskedInt.h"
#include "storage/ScrambledString.h"
#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializablePair.h"
#include "storage/SerializableObject.h"
#include "weapons/WeaponCollection.h"
#include "weapons/WeaponDataRecord.h"

namespace game {

class ContentDefinition;
class DebugOption;
class DebugOptionBool;
class GoalDefinition;
class MissionDefinition;
class PurchaseInfo;

// Progress figures taken when a mission ends, and the last level reward.
struct ProgressSnapshot {
    std::int32_t counter = 0;
    std::int32_t level = 0;
    std::int32_t experience = 0;
    std::shared_ptr<std::unordered_map<std::string, std::int64_t>> balances;
    std::string lastRewardId;
    std::int32_t lastRewardAmount = 0;
};

// The one saved record of the player's progress: owned and equipped weapons,
// the wallet, the refill meter, missions, goals, flags, statistics and the
// small stores other parts of the game keep here. The application root
// installs its profile as the instance. Changes mark it dirty; its per-frame update saves a
// dirty profile outside missions through the encrypted save store.
class PlayerProfile : public Ser::SerializableObject {
public:
    // The saved form's version (it shares its key with the wallet's version).
    static constexpr std::int32_t kFormatVersion = 6;
    // Seconds of play after which the update saves even an unchanged profile.
    static constexpr float kResaveSeconds = 60.0f;
    static constexpr double kSaveHoldSeconds = 30.0;
    static constexpr int kWeaponSlots = 3;
    // Fixed flag keys shared with the screens that read them.
    static constexpr const char* kNewProfileFlag = "flag.newProfile";
    static constexpr const char* kOldHintFlag = "flag.oldHint";
    static constexpr const char* kFollowUpHintFlag = "flag.followUpHint";
    static constexpr const char* kMissionCheckFlag = "flag.missionCheck";
    // Set instead of kMissionCheckFlag when an older save completed the
    // settings' check mission.
    static constexpr const char* kMissionDoneFlag = "flag.missionDone";

    PlayerProfile();
    ~PlayerProfile() override;
    PlayerProfile(const PlayerProfile&) = delete;
    PlayerProfile& operator=(const PlayerProfile&) = delete;
    // Replaces the whole state (a fresh profile over an old one); the
    // instance stays what it was.
    PlayerProfile& operator=(PlayerProfile&&) = default;

    // instance
    // The current profile, or null before one is installed. The application
    // root installs the profile it creates; the constructor does not, so that
    // a profile built only to read or compare a save never takes the place of
    // the player's, and a destroyed profile clears the instance rather than
    // leaving it dangling.
    [[nodiscard]] static PlayerProfile* get_Instance();
    // Makes `profile` current (null clears it); the caller keeps ownership.
    static void SetInstance(PlayerProfile* profile);
    static void set_Instance(PlayerProfile* profile) { SetInstance(profile); }

    // game-state records: the first binding wins; the profile saves them and
    // reads them back, the game state owns them
    Ser::SerializableObject* BindGameStateRecordA(Ser::SerializableObject* record) {
        if (gameStateRecordA == nullptr) gameStateRecordA = record;
        return gameStateRecordA;
    }
    Ser::SerializableObject* BindGameStateRecordB(Ser::SerializableObject* record) {
        if (gameStateRecordB == nullptr) gameStateRecordB = record;
        return gameStateRecordB;
    }

    // lifetime and saving
    [[nodiscard]] bool get_IsDirty() const { return dirty; }
    void set_IsDirty(bool value) { dirty = value; }
    // Play time ran since the last save; the special missions' charge, which
    // grows with it and marks nothing, waits for the next periodic save.
    [[nodiscard]] bool get_HasUnsavedPlayTime() const { return playTimeSeconds > playTimeAtLastSave; }
    // A save written outside the per-frame update: nothing is left to save.
    void MarkSaved() {
        dirty = false;
        playTimeAtLastSave = playTimeSeconds;
    }
    // Marks the current profile dirty; nothing without one.
    static void MarkCurrentDirty() {
        if (PlayerProfile* profile = get_Instance()) profile->dirty = true;
    }
    [[nodiscard]] bool get_IsCreated() const { return isCreated; }
    [[nodiscard]] bool get_SaveEnabled() const { return saveEnabled; }
    [[nodiscard]] const std::string& get_SavePath() const { return savePath; }
    // Reads the save of the key (the stored path, or the default save file,
    // for an empty key) and sets the profile up; a missing save gives a new
    // profile. A save that does not read is kept aside and saving stays off
    // for the run, so it is never overwritten.
    void Load(const std::string& saveKey);
    // Writes the profile unless it is not created, saving is off or a save
    // hold younger than 30 s is set; true when the save store wrote it.
    bool Save();
    // Save would write nothing: not created, saving off, or a hold younger than 30 s.
    [[nodiscard]] bool IsSaveHeldBack() const;
    // Per frame: refill, play time, milestones, and the save of a dirty
    // profile outside missions (mode 5 keeps it dirty for the next frame).
    void Update();
    // The update's step with an explicit frame time and application mode.
    void Update(float deltaSeconds, int applicationMode);
    float CheckPlayTimeMilestones();
    void MarkSaveHold();
    void ClearSaveHold() { saveHoldTime = DateTime::MinValue(); }
    [[nodiscard]] DateTime get_SaveHoldTime() const { return saveHoldTime; }
    [[nodiscard]] std::int32_t get_RandomBucket() const { return randomBucket; }
    // False with option 7 on, true with option 6; else threshold <= bucket.
    [[nodiscard]] bool PassesBucketTest(std::int32_t threshold) const;
    // True for the whole run in which a new player's profile was created.
    [[nodiscard]] bool get_IsFreshProfile() const { return isNewSession; }
    void set_IsFreshProfile(bool value) { isNewSession = value; }
    // full-screen ad pacing: missions completed since the last ad, and when it showed
    [[nodiscard]] std::int32_t get_InterstitialOpportunities() const { return adOpportunities; }
    void set_InterstitialOpportunities(std::int32_t value) { adOpportunities = value; dirty = true; }
    [[nodiscard]] DateTime get_LastInterstitialTime() const { return lastInterstitialTime; }
    void set_LastInterstitialTime(DateTime value) { lastInterstitialTime = value; dirty = true; }
    [[nodiscard]] bool get_PlayedQuarterHour() const { return playedQuarterHour; }
    [[nodiscard]] bool get_PlayedHalfHour() const { return playedHalfHour; }
    [[nodiscard]] bool get_PlayedOneHour() const { return playedOneHour; }
    // The profile's debug option by its number 1 to 14; null for other numbers.
    [[nodiscard]] static DebugOption* GetDebugOption(int number);

    // saved form
    void Serialize() override;
    void OnVisit(bool isNew) override { Setup(isNew); }
    // The set-up after loading: starter weapons and amounts for a new profile,
    // empty slots for weapons that cannot be equipped, the random bucket.
    void Setup(bool isNew);

    // parts
    [[nodiscard]] CurrencyWallet& get_Wallet() { return wallet; }
    [[nodiscard]] WeaponCollection& get_OwnedWeapons() { return ownedWeapons; }
    [[nodiscard]] const WeaponCollection& get_OwnedWeapons() const { return ownedWeapons; }
    [[nodiscard]] TimedRefillMeter& get_RefillMeter() { return refillMeter; }
    [[nodiscard]] PersistentActorValues& get_ActorValues() { return actorValues; }
    [[nodiscard]] LocationProgress& get_LocationProgress() { return locationProgress; }
    // The content queued per mission location, for the queues' rebuild after a restart.
    [[nodiscard]] LocationQueueRecords& get_KeyedRecords() { return keyedRecords; }
    // The pair record the boot sequence reads.
    [[nodiscard]] Ser::SerializableObject& get_PairRecord() { return pairRecord; }
    [[nodiscard]] const std::vector<std::string>& get_SeenWeaponIds() const { return seenWeaponIds.get_Items(); }
    // Adds the id to the seen weapons and marks the profile dirty; false (nothing
    // changed) for an empty id or one already seen.
    bool MarkWeaponSeen(const std::string& weaponId);

    // feature uses: the remaining daily uses per feature key and the last reset
    // A key not stored yet is added with the feature's daily allowance when
    // the feature exists (and that returned, the profile not marked changed), else 0.
    [[nodiscard]] std::int32_t GetCount(const std::string& key);
    // Ignored for an empty key; marks the profile changed.
    void SetCount(const std::string& key, std::int32_t uses);
    [[nodiscard]] DateTime get_StoredTime() const { return storedTime; }
    void set_StoredTime(DateTime date);

    // equipped weapons (three weapon slots; an entry is an owned index, -1 empty)
    // The weapon slot of a weapon class: 1 to 0, 3 to 1, any other to 2.
    [[nodiscard]] static int SlotForWeaponClass(std::int32_t weaponClass);
    // The slot of a weapon id: its definition's class, slot 0 without one.
    [[nodiscard]] static int SlotForWeapon(std::string_view weaponId);
    [[nodiscard]] int GetEquippedIndex(int slot) const;
    [[nodiscard]] std::string GetEquippedWeaponId(int slot) const;
    [[nodiscard]] std::unique_ptr<std::vector<std::int32_t>> GetEquippedWeaponEntry(int slot) const;
    [[nodiscard]] std::vector<std::int32_t> GetWeaponEntry(std::string_view weaponId) const;
    [[nodiscard]] int GetSlotOfWeapon(std::string_view weaponId) const;
    [[nodiscard]] bool IsWeaponEquipped(std::string_view weaponId) const { return GetSlotOfWeapon(weaponId) != -1; }
    // Puts the owned index (-1 empties) into the slot; a weapon equipped in
    // another slot swaps with the slot's weapon. False when nothing changed.
    bool SetEquipped(int index, int slot);
    bool EquipWeapon(std::string_view weaponId);
    [[nodiscard]] bool HasEquippedWeaponAbove(std::int32_t n) const;
    [[nodiscard]] const std::vector<std::int32_t>& get_EquippedSlots() const { return equippedSlots.get_Items(); }
    // part options of owned weapons (module slot ids 1 to 18)
    [[nodiscard]] int GetInstalledModule(int moduleSlot, std::string_view weaponId) const;
    void SetInstalledModule(std::string_view weaponId, int moduleSlot, int option);
    [[nodiscard]] int GetModuleLevel(int moduleSlot, std::string_view weaponId) const;
    void SetModuleLevel(std::string_view weaponId, int moduleSlot, int option);
    [[nodiscard]] bool HasModuleLevel(std::string_view weaponId, int moduleSlot, int option) const;
    // shared options 0 to kMaxUnlockedOption
    static constexpr std::int32_t kMaxUnlockedOption = 1000;
    void AddUnlockedOption(std::int32_t option);
    [[nodiscard]] bool HasUnlockedOption(std::int32_t option) const;
    [[nodiscard]] int get_UnlockedOptionCount() const { return static_cast<int>(unlockedOptions.get_Items().size()); }
    [[nodiscard]] int GetUnlockedOptionAt(int position) const;
    bool RemoveUnlockedOption(std::int32_t option);
    void AddNumber(std::int32_t number) { AddUnlockedOption(number); }
    [[nodiscard]] const std::vector<std::int32_t>& get_Numbers() const { return unlockedOptions.get_Items(); }

    // shot counters of the current mission (zeroed at mission start); the
    // shot routine writes them, no setter marks the profile dirty
    [[nodiscard]] std::int32_t get_ShotsFirstSlot() const { return shotsFirstSlot; }
    void set_ShotsFirstSlot(std::int32_t value) { shotsFirstSlot = value; }
    [[nodiscard]] std::int32_t get_HitsFirstSlot() const { return hitsFirstSlot; }
    void set_HitsFirstSlot(std::int32_t value) { hitsFirstSlot = value; }
    [[nodiscard]] std::int32_t get_ShotsOtherSlots() const { return shotsOtherSlots; }
    void set_ShotsOtherSlots(std::int32_t value) { shotsOtherSlots = value; }
    [[nodiscard]] std::int32_t get_HitsOtherSlots() const { return hitsOtherSlots; }
    void set_HitsOtherSlots(std::int32_t value) { hitsOtherSlots = value; }
    // the mission's float value, saved with the profile and zeroed at every entry
    [[nodiscard]] float get_MissionTimeSeconds() const { return missionTimeSeconds; }
    void set_MissionTimeSeconds(float value) { missionTimeSeconds = value; }
    void ResetShotCounters() { shotsFirstSlot = hitsFirstSlot = shotsOtherSlots = hitsOtherSlots = 0; }
    [[nodiscard]] bool get_FiredDuringFocus() const { return firedDuringFocus; }
    void set_FiredDuringFocus(bool value) { firedDuringFocus = value; }

    // the longest kill shot: a distance whose whole part beats the stored one's
    // is stored and answers true; the next save writes it (no dirty mark)
    bool RaiseBestResult(float distance);
    [[nodiscard]] std::int32_t get_BestResultWhole() const { return static_cast<std::int32_t>(bestResult); }

    // flags: only -1 (set) is stored; while hints are off every flag reads as set
    void SetFlag(const std::string& key, std::int32_t value);
    [[nodiscard]] std::int32_t GetFlagValue(std::string_view key) const;
    [[nodiscard]] bool IsFlagSet(std::string_view key) const { return GetFlagValue(key) < 0; }
    void SetBoolFlag(const std::string& key);
    [[nodiscard]] bool GetBoolFlag(std::string_view key) const;
    // Whether a loot item was already taken from the mission: the target actors
    // mark the mission id; earlier builds kept a bool flag under the prefix.
    static constexpr const char* kLootFlagPrefix = "loot.";
    [[nodiscard]] bool HasLootFromMission(std::string_view missionId) const {
        return IsMarked(missionId) || GetBoolFlag(std::string(kLootFlagPrefix) + std::string(missionId));
    }
    void NoteLootFromMission(const std::string& missionId) { Mark(missionId); }
    [[nodiscard]] bool get_HintsEnabled() const { return hintsEnabled; }
    void set_HintsEnabled(bool value);
    [[nodiscard]] bool get_HintsDisabled() const { return !hintsEnabled; }
    // The override, or else the every-flag-set debug switch.
    [[nodiscard]] bool get_HintsForced() const;
    // Forces the hint displays on; marks the profile dirty.
    void set_HintOverride(bool value) {
        hintOverride = value;
        dirty = true;
    }
    // A screen prompt's flag; the setter marks the profile dirty.
    [[nodiscard]] bool get_PromptFlagD() const { return promptFlagD; }
    void set_PromptFlagD(bool value) {
        promptFlagD = value;
        dirty = true;
    }
    // True without the tutorial director, without a tutorial mission (the
    // global settings') or with hints off; else whether the tutorial mission
    // is completed.
    [[nodiscard]] bool IsTutorialDone() const;

    // ids handled once (each kept once; the adders do not mark the profile dirty)
    void AddActivatedSaleOffer(const std::string& id);
    [[nodiscard]] bool IsSaleOfferActivated(std::string_view id) const;
    void AddTriggeredDefinition(const std::string& id);
    [[nodiscard]] bool IsDefinitionTriggered(std::string_view id) const;
    void AddSelectedLayout(const std::string& id);
    [[nodiscard]] bool IsLayoutSelected(std::string_view id) const;
    // Names compare without regard to ASCII case.
    [[nodiscard]] bool HasRecordedName(std::string_view name) const;
    void RecordName(const std::string& name);
    [[nodiscard]] bool IsMarked(std::string_view key) const;
    void Mark(const std::string& key);

    // keyed stores
    // The list stored for the key; null when absent.
    [[nodiscard]] std::vector<std::string>* GetIdList(const std::string& key);
    void SetIdList(const std::string& key, std::vector<std::string> ids);
    [[nodiscard]] Ser::SerializableObject* GetCachedValue(const std::string& key);
    void SetCachedValue(const std::string& key, std::unique_ptr<Ser::SerializableObject> record, std::int32_t stamp);
    [[nodiscard]] std::int32_t get_ValueCacheStamp() const { return valueCacheStamp; }
    // Keeps the cached values only while the game state's current stamp is
    // the one they were cached under; clears them otherwise (and while no
    // stamp source is installed). The boot calls it.
    void ValidateValueCache();
    // The stamp source answers the current stamp, or nothing while not ready.
    using StampSource = std::function<std::optional<std::int32_t>()>;
    static void set_ValueCacheStampSource(StampSource source) { valueCacheStampSource = std::move(source); }
    [[nodiscard]] std::int32_t GetBestForId(std::string_view key) const;
    // Stores a value above the stored one (0 when absent); true when stored.
    bool RaiseBestForId(const std::string& key, std::int32_t value);
    [[nodiscard]] bool HasPlayTimeStampB(std::string_view key) const;
    [[nodiscard]] float GetPlayTimeStampB(std::string_view key) const;
    // Stamps the play time once per key and marks the profile dirty.
    void StampPlayTimeB(const std::string& key);
    [[nodiscard]] std::int32_t GetCount2(std::string_view key) const;
    void SetCount2(const std::string& key, std::int32_t count);
    // How many of the key's grants still wait (redeemed ones stay listed).
    [[nodiscard]] std::int32_t CountPendingGrants(std::string_view key) const;
    // Redeems the key's first pending grant and returns it; null without one.
    PendingGrant* RedeemPendingGrant(const std::string& key);

    // location names opened, mission locations unlocked and switched on, and
    // area records unlocked; run time only, rebuilt each run from the
    // completed missions
    [[nodiscard]] bool GetIdFlag(std::string_view locationName) const;
    [[nodiscard]] bool GetIdFlagFor(std::int32_t group, std::int32_t index) const;
    // The same through the database's lookup across the default group's locations.
    [[nodiscard]] bool GetIdFlagForAlt(std::int32_t group, std::int32_t index) const;
    // Opens the name once: stores it, runs the session's opening step for the
    // name's place in the session's location list (skipped without a root or
    // session) and marks the profile dirty. Nothing for an empty name.
    void OpenLocationName(const std::string& locationName);
    // Stores the flag as given, without the opening step (debug tools and tests).
    void SetLocationNameFlag(const std::string& locationName, bool value) {
        if (!locationName.empty()) idFlags.Set(locationName, value);
    }
    [[nodiscard]] bool ContainsLocationId(std::string_view id) const { return unlockedLocationIds.contains(std::string(id)); }
    [[nodiscard]] const std::set<std::string>& get_UnlockedLocationIds() const { return unlockedLocationIds; }
    [[nodiscard]] bool IsLocationActive(std::string_view id) const { return activeLocationIds.contains(std::string(id)); }
    [[nodiscard]] bool ContainsRecordId(std::string_view key) const { return unlockedRecordIds.contains(std::string(key)); }
    void SetLocationActive(const std::string& id, bool active);
    // The location's id, its area record, its name when the game data knows
    // it, and the location switched on. Nothing for null.
    void UnlockMissionLocation(const class MissionLocation* location);
    // The session's mission location of the id (nothing without one).
    void UnlockMissionLocationById(const std::string& id);
    // Adds the key once; nothing for an empty key. The newly unlocked key is
    // the area the return to the menu has yet to announce (empty for none);
    // the screens read and clear it.
    void UnlockRecord(const std::string& key);
    // The mission's location-kind mark, its unlock list (id list 1), then
    // the locations of its show and hide lists (2 and 3) switched on and off.
    // Nothing for null.
    void ApplyMissionUnlocks(const MissionDefinition* mission);
    [[nodiscard]] const std::string& get_NewlyUnlockedRecordId() const { return newlyUnlockedRecordId; }
    void set_NewlyUnlockedRecordId(std::string value) { newlyUnlockedRecordId = std::move(value); }

    // mission numbers: the last one played and the highest one reached
    // Sets the last number; a higher number also sets the highest and its id,
    // an equal one replaces the id when that mission has a second text. Does
    // not mark the profile dirty.
    void RecordMissionNumber(std::int32_t number, const std::string& missionId);
    void SetLastMissionNumber(std::int32_t number);
    void RaiseHighestMissionNumber(std::int32_t number);
    [[nodiscard]] std::int32_t get_HighestMissionNumber() const { return highestMissionNumber; }
    [[nodiscard]] std::int32_t get_LastMissionNumber() const { return lastMissionNumber; }
    // The stored id, or for an old profile without one the first mission of
    // the game data numbered the highest number.
    [[nodiscard]] std::string GetHighestMissionId() const;
    [[nodiscard]] const std::string& get_LastMissionId() const { return lastMissionId; }
    void set_LastMissionId(std::string value) { lastMissionId = std::move(value); }
    // What the mission set-up records of the mission last set up, for the
    // reports: its number, its location kind and the index of its location
    // (-1 until one is known).
    [[nodiscard]] std::int32_t get_MissionSetupValue() const { return missionSetupValue; }
    void set_MissionSetupValue(std::int32_t value) { missionSetupValue = value; }
    [[nodiscard]] std::int32_t get_MissionSetupValue2() const { return missionSetupValue2; }
    void set_MissionSetupValue2(std::int32_t value) { missionSetupValue2 = value; }
    [[nodiscard]] std::int32_t get_MissionSetupValue3() const { return missionSetupValue3; }
    void set_MissionSetupValue3(std::int32_t value) { missionSetupValue3 = value; }
    // The game-state kind of the mission last set up (3 until a record gives one).
    [[nodiscard]] std::int32_t get_SetupCount() const { return setupCount; }
    void set_SetupCount(std::int32_t value) { setupCount = value; }
    // A saved flag reported with the mission; only a read save sets it.
    [[nodiscard]] bool get_ReportFlagB() const { return reportFlagB; }
    void set_ReportFlagB(bool value) { reportFlagB = value; }
    // The tag of the last tutorial step reported.
    [[nodiscard]] const std::string& get_ReportTag() const { return reportTag; }
    void set_ReportTag(std::string value) { reportTag = std::move(value); }
    // Set when a mission of location kind 1 applies its unlocks.
    [[nodiscard]] bool get_LocationKind1Seen() const { return locationKind1Seen; }
    void set_LocationKind1Seen(bool value) { locationKind1Seen = value; }
    // Set when a mission of location kind 6 is set up.
    [[nodiscard]] bool get_LocationKind6Seen() const { return locationKind6Seen; }
    void set_LocationKind6Seen(bool value) { locationKind6Seen = value; }
    // The two further flags a UI condition tests with it; only a read save sets them.
    [[nodiscard]] bool get_ConditionFlagB() const { return conditionFlagB; }
    void set_ConditionFlagB(bool value) { conditionFlagB = value; }
    [[nodiscard]] bool get_ConditionFlagC() const { return conditionFlagC; }
    void set_ConditionFlagC(bool value) { conditionFlagC = value; }
    // Read by the boot, set by the settings screen.
    [[nodiscard]] bool get_StartupFlag() const { return startupFlag; }
    void set_StartupFlag(bool value) { startupFlag = value; }
    // What the scheduled-content cheats keep: a value, its acknowledged copy and an id.
    [[nodiscard]] std::int32_t get_ScheduledValue() const { return scheduledValue; }
    void set_ScheduledValue(std::int32_t value) { scheduledValue = value; }
    [[nodiscard]] std::int32_t get_ScheduledValueAck() const { return scheduledValueAck; }
    void set_ScheduledValueAck(std::int32_t value) { scheduledValueAck = value; }
    [[nodiscard]] const std::string& get_ScheduledId() const { return scheduledId; }
    void set_ScheduledId(std::string value) { scheduledId = std::move(value); }
    // A value kept for a screen (-1 until it sets one).
    [[nodiscard]] std::int32_t get_ScreenValue() const { return screenValue; }
    void set_ScreenValue(std::int32_t value) { screenValue = value; }

    // goals
    [[nodiscard]] const GoalProgressStore& get_GoalProgress() const { return goalProgress; }
    [[nodiscard]] std::int32_t GetGoalProgress(std::string_view goalId) const { return goalProgress.GetGoalProgress(goalId); }
    std::int32_t AddGoalProgress(const std::string& goalId, std::int32_t amount);
    // achievements: a goal's progress as the platform has accepted it. The
    // reported marks last for the session; a resync after sign-in rebuilds them
    // from the platform's percentages.
    // AddGoalProgress, and the id is unreported again; the new value.
    std::int32_t AddAchievementProgress(const std::string& goalId, std::int32_t amount);
    // Marks the id reported unless its stored progress is greater than the value;
    // a new mark marks the profile dirty.
    void MarkAchievementReported(const std::string& goalId, std::int32_t value);
    [[nodiscard]] bool IsAchievementReported(const std::string& goalId) const {
        return reportedAchievements.contains(goalId);
    }
    // Every goal id with stored progress that is not marked reported, with its progress.
    [[nodiscard]] std::map<std::string, std::int32_t> GetUnreportedAchievements() const;
    [[nodiscard]] bool IsGoalCompleted(const GoalDefinition* goal) const;
    // Appends the goal once, posts its group's completion action and, when
    // every goal of its group is completed, opens the location name of the
    // group id.
    void CompleteGoal(const GoalDefinition* goal);
    [[nodiscard]] std::int32_t get_CompletedGoalCount() const {
        return static_cast<std::int32_t>(completedGoalIds.get_Items().size());
    }
    // Takes the goal out of the completed goals and the goals screen's list;
    // whether it was completed. Does not mark the profile dirty.
    bool UncompleteGoal(const GoalDefinition* goal);
    // tier claims of tier sets (tiers 0 to 2) and the badge of unclaimed rewards
    [[nodiscard]] bool IsTierClaimedByName(std::string_view recordId, std::string_view tierName) const;
    [[nodiscard]] bool IsTierClaimed(std::string_view recordId, std::int32_t tier) const;
    // The claims as stored: what IsTierClaimed reads.
    [[nodiscard]] const Ser::SerializableMap<bool>& get_GoalTierClaims() const { return goalTierClaims; }
    void ClaimTierByName(const std::string& recordId, std::string_view tierName);
    // Claims the tier and lowers the badge count (never below 0).
    void ClaimTier(const std::string& recordId, std::int32_t tier);
    // Clears every claim and every goal's progress; the badge count stays.
    void ResetGoalRewards();
    // tutorial state: the completion report is made once; the switch starts on
    // and only tutorials clear it (its setter leaves the save to the next one)
    // True once reported, and while the profile's tutorial-reported debug option is on.
    [[nodiscard]] bool get_TutorialReported() const;
    [[nodiscard]] static DebugOptionBool& get_TutorialReportedOption();
    void set_TutorialReported(bool value) {
        tutorialReported = value;
        dirty = true;
    }
    [[nodiscard]] bool get_TutorialSwitch() const { return tutorialSwitch; }
    void set_TutorialSwitch(bool value) { tutorialSwitch = value; }

    // The countdowns of weapons and part options bought with a wait, running and
    // finished; the boot hands them to the root's weapon data.
    [[nodiscard]] ItemTimerData<WeaponDataRecord>& get_WeaponTimers() { return weaponTimers; }
    // Won missions whose definition counts its completions.
    [[nodiscard]] std::int32_t get_CountedCompletions() const { return countedCompletions; }
    void AddCountedCompletion() {
        ++countedCompletions;
        dirty = true;
    }
    // one-time grants (tutorial payouts): a key is claimed once per profile
    [[nodiscard]] bool HasClaimed(std::string_view grantKey) const;
    void MarkClaimed(const std::string& grantKey);
    [[nodiscard]] std::int32_t get_GoalBadgeCount() const { return goalBadgeCount; }
    // Stores max(value, 0); marks the profile dirty when it changes.
    void set_GoalBadgeCount(std::int32_t value);
    // tracked counters and values with a seen mark (false: changed since
    // the screens acknowledged them)
    std::int32_t AddTrackedCounter(const std::string& key, std::int32_t amount);
    // Acknowledges the counter unless it moved past the value meanwhile.
    void MarkTrackedCounterSeen(const std::string& key, std::int32_t value);
    [[nodiscard]] OrderedMap<std::string, std::int32_t> GetUnseenCounters() const;
    // The tracked counter kept under a location id; 0 when there is none.
    [[nodiscard]] std::int32_t GetLocationCounter(std::string_view locationId) const {
        return GetTrackedCounter(locationId);
    }
    void SetTrackedValue(const std::string& key, std::int64_t value);
    void MarkTrackedValueSeen(const std::string& key, std::int64_t value);
    [[nodiscard]] OrderedMap<std::string, std::int64_t> GetUnseenValues() const;

    // progress in the dated events: points, claimed rewards and marked numbers per event
    [[nodiscard]] ScheduledEventProgress& get_ScheduledEventProgress() { return scheduledEvents; }
    // the claimed reward ids of an event (null before its entry), claims
    // recorded without a grant, and its points
    [[nodiscard]] const std::vector<std::string>* GetScheduledEventProgress(std::string_view eventId) const;
    void AddScheduledEventProgress(const std::string& eventId, const std::string& progressKey);
    [[nodiscard]] bool HasScheduledEventProgress(std::string_view eventId, std::string_view progressKey) const;
    // The points earned in a dated content entry (0 before any).
    [[nodiscard]] std::int32_t GetScheduledEventCount(std::string_view eventId) const;
    // Negative amounts are ignored.
    void AddScheduledEventCount(const std::string& eventId, std::int32_t amount);

    // sales the player has seen and mission offers already shown (kept once each)
    void MarkSaleSeen(const std::string& saleId) { AddToIdList(kSeenSalesList, saleId); }
    [[nodiscard]] bool IsSaleSeen(std::string_view saleId) const { return IdListContains(kSeenSalesList, saleId); }
    void MarkOfferShown(const std::string& offerId) { AddToIdList(kShownOffersList, offerId); }
    [[nodiscard]] bool IsOfferShown(std::string_view offerId) const { return IdListContains(kShownOffersList, offerId); }

    // the post-mission offer: missions needed before the next offer (0: not
    // drawn yet), missions counted since the last one and the item on offer;
    // every setter marks the profile dirty
    [[nodiscard]] std::int32_t get_OfferThreshold() const { return GetTrackedCounter(kOfferThresholdKey); }
    void set_OfferThreshold(std::int32_t value) { SetTrackedCounter(kOfferThresholdKey, value); }
    [[nodiscard]] std::int32_t get_OfferMissionCount() const { return GetTrackedCounter(kOfferMissionCountKey); }
    void set_OfferMissionCount(std::int32_t value) { SetTrackedCounter(kOfferMissionCountKey, value); }
    [[nodiscard]] std::string get_OfferItemId() const;
    void set_OfferItemId(const std::string& value);
    // The failure streak the mission results keep.
    [[nodiscard]] std::int32_t get_FailureCounter() const { return get_FailureStreak(); }
    void set_FailureCounter(std::int32_t value) { set_FailureStreak(value); }

    // the ids of the scheduled events the player has seen
    [[nodiscard]] SerializedListRecord& get_ListRecord() { return listRecord; }

    // mission-end totals; negative amounts are ignored
    [[nodiscard]] std::int32_t get_MissionsEnded() const { return missionsEnded; }
    [[nodiscard]] std::int32_t get_MissionTotalA() const { return missionTotalA; }
    [[nodiscard]] std::int32_t get_MissionTotalB() const { return missionTotalB; }
    [[nodiscard]] std::int32_t get_MissionTotalC() const { return missionTotalC; }
    void AddMissionTotalC(std::int32_t amount);
    void AddMissionTotalsAB(std::int32_t amount);
    void CountMissionEnded();

    // completed missions (the held ids)
    [[nodiscard]] bool ContainsId(std::string_view id) const;
    [[nodiscard]] bool ContainsDefinition(const ContentDefinition* definition) const;
    void AddId(const std::string& id);
    // Appends the id (a second completion asserts and is stored again).
    void CompleteMission(const std::string& missionId);
    [[nodiscard]] std::vector<std::string> GetCompletedMissionIds() const { return completedMissionIds.get_Items(); }
    // Completed, or its mission location is unlocked; false for null.
    [[nodiscard]] bool IsMissionAvailable(const class MissionDefinition* mission) const;
    [[nodiscard]] bool IsMissionIdAvailable(std::string_view missionId) const;
    // The ids hold the mission or the location of the database's mission of that id.
    [[nodiscard]] bool HasMissionOrLocation(std::string_view missionId) const;

    // per-mission records of two masked counters
    [[nodiscard]] MissionProgress::ProfileDatedEntry* GetDatedEntry(std::string_view key);
    MissionProgress::ProfileDatedEntry* GetOrAddDatedEntry(const std::string& key);


    // pending grants, listed per key
    using Entry = std::pair<std::string, std::int32_t>;
    // Appends a pending grant of the id, its amount its 1-based position in
    // the key's list; the empty key is ignored.
    void AddPendingGrant(const std::string& key, std::string id);
    [[nodiscard]] const std::vector<Entry>* GetEntries(std::string_view key) const;

    // play time and the play-time stamps keyed by text
    [[nodiscard]] float get_PlayTimeSeconds() const { return playTimeSeconds; }
    void set_PlayTimeSeconds(float value);
    void AddPlayTime(float seconds);
    [[nodiscard]] bool HasPlayTimeStampA(std::string_view key) const;
    // Stamps the play time once per key (not marking the profile dirty).
    void StampPlayTimeA(const std::string& key);
    // Play seconds since the stamp, never negative; 0 without one.
    [[nodiscard]] float GetPlayTimeSinceStampA(std::string_view key) const;
    bool RemovePlayTimeStampA(std::string_view key);

    // store switches
    [[nodiscard]] bool get_SalesRestricted() const;
    void set_SalesRestricted(bool value);
    // The stored progress switch, or the profile's progress debug option while it is on.
    [[nodiscard]] bool get_ProgressFlag() const;
    [[nodiscard]] static DebugOptionBool& get_ProgressFlagOption();
    void SetProgressFlag(bool value);

    // real money (cents), reports, level reward, snapshot
    void RecordRealMoneySpend(std::int64_t cents);
    [[nodiscard]] std::int32_t get_IsPayer() const { return isPayer; }
    [[nodiscard]] std::int32_t get_RealMoneySpentCents() const { return realMoneySpentCents; }
    [[nodiscard]] std::int32_t get_LargestSpendCents() const { return largestSpendCents; }
    // (cents + 1) / 100 in 32-bit floating point, truncated.
    [[nodiscard]] std::int64_t get_RealMoneySpentWhole() const;
    [[nodiscard]] std::int64_t get_LargestSpendWhole() const;
    [[nodiscard]] DateTime get_LastSpendTime() const { return lastSpendTime; }
    void set_LastSpendTime(DateTime value) { lastSpendTime = value; }
    // Earnings and purchases the wallet reports, sent through the analytics
    // reporter and event sender; each report sent is counted.
    static constexpr const char* kEarnedEventSuffix = "_EARNED";
    static constexpr const char* kEarnedAmountSuffix = "_AMOUNT";
    static constexpr const char* kReportReasonKey = "reason";
    static constexpr const char* kReportLevelKey = "level";
    static constexpr const char* kReportMissionKey = "mission";
    static constexpr const char* kReportPayerKey = "payer";
    // extra: the store item the earning came from, or null.
    void ReportCurrencyEarned(const std::string& currencyId, std::int32_t amount, int reason, int detail,
                              const StoreItemDefinition* extra);
    void ReportCurrencyEarnedSimple(const std::string& currencyId, std::int32_t amount, int reason,
                                    const StoreItemDefinition* extra) {
        ReportCurrencyEarned(currencyId, amount, reason, reason, extra);
    }
    void ReportPurchase(const PurchaseInfo* info);
    [[nodiscard]] int get_EarningReportCount() const { return earningReports; }
    [[nodiscard]] int get_PurchaseReportCount() const { return purchaseReports; }
    // The equipped weapons of slots 0 and 1, as an object event and as a
    // simple event of the same name (the alternative name on going to the background).
    static constexpr const char* kEquippedEventName = "weapons";
    static constexpr const char* kEquippedEventNameAlt = "weapons_background";
    static constexpr const char* kEquippedFirstSlotKey = "weapon_slot_1";
    static constexpr const char* kEquippedSecondSlotKey = "weapon_slot_2";
    void ReportEquippedWeapons() { ReportEquipped(kEquippedEventName); }
    void ReportEquippedWeaponsAlt() { ReportEquipped(kEquippedEventNameAlt); }
    [[nodiscard]] int get_EquipReportCount() const { return equipReports; }
    void GrantLevelReward(std::int32_t level);
    void TakeProgressSnapshot();
    [[nodiscard]] ProgressSnapshot get_ProgressSnapshot() const { return progressSnapshot; }
    void set_ProgressSnapshot(const ProgressSnapshot& value);
    [[nodiscard]] std::int32_t get_StatCounter() const { return static_cast<std::int32_t>(statCounter.get_Value()); }
    void set_StatCounter(std::int32_t value);
    void ResetConsumableUseCounts();
    // Restarts, from now, every sale of the special offer that restarts on opening.
    void RefreshSaleOffers();

    // settings and content placements
    [[nodiscard]] bool get_NotificationsEnabled() const { return notificationsEnabled; }
    void set_NotificationsEnabled(bool value) { notificationsEnabled = value; }
    // Set when the save store rewrote an older save; while set, every return from
    // the background asks for the resume placement, whose item reward clears it.
    [[nodiscard]] bool get_ResaveNotice() const { return resaveNotice; }
    void set_ResaveNotice(bool value);
    // Whether the sale offer made once for an empty third weapon slot was made
    // (the saved one-time screen state); the setter marks the profile dirty.
    [[nodiscard]] bool get_SlotOfferShown() const { return uiStateFlag; }
    void set_SlotOfferShown(bool value);
    void AddPendingPlacement(const std::string& name);
    [[nodiscard]] bool HasPendingPlacement(std::string_view name) const;
    [[nodiscard]] const std::vector<std::string>& get_PendingPlacements() const { return pendingPlacements.get_Items(); }
    // Grants the store item of the placement's reward listing (reason "7")
    // when both exist, then unqueues the name and marks the profile dirty.
    void ConsumePendingPlacement(const std::string& name);
    void RemovePendingPlacement(const std::string& name);
    // Asks the content-placement manager for every queued name (over a copy,
    // so a placement consumed meanwhile does not disturb the walk).
    void RequestPendingPlacements() const;
    static void RequestPlacement(const std::string& name);

    // The scope focus has been used (set when a focus starts), and the first focus
    // has ended (from then on a focus fades out by itself after its hold).
    [[nodiscard]] bool get_ReportFlagA() const { return reportFlagA; }
    void set_ReportFlagA(bool value) {
        reportFlagA = value;
        dirty = true;
    }
    [[nodiscard]] bool get_PromptFlagA() const { return promptFlagA; }
    void set_PromptFlagA(bool value) {
        promptFlagA = value;
        dirty = true;
    }

    // The player has seen a flier's attack freeze at its strike (set by the fliers).
    // Turning it on marks the scene's milestone marker, when there is one.
    [[nodiscard]] bool get_PromptFlagB() const { return promptFlagB; }
    void set_PromptFlagB(bool value);

    // what the title and the mission-end screens keep: flags in the second flag
    // store, the rate counter (-1 forces the prompt) and the failure streak in the
    // two result counters; every setter marks the profile dirty
    static constexpr const char* kIntroMissionDoneFlag = "screen.introMissionDone";
    static constexpr const char* kPlayPlacementFlag = "screen.playPlacement";
    static constexpr const char* kRatePromptAnsweredFlag = "screen.rateAnswered";
    static constexpr const char* kAttackFailureKey = "screen.attackFailures";
    [[nodiscard]] bool get_IntroMissionDone() const { return GetBoolFlag(kIntroMissionDoneFlag); }
    void set_IntroMissionDone(bool value) { SetScreenFlag(kIntroMissionDoneFlag, value); }
    [[nodiscard]] bool get_PlayPlacementShown() const { return GetBoolFlag(kPlayPlacementFlag); }
    void set_PlayPlacementShown(bool value) { SetScreenFlag(kPlayPlacementFlag, value); }
    [[nodiscard]] bool get_RatePromptAnswered() const { return GetBoolFlag(kRatePromptAnsweredFlag); }
    void set_RatePromptAnswered(bool value) { SetScreenFlag(kRatePromptAnsweredFlag, value); }
    // The player switched the music off in the settings.
    static constexpr const char* kMusicOffFlag = "settings.musicOff";
    [[nodiscard]] bool get_MusicOff() const { return GetBoolFlag(kMusicOffFlag); }
    void set_MusicOff(bool value) { SetScreenFlag(kMusicOffFlag, value); }
    // True for a profile saved without the new-profile flag, which Setup gives a new profile.
    [[nodiscard]] bool get_IsLegacyProfile() const { return !GetBoolFlag(kNewProfileFlag); }
    [[nodiscard]] std::int32_t get_RateCounter() const { return resultCounterA; }
    void set_RateCounter(std::int32_t value);
    [[nodiscard]] std::int32_t get_FailureStreak() const { return resultCounterB; }
    void set_FailureStreak(std::int32_t value);
    [[nodiscard]] std::int32_t get_AttackFailureCount() const;
    void set_AttackFailureCount(std::int32_t value);
    // The level and experience record; get_Level is its level.
    [[nodiscard]] PlayerLevelProgress& get_Experience() { return levelProgress; }
    [[nodiscard]] const PlayerLevelProgress& get_Experience() const { return levelProgress; }
    [[nodiscard]] std::int32_t get_Level() const { return levelProgress.get_Level(); }
    void AddExperience(std::int32_t amount) { levelProgress.AddExperience(amount); }
    // Sets the counters as they are, without level-ups or rewards (tools and tests).
    void set_Level(std::int32_t value) { levelProgress.Restore(value, levelProgress.get_Experience()); }
    void set_Experience(std::int32_t value) { levelProgress.Restore(levelProgress.get_Level(), value); }
    // The content id the menus last recommended (the saved screen text).
    [[nodiscard]] const std::string& get_LastRecommendedId() const { return screenText; }
    void set_LastRecommendedId(std::string value) { screenText = std::move(value); }
    // The region the mission results' region reward flies to; empty for none. Held for the run.
    [[nodiscard]] const std::string& get_PendingRegionId() const { return pendingRegionId; }
    void set_PendingRegionId(std::string value) { pendingRegionId = std::move(value); }
    // One of the equipped weapons has a range minimum of at least index + 1.
    [[nodiscard]] bool HasWeaponForLocationTier(std::int32_t index) const;
    // Adds 1 to the mission's success count (first counter) on success, else to
    // its failure count (second); nothing without an id or a progress.
    void CountDatedEntry(const std::string& missionId, const class MissionProgress* progress);

    // leaderboard scores: the latest score per board and whether the platform confirmed it
    // A new score is recorded unconfirmed; the score already recorded changes nothing.
    void SetSubmittedScore(const std::string& boardId, std::int64_t score);
    // Confirms the board only while its recorded score is this one.
    void ConfirmSubmittedScore(const std::string& boardId, std::int64_t score);
    // The recorded, unconfirmed scores by board.
    [[nodiscard]] std::map<std::string, std::int64_t> GetUnconfirmedScores() const;
    // Expires when the profile goes, so that late answers can tell.
    [[nodiscard]] std::weak_ptr<const void> get_LifeToken() const { return lifeToken; }

    // cloud analytics sample (the bucket itself is read above)
    void set_RandomBucket(std::int32_t value) { randomBucket = value; }
    // The test against the downloaded sample threshold (100, no one, until a settings file is read).
    [[nodiscard]] bool PassesBucketTest() const { return PassesBucketTest(bucketThreshold); }
    static void set_BucketThreshold(std::int32_t value) { bucketThreshold = value; }
    [[nodiscard]] static std::int32_t get_BucketThreshold() { return bucketThreshold; }

    // tutorials and advice (get_HintsDisabled: no tutorial sequence starts while it is true)
    // The milestone switch is the attack-freeze prompt flag (set_PromptFlagB).
    [[nodiscard]] bool get_MilestoneReached() const { return promptFlagB; }
    void set_MilestoneReached(bool value) { set_PromptFlagB(value); }
    // Missions since the advisor last spoke (negative: advise after an unwon mission).
    [[nodiscard]] std::int32_t get_AdviceCounter() const { return adviceCounter; }
    void set_AdviceCounter(std::int32_t value);
    // The three progress switches the profile-switch condition tests: the
    // location-kind-6 mark and the two condition flags.
    [[nodiscard]] bool get_SwitchA() const { return locationKind6Seen; }
    [[nodiscard]] bool get_SwitchB() const { return conditionFlagB; }
    [[nodiscard]] bool get_SwitchC() const { return conditionFlagC; }
    // Screen flags: the first is plain, the setters of the other two mark the profile dirty.
    [[nodiscard]] bool get_ScreenFlagA() const { return screenFlagA; }
    void set_ScreenFlagA(bool value) { screenFlagA = value; }
    [[nodiscard]] bool get_ScreenFlagB() const { return screenFlagB; }
    void set_ScreenFlagB(bool value) {
        screenFlagB = value;
        dirty = true;
    }
    [[nodiscard]] bool get_ScreenFlagC() const { return screenFlagC; }
    void set_ScreenFlagC(bool value) {
        screenFlagC = value;
        dirty = true;
    }
    // How far the player has come: the highest mission number reached.
    [[nodiscard]] std::int32_t get_ProgressValue() const { return highestMissionNumber; }
    // With a required-id marker in the scene naming an id and hints on: whether
    // the id is held; otherwise true.
    [[nodiscard]] bool PassesRequiredIdTest() const;

private:
    static constexpr const char* kSeenSalesList = "sales.seen";
    static constexpr const char* kShownOffersList = "offers.shown";
    static constexpr const char* kOfferItemList = "offer.item";
    static constexpr const char* kOfferThresholdKey = "offer.threshold";
    static constexpr const char* kOfferMissionCountKey = "offer.missions";
    void AddToIdList(const std::string& listKey, const std::string& id);
    [[nodiscard]] bool IdListContains(std::string_view listKey, std::string_view id) const;
    [[nodiscard]] std::int32_t GetTrackedCounter(std::string_view key) const;
    void SetTrackedCounter(const std::string& key, std::int32_t value);
    struct DebugOptions;
    static DebugOptions& Options();
    void ReportEquipped(const char* eventName);
    void ConvertAfterRead(std::int32_t readVersion, std::int32_t legacyFirst, std::int32_t legacySecond);
    void ConvertLegacyCurrencies();
    void ConvertLegacyTierClaims();
    void ConvertLegacyEventCounts();
    void SetScreenFlag(const char* key, bool value);
    void RebuildEntries();
    [[nodiscard]] std::string CurrencyIdAt(int position) const;

    // run time only
    OrderedMap<std::string, bool> idFlags;
    std::set<std::string> unlockedLocationIds;
    std::set<std::string> activeLocationIds;
    std::set<std::string> unlockedRecordIds;
    std::string newlyUnlockedRecordId;
    std::string pendingRegionId;
    bool dirty = false;
    bool isCreated = false;
    float playTimeAtLastSave = 0.0f;
    bool isNewSession = true;
    std::string savePath;
    bool saveEnabled = true;
    DateTime saveHoldTime = DateTime::MinValue();
    ProgressSnapshot progressSnapshot;
    OrderedMap<std::string, std::vector<Entry>> entryLists;  // mirror of pendingGrants
    float nextSaveAttempt = 0.0f;
    int earningReports = 0;
    int purchaseReports = 0;
    int equipReports = 0;

    // saved (in declared order; the save order is Serialize's)
    WeaponCollection ownedWeapons;
    Ser::SerializableList<std::int32_t> equippedSlots;
    Ser::SerializableList<std::string> recordedNames;
    TimedRefillMeter refillMeter;
    PlayerLevelProgress levelProgress{this};
    bool uiStateFlag = false;
    std::int32_t missionsEnded = 0;
    std::int32_t missionTotalA = 0;
    std::int32_t missionTotalB = 0;
    std::int32_t missionTotalC = 0;
    float bestResult = 0.0f;
    float playTimeSeconds = 0.0f;
    bool playedOneHour = false;
    bool playedHalfHour = false;
    bool playedQuarterHour = false;
    bool screenFlagA = false;
    bool startupFlag = false;
    bool notificationsEnabled = false;
    std::string highestMissionId;
    std::int32_t highestMissionNumber = 0;
    std::int32_t lastMissionNumber = 0;
    std::int32_t missionSetupValue = 0;
    std::int32_t missionSetupValue2 = 0;
    bool reportFlagA = false;
    bool firedDuringFocus = false;
    bool reportFlagB = false;
    std::int32_t isPayer = 0;
    std::int32_t realMoneySpentCents = 0;
    std::int32_t largestSpendCents = 0;
    DateTime lastSpendTime = DateTime::MinValue();
    Ser::SerializableList<std::string> activatedSaleOfferIds;
    Ser::SerializableList<std::string> triggeredDefinitionIds;
    Ser::SerializableList<std::string> selectedLayoutIds;
    float missionTimeSeconds = 0.0f;
    std::int32_t shotsFirstSlot = 0;
    std::int32_t shotsOtherSlots = 0;
    std::int32_t hitsFirstSlot = 0;
    std::int32_t hitsOtherSlots = 0;
    std::int32_t missionSetupValue3 = -1;
    bool hintsEnabled = false;
    bool screenFlagB = false;
    bool hintOverride = false;
    std::string reportTag;
    bool screenFlagC = false;
    std::int32_t resultCounterA = -1;
    std::int32_t resultCounterB = 0;
    std::string lastMissionId;
    std::string screenText;
    std::int32_t setupCount = 3;
    bool locationKind1Seen = false;
    GoalProgressStore goalProgress;
    std::set<std::string> reportedAchievements;
    Ser::SerializableMap<bool> goalTierClaims;
    Ser::SerializableMap<bool> grantClaims;
    bool tutorialReported = false;
    bool tutorialSwitch = true;
    // Deliveries saved under the retired key; read only, moved into the weapon countdowns on load.
    Ser::SerializableList<WeaponDeliveryTimer> weaponDeliveries;
    ItemTimerData<WeaponDataRecord> weaponTimers;
    std::int32_t countedCompletions = 0;
    std::int32_t goalBadgeCount = 0;
    Ser::SerializableMap<std::int32_t> trackedCounters;
    Ser::SerializableMap<bool> trackedCounterSeen;
    Ser::SerializableMap<std::int64_t> trackedValues;
    Ser::SerializableMap<bool> trackedValueSeen;
    // Mutable: a read while every flag reads as set stores the flag.
    mutable Ser::SerializableMap<std::int32_t> flags;
    Ser::SerializableMap<bool> boolFlags;
    Ser::SerializableList<std::string> completedGoalIds;
    Ser::SerializableMap<std::int32_t> bestPerId;
    Ser::SerializableMap<std::int64_t> submittedScores;
    Ser::SerializableMap<bool> confirmedScores;
    std::shared_ptr<const int> lifeToken = std::make_shared<const int>(0);
    LocationProgress locationProgress;
    Ser::SerializableMap<Ser::SerializableList<std::string>> idListCache;
    Ser::SerializableMap<Ser::SerializableObject> valueCache;
    std::int32_t valueCacheStamp = 0;
    Ser::SerializableList<std::string> completedMissionIds;
    Ser::SerializableMap<bool> markedIds;
    Ser::MaskedIntVariant statCounter;
    PersistentActorValues actorValues;
    ScheduledEventProgress scheduledEvents;
    LocationQueueRecords keyedRecords;
    std::int32_t scheduledValue = 0;
    std::int32_t scheduledValueAck = 0;
    std::string scheduledId;
    std::int32_t screenValue = -1;
    std::int32_t adOpportunities = 0;
    DateTime lastInterstitialTime = DateTime::MinValue();
    Ser::SerializablePair<Ser::SerializableObject, Ser::SerializableObject> pairRecord;
    SerializedListRecord listRecord;
    bool promptFlagA = true;
    bool promptFlagB = true;
    bool locationKind6Seen = false;
    bool conditionFlagB = false;
    bool conditionFlagC = false;
    bool resaveNotice = false;
    bool promptFlagD = false;
    std::int32_t randomBucket = 0;
    DateTime storedTime = DateTime::MinValue();
    Ser::SerializableMap<std::int32_t> featureCounts;
    DateTime legacyDate = DateTime::MinValue();
    // Bound to the game state's saved records; the empty stand-ins until then.
    Ser::SerializableObject* gameStateRecordA = nullptr;
    Ser::SerializableObject* gameStateRecordB = nullptr;
    Ser::SerializableObject unboundRecordA;
    Ser::SerializableObject unboundRecordB;
    Ser::SerializableList<std::string> pendingPlacements;
    Ser::SerializableMap<MissionProgress::ProfileDatedEntry> datedEntries;
    CurrencyWallet wallet;
    Ser::SerializableMap<std::int32_t> countsById2;
    Ser::SerializableList<std::string> seenWeaponIds;
    Ser::SerializableMap<float> playTimeStampsB;
    Ser::SerializableMap<float> playTimeStampsA;
    Ser::SerializableList<std::int32_t> unlockedOptions;
    Ser::SerializableMap<Ser::SerializableList<PendingGrant>> pendingGrants;
    Ser::SerializableMap<std::int32_t> legacyConsumableCounts;
    Ser::SerializableMap<std::int32_t> legacyConsumableSpent;
    Ser::MaskedInt legacyCurrencyA;
    Ser::MaskedInt legacyCurrencyB;
    Ser::MaskedInt legacyCurrencyC;
    Ser::MaskedInt legacyCurrencyD;
    std::int32_t legacySpentB = 0;
    std::int32_t formatVersion = kFormatVersion;
    // records of other components saved in the profile until they hold their own
    Ser::SerializableObject serviceRecordMap;
    Ser::SerializableMap<std::int32_t> storeItemPurchaseCounts;  // the store items' class-level counts
    Ser::SerializableObject goalsScreenIds;
    Ser::SerializableObject uiHelperRecord;
    std::int32_t adviceCounter = 0;
    static inline std::int32_t bucketThreshold = 100;
    static inline StampSource valueCacheStampSource;
};

}  // namespace game
