#include "actors/ActorRecords.h"

#include <functional>

#include "app/DataMemberCategoryAttribute.h"
#include "app/GameDataTables.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"

namespace game {

namespace {

template <class T>
std::map<std::string, T, std::less<>>& Table() {
    static std::map<std::string, T, std::less<>> table;
    return table;
}

template <class T>
const T* Find(std::string_view id) {
    if (id.empty()) return nullptr;
    const auto& table = Table<T>();
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace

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

namespace {

// The values of the game data's actor record of the id, when it is of that kind.
template <class T>
const T* FromGameData(std::string_view id) {
    if (id.empty() || !GameDatabase::get_Exists()) return nullptr;
    auto* record = dynamic_cast<ActorDataRecord<T>*>(GameDatabase::get_Instance().GetActorRecord(id));
    return record != nullptr ? &record->get_Values() : nullptr;
}

}  // namespace

void ActorRecords::AddZoneRecord(ZoneRecord record) {
    std::string key = std::to_string(record.code);
    Table<ZoneRecord>().insert_or_assign(std::move(key), record);
}

void ActorRecords::AddLootTable(LootTable record) {
    std::string key = record.id;
    Table<LootTable>().insert_or_assign(std::move(key), std::move(record));
}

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

const ZoneRecord& ActorRecords::GetZoneRecord(std::int32_t code) {
    static const ZoneRecord plain;
    const ZoneRecord* found = Find<ZoneRecord>(std::to_string(code));
    return found != nullptr ? *found : plain;
}

const LootTable* ActorRecords::GetLootTable(std::string_view id) { return Find<LootTable>(id); }

const AnimatorLookDefinition* ActorRecords::GetAnimatorLook(std::string_view name) {
    return Find<AnimatorLookDefinition>(name);
}

const LootEntry* LootTable::Pick(std::string_view tableId) {
    const LootTable* table = ActorRecords::GetLootTable(tableId);
    if (table == nullptr) return nullptr;
    float total = 0.0f;
    for (const LootEntry& entry : table->entries) total += entry.weight > 0.0f ? entry.weight : 0.0f;
    if (total <= 0.0f) return nullptr;
    float draw = engine::Random::Range(0.0f, total);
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

const AnimatorTuningDefinition* ActorRecords::GetAnimatorTuning(std::string_view name) {
    return Find<AnimatorTuningDefinition>(name);
}

const ActorHealthDefinition* ActorRecords::GetActorHealth(std::string_view id) {
    if (const ActorHealthDefinition* added = Find<ActorHealthDefinition>(id)) return added;
    const GameDatabase* database = GameDatabase::FindInstance();
    return database != nullptr ? database->GetActorHealth(id) : nullptr;
}

const ExplosionSettings* ActorRecords::GetExplosionSettings(std::string_view id) {
    if (const ExplosionSettings* added = Find<ExplosionSettings>(id)) return added;
    return FromGameData<ExplosionSettings>(id);
}

const SpawnWaveDefinition* ActorRecords::GetSpawnWave(std::string_view id) { return Find<SpawnWaveDefinition>(id); }

}  // namespace game
