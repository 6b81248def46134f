/*
 * Keeps the outcome of a running mission and decides which recorded hits count towards its goal.
 * AddKillRecord stores snapshots, and the counting methods recompute their result from that list
 * at each call, so no running total has to be kept in step. CountMatchingKills leads to the static
 * CountKills, which asks MatchesKillType about the hit and IsTargetOf about the victim. Reset
 * clears outcome and records together, while ClearOutcome and MarkFailed leave the records alone.
 */
#include "missions/MissionProgress.h"

#include <algorithm>

#include "actors/AnimalActor.h"
#include "core/AsciiCase.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/MissionDefinition.h"

namespace game {

namespace {

// The -1 for a null definition matches none of the kinds tested below, so such a record falls
// through to the ordinary rules.
std::int32_t KindOf(const AnimalDefinition* definition) { return definition != nullptr ? definition->get_Kind() : -1; }

}  // namespace

void MissionProgress::ProfileDatedEntry::Tally(const MissionProgress& progress) {
    (progress.success ? successes : failures).Add(1);
}

void MissionProgress::ProfileDatedEntry::Serialize() {
    SerializeObject(kSuccessesKey, &successes);
    SerializeObject(kFailuresKey, &failures);
    SerializableObject::Serialize();
}

void MissionProgress::Reset() {
    success = false;
    secondaryFlag = false;
    struckByActor = false;
    closing = false;
    endedByActor = false;
    forbiddenKill = false;
    hintSuppressed = false;
    newBest = false;
    bestStreak = 0;
    woundedEscaped = false;
    killRecords = std::vector<TargetHitRecord>();
    killRecords.reserve(kInitialRecordCapacity);
    counter = 0;
    failed = false;
    killActionsReported = false;
    failureReason = kReasonNone;
}

// Besides what the header lists, secondaryFlag, struckByActor and closing also keep their values
// here.
void MissionProgress::ClearOutcome() {
    success = false;
    endedByActor = false;
    forbiddenKill = false;
    hintSuppressed = false;
    woundedEscaped = false;
    failed = false;
    failureReason = kReasonNone;
}

void MissionProgress::MarkFailed() {
    success = false;
    failed = true;
    // A cause stored earlier wins: with reason 3 already set, the mission is marked failed but
    // still reports 3.
    SetFailureReasonIfUnset(kReasonAbandoned);
}

std::int32_t MissionProgress::AddToCounter(std::int32_t amount) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp. A counter of 5 with
    // an amount of -8 gives -3 and is stored as 0; a sum above INT32_MAX stays at INT32_MAX.
    const std::int64_t sum = static_cast<std::int64_t>(counter) + amount;
    counter = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, INT32_MAX));
    return counter;
}

// The killed flag is fixed at this moment, so the hit's damage must already be taken off the
// actor's health. A later death does not change the record.
void MissionProgress::AddKillRecord(const AnimalActor& actor) {
    killRecords.emplace_back(actor.GetInstanceID(), actor.get_Definition(), actor.get_SpawnIndex(),
                             actor.GetLastHit(false), actor.get_Health() <= 0.0f);
}

std::int32_t MissionProgress::CountKilled() const {
    return static_cast<std::int32_t>(
        std::count_if(killRecords.begin(), killRecords.end(), [](const TargetHitRecord& r) { return r.killed; }));
}

std::int32_t MissionProgress::CountRecordsOfKillType(std::int32_t code) const { return CountKillType(code, false); }

// Compares codes exactly, without the wider groups of MatchesKillType.
std::int32_t MissionProgress::CountKillType(std::int32_t code, bool killedOnly) const {
    return static_cast<std::int32_t>(std::count_if(killRecords.begin(), killRecords.end(), [&](const TargetHitRecord& r) {
        return r.lastHit.killCode == code && (!killedOnly || r.killed);
    }));
}

bool MissionProgress::IsTargetOf(const MissionDefinition& mission, const AnimalDefinition* definition,
                                 std::int32_t spawnIndex) {
    const std::int32_t kind = KindOf(definition);
    // Order matters: these kinds are settled before the mission's target id and spawn index are
    // looked at, so 3 and 6 are refused even when the mission names no target.
    if (kind == 3 || kind == 6) return false;
    if (kind == 1 || kind == 4) return true;
    if (mission.get_TargetId().empty()) return true;
    // A required index of 0 or less accepts any spawn index; with 2 required, an actor of index 3
    // is refused even if its id matches.
    if (mission.get_RequiredSpawnIndex() >= 1 && mission.get_RequiredSpawnIndex() != spawnIndex) return false;
    return definition != nullptr && EqualsIgnoringCase(definition->get_Id(), mission.get_TargetId());
}

// The widening works one way: a required 2 accepts 2, 5 and 9, but a required 5 accepts only 5.
bool MissionProgress::MatchesKillType(std::int32_t killType, std::int32_t requiredKillType) {
    if (killType == requiredKillType) return true;
    switch (requiredKillType) {
        case 2: return killType == 5 || killType == 9;
        case 99: return killType == 5 || killType == 6 || killType == 7 || killType == 9;
        case 98: return killType == 11 || killType == 12;
        default: return false;
    }
}

std::int32_t MissionProgress::CountKills(const std::vector<TargetHitRecord>& records, const MissionDefinition& mission,
                                         bool requireTarget, bool requireKillType) {
    std::int32_t count = 0;
    for (const TargetHitRecord& record : records) {
        if (!record.killed) continue;
        const std::int32_t kind = KindOf(record.definition);
        // A killed actor of kind 1 or 4 other than the named target counts at once, whatever its
        // kill type and whatever the two flags say. If it is the named target, it goes on to the
        // tests below. The definition is not null here, because KindOf gives -1 for null.
        if ((kind == 1 || kind == 4) && !mission.get_TargetId().empty() &&
            mission.get_TargetId() != record.definition->get_Id()) {
            ++count;
            continue;
        }
        const bool killTypePasses = !requireKillType || mission.get_KillType() == kAnyKillType ||
                                    MatchesKillType(record.lastHit.killCode, mission.get_KillType());
        const bool targetPasses = !requireTarget || IsTargetOf(mission, record.definition, record.spawnIndex);
        if (killTypePasses && targetPasses) ++count;
    }
    return count;
}

std::int32_t MissionProgress::CountKills(const MissionDefinition& mission, bool requireTarget,
                                         bool requireKillType) const {
    return CountKills(killRecords, mission, requireTarget, requireKillType);
}

std::int32_t MissionProgress::CountMatchingKills(const MissionDefinition& mission,
                                                 const TargetHitRecord* extraRecord) const {
    if (extraRecord == nullptr) return CountKills(mission, true, true);
    // Works on a copy, so a hit can be tried out without entering the mission's records. The extra
    // record adds to the count only if it is marked killed.
    std::vector<TargetHitRecord> records = killRecords;
    records.push_back(*extraRecord);
    return CountKills(records, mission, true, true);
}

}  // namespace game
