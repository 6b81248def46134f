#pragma once

#include <cstdint>
#include <string>

namespace game {

// One group of a mission's targets, authored inside the mission record: which
// animal, how many, and where they are placed.
class MissionTargetEntry {
public:
    // A spawn-point name of this prefix followed by a number names a numbered placement.
    static constexpr const char* kNumberedPlacementPrefix = "spawn_";
    // The entry kind that makes its mission a kind-2 mission.
    static constexpr std::int32_t kKind2Entry = 2;

    // contents
    [[nodiscard]] std::int32_t get_EntryKind() const { return entryKind; }
    void set_EntryKind(std::int32_t value) { entryKind = value; }
    [[nodiscard]] const std::string& get_AnimalId() const { return animalId; }
    void set_AnimalId(std::string value) { animalId = std::move(value); }
    [[nodiscard]] std::int32_t get_Amount() const { return amount; }
    void set_Amount(std::int32_t value) { amount = value; }

    // placements
    [[nodiscard]] const std::string& get_PlacementName1() const { return placementName1; }
    // The spawn-point name.
    [[nodiscard]] const std::string& get_SpawnPointName() const { return spawnPointName; }
    void set_SpawnPointName(std::string value) { spawnPointName = std::move(value); }
    [[nodiscard]] const std::string& get_PlacementName3() const { return placementName3; }
    [[nodiscard]] const std::string& get_PlacementName4() const { return placementName4; }
    [[nodiscard]] const std::string& get_ExtraPlacementName() const { return extraPlacementName; }
    // The spawn behaviour and health records of the entry's actors (empty: none).
    [[nodiscard]] const std::string& get_BehaviourId() const { return behaviourId; }
    void set_BehaviourId(std::string value) { behaviourId = std::move(value); }
    // The spawn wave record that times the releases of a route entry (empty: none).
    [[nodiscard]] const std::string& get_WaveId() const { return waveId; }
    void set_WaveId(std::string value) { waveId = std::move(value); }
    // The spawn-point name starts with kNumberedPlacementPrefix.
    [[nodiscard]] bool HasNumberedPlacement() const;
    // The number after the prefix minus 1; -1 when the name is not longer than
    // the prefix, does not start with it, or the rest is not an integer.
    [[nodiscard]] std::int32_t GetPlacementNumber() const;

    // Which missions spawn the entry: kSpawnInTimedKinds only the timed
    // kill-count kinds, kSpawnInOtherKinds only the others, any other value every mission.
    static constexpr std::int32_t kSpawnInTimedKinds = 1;
    static constexpr std::int32_t kSpawnInOtherKinds = 2;
    [[nodiscard]] std::int32_t get_SpawnMode() const { return spawnMode; }
    void set_SpawnMode(std::int32_t value) { spawnMode = value; }
    // The place (x, y, z) and radius of the random placement used when nothing
    // else gives one; an entry without a radius has none.
    [[nodiscard]] bool get_HasFallbackPoint() const { return fallbackRadius > 0.0f; }
    [[nodiscard]] float get_FallbackX() const { return fallbackX; }
    [[nodiscard]] float get_FallbackY() const { return fallbackY; }
    [[nodiscard]] float get_FallbackZ() const { return fallbackZ; }
    [[nodiscard]] float get_FallbackRadius() const { return fallbackRadius; }
    // The sector in front of the player where an entry that names no placement
    // is put at random: yaw to the left and right of the view, nearest and
    // farthest distance (0: the game-wide defaults).
    [[nodiscard]] float get_SectorYawLeft() const { return sectorYawLeft; }
    [[nodiscard]] float get_SectorYawRight() const { return sectorYawRight; }
    [[nodiscard]] float get_SectorMinDistance() const { return sectorMinDistance; }
    [[nodiscard]] float get_SectorMaxDistance() const { return sectorMaxDistance; }

    // slot in the mission's target entry array
    [[nodiscard]] std::int32_t get_SlotIndex() const { return slotIndex; }
    // Written once: stores the index only while it is still -1.
    void SetSlotIndex(std::int32_t index);

private:
    static const bool registered;
    std::int32_t entryKind = 0;
    std::string animalId;
    std::int32_t amount = 0;
    std::string placementName1;
    std::string spawnPointName;
    std::string placementName3;
    std::string placementName4;
    std::string extraPlacementName;
    std::int32_t slotIndex = -1;
    std::string behaviourId;
    std::string waveId;
    std::int32_t spawnMode = 0;
    float fallbackX = 0.0f;
    float fallbackY = 0.0f;
    float fallbackZ = 0.0f;
    float fallbackRadius = 0.0f;
    float sectorYawLeft = 0.0f;
    float sectorYawRight = 0.0f;
    float sectorMinDistance = 0.0f;
    float sectorMaxDistance = 0.0f;
};

}  // namespace game
