/*
 * Turns a sale offer's data into a running sale and supplies its texts, analytics values and sort
 * order. Prepare comes first: it builds the reward list and display records from the numbered
 * fields, and Activate, ToString and CompareTo read those results. Activate creates the sale,
 * hands it to the database and opens it; when the sale ends, its event brings control back to
 * OnSaleEnded, which puts the key in the finished list. That list is shared by all offers, so the
 * finished state belongs to the key and not to one object.
 */
#include "gamedata/SaleOfferDefinition.h"

#include <algorithm>

#include "app/AppRoot.h"
#include "app/DataMemberCategoryAttribute.h"
#include "app/SaleOfferManager.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/SaleDisplayRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace game {

// Only the document fields are registered. What Prepare and Activate work out, such as rewards,
// rewardKind, sale and activated, is not in the list.
const bool SaleOfferDefinition::registered = [] {
    using O = SaleOfferDefinition;
    using C1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<O, engine::ScriptableObject>("SaleOfferDefinition")
        .Field("key", &O::key).With<C1>()
        .Field("missionId", &O::missionId).With<C1>()
        .Field("missionTotalMin", &O::missionTotalMin).With<C1>()
        .Field("missionFirstMin", &O::missionFirstMin).With<C1>()
        .Field("missionSecondMin", &O::missionSecondMin).With<C1>()
        .Field("missionWeaponCap", &O::missionWeaponCap).With<C1>()
        .Field("locationIndex", &O::locationIndex).With<C1>()
        .Field("storeItemId", &O::storeItemId).With<C1>()
        .Field("eligibleRange1", &O::eligibleRange1).With<C1>()
        .Field("eligibleRange2", &O::eligibleRange2).With<C1>()
        .Field("eligibleRange3", &O::eligibleRange3).With<C1>()
        .Field("eligibleRange4", &O::eligibleRange4).With<C1>()
        .Field("eligibleRange5", &O::eligibleRange5).With<C1>()
        .Field("eligibleRange6", &O::eligibleRange6).With<C1>()
        .Field("rewardId1", &O::rewardId1).With<C1>()
        .Field("rewardCount1", &O::rewardCount1).With<C1>()
        .Field("rewardId2", &O::rewardId2).With<C1>()
        .Field("rewardCount2", &O::rewardCount2).With<C1>()
        .Field("rewardId3", &O::rewardId3).With<C1>()
        .Field("rewardCount3", &O::rewardCount3).With<C1>()
        .Field("rangedRewardId1", &O::rangedRewardId1).With<C1>()
        .Field("rangedRewardMin1", &O::rangedRewardMin1).With<C1>()
        .Field("rangedRewardMax1", &O::rangedRewardMax1).With<C1>()
        .Field("rangedRewardCount1", &O::rangedRewardCount1).With<C1>()
        .Field("rangedRewardId2", &O::rangedRewardId2).With<C1>()
        .Field("rangedRewardMin2", &O::rangedRewardMin2).With<C1>()
        .Field("rangedRewardMax2", &O::rangedRewardMax2).With<C1>()
        .Field("rangedRewardCount2", &O::rangedRewardCount2).With<C1>()
        .Field("rangedRewardId3", &O::rangedRewardId3).With<C1>()
        .Field("rangedRewardMin3", &O::rangedRewardMin3).With<C1>()
        .Field("rangedRewardMax3", &O::rangedRewardMax3).With<C1>()
        .Field("rangedRewardCount3", &O::rangedRewardCount3).With<C1>()
        .Field("tagIdA1", &O::tagIdA1).With<C1>()
        .Field("tagIdA2", &O::tagIdA2).With<C1>()
        .Field("tagIdA3", &O::tagIdA3).With<C1>()
        .Field("tagIdA4", &O::tagIdA4).With<C1>()
        .Field("tagIdA5", &O::tagIdA5).With<C1>()
        .Field("costDisplayId1", &O::costDisplayId1).With<C1>()
        .Field("costDisplayId2", &O::costDisplayId2).With<C1>()
        .Field("costDisplayId3", &O::costDisplayId3).With<C1>()
        .Field("descriptionKey", &O::descriptionKey).With<C1>()
        .Field("titleKey", &O::titleKey).With<C1>()
        .Field("seenKey", &O::seenKey).With<C1>()
        .Field("weaponIdList", &O::weaponIdList).With<C1>()
        .Field("extraText", &O::extraText).With<C1>();
    return true;
}();

namespace {

// Gives -1, 0 or 1 by comparing instead of subtracting, so values far apart cannot overflow. The
// result also works as a condition: 0 means a tie, and the caller goes on to its next criterion.
int Sign(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Gives null when there is no database yet, so a non-null result also tells the caller that the
// database exists.
StoreItemDefinition* FindStoreItem(const std::string& id) {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetStoreItem(id, false) : nullptr;
}

}  // namespace

// Finished offers.

Ser::SerializableList<std::string>& SaleOfferDefinition::get_FinishedOffers() {
    // Built on the first call and kept for the rest of the run. Callers get the list itself, so
    // their changes are seen by every offer.
    static Ser::SerializableList<std::string> finished;
    return finished;
}

bool SaleOfferDefinition::IsFinished(std::string_view key) {
    const auto& items = get_FinishedOffers().get_Items();
    return std::find(items.begin(), items.end(), key) != items.end();
}

void SaleOfferDefinition::MarkFinished(const std::string& key) {
    // The check keeps each key in the list once. The profile is marked dirty even when the key was
    // already there.
    if (!IsFinished(key)) get_FinishedOffers().get_Items().push_back(key);
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->set_IsDirty(true);
}

// The names go into the analytics parameters. Kinds other than plain and ranged read as "none",
// and the returned literals need no freeing.
const char* SaleOfferDefinition::GetRewardKindName(std::int32_t kind) {
    switch (kind) {
        case kRewardKindPlain: return "plain";
        case kRewardKindRanged: return "ranged";
        default: return "none";
    }
}

// Life cycle.

void SaleOfferDefinition::Prepare() {
    // Closes a sale that is still held when the key has been finished in the meantime. A finished
    // offer then stops at the next line and its rewards and records are not rebuilt.
    EndSale(IsFinished(key));
    if (get_IsFinished()) return;
    const GameDatabase* database = GameDatabase::FindInstance();
    // Replaces the stored id with the id of the item that was found, so later lookups and
    // analytics use that one. Without a database or a match the id stays as it was read.
    if (database != nullptr)
        if (const StoreItemDefinition* item = database->GetStoreItem(storeItemId, true)) storeItemId = item->get_Id();

    // Starting from empty lets Prepare run again without doubling the rewards.
    rewards.clear();
    rewardKind = kRewardKindNone;
    const std::array<std::pair<const std::string*, std::int32_t>, kRewardSlotCount> plain = {
        std::pair{&rewardId1, rewardCount1}, {&rewardId2, rewardCount2}, {&rewardId3, rewardCount3}};
    // A plain slot counts only with both an id and a count of at least 1; other slots are skipped
    // without leaving a gap in the list.
    for (const auto& [id, count] : plain)
        if (!id->empty() && count >= 1) {
            rewardKind = kRewardKindPlain;
            rewards.emplace_back(*id, RewardRecord::kKindFixed, count);
        }
    // Plain rewards win over ranged ones. Clearing the ranged fields makes the loop below find
    // nothing, so the two kinds are never mixed in one offer. The fields themselves are emptied,
    // so GetRangedRewardId returns empty strings from here on.
    if (rewardKind == kRewardKindPlain)
        for (int slot = 1; slot <= kRewardSlotCount; ++slot) SetRangedReward(slot, {}, 0, 0, 0);
    struct Ranged {
        const std::string* id;
        std::int32_t min, max, count;
    };
    const std::array<Ranged, kRewardSlotCount> ranged = {
        Ranged{&rangedRewardId1, rangedRewardMin1, rangedRewardMax1, rangedRewardCount1},
        Ranged{&rangedRewardId2, rangedRewardMin2, rangedRewardMax2, rangedRewardCount2},
        Ranged{&rangedRewardId3, rangedRewardMin3, rangedRewardMax3, rangedRewardCount3}};
    // One positive number is enough to keep a ranged slot that has an id: minimum 0, maximum 5 and
    // count 0 is kept, while 0, 0 and 0 is dropped.
    for (const Ranged& reward : ranged)
        if (!reward.id->empty() && !(reward.min <= 0 && reward.max <= 0 && reward.count < 1)) {
            rewardKind = kRewardKindRanged;
            rewards.emplace_back(*reward.id, RewardRecord::kKindTopUp, reward.count, reward.min, reward.max);
        }
    // CompareTo takes the front reward as the leading one, so the list must be sorted before
    // offers are compared. The stable sort keeps slot order between rewards that rank equal.
    std::stable_sort(rewards.begin(), rewards.end());

    // The position ties an id to its record: tagIdA1 fills displayRecords[0], and so on. An empty
    // or unknown id, or no database, leaves null in its place, so readers must check each entry.
    const std::array<const std::string*, 5> tags = TagIds();
    const std::array<const std::string*, 3> costDisplays = {&costDisplayId1, &costDisplayId2, &costDisplayId3};
    for (std::size_t i = 0; i < displayRecords.size(); ++i)
        displayRecords[i] = database != nullptr ? SaleDisplayRecord::Lookup(*database, *tags[i]) : nullptr;
    for (std::size_t i = 0; i < costDisplayRecords.size(); ++i)
        costDisplayRecords[i] = database != nullptr ? SaleDisplayRecord::Lookup(*database, *costDisplays[i]) : nullptr;

    // GetStatusText tests whether a count has reached its minimum, and a minimum of 0 would be met
    // by a count of 0. Unset minimums are therefore swapped for kNeverReached in the fields
    // themselves, which ToString and the analytics then show.
    for (std::int32_t* minimum : {&missionSecondMin, &missionFirstMin, &missionTotalMin})
        if (*minimum <= 0) *minimum = kNeverReached;
}

void SaleOfferDefinition::Activate() {
    if (get_IsFinished()) return;
    // Either sign of an earlier activation is enough to refuse. The sale is stored well before the
    // flag is set, so a second call made while activation is still running is refused too.
    if (activated || sale != nullptr) {
        engine::Debug::LogError(kAlreadyActiveMessage + ToString());
        return;
    }
    // Checked before anything is created, so a missing store item leaves the offer as it was when
    // the exception is thrown. Passing it also means that the database exists, which the AddSale
    // step relies on.
    if (FindStoreItem(storeItemId) == nullptr) {
        engine::Debug::LogError(kMissingStoreItemMessage + key);
        throw engine::InvalidOperationException(kMissingStoreItemMessage + key);
    }

    auto created = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
    // The dates run from the smallest to the largest DateTime, so they put no practical limit on
    // the sale. The rewards passed are those Prepare built.
    created->Init(key, storeItemId, DateTime::MinValue().ToString(), DateTime::MaxValue().ToString(), true, rewards, 0,
                  {tagIdA1, tagIdA2, tagIdA3, tagIdA4, tagIdA5}, {costDisplayId1, costDisplayId2, costDisplayId3}, this,
                  0.0f, 0.0f);
    sale = created;
    created->Prepare();
    // Connected before Open, so an end raised while opening is already heard. The handler holds a
    // plain pointer to this offer, which must stay alive while the connection does.
    saleEnded = created->get_OnEnded().Connect(
        [this](StoreSaleDefinition* ended, const DateTime& time) { OnSaleEnded(ended, time); });

    GameDatabase::get_Instance().AddSale(created);
    created->Open();
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->AddActivatedSaleOffer(seenKey);
    // Through the sale, so that it knows it is registered and leaves the manager
    // when it ends.
    created->SetRegistered(true);
    activated = true;
}

void SaleOfferDefinition::EndSale(bool end) {
    // The sale pointer is kept after closing, so Activate still refuses to start a second sale on
    // this object.
    if (end && sale != nullptr) sale->Close();
}

void SaleOfferDefinition::OnSaleEnded(StoreSaleDefinition*, const DateTime&) {
    // Disconnecting first means this offer handles the end of its sale once.
    saleEnded.Disconnect();
    MarkFinished(key);
}

// Texts.

std::vector<std::string> SaleOfferDefinition::GetWeaponIds() const {
    std::vector<std::string> ids;
    const std::string_view separator = kWeaponIdSeparator;
    std::size_t from = 0;
    // Pieces between separators become ids and empty pieces are dropped. With S as a one-character
    // separator, "aSSb" gives "a" at 0, nothing at 2 and "b" at 3; then from becomes 5, past the
    // size of 4, and the loop ends. The separator must not be empty, or from would stop advancing.
    while (from <= weaponIdList.size()) {
        std::size_t at = weaponIdList.find(separator, from);
        if (at == std::string::npos) at = weaponIdList.size();
        if (at > from) ids.emplace_back(weaponIdList.substr(from, at - from));
        from = at + separator.size();
    }
    return ids;
}

std::string SaleOfferDefinition::GetTitle() const {
    // A title key whose text comes back empty falls through to the default title, just like an
    // empty key.
    if (!titleKey.empty())
        if (std::string text = UiHelpers::Localize(titleKey); !text.empty()) return text;
    return UiHelpers::Localize(kDefaultTitleKey);
}

std::string SaleOfferDefinition::FormatWithItemName(const std::string& text) const {
    // Only the first placeholder is replaced. The store item is looked up only when there is one,
    // and without an item the text is returned with the placeholder still in it.
    const std::size_t at = text.find(kPlaceholder);
    if (at == std::string::npos) return text;
    StoreItemDefinition* item = FindStoreItem(storeItemId);
    if (item == nullptr) return text;
    std::string formatted = text;
    formatted.replace(at, std::string_view(kPlaceholder).size(), item->GetDisplayName());
    return formatted;
}

std::string SaleOfferDefinition::GetDescriptionText() const {
    // The default description goes through the same step, so it may contain the placeholder as
    // well.
    return FormatWithItemName(UiHelpers::GetText(descriptionKey.empty() ? kDefaultDescriptionKey : descriptionKey));
}

// Picks a status line for the given mission from the player's counts for it. The default text is
// returned when there is no profile, dated entry, store item or item name, when no minimum is
// reached, or when the chosen text is empty.
std::string SaleOfferDefinition::GetStatusText(std::string_view forMission, bool strict) const {
    const std::string fallback = UiHelpers::GetText(kDefaultStatusKey);
    PlayerProfile* profile = PlayerProfile::get_Instance();
    const MissionProgress::ProfileDatedEntry* record = profile != nullptr ? profile->GetDatedEntry(forMission) : nullptr;
    // Past this point the profile is known to exist, since a record can only have come from it.
    if (record == nullptr) return fallback;
    StoreItemDefinition* item = FindStoreItem(storeItemId);
    if (item == nullptr) return fallback;
    const std::string name = item->GetDisplayName();
    if (name.empty()) return fallback;

    const std::int32_t first = record->get_FirstCount();
    const std::int32_t second = record->get_SecondCount();
    // The weapons owned for the location the mission session is at (none without a session).
    const MissionSession* session = AppRoot::FindMissionSession();
    const int owned =
        profile->get_OwnedWeapons().GetLocationCount(session != nullptr ? session->get_LocationSceneName() : "");
    std::string statusKey = descriptionKey;
    // A description key of the offer's own replaces the whole choice below, so the counts and
    // minimums then play no part.
    if (statusKey.empty()) {
        // The first match wins, with the weapon cap ahead of the counts; a cap below 1 turns that
        // test off. Strict looks at the first count, otherwise the second is used, and the total
        // is the last resort. With minimums 5, 3 and total 6, counts of 4 and 2 fail the strict
        // test, but their sum of 6 gives the total text. The sum is taken in 64 bits so that it
        // cannot overflow.
        if (missionWeaponCap >= 1 && owned < missionWeaponCap)
            statusKey = kWeaponCapStatusKey;
        else if (strict && first >= missionFirstMin)
            statusKey = kFirstStatusKey;
        else if (!strict && second >= missionSecondMin)
            statusKey = kSecondStatusKey;
        else if (static_cast<std::int64_t>(first) + second >= missionTotalMin)
            statusKey = kTotalStatusKey;
        else
            return fallback;
    }
    std::string text = UiHelpers::GetText(statusKey);
    if (text.empty()) return fallback;
    const std::size_t at = text.find(kPlaceholder);
    if (at != std::string::npos) text.replace(at, std::string_view(kPlaceholder).size(), name);
    return text;
}

OrderedMap<std::string, std::string> SaleOfferDefinition::GetAnalyticsParameters() const {
    OrderedMap<std::string, std::string> parameters(9);
    // An offer without a key reports nothing at all, so callers can get an empty map.
    if (key.empty()) return parameters;
    parameters.Set(kParamKey, key);
    parameters.Set(kParamMission, missionId);
    parameters.Set(kParamFirstMin, std::to_string(missionFirstMin));
    parameters.Set(kParamSecondMin, std::to_string(missionSecondMin));
    parameters.Set(kParamTotalMin, std::to_string(missionTotalMin));
    parameters.Set(kParamStoreItem, storeItemId);
    parameters.Set(kParamRewardKind, GetRewardKindName(rewardKind));
    // Empty tags keep their place between the bars, so the position still tells the slot: "a" in
    // the first and "b" in the third give "a||b||".
    std::string tags = tagIdA1;
    for (const std::string* tag : {&tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5}) tags += "|" + *tag;
    parameters.Set(kParamTags, tags);
    return parameters;
}

// Describes the offer for the log. Rewards and displays appear only once Prepare has filled them,
// and a display is numbered from 1 to match its tag field.
std::string SaleOfferDefinition::ToString() const {
    std::string text = "Sale offer '" + key + "' mission '" + missionId + "' minimums " + std::to_string(missionFirstMin) +
                       "/" + std::to_string(missionSecondMin) + "/" + std::to_string(missionTotalMin) + " store item '" +
                       storeItemId + "' finished " + (get_IsFinished() ? "yes" : "no") + " eligible [";
    const std::int32_t range[] = {eligibleRange1, eligibleRange2, eligibleRange3, eligibleRange4, eligibleRange5, eligibleRange6};
    for (int i = 0; i < 6; ++i) text += (i == 0 ? "" : ",") + std::to_string(range[i]);
    text += "] weapon cap " + std::to_string(missionWeaponCap);
    for (const RewardRecord& reward : rewards) text += " reward " + reward.ToString();
    for (std::size_t i = 0; i < displayRecords.size(); ++i)
        if (const SaleDisplayRecord* record = displayRecords[i].get(); record != nullptr && !record->get_DisplayName().empty())
            text += " display " + std::to_string(i + 1) + " '" + record->get_DisplayName() + "'";
    return text;
}

// Ordering.

int SaleOfferDefinition::CompareTo(const SaleOfferDefinition* other) const {
    if (other == nullptr) return 0;
    const bool mineEmpty = rewards.empty();
    const bool theirsEmpty = other->rewards.empty();
    // An offer without rewards sorts before one that has some.
    if (mineEmpty != theirsEmpty) return mineEmpty ? -1 : 1;
    if (!mineEmpty) {
        // The front reward stands for the whole list. Sort orders of 20 and 10 give 1, placing
        // this offer later; equal orders or a missing definition pass the decision on to the store
        // items.
        const ItemDefinition* mine = rewards.front().get_Definition();
        const ItemDefinition* theirs = other->rewards.front().get_Definition();
        if (mine != nullptr && theirs != nullptr)
            if (const int byItem = Sign(mine->get_SortOrder(), theirs->get_SortOrder())) return byItem;
    }

    StoreItemDefinition* myItem = FindStoreItem(storeItemId);
    StoreItemDefinition* theirItem = FindStoreItem(other->storeItemId);
    if (myItem != nullptr && theirItem != nullptr)
        for (const std::int32_t weaponClass : {1, 3, 2, 4}) {
            if (const int byCount = Sign(myItem->CountBundleWeapons(weaponClass), theirItem->CountBundleWeapons(weaponClass)))
                return byCount;
            const WeaponDefinition* myBest = myItem->GetBestBundleWeapon(weaponClass);
            const WeaponDefinition* theirBest = theirItem->GetBestBundleWeapon(weaponClass);
            if (myBest != nullptr && theirBest != nullptr)
                if (const int byRange = Sign(myBest->get_RangeMax(), theirBest->get_RangeMax())) return byRange;
        }

    // Both lists are known to be empty or filled alike here, so past this line front() exists on
    // both sides.
    if (mineEmpty) return 0;
    return Sign(rewards.front().CompareTo(other->rewards.front()), 0);
}

int SaleOfferDefinition::Compare(const SaleOfferDefinition* a, const SaleOfferDefinition* b) {
    if (a == nullptr || b == nullptr) return 1;
    return a->CompareTo(b);
}

// Accessors.

void SaleOfferDefinition::SetMissionMinimums(std::int32_t total, std::int32_t first, std::int32_t second) {
    // Values of 0 or less stay as given until the next Prepare replaces them.
    missionTotalMin = total;
    missionFirstMin = first;
    missionSecondMin = second;
}

// Writes the slot's data fields only; the reward list takes up the change at the next Prepare.
// Slots count from 1, and the range is checked before anything is written.
void SaleOfferDefinition::SetReward(int slot, std::string itemId, std::int32_t count) {
    if (slot < 1 || slot > kRewardSlotCount) throw engine::ArgumentOutOfRangeException("reward slot must be 1 to 3");
    std::string* ids[] = {&rewardId1, &rewardId2, &rewardId3};
    std::int32_t* counts[] = {&rewardCount1, &rewardCount2, &rewardCount3};
    *ids[slot - 1] = std::move(itemId);
    *counts[slot - 1] = count;
}

// Prepare itself calls this with empty values to clear the slots. As with SetReward, the built
// list does not change until Prepare runs.
void SaleOfferDefinition::SetRangedReward(int slot, std::string itemId, std::int32_t min, std::int32_t max,
                                          std::int32_t count) {
    if (slot < 1 || slot > kRewardSlotCount) throw engine::ArgumentOutOfRangeException("reward slot must be 1 to 3");
    std::string* ids[] = {&rangedRewardId1, &rangedRewardId2, &rangedRewardId3};
    std::int32_t* mins[] = {&rangedRewardMin1, &rangedRewardMin2, &rangedRewardMin3};
    std::int32_t* maxes[] = {&rangedRewardMax1, &rangedRewardMax2, &rangedRewardMax3};
    std::int32_t* counts[] = {&rangedRewardCount1, &rangedRewardCount2, &rangedRewardCount3};
    *ids[slot - 1] = std::move(itemId);
    *mins[slot - 1] = min;
    *maxes[slot - 1] = max;
    *counts[slot - 1] = count;
}

// The reference points into this offer, so a later SetRangedReward or Prepare can change the text
// behind it.
const std::string& SaleOfferDefinition::GetRangedRewardId(int slot) const {
    if (slot < 1 || slot > kRewardSlotCount) throw engine::ArgumentOutOfRangeException("reward slot must be 1 to 3");
    const std::string* ids[] = {&rangedRewardId1, &rangedRewardId2, &rangedRewardId3};
    return *ids[slot - 1];
}

// The display record of this tag stays the old one until Prepare looks it up again.
void SaleOfferDefinition::SetTagId(int number, std::string id) {
    if (number < 1 || number > 5) throw engine::ArgumentOutOfRangeException("tag number must be 1 to 5");
    std::string* ids[] = {&tagIdA1, &tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5};
    *ids[number - 1] = std::move(id);
}

void SaleOfferDefinition::SetTexts(std::string title, std::string description, std::string seen) {
    // The seen key is read when Activate records the offer in the profile, so it has to be set
    // before that.
    titleKey = std::move(title);
    descriptionKey = std::move(description);
    seenKey = std::move(seen);
}

// Gives plain pointers in tag order, with null where a tag has no record.
std::array<SaleDisplayRecord*, 5> SaleOfferDefinition::get_DisplayRecords() const {
    std::array<SaleDisplayRecord*, 5> records{};
    for (std::size_t i = 0; i < records.size(); ++i) records[i] = displayRecords[i].get();
    return records;
}

// The pointers lead to this offer's own fields, so they are valid only while it lives. Their order
// has to match the slots of displayRecords.
std::array<const std::string*, 5> SaleOfferDefinition::TagIds() const {
    return {&tagIdA1, &tagIdA2, &tagIdA3, &tagIdA4, &tagIdA5};
}

}  // namespace game
