#pragma once

#include <memory>
#include <string>

namespace game {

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

private:
    std::string definitionId;
    std::shared_ptr<ObjectiveSlot> slot;
};

}  // namespace game
