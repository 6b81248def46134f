/*
 * Tracks which goals are completed, which reward tiers are claimed and which counters or values a
 * screen has yet to acknowledge. Completing a goal stores its id first, then informs the player
 * action rules and checks whether its whole group is now complete. Tier claims live in one map
 * under a key built from record id and tier, and the variants that take a tier name translate it
 * through the game data before using the same path. Tracked numbers are split over two maps, one
 * for the value and one for its seen mark, which the getters for unseen entries join again.
 */
#include <algorithm>

#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "profile/SeenGoalRegistry.h"
#include "services/PlayerActionRouter.h"

// The profile's goals: completed goals, tier claims with their badge, and
// the tracked counters and values the screens acknowledge.

namespace game {
namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The record id followed directly by the tier number.
std::string ClaimKey(std::string_view recordId, std::int32_t tier) {
    // Record "ace" with tier 2 gives "ace2". Claims are stored and looked up by this exact text,
    // so a changed format would orphan the saved ones unless ConvertLegacyTierClaims rewrites them
    // too.
    return std::string(recordId) + std::to_string(tier);
}

// The tier a tier name names in the record of the id; -1 when the game data,
// the record or the name is missing.
std::int32_t TierOfName(std::string_view recordId, std::string_view tierName) {
    const GameDatabase* database = GameDatabase::FindInstance();
    const TierSetDefinition* record = database != nullptr ? database->GetTierSet(recordId) : nullptr;
    const std::int32_t tier = record != nullptr ? record->GetTierIndex(tierName) : -1;
    // An index outside the valid range also becomes -1, so callers only have to test for a
    // non-negative tier.
    return TierSetDefinition::IsValidTier(tier) ? tier : -1;
}

// A null result tells a missing key from a stored false or 0. The pointer leads into the map's own
// items, so use it before the map is changed.
template <class T>
const T* FindIn(const Ser::SerializableMap<T>& map, std::string_view key) {
    for (const auto& entry : map.get_Items())
        if (entry.first == key) return &entry.second;
    return nullptr;
}

// Every key whose seen mark is false and which holds a value, in the seen
// marks' order.
template <class T>
OrderedMap<std::string, T> Unseen(const Ser::SerializableMap<bool>& seen, const Ser::SerializableMap<T>& values) {
    OrderedMap<std::string, T> unseen;
    // The seen marks drive the loop, so a value without any mark is left out. With marks a:false,
    // b:true, c:false and values a:5, b:7 the result is just a:5.
    for (const auto& [key, acknowledged] : seen.get_Items()) {
        if (acknowledged) continue;
        if (const T* value = FindIn(values, key)) unseen.Set(key, *value);
    }
    return unseen;
}

}  // namespace

// A null goal or one with an empty id counts as not completed.
bool PlayerProfile::IsGoalCompleted(const GoalDefinition* goal) const {
    return goal != nullptr && !goal->GetId().empty() && Contains(completedGoalIds.get_Items(), goal->GetId());
}

void PlayerProfile::CompleteGoal(const GoalDefinition* goal) {
    if (goal == nullptr || goal->GetId().empty() || IsGoalCompleted(goal)) return;
    // The id is stored before the dispatch and the group test, so rules that ask this profile
    // already find the goal completed and the test below counts it.
    completedGoalIds.get_Items().push_back(goal->GetId());
    const std::string& groupId = goal->get_GroupId();
    PlayerActionRouter::Dispatch(GoalCompletedRuleContext(groupId), this);
    dirty = true;
    const GameDatabase* database = GameDatabase::FindInstance();
    const auto* group = database != nullptr ? database->GetGoalGroup(groupId) : nullptr;
    if (group == nullptr) return;
    // A null member keeps the group from ever passing. An empty group passes at once, as all_of is
    // true for an empty range.
    const bool all = std::all_of(group->begin(), group->end(), [this](const auto& member) {
        return member != nullptr && Contains(completedGoalIds.get_Items(), member->GetId());
    });
    // The group id doubles as the location name here. OpenLocationName ignores an empty name and
    // one that is already open.
    if (all) OpenLocationName(groupId);
}

// Tells whether the goal had been completed. The seen registry forgets the id in either case, and
// a location its group has opened stays open.
bool PlayerProfile::UncompleteGoal(const GoalDefinition* goal) {
    if (goal == nullptr || goal->GetId().empty()) return false;
    SeenGoalRegistry::Forget(goal->GetId());
    std::vector<std::string>& ids = completedGoalIds.get_Items();
    // std::remove only moves the kept ids to the front and returns their new end; the erase below
    // cuts off the rest, so duplicates of the id go too.
    const auto kept = std::remove(ids.begin(), ids.end(), goal->GetId());
    const bool was = kept != ids.end();
    ids.erase(kept, ids.end());
    return was;
}

// A name the game data can't resolve reads as unclaimed.
bool PlayerProfile::IsTierClaimedByName(std::string_view recordId, std::string_view tierName) const {
    const std::int32_t tier = TierOfName(recordId, tierName);
    return tier >= 0 && IsTierClaimed(recordId, tier);
}

bool PlayerProfile::IsTierClaimed(std::string_view recordId, std::int32_t tier) const {
    if (recordId.empty() || !TierSetDefinition::IsValidTier(tier)) return false;
    const bool* claimed = FindIn(goalTierClaims, ClaimKey(recordId, tier));
    // A key stored with false counts as unclaimed, just like a missing one.
    return claimed != nullptr && *claimed;
}

void PlayerProfile::ClaimTierByName(const std::string& recordId, std::string_view tierName) {
    const std::int32_t tier = TierOfName(recordId, tierName);
    if (tier >= 0) ClaimTier(recordId, tier);
}

void PlayerProfile::ClaimTier(const std::string& recordId, std::int32_t tier) {
    if (recordId.empty() || !TierSetDefinition::IsValidTier(tier)) return;
    goalTierClaims.Set(ClaimKey(recordId, tier), true);
    // Each claim takes one off the badge but never below zero: 3 becomes 2, while 0 stays 0.
    goalBadgeCount = std::max(goalBadgeCount - 1, 0);
    dirty = true;
}

// Drops claims and progress together, so each tier reads as unclaimed again. The list of completed
// goals is not touched.
void PlayerProfile::ResetGoalRewards() {
    goalTierClaims.get_Items().clear();
    goalProgress.get_Items().clear();
    dirty = true;
}

void PlayerProfile::set_GoalBadgeCount(std::int32_t value) {
    // Clamping comes before the comparison, so -5 on a badge of 0 is no change and doesn't mark
    // the profile dirty.
    value = std::max(value, 0);
    if (value == goalBadgeCount) return;
    goalBadgeCount = value;
    dirty = true;
}

void PlayerProfile::ConvertLegacyTierClaims() {
    // Claims of earlier saves put a ':' between the record id and the tier.
    for (auto& [claimKey, claimed] : goalTierClaims.get_Items()) {
        const std::size_t size = claimKey.size();
        // "ace:2" has size 5 with ':' at index 3, so erasing that one character leaves "ace2", the
        // form ClaimKey builds. The size test comes first because size - 2 would wrap around on a
        // shorter key.
        if (size >= 2 && claimKey[size - 2] == ':' && claimKey[size - 1] >= '0' && claimKey[size - 1] <= '2')
            claimKey.erase(size - 2, 1);
    }
}

// A missing counter starts from 0. With 4 stored, adding 3 stores and returns 7, and the counter
// becomes unseen even if it was acknowledged before or the amount is 0.
std::int32_t PlayerProfile::AddTrackedCounter(const std::string& key, std::int32_t amount) {
    const std::int32_t* stored = FindIn(trackedCounters, key);
    const std::int32_t value = (stored != nullptr ? *stored : 0) + amount;
    trackedCounters.Set(key, value);
    trackedCounterSeen.Set(key, false);
    dirty = true;
    return value;
}

void PlayerProfile::MarkTrackedCounterSeen(const std::string& key, std::int32_t value) {
    // A counter that moved on since the caller looked stays unseen.
    if (const std::int32_t* stored = FindIn(trackedCounters, key); stored != nullptr && *stored > value) return;
    // An existing true mark ends the call here, so repeated acknowledgements don't dirty the
    // profile.
    if (const bool* seen = FindIn(trackedCounterSeen, key); seen != nullptr && *seen) return;
    trackedCounterSeen.Set(key, true);
    dirty = true;
}

OrderedMap<std::string, std::int32_t> PlayerProfile::GetUnseenCounters() const {
    return Unseen(trackedCounterSeen, trackedCounters);
}

void PlayerProfile::SetTrackedValue(const std::string& key, std::int64_t value) {
    // Writing the same value again must not clear its seen mark, or a screen would show an
    // acknowledged value once more. AddTrackedCounter has no such test.
    if (const std::int64_t* stored = FindIn(trackedValues, key); stored != nullptr && *stored == value) return;
    trackedValues.Set(key, value);
    trackedValueSeen.Set(key, false);
    dirty = true;
}

void PlayerProfile::MarkTrackedValueSeen(const std::string& key, std::int64_t value) {
    const std::int64_t* stored = FindIn(trackedValues, key);
    // Only the exact current value can be acknowledged, unlike counters, where a higher number
    // passes as well. A missing value reads as -1 here.
    if ((stored != nullptr ? *stored : -1) != value) return;
    if (const bool* seen = FindIn(trackedValueSeen, key); seen != nullptr && *seen) return;
    trackedValueSeen.Set(key, true);
    dirty = true;
}

OrderedMap<std::string, std::int64_t> PlayerProfile::GetUnseenValues() const {
    return Unseen(trackedValueSeen, trackedValues);
}

}  // namespace game
