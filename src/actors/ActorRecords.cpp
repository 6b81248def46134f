/*
 * Serves the tuning records of actors by id from two sources: tables filled through the Add calls,
 * and the records of the game database. A lookup tries the table first and falls back to the
 * database, so an added record overrides the game data of the same key. The record classes
 * register their fields with the type registry during static initialisation, and their values are
 * turned into the plain structs when a lookup asks for them. Lookups hand out pointers or
 * references into this storage, not copies, so Clear ends those that point into the tables.
 */
#include "actors/ActorRecords.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

#include "actors/HitZoneNames.h"
#include "app/DataMemberCategoryAttribute.h"
#include "app/GameDataTables.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"

namespace game {

namespace {

// One map for each record type, built on first use, so it is ready even for a caller that runs
// during static initialisation. The transparent std::less<> lets Find search by string_view
// without building a string.
template <class T>
std::map<std::string, T, std::less<>>& Table() {
    static std::map<std::string, T, std::less<>> table;
    return table;
}

// The pointer leads into a map node, so adding other records leaves it valid, and adding the same
// key again changes the values behind it.
template <class T>
const T* Find(std::string_view id) {
    if (id.empty()) return nullptr;
    const auto& table = Table<T>();
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

// The field list differs by record type, so the template's static member is specialised for each
// one. Its initialiser runs the registration, and as part of the class it may use the private Of,
// whose instances map a record to one field of its values. The id is not registered: get_Values
// fills it from the content id.
template <>
const bool SpawnBehaviourRecord::registered = [] {
    using C = SpawnBehaviourRecord;
    using B = SpawnBehaviourDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("SpawnBehaviourRecord")
        .Field<C, std::string>("animatorBool", &C::Of<&B::animatorBool>).With<Category1>()
        .Field<C, float>("animatorSpeed", &C::Of<&B::animatorSpeed>).With<Category1>()
        .Field<C, std::string>("mode", &C::Of<&B::mode>).With<Category1>()
        .Field<C, float>("alertTime", &C::Of<&B::alertTime>).With<Category1>()
        .Field<C, bool>("canLeave", &C::Of<&B::canLeave>).With<Category1>()
        .Field<C, float>("standTime", &C::Of<&B::standTime>).With<Category1>()
        .Field<C, float>("watchCooldown", &C::Of<&B::watchCooldown>).With<Category1>()
        .Field<C, float>("restCooldown", &C::Of<&B::restCooldown>).With<Category1>()
        .Field<C, float>("gait", &C::Of<&B::gait>).With<Category1>()
        .Field<C, std::string>("formation", &C::Of<&B::formation>).With<Category1>()
        .Field<C, float>("idleTime", &C::Of<&B::idleTime>).With<Category1>()
        .Field<C, float>("roamRadiusMin", &C::Of<&B::roamRadiusMin>).With<Category1>()
        .Field<C, float>("roamRadiusMax", &C::Of<&B::roamRadiusMax>).With<Category1>()
        .Field<C, bool>("stayInPlace", &C::Of<&B::stayInPlace>).With<Category1>()
        .Field<C, bool>("targetCue", &C::Of<&B::targetCue>).With<Category1>()
        .Field<C, float>("flightScale", &C::Of<&B::flightScale>).With<Category1>()
        .Field<C, float>("attackMotionScale", &C::Of<&B::attackMotionScale>).With<Category1>()
        .Field<C, float>("strikeStunTime", &C::Of<&B::strikeStunTime>).With<Category1>()
        .Field<C, float>("pathJitter", &C::Of<&B::pathJitter>).With<Category1>()
        .Field<C, float>("windUpTime", &C::Of<&B::windUpTime>).With<Category1>()
        .Field<C, float>("attackDelay", &C::Of<&B::attackDelay>).With<Category1>()
        .Field<C, float>("reactionTime", &C::Of<&B::reactionTime>).With<Category1>()
        .Field<C, bool>("carving", &C::Of<&B::carving>).With<Category1>();
    return true;
}();

// As with the other records of this template, the key is left out of the field list, so the
// content id is its one source.
template <>
const bool ExplosionSettingsRecord::registered = [] {
    using C = ExplosionSettingsRecord;
    using B = ExplosionSettings;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("ExplosionSettingsRecord")
        .Field<C, bool>("startOnPath", &C::Of<&B::startOnPath>).With<Category1>()
        .Field<C, float>("radius", &C::Of<&B::radius>).With<Category1>()
        .Field<C, float>("strength", &C::Of<&B::strength>).With<Category1>()
        .Field<C, float>("delay", &C::Of<&B::delay>).With<Category1>()
        .Field<C, bool>("followGround", &C::Of<&B::followGround>).With<Category1>();
    return true;
}();

// Both ends of a range are fields of their own; the struct says which upper ends are included.
template <>
const bool SpawnWaveRecord::registered = [] {
    using C = SpawnWaveRecord;
    using B = SpawnWaveDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("SpawnWaveRecord")
        .Field<C, int>("initialCount", &C::Of<&B::initialCount>).With<Category1>()
        .Field<C, int>("maxWaves", &C::Of<&B::maxWaves>).With<Category1>()
        .Field<C, float>("waveIntervalMin", &C::Of<&B::waveIntervalMin>).With<Category1>()
        .Field<C, float>("waveIntervalMax", &C::Of<&B::waveIntervalMax>).With<Category1>()
        .Field<C, int>("batchesMin", &C::Of<&B::batchesMin>).With<Category1>()
        .Field<C, int>("batchesMax", &C::Of<&B::batchesMax>).With<Category1>()
        .Field<C, int>("batchSizeMin", &C::Of<&B::batchSizeMin>).With<Category1>()
        .Field<C, int>("batchSizeMax", &C::Of<&B::batchSizeMax>).With<Category1>()
        .Field<C, float>("spawnIntervalMin", &C::Of<&B::spawnIntervalMin>).With<Category1>()
        .Field<C, float>("spawnIntervalMax", &C::Of<&B::spawnIntervalMax>).With<Category1>();
    return true;
}();

// The key here is the controller's name, which AssignRecordKey copies unchanged from the content
// id.
template <>
const bool AnimatorTuningRecord::registered = [] {
    using C = AnimatorTuningRecord;
    using B = AnimatorTuningDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("AnimatorTuningRecord")
        .Field<C, float>("slowDownNear", &C::Of<&B::slowDownNear>).With<Category1>()
        .Field<C, float>("slowDownFar", &C::Of<&B::slowDownFar>).With<Category1>();
    return true;
}();

// The name comes from the content id without its prefix, so "look_Deer" serves the controller
// "Deer". The look bones stay one string here and are not split.
template <>
const bool AnimatorLookRecord::registered = [] {
    using C = AnimatorLookRecord;
    using B = AnimatorLookDefinition;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("AnimatorLookRecord")
        .Field<C, std::string>("headBone", &C::Of<&B::headBone>).With<Category1>()
        .Field<C, std::string>("lookBones", &C::Of<&B::lookBones>).With<Category1>();
    return true;
}();

namespace {

// The game data's record of one body zone, in the actor records table under
// the id "zone_" and the zone's name ("zone_Head").
class ZoneDataRecord : public ContentDefinition {
public:
    static constexpr std::string_view kIdPrefix = "zone_";

    // The values as the zone record of the code.
    [[nodiscard]] const ZoneRecord& ValuesFor(std::int32_t code) {
        // Rebuilt on each call, because the record itself doesn't know its code. The reference
        // stays tied to this record, and the next call writes over the same values.
        values = {code, damageMultiplier, scoreBonus, normalise, showLabel};
        return values;
    }

private:
    static const bool registered;
    // These starting values match those of ZoneRecord, so an untouched record counts as a plain
    // zone.
    float damageMultiplier = 1.0f;
    float scoreBonus = 0.0f;
    bool normalise = false;
    bool showLabel = false;
    ZoneRecord values;
};

// The registered type name is "ZoneRecord", which differs from the name of the class.
const bool ZoneDataRecord::registered = [] {
    using C = ZoneDataRecord;
    using Category1 = DataMemberCategory1Attribute;
    engine::TypeRegistry::Register<C, ContentDefinition>("ZoneRecord")
        .Field("damageMultiplier", &C::damageMultiplier).With<Category1>()
        .Field("scoreBonus", &C::scoreBonus).With<Category1>()
        .Field("normalise", &C::normalise).With<Category1>()
        .Field("showLabel", &C::showLabel).With<Category1>();
    return true;
}();

// The game data's loot table, in the actor records table under its id: its
// entries a list "item:weight, item:weight" (a bare item weighs 1).
class LootTableRecord : public ContentDefinition {
public:
    // At most this many entries are read; a longer list is cut with an error.
    static constexpr std::size_t kMaxEntries = 64;

    // The table, read from the list the first time it is asked for.
    [[nodiscard]] const LootTable& get_Table() {
        if (!parsed) Parse();
        return table;
    }

private:
    static const bool registered;

    // Splits the list at commas and each part at its first colon. "meat:3, hide, :2" gives meat
    // with weight 3 and hide with weight 1, and reports the last part because it has no item. A
    // faulty entry is skipped without losing the others.
    void Parse() {
        // Set before the reading, so that a list with errors is read and reported once and not on
        // each lookup.
        parsed = true;
        table.id = get_Id();
        std::string_view rest = entries;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view part = Trim(rest.substr(0, comma));
            // Without a further comma the rest becomes empty, which ends the loop after this part.
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            // Lets a trailing or doubled comma pass without an error.
            if (part.empty()) continue;
            // Tested before the next part is read, so a list of exactly 64 entries gives no error.
            // Parts that were left out don't count towards the limit.
            if (table.entries.size() == kMaxEntries) {
                engine::Debug::LogError("Loot table " + get_Id() + " lists more than " + std::to_string(kMaxEntries) +
                                        " entries; the rest are left out");
                return;
            }
            const std::size_t colon = part.find(':');
            LootEntry entry;
            entry.storeItemId = std::string(Trim(part.substr(0, colon)));
            if (colon != std::string_view::npos) {
                const std::string_view weight = Trim(part.substr(colon + 1));
                // from_chars doesn't skip leading blanks, hence the trim, and ignores the locale,
                // so the decimal sign is a point everywhere.
                const auto [end, error] = std::from_chars(weight.data(), weight.data() + weight.size(), entry.weight);
                // The end test refuses trailing text such as "3kg", and the finite test is needed
                // because from_chars accepts "inf" and "nan". A negative weight passes here, but
                // Pick never draws it.
                if (error != std::errc() || end != weight.data() + weight.size() || !std::isfinite(entry.weight)) {
                    engine::Debug::LogError("Loot table " + get_Id() + ": the weight of '" + std::string(part) +
                                            "' is not a number; the entry is left out");
                    continue;
                }
            }
            if (entry.storeItemId.empty()) {
                engine::Debug::LogError("Loot table " + get_Id() + ": an entry names no item; it is left out");
                continue;
            }
            table.entries.push_back(std::move(entry));
        }
    }
    // The result is a view into the given text, so it lives no longer than that text. The casts to
    // unsigned char matter, since isspace is undefined for negative char values.
    static std::string_view Trim(std::string_view text) {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        return text;
    }

    // The raw list as registered; Parse reads it once, so a change after the first lookup has no
    // effect on the table.
    std::string entries;
    bool parsed = false;
    LootTable table;
};

// The list is registered as plain text; splitting it waits for the first get_Table.
const bool LootTableRecord::registered = [] {
    engine::TypeRegistry::Register<LootTableRecord, ContentDefinition>("LootTableRecord")
        .Field("entries", &LootTableRecord::entries)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// Asks whether the database exists before reaching for the instance, so a lookup without one gives
// null.
ContentDefinition* GameDataRecord(std::string_view id) {
    if (id.empty() || !GameDatabase::get_Exists()) return nullptr;
    return GameDatabase::get_Instance().GetActorRecord(id);
}

// The values of the game data's actor record of the id, when it is of that kind.
template <class T>
const T* FromGameData(std::string_view id) {
    // The cast gives null both for an absent record and for one of another kind, so an id used by
    // a different kind counts as unknown.
    auto* record = dynamic_cast<ActorDataRecord<T>*>(GameDataRecord(id));
    return record != nullptr ? &record->get_Values() : nullptr;
}

}  // namespace

// Zones are keyed by the code in decimal, so code 3 is stored under "3", the same text
// GetZoneRecord searches for. As in the other Add calls, a second record with the same key
// replaces the first.
void ActorRecords::AddZoneRecord(ZoneRecord record) {
    std::string key = std::to_string(record.code);
    Table<ZoneRecord>().insert_or_assign(std::move(key), record);
}

// The key is copied out first because the record that holds it is then moved from. A record with
// an empty id is stored but can't be found, since Find turns empty ids away.
void ActorRecords::AddLootTable(LootTable record) {
    std::string key = record.id;
    Table<LootTable>().insert_or_assign(std::move(key), std::move(record));
}

// Keyed by the bare controller name; the look prefix belongs to the game data ids alone.
void ActorRecords::AddAnimatorLook(AnimatorLookDefinition record) {
    std::string key = record.name;
    Table<AnimatorLookDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddSpawnBehaviour(SpawnBehaviourDefinition record) {
    std::string key = record.id;
    Table<SpawnBehaviourDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddAnimatorTuning(AnimatorTuningDefinition record) {
    std::string key = record.name;
    Table<AnimatorTuningDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddActorHealth(ActorHealthDefinition record) {
    std::string key = record.get_Id();
    Table<ActorHealthDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddExplosionSettings(ExplosionSettings record) {
    std::string key = record.id;
    Table<ExplosionSettings>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddSpawnWave(SpawnWaveDefinition record) {
    std::string key = record.id;
    Table<SpawnWaveDefinition>().insert_or_assign(std::move(key), std::move(record));
}

// Empties the added records but leaves the game data alone, so later lookups fall back to it.
// Pointers got earlier from these tables must not be used after this.
void ActorRecords::Clear() {
    Table<ZoneRecord>().clear();
    Table<LootTable>().clear();
    Table<AnimatorLookDefinition>().clear();
    Table<SpawnBehaviourDefinition>().clear();
    Table<AnimatorTuningDefinition>().clear();
    Table<ActorHealthDefinition>().clear();
    Table<ExplosionSettings>().clear();
    Table<SpawnWaveDefinition>().clear();
}

// Always gives a usable record. The shared plain one keeps code 0 whatever code was asked for, so
// a caller should not read the code back from it.
const ZoneRecord& ActorRecords::GetZoneRecord(std::int32_t code) {
    static const ZoneRecord plain;
    if (const ZoneRecord* found = Find<ZoneRecord>(std::to_string(code))) return *found;
    // The range is tested after the table, so an added record may have a code outside it, while
    // NameOf gets only codes from 0 up to, but not including, kNoZone.
    if (code < 0 || code >= HitZoneNames::kNoZone) return plain;
    const std::string id = std::string(ZoneDataRecord::kIdPrefix) + HitZoneNames::NameOf(code);
    auto* record = dynamic_cast<ZoneDataRecord*>(GameDataRecord(id));
    return record != nullptr ? record->ValuesFor(code) : plain;
}

const LootTable* ActorRecords::GetLootTable(std::string_view id) {
    if (const LootTable* added = Find<LootTable>(id)) return added;
    auto* record = dynamic_cast<LootTableRecord*>(GameDataRecord(id));
    return record != nullptr ? &record->get_Table() : nullptr;
}

const AnimatorLookDefinition* ActorRecords::GetAnimatorLook(std::string_view name) {
    if (const AnimatorLookDefinition* added = Find<AnimatorLookDefinition>(name)) return added;
    // Needed before the prefix is put on, since "look_" alone would no longer count as an empty
    // id.
    if (name.empty()) return nullptr;
    return FromGameData<AnimatorLookDefinition>(std::string(kAnimatorLookIdPrefix) + std::string(name));
}

// Draws in two passes: one sums the positive weights, the other walks the entries and takes each
// weight off the draw. With weights 1 and 3 and a draw of 2.5, the first entry leaves 1.5, which
// is below 3, so the second is picked. The entry still belongs to the table.
const LootEntry* LootTable::Pick(std::string_view tableId) {
    const LootTable* table = ActorRecords::GetLootTable(tableId);
    if (table == nullptr) return nullptr;
    float total = 0.0f;
    for (const LootEntry& entry : table->entries) total += entry.weight > 0.0f ? entry.weight : 0.0f;
    if (total <= 0.0f) return nullptr;
    float draw = engine::Random::Range(0.0f, total);
    // Covers a draw equal to the total, or one that rounding carries past the end: the last entry
    // with a positive weight is then returned instead of null.
    const LootEntry* last = nullptr;
    for (const LootEntry& entry : table->entries) {
        if (entry.weight <= 0.0f) continue;
        last = &entry;
        if (draw < entry.weight) return &entry;
        draw -= entry.weight;
    }
    return last;
}

const SpawnBehaviourDefinition* ActorRecords::GetSpawnBehaviour(std::string_view id) {
    if (const SpawnBehaviourDefinition* added = Find<SpawnBehaviourDefinition>(id)) return added;
    return FromGameData<SpawnBehaviourDefinition>(id);
}

// Uses the bare controller name as the id, which is why a head look of the same controller needs
// its prefix.
const AnimatorTuningDefinition* ActorRecords::GetAnimatorTuning(std::string_view name) {
    if (const AnimatorTuningDefinition* added = Find<AnimatorTuningDefinition>(name)) return added;
    return FromGameData<AnimatorTuningDefinition>(name);
}

// Health records come from the database's own health lookup and not from the actor records, so
// neither a cast nor a key assignment is needed.
const ActorHealthDefinition* ActorRecords::GetActorHealth(std::string_view id) {
    if (const ActorHealthDefinition* added = Find<ActorHealthDefinition>(id)) return added;
    const GameDatabase* database = GameDatabase::FindInstance();
    return database != nullptr ? database->GetActorHealth(id) : nullptr;
}

const ExplosionSettings* ActorRecords::GetExplosionSettings(std::string_view id) {
    if (const ExplosionSettings* added = Find<ExplosionSettings>(id)) return added;
    return FromGameData<ExplosionSettings>(id);
}

const SpawnWaveDefinition* ActorRecords::GetSpawnWave(std::string_view id) {
    if (const SpawnWaveDefinition* added = Find<SpawnWaveDefinition>(id)) return added;
    return FromGameData<SpawnWaveDefinition>(id);
}

}  // namespace game
