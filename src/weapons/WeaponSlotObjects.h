#pragma once

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// The fourteen mount points of a gun model, found by child name; a point the
// model lacks is the model's root. Modules hang their part models under them.
class WeaponSlotObjects {
public:
    static constexpr int kMountCount = 14;
    static constexpr int kNoMount = 14;
    // The child names searched for; 10 and 11 are one name.
    static const std::array<std::string, kMountCount> kNames;
    // The prefab placed as mount 13 when the model has none.
    static constexpr const char* kDefaultMountPrefab = "Weapons/DefaultMount";

    WeaponSlotObjects() = default;
    void Fill(engine::GameObject* object);
    // Mount `index` (asserts 0 <= index < 14; null outside).
    [[nodiscard]] engine::Transform* GetObject(int index) const;
    // Whether the mount was found on the model (or made, for mount 13).
    [[nodiscard]] bool HasObject(int index) const;
    // The mount of a module slot: 1 for 2, 0 for 4, 2 for 7, 7 for 9, 6 for 10,
    // 12 for 11, 4 for 12, 3 for 13, 5 for 14, 13 for 17; 14 (none) otherwise.
    [[nodiscard]] static int MountIndexOfSlot(int slot);

private:
    std::array<engine::Ref<engine::Transform>, kMountCount> mounts{};
    std::array<bool, kMountCount> found{};
};

}  // namespace game
