#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

using WeaponDeliveryTimer = ItemTimer<DeliveredWeapon>;

// The player's running gun deliveries, one timer per weapon id, counting in
// minutes on the trusted clock. A finished delivery is claimed into the
// profile's owned guns. Main thread only.
class WeaponDeliveries {
public:
    [[nodiscard]] static WeaponDeliveries& get_Instance();
    // Forgets every delivery (a new run, tests).
    static void Reset();

    // False when the weapon is already being delivered or the minutes are not above 0.
    bool Start(const std::string& weaponId, float minutes);
    // The delivery of the weapon that is not claimed yet, or null.
    [[nodiscard]] WeaponDeliveryTimer* Find(const std::string& weaponId) const;
    // Recomputes every delivery and claims the finished ones into the profile's
    // owned guns; answers how many were claimed.
    int Update();
    // Finishes the delivery at once and claims it; false without one.
    bool FinishNow(const std::string& weaponId);

private:
    struct Entry {
        std::string weaponId;
        std::unique_ptr<WeaponDeliveryTimer> timer;
    };
    bool Claim(Entry& entry);
    std::vector<Entry> entries;
};

}  // namespace game
