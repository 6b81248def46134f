#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// One choice of a weighted spawn list: the list it belongs to, the animal it
// spawns and its weight at the list's two ends (the pick blends them).
class WeightedActorSpawnDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_ListKey() const { return listKey; }
    void set_ListKey(std::string value) { listKey = std::move(value); }
    [[nodiscard]] const std::string& get_AnimalId() const { return animalId; }
    void set_AnimalId(std::string value) { animalId = std::move(value); }
    [[nodiscard]] std::int32_t get_StartWeight() const { return startWeight; }
    [[nodiscard]] std::int32_t get_EndWeight() const { return endWeight; }
    void SetWeights(std::int32_t start, std::int32_t end) {
        startWeight = start;
        endWeight = end;
    }
    // start + (end - start) x t
    [[nodiscard]] float GetWeightAt(float t) const {
        return static_cast<float>(startWeight) + static_cast<float>(endWeight - startWeight) * t;
    }

private:
    static const bool registered;
    std::string listKey;
    std::string animalId;
    std::int32_t startWeight = 1;
    std::int32_t endWeight = 1;
};

}  // namespace game
