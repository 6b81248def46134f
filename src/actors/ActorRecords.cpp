#include "actors/ActorRecords.h"

#include <functional>

#include "engine/Random.h"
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
    return Find<SpawnBehaviourDefinition>(id);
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
    return Find<ExplosionSettings>(id);
}

const SpawnWaveDefinition* ActorRecords::GetSpawnWave(std::string_view id) { return Find<SpawnWaveDefinition>(id); }

}  // namespace game
