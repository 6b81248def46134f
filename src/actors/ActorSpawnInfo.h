#pragma once

#include <memory>
#include <string>

namespace game {

class AnimalDefinition;
class AnimalModelDefinition;

// One target slot of a mission objective as the actors read it: the animal,
// the id of its spawn behaviour and health records, the slot's index in its
// mission (-1 until set) and its placement name.
struct ObjectiveSlot {
    std::string animalId;
    std::string behaviourId;
    int index = -1;
    std::string placementName;

    [[nodiscard]] int get_Index() const { return index; }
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
    // resolved by the spawner
    [[nodiscard]] AnimalDefinition* get_Definition() const { return definition; }
    void set_Definition(AnimalDefinition* value) { definition = value; }
    [[nodiscard]] AnimalModelDefinition* get_Model() const { return model; }
    void set_Model(AnimalModelDefinition* value) { model = value; }

private:
    std::string definitionId;
    std::shared_ptr<ObjectiveSlot> slot;
    AnimalDefinition* definition = nullptr;
    AnimalModelDefinition* model = nullptr;
};

}  // namespace game
