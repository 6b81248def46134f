#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <string_view>

namespace game {

class AnimalDefinition;
class AnimalModelDefinition;
class WeightedActorSpawnDefinition;

// One target slot of a mission objective as the actors read it: the animal,
// the id of its spawn behaviour and health records, the slot's index in its
// mission (-1 until set) and its placement name.
struct ObjectiveSlot {
    // A rider slot's placement name: the prefix and its vehicle's slot number.
    static constexpr std::string_view kRiderPrefix = "rider";

    std::string animalId;
    std::string behaviourId;
    int index = -1;
    std::string placementName;
    // who places the slot's actors, the mission set-up or the path planner
    int role = 0;
    int count = 0;
    std::string waypointNames;  // comma-separated level object names
    std::string endPointName;
    float sectorYawLeft = 0.0f;
    float sectorYawRight = 0.0f;
    float sectorMinDistance = 0.0f;
    float sectorMaxDistance = 0.0f;
    std::string waveId;

    [[nodiscard]] int get_Index() const { return index; }
    [[nodiscard]] bool HasRiderPrefix() const { return placementName.starts_with(kRiderPrefix); }
    // The vehicle's slot index (the number after the prefix, less 1), or -1.
    [[nodiscard]] int GetRiderVehicleIndex() const {
        if (!HasRiderPrefix()) return -1;
        int number = 0;
        const char* first = placementName.data() + kRiderPrefix.size();
        const char* last = placementName.data() + placementName.size();
        const auto [end, error] = std::from_chars(first, last, number);
        return error == std::errc() && end != first ? number - 1 : -1;
    }
};

// What the spawner is to build: a definition id, or an objective slot that
// every actor built from it keeps.
class ActorSpawnInfo {
public:
    explicit ActorSpawnInfo(std::string definitionId) : definitionId(std::move(definitionId)) {}
    explicit ActorSpawnInfo(std::shared_ptr<ObjectiveSlot> slot)
        : definitionId(slot != nullptr ? slot->animalId : std::string()), slot(std::move(slot)) {}

    [[nodiscard]] const std::string& get_DefinitionId() const { return definitionId; }
    [[nodiscard]] ObjectiveSlot* get_Slot() const { return slot.get(); }
    // The weighted spawn record it was picked by, or null.
    [[nodiscard]] const WeightedActorSpawnDefinition* get_SpawnRecord() const { return spawnRecord; }
    void set_SpawnRecord(const WeightedActorSpawnDefinition* value) { spawnRecord = value; }
    // resolved by the spawner
    [[nodiscard]] AnimalDefinition* get_Definition() const { return definition; }
    void set_Definition(AnimalDefinition* value) { definition = value; }
    [[nodiscard]] AnimalModelDefinition* get_Model() const { return model; }
    void set_Model(AnimalModelDefinition* value) { model = value; }

private:
    std::string definitionId;
    std::shared_ptr<ObjectiveSlot> slot;
    const WeightedActorSpawnDefinition* spawnRecord = nullptr;
    AnimalDefinition* definition = nullptr;
    AnimalModelDefinition* model = nullptr;
};

}  // namespace game
