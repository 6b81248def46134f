#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "gamedata/ContentReference.h"
#include "gamedata/ExperimentTarget.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/WeaponClass.h"

namespace game {

class DebugOptionBool;
class GlobalSettings;
class StoreItemDefinition;

// The stored values of a weapon definition, kept apart so that a clone copies
// them in one step. Defaults are those of a record the document leaves alone.
struct WeaponDefinitionData {
    std::vector<ItemAmount> costs;  // sorted in ItemAmount order; not document data
    bool costsOverridden = false;   // run-time state
    std::string id;
    std::string nameKey;
    std::string tags;
    std::int32_t partKind = 0;
    std::int32_t category = 0;
    std::int32_t locationGroup = 0;
    std::int32_t rangeMin = -1;
    std::int32_t rangeMaxValue = -1;
    // What a won mission pays for carrying the weapon; none without an id.
    std::string missionPayoutId;
    std::int32_t missionPayoutCount = 0;
    WeaponClass weaponClass = WeaponClass::None;
    std::int32_t rating = 0;
    std::int32_t actionType = 0;
    std::int32_t ammoReserve = 0;
    float overlayMinFraction = 0.0f;
    float overlayMaxFraction = 0.0f;
    float aimRangeLow = 0.0f;
    float aimRangeHigh = 0.0f;
    double deviation = 0.0;
    float reloadStartTime = -1.0f;
    float reloadRoundTime = -1.0f;
    float reloadEndTime = -1.0f;
    float reloadFullTime = -1.0f;
    float actionTime1 = -1.0f;
    float actionTime2 = -1.0f;
    float actionTime3 = -1.0f;
    float actionTime4 = -1.0f;
    float actionTime5 = -1.0f;
    float actionTime6 = -1.0f;
    float actionTime7 = -1.0f;
    float actionSpeed = 0.0f;
    float blendTime = 0.0f;
    float extraValue1 = 0.0f;
    std::int32_t pelletCount = 0;
    std::int32_t extraCount = 0;
    float extraValue2 = 0.0f;
    float extraValue3 = 0.0f;
    std::int32_t impactKind = 0;
    float damage = 0.0f;
    float falloffStart = 0.0f;
    float falloffEnd = 0.0f;
    float tracerSpeed = 0.0f;
    std::int32_t reloadMode = 0;
    std::int32_t magazineSize = 0;
    std::int32_t scopeKind = 0;
    float zoomMin = 0.0f;
    float zoomMax = 0.0f;
    bool scopeFlag = false;
    float scopeCameraValue = -1.0f;
    float aimOffsetX = 0.0f;
    float aimOffsetY = 0.0f;
    float aimOffsetZ = 0.0f;
    float scopeAttachmentValue = 0.0f;
    std::int32_t scopeChargeCount = 0;
    float scopeChargeValue = 0.0f;
    float detectTime = 0.0f;
    std::string modelKey;
    engine::Ref<engine::Object> attachmentRef;
    std::int32_t unlockMode = 0;
    std::string priceItemId1;
    std::int32_t priceAmount1 = 0;
    std::string priceItemId2;
    std::int32_t priceAmount2 = 0;
    bool showFlagA = false;
    bool showFlagB = false;
    std::string requiredId;
    ContentReference contentReference;
    std::string storeItemId;
    // Paid when a mission won with the weapon ends (an empty id pays nothing).
    ItemAmount missionPayout;
    // A part bought with a non-premium currency is built over time, not fitted at once.
    bool timedBuild = false;
    // The mission whose completion (or whose open location) puts the gun on
    // offer in the store carousel; empty: never offered until owned.
    std::string unlockMissionId;
    // Kept out of the store carousel, owned or not.
    bool flag155 = false;
    // Never given to a new player and never left equipped after a load.
    bool equipBlocked = false;
    // The gun's steadiness in the scope, relative to the rig's base sway.
    float steadiness = 1.0f;
    // The bullet-camera record of the gun's kill shots; empty: the default record.
    std::string bulletCameraId;
    // The gun works its action (a bolt) after every shot; a part leaves it as it is.
    bool cyclesAfterShot = false;
    engine::Ref<StoreItemDefinition> storeItem;  // run-time state, set by Prepare
    // run-time handling values that the document does not carry (0 / false: not set)
    float raiseSpeed = 0.0f;
    float lowerSpeed = 0.0f;
};

// The data record of one weapon or one weapon part (a module fitting one of the
// gun's module slots). A gun in play reads a clone of its weapon's record into
// which every fitted part was folded with ApplyPart. Also the weapon's price,
// lock rule, menu texts and experiment overrides of the price.
class WeaponDefinition : public engine::ScriptableObject, public ExperimentTarget, private WeaponDefinitionData {
public:
    static constexpr int kModuleSlotCount = 18;
    static constexpr const char* kTagSeparator = ",";
    static constexpr const char* kTagKeyPrefix = "weapon_tag_";
    static constexpr const char* kRangeSeparator = "-";
    static constexpr const char* kMissingTextOpen = "[";
    static constexpr const char* kMissingTextClose = "]";
    static constexpr const char* kMissingClassMarker = "#";
    static constexpr const char* kClassKeyPrefix = "weapon_class_";  // followed by the class value 1..8
    static constexpr const char* kSpecialClassText = "Special";      // classes 7 and 8
    static constexpr const char* kGeneratedIdPrefix = "generated_part_";
    static constexpr const char* kGeneratedNamePrefix = "generated_part_name_";
    static constexpr const char* kShowIdsOptionName = "Weapons: show ids";

    // identity and texts
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] const std::string& get_Tags() const { return tags; }
    void set_Tags(std::string value) { tags = std::move(value); }
    [[nodiscard]] const std::string& get_ModelKey() const { return modelKey; }
    [[nodiscard]] const std::string& get_RequiredId() const { return requiredId; }
    [[nodiscard]] const ContentReference& get_ContentReference() const { return contentReference; }
    [[nodiscard]] const std::string& get_StoreItemId() const { return storeItemId; }
    [[nodiscard]] const std::string& get_UnlockMissionId() const { return unlockMissionId; }
    void set_UnlockMissionId(std::string value) { unlockMissionId = std::move(value); }
    [[nodiscard]] bool get_Flag155() const { return flag155; }
    void set_Flag155(bool value) { flag155 = value; }
    void set_MissionPayout(ItemAmount value) { missionPayout = std::move(value); }
    [[nodiscard]] engine::Object* get_AttachmentRef() const { return attachmentRef.get(); }
    // While on, GetDisplayName shows ids instead of texts.
    [[nodiscard]] static DebugOptionBool& get_ShowIdsOption();

    // kind, class and range
    [[nodiscard]] std::int32_t get_PartKind() const { return partKind; }
    void set_PartKind(std::int32_t value) { partKind = value; }
    // The module slot (1..18) a part fits; 0 for a whole weapon.
    [[nodiscard]] std::int32_t get_Category() const { return category; }
    void set_Category(std::int32_t value) { category = value; }
    [[nodiscard]] std::int32_t get_LocationGroup() const { return locationGroup; }
    void set_LocationGroup(std::int32_t value) { locationGroup = value; }
    [[nodiscard]] std::int32_t get_Class() const { return static_cast<std::int32_t>(weaponClass); }
    void set_Class(std::int32_t value) { weaponClass = static_cast<WeaponClass>(value); }
    [[nodiscard]] std::int32_t get_RangeMin() const { return rangeMin; }
    // The mission payout (currency or item id and count), none without an id;
    // the data gives it as one amount or as its id and count.
    [[nodiscard]] std::optional<ItemAmount> GetMissionPayout() const {
        if (!missionPayout.get_Id().empty()) return missionPayout;
        if (missionPayoutId.empty()) return std::nullopt;
        return ItemAmount(missionPayoutId, missionPayoutCount);
    }
    void SetMissionPayout(std::string id, std::int32_t count) {
        missionPayoutId = std::move(id);
        missionPayoutCount = count;
    }
    void set_RangeMin(std::int32_t value) { rangeMin = value; }
    [[nodiscard]] std::int32_t get_RangeMaxValue() const { return rangeMaxValue; }
    void set_RangeMaxValue(std::int32_t value) { rangeMaxValue = value; }
    [[nodiscard]] std::int32_t get_RangeMax() const;
    [[nodiscard]] bool get_HasRange() const { return rangeMin != get_RangeMax(); }
    // "3", or "3-5" with isRange set.
    [[nodiscard]] std::string GetRangeText(bool& isRange) const;
    [[nodiscard]] bool get_HasCategory() const { return partKind != 0 && category != 0; }
    [[nodiscard]] bool get_IsPartKind1() const { return partKind == 1; }
    [[nodiscard]] bool get_IsKind1Part() const { return partKind == 1 && category != 0; }
    [[nodiscard]] bool get_IsClass1() const { return weaponClass == WeaponClass::Rifle; }
    [[nodiscard]] std::int32_t get_UnlockMode() const { return unlockMode; }
    void set_UnlockMode(std::int32_t value) { unlockMode = value; }
    [[nodiscard]] bool get_IsUnlockMode2() const { return unlockMode == 2; }
    [[nodiscard]] bool get_IsEquipBlocked() const { return equipBlocked; }
    void set_IsEquipBlocked(bool value) { equipBlocked = value; }
    [[nodiscard]] bool get_ShowFlagA() const { return showFlagA; }
    // A weapon that is not sold.
    [[nodiscard]] bool get_ShowFlagB() const { return showFlagB; }
    [[nodiscard]] bool get_TimedBuild() const { return timedBuild; }
    void set_TimedBuild(bool value) { timedBuild = value; }

    // gun numbers
    [[nodiscard]] std::int32_t get_Rating() const { return rating; }
    void set_Rating(std::int32_t value) { rating = value; }
    // The stat a mission's objective amount is measured against: the rating.
    [[nodiscard]] std::int32_t get_MainStat() const { return rating; }
    [[nodiscard]] std::int32_t get_ActionType() const { return actionType; }
    void set_ActionType(std::int32_t value) { actionType = value; }
    [[nodiscard]] bool get_IsActionType1To4() const { return actionType >= 1 && actionType <= 4; }
    [[nodiscard]] bool get_IsNotActionType4() const { return actionType != 4; }
    [[nodiscard]] std::int32_t get_AmmoReserve() const { return ammoReserve; }
    void set_AmmoReserve(std::int32_t value) { ammoReserve = value; }
    [[nodiscard]] bool get_HasAmmoReserve() const { return ammoReserve > 0; }
    [[nodiscard]] float get_OverlayMinFraction() const { return overlayMinFraction; }
    [[nodiscard]] float get_OverlayMaxFraction() const { return overlayMaxFraction; }
    [[nodiscard]] float get_AimRangeLow() const { return aimRangeLow; }
    [[nodiscard]] float get_AimRangeHigh() const { return aimRangeHigh; }
    // Lower is better, 0..1.
    [[nodiscard]] float get_Deviation() const { return static_cast<float>(deviation); }
    void set_Deviation(double value) { deviation = value; }
    // The deviation, as the requirement tests and stat bars read it.
    [[nodiscard]] float get_RequirementStat4() const { return get_Deviation(); }
    // The requirement stats of objective kinds 7 and 12, stored as the first
    // extra value and the extra count.
    [[nodiscard]] float get_RequirementStat7() const { return extraValue1; }
    [[nodiscard]] std::int32_t get_RequirementStat12() const { return extraCount; }
    [[nodiscard]] float get_ReloadStartTime() const { return reloadStartTime; }
    [[nodiscard]] float get_ReloadRoundTime() const { return reloadRoundTime; }
    [[nodiscard]] float get_ReloadEndTime() const { return reloadEndTime; }
    [[nodiscard]] float get_ReloadFullTime() const { return reloadFullTime; }
    void SetReloadTimes(float start, float round, float end, float full);
    // Action times 1 to 7 (ArgumentOutOfRangeException for another number).
    [[nodiscard]] float GetActionTime(int number) const;
    void SetActionTime(int number, float value);
    [[nodiscard]] float get_ActionSpeed() const { return actionSpeed; }
    void set_ActionSpeed(float value) { actionSpeed = value; }
    // The scope transition time in seconds.
    [[nodiscard]] float get_BlendTime() const { return blendTime; }
    void set_BlendTime(float value) { blendTime = value; }
    [[nodiscard]] float get_ExtraValue1() const { return extraValue1; }
    [[nodiscard]] std::int32_t get_PelletCount() const { return pelletCount; }
    // At least 1: the weapon's hits may collect actor parts.
    [[nodiscard]] std::int32_t get_PartLevel() const { return partLevel; }
    void set_PartLevel(std::int32_t value) { partLevel = value; }
    void set_PelletCount(std::int32_t value) { pelletCount = value; }
    [[nodiscard]] std::int32_t get_ExtraCount() const { return extraCount; }
    [[nodiscard]] float get_ExtraValue2() const { return extraValue2; }
    [[nodiscard]] float get_ExtraValue3() const { return extraValue3; }
    [[nodiscard]] std::int32_t get_ImpactKind() const { return impactKind; }
    [[nodiscard]] float get_Damage() const { return damage; }
    void set_Damage(float value) { damage = value; }
    [[nodiscard]] float get_Steadiness() const { return steadiness; }
    void set_Steadiness(float value) { steadiness = value; }
    [[nodiscard]] const std::string& get_BulletCameraId() const { return bulletCameraId; }
    void set_BulletCameraId(std::string value) { bulletCameraId = std::move(value); }
    [[nodiscard]] float get_FalloffStart() const { return falloffStart; }
    [[nodiscard]] float get_FalloffEnd() const { return falloffEnd; }
    void SetFalloff(float start, float end);
    [[nodiscard]] float get_TracerSpeed() const { return tracerSpeed; }
    [[nodiscard]] std::int32_t get_ReloadMode() const { return reloadMode; }
    void set_ReloadMode(std::int32_t value) { reloadMode = value; }
    [[nodiscard]] std::int32_t get_MagazineSize() const { return magazineSize; }
    void set_MagazineSize(std::int32_t value) { magazineSize = value; }

    // scope and aim
    [[nodiscard]] std::int32_t get_ScopeKind() const { return scopeKind; }
    [[nodiscard]] bool get_ScopeFlag() const { return scopeFlag; }
    [[nodiscard]] float get_ZoomMin() const { return zoomMin; }
    [[nodiscard]] float get_ZoomMax() const { return zoomMax; }
    [[nodiscard]] float get_ScopeCameraValue() const { return scopeCameraValue; }
    [[nodiscard]] float get_AimOffsetX() const { return aimOffsetX; }
    [[nodiscard]] float get_AimOffsetY() const { return aimOffsetY; }
    [[nodiscard]] float get_AimOffsetZ() const { return aimOffsetZ; }
    [[nodiscard]] float get_ScopeAttachmentValue() const { return scopeAttachmentValue; }
    [[nodiscard]] bool get_HasScopeAttachment() const { return scopeAttachmentValue > 0.0f; }
    [[nodiscard]] std::int32_t get_ScopeChargeCount() const { return scopeChargeCount; }
    [[nodiscard]] bool get_HasScopeCharges() const { return scopeChargeCount > 0; }
    [[nodiscard]] float get_ScopeChargeValue() const { return scopeChargeValue; }
    [[nodiscard]] float get_DetectTime() const { return detectTime; }

    // handling, as the gun reads it (stored under the names above)
    // Mechanism code: 4 alternate-ready capable, 6 start clip first, 8 repeat fire.
    [[nodiscard]] std::int32_t get_Mechanism() const { return actionType; }
    // Magazine kind 2 reloads as a whole magazine; other kinds shot by shot.
    [[nodiscard]] std::int32_t get_MagazineKind() const { return reloadMode; }
    [[nodiscard]] std::int32_t get_MagazineCapacity() const { return magazineSize; }
    [[nodiscard]] std::int32_t get_TotalShots() const { return ammoReserve; }
    [[nodiscard]] bool get_HasTotalShots() const { return ammoReserve > 0; }
    [[nodiscard]] float get_MeterDuration() const { return scopeAttachmentValue; }
    [[nodiscard]] bool get_HasMeter() const { return scopeAttachmentValue > 0.0f; }
    [[nodiscard]] std::int32_t get_AbilityUses() const { return scopeChargeCount; }
    [[nodiscard]] bool get_HasAbilityUses() const { return scopeChargeCount > 0; }
    [[nodiscard]] float get_AbilityDuration() const { return scopeChargeValue; }
    [[nodiscard]] float get_ScopeMin() const { return zoomMin; }
    [[nodiscard]] float get_ScopeMax() const { return zoomMax; }
    [[nodiscard]] bool get_SmallReticle() const { return scopeFlag; }
    // Action durations in seconds; 0 or less: the clip's own length. The reload
    // times and action times 1 to 5 run in the order of the gun's duration
    // getters; the cycle time of the action type (GetCycleTime) reads the same
    // fields: 2 the repeat fire, 3 the follow-up, 4 the fire, 5 the cycle.
    [[nodiscard]] float get_FirstActionTime() const { return actionTime1; }
    [[nodiscard]] float get_RepeatFireDuration() const { return actionTime2; }
    [[nodiscard]] float get_FollowUpDuration() const { return actionTime3; }
    [[nodiscard]] float get_FireDuration() const { return actionTime4; }
    [[nodiscard]] float get_CycleDuration() const { return actionTime5; }
    [[nodiscard]] float get_ScopeClipDuration() const { return actionTime6; }
    // Playback speeds of the raise and lower clips; 0 or less: not set.
    [[nodiscard]] float get_RaiseSpeed() const { return raiseSpeed; }
    [[nodiscard]] float get_LowerSpeed() const { return lowerSpeed; }
    void SetRaiseLowerSpeeds(float raise, float lower) {
        raiseSpeed = raise;
        lowerSpeed = lower;
    }
    // Whether the gun plays its cycle clip after every shot.
    [[nodiscard]] bool get_CyclesAfterShot() const { return cyclesAfterShot; }
    void set_CyclesAfterShot(bool value) { cyclesAfterShot = value; }
    void SetScope(std::int32_t kind, bool smallReticle, float minimum, float maximum) {
        scopeKind = kind;
        scopeFlag = smallReticle;
        zoomMin = minimum;
        zoomMax = maximum;
    }
    void SetScopeModules(float meterDuration, std::int32_t abilityUses, float abilityDuration) {
        scopeAttachmentValue = meterDuration;
        scopeChargeCount = abilityUses;
        scopeChargeValue = abilityDuration;
    }

    // derived numbers
    // The whole reload in seconds, divided by the action speed; a speed of 0 or
    // less (the default of a record that sets none) counts as 1.
    [[nodiscard]] float GetReloadTime() const;
    [[nodiscard]] float GetActionSpeedBonus() const { return actionSpeed - 1.0f; }
    [[nodiscard]] float GetCycleTime() const;
    // Damage of one pellet: Damage, shared among the pellets when there are two or more.
    [[nodiscard]] float GetPelletDamage() const;
    // A pellet's damage at a hit `distance` away: full up to FalloffStart, falling
    // linearly to falloffFactor of it at FalloffEnd, nothing beyond.
    [[nodiscard]] float GetPelletDamageAt(float distance, float falloffFactor) const;
    // The tracer speed, or the settings' default when it is 0 or less (0 without settings).
    [[nodiscard]] float GetTracerSpeed(const GlobalSettings* settings) const;
    // The detection time, replaced by the settings' time during the mission they name.
    [[nodiscard]] float GetDetectTime(std::string_view currentMissionId, const GlobalSettings* settings) const;

    // names
    [[nodiscard]] std::string GetDisplayName() const;
    [[nodiscard]] std::string GetClassDisplayName() const { return GetClassKeyText(get_Class()); }
    [[nodiscard]] std::string GetClassText() const { return GetEnumText(get_Class()); }
    [[nodiscard]] static std::string GetEnumText(std::int32_t value);
    [[nodiscard]] static std::string GetClassKeyText(std::int32_t value);
    // The non-empty tokens of Tags.
    [[nodiscard]] std::vector<std::string> GetTags() const;
    // The localised text of each tag, in tag order.
    [[nodiscard]] std::vector<std::string> GetTagTexts() const;
    // `mine` followed by each token of `theirs` that it lacks; `theirs` when
    // `mine` has no token, `mine` when `theirs` is empty. `mine` keeps its own
    // repetitions.
    [[nodiscard]] static std::string MergeTags(const std::string& mine, const std::string& theirs);

    // price
    [[nodiscard]] const std::vector<ItemAmount>& get_Costs() const { return costs; }
    [[nodiscard]] bool get_CostsOverridden() const { return costsOverridden; }
    // The linked store item's current costs when one is linked, else Costs.
    [[nodiscard]] std::vector<ItemAmount> GetCosts() const;
    [[nodiscard]] StoreItemDefinition* get_StoreItem() const { return storeItem.get(); }
    // The store item under StoreItemId; null without a database or record.
    [[nodiscard]] StoreItemDefinition* GetStoreItem() const;
    // Sets the count of the cost in `itemId`, adding it when absent; nothing for
    // an amount below 1 or an empty id.
    void SetPrice(const std::string& itemId, std::int32_t amount);
    void SetPriceOverrides(std::string itemId1, std::int32_t amount1, std::string itemId2, std::int32_t amount2);

    // lock
    // Whether the player cannot use the weapon yet, by the global settings' two
    // lock switches and the player's progress at (LocationGroup, RangeMin - 1).
    [[nodiscard]] bool IsLocked() const;

    // composition
    // A member-wise copy; the cost list, references and store item are copies of
    // the same values (folding parts never touches them).
    [[nodiscard]] std::shared_ptr<WeaponDefinition> Clone() const;
    // Folds a fitted part into this definition; null (or destroyed) does nothing.
    void ApplyPart(const WeaponDefinition* part);
    // Links the store item by Id, applies the two price overrides and sorts Costs.
    void Prepare();
    // Fills a blank definition (part kind and category 0) as a generated part of
    // category 17; any other definition is left alone.
    void InitGenerated(bool kind1, std::int32_t index, const std::string& modelKeyValue);
    void InitGeneratedPart(bool base, std::int32_t number, const std::string& modelKeyValue) {
        InitGenerated(base, number, modelKeyValue);
    }

    // experiments: the price is the target (weapon kind for whole weapons,
    // weapon-record kind for parts); an override whose value is 0 leaves the
    // price as stored and not overridden
    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return costsOverridden; }

private:
    static const bool registered;
    // Stored fields live in the data base class; the registry takes them as
    // members of the record class.
    template <class M>
    static constexpr M WeaponDefinition::*Member(M WeaponDefinitionData::*member) {
        return member;
    }
    // The player's progress flag of the location the lock rule names.
    [[nodiscard]] bool HasLocationFlag() const;

    std::int32_t partLevel = 0;
};

}  // namespace game
