#pragma once

#include <string>
#include <utility>

#include "storage/ItemTimer.h"
#include "storage/SerializableObject.h"

namespace game {

// The gun a delivery timer hands out.
class DeliveredWeapon : public Ser::SerializableObject {
public:
    DeliveredWeapon() = default;
    explicit DeliveredWeapon(std::string weaponId_) : weaponId(std::move(weaponId_)) {}
    void Serialize() override;
    [[nodiscard]] const std::string& get_WeaponId() const { return weaponId; }

private:
    std::string weaponId;
};

// A paid gun on its way to the player; saved with the profile until claimed.
using WeaponDeliveryTimer = ItemTimer<DeliveredWeapon>;

}  // namespace game
