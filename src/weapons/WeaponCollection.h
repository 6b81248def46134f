#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/ScrambledString.h"
#include "storage/SerializableList.h"
#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

// One owned gun: its weapon id and, per module slot (index = slot id - 1), the
// installed part option and the highest unlocked one; -1 means none. Both
// lists always hold at least kSlotCount values.
class OwnedWeapon : public Ser::SerializableObject {
public:
    static constexpr int kSlotCount = 18;

    OwnedWeapon();

    [[nodiscard]] std::string get_Id() const { return id.get_Value(); }
    // The id as stored: the same stored text and key always read as the same id.
    [[nodiscard]] const Ser::ScrambledString& get_StoredId() const { return id; }
    void set_Id(const std::string& value) { id.set_Value(value); }
    [[nodiscard]] std::vector<std::int32_t>& get_Installed() { return installed.get_Items(); }
    [[nodiscard]] const std::vector<std::int32_t>& get_Installed() const { return installed.get_Items(); }
    [[nodiscard]] std::vector<std::int32_t>& get_Unlocked() { return unlocked.get_Items(); }
    [[nodiscard]] const std::vector<std::int32_t>& get_Unlocked() const { return unlocked.get_Items(); }

    // Lowers each installed option past its slot's option count to the slot's
    // last option (-1 for a slot without options); nothing without a record.
    void ClampInstalled();

    void Serialize() override;

private:
    void Normalize();

    Ser::ScrambledString id;
    Ser::SerializableList<std::int32_t> installed;
    Ser::SerializableList<std::int32_t> unlocked;
    std::int32_t spare = -1;
};

// The guns the player owns, in the order they were added, with the number of
// guns acquired per mission location. Saved inside the player profile. Slots
// are module slot ids 1 to 18; ids compare exactly and the first match wins.
class WeaponCollection : public Ser::SerializableObject {
public:
    WeaponCollection() = default;

    // entries
    [[nodiscard]] int get_Count() const { return static_cast<int>(weapons.get_Items().size()); }
    // Empty when the index is out of range.
    [[nodiscard]] std::string GetIdAt(int index) const;
    // Null when the index is out of range.
    [[nodiscard]] const OwnedWeapon* GetWeaponAt(int index) const { return At(index); }
    // -1 when not owned.
    [[nodiscard]] int IndexOf(std::string_view weaponId) const;
    [[nodiscard]] bool Contains(std::string_view weaponId) const { return IndexOf(weaponId) != -1; }
    // Adds the gun when it is not owned: refreshes sale windows for it, counts
    // it at the current mission location, equips it into its weapon slot when
    // that slot is empty and marks the profile dirty. Owned guns change nothing.
    // Answers the gun's index.
    int AddWeapon(const std::string& weaponId);
    // The owned ids, in order.
    [[nodiscard]] std::vector<std::string> GetEnumerable() const;

    // per-location counts (0 for an empty or unknown location)
    [[nodiscard]] int GetAcquiredCount(std::string_view location) const;
    [[nodiscard]] int GetLocationCount(std::string_view location) const { return GetAcquiredCount(location); }
    void SetLocationCount(const std::string& location, int count);

    // part options; getters answer -1 for a gun not owned or a slot outside the list
    // Null when the index is out of range.
    [[nodiscard]] std::unique_ptr<std::vector<std::int32_t>> GetInstalledCopy(int index) const;
    // An empty list when the gun is not owned.
    [[nodiscard]] std::vector<std::int32_t> GetInstalledCopy(std::string_view weaponId) const;
    [[nodiscard]] int GetInstalled(int index, int slot) const;
    [[nodiscard]] int GetInstalled(std::string_view weaponId, int slot) const { return GetInstalled(IndexOf(weaponId), slot); }
    // Stores the option when the slot is in range; for an owned gun the
    // profile is marked dirty either way.
    void SetInstalled(int index, int slot, int option);
    void SetInstalled(std::string_view weaponId, int slot, int option) { SetInstalled(IndexOf(weaponId), slot, option); }
    [[nodiscard]] int GetUnlocked(int index, int slot) const;
    [[nodiscard]] int GetUnlocked(std::string_view weaponId, int slot) const { return GetUnlocked(IndexOf(weaponId), slot); }
    void SetUnlocked(int index, int slot, int option);
    void SetUnlocked(std::string_view weaponId, int slot, int option) { SetUnlocked(IndexOf(weaponId), slot, option); }
    // unlocked >= option; false for a gun not owned or a slot out of range.
    [[nodiscard]] bool HasUnlocked(int index, int slot, int option) const;

    // Rebuilds slot 17 of every owned gun's record from the profile's option
    // ids, then clamps every gun's installed options to its record's slots.
    void Validate();

    void Serialize() override;

private:
    [[nodiscard]] const OwnedWeapon* At(int index) const;
    [[nodiscard]] OwnedWeapon* At(int index);

    Ser::SerializableList<OwnedWeapon> weapons;
    Ser::SerializableMap<std::int32_t> acquiredByLocation;
};

}  // namespace game
