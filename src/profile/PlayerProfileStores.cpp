/*
 * Holds the profile's small keyed stores, each with its own rule for repeated writes. Id lists,
 * recorded names, marks and play-time stamps keep the first entry, best values accept only a
 * higher number, and counts and cached data are overwritten. Reads of missing entries give false,
 * 0 or null instead of creating something. The cached values share a single stamp, and
 * ValidateValueCache drops them all together when it no longer matches. Lists, cached objects and
 * grants are handed out as raw pointers, while the profile keeps ownership.
 */
#include <algorithm>

#include "core/AsciiCase.h"
#include "core/TutorialDirector.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "profile/PlayerProfile.h"

// The profile's small stores: ids handled once, keyed lists, cached values,
// best values, play-time stamps, counts and pending grants.

namespace game {
namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Appends a non-empty id that is not listed yet.
void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    // Keeping empty ids out matches the queries below, which answer false for an empty id.
    if (!id.empty() && !Contains(ids, id)) ids.push_back(id);
}

// Works for const and mutable maps alike, and the pointer it returns has the same constness as the
// map.
template <class Map>
auto* FindIn(Map& map, std::string_view key) {
    for (auto& entry : map.get_Items())
        if (entry.first == key) return &entry.second;
    // The cast gives both return statements the same type, which auto needs. front() is inside
    // decltype and is never run, so an empty map does no harm.
    return static_cast<decltype(&map.get_Items().front().second)>(nullptr);
}

}  // namespace

// The tutorial director exists only while a tutorial is to be played; its
// mission is the global settings' tutorial mission.
bool PlayerProfile::IsTutorialDone() const {
    if (!TutorialDirector::get_Exists()) return true;
    const GameDatabase* database = GameDatabase::FindInstance();
    const GlobalSettings* settings = database != nullptr ? database->get_GlobalSettings() : nullptr;
    // With no tutorial mission configured, or with hints switched off, there is nothing to wait
    // for and the tutorial counts as done.
    if (settings == nullptr || settings->get_TutorialMissionId().empty() || !hintsEnabled) return true;
    return ContainsId(settings->get_TutorialMissionId());
}

void PlayerProfile::AddActivatedSaleOffer(const std::string& id) { AddOnce(activatedSaleOfferIds.get_Items(), id); }

bool PlayerProfile::IsSaleOfferActivated(std::string_view id) const {
    return !id.empty() && Contains(activatedSaleOfferIds.get_Items(), id);
}

void PlayerProfile::AddTriggeredDefinition(const std::string& id) { AddOnce(triggeredDefinitionIds.get_Items(), id); }

bool PlayerProfile::IsDefinitionTriggered(std::string_view id) const {
    return !id.empty() && Contains(triggeredDefinitionIds.get_Items(), id);
}

void PlayerProfile::AddSelectedLayout(const std::string& id) { AddOnce(selectedLayoutIds.get_Items(), id); }

bool PlayerProfile::IsLayoutSelected(std::string_view id) const {
    return !id.empty() && Contains(selectedLayoutIds.get_Items(), id);
}

bool PlayerProfile::HasRecordedName(std::string_view name) const {
    const std::vector<std::string>& names = recordedNames.get_Items();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& recorded) { return EqualsIgnoringCase(recorded, name); });
}

void PlayerProfile::RecordName(const std::string& name) {
    if (!HasRecordedName(name)) recordedNames.get_Items().push_back(name);
}

bool PlayerProfile::IsMarked(std::string_view key) const {
    const auto& items = markedIds.get_Items();
    // The presence of the key decides, not the bool stored with it.
    return std::any_of(items.begin(), items.end(), [&](const auto& entry) { return entry.first == key; });
}

void PlayerProfile::Mark(const std::string& key) {
    if (!IsMarked(key)) markedIds.Set(key, true);
}

// Null stands for both a missing key and an empty slot. The list still belongs to the cache, so
// the caller must not delete it.
std::vector<std::string>* PlayerProfile::GetIdList(const std::string& key) {
    auto* list = idListCache.Find(key);
    return list != nullptr && *list != nullptr ? &(*list)->get_Items() : nullptr;
}

// Replaces the whole list for the key instead of appending. Don't keep using a pointer that
// GetIdList returned for it earlier.
void PlayerProfile::SetIdList(const std::string& key, std::vector<std::string> ids) {
    auto list = std::make_unique<Ser::SerializableList<std::string>>();
    list->get_Items() = std::move(ids);
    idListCache.Set(key, std::move(list));
    dirty = true;
}

Ser::SerializableObject* PlayerProfile::GetCachedValue(const std::string& key) {
    auto* record = valueCache.Find(key);
    return record != nullptr ? record->get() : nullptr;
}

void PlayerProfile::SetCachedValue(const std::string& key, std::unique_ptr<Ser::SerializableObject> record,
                                   std::int32_t stamp) {
    valueCache.Set(key, std::move(record));
    // There is one stamp for the whole cache, so storing any value also restamps the entries
    // already there.
    valueCacheStamp = stamp;
    dirty = true;
}

void PlayerProfile::ValidateValueCache() {
    const std::optional<std::int32_t> stamp = valueCacheStampSource ? valueCacheStampSource() : std::nullopt;
    // The cache survives only if the source delivers a stamp equal to the stored one. With 7
    // stored, a source giving 8, giving nothing or not being set at all empties it.
    if (stamp.has_value() && *stamp == valueCacheStamp) return;
    valueCache.get_Items().clear();
}

std::int32_t PlayerProfile::GetBestForId(std::string_view key) const {
    const std::int32_t* stored = FindIn(bestPerId, key);
    return stored != nullptr ? *stored : 0;
}

bool PlayerProfile::RaiseBestForId(const std::string& key, std::int32_t value) {
    // A missing best reads as 0, so a first value of 0 or less is neither stored nor reported as a
    // new best.
    if (GetBestForId(key) >= value) return false;
    bestPerId.Set(key, value);
    return true;
}

bool PlayerProfile::HasPlayTimeStampB(std::string_view key) const {
    return !key.empty() && FindIn(playTimeStampsB, key) != nullptr;
}

// 0 is returned for a missing stamp but can also be a real one; HasPlayTimeStampB tells them
// apart.
float PlayerProfile::GetPlayTimeStampB(std::string_view key) const {
    const float* stamp = key.empty() ? nullptr : FindIn(playTimeStampsB, key);
    return stamp != nullptr ? *stamp : 0.0f;
}

void PlayerProfile::StampPlayTimeB(const std::string& key) {
    // The first stamp is final: a second call for the key leaves the earlier play time in place.
    if (key.empty() || HasPlayTimeStampB(key)) return;
    playTimeStampsB.Set(key, playTimeSeconds);
    dirty = true;
}

std::int32_t PlayerProfile::GetCount2(std::string_view key) const {
    const std::int32_t* count = FindIn(countsById2, key);
    return count != nullptr ? *count : 0;
}

void PlayerProfile::SetCount2(const std::string& key, std::int32_t count) {
    countsById2.Set(key, count);
    dirty = true;
}

std::int32_t PlayerProfile::CountPendingGrants(std::string_view key) const {
    const auto* list = FindIn(pendingGrants, key);
    if (list == nullptr || *list == nullptr) return 0;
    const auto& grants = (*list)->get_Items();
    // Null entries and grants that are no longer pending are not counted.
    return static_cast<std::int32_t>(
        std::count_if(grants.begin(), grants.end(), [](const auto& grant) { return grant && grant->get_IsPending(); }));
}

// Redeems at most one grant per call, the first pending one in list order, and returns it still
// owned by the list. Null means nothing was redeemed.
PendingGrant* PlayerProfile::RedeemPendingGrant(const std::string& key) {
    if (key.empty()) return nullptr;
    auto* list = pendingGrants.Find(key);
    if (list == nullptr || *list == nullptr) return nullptr;
    for (auto& grant : (*list)->get_Items()) {
        if (!grant || !grant->get_IsPending()) continue;
        grant->Redeem();
        dirty = true;
        return grant.get();
    }
    return nullptr;
}

}  // namespace game
