/*
 * Drives one module slot button of the store carousel by polling: each update derives maxed,
 * locked, hint and selected states from the shown upgrades, the player profile and the weapon
 * record. Nothing is cached between updates, so a changed grant, level or selection shows at the
 * next one. A click's data is likewise built only when the button asks for it.
 */
#include "store/CarrouselSlotButton.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "profile/PlayerProfile.h"
#include "store/CarrouselUpgrades.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"

namespace game {

const bool CarrouselSlotButton::registered = [] {
    engine::TypeRegistry::Register<CarrouselSlotButton, engine::MonoBehaviour>("CarrouselSlotButton")
        .Field("slotId", &CarrouselSlotButton::slotId)
        .Field("button", &CarrouselSlotButton::button)
        .Field("hintObject", &CarrouselSlotButton::hintObject)
        .Field("lockedObject", &CarrouselSlotButton::lockedObject)
        .Field("maxedObject", &CarrouselSlotButton::maxedObject);
    return true;
}();

void CarrouselSlotButton::Start() {
    // The getter can be called after this component is gone, so it tests a Ref at each call and
    // then yields empty data.
    engine::Ref<CarrouselSlotButton> self(this);
    if (VromiButton* own = button.get())
        own->set_ActionDataGetter([self] { return self ? self->GetActionData() : std::any(); });
}

void CarrouselSlotButton::Update() {
    const CarrouselUpgrades* upgrades = CarrouselUpgrades::get_Shown();
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // Until all three sources exist, the objects keep their last state.
    if (upgrades == nullptr || profile == nullptr || !GameDatabase::get_Exists()) return;
    const std::string weaponId = upgrades->get_Host().GetRequestWeaponId();
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(weaponId);
    const WeaponModuleSlot* slot = record != nullptr ? record->GetModuleSlot(slotId) : nullptr;
    VromiButton* own = button.get();
    // An unknown weapon or a slot it lacks shows as locked; returning here also keeps the null
    // slot from being read below.
    if (slot == nullptr) {
        ResourceUtils::SetActiveSafe(maxedObject.get(), false);
        ResourceUtils::SetActiveSafe(lockedObject.get(), true);
        ResourceUtils::SetActiveSafe(hintObject.get(), false);
        if (own != nullptr) {
            own->set_Disabled(true);
            own->set_Selected(false);
        }
        return;
    }
    const std::int32_t level = profile->GetModuleLevel(slotId, weaponId);
    const std::int32_t grants = upgrades->GetPendingGrantCount();
    // Pending grants switch the choice on an equipped weapon: with 0 grants only the rank slot is
    // available, with 1 or more only the other slots.
    const bool available =
        profile->IsWeaponEquipped(weaponId) && (slotId == CarrouselUpgrades::kRankSlot ? grants == 0 : grants > 0);
    // Levels are compared as option indexes: with last index 4, level 4 is maxed and level 3 is
    // not.
    const bool maxed = level == slot->get_LastOptionIndex();
    const bool blocked = maxed || !available;
    const std::int32_t selected = upgrades->GetSelectedSlotId();
    ResourceUtils::SetActiveSafe(maxedObject.get(), maxed);
    ResourceUtils::SetActiveSafe(lockedObject.get(), !available);
    // The hint needs an upgradable slot and a selected id of 0.
    ResourceUtils::SetActiveSafe(hintObject.get(), !blocked && selected == 0);
    if (own != nullptr) {
        own->set_Disabled(blocked);
        // Tests availability, not blocked, so a maxed slot can be disabled and still appear
        // selected.
        own->set_Selected(available && selected == slotId);
    }
}

}  // namespace game
