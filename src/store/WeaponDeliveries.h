#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "profile/WeaponDelivery.h"

namespace game {

class PlayerProfile;

// The player's running gun deliveries, one timer per weapon id, counting in
// minutes on the trusted clock. The timers are saved with the current player
// profile, so a paid delivery survives a restart; a finished one is claimed
// into the profile's owned guns. Without a profile nothing is delivered.
// Main thread only.
class WeaponDeliveries {
public:
    [[nodiscard]] static WeaponDeliveries& get_Instance();
    // Forgets the instance; the deliveries stay with their profile.
    static void Reset();

    // False when the weapon is already being delivered, the minutes are not
    // above 0 or no profile is loaded.
    bool Start(const std::string& weaponId, float minutes);
    // The delivery of the weapon that is not claimed yet, or null.
    [[nodiscard]] WeaponDeliveryTimer* Find(const std::string& weaponId) const;
    // Recomputes every delivery and claims the finished ones into the profile's
    // owned guns; answers how many were claimed.
    int Update();
    // Finishes the delivery at once and claims it; false without one.
    bool FinishNow(const std::string& weaponId);

private:
    static bool Claim(PlayerProfile& profile, WeaponDeliveryTimer& timer);
};

}  // namespace game
