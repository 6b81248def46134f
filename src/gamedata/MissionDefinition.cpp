/*
 * Registers the mission record's stored fields and answers questions about targets, health,
 * rewards, texts, assets and location from them. After loading, Validate marks which authored
 * target entries count, and the target queries walk just those marked slots. Ids are resolved
 * through the game database at the time of the call, so most lookups tolerate a database that does
 * not exist yet. Several answers are kept in mutable caches, which makes the first call matter:
 * the database, the counts and the location should be in place by then. One reference-mission
 * source is shared by all missions and drives the counted-mode rewards.
 */
#include "gamedata/MissionDefinition.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/DataMemberCategoryAttribute.h"
#include "content/AssetReference.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/KillTypeRecord.h"
#include "engine/Mathf.h"
#include "missions/MissionLocation.h"
#include "store/UiHelpers.h"

namespace game {

// Runs once during static initialisation. As the initialiser of a static member, the lambda may
// name the private fields. Caches, slot flags, the location and the index in it are left out of
// the table because they are runtime state rather than stored data.
const bool MissionDefinition::registered = [] {
    using C = MissionDefinition;
    engine::TypeRegistry::Register<C, ContentDefinition>("MissionDefinition")
        .Field("kind", &C::kind).With<DataMemberCategory1Attribute>()
        .Field("modeName", &C::modeName).With<DataMemberCategory1Attribute>()
        .Field("textValue2", &C::textValue2).With<DataMemberCategory1Attribute>()
        .Field("textValue3", &C::textValue3).With<DataMemberCategory1Attribute>()
        .Field("timeLimit", &C::timeLimit).With<DataMemberCategory1Attribute>()
        .Field("wrapUpTime", &C::wrapUpTime).With<DataMemberCategory1Attribute>()
        .Field("levelVariantId", &C::levelVariantId).With<DataMemberCategory1Attribute>()
        .Field("tuningFloat1", &C::tuningFloat1).With<DataMemberCategory1Attribute>()
        .Field("displayInteger", &C::displayInteger).With<DataMemberCategory1Attribute>()
        .Field("tuningFloat2", &C::tuningFloat2).With<DataMemberCategory1Attribute>()
        .Field("targetId", &C::targetId).With<DataMemberCategory1Attribute>()
        .Field("targetCount", &C::targetCount).With<DataMemberCategory1Attribute>()
        .Field("requiredSpawnIndex", &C::requiredSpawnIndex).With<DataMemberCategory1Attribute>()
        .Field("killType", &C::killType).With<DataMemberCategory1Attribute>()
        .Field("successReward", &C::successReward).With<DataMemberCategory1Attribute>()
        .Field("rewardCurrencyId", &C::rewardCurrencyId).With<DataMemberCategory1Attribute>()
        .Field("reward", &C::reward).With<DataMemberCategory1Attribute>()
        .Field("meterCost", &C::meterCost).With<DataMemberCategory1Attribute>()
        .Field("storeItemId", &C::storeItemId).With<DataMemberCategory1Attribute>()
        .Field("countedRewardCurve", &C::countedRewardCurve).With<DataMemberCategory1Attribute>()
        .Field("placementName", &C::placementName).With<DataMemberCategory1Attribute>()
        .Field("targetEntry1", &C::targetEntry1).With<DataMemberCategory1Attribute>()
        .Field("targetEntry2", &C::targetEntry2).With<DataMemberCategory1Attribute>()
        .Field("targetEntry3", &C::targetEntry3).With<DataMemberCategory1Attribute>()
        .Field("targetEntry4", &C::targetEntry4).With<DataMemberCategory1Attribute>()
        .Field("targetEntry5", &C::targetEntry5).With<DataMemberCategory1Attribute>()
        .Field("stateRecord", &C::stateRecord).With<DataMemberCategory1Attribute>()
        .Field("fixedTargetHealth", &C::fixedTargetHealth).With<DataMemberCategory1Attribute>()
        .Field("objectiveCode1", &C::objectiveCode1).With<DataMemberCategory1Attribute>()
        .Field("objectiveValue1", &C::objectiveValue1).With<DataMemberCategory1Attribute>()
        .Field("objectiveMode1", &C::objectiveMode1).With<DataMemberCategory1Attribute>()
        .Field("objectiveCode2", &C::objectiveCode2).With<DataMemberCategory1Attribute>()
        .Field("objectiveValue2", &C::objectiveValue2).With<DataMemberCategory1Attribute>()
        .Field("objectiveMode2", &C::objectiveMode2).With<DataMemberCategory1Attribute>()
        .Field("objectiveCode3", &C::objectiveCode3).With<DataMemberCategory1Attribute>()
        .Field("objectiveValue3", &C::objectiveValue3).With<DataMemberCategory1Attribute>()
        .Field("objectiveMode3", &C::objectiveMode3).With<DataMemberCategory1Attribute>()
        .Field("objectiveCode4", &C::objectiveCode4).With<DataMemberCategory1Attribute>()
        .Field("objectiveValue4", &C::objectiveValue4).With<DataMemberCategory1Attribute>()
        .Field("objectiveMode4", &C::objectiveMode4).With<DataMemberCategory1Attribute>()
        .Field("localWeaponsOnly", &C::localWeaponsOnly).With<DataMemberCategory1Attribute>()
        .Field("showLocationInObjectives", &C::showLocationInObjectives).With<DataMemberCategory1Attribute>()
        .Field("debugListed", &C::debugListed).With<DataMemberCategory1Attribute>()
        .Field("missionNumber", &C::missionNumber).With<DataMemberCategory1Attribute>()
        .Field("locationKey", &C::locationKey).With<DataMemberCategory1Attribute>()
        .Field("skipSwitch", &C::skipSwitch).With<DataMemberCategory1Attribute>()
        .Field("idList1", &C::idList1).With<DataMemberCategory1Attribute>()
        .Field("idList2", &C::idList2).With<DataMemberCategory1Attribute>()
        .Field("idList3", &C::idList3).With<DataMemberCategory1Attribute>()
        .Field("titleKey", &C::titleKey).With<DataMemberCategory1Attribute>()
        .Field("secondTextKey", &C::secondTextKey).With<DataMemberCategory1Attribute>()
        .Field("assetName", &C::assetName).With<DataMemberCategory1Attribute>()
        .Field("secondAssetName", &C::secondAssetName).With<DataMemberCategory1Attribute>()
        .Field("string4", &C::string4).With<DataMemberCategory1Attribute>()
        .Field("string5", &C::string5).With<DataMemberCategory1Attribute>()
        .Field("string6", &C::string6).With<DataMemberCategory1Attribute>()
        .Field("tuningFloat3", &C::tuningFloat3).With<DataMemberCategory1Attribute>()
        .Field("setupSwitch", &C::setupSwitch).With<DataMemberCategory1Attribute>()
        .Field("string7", &C::string7).With<DataMemberCategory1Attribute>()
        .Field("pointList", &C::pointList).With<DataMemberCategory1Attribute>()
        .Field("integer7", &C::integer7).With<DataMemberCategory1Attribute>()
        .Field("activationSettings", &C::activationSettings).With<DataMemberCategory1Attribute>()
        .Field("trackEndValue", &C::trackEndValue).With<DataMemberCategory1Attribute>()
        .Field("ambienceName", &C::ambienceName).With<DataMemberCategory1Attribute>()
        .Field("countsCompletion", &C::countsCompletion).With<DataMemberCategory1Attribute>()
        .Field("assetRecordId", &C::assetRecordId).With<DataMemberCategory1Attribute>();
    return true;
}();

namespace {

// A function-local static is built on first use, so the source can be installed or read at any
// point of start-up without depending on the initialisation order of other files.
MissionDefinition::ReferenceMissionSource& ReferenceSource() {
    static MissionDefinition::ReferenceMissionSource source;
    return source;
}

// Round half to even, saturating at the 32-bit range (NaN gives 0).
std::int32_t RoundToInt(double value) {
    // NaN must be caught first: it fails both range tests below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Both limits are tested before the cast, because converting a double outside the 32-bit range
    // is undefined behaviour.
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

// Folds A to Z and nothing else, so the result does not depend on the locale, and bytes outside
// ASCII have to match exactly.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Returns a view into the caller's characters, not a copy, so the text behind it has to outlive
// the result. Text made of nothing but white space becomes an empty view.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The single route from an animal id to its record here. An empty id or a database that does not
// exist yet gives null, so callers have to test the result.
AnimalDefinition* FindAnimal(std::string_view id) {
    if (id.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetAnimal(id);
}

}  // namespace

// kind and targets

bool MissionDefinition::HasKind2Objective() const {
    if (kind == 7) return true;
    // Sees the kept slots only, so entries count here once Validate has run; a mission of kind 7
    // needs no entry at all.
    for (const MissionTargetEntry* entry : EnumerateObjectives())
        if (entry->get_EntryKind() == MissionTargetEntry::kKind2Entry) return true;
    return false;
}

// Maps an index onto the five separate fields. Index 4 and anything above it land on the fifth
// entry, so callers check the range beforehand.
const MissionTargetEntry& MissionDefinition::Authored(std::size_t index) const {
    switch (index) {
        case 0: return targetEntry1;
        case 1: return targetEntry2;
        case 2: return targetEntry3;
        case 3: return targetEntry4;
        default: return targetEntry5;
    }
}

MissionTargetEntry* MissionDefinition::GetAuthoredTargetEntry(std::size_t index) {
    if (index >= kTargetEntryCount) return nullptr;
    // Casting const away is sound because this method is itself non-const, so the record may be
    // modified; it lets both kinds of access share one switch.
    return const_cast<MissionTargetEntry*>(&Authored(index));
}

std::int32_t MissionDefinition::GetRequiredTargetCount() const {
    if (get_IsCountedMode()) return 0;
    // The result is kept from the first call outside counted mode, so the target count, the kept
    // slots and the database have to be ready by then; later changes to them do not alter it.
    if (requiredTargetCountCache != -1) return requiredTargetCountCache;
    std::int32_t count = targetCount;
    for (const MissionTargetEntry* entry : EnumerateObjectives()) {
        const AnimalDefinition* animal = FindAnimal(entry->get_AnimalId());
        // With a target count of 3, an entry of animal kind 1 and amount 2, and an entry of animal
        // kind 5 and amount 4, the total is 3 + 2 = 5.
        if (animal != nullptr && animal->get_IsKind1Or4()) count += entry->get_Amount();
    }
    requiredTargetCountCache = count;
    return count;
}

// The pointers lead into this record's own entries and are valid only as long as the record is.
// Gaps close up: if just entries 1 and 3 name animals, the list has two elements, whereas
// GetTargetEntry(1) is null and GetTargetEntry(2) gives entry 3.
std::vector<const MissionTargetEntry*> MissionDefinition::EnumerateObjectives() const {
    std::vector<const MissionTargetEntry*> entries;
    for (std::size_t i = 0; i < kTargetEntryCount; ++i)
        if (targetSlotKept[i]) entries.push_back(&Authored(i));
    return entries;
}

const MissionTargetEntry* MissionDefinition::GetTargetEntry(std::int32_t index) const {
    // The sign is tested before the conversion to an unsigned slot, where a negative index would
    // turn into a huge one.
    if (index < 0 || index >= static_cast<std::int32_t>(kTargetEntryCount)) return nullptr;
    const auto slot = static_cast<std::size_t>(index);
    return targetSlotKept[slot] ? &Authored(slot) : nullptr;
}

std::vector<AnimalDefinition*> MissionDefinition::GetTargetAnimals() const {
    std::vector<AnimalDefinition*> animals;
    // The test for at least 1 also protects the cast, since a negative count would become an
    // enormous number of copies. The same animal pointer is repeated for each required target.
    if (!targetId.empty() && targetCount >= 1) animals.insert(animals.end(), static_cast<std::size_t>(targetCount), FindAnimal(targetId));
    for (const MissionTargetEntry* entry : EnumerateObjectives()) {
        AnimalDefinition* animal = FindAnimal(entry->get_AnimalId());
        // An entry's amount plays no part here, so this list can be shorter than the number
        // GetRequiredTargetCount returns.
        if (animal != nullptr && animal->get_IsKind1Or4()) animals.push_back(animal);
    }
    return animals;
}

// Finds the health that stands for 100 percent when the fixed health is scaled to other animals.
// The target id's animal is preferred; without one, the first kept entry whose animal has positive
// health serves.
float MissionDefinition::GetReferenceTargetHealth() const {
    // Zero doubles as "not found yet", so a failed search is repeated on the next call, while a
    // found health is kept for good.
    if (referenceTargetHealth != 0.0f) return referenceTargetHealth;
    const AnimalDefinition* reference = FindAnimal(targetId);
    if (reference == nullptr) {
        for (const MissionTargetEntry* entry : EnumerateObjectives()) {
            const AnimalDefinition* animal = FindAnimal(entry->get_AnimalId());
            if (animal != nullptr && animal->get_Health() > 0) {
                reference = animal;
                break;
            }
        }
    }
    if (reference != nullptr) referenceTargetHealth = static_cast<float>(reference->get_Health());
    return referenceTargetHealth;
}

// Works in two stages: the fixed health, if set, replaces or scales the animal's own health, then
// the kill type's factor may multiply the result. With a fixed health of 500, a reference of 200
// and another animal of 80, the first stage gives 500 * 80 / 200 = 200.
float MissionDefinition::GetTargetHealth(const AnimalDefinition* animal) const {
    if (animal == nullptr) return 0.0f;
    float value = static_cast<float>(animal->get_Health());
    if (fixedTargetHealth > 0.0f) {
        if (EqualsIgnoreAsciiCase(animal->get_Id(), targetId)) {
            value = fixedTargetHealth;
        } else {
            const float reference = GetReferenceTargetHealth();
            // Without a reference the ratio is undefined; the fixed health stands.
            value = reference > 0.0f
                        ? std::max(1.0f, engine::Mathf::Round(fixedTargetHealth * (value / reference)))
                        : fixedTargetHealth;
        }
    }
    // Animals of a kind above 3 leave here, so the kill type's factor never reaches them; the
    // scaling above has already been applied.
    if (animal->get_Kind() > 3) return value;
    // The factor applies only when the mission asks for a particular kill type and this animal is
    // its target; an empty target id lets any animal through.
    if (killType == kAnyKillType || (!targetId.empty() && targetId != animal->get_Id())) return value;
    if (!GameDatabase::get_Exists()) return value;
    const KillTypeRecord* record = GameDatabase::get_Instance().GetKillTypeRecordA(killType);
    // A kill type without a record leaves the health as it is. With a factor of 1.5, a health of
    // 200 becomes 300.
    return record != nullptr ? value * record->get_HealthFactor() : value;
}

float MissionDefinition::GetTargetHealth(std::string_view animalId) const {
    const AnimalDefinition* animal = FindAnimal(animalId);
    return animal != nullptr ? GetTargetHealth(animal) : 0.0f;
}

// rewards

void MissionDefinition::set_ReferenceMissionSource(ReferenceMissionSource source) {
    ReferenceSource() = std::move(source);
}

const MissionDefinition* MissionDefinition::CurrentReferenceMission() {
    // The source is asked anew on each call and nothing is cached, so the answer follows whatever
    // the source currently reports. The test is needed because calling an empty std::function
    // throws.
    const ReferenceMissionSource& source = ReferenceSource();
    return source ? source() : nullptr;
}

const MissionDefinition* MissionDefinition::FindCountedReferenceMission(const std::vector<std::string>& locationKeys,
                                                                       const LocationLookup& registry) {
    // An empty lookup would throw when called, and the locations need the database to name their
    // current mission, so both are checked before the walk.
    if (!registry || !GameDatabase::get_Exists()) return nullptr;
    const GameDatabase& database = GameDatabase::get_Instance();
    for (auto key = locationKeys.rbegin(); key != locationKeys.rend(); ++key) {
        const MissionLocation* location = registry(*key);
        // Unknown keys and locations of another kind are skipped. A location of kind 0 without a
        // current mission does not end the walk either; the next earlier key is tried.
        if (location == nullptr || location->get_Kind() != 0) continue;
        if (const MissionDefinition* mission = location->GetCurrentMission(database)) return mission;
    }
    return nullptr;
}

std::string MissionDefinition::GetRewardCurrency() const { return GetRewardCurrency(CurrentReferenceMission()); }

std::string MissionDefinition::GetRewardCurrency(const MissionDefinition* referenceMission) const {
    // The reference mission's currency id is returned even when it is empty; the default currency
    // is considered only on the path below.
    if (get_IsCountedMode() && referenceMission != nullptr) return referenceMission->rewardCurrencyId;
    if (!rewardCurrencyId.empty()) return rewardCurrencyId;
    if (!GameDatabase::get_Exists()) return std::string();
    const GlobalSettings* settings = GameDatabase::get_Instance().get_GlobalSettings();
    return settings != nullptr ? settings->get_DefaultCurrencyId() : std::string();
}

std::int32_t MissionDefinition::GetCountedReward(std::int32_t count) const {
    return GetCountedReward(count, CurrentReferenceMission());
}

// The factor stays at the base up to the threshold and then grows by a logarithm. With base factor
// 1, threshold 10, step 5 and logarithm base 2, a count of 25 gives (25 - 10) / 5 + 1 = 4, whose
// logarithm is 2, so the factor is 3 and a reference reward of 100 pays 300.
std::int32_t MissionDefinition::GetCountedReward(std::int32_t count, const MissionDefinition* referenceMission) const {
    if (referenceMission == nullptr) return reward;
    const CountedRewardCurve& curve = countedRewardCurve;
    float factor = curve.baseFactor;
    // Adding 1 inside the logarithm makes the extra part start from 0 at the threshold, so the
    // reward does not jump there. Counts below 1 stay at the base factor even when the threshold
    // is negative.
    if (count >= 1 && static_cast<float>(count) > curve.threshold)
        factor += engine::Mathf::Log((static_cast<float>(count) - curve.threshold) / curve.step + 1.0f, curve.logBase);
    // Ties go to the even number here too: a factor of 1.25 on a reward of 10 is 12.5 and pays 12.
    return RoundToInt(static_cast<double>(factor * static_cast<float>(referenceMission->reward)));
}

// A miss is not remembered, so an item that was not found is looked up again next time. Setting
// another store item id clears the cached pointer.
StoreItemDefinition* MissionDefinition::GetStoreItem() const {
    if (storeItemCache == nullptr && !storeItemId.empty() && GameDatabase::get_Exists())
        storeItemCache = GameDatabase::get_Instance().GetStoreItem(storeItemId, false);
    return storeItemCache;
}

// database

bool MissionDefinition::HasTuning() const {
    // The tuning record is found under the mission's own id; without a database the answer is
    // false.
    return GameDatabase::get_Exists() && GameDatabase::get_Instance().GetMissionTuning(get_Id()) != nullptr;
}

bool MissionDefinition::IsNotExcluded() const {
    if (exclusionCache) return *exclusionCache;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // Before the settings exist nothing is excluded, and nothing is cached.
    if (settings == nullptr) return true;
    // Walks the list piece by piece. For the list "a, b" and the id "b", the first piece "a"
    // differs, the rest becomes " b", and trimming it gives the match that makes the answer false.
    bool notExcluded = true;
    std::string_view rest = settings->get_MissionExclusionList();
    while (notExcluded) {
        const std::size_t comma = rest.find(',');
        // The comparison comes before the check for a missing comma so that the last piece is
        // tested as well; substr with npos takes everything that is left.
        if (Trim(rest.substr(0, comma)) == get_Id()) notExcluded = false;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    exclusionCache = notExcluded;
    return notExcluded;
}

// texts

std::string MissionDefinition::GetTitle() const {
    if (!titleKey.empty()) return UiHelpers::Localize(titleKey);
    return location != nullptr ? location->GetDisplayName() : std::string();
}

std::string MissionDefinition::GetSecondText() const {
    return secondTextKey.empty() ? std::string() : UiHelpers::Localize(secondTextKey);
}

std::string MissionDefinition::GetPrefixedText1() const { return UiHelpers::GetText(kPrefixedText1Prefix + get_Id()); }

std::string MissionDefinition::GetCompletionText() const { return UiHelpers::GetText(kCompletionTextPrefix + get_Id()); }

std::string MissionDefinition::GetPrefixedText2() const { return UiHelpers::GetText(kPrefixedText2Prefix + get_Id()); }

// Commas and spaces both end an id, so "a, b" yields "a" at the comma, nothing at the space
// because the buffer is empty, and "b" after the loop.
std::vector<std::string> MissionDefinition::SplitIds(const std::string& list) {
    std::vector<std::string> ids;
    std::string current;
    for (const char c : list) {
        if (c == ',' || c == ' ') {
            if (!current.empty()) ids.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared explicitly before the
            // next id is collected.
            current.clear();
        } else {
            current += c;
        }
    }
    // The last id has no separator behind it and would be lost without this step.
    if (!current.empty()) ids.push_back(std::move(current));
    return ids;
}

// assets

const ContentReference& MissionDefinition::GetAssetReference() const {
    // The first call settles the reference, even an empty one. A mission without an asset name
    // therefore needs its location attached before anything asks for the asset.
    if (!assetReference) {
        if (!assetName.empty()) assetReference = ContentReference{assetName};
        else if (location != nullptr) assetReference = ContentReference{location->GetAssetName()};
        else assetReference = ContentReference{};
    }
    return *assetReference;
}

// The record keeps ownership, and callers get a plain pointer. Copies of a record made after the
// loader exists share that same loader through the shared pointer.
AssetReference* MissionDefinition::GetContentRef() const {
    if (!contentRef && !GetAssetReference().value.empty())
        contentRef = std::make_shared<AssetReference>(GetAssetReference().value);
    return contentRef.get();
}

const ContentReference& MissionDefinition::GetSecondAssetReference() const {
    // An empty name is cached as an empty reference. set_SecondAssetName drops the cached object,
    // so a reference obtained earlier must not be used after that call.
    if (!secondAssetReference) secondAssetReference = ContentReference{secondAssetName};
    return *secondAssetReference;
}

// location

void MissionDefinition::AttachLocation(const LocationLookup& registry) {
    // A set key replaces any location attached before, and a key the registry does not know leads
    // to the default location below. After this method the location is never null.
    if (!locationKey.empty()) location = registry ? registry(locationKey) : nullptr;
    if (location == nullptr) location = &MissionLocation::GetDefault();
    // Each call takes another index from the location, so attaching the same mission twice moves
    // it to a new index.
    indexInLocation = location->TakeNextIndex();
}

void MissionDefinition::AttachLocation(MissionLocation* value) {
    // A location already present wins over the argument, and the index below is then taken from
    // that one. With neither, the index keeps its value.
    if (location == nullptr) location = value;
    if (location != nullptr) indexInLocation = location->TakeNextIndex();
}

// A mission without a location cannot be told apart here from one whose location is of kind 0.
std::int32_t MissionDefinition::GetLocationKind() const { return location != nullptr ? location->get_Kind() : 0; }

std::string MissionDefinition::get_LocationSceneName() const {
    return location != nullptr ? location->get_SceneName() : std::string();
}

// loading

void MissionDefinition::Validate() {
    if (kind == kRetiredKind) kind = 0;
    for (std::size_t i = 0; i < kTargetEntryCount; ++i) {
        MissionTargetEntry& entry = *GetAuthoredTargetEntry(i);
        targetSlotKept[i] = !entry.get_AnimalId().empty();
        // The index is the authored position from 0 to 4, not the position among the kept entries:
        // with entry 2 empty, entry 3 is still given 2.
        if (targetSlotKept[i]) entry.SetSlotIndex(static_cast<std::int32_t>(i));
    }
}

}  // namespace game
