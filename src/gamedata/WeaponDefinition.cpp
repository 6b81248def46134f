/*
 * Registers the weapon record with the engine's type registry and works out reload, cycle, damage,
 * price, lock and text values from its stored fields. Prepare links the store item and builds the
 * cost list; experiment overrides then change the amounts in that list. For a gun with parts,
 * Clone copies the record and ApplyPart folds each part into the copy, so the derived getters read
 * the combined numbers. Most of the state is plain fields in the private data base class. Game
 * settings, the player profile and the database are looked up when needed, and several methods
 * have a fallback for their absence.
 */
#include "gamedata/WeaponDefinition.h"

#include <unordered_set>

#include "app/DataMemberCategoryAttribute.h"
#include "debug/DebugOptionBool.h"
#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentTargetKind.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {
namespace {

using Data = WeaponDefinitionData;

// Maps the 1-based action time numbers to their fields. The order matters: entry 0 must stay
// actionTime1, because GetActionTime and SetActionTime index with number - 1.
constexpr float Data::*kActionTimes[] = {&Data::actionTime1, &Data::actionTime2, &Data::actionTime3, &Data::actionTime4,
                                         &Data::actionTime5, &Data::actionTime6, &Data::actionTime7};

// Cuts the text at each separator and drops empty pieces, so "a,,b," gives "a" and "b" and an
// empty text gives no tokens. Spaces are not trimmed: "a, b" yields " b" with its leading space,
// which counts as a different tag from "b".
std::vector<std::string> SplitTags(const std::string& text) {
    std::vector<std::string> tokens;
    const std::string_view separator = WeaponDefinition::kTagSeparator;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) tokens.push_back(text.substr(start, end - start));
        // When the last token ends at the text's end, this moves start past text.size() and ends
        // the loop.
        start = end + separator.size();
    }
    return tokens;
}

// The main string table's text of a key.
std::string MainText(const std::string& key) { return key.empty() ? std::string() : UiHelpers::Localize(key); }

}  // namespace

// Runs during static initialisation, so the type is registered without an explicit call; the bool
// exists only to carry the initialiser.
const bool WeaponDefinition::registered = [] {
    // These names are also what GetEnumText looks up at run time, so renaming one changes
    // displayed text as well as the registered name.
    engine::TypeRegistry::RegisterEnum<WeaponClass>(
        "WeaponClass", {{"None", WeaponClass::None},
                        {"Rifle", WeaponClass::Rifle},
                        {"Shotgun", WeaponClass::Shotgun},
                        {"Handgun", WeaponClass::Handgun},
                        {"Bow", WeaponClass::Bow},
                        {"Crossbow", WeaponClass::Crossbow},
                        {"Marksman", WeaponClass::Marksman},
                        {"Dart", WeaponClass::Dart},
                        {"Launcher", WeaponClass::Launcher}});
    using C1 = DataMemberCategory1Attribute;
    // Each field is registered under a string name through Member, which converts a pointer into
    // the private data base to one of the record class. Run-time state such as costs,
    // costsOverridden and storeItem is left out. A new stored field needs its own line here to be
    // known to the registry.
    engine::TypeRegistry::Register<WeaponDefinition, engine::ScriptableObject>("WeaponDefinition")
        .Field("id", Member(&Data::id)).With<DataMemberCategory0Attribute>()
        .Field("nameKey", Member(&Data::nameKey)).With<C1>()
        .Field("tags", Member(&Data::tags)).With<C1>()
        .Field("partKind", Member(&Data::partKind)).With<C1>()
        .Field("category", Member(&Data::category)).With<C1>()
        .Field("locationGroup", Member(&Data::locationGroup)).With<C1>()
        .Field("rangeMin", Member(&Data::rangeMin)).With<C1>()
        .Field("rangeMaxValue", Member(&Data::rangeMaxValue)).With<C1>()
        .Field("missionPayoutId", Member(&Data::missionPayoutId)).With<C1>()
        .Field("missionPayoutCount", Member(&Data::missionPayoutCount)).With<C1>()
        .Field("weaponClass", Member(&Data::weaponClass)).With<C1>()
        .Field("rating", Member(&Data::rating)).With<C1>()
        .Field("actionType", Member(&Data::actionType)).With<C1>()
        .Field("ammoReserve", Member(&Data::ammoReserve)).With<C1>()
        .Field("overlayMinFraction", Member(&Data::overlayMinFraction)).With<C1>()
        .Field("overlayMaxFraction", Member(&Data::overlayMaxFraction)).With<C1>()
        .Field("aimRangeLow", Member(&Data::aimRangeLow)).With<C1>()
        .Field("aimRangeHigh", Member(&Data::aimRangeHigh)).With<C1>()
        .Field("deviation", Member(&Data::deviation)).With<C1>()
        .Field("reloadStartTime", Member(&Data::reloadStartTime)).With<C1>()
        .Field("reloadRoundTime", Member(&Data::reloadRoundTime)).With<C1>()
        .Field("reloadEndTime", Member(&Data::reloadEndTime)).With<C1>()
        .Field("reloadFullTime", Member(&Data::reloadFullTime)).With<C1>()
        .Field("actionTime1", Member(&Data::actionTime1)).With<C1>()
        .Field("actionTime2", Member(&Data::actionTime2)).With<C1>()
        .Field("actionTime3", Member(&Data::actionTime3)).With<C1>()
        .Field("actionTime4", Member(&Data::actionTime4)).With<C1>()
        .Field("actionTime5", Member(&Data::actionTime5)).With<C1>()
        .Field("actionTime6", Member(&Data::actionTime6)).With<C1>()
        .Field("actionTime7", Member(&Data::actionTime7)).With<C1>()
        .Field("actionSpeed", Member(&Data::actionSpeed)).With<C1>()
        .Field("blendTime", Member(&Data::blendTime)).With<C1>()
        .Field("extraValue1", Member(&Data::extraValue1)).With<C1>()
        .Field("pelletCount", Member(&Data::pelletCount)).With<C1>()
        .Field("extraCount", Member(&Data::extraCount)).With<C1>()
        .Field("extraValue2", Member(&Data::extraValue2)).With<C1>()
        .Field("extraValue3", Member(&Data::extraValue3)).With<C1>()
        .Field("impactKind", Member(&Data::impactKind)).With<C1>()
        .Field("damage", Member(&Data::damage)).With<C1>()
        .Field("falloffStart", Member(&Data::falloffStart)).With<C1>()
        .Field("falloffEnd", Member(&Data::falloffEnd)).With<C1>()
        .Field("tracerSpeed", Member(&Data::tracerSpeed)).With<C1>()
        .Field("reloadMode", Member(&Data::reloadMode)).With<C1>()
        .Field("magazineSize", Member(&Data::magazineSize)).With<C1>()
        .Field("scopeKind", Member(&Data::scopeKind)).With<C1>()
        .Field("zoomMin", Member(&Data::zoomMin)).With<C1>()
        .Field("zoomMax", Member(&Data::zoomMax)).With<C1>()
        .Field("scopeFlag", Member(&Data::scopeFlag)).With<C1>()
        .Field("scopeCameraValue", Member(&Data::scopeCameraValue)).With<C1>()
        .Field("aimOffsetX", Member(&Data::aimOffsetX)).With<C1>()
        .Field("aimOffsetY", Member(&Data::aimOffsetY)).With<C1>()
        .Field("aimOffsetZ", Member(&Data::aimOffsetZ)).With<C1>()
        .Field("scopeAttachmentValue", Member(&Data::scopeAttachmentValue)).With<C1>()
        .Field("scopeChargeCount", Member(&Data::scopeChargeCount)).With<C1>()
        .Field("scopeChargeValue", Member(&Data::scopeChargeValue)).With<C1>()
        .Field("detectTime", Member(&Data::detectTime)).With<C1>()
        .Field("modelKey", Member(&Data::modelKey)).With<C1>()
        .Field("attachmentRef", Member(&Data::attachmentRef)).With<C1>()
        .Field("unlockMode", Member(&Data::unlockMode)).With<C1>()
        .Field("priceItemId1", Member(&Data::priceItemId1)).With<C1>()
        .Field("priceAmount1", Member(&Data::priceAmount1)).With<C1>()
        .Field("priceItemId2", Member(&Data::priceItemId2)).With<C1>()
        .Field("priceAmount2", Member(&Data::priceAmount2)).With<C1>()
        .Field("showFlagA", Member(&Data::showFlagA)).With<C1>()
        .Field("showFlagB", Member(&Data::showFlagB)).With<C1>()
        .Field("requiredId", Member(&Data::requiredId)).With<C1>()
        .Field("contentReference", Member(&Data::contentReference)).With<C1>()
        .Field("storeItemId", Member(&Data::storeItemId)).With<C1>()
        .Field("missionPayout", Member(&Data::missionPayout)).With<C1>()
        .Field("timedBuild", Member(&Data::timedBuild)).With<C1>()
        .Field("unlockMissionId", Member(&Data::unlockMissionId)).With<C1>()
        .Field("flag155", Member(&Data::flag155)).With<C1>()
        .Field("equipBlocked", Member(&Data::equipBlocked)).With<C1>()
        .Field("steadiness", Member(&Data::steadiness)).With<C1>()
        .Field("bulletCameraId", Member(&Data::bulletCameraId)).With<C1>()
        .Field("cyclesAfterShot", Member(&Data::cyclesAfterShot)).With<C1>();
    (void)get_ShowIdsOption();
    return true;
}();

// The function-local static is built on first use, which makes it usable from the static
// initialiser above whatever the order of other globals. That early call also makes the option
// exist before any name is asked for.
DebugOptionBool& WeaponDefinition::get_ShowIdsOption() {
    static DebugOptionBool option(kShowIdsOptionName, false);
    return option;
}

// kind, class and range

std::int32_t WeaponDefinition::get_RangeMax() const { return engine::Mathf::Max(rangeMin, rangeMaxValue); }

// The upper bound is never below rangeMin, because get_RangeMax takes the larger of the two. With
// rangeMin 3 and the default rangeMaxValue of -1 the maximum is 3 and the text is "3"; with
// rangeMaxValue 5 it is "3-5". A maximum of -1 means neither bound is set, so no range is shown.
std::string WeaponDefinition::GetRangeText(bool& isRange) const {
    const std::int32_t rangeMax = get_RangeMax();
    isRange = !(rangeMin == rangeMax || rangeMax == -1);
    if (!isRange) return std::to_string(rangeMin);
    return std::to_string(rangeMin) + kRangeSeparator + std::to_string(rangeMax);
}

// gun numbers

void WeaponDefinition::SetReloadTimes(float start, float round, float end, float full) {
    reloadStartTime = start;
    reloadRoundTime = round;
    reloadEndTime = end;
    reloadFullTime = full;
}

float WeaponDefinition::GetActionTime(int number) const {
    // Checked before the table is indexed; 0 or 8 would otherwise read outside its seven entries.
    if (number < 1 || number > 7) throw engine::ArgumentOutOfRangeException("action time number must be 1 to 7");
    return this->*kActionTimes[number - 1];
}

void WeaponDefinition::SetActionTime(int number, float value) {
    if (number < 1 || number > 7) throw engine::ArgumentOutOfRangeException("action time number must be 1 to 7");
    this->*kActionTimes[number - 1] = value;
}

// A start of 0 switches falloff off in GetPelletDamageAt, and the linear slope there needs an end
// greater than the start.
void WeaponDefinition::SetFalloff(float start, float end) {
    falloffStart = start;
    falloffEnd = end;
}

float WeaponDefinition::GetReloadTime() const {
    const float time = reloadMode == 2
                           ? reloadFullTime
                           : reloadStartTime + reloadRoundTime * static_cast<float>(magazineSize - 1) + reloadEndTime;
    // A weapon whose data and parts set no action speed is at the normal speed.
    const float speed = actionSpeed > 0.0f ? actionSpeed : 1.0f;
    return time / speed;
}

// Picks which action times make up one shot cycle for the action type. With type 2, actionTime4 of
// 0.5 and actionTime5 of 1.0 the result is 1.5; type 5 would give 0.5. Unlike the reload time, the
// result is not divided by the action speed. Types outside 1 to 8 give 0, so a caller dividing by
// it must check first.
float WeaponDefinition::GetCycleTime() const {
    switch (actionType) {
        case 1:
        case 2:
        case 3:
        case 4: return actionTime4 + actionTime5;
        case 5: return actionTime4;
        case 6: return actionTime1 + actionTime3;
        case 7:
        case 8: return actionTime2;
        default: return 0.0f;
    }
}

// The test for two or more also keeps a pellet count of 0, the default, away from the division.
float WeaponDefinition::GetPelletDamage() const {
    return pelletCount >= 2 ? damage / static_cast<float>(pelletCount) : damage;
}

// With full damage 100, factor 0.4, start 50 and end 150, a hit at 100 has t = 0.5 and does 40 +
// 0.5 * 60 = 70. At exactly 150 it does 40, and past that 0.
float WeaponDefinition::GetPelletDamageAt(float distance, float falloffFactor) const {
    const float full = GetPelletDamage();
    const float start = falloffStart;
    const float end = falloffEnd;
    const float least = full * falloffFactor;
    // A start of 0 means no falloff, so damage stays full at any distance.
    if (start == 0.0f || !(distance > start)) return full;
    // Without a positive span the slope would divide by zero or run backwards, so damage drops
    // straight to the least value past the start and stays there.
    if (!(end > start)) return least;
    const float t = (distance - start) / (end - start);
    if (t > 1.0f) return 0.0f;
    // The Max keeps a factor above 1 from making the slope's share negative.
    return least + (1.0f - engine::Mathf::Clamp01(t)) * engine::Mathf::Max(full - least, 0.0f);
}

float WeaponDefinition::GetTracerSpeed(const GlobalSettings* settings) const {
    if (tracerSpeed > 0.0f) return tracerSpeed;
    return settings != nullptr ? settings->get_DefaultTracerSpeed() : 0.0f;
}

float WeaponDefinition::GetDetectTime(std::string_view currentMissionId, const GlobalSettings* settings) const {
    // An empty mission id is ruled out first; otherwise, outside a mission, it would match
    // settings that name no mission.
    if (settings != nullptr && !currentMissionId.empty() && currentMissionId == settings->get_DetectTimeMissionId())
        return settings->get_MissionDetectTime();
    return detectTime;
}

// names

std::string WeaponDefinition::GetDisplayName() const {
    // Debug ids take priority over any text. When the lookup gives an empty text, the key itself
    // is shown in brackets, such as "[gun_a]", so the gap is visible on screen.
    if (get_ShowIdsOption().get_BoolValue()) return id;
    std::string text = MainText(nameKey);
    if (text.empty()) return kMissingTextOpen + nameKey + kMissingTextClose;
    return text;
}

// Value 6 is shown under the name of value 5, and 7 and 8 share one fixed text. Other values use
// the registered enum name, or the bare number if there is none.
std::string WeaponDefinition::GetEnumText(std::int32_t value) {
    if (value == 6) value = 5;
    if (value == 7 || value == 8) return kSpecialClassText;
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(WeaponClass)))
        if (const std::string* name = info->NameOf(value)) return *name;
    return std::to_string(value);
}

// Value 3 looks up "weapon_class_3" and shows "#weapon_class_3" if that text is empty. A value
// outside 1 to 8 has no key and gives just "#". Here 6 keeps its own key, unlike in GetEnumText.
std::string WeaponDefinition::GetClassKeyText(std::int32_t value) {
    const std::string key = value >= 1 && value <= 8 ? kClassKeyPrefix + std::to_string(value) : std::string();
    std::string text = MainText(key);
    if (text.empty()) return kMissingClassMarker + key;
    return text;
}

std::vector<std::string> WeaponDefinition::GetTags() const { return SplitTags(tags); }

std::vector<std::string> WeaponDefinition::GetTagTexts() const {
    std::vector<std::string> texts;
    for (const std::string& tag : GetTags()) texts.push_back(UiHelpers::Localize(kTagKeyPrefix + tag));
    return texts;
}

// Merging "a,b" with "b,c,c" gives "a,b,c": each token is added to the set as it is appended, so
// repeats within theirs are dropped too. When mine has no tokens, theirs is returned unchanged,
// repeats included.
std::string WeaponDefinition::MergeTags(const std::string& mine, const std::string& theirs) {
    const std::vector<std::string> own = SplitTags(mine);
    if (own.empty()) return theirs;
    if (theirs.empty()) return mine;
    std::unordered_set<std::string> present(own.begin(), own.end());
    std::string merged = mine;
    for (const std::string& token : SplitTags(theirs))
        if (present.insert(token).second) merged += kTagSeparator + token;
    return merged;
}

// price

std::vector<ItemAmount> WeaponDefinition::GetCosts() const {
    // The link is set by Prepare, so before that call the record's own costs are returned. While
    // an item is linked, changes to this record's costs do not show here.
    if (StoreItemDefinition* item = storeItem.get()) return item->GetCurrentCosts();
    return costs;
}

// Looks the item up by storeItemId on each call. This is separate from get_StoreItem, which
// returns the link that Prepare made by the record's own id.
StoreItemDefinition* WeaponDefinition::GetStoreItem() const {
    if (storeItemId.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetStoreItem(storeItemId, false);
}

void WeaponDefinition::SetPrice(const std::string& itemId, std::int32_t amount) {
    // An unset override has amount 0 and an empty id, so Prepare can pass both overrides without
    // checking them.
    if (amount < 1 || itemId.empty()) return;
    for (ItemAmount& cost : costs)
        if (cost.get_Id() == itemId) {
            cost.set_Count(amount);
            return;
        }
    // Appended at the end, which may break the list's sorted order; a caller must sort afterwards,
    // as Prepare does.
    costs.emplace_back(itemId, amount);
}

void WeaponDefinition::SetPriceOverrides(std::string itemId1, std::int32_t amount1, std::string itemId2,
                                         std::int32_t amount2) {
    // Only stores the values; the cost list changes at the next Prepare.
    priceItemId1 = std::move(itemId1);
    priceAmount1 = amount1;
    priceItemId2 = std::move(itemId2);
    priceAmount2 = amount2;
}

// lock

bool WeaponDefinition::HasLocationFlag() const {
    // The flag is asked for one below rangeMin, so a weapon with rangeMin 3 checks index 2 of its
    // location group. Without a profile the answer is false, which IsLocked treats as not yet
    // reached.
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr && profile->GetIdFlagFor(locationGroup, rangeMin - 1);
}

// Without a database or settings nothing is locked. The first switch applies the location rule to
// every weapon and is tested first; the second applies it only to weapons whose unlock mode is 1.
bool WeaponDefinition::IsLocked() const {
    const GlobalSettings* settings = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (settings == nullptr) return false;
    if (settings->get_LockAllWeaponsByLocation()) return !HasLocationFlag();
    if (!settings->get_LockWeaponsByUnlockMode() || unlockMode != 1) return false;
    return !HasLocationFlag();
}

// composition

std::shared_ptr<WeaponDefinition> WeaponDefinition::Clone() const {
    auto copy = engine::ScriptableObject::CreateInstance<WeaponDefinition>();
    copy->set_name(get_name());
    // The casts limit the assignment to the data base class, so all its fields are copied in one
    // step and a field added there is copied automatically. The object name is not part of that
    // data and is set separately.
    static_cast<WeaponDefinitionData&>(*copy) = static_cast<const WeaponDefinitionData&>(*this);
    return copy;
}

// Most numbers are added, so a part stores differences, while kinds and modes replace the weapon's
// value when the part sets one. Fields not named here, such as the reload and action times, keep
// the weapon's values. Folding the same part twice counts its numbers twice.
void WeaponDefinition::ApplyPart(const WeaponDefinition* part) {
    if (part == nullptr || !part->IsAlive()) return;
    const WeaponDefinition& p = *part;
    rating += p.rating;
    // A part may switch the action type only among 6, 7 and 8. A weapon of type 1 to 5 keeps its
    // type whatever the part says.
    const bool exchange = (actionType == 8 && (p.actionType == 6 || p.actionType == 7)) ||
                          (actionType == 7 && (p.actionType == 6 || p.actionType == 8)) ||
                          (actionType == 6 && (p.actionType == 7 || p.actionType == 8));
    if (exchange) actionType = p.actionType;
    actionSpeed += p.actionSpeed;
    ammoReserve += p.ammoReserve;
    overlayMinFraction += p.overlayMinFraction;
    overlayMaxFraction += p.overlayMaxFraction;
    aimRangeLow += p.aimRangeLow;
    deviation += p.deviation;
    blendTime += p.blendTime;
    extraValue1 += p.extraValue1;
    // The floor of 1 means a record with no pellet count has one pellet after any part is folded
    // in. The other floors keep a part's negative values from taking a total below zero.
    pelletCount = engine::Mathf::Max(pelletCount + p.pelletCount, 1);
    extraCount = engine::Mathf::Max(extraCount + p.extraCount, 0);
    extraValue2 = engine::Mathf::Max(extraValue2 + p.extraValue2, 0.0f);
    extraValue3 = engine::Mathf::Max(extraValue3 + p.extraValue3, 0.0f);
    if (p.impactKind != 0) impactKind = p.impactKind;
    damage = engine::Mathf::Max(damage + p.damage, 0.0f);
    falloffStart += p.falloffStart;
    falloffEnd += p.falloffEnd;
    tracerSpeed += p.tracerSpeed;
    // The flag goes with the scope kind, so a part without a scope cannot clear the flag of the
    // scope already there.
    if (p.scopeKind != 0) {
        scopeKind = p.scopeKind;
        scopeFlag = p.scopeFlag;
    }
    if (p.zoomMin != 0.0f) zoomMin = p.zoomMin;
    if (p.zoomMax != 0.0f) zoomMax = p.zoomMax;
    // Unset is -1 for this field, so 0 is a real value and replaces the weapon's, unlike the zoom
    // values, where 0 means unset.
    if (p.scopeCameraValue >= 0.0f) scopeCameraValue = p.scopeCameraValue;
    aimOffsetY += p.aimOffsetY;
    scopeAttachmentValue += p.scopeAttachmentValue;
    if (p.scopeChargeCount >= 1) scopeChargeCount = p.scopeChargeCount;
    if (p.scopeChargeValue > 0.0f) scopeChargeValue = p.scopeChargeValue;
    if (p.reloadMode != 0) reloadMode = p.reloadMode;
    magazineSize += p.magazineSize;
    tags = MergeTags(tags, p.tags);
}

// Safe to repeat for prices, since SetPrice replaces the amount of an existing id instead of
// adding a second entry. If both overrides name the same item, the second wins. Sorting comes last
// because SetPrice may append.
void WeaponDefinition::Prepare() {
    storeItem = GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(id, false) : nullptr;
    SetPrice(priceItemId1, priceAmount1);
    SetPrice(priceItemId2, priceAmount2);
    ItemAmount::Sort(costs);
}

void WeaponDefinition::InitGenerated(bool kind1, std::int32_t index, const std::string& modelKeyValue) {
    // Only a blank record is filled; a second call does nothing, as partKind is no longer 0.
    if (partKind != 0 || category != 0) return;
    id = kGeneratedIdPrefix + std::to_string(index);
    nameKey = kGeneratedNamePrefix + std::to_string(index);
    partKind = kind1 ? 1 : 2;
    category = 17;
    // The index also serves as the range minimum, so index 5 gives id "generated_part_5" and, with
    // rangeMaxValue left at its default, the range text "5".
    rangeMin = index;
    modelKey = modelKeyValue;
}

// experiments

void WeaponDefinition::ApplyOverride(const ExperimentOverride* override) {
    if (override == nullptr) return;
    const ExperimentTargetKind kind = override->get_Kind();
    // A record with a weapon class answers to the weapon kind and one with a category to the
    // record kind; any other override is ignored and leaves costs and flag untouched.
    const bool addressed = (weaponClass != WeaponClass::None && kind == ExperimentTargetKind::WeaponAndStoreItem) ||
                           (category != 0 && kind == ExperimentTargetKind::WeaponRecord);
    // The control group's value 0 changes no count, yet the price counts as overridden.
    if (!addressed) return;
    for (ItemAmount& cost : costs) cost.ApplyExperimentOverride(override);
    ItemAmount::Sort(costs);
    costsOverridden = true;
}

// Limits the amounts already overridden and restores the list order; costsOverridden stays as it
// was.
void WeaponDefinition::ClampOverride(const ExperimentOverrideLimits* limits) {
    for (ItemAmount& cost : costs) cost.ClampOverride(limits);
    ItemAmount::Sort(costs);
}

// Resets each cost's override count and sorts again, since the amounts may have changed. With the
// flag cleared, get_IsApplied reports false.
void WeaponDefinition::ClearOverride() {
    for (ItemAmount& cost : costs) cost.set_OverrideCount(0);
    ItemAmount::Sort(costs);
    costsOverridden = false;
}

}  // namespace game
