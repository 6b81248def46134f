#include "store/WeaponDeliveries.h"

#include <algorithm>

#include "engine/Debug.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {
std::unique_ptr<WeaponDeliveries> instance;
}

void DeliveredWeapon::Serialize() {
    SerializeString("weaponId", weaponId, "");
    SerializableObject::Serialize();
}

WeaponDeliveries& WeaponDeliveries::get_Instance() {
    if (instance == nullptr) instance = std::make_unique<WeaponDeliveries>();
    return *instance;
}

void WeaponDeliveries::Reset() {
    instance.reset();
}

bool WeaponDeliveries::Start(const std::string& weaponId, float minutes) {
    if (weaponId.empty() || !(minutes > 0.0f) || Find(weaponId) != nullptr) return false;
    auto timer = std::make_unique<WeaponDeliveryTimer>(std::make_unique<DeliveredWeapon>(weaponId));
    if (!timer->Start(minutes)) return false;
    entries.push_back({weaponId, std::move(timer)});
    return true;
}

WeaponDeliveryTimer* WeaponDeliveries::Find(const std::string& weaponId) const {
    for (const Entry& entry : entries)
        if (entry.weaponId == weaponId && !entry.timer->get_IsClaimed()) return entry.timer.get();
    return nullptr;
}

int WeaponDeliveries::Update() {
    int claimed = 0;
    for (Entry& entry : entries) {
        entry.timer->Update();
        if (entry.timer->get_IsFinished() && Claim(entry)) ++claimed;
    }
    std::erase_if(entries, [](const Entry& entry) { return entry.timer->get_IsClaimed(); });
    return claimed;
}

bool WeaponDeliveries::FinishNow(const std::string& weaponId) {
    WeaponDeliveryTimer* timer = Find(weaponId);
    if (timer == nullptr || !timer->Finish()) return false;
    return Update() > 0;
}

bool WeaponDeliveries::Claim(Entry& entry) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) {
        engine::Debug::LogError("WeaponDeliveries: the delivery of '" + entry.weaponId +
                                "' finished without a profile; it waits to be claimed");
        return false;
    }
    std::unique_ptr<DeliveredWeapon> weapon;
    if (!entry.timer->Claim(weapon) || weapon == nullptr) return false;
    if (!profile->get_OwnedWeapons().Contains(weapon->get_WeaponId()))
        (void)profile->get_OwnedWeapons().AddWeapon(weapon->get_WeaponId());
    profile->set_IsDirty(true);
    return true;
}

}  // namespace game
