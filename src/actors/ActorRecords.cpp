#include "actors/ActorRecords.h"

#include <functional>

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

void ActorRecords::AddSpawnBehaviour(SpawnBehaviourDefinition record) {
    std::string key = record.id;
    Table<SpawnBehaviourDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddAnimatorTuning(AnimatorTuningDefinition record) {
    std::string key = record.name;
    Table<AnimatorTuningDefinition>().insert_or_assign(std::move(key), std::move(record));
}

void ActorRecords::AddActorHealth(ActorHealthDefinition record) {
    std::string key = record.id;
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
    Table<SpawnBehaviourDefinition>().clear();
    Table<AnimatorTuningDefinition>().clear();
    Table<ActorHealthDefinition>().clear();
    Table<ExplosionSettings>().clear();
    Table<SpawnWaveDefinition>().clear();
}

const SpawnBehaviourDefinition* ActorRecords::GetSpawnBehaviour(std::string_view id) {
    return Find<SpawnBehaviourDefinition>(id);
}

const AnimatorTuningDefinition* ActorRecords::GetAnimatorTuning(std::string_view name) {
    return Find<AnimatorTuningDefinition>(name);
}

const ActorHealthDefinition* ActorRecords::GetActorHealth(std::string_view id) {
    return Find<ActorHealthDefinition>(id);
}

const ExplosionSettings* ActorRecords::GetExplosionSettings(std::string_view id) {
    return Find<ExplosionSettings>(id);
}

const SpawnWaveDefinition* ActorRecords::GetSpawnWave(std::string_view id) { return Find<SpawnWaveDefinition>(id); }

}  // namespace game
