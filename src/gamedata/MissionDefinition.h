#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/IDataRecordInit.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/ContentReference.h"
#include "gamedata/MissionRecordParts.h"
#include "gamedata/MissionTargetEntry.h"

namespace game {

class AnimalDefinition;
class AssetReference;
class MissionLocation;
class StoreItemDefinition;

// One mission's record: its kind, targets and counts, rewards and currency,
// four coded objective slots with their texts, display texts, assets and the
// location it belongs to. Read-only after load except for its caches and the
// location the mission session attaches.
class MissionDefinition : public ContentDefinition, public IDataRecordInit {
public:
    // kinds and codes
    static constexpr std::int32_t kCountedModeKind = 12;
    // Validation turns this kind into 0.
    static constexpr std::int32_t kRetiredKind = 11;
    static constexpr std::int32_t kAnyKillType = 100;
    static constexpr std::size_t kTargetEntryCount = 5;
    static constexpr std::size_t kObjectiveSlotCount = 4;
    static constexpr std::int32_t kObjectiveCodeCount = 91;

    // content literals
    static constexpr const char* kSpecialMissionId = "mission_special";
    static constexpr const char* kPrefixedText1Prefix = "mission_brief_";
    static constexpr const char* kCompletionTextPrefix = "mission_done_";
    static constexpr const char* kPrefixedText2Prefix = "mission_hint_";
    static constexpr const char* kDefaultObjectiveValue = "0";
    // Objective text keys: a prefix per display mode, then fragments.
    static constexpr const char* kObjectiveKeyPrefixMode1 = "objective.short";
    static constexpr const char* kObjectiveKeyPrefixMode2 = "objective.long";
    static constexpr const char* kWeaponFragment = ".weapon";
    static constexpr const char* kItemFragment = ".item";
    static constexpr const char* kCategoryFragment = ".category";
    static constexpr const char* kGenericFragment = ".generic";
    static constexpr const char* kNumberFragment = ".number";
    static constexpr const char* kKind5Fragment = ".plain";
    static constexpr const char* kKind7Fragment = ".extra";
    static constexpr const char* kKind8YesFragment = ".yes";
    static constexpr const char* kKind8NoFragment = ".no";
    static constexpr const char* kLocationFragment = ".location";
    // The kind-8 value text that selects kKind8YesFragment.
    static constexpr const char* kKind8YesValue = "true";
    static constexpr const char* kPercentSuffix = "%";
    static constexpr const char* kKindLabelKeyPrefix = "objective.kind.";  // + kind
    static constexpr const char* kStatCategoryKeyPrefix = "weapon_stat_";  // + category 1 to 8
    static constexpr const char* kItemTextPrefix = "item_";
    static constexpr const char* kItemTextSuffix = "_objective";

    // The location registry of the mission session: the location of a key, or null.
    using LocationLookup = std::function<MissionLocation*(const std::string& key)>;
    // The counted-mode reference mission, or null (see FindCountedReferenceMission).
    using ReferenceMissionSource = std::function<const MissionDefinition*()>;

    // kind
    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    void set_Kind(std::int32_t value) { kind = value; }
    [[nodiscard]] bool get_IsCountedMode() const { return kind == kCountedModeKind; }
    [[nodiscard]] bool get_IsNotCountedMode() const { return !get_IsCountedMode(); }
    // Kinds 2 and 7 to 10.
    [[nodiscard]] bool get_IsGroupedKind() const { return kind == 2 || (kind >= 7 && kind <= 10); }
    [[nodiscard]] bool get_IsNotGroupedKind() const { return !get_IsGroupedKind(); }
    // Kind 7, or some target entry of entry kind 2.
    [[nodiscard]] bool HasKind2Objective() const;
    [[nodiscard]] const std::string& get_ModeName() const { return modeName; }
    [[nodiscard]] const std::string& get_TextValue2() const { return textValue2; }
    [[nodiscard]] const std::string& get_TextValue3() const { return textValue3; }
    // What carries the player's camera (a mount or a view point's name), the id
    // of the mount object's record, and whether the mission keeps its own pitch.
    [[nodiscard]] const std::string& get_MountName() const { return textValue2; }
    [[nodiscard]] const std::string& get_MountObjectId() const { return textValue3; }
    [[nodiscard]] bool get_KeepPitch() const { return setupSwitch; }
    // Seconds; the session plays 120 when it is below 1.
    [[nodiscard]] std::int32_t get_TimeLimit() const { return timeLimit; }
    void set_TimeLimit(std::int32_t value) { timeLimit = value; }
    // Seconds of the closing stretch: 0 or less takes the global default, -1 none.
    [[nodiscard]] float get_WrapUpTime() const { return wrapUpTime; }
    void set_WrapUpTime(float value) { wrapUpTime = value; }
    // The level variant the mission is played in (empty: the location's first).
    // The ambience the mission plays in; its start sound follows it.
    [[nodiscard]] const std::string& get_AmbienceName() const { return ambienceName; }
    void set_AmbienceName(std::string value) { ambienceName = std::move(value); }
    // The location-content record (GameDatabase::GetAssetRecord) naming an
    // asset the mission needs of its location's content; may be empty.
    [[nodiscard]] const std::string& get_AssetRecordId() const { return assetRecordId; }
    void set_AssetRecordId(std::string value) { assetRecordId = std::move(value); }
    // A won mission with this flag adds one to the profile's counted completions.
    [[nodiscard]] bool get_CountsCompletion() const { return countsCompletion; }
    void set_CountsCompletion(bool value) { countsCompletion = value; }
    [[nodiscard]] const std::string& get_LevelVariantId() const { return levelVariantId; }
    void set_LevelVariantId(std::string value) { levelVariantId = std::move(value); }
    [[nodiscard]] float get_TuningFloat1() const { return tuningFloat1; }
    [[nodiscard]] std::int32_t get_DisplayInteger() const { return displayInteger; }
    // Negative: the actors use the global settings' value.
    [[nodiscard]] float get_TuningFloat2() const { return tuningFloat2; }
    // Tuning float 2: the mission seconds before fleeing actors may leave;
    // negative (the default) keeps the global settings' value.
    [[nodiscard]] float get_LeaveAfter() const { return tuningFloat2; }
    [[nodiscard]] float get_TuningFloat3() const { return tuningFloat3; }
    // Tuning float 3: the speed of a killed actor's death impulse in this mission;
    // 0 or more replaces the global range (negative, the default, keeps it).
    [[nodiscard]] float get_DeathImpulse() const { return tuningFloat3; }
    [[nodiscard]] bool get_Switch() const { return setupSwitch; }
    [[nodiscard]] bool get_SkipSwitch() const { return skipSwitch; }
    [[nodiscard]] std::int32_t get_Number() const { return missionNumber; }
    void set_Number(std::int32_t value) { missionNumber = value; }
    [[nodiscard]] const std::string& get_String4() const { return string4; }
    // The prefabs the set-up loads for this mission from its location's
    // folder (string 4, a list; empty: none).
    [[nodiscard]] const std::string& get_PrefabList() const { return string4; }
    [[nodiscard]] const std::string& get_String5() const { return string5; }
    [[nodiscard]] const std::string& get_String6() const { return string6; }
    [[nodiscard]] const std::string& get_String7() const { return string7; }
    // The mission's own post-mission offer: its offer id and the weight group
    // it draws from (strings 5 and 6; empty: none).
    [[nodiscard]] const std::string& get_OfferId() const { return string5; }
    [[nodiscard]] const std::string& get_OfferGroup() const { return string6; }
    void set_OfferGroup(std::string value) { string6 = std::move(value); }
    [[nodiscard]] std::int32_t get_Integer7() const { return integer7; }
    // The weapon offer of the mission's menus: the store item (string 7) and the
    // offer value (integer 7; below 1: no offer).
    [[nodiscard]] const std::string& get_OfferStoreItemId() const { return string7; }
    // The level objects whose points the mission places for the actors to move to:
    // a comma-separated list of names; empty for none.
    [[nodiscard]] const std::string& get_PointList() const { return pointList; }
    void set_PointList(std::string value) { pointList = std::move(value); }
    [[nodiscard]] std::int32_t get_OfferValue() const { return integer7; }
    // A camera that travels its zoom track on its own ends the mission at the
    // track's end while this is 0 or less.
    [[nodiscard]] std::int32_t get_TrackEndValue() const { return trackEndValue; }
    void set_TrackEndValue(std::int32_t value) { trackEndValue = value; }
    [[nodiscard]] const MissionStateRecord& get_StateRecord() const { return stateRecord; }
    // The targets' activation settings; null when the mission has none.
    [[nodiscard]] const ActivationSettingsRecord* get_ActivationSettings() const {
        return activationSettings.get_IsEmpty() ? nullptr : &activationSettings;
    }
    void set_ActivationSettings(const ActivationSettingsRecord& value) { activationSettings = value; }
    // Constant answers callers branch on.
    [[nodiscard]] bool get_ConstantFalse1() const { return false; }
    [[nodiscard]] bool get_ConstantFalse2() const { return false; }
    // The switch of the completion-time record: off, so completions are not timed.
    [[nodiscard]] static constexpr bool get_AlwaysFalse() { return false; }
    [[nodiscard]] std::string get_ConstantText() const { return std::string(); }

    // targets
    // Empty: any target counts.
    [[nodiscard]] const std::string& get_TargetId() const { return targetId; }
    void set_TargetId(std::string value) { targetId = std::move(value); }
    [[nodiscard]] std::int32_t get_TargetCount() const { return targetCount; }
    void set_TargetCount(std::int32_t value) { targetCount = value; }
    // 1 or more: only actors spawned at this index count.
    [[nodiscard]] std::int32_t get_RequiredSpawnIndex() const { return requiredSpawnIndex; }
    // kAnyKillType: every kill type counts.
    [[nodiscard]] std::int32_t get_KillType() const { return killType; }
    void set_KillType(std::int32_t value) { killType = value; }
    [[nodiscard]] float get_FixedTargetHealth() const { return fixedTargetHealth; }
    void set_FixedTargetHealth(float value) { fixedTargetHealth = value; }
    [[nodiscard]] const std::string& get_PlacementName() const { return placementName; }
    // Authored entry 1 to 5 by index 0 to 4 (null for other indexes), kept or not.
    [[nodiscard]] MissionTargetEntry* GetAuthoredTargetEntry(std::size_t index);
    // 0 in counted mode (nothing cached); else the target count plus the amounts
    // of the entries whose animal is of kind 1 or 4, computed once. A cached
    // value of 0 stays 0; only -1 means not yet computed.
    [[nodiscard]] std::int32_t GetRequiredTargetCount() const;
    // The target count in counted mode; 0 otherwise.
    [[nodiscard]] std::int32_t GetCountedTargetCount() const { return get_IsCountedMode() ? targetCount : 0; }
    // The kept slots of the target entry array, in order.
    [[nodiscard]] std::vector<const MissionTargetEntry*> EnumerateObjectives() const;
    // The target entry array's slot 0 to 4 (null when empty); null for other indexes.
    [[nodiscard]] const MissionTargetEntry* GetTargetEntry(std::int32_t index) const;
    // The target id's animal target-count times (null entries when it names no
    // animal), then each entry's animal of kind 1 or 4 once.
    [[nodiscard]] std::vector<AnimalDefinition*> GetTargetAnimals() const;
    // The health a target of this animal has in this mission; 0 for a null animal.
    [[nodiscard]] float GetTargetHealth(const AnimalDefinition* animal) const;
    // The same for an animal id looked up in the database; 0 when it names none.
    [[nodiscard]] float GetTargetHealth(std::string_view animalId) const;

    // rewards
    [[nodiscard]] std::int32_t get_Reward() const { return reward; }
    // The refill-meter amount playing the mission takes.
    [[nodiscard]] std::int32_t get_MeterCost() const { return meterCost; }
    void set_MeterCost(std::int32_t value) { meterCost = value; }
    void set_Reward(std::int32_t value) { reward = value; }
    [[nodiscard]] std::int32_t get_SuccessReward() const { return successReward; }
    [[nodiscard]] const std::string& get_RewardCurrencyId() const { return rewardCurrencyId; }
    void set_RewardCurrencyId(std::string value) { rewardCurrencyId = std::move(value); }
    [[nodiscard]] const CountedRewardCurve& get_CountedRewardCurve() const { return countedRewardCurve; }
    void set_CountedRewardCurve(const CountedRewardCurve& value) { countedRewardCurve = value; }
    // Counted mode with a reference mission: that mission's currency id as
    // stored; else this mission's id, or the global default currency when empty.
    [[nodiscard]] std::string GetRewardCurrency() const;
    [[nodiscard]] std::string GetRewardCurrency(const MissionDefinition* referenceMission) const;
    // This mission's reward without a reference mission; else the curve's factor
    // for the count times the reference mission's reward, rounded half to even.
    [[nodiscard]] std::int32_t GetCountedReward(std::int32_t count) const;
    [[nodiscard]] std::int32_t GetCountedReward(std::int32_t count, const MissionDefinition* referenceMission) const;
    // The reference mission: walking the location keys from last to first, the
    // current mission of the first location of kind 0 that has one.
    [[nodiscard]] static const MissionDefinition* FindCountedReferenceMission(const std::vector<std::string>& locationKeys,
                                                                              const LocationLookup& registry);
    // Installed by the mission session (null: no reference mission).
    static void set_ReferenceMissionSource(ReferenceMissionSource source);
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    void set_StoreItemId(std::string value) {
        storeItemId = std::move(value);
        storeItemCache = nullptr;
    }
    // The store item of the store item id (case-sensitive), cached once found.
    [[nodiscard]] StoreItemDefinition* GetStoreItem() const;

    // database
    [[nodiscard]] bool HasTuning() const;
    [[nodiscard]] bool IsSpecialMission() const { return get_Id() == kSpecialMissionId; }
    // Not among the global exclusion list's comma-separated, trimmed ids.
    // Cached once the global settings exist.
    [[nodiscard]] bool IsNotExcluded() const;

    // texts
    [[nodiscard]] const std::string& get_TitleKey() const { return titleKey; }
    [[nodiscard]] const std::string& get_SecondTextKey() const { return secondTextKey; }
    // The localised title key, else the location's localised name (empty without one).
    [[nodiscard]] std::string GetTitle() const;
    // The localised second text key; empty when it is not set.
    [[nodiscard]] std::string GetSecondText() const;
    // The main text table's text under kPrefixedText1Prefix / kPrefixedText2Prefix + id.
    [[nodiscard]] std::string GetPrefixedText1() const;
    // The main text table's text under kCompletionTextPrefix + id; empty when missing.
    [[nodiscard]] std::string GetCompletionText() const;
    [[nodiscard]] std::string GetPrefixedText2() const;
    // Id lists split at commas and spaces, empty parts dropped.
    [[nodiscard]] std::vector<std::string> EnumerateIdList1() const { return SplitIds(idList1); }
    [[nodiscard]] std::vector<std::string> EnumerateIdList2() const { return SplitIds(idList2); }
    [[nodiscard]] std::vector<std::string> EnumerateIdList3() const { return SplitIds(idList3); }
    // An id list split at commas and spaces, empty parts dropped.
    [[nodiscard]] static std::vector<std::string> SplitIds(const std::string& list);

    // assets
    [[nodiscard]] const std::string& get_AssetName() const { return assetName; }
    // The briefing's preview prefab (empty: none).
    [[nodiscard]] const std::string& get_SecondAssetName() const { return secondAssetName; }
    void set_SecondAssetName(std::string value) {
        secondAssetName = std::move(value);
        secondAssetReference.reset();
    }
    // From the asset name, else the attached location's asset; computed once
    // (empty when neither names one).
    [[nodiscard]] const ContentReference& GetAssetReference() const;
    [[nodiscard]] const ContentReference& GetSecondAssetReference() const;
    // The loader of the mission's bubble content, over the asset reference;
    // created once, null when that names no asset.
    [[nodiscard]] AssetReference* GetContentRef() const;

    // location
    [[nodiscard]] const std::string& get_LocationKey() const { return locationKey; }
    void set_LocationKey(std::string value) { locationKey = std::move(value); }
    [[nodiscard]] MissionLocation* get_Location() const { return location; }
    void set_Location(MissionLocation* value) { location = value; }
    [[nodiscard]] std::int32_t get_IndexInLocation() const { return indexInLocation; }
    void set_IndexInLocation(std::int32_t value) { indexInLocation = value; }
    // The registry's location for the location key when the key is set (the
    // current one kept when it is empty), else the shared default location; the index
    // in location becomes the location's next index.
    void AttachLocation(const LocationLookup& registry);
    // Attaches the location only when the mission has none; takes the next index
    // of the location it ends up with.
    void AttachLocation(MissionLocation* location);
    // The location's kind; 0 without a location.
    [[nodiscard]] std::int32_t GetLocationKind() const;
    [[nodiscard]] bool get_IsLocationKind1() const { return GetLocationKind() == 1; }
    [[nodiscard]] std::string get_LocationSceneName() const;

    // objectives (slots 0 to 3)
    [[nodiscard]] static std::int32_t GetObjectiveCategory(std::int32_t code);
    [[nodiscard]] static std::int32_t GetObjectiveKind(std::int32_t code);
    // The category of the first slot of display mode 2 with a code of 1 to 80; 0 when none.
    [[nodiscard]] std::int32_t FindObjectiveCategory() const;
    [[nodiscard]] std::int32_t GetObjectiveCode(std::int32_t slot) const;
    [[nodiscard]] std::int32_t GetObjectiveMode(std::int32_t slot) const;
    [[nodiscard]] std::string GetObjectiveValueText(std::int32_t slot) const;
    void SetObjective(std::int32_t slot, std::int32_t code, std::string valueText, std::int32_t mode);
    // The value text as an invariant number; 0 when it does not parse.
    [[nodiscard]] float GetObjectiveValue(std::int32_t slot) const;
    // The value text as an invariant number ('.' decimals whatever the
    // device's culture); none when it does not parse.
    [[nodiscard]] std::optional<float> TryGetObjectiveValue(std::int32_t slot) const;
    // Only guns of the mission location's group and range are fit for it.
    [[nodiscard]] bool get_LocalWeaponsOnly() const { return localWeaponsOnly; }
    void set_LocalWeaponsOnly(bool value) { localWeaponsOnly = value; }
    [[nodiscard]] float GetObjectiveValueForCode(std::int32_t code) const;
    // The value of the first slot whose code has kind 12.
    [[nodiscard]] float GetObjectiveAmount() const;
    // Orders missions by their kind-12 amounts (0 for none): -1, 0 or 1.
    [[nodiscard]] static std::int32_t CompareObjectiveAmounts(const MissionDefinition& a, const MissionDefinition& b);
    [[nodiscard]] bool get_ShowLocationInObjectives() const { return showLocationInObjectives; }
    // Listed on the debug mission picker's main page instead of its location's page.
    [[nodiscard]] bool get_DebugListed() const { return debugListed; }
    void set_DebugListed(bool value) { debugListed = value; }
    // The localised objective text of the slot, placed at the location of the
    // application root's mission session when there is one.
    [[nodiscard]] std::string GetObjectiveText(std::int32_t slot) const;
    // The same with the session's location scene name given: null without a
    // session (the location group then counts as 0 and its index as -1).
    [[nodiscard]] std::string GetObjectiveText(std::int32_t slot, const std::string* sessionSceneName) const;
    // The localised label of kinds 1 to 8 and 12; empty for the others.
    [[nodiscard]] static std::string GetObjectiveKindLabel(std::int32_t kind);
    // The localised label of weapon-stat categories 1 to 8; empty for the others.
    [[nodiscard]] static std::string GetStatCategoryLabel(std::int32_t category);
    // The main table's text of kItemTextPrefix + value + kItemTextSuffix, else
    // the lower-case localised text of kItemTextPrefix + value.
    [[nodiscard]] static std::string GetItemText(const std::string& valueText);
    // The number kinds 4 and 6 show for a value, with one decimal; nullopt for
    // other kinds.
    [[nodiscard]] static std::optional<float> GetShownObjectiveNumber(std::int32_t kind, float value);

    // loading
    // Kind 11 becomes 0; the target entry array keeps entries 1 to 5 that name an
    // animal, each taking its slot position when it has none yet.
    void Validate();
    void OnRecordLoaded() override { Validate(); }

private:
    struct ObjectiveSlot {
        std::int32_t code;
        const std::string& valueText;
        std::int32_t mode;
    };

    static const bool registered;
    // The slot's fields; nullopt outside 0 to 3.
    [[nodiscard]] std::optional<ObjectiveSlot> Slot(std::int32_t slot) const;
    [[nodiscard]] const MissionTargetEntry& Authored(std::size_t index) const;
    [[nodiscard]] float GetReferenceTargetHealth() const;
    [[nodiscard]] static const MissionDefinition* CurrentReferenceMission();

    // runtime caches
    mutable std::optional<bool> exclusionCache;
    mutable std::optional<ContentReference> assetReference;
    mutable std::shared_ptr<AssetReference> contentRef;
    mutable std::optional<ContentReference> secondAssetReference;
    mutable StoreItemDefinition* storeItemCache = nullptr;
    mutable float referenceTargetHealth = 0.0f;
    mutable std::int32_t requiredTargetCountCache = -1;

    // stored
    std::int32_t kind = 0;
    std::string modeName;
    std::string textValue2;
    std::string textValue3;
    std::int32_t timeLimit = 0;
    float wrapUpTime = 0.0f;
    std::string levelVariantId;
    std::string ambienceName;
    bool countsCompletion = false;
    std::string assetRecordId;
    float tuningFloat1 = 0.0f;
    std::int32_t displayInteger = 0;
    float tuningFloat2 = -1.0f;
    std::string targetId;
    std::int32_t targetCount = 0;
    std::int32_t requiredSpawnIndex = 0;
    std::int32_t killType = kAnyKillType;
    std::int32_t successReward = 0;
    std::string rewardCurrencyId;
    std::int32_t reward = 0;
    std::int32_t meterCost = 0;
    std::string storeItemId;
    CountedRewardCurve countedRewardCurve;
    std::string placementName;
    MissionTargetEntry targetEntry1;
    MissionTargetEntry targetEntry2;
    MissionTargetEntry targetEntry3;
    MissionTargetEntry targetEntry4;
    MissionTargetEntry targetEntry5;
    // Runtime: which authored entries the target entry array keeps. Kept as flags
    // over the authored entries, so a copied record never points into another.
    std::array<bool, kTargetEntryCount> targetSlotKept{};
    MissionStateRecord stateRecord;
    float fixedTargetHealth = 0.0f;
    std::int32_t objectiveCode1 = 0;
    std::string objectiveValue1 = kDefaultObjectiveValue;
    std::int32_t objectiveMode1 = 0;
    std::int32_t objectiveCode2 = 0;
    std::string objectiveValue2 = kDefaultObjectiveValue;
    std::int32_t objectiveMode2 = 0;
    std::int32_t objectiveCode3 = 0;
    std::string objectiveValue3 = kDefaultObjectiveValue;
    std::int32_t objectiveMode3 = 0;
    std::int32_t objectiveCode4 = 0;
    std::string objectiveValue4 = kDefaultObjectiveValue;
    std::int32_t objectiveMode4 = 0;
    bool localWeaponsOnly = false;
    bool showLocationInObjectives = false;
    bool debugListed = false;
    std::int32_t missionNumber = 0;
    std::string locationKey;
    bool skipSwitch = false;
    std::string idList1;
    std::string idList2;
    std::string idList3;
    std::string titleKey;
    std::string secondTextKey;
    std::string assetName;
    std::string secondAssetName;
    std::string string4;
    std::string string5;
    std::string string6;
    float tuningFloat3 = -1.0f;
    bool setupSwitch = true;
    std::string string7;
    std::string pointList;
    std::int32_t integer7 = 0;
    ActivationSettingsRecord activationSettings;
    std::int32_t trackEndValue = 0;

    // runtime location
    MissionLocation* location = nullptr;
    std::int32_t indexInLocation = 0;
};

}  // namespace game
