/*
 * Passes the weapon id, then the base class's fields, through serialization.
 */
#include "profile/WeaponDelivery.h"

namespace game {

void DeliveredWeapon::Serialize() {
    SerializeString("weaponId", weaponId, "");
    SerializableObject::Serialize();
}

}  // namespace game
