#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/ActorHealthDefinition.h"
#include "gamedata/ContentDefinition.h"

namespace game {

// How hits in one body zone count, by zone code (0 to 12).
struct ZoneRecord {
    std::int32_t code = 0;
    float damageMultiplier = 1.0f;
    // The kill score grows by this share of the definition's kill score.
    float scoreBonus = 0.0f;
    // Sub-zones 5 to 9 fall back to their parent zone.
    bool normalise = false;
    // A kill in this zone names it on the marker's zone label.
    bool showLabel = false;
};

// The bones of an actor's head look, by the animator controller's name: the
// head bone and the bones the look turns (a list of names), found below the actor.
struct AnimatorLookDefinition {
    std::string name;
    std::string headBone;
    std::string lookBones;
};

// One entry of a loot table: the store item granted and its weight.
struct LootEntry {
    std::string storeItemId;
    float weight = 1.0f;
};

// A named table of weighted loot entries.
struct LootTable {
    std::string id;
    std::vector<LootEntry> entries;

    // A weighted random entry of the named table; null for an unknown table,
    // one without entries or one whose weights are not positive.
    [[nodiscard]] static const LootEntry* Pick(std::string_view tableId);
};

// How a spawned actor behaves at first: the animator bool it sets, the
// animator speed and a mode name that picks a herd role.
struct SpawnBehaviourDefinition {
    // The mode words.
    static constexpr const char* kHerdWord = "lead";        // a herd leader's mode starts with it
    static constexpr const char* kFollowerMode = "follow";  // a herd follower
    static constexpr const char* kExitMode = "lead_exit";   // a leader that walks to an exit

    std::string id;
    std::string animatorBool;
    float animatorSpeed = 1.0f;
    std::string mode;
    // Seconds an alerted actor stays alert before it flees.
    float alertTime = 0.0f;
    // fleeing: whether the actor may leave the scene, the stand, watch and
    // rest times, and the gait figure it runs with
    bool canLeave = false;
    float standTime = 3.0f;
    float watchCooldown = 1.0f;
    float restCooldown = 2.0f;
    float gait = 1.0f;
    // the herd's formation (a leader's)
    std::string formation{};

    [[nodiscard]] bool IsModeA() const { return mode.rfind(kHerdWord, 0) == 0; }
    [[nodiscard]] bool IsModeB() const { return mode == kFollowerMode; }
    [[nodiscard]] bool IsModeBOrC() const { return mode == kExitMode || mode == kFollowerMode; }

    // roaming: the base of a stand's seconds, the route's reach, and whether the actor stays put
    float idleTime = 5.0f;
    float roamRadiusMin = 2.0f;
    float roamRadiusMax = 6.0f;
    bool stayInPlace = false;
    // the marker starts its target cue when the actor first flees
    bool targetCue = false;

    // fliers: the root-motion scale while circling (also the closing distance's
    // factor), the scale of the attack's flight, the stun after a strike's
    // contact, the waypoint jitter of a lone flier's path
    float flightScale = 0.0f;
    float attackMotionScale = 0.0f;
    float strikeStunTime = 0.0f;
    float pathJitter = 0.0f;

    // charging: the wind-up's seconds, the charge's start delay, and the
    // player's reaction time once the scope is up
    float windUpTime = 1.5f;
    float attackDelay = 0.5f;
    float reactionTime = 1.5f;

    // the actor's navigation obstacles carve the mesh (vehicles), so that others path round it
    bool carving = false;
};

// Animator tuning of one animator controller, by the controller's name.
struct AnimatorTuningDefinition {
    std::string name;
    // How far before its point a running actor starts to slow down, at gait 0 and at gait 1.
    float slowDownNear = 0.0f;
    float slowDownFar = 0.0f;

    // Between the two by the gait, clamped to 0..1.
    [[nodiscard]] float LerpRange(float gait) const {
        const float t = gait < 0.0f ? 0.0f : (gait > 1.0f ? 1.0f : gait);
        return slowDownNear + (slowDownFar - slowDownNear) * t;
    }
};

// An explosive's settings, by the definition's explosion-settings id.
struct ExplosionSettings {
    std::string id;
    bool startOnPath = false;  // the actor starts in slot 1 instead of its path state
    float radius = 10.0f;      // metres the blast reaches
    float strength = 10.0f;    // the push a blast gives
    float delay = 0.33f;       // seconds from the fatal hit to the blast
    bool followGround = false; // the curve mover keeps the actor on the ground
};

// The timing and size of a slot's waves: batches drawn in [batchesMin,
// batchesMax], batch sizes in [batchSizeMin, batchSizeMax).
struct SpawnWaveDefinition {
    std::string id;
    int initialCount = 0;
    int maxWaves = 0;  // 0: no limit
    float waveIntervalMin = 10.0f;
    float waveIntervalMax = 20.0f;
    int batchesMin = 1;
    int batchesMax = 1;
    int batchSizeMin = 1;
    int batchSizeMax = 2;
    float spawnIntervalMin = 1.0f;
    float spawnIntervalMax = 2.0f;
};

// The key of an actor-side record from its game-data id: the id itself, the
// controller's name of an animator tuning, and for a head look (whose records
// share the table with the tunings of the same controllers) the name after
// the look prefix.
inline constexpr std::string_view kAnimatorLookIdPrefix = "look_";
template <class T>
void AssignRecordKey(T& values, const std::string& id) {
    if (values.id != id) values.id = id;
}
inline void AssignRecordKey(AnimatorTuningDefinition& values, const std::string& id) {
    if (values.name != id) values.name = id;
}
inline void AssignRecordKey(AnimatorLookDefinition& values, const std::string& id) {
    const std::string_view name = std::string_view(id).starts_with(kAnimatorLookIdPrefix)
                                      ? std::string_view(id).substr(kAnimatorLookIdPrefix.size())
                                      : std::string_view(id);
    if (values.name != name) values.name = std::string(name);
}

// The game data's form of an actor-side record (a spawn behaviour, explosion
// settings, spawn waves, an animator tuning or head look): a record of the
// actor records table whose content id gives the record's key; its fields are
// the record's.
template <class T>
class ActorDataRecord : public ContentDefinition {
public:
    // The values, keyed by the record's id.
    [[nodiscard]] const T& get_Values() {
        AssignRecordKey(values, get_Id());
        return values;
    }

private:
    static const bool registered;
    // The storage of one value field, for the registered fields.
    template <auto Member>
    static auto& Of(ActorDataRecord& record) {
        return record.values.*Member;
    }
    T values;
};

using SpawnBehaviourRecord = ActorDataRecord<SpawnBehaviourDefinition>;
using ExplosionSettingsRecord = ActorDataRecord<ExplosionSettings>;
using SpawnWaveRecord = ActorDataRecord<SpawnWaveDefinition>;
using AnimatorTuningRecord = ActorDataRecord<AnimatorTuningDefinition>;
using AnimatorLookRecord = ActorDataRecord<AnimatorLookDefinition>;

// The actor-side record tables, filled by code (or a test). Lookups of an
// absent or empty id give null; every record not added here is read from the
// game data's actor records (zone records under "zone_" and the zone's name,
// head looks under "look_" and the controller's name, animator tunings under
// the controller's name).
class ActorRecords {
public:
    static void AddZoneRecord(ZoneRecord record);
    static void AddLootTable(LootTable record);
    static void AddAnimatorLook(AnimatorLookDefinition record);
    static void AddSpawnBehaviour(SpawnBehaviourDefinition record);
    static void AddAnimatorTuning(AnimatorTuningDefinition record);
    static void AddActorHealth(ActorHealthDefinition record);
    static void AddExplosionSettings(ExplosionSettings record);
    static void AddSpawnWave(SpawnWaveDefinition record);
    static void Clear();

    // The record of a zone code, added here or in the game data; a code
    // without one counts as a plain zone (multiplier 1, no bonus, no
    // fall-back, no label).
    [[nodiscard]] static const ZoneRecord& GetZoneRecord(std::int32_t code);
    [[nodiscard]] static const LootTable* GetLootTable(std::string_view id);
    [[nodiscard]] static const AnimatorLookDefinition* GetAnimatorLook(std::string_view name);
    // A behaviour added here, else the game data's record of the id.
    [[nodiscard]] static const SpawnBehaviourDefinition* GetSpawnBehaviour(std::string_view id);
    [[nodiscard]] static const AnimatorTuningDefinition* GetAnimatorTuning(std::string_view name);
    // A record added here, else the game data's record of the id.
    [[nodiscard]] static const ActorHealthDefinition* GetActorHealth(std::string_view id);
    // Settings added here, else the game data's record of the id.
    [[nodiscard]] static const ExplosionSettings* GetExplosionSettings(std::string_view id);
    [[nodiscard]] static const SpawnWaveDefinition* GetSpawnWave(std::string_view id);
};

}  // namespace game
