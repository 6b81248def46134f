#include "profile/PlayerProfile.h"

#include <algorithm>

#include "gamedata/ContentDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {
PlayerProfile* current = nullptr;
}  // namespace

PlayerProfile* PlayerProfile::get_Instance() { return current; }

void PlayerProfile::SetInstance(PlayerProfile* profile) { current = profile; }

bool PlayerProfile::GetIdFlag(std::string_view locationId) const {
    if (locationId.empty()) return false;
    const bool* flag = idFlags.Find(locationId);
    return flag != nullptr && *flag;
}

void PlayerProfile::SetIdFlag(const std::string& locationId, bool value) {
    if (locationId.empty()) return;
    idFlags.Set(locationId, value);
    dirty = true;
}

bool PlayerProfile::GetIdFlagFor(std::int32_t group, std::int32_t index) const {
    if (!GameDatabase::get_Exists()) return false;
    const std::string* locationId = GameDatabase::get_Instance().GetLocationIdInGroup(group, index);
    return locationId != nullptr && GetIdFlag(*locationId);
}

std::int32_t PlayerProfile::AddGoalProgress(const std::string& goalId, std::int32_t amount) {
    if (goalId.empty()) return 0;
    const std::int32_t value = goalProgress.GetGoalProgress(goalId) + amount;
    goalProgress.SetGoalProgress(goalId, value);
    dirty = true;
    return value;
}

bool PlayerProfile::IsGoalCompleted(const GoalDefinition* goal) const {
    return goal != nullptr && !goal->GetId().empty() && completedGoals.count(goal->GetId()) != 0;
}

void PlayerProfile::CompleteGoal(const GoalDefinition* goal) {
    if (goal == nullptr || goal->GetId().empty()) return;
    if (completedGoals.insert(goal->GetId()).second) dirty = true;
}

bool PlayerProfile::ContainsId(std::string_view id) const { return ids.count(std::string(id)) != 0; }

bool PlayerProfile::ContainsDefinition(const ContentDefinition* definition) const {
    return definition != nullptr && ContainsId(definition->GetId());
}

void PlayerProfile::AddId(const std::string& id) {
    if (id.empty()) return;
    if (ids.insert(id).second) dirty = true;
}

void PlayerProfile::AddPlayTime(float seconds) {
    if (seconds > 0.0f) playTimeSeconds += seconds;
}

bool PlayerProfile::HasTimedKey(std::string_view key) const { return !key.empty() && timedKeys.Contains(key); }

void PlayerProfile::StartTimedKey(const std::string& key) {
    if (key.empty() || timedKeys.Contains(key)) return;
    timedKeys.TryAdd(key, playTimeSeconds);
    dirty = true;
}

float PlayerProfile::GetTimedKeyElapsed(std::string_view key) const {
    const float* started = timedKeys.Find(key);
    return started == nullptr ? 0.0f : std::max(0.0f, playTimeSeconds - *started);
}

void PlayerProfile::RemoveTimedKey(std::string_view key) {
    if (key.empty() || !timedKeys.Contains(key)) return;
    OrderedMap<std::string, float> kept;
    for (const auto& [name, started] : timedKeys)
        if (name != key) kept.TryAdd(name, started);
    timedKeys = std::move(kept);
    dirty = true;
}

void PlayerProfile::SetProgressFlag(bool value) {
    progressFlag = value;
    dirty = true;
}

void PlayerProfile::RecordRealMoneySpend(std::int64_t cents) {
    if (cents <= 0) return;
    realMoneyCents += cents;
    largestSpendCents = std::max(largestSpendCents, cents);
    if (DeviceInfo::get_HasTrustedTime()) lastSpendTime = DeviceInfo::get_TrustedNow();
    dirty = true;
}

MissionRecord* PlayerProfile::GetMissionRecord(std::string_view missionId) {
    std::unique_ptr<MissionRecord>* record = missionRecords.Find(missionId);
    return record == nullptr ? nullptr : record->get();
}

MissionRecord* PlayerProfile::GetOrAddMissionRecord(const std::string& missionId) {
    if (missionId.empty()) return nullptr;
    std::unique_ptr<MissionRecord>& record = missionRecords.GetOrAdd(missionId);
    if (record == nullptr) {
        record = std::make_unique<MissionRecord>();
        dirty = true;
    }
    return record.get();
}

void PlayerProfile::AddSeenOfferKey(const std::string& key) {
    if (key.empty()) return;
    if (seenOfferKeys.insert(key).second) dirty = true;
}

bool PlayerProfile::HasSeenOfferKey(std::string_view key) const {
    return !key.empty() && seenOfferKeys.count(std::string(key)) != 0;
}

void PlayerProfile::AddNumber(std::int32_t number) {
    if (number < 0 || number > 1000) return;
    if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) return;
    numbers.push_back(number);
    dirty = true;
}

void PlayerProfile::AppendEntry(const std::string& key, std::string detail) {
    if (key.empty()) return;
    std::vector<Entry>& entries = entryLists.GetOrAdd(key);
    entries.emplace_back(std::move(detail), static_cast<std::int32_t>(entries.size()) + 1);
    dirty = true;
}

const std::vector<PlayerProfile::Entry>* PlayerProfile::GetEntries(std::string_view key) const {
    return entryLists.Find(key);
}

void PlayerProfile::AddPendingPlacement(const std::string& name) {
    if (name.empty() || HasPendingPlacement(name)) return;
    pendingPlacements.push_back(name);
    dirty = true;
}

bool PlayerProfile::HasPendingPlacement(std::string_view name) const {
    return std::find(pendingPlacements.begin(), pendingPlacements.end(), name) != pendingPlacements.end();
}

void PlayerProfile::ClaimPendingPlacement(const std::string& name) {
    const auto found = std::find(pendingPlacements.begin(), pendingPlacements.end(), name);
    if (name.empty() || found == pendingPlacements.end()) return;
    pendingPlacements.erase(found);
    dirty = true;
    if (!GameDatabase::get_Exists()) return;
    const GameDatabase& database = GameDatabase::get_Instance();
    if (const PlacementListingRecord* listing = database.GetPlacementListing(name)) {
        if (StoreItemDefinition* item = database.GetStoreItem(listing->get_Key())) item->Grant("7");
    }
}

const std::vector<std::string>* PlayerProfile::GetScheduledEventProgress(std::string_view eventId) const {
    return scheduledEventProgress.Find(std::string(eventId));
}

void PlayerProfile::AddScheduledEventProgress(const std::string& eventId, const std::string& progressKey) {
    std::vector<std::string>& keys = scheduledEventProgress.GetOrAdd(eventId);
    if (std::find(keys.begin(), keys.end(), progressKey) != keys.end()) return;
    keys.push_back(progressKey);
    dirty = true;
}

}  // namespace game
