/*
 * Keeps gun deliveries running on the timers held in the current player profile; this class stores
 * no deliveries of its own. Start adds a timer, Update recomputes them, claims the finished ones
 * into the owned guns and then removes what was claimed, and FinishNow ends one early and passes
 * through the same Update. Starting and claiming mark the profile dirty.
 */
#include "store/WeaponDeliveries.h"

#include <algorithm>
#include <memory>

#include "engine/Debug.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

std::unique_ptr<WeaponDeliveries> instance;

// Looked up afresh by each caller, so the list belongs to whichever profile is current at that
// moment; null without a profile.
std::vector<std::unique_ptr<WeaponDeliveryTimer>>* Timers() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    return profile != nullptr ? &profile->get_WeaponDeliveries().get_Items() : nullptr;
}

const std::string& WeaponOf(const WeaponDeliveryTimer& timer) {
    // Static, so that the reference returned for a timer without an item stays valid.
    static const std::string none;
    return timer.get_Item() != nullptr ? timer.get_Item()->get_WeaponId() : none;
}

}  // namespace

WeaponDeliveries& WeaponDeliveries::get_Instance() {
    if (instance == nullptr) instance = std::make_unique<WeaponDeliveries>();
    return *instance;
}

void WeaponDeliveries::Reset() { instance.reset(); }

bool WeaponDeliveries::Start(const std::string& weaponId, float minutes) {
    auto* timers = Timers();
    // Written as a negated comparison so that NaN minutes are refused along with zero and negative
    // ones.
    if (timers == nullptr || weaponId.empty() || !(minutes > 0.0f) || Find(weaponId) != nullptr) return false;
    auto timer = std::make_unique<WeaponDeliveryTimer>(std::make_unique<DeliveredWeapon>(weaponId));
    if (!timer->Start(minutes)) return false;
    timers->push_back(std::move(timer));
    PlayerProfile::get_Instance()->set_IsDirty(true);
    return true;
}

WeaponDeliveryTimer* WeaponDeliveries::Find(const std::string& weaponId) const {
    if (auto* timers = Timers())
        for (const auto& timer : *timers)
            if (timer != nullptr && !timer->get_IsClaimed() && WeaponOf(*timer) == weaponId) return timer.get();
    return nullptr;
}

int WeaponDeliveries::Update() {
    auto* timers = Timers();
    if (timers == nullptr) return 0;
    PlayerProfile& profile = *PlayerProfile::get_Instance();
    int claimed = 0;
    for (const auto& timer : *timers) {
        if (timer == nullptr) continue;
        timer->Update();
        if (timer->get_IsFinished() && Claim(profile, *timer)) ++claimed;
    }
    // Erasing waits until the loop is over, because removing entries inside it would invalidate
    // its iterators.
    std::erase_if(*timers, [](const auto& timer) { return timer == nullptr || timer->get_IsClaimed(); });
    return claimed;
}

bool WeaponDeliveries::FinishNow(const std::string& weaponId) {
    WeaponDeliveryTimer* timer = Find(weaponId);
    if (timer == nullptr || !timer->Finish()) return false;
    return Update() > 0;
}

bool WeaponDeliveries::Claim(PlayerProfile& profile, WeaponDeliveryTimer& timer) {
    std::unique_ptr<DeliveredWeapon> weapon;
    if (!timer.Claim(weapon) || weapon == nullptr) return false;
    if (weapon->get_WeaponId().empty()) {
        engine::Debug::LogError("WeaponDeliveries: a saved delivery names no weapon; it is dropped");
        return false;
    }
    // A gun that is owned already is not added twice, but its delivery still counts as claimed.
    if (!profile.get_OwnedWeapons().Contains(weapon->get_WeaponId()))
        (void)profile.get_OwnedWeapons().AddWeapon(weapon->get_WeaponId());
    profile.set_IsDirty(true);
    return true;
}

}  // namespace game
