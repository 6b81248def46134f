/*
 * Stores and finds the per-location play state and brings older saved tables up to date. Each
 * state and the table itself describe their values in Serialize, by key and default. After a real
 * read the table runs Migrate, which clears current missions that can no longer be kept.
 */
#include "missions/LocationStateTable.h"

#include <algorithm>
#include <memory>

#include "gamedata/GameDatabase.h"

namespace game {

namespace {

// These keys tie stored values to fields, so renaming one cuts the link to data saved under the
// old name.
constexpr const char* kLocationKey = "location";
constexpr const char* kFlagAKey = "flagA";
constexpr const char* kSpecialPlayedKey = "played";
constexpr const char* kCurrentMissionKey = "mission";
constexpr const char* kStatusKey = "status";
constexpr const char* kChargeKey = "charge";
constexpr const char* kPendingChargeKey = "pending";
constexpr const char* kBonusCountKey = "bonuses";
constexpr const char* kGrantCountKey = "grants";
constexpr const char* kInitialRemainingKey = "initialRemaining";
constexpr const char* kUsedMissionsKey = "used";
constexpr const char* kSpecialSuccessesKey = "successes";
constexpr const char* kSpecialFailuresKey = "failures";
constexpr const char* kSeenCountKey = "seen";

constexpr const char* kStatesKey = "states";
constexpr const char* kIntroDoneKey = "introDone";
constexpr const char* kIntroAssignedKey = "introAssigned";
constexpr const char* kVersionKey = "version";

}  // namespace

std::int32_t LocationState::GetPlayCount(const std::string& missionId) const {
    // The first entry with the id decides; an id without an entry counts as 0 plays.
    for (const MissionPlayCount& entry : playCounts)
        if (entry.missionId == missionId) return entry.count;
    return 0;
}

bool LocationState::IsUsed(const std::string& missionId) const {
    const std::vector<std::string>& used = usedMissionIds.get_Items();
    return std::find(used.begin(), used.end(), missionId) != used.end();
}

void LocationState::Serialize() {
    SerializeString(kLocationKey, locationKey, "");
    SerializeBool(kFlagAKey, flagA, false);
    SerializeBool(kSpecialPlayedKey, specialPlayed, false);
    SerializeString(kCurrentMissionKey, currentMissionId, "");
    SerializeInt(kStatusKey, status, 0);
    SerializeInt(kChargeKey, charge, 0);
    SerializeInt(kPendingChargeKey, pendingCharge, 0);
    SerializeInt(kBonusCountKey, bonusCount, 0);
    SerializeInt(kGrantCountKey, grantCount, 0);
    SerializeFloat(kInitialRemainingKey, initialRemaining, 0.0f);
    SerializeObject(kUsedMissionsKey, &usedMissionIds);
    SerializeInt(kSpecialSuccessesKey, specialSuccesses, 0);
    SerializeInt(kSpecialFailuresKey, specialFailures, 0);
    SerializeInt(kSeenCountKey, seenCount, 0);
    SerializableObject::Serialize();
}

LocationState* LocationStateTable::Find(const std::string& key) {
    // The map hands back a pointer to its owning slot, so a missing key and an empty slot both end
    // as null.
    std::unique_ptr<LocationState>* found = states.Find(key);
    return found != nullptr ? found->get() : nullptr;
}

LocationState& LocationStateTable::GetOrCreate(const std::string& key) {
    if (LocationState* state = Find(key)) return *state;
    auto state = std::make_unique<LocationState>();
    state->locationKey = key;
    // The reference is taken before the move, which leaves the local pointer null. The state lives
    // on the heap, so the reference holds while the table keeps that state.
    LocationState& made = *state;
    states.Set(key, std::move(state));
    return made;
}

void LocationStateTable::Serialize() {
    SerializeObject(kStatesKey, &states);
    SerializeBool(kIntroDoneKey, introDone, false);
    SerializeBool(kIntroAssignedKey, introAssigned, false);
    SerializeInt(kVersionKey, version, 0);
    // Has to follow the reads of the states and the version, since Migrate works on both. A
    // validating pass skips it and so leaves the states unchanged.
    if (get_IsReading() && !get_IsValidating()) Migrate();
    SerializableObject::Serialize();
}

void LocationStateTable::Migrate() {
    const GameDatabase* database = GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr;
    for (auto& [key, state] : states.get_Items()) {
        if (state == nullptr || state->currentMissionId.empty()) continue;
        // Version 0, also the default given for a missing version, drops the current mission.
        // Version 1 keeps it only if the database knows both the mission and its tuning, so
        // without a database it is dropped too. Other versions keep it.
        bool keep = version != 0;
        if (version == 1) {
            keep = database != nullptr && database->GetMission(state->currentMissionId) != nullptr &&
                   database->GetMissionTuning(state->currentMissionId) != nullptr;
        }
        if (!keep) state->currentMissionId.clear();
    }
    // Set after the loop, which still needs the old number; from here on the table counts as
    // current and is not migrated by the old rules again.
    version = kCurrentVersion;
}

}  // namespace game
