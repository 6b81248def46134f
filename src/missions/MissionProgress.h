#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/HitValue.h"
#include "gamedata/ItemAmount.h"
#include "storage/MaskedInt.h"
#include "storage/SerializableObject.h"

namespace game {

class AnimalActor;
class AnimalDefinition;
class DebugOptionButton;
class DebugOptionGroup;
class IPlayerAction;
class MissionDefinition;

// How the running mission goes: success or failure and why, one record per hit
// on a living actor, the points counter of counted-mode missions and the flags
// the rest of the game sets while the mission runs. Fields are public: the shot
// routine, the actors, the HUD and the end test read and write them directly.
class MissionProgress {
public:
    static constexpr std::size_t kInitialRecordCapacity = 16;

    // Failure reasons (0 = none). A reason, once stored, is kept.
    static constexpr std::int32_t kReasonNone = 0;
    static constexpr std::int32_t kReasonAbandoned = 1;
    static constexpr std::int32_t kReasonForbiddenKill = 2;
    static constexpr std::int32_t kReasonActorAttack = 3;
    static constexpr std::int32_t kReasonKilledByKind4 = 4;
    static constexpr std::int32_t kReasonKilled = 5;
    static constexpr std::int32_t kReasonTooFewTargets = 6;
    static constexpr std::int32_t kReasonGoalMissed = 7;
    static constexpr std::int32_t kReasonWoundedEscaped = 8;

    // Required kill types with a wider meaning.
    static constexpr std::int32_t kAnyKillType = 100;

    // One recorded hit on an actor that was alive when hit.
    struct TargetHitRecord {
        TargetHitRecord() = default;
        TargetHitRecord(std::int32_t actorInstanceId, const AnimalDefinition* definition, std::int32_t spawnIndex,
                        const HitValue& lastHit, bool killed)
            : actorInstanceId(actorInstanceId),
              definition(definition),
              spawnIndex(spawnIndex),
              lastHit(lastHit),
              killed(killed) {}

        std::int32_t actorInstanceId = -1;
        const AnimalDefinition* definition = nullptr;
        std::int32_t spawnIndex = 0;
        HitValue lastHit;
        // The actor's health was 0 or less when the record was made.
        bool killed = false;
    };

    // Per-mission tallies of successes and failures, kept by the player profile.
    class ProfileDatedEntry : public Ser::SerializableObject {
    public:
        static constexpr const char* kSuccessesKey = "first";
        static constexpr const char* kFailuresKey = "second";

        Ser::MaskedInt successes;
        Ser::MaskedInt failures;

        // The two counters as the profile's callers read them: first the
        // successes, second the failures.
        [[nodiscard]] std::int32_t get_FirstCount() const { return successes.get_Value(); }
        void set_FirstCount(std::int32_t value) { successes.set_Value(value); }
        [[nodiscard]] std::int32_t get_SecondCount() const { return failures.get_Value(); }
        void set_SecondCount(std::int32_t value) { failures.set_Value(value); }

        // Adds one success when the progress succeeded, else one failure.
        void Tally(const MissionProgress& progress);
        void Serialize() override;
    };

    MissionProgress() { Reset(); }

    // Clears every flag, the best streak, the counter and the failure reason and
    // starts a new empty record list.
    void Reset();
    // Clears the outcome only: a continued attempt keeps its records, counter,
    // best streak, new-best mark and kill report.
    void ClearOutcome();

    [[nodiscard]] bool get_IsFailed() const { return failed; }
    // A won mission going through its closing phase.
    [[nodiscard]] bool get_IsClosing() const { return closing; }
    void set_IsClosing(bool value) { closing = value; }
    [[nodiscard]] std::int32_t get_FailureReason() const { return failureReason; }
    void SetFailureReasonIfUnset(std::int32_t code) {
        if (failureReason == kReasonNone) failureReason = code;
    }
    void set_FailureReason(std::int32_t code) { failureReason = code; }
    // Abandoned: success cleared, failed set, reason 1 unless one is stored.
    void MarkFailed();

    // counted mode: never below 0; returns the new value
    std::int32_t AddToCounter(std::int32_t amount);
    [[nodiscard]] std::int32_t get_Counter() const { return counter; }

    // records
    void AddKillRecord(const TargetHitRecord& record) { killRecords.push_back(record); }
    // The actor's record as it stands: instance id, definition, spawn index,
    // last hit, and killed when its health is 0 or less.
    void AddKillRecord(const AnimalActor& actor);
    [[nodiscard]] std::int32_t get_RecordCount() const { return static_cast<std::int32_t>(killRecords.size()); }
    [[nodiscard]] std::int32_t CountKilled() const;
    // Records, killed or not, whose kill type is the code.
    [[nodiscard]] std::int32_t CountRecordsOfKillType(std::int32_t code) const;
    [[nodiscard]] std::int32_t CountKillType(std::int32_t code, bool killedOnly) const;
    [[nodiscard]] std::int32_t CountKills(const MissionDefinition& mission, bool requireTarget,
                                          bool requireKillType) const;
    // The kills that count for the mission, with the extra record added when given.
    [[nodiscard]] std::int32_t CountMatchingKills(const MissionDefinition& mission,
                                                  const TargetHitRecord* extraRecord) const;

    // rewards: the running session's current mission unless one is given
    static constexpr float kHighTierSize = 3.0f;
    static constexpr float kQuickSuccessionSeconds = 0.1f;
    using ActionDispatch = std::function<void(const IPlayerAction&)>;
    // The mission reward in the mission's currency: the count reward in counted
    // mode (none when abandoned); else the full reward on success, a share of it
    // by the currency's failure factor when lost, nothing when abandoned.
    [[nodiscard]] std::uint32_t ComputeReward() const;
    [[nodiscard]] std::uint32_t ComputeReward(const MissionDefinition* mission) const;
    [[nodiscard]] std::uint32_t ComputeKillReward() const { return SumScaledKillPoints() + static_cast<std::uint32_t>(SumSpawnIndexReward()); }
    [[nodiscard]] std::uint32_t SumScaledKillPoints() const;
    [[nodiscard]] std::int32_t SumSpawnIndexReward() const;
    // The location's kill bonus per kill; 0 in counted mode.
    [[nodiscard]] std::int32_t SumKillBonus() const;
    [[nodiscard]] std::int32_t SumKillBonus(const MissionDefinition* mission, const std::string& locationScene) const;
    // The victims' kill values, on success only.
    [[nodiscard]] std::int32_t SumKillValue() const;
    [[nodiscard]] std::int32_t GetSuccessReward() const;
    [[nodiscard]] std::int32_t GetSuccessReward(const MissionDefinition* mission) const;
    // The points of every record, killed or not.
    [[nodiscard]] std::uint32_t SumHitPoints() const;
    // One kill action per killed record, once per mission.
    void ReportKillActions(const ActionDispatch& dispatch);
    // On success, the mission payout of the weapon in the shooter's slot (0 or
    // 1); none without a success, a weapon or a payout.
    [[nodiscard]] std::optional<ItemAmount> GetWeaponBonus(std::int32_t slot) const;
    [[nodiscard]] std::int32_t GetPrimaryWeaponBonus() const;
    [[nodiscard]] std::int32_t GetSecondaryWeaponBonus() const;
    // The current mission's points under the running dated-content entry; 0 without one.
    [[nodiscard]] std::int32_t GetEventBonus() const;

    // Does an actor of this definition and spawn index count as a target of the mission.
    [[nodiscard]] static bool IsTargetOf(const MissionDefinition& mission, const AnimalDefinition* definition,
                                         std::int32_t spawnIndex);
    // Does a hit's kill type satisfy the required one (callers skip kAnyKillType).
    [[nodiscard]] static bool MatchesKillType(std::int32_t killType, std::int32_t requiredKillType);
    // The counting rule over a list of records.
    [[nodiscard]] static std::int32_t CountKills(const std::vector<TargetHitRecord>& records,
                                                 const MissionDefinition& mission, bool requireTarget,
                                                 bool requireKillType);

    bool success = false;
    // A flag of the running mission that the tutorial conditions read.
    bool secondaryFlag = false;
    bool endedByActor = false;
    // A charging actor struck the player.
    bool struckByActor = false;
    bool forbiddenKill = false;
    bool hintSuppressed = false;
    bool newBest = false;
    std::int32_t bestStreak = 0;
    bool woundedEscaped = false;
    std::vector<TargetHitRecord> killRecords;
    std::int32_t counter = 0;
    bool failed = false;
    bool closing = false;
    bool killActionsReported = false;
    std::int32_t failureReason = kReasonNone;

    // The debug menu's store item selection: a button that builds a page of
    // one toggle per store item, which behave as radio buttons. Only the debug
    // menu reads the selection.
    [[nodiscard]] static DebugOptionButton& get_StoreItemPageButton();
    // Builds the page anew (the selection survives) and returns it.
    static DebugOptionGroup& BuildStoreItemPage();
    [[nodiscard]] static const std::string& get_SelectedStoreItem() { return selectedStoreItem; }
    // A toggle of the page switched on or off.
    static void OnStoreItemToggled(const std::string& itemId, bool on);

private:
    static inline std::string selectedStoreItem;
};

using TargetHitRecord = MissionProgress::TargetHitRecord;

}  // namespace game
