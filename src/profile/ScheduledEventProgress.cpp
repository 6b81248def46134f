/*
 * Keeps the player's progress per dated event in a map of entries keyed by event id, and turns
 * older save layouts into that map while reading. Calls that change an event find or create its
 * entry and pass the work to it, and the entry then saves the current profile. RestorePoints and
 * AddClaimedId save nothing, which lets the reading code use them while a profile is still
 * loading. On a read, the current layout is read first and the older data is merged into it
 * afterwards.
 */
#include "profile/ScheduledEventProgress.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>

#include "app/AppRoot.h"
#include "app/ScheduledContent.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Debug.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreItemReference.h"
#include "profile/PlayerProfile.h"

namespace game {
namespace {

constexpr const char* kPointsKey = "points";
constexpr const char* kEventIdKey = "eventId";
constexpr const char* kClaimedKey = "claimed";
constexpr const char* kMarkedKey = "marked";
constexpr const char* kEntriesKey = "entries";
constexpr const char* kRewardGrantReason = "23";
// Older saves kept an event's marked location keys among its claimed ids, as this prefix and the key.
constexpr const char* kLegacyLocationPrefix = "location.";

// Without a current profile the change stays in memory only, and the result of the save is
// ignored.
void SaveProfile() {
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) (void)profile->Save();
}

}  // namespace

// With 5 points a delta of -8 gives 0, not -3. The profile is saved even when the total does not
// change.
void ScheduledEventEntry::AddPoints(std::int32_t delta) {
    points = std::max(0, points + delta);
    SaveProfile();
}

// The claimed id is the guard against a second grant, so a repeated claim returns before the store
// item is looked up.
void ScheduledEventEntry::ClaimReward(StoreItemReference& reward) {
    const std::string& rewardId = reward.get_ProgressKey();
    if (HasClaimed(rewardId)) return;
    StoreItemDefinition* item = reward.GetStoreItem();
    if (item == nullptr) {
        engine::Debug::LogError("ScheduledEventEntry: reward '" + rewardId + "' of event '" + eventId +
                                "' names no store item; it stays unclaimed");
        // Leaving before the id is recorded keeps the reward open for a later claim.
        return;
    }
    (void)AddClaimedId(rewardId);
    // The id is already recorded here, so a claim of the same reward made during the grant would
    // stop at the check above. The save comes last and covers both the id and what was granted.
    item->Grant(kRewardGrantReason);
    SaveProfile();
}

bool ScheduledEventEntry::HasClaimed(std::string_view rewardId) const {
    const auto& ids = claimedIds.get_Items();
    return std::find(ids.begin(), ids.end(), rewardId) != ids.end();
}

// Keeps the list free of duplicates, so merging the same older claims twice adds nothing.
bool ScheduledEventEntry::AddClaimedId(const std::string& rewardId) {
    if (HasClaimed(rewardId)) return false;
    claimedIds.get_Items().push_back(rewardId);
    return true;
}

// A number already marked returns early and costs no save.
void ScheduledEventEntry::MarkNumber(std::int32_t number) {
    if (HasMarkedNumber(number)) return;
    markedNumbers.get_Items().push_back(number);
    SaveProfile();
}

bool ScheduledEventEntry::HasMarkedNumber(std::int32_t number) const {
    const auto& numbers = markedNumbers.get_Items();
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Two claims read like "spring: 30 points, claimed [a, b]"; no claims leave the brackets empty.
std::string ScheduledEventEntry::ToString() const {
    std::string claimed;
    for (const std::string& id : claimedIds.get_Items()) claimed += (claimed.empty() ? "" : ", ") + id;
    return eventId + ": " + std::to_string(points) + " points, claimed [" + claimed + "]";
}

void ScheduledEventEntry::Serialize() {
    SerializeInt(kPointsKey, points, 0);
    SerializeString(kEventIdKey, eventId, std::string());
    SerializeObject(kClaimedKey, &claimedIds);
    SerializeObject(kMarkedKey, &markedNumbers);
    // Runs after both lists are read, because it moves items from one to the other. Writing and
    // validating passes leave the lists as they are.
    if (get_IsReading() && !get_IsValidating()) ReadLegacyLocationKeys();
    SerializableObject::Serialize();
}

// "location.17" leaves the claimed ids and becomes the marked number 17. "location.17b" stays a
// claimed id, because the parse stops before the end of the text, and so does the bare prefix.
void ScheduledEventEntry::ReadLegacyLocationKeys() {
    std::vector<std::string>& ids = claimedIds.get_Items();
    const std::string_view prefix = kLegacyLocationPrefix;
    for (auto it = ids.begin(); it != ids.end();) {
        const std::string_view id = *it;
        std::int32_t key = 0;
        const char* first = id.data() + prefix.size();
        const char* last = id.data() + id.size();
        if (id.size() <= prefix.size() || id.substr(0, prefix.size()) != prefix ||
            std::from_chars(first, last, key).ptr != last) {
            ++it;
            continue;
        }
        if (!HasMarkedNumber(key)) markedNumbers.get_Items().push_back(key);
        // The erase returns the element after the removed one, so this path must not advance the
        // iterator as well.
        it = ids.erase(it);
    }
}

// The map owns the entry; the pointer is valid only until the entry is replaced or ClearAll runs.
ScheduledEventEntry* ScheduledEventProgress::GetEntry(const std::string& eventId) {
    auto* found = entries.Find(eventId);
    return found != nullptr ? found->get() : nullptr;
}

const ScheduledEventEntry* ScheduledEventProgress::GetEntry(const std::string& eventId) const {
    for (const auto& [id, entry] : entries.get_Items())
        if (id == eventId) return entry.get();
    return nullptr;
}

// An existing entry keeps its claims and marks, and only its points are replaced. Negative points
// become 0 in set_Points.
ScheduledEventEntry& ScheduledEventProgress::RestorePoints(const std::string& eventId, std::int32_t points) {
    if (GetEntry(eventId) == nullptr) entries.Set(eventId, std::make_unique<ScheduledEventEntry>(eventId, 0));
    ScheduledEventEntry& entry = *GetEntry(eventId);
    entry.set_Points(points);
    return entry;
}

// The points count only for a new entry: asking with 10 for an event that already has 40 leaves
// 40.
ScheduledEventEntry& ScheduledEventProgress::CreateEntry(const std::string& eventId, std::int32_t points) {
    if (ScheduledEventEntry* existing = GetEntry(eventId)) return *existing;
    entries.Set(eventId, std::make_unique<ScheduledEventEntry>(eventId, points));
    SaveProfile();
    return *GetEntry(eventId);
}

void ScheduledEventProgress::ClaimReward(StoreItemReference& reward) { GetOrCreateEntry(reward.get_EventId()).ClaimReward(reward); }

// Answering yes for an unknown event means nothing is offered as claimable before its entry
// exists. Create the entry first when the real answer matters.
bool ScheduledEventProgress::HasClaimed(const std::string& eventId, std::string_view rewardId) {
    const ScheduledEventEntry* entry = GetEntry(eventId);
    return entry == nullptr || entry->HasClaimed(rewardId);
}

bool ScheduledEventProgress::HasMarkedNumber(const std::string& eventId, std::int32_t number) {
    const ScheduledEventEntry* entry = GetEntry(eventId);
    return entry == nullptr || entry->HasMarkedNumber(number);
}

// Looks like a query but can write: the first call for a newly running event adds an entry with 0
// points and saves.
ScheduledEventEntry* ScheduledEventProgress::GetCurrentEventEntry() {
    const ScheduledContentEntry* running = ScheduledContentManager::FindActiveEntry();
    return running != nullptr ? &GetOrCreateEntry(running->get_Id()) : nullptr;
}

// With active keys 3, 5 and 8 and only 5 marked, the answer is 2. The running event's entry may be
// created on the way, even when no mission manager exists and the answer is 0.
std::int32_t ScheduledEventProgress::CountUnmarkedNumbers() {
    const ScheduledEventEntry* entry = GetCurrentEventEntry();
    if (entry == nullptr || !ScheduledMissionManager::get_Exists()) return 0;
    const std::vector<std::int32_t> keys = ScheduledMissionManager::get_Instance()->GetActiveLocationKeys();
    return static_cast<std::int32_t>(
        std::count_if(keys.begin(), keys.end(), [entry](std::int32_t key) { return !entry->HasMarkedNumber(key); }));
}

// The button is a static, so registering again adds no second one. The profile is looked up at
// each press, so the button does not hold on to an earlier one.
void ScheduledEventProgress::RegisterDebugButtons() {
    static DebugOptionButton clear(DebugOptionGroup::get_Default(), kDebugClearButton,
                                   [](DebugOptionButton&) {
                                       PlayerProfile* profile =
                                           AppRoot::get_Exists() ? AppRoot::get_Instance()->get_Profile() : nullptr;
                                       if (profile != nullptr) profile->get_ScheduledEventProgress().ClearAll();
                                   },
                                   std::any{});
}

// Destroys the entries instead of zeroing them, so pointers from GetEntry become invalid and
// HasClaimed answers yes for an event until its entry is created again.
void ScheduledEventProgress::ClearAll() {
    entries.get_Items().clear();
    SaveProfile();
}

void ScheduledEventProgress::Serialize() {
    SerializeObject(kEntriesKey, &entries);
    if (get_IsReading() && !get_IsValidating()) ReadLegacyLists();
    SerializableObject::Serialize();
}

// Each field other than the entries key is taken as an event id with its list of claims. The first
// and last characters enclose the list and are cut off, so a value shorter than two characters is
// skipped.
void ScheduledEventProgress::ReadLegacyLists() {
    for (const TextEntry& field : get_Entries()) {
        if (field.key == kEntriesKey || field.value.size() < 2) continue;
        Ser::SerializableList<std::string> claimed;
        try {
            claimed.ReadText(std::string_view(field.value).substr(1, field.value.size() - 2));
        } catch (const std::exception& error) {
            engine::Debug::LogError("ScheduledEventProgress: the saved claims of event '" + field.key +
                                    "' do not read and are dropped: " + error.what());
            // Only this event's claims are lost; the remaining fields are still read.
            continue;
        }
        // Passing the present points back keeps an entry already read at its total, while a
        // missing event starts at 0.
        ScheduledEventEntry& entry = RestorePoints(field.key, GetEntry(field.key) != nullptr ? GetEntry(field.key)->get_Points() : 0);
        for (const std::string& id : claimed.get_Items()) (void)entry.AddClaimedId(id);
    }
}

}  // namespace game
