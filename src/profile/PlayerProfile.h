#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/OrderedMap.h"
#include "profile/CurrencyWallet.h"
#include "weapons/WeaponCollection.h"

namespace game {

class ContentDefinition;

// The player's state as the game-data records read and change it: wallet,
// owned weapons, the ids the player holds (finished missions, unlocks,
// purchases), play-time keyed timers and the switches the store reads. One
// profile is current at a time; changes mark it dirty so that the next
// periodic save writes it.
class PlayerProfile {
public:
    // instance
    // The current profile, or null before one is installed.
    [[nodiscard]] static PlayerProfile* get_Instance();
    // Makes `profile` current (null clears it); the caller keeps ownership.
    static void SetInstance(PlayerProfile* profile);

    // saving
    [[nodiscard]] bool get_IsDirty() const { return dirty; }
    void set_IsDirty(bool value) { dirty = value; }

    // parts
    [[nodiscard]] CurrencyWallet& get_Wallet() { return wallet; }
    [[nodiscard]] WeaponCollection& get_OwnedWeapons() { return ownedWeapons; }

    // held ids
    [[nodiscard]] bool ContainsId(std::string_view id) const;
    // False for null.
    [[nodiscard]] bool ContainsDefinition(const ContentDefinition* definition) const;
    // Adds the id (the empty id is ignored) and marks the profile dirty when it is new.
    void AddId(const std::string& id);

    // play time and the timers keyed by text
    [[nodiscard]] float get_PlayTimeSeconds() const { return playTimeSeconds; }
    void AddPlayTime(float seconds);
    [[nodiscard]] bool HasTimedKey(std::string_view key) const;
    // Stores the current play time under the key unless the key is empty or held.
    void StartTimedKey(const std::string& key);
    // Play time since the key was started (at least 0); 0 when the key is not held.
    [[nodiscard]] float GetTimedKeyElapsed(std::string_view key) const;
    void RemoveTimedKey(std::string_view key);

    // store switches and spending
    [[nodiscard]] bool get_SalesRestricted() const { return salesRestricted; }
    void set_SalesRestricted(bool value) { salesRestricted = value; }
    [[nodiscard]] bool get_ProgressFlag() const { return progressFlag; }
    void SetProgressFlag(bool value);
    // Adds a real-money spend in cents (negative amounts are ignored).
    void RecordRealMoneySpend(std::int64_t cents);
    // Whole currency units: (total cents + 1) / 100, truncated.
    [[nodiscard]] std::int64_t get_RealMoneySpentWhole() const { return (realMoneyCents + 1) / 100; }

private:
    bool dirty = false;
    CurrencyWallet wallet;
    WeaponCollection ownedWeapons;
    std::unordered_set<std::string> ids;
    float playTimeSeconds = 0.0f;
    OrderedMap<std::string, float> timedKeys;  // play time at start; removed keys are erased by rebuilding
    bool salesRestricted = false;
    bool progressFlag = false;
    std::int64_t realMoneyCents = 0;
};

}  // namespace game
