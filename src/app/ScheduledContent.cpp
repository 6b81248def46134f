/*
 * Answers questions about dated content: which entry runs now, and which missions, rewards and
 * mission values go with it. GetActiveEntry is the root, choosing an entry by trusted time; the
 * reward and mission managers reach it through RunningEntry and pick their own records by its id.
 * Reward claims are kept in the player's profile, not in these records. The records belong to the
 * managers and are handed out as raw pointers, so callers should not hold on to them across a
 * reload.
 */
#include "app/ScheduledContent.h"

#include <algorithm>
#include <unordered_map>

#include "core/AsciiCase.h"
#include "debug/GameSettings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

// A record that is there and not destroyed.
template <class R>
bool IsLive(const std::shared_ptr<R>& record) {
    // Covers both an empty slot and a record that still exists but was destroyed, which the
    // mission lookups below must pass over.
    return record != nullptr && record->IsAlive();
}

// A scheduled location is offered while the manager is active and its running
// entry names the location.
const bool locationSourceInstalled = [] {
    LocationDefinition::set_ScheduledLocationSource([]() -> std::optional<std::string> {
        // Asking for existence first keeps this source from creating the manager; until there is
        // one, no scheduled location is offered.
        if (!ScheduledContentManager::get_Exists()) return std::nullopt;
        const ScheduledContentManager* manager = ScheduledContentManager::get_Instance();
        if (manager == nullptr || manager->IsInactive()) return std::nullopt;
        const ScheduledContentEntry* entry = manager->GetActiveEntry();
        return entry != nullptr ? std::optional<std::string>(entry->get_LocationId()) : std::nullopt;
    });
    return true;
}();

// The running entry of the content manager, which is made (and reads its local
// file) on first use like every dated file; null while the application quits.
ScheduledContentEntry* RunningEntry() {
    const ScheduledContentManager* manager = ScheduledContentManager::get_Instance();
    return manager != nullptr ? manager->GetActiveEntry() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// ScheduledContentManager

ScheduledContentEntry* ScheduledContentManager::GetActiveEntry() const {
    const Records* entries = get_Records();
    // Without trusted time nothing dated runs, not even an entry whose start was left unset.
    if (entries == nullptr || !DeviceInfo::get_HasTrustedTime()) return nullptr;
    for (const auto& entry : *entries) {
        // Both ends are inclusive: an entry from tick 100 to tick 200 runs at 100 and at 200, but
        // not at 201. When entries overlap, the first in file order wins, so the order of the file
        // matters.
        if (entry->get_Start().get_Ticks() > DeviceInfo::get_TrustedNow().get_Ticks()) continue;
        if (entry->get_End().get_Ticks() >= DeviceInfo::get_TrustedNow().get_Ticks()) return entry.get();
    }
    return nullptr;
}

bool ScheduledContentManager::IsInactive() const {
    // GetActiveEntry looks at neither this switch nor the unlock below, so code that must respect
    // them has to ask IsInactive rather than test for an entry.
    if (GameSettings::get_Exists() && GameSettings::get_Instance()->get_ScheduledContentOff()) return true;
    if (!IsScheduleEnabled()) return true;
    return GetActiveEntry() == nullptr;
}

bool ScheduledContentManager::IsScheduleEnabled() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // An empty unlock id leaves the schedule closed to everyone instead of open to everyone, and
    // so do missing settings.
    if (settings == nullptr || settings->get_ScheduledContentUnlockId().empty()) return false;
    return profile->ContainsId(settings->get_ScheduledContentUnlockId());
}

std::string ScheduledContentManager::GetActiveEntryTextA() const {
    const ScheduledContentEntry* entry = GetActiveEntry();
    return entry != nullptr ? entry->get_TextA() : std::string();
}

std::string ScheduledContentManager::GetActiveEntryTextB() const {
    const ScheduledContentEntry* entry = GetActiveEntry();
    return entry != nullptr ? entry->get_TextB() : std::string();
}

bool ScheduledContentManager::TryGetActiveStart(DateTime& start) const {
    const ScheduledContentEntry* entry = GetActiveEntry();
    // The output is written in both cases: a caller that ignores the result reads MaxValue, a
    // start that is never reached, and not a leftover value.
    start = entry != nullptr ? entry->get_Start() : DateTime::MaxValue();
    return entry != nullptr;
}

bool ScheduledContentManager::TryGetActiveEnd(DateTime& end) const {
    const ScheduledContentEntry* entry = GetActiveEntry();
    end = entry != nullptr ? entry->get_End() : DateTime::MaxValue();
    return entry != nullptr;
}

ScheduledContentEntry* ScheduledContentManager::FindEntryByLocation(std::string_view locationId) const {
    const Records* entries = get_Records();
    if (entries == nullptr) return nullptr;
    // The dates are not looked at, so an entry that is over or yet to come is found too. The
    // location id has to match in case as well.
    for (const auto& entry : *entries)
        if (entry->get_LocationId() == locationId) return entry.get();
    return nullptr;
}

engine::GameObject* ScheduledContentManager::InstantiateActivePrefab() const {
    const ScheduledContentEntry* entry = GetActiveEntry();
    // An entry without a prefab name is a normal case and gives null, as does a prefab that fails
    // to load. Otherwise each call makes a new instance, which the caller has to look after.
    if (entry == nullptr || entry->get_PrefabName().empty()) return nullptr;
    const engine::GameObject* prefab =
        GameDataTables::LoadContent<engine::GameObject>(std::string(kPrefabFolder) + entry->get_PrefabName());
    if (prefab == nullptr) return nullptr;
    return engine::Object::Instantiate(prefab);
}

ScheduledContentEntry* ScheduledContentManager::FindActiveEntry() {
    // Unlike RunningEntry, this asks only a manager that already exists and does not bring one
    // into being.
    return get_Exists() ? get_Instance()->GetActiveEntry() : nullptr;
}

// ---------------------------------------------------------------------------
// ScheduledMissionValueManager

std::int32_t ScheduledMissionValueManager::GetValue(std::string_view entryId, std::string_view missionId) const {
    const Records* values = get_Records();
    if (values == nullptr) return 0;
    // The first record of the pair decides, even when its value is negative: -5 is returned as 0
    // and the search does not go on to a later record.
    for (const auto& value : *values)
        if (EqualsIgnoringCase(value->get_EntryId(), entryId) && EqualsIgnoringCase(value->get_MissionId(), missionId))
            return std::max(value->get_Value(), 0);
    return 0;
}

// ---------------------------------------------------------------------------
// ScheduledRewardManager

std::vector<ScheduledRewardDefinition*> ScheduledRewardManager::GetActiveEntryRewards() const {
    std::vector<ScheduledRewardDefinition*> rewards;
    const ScheduledContentEntry* entry = RunningEntry();
    const Records* records = get_Records();
    if (entry == nullptr || records == nullptr) return rewards;
    for (const auto& reward : *records)
        if (reward->get_EntryId() == entry->get_Id()) rewards.push_back(reward.get());
    // Rewards of equal order stay in file order: orders 2, 1, 1 come out as the second, third and
    // first record. The two searches below rely on this sequence.
    std::stable_sort(rewards.begin(), rewards.end(), [](const auto* a, const auto* b) {
        return a->get_Order() < b->get_Order();
    });
    return rewards;
}

namespace {

// The player's progress in the running entry, made when missing; null without
// a profile or while no entry runs.
ScheduledEventEntry* CurrentProgress() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? profile->get_ScheduledEventProgress().GetCurrentEventEntry() : nullptr;
}

}  // namespace

ScheduledRewardDefinition* ScheduledRewardManager::GetFirstUnclaimedReward() {
    const ScheduledRewardManager* manager = get_Instance();
    const ScheduledEventEntry* progress = manager != nullptr ? CurrentProgress() : nullptr;
    if (progress == nullptr) return nullptr;
    // Points are not considered, so this is the next reward to aim for. With 50 points and
    // unclaimed rewards needing 100 and then 40, it gives the first, while GetClaimableReward
    // gives the second.
    for (ScheduledRewardDefinition* reward : manager->GetActiveEntryRewards())
        if (!progress->HasClaimed(reward->get_Id())) return reward;
    return nullptr;
}

ScheduledRewardDefinition* ScheduledRewardManager::GetClaimableReward() const {
    const ScheduledEventEntry* progress = CurrentProgress();
    if (progress == nullptr) return nullptr;
    for (ScheduledRewardDefinition* reward : GetActiveEntryRewards()) {
        // A reward still out of reach does not end the search; a later one that needs fewer points
        // can be returned before it.
        if (progress->HasClaimed(reward->get_Id())) continue;
        if (progress->get_Points() >= reward->get_RequiredCount()) return reward;
    }
    return nullptr;
}

bool ScheduledRewardManager::ClaimReward(const ScheduledRewardDefinition* reward) const {
    ScheduledEventEntry* progress = reward != nullptr ? CurrentProgress() : nullptr;
    // The reward must belong to the entry the progress is for; one kept from an earlier entry is
    // refused even if the points would do.
    if (progress == nullptr || reward->get_EntryId() != progress->get_EventId()) return false;
    // The claim is recorded by the last operand, so too few points leave the progress untouched.
    // When AddClaimedId reports false, nothing counts as claimed and the profile is not marked.
    if (progress->get_Points() < reward->get_RequiredCount() || !progress->AddClaimedId(reward->get_Id()))
        return false;
    // Only the claim is recorded here; handing over the reward itself is left to the caller.
    PlayerProfile::MarkCurrentDirty();
    return true;
}

// ---------------------------------------------------------------------------
// ScheduledMissionManager

void ScheduledMissionManager::OnLoaded() {
    // The base step comes first, so that the pass below works on the records as loaded and has the
    // last word on them.
    ScheduledRecordsFile::OnLoaded();
    const Records* records = get_Records();
    if (records == nullptr) return;
    // Per (entry, mission) pair: the records that hold it, by their number in the file.
    struct Repeats {
        std::size_t first = 0;
        std::vector<std::size_t> dropped;
    };
    std::unordered_map<std::string, Repeats> pairs;
    std::vector<std::string> repeatedPairs;  // in the order their first repeat was found
    Records kept;
    kept.reserve(records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        const std::shared_ptr<ScheduledMissionDefinition>& record = (*records)[i];
        // The zero character keeps the two ids apart: without it, entry 'ab' with mission 'c' and
        // entry 'a' with mission 'bc' would form the same key.
        std::string pair = record->get_EntryId() + '\0' + record->get_MissionId();
        // The number stored is i + 1, since the warning counts records from 1. The key is copied
        // into the map, which leaves pair free to be moved further down.
        const auto [found, added] = pairs.try_emplace(pair, Repeats{i + 1, {}});
        if (added) {
            kept.push_back(record);
            continue;
        }
        // The pair is noted at its first repeat only, giving one warning per pair. For records A,
        // B, A, A the pair A has first 1 and dropped 3 and 4.
        if (found->second.dropped.empty()) repeatedPairs.push_back(std::move(pair));
        found->second.dropped.push_back(i + 1);
    }
    if (repeatedPairs.empty()) return;
    for (const std::string& pair : repeatedPairs) {
        const Repeats& repeats = pairs.at(pair);
        // This refers into the loaded records, so the warnings have to be written before
        // set_Records replaces them.
        const ScheduledMissionDefinition& first = *(*records)[repeats.first - 1];
        std::string numbers;
        constexpr std::size_t kNumbersShown = 5;
        for (std::size_t k = 0; k < repeats.dropped.size() && k < kNumbersShown; ++k)
            numbers += (k == 0 ? "" : ", ") + std::to_string(repeats.dropped[k]);
        // Seven dropped records are shown as five numbers followed by ' and 2 more', which keeps
        // the warning short for a badly repeated file.
        if (repeats.dropped.size() > kNumbersShown)
            numbers += " and " + std::to_string(repeats.dropped.size() - kNumbersShown) + " more";
        engine::Debug::LogWarning("Scheduled missions '" + get_FileName() + "': record " +
                                  std::to_string(repeats.first) + " schedules mission '" + first.get_MissionId() +
                                  "' for entry '" + first.get_EntryId() + "', and record" +
                                  (repeats.dropped.size() == 1 ? " " : "s ") + numbers +
                                  (repeats.dropped.size() == 1 ? " repeats" : " repeat") +
                                  " the pair; only record " + std::to_string(repeats.first) + " is kept.");
    }
    set_Records(std::move(kept));
}

ScheduledMissionDefinition* ScheduledMissionManager::FindByLocationKey(std::int32_t key) const {
    const Records* records = get_Records();
    if (records == nullptr) return nullptr;
    // Several records may share a key; the first live one in file order answers for it, and the
    // four lookups below inherit that choice.
    for (const auto& record : *records)
        if (IsLive(record) && record->GetLocationKey() == key) return record.get();
    return nullptr;
}

std::unique_ptr<std::vector<std::string>> ScheduledMissionManager::GetIdList(std::int32_t key) const {
    const ScheduledMissionDefinition* record = FindByLocationKey(key);
    // Null means that no record has the key; a record without ids gives an empty list instead.
    if (record == nullptr) return nullptr;
    return std::make_unique<std::vector<std::string>>(record->GetIdList());
}

DateTime ScheduledMissionManager::GetStartDate(std::int32_t key) const {
    const ScheduledMissionDefinition* record = FindByLocationKey(key);
    // MaxValue stands for no start, so a comparison with the current time reads as not yet begun.
    // The record's own date counts only while some entry is running.
    if (record == nullptr || RunningEntry() == nullptr) return DateTime::MaxValue();
    return record->get_Start();
}

float ScheduledMissionManager::GetFactor(std::int32_t key) const {
    const ScheduledMissionDefinition* record = FindByLocationKey(key);
    return record != nullptr ? record->get_WarningHours() : 0.0f;
}

bool ScheduledMissionManager::IsActive(std::int32_t key) const {
    const ScheduledMissionDefinition* record = FindByLocationKey(key);
    return record != nullptr && record->IsActive();
}

bool ScheduledMissionManager::AnyActiveListing(const std::string& id) const {
    const Records* records = get_Records();
    if (records == nullptr) return false;
    // One record has to meet the three conditions together: an inactive record that holds the id
    // and an active one that lacks it do not add up to true.
    return std::any_of(records->begin(), records->end(), [&id](const auto& record) {
        return IsLive(record) && record->ContainsId(id) && record->IsActive();
    });
}

std::vector<ScheduledMissionDefinition*> ScheduledMissionManager::GetMissionsForEntry(std::string_view entryId) const {
    std::vector<ScheduledMissionDefinition*> missions;
    if (const Records* records = get_Records())
        for (const auto& record : *records)
            if (IsLive(record) && record->get_EntryId() == entryId) missions.push_back(record.get());
    return missions;
}

std::vector<ScheduledMissionDefinition*> ScheduledMissionManager::GetActiveEntryMissions() const {
    const ScheduledContentEntry* entry = RunningEntry();
    if (entry == nullptr) return {};
    return GetMissionsForEntry(entry->get_Id());
}

std::vector<std::int32_t> ScheduledMissionManager::GetActiveLocationKeys() const {
    std::vector<std::int32_t> keys;
    for (const ScheduledMissionDefinition* record : GetActiveEntryMissions()) {
        if (!record->IsActive()) continue;
        const std::int32_t key = record->GetLocationKey();
        // Missions can share a location, so a key is added once, at its first appearance: 7, 3, 7
        // gives 7, 3.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

}  // namespace game
