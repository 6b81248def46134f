/*
 * Keeps the guns a player owns, with the installed and unlocked option of each slot, and counts
 * the guns acquired per location. Callers name a gun by its list index, which IndexOf and
 * AddWeapon return; At turns a bad index into null, and the accessors built on it then answer with
 * an empty value or do nothing. AddWeapon, SetInstalled and SetUnlocked mark the current profile
 * dirty, and adding a gun also reaches out to the store sales, the screens and the equipped slots.
 */
#include "weapons/WeaponCollection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "core/DebugAssert.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponModuleSlot.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/ListModel.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponSlotHelper.h"

namespace game {

namespace {

// The sales of the store items that sell this content, in the sales' order.
std::vector<StoreSaleDefinition*> SalesForContent(const GameDatabase& database, const std::string& contentId) {
    std::vector<StoreSaleDefinition*> found;
    if (contentId.empty()) return found;
    for (StoreSaleDefinition* sale : database.GetAllStoreSales()) {
        const StoreItemDefinition* item = sale != nullptr ? database.GetStoreItem(sale->get_StoreItemId()) : nullptr;
        if (item != nullptr && item->get_ContentId() == contentId) found.push_back(sale);
    }
    return found;
}

// Field names of the serialised form, used by the two Serialize methods below; a renamed key no
// longer matches data stored under the old one.
constexpr const char* kIdKey = "id";
constexpr const char* kInstalledKey = "installed";
constexpr const char* kUnlockedKey = "unlocked";
constexpr const char* kSpareKey = "spare";
constexpr const char* kWeaponsKey = "weapons";
constexpr const char* kAcquiredKey = "acquired";

// The current location scene name of the mission session; empty without one.
std::string CurrentLocation() {
    if (!AppRoot::get_Exists()) return {};
    const MissionSession* session = AppRoot::get_Instance()->get_MissionSession();
    return session == nullptr ? std::string() : session->get_LocationSceneName();
}

// Slots count from 1, so slot 1 reads element 0; slot 0 or one past the list gives -1, the same
// value the padding uses.
int SlotValue(const std::vector<std::int32_t>& values, int slot) {
    if (slot < 1 || slot > static_cast<int>(values.size())) return -1;
    return values[static_cast<std::size_t>(slot - 1)];
}

// Stores the option at a slot inside the list; other slots store nothing.
void StoreAt(std::vector<std::int32_t>& values, int slot, int option) {
    if (slot >= 1 && slot <= static_cast<int>(values.size())) values[static_cast<std::size_t>(slot - 1)] = option;
}

}  // namespace

// ---------------------------------------------------------------------------
// OwnedWeapon

OwnedWeapon::OwnedWeapon() { Normalize(); }

// Pads both lists with -1 up to kSlotCount, so that each slot has an element to store into;
// StoreAt ignores slots beyond the list. Longer lists keep their extra entries.
void OwnedWeapon::Normalize() {
    for (std::vector<std::int32_t>* values : {&installed.get_Items(), &unlocked.get_Items()}) {
        if (values->size() < static_cast<std::size_t>(kSlotCount)) values->resize(kSlotCount, -1);
    }
}

// An installed index must stay below the slot's option count: with 3 options an installed 5
// becomes 2, and with 0 options an installed 0 becomes -1. Nothing changes without the database or
// a weapon record, and the unlocked list is not touched.
void OwnedWeapon::ClampInstalled() {
    if (!GameDatabase::get_Exists()) return;
    const WeaponRecord* record = GameDatabase::get_Instance().GetWeapon(get_Id());
    if (record == nullptr) return;
    std::vector<std::int32_t>& values = installed.get_Items();
    const std::size_t count = std::min(values.size(), static_cast<std::size_t>(kSlotCount));
    for (std::size_t i = 0; i < count; ++i) {
        const WeaponModuleSlot* slot = record->GetModuleSlot(static_cast<int>(i) + 1);
        if (slot != nullptr && values[i] >= slot->get_OptionCount()) values[i] = slot->get_OptionCount() - 1;
    }
}

void OwnedWeapon::Serialize() {
    SerializeObject(kIdKey, &id);
    SerializeObject(kInstalledKey, &installed);
    SerializeObject(kUnlockedKey, &unlocked);
    SerializeInt(kSpareKey, spare, -1);
    // A shorter saved list is padded after the storing run only.
    if (!get_IsValidating()) Normalize();
    SerializableObject::Serialize();
}

// ---------------------------------------------------------------------------
// WeaponCollection

const OwnedWeapon* WeaponCollection::At(int index) const {
    const auto& items = weapons.get_Items();
    // Covers the -1 of IndexOf too, so its result can be passed straight in.
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)].get();
}

OwnedWeapon* WeaponCollection::At(int index) {
    // The cast is valid because this overload runs on a non-const collection; it keeps the range
    // check in one place.
    return const_cast<OwnedWeapon*>(static_cast<const WeaponCollection*>(this)->At(index));
}

std::string WeaponCollection::GetIdAt(int index) const {
    const OwnedWeapon* weapon = At(index);
    return weapon == nullptr ? std::string() : weapon->get_Id();
}

int WeaponCollection::IndexOf(std::string_view weaponId) const {
    const auto& items = weapons.get_Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->get_Id() == weaponId) return static_cast<int>(i);
    }
    return -1;
}

int WeaponCollection::AddWeapon(const std::string& weaponId) {
    const int owned = IndexOf(weaponId);
    // A gun that is already owned leaves everything as it is: no sale is closed, no location count
    // raised and no dirty mark set.
    if (owned != -1) return owned;
    auto weapon = std::make_unique<OwnedWeapon>();
    weapon->set_Id(weaponId);
    weapons.get_Items().push_back(std::move(weapon));
    const int index = get_Count() - 1;
    // The screens' weapon lists are rebuilt; the sales of the gun close for good, since an owned
    // gun is not sold again.
    ListModel::get_Shared().Refresh();
    if (GameDatabase::get_Exists())
        for (StoreSaleDefinition* sale : SalesForContent(GameDatabase::get_Instance(), weaponId)) sale->Close();
    // During a new profile's set-up there is no mission session yet: no count.
    const std::string location = CurrentLocation();
    // A location without a count reads as 0, so the first gun acquired there stores 1.
    if (!location.empty()) SetLocationCount(location, GetAcquiredCount(location) + 1);
    if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) layout->OnWeaponAdded();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr && GameDatabase::get_Exists()) {
        if (const WeaponDefinition* definition = GameDatabase::get_Instance().GetWeaponDefinition(weaponId)) {
            const int slot = PlayerShooter::SlotForCategory(definition->get_Class());
            // Fills the slot only when it is empty, so a new gun does not push out the one the
            // player carries. The gun is already in the list when EquipWeapon runs.
            if (profile->GetEquippedWeaponId(slot).empty()) (void)profile->EquipWeapon(weaponId);
        }
    }
    PlayerProfile::MarkCurrentDirty();
    return index;
}

std::vector<std::string> WeaponCollection::GetEnumerable() const {
    std::vector<std::string> ids;
    ids.reserve(weapons.get_Items().size());
    for (const auto& weapon : weapons.get_Items()) ids.push_back(weapon->get_Id());
    return ids;
}

int WeaponCollection::GetAcquiredCount(std::string_view location) const {
    if (location.empty()) return 0;
    for (const auto& [key, count] : acquiredByLocation.get_Items()) {
        if (key == location) return count;
    }
    return 0;
}

void WeaponCollection::SetLocationCount(const std::string& location, int count) {
    if (location.empty()) return;
    acquiredByLocation.Set(location, count);
}

// Null here means no such gun, while the overload by id returns an empty list for the same case.
// Both return copies, so changing the result does not touch the stored gun.
std::unique_ptr<std::vector<std::int32_t>> WeaponCollection::GetInstalledCopy(int index) const {
    const OwnedWeapon* weapon = At(index);
    if (weapon == nullptr) return nullptr;
    return std::make_unique<std::vector<std::int32_t>>(weapon->get_Installed());
}

std::vector<std::int32_t> WeaponCollection::GetInstalledCopy(std::string_view weaponId) const {
    const OwnedWeapon* weapon = At(IndexOf(weaponId));
    return weapon == nullptr ? std::vector<std::int32_t>() : weapon->get_Installed();
}

// A result of -1 has several readings: an unknown gun, a slot outside the list, or a stored -1.
int WeaponCollection::GetInstalled(int index, int slot) const {
    const OwnedWeapon* weapon = At(index);
    return weapon == nullptr ? -1 : SlotValue(weapon->get_Installed(), slot);
}

void WeaponCollection::SetInstalled(int index, int slot, int option) {
    OwnedWeapon* weapon = At(index);
    if (weapon == nullptr) return;
    DebugAssert::Assert(option >= -1, "WeaponCollection: installed option below -1");
    // A slot outside the list stores nothing, yet the refresh and the dirty mark below still
    // happen.
    StoreAt(weapon->get_Installed(), slot, option);
    ListModel::get_Shared().Refresh();
    PlayerProfile::MarkCurrentDirty();
}

int WeaponCollection::GetUnlocked(int index, int slot) const {
    const OwnedWeapon* weapon = At(index);
    return weapon == nullptr ? -1 : SlotValue(weapon->get_Unlocked(), slot);
}

void WeaponCollection::SetUnlocked(int index, int slot, int option) {
    OwnedWeapon* weapon = At(index);
    if (weapon == nullptr) return;
    // A lower value replaces a higher one as well, which takes back the options above it. The
    // screens' lists are not refreshed here.
    StoreAt(weapon->get_Unlocked(), slot, option);
    PlayerProfile::MarkCurrentDirty();
}

bool WeaponCollection::HasUnlocked(int index, int slot, int option) const {
    const OwnedWeapon* weapon = At(index);
    if (weapon == nullptr) return false;
    const int unlocked = SlotValue(weapon->get_Unlocked(), slot);
    // The stored value stands for itself and the options below it: with 2 stored, options 0 to 2
    // pass and 3 fails. The slot test is needed because SlotValue gives -1 for a bad slot, which
    // would otherwise pass for option -1.
    return slot >= 1 && slot <= static_cast<int>(weapon->get_Unlocked().size()) && unlocked >= option;
}

void WeaponCollection::Validate() {
    WeaponSlotHelper::RefreshSlot17();
    // Brings installed options back into the range of the loaded game data; the profile is not
    // marked dirty here.
    for (auto& weapon : weapons.get_Items()) weapon->ClampInstalled();
}

void WeaponCollection::Serialize() {
    SerializeObject(kWeaponsKey, &weapons);
    SerializeObject(kAcquiredKey, &acquiredByLocation);
    SerializableObject::Serialize();
}

}  // namespace game
