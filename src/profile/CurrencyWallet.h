#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "storage/SerializableMap.h"
#include "storage/SerializableObject.h"

namespace game {

class PurchaseInfo;
class StoreItemDefinition;

// The player's balances of the wallet items (currencies and countable goods),
// by item id, with the totals ever earned and spent of each. Ids compare
// exactly; every sum saturates at the 64-bit maximum. Saved inside the player
// profile; every change marks the current profile dirty.
class CurrencyWallet : public Ser::SerializableObject {
public:
    // The saved form's version; shares its key with the profile's version.
    static constexpr std::int32_t kFormatVersion = 1;
    static constexpr const char* kVersionKey = "version";
    // The earning reason that analytics never reports.
    static constexpr int kUnreportedReason = 5;

    // lookups: -1 for the empty id, 0 for an id without an entry
    [[nodiscard]] std::int64_t GetBalance(std::string_view currencyId) const;
    [[nodiscard]] std::int64_t GetTotalEarned(std::string_view currencyId) const;
    [[nodiscard]] std::int64_t GetTotalSpent(std::string_view currencyId) const;
    // Whether the balances hold an entry for the id (an entry of 0 counts).
    [[nodiscard]] bool HasCurrency(std::string_view currencyId) const;
    [[nodiscard]] std::unordered_map<std::string, std::int64_t> GetBalancesCopy() const;
    // The balances as stored, in the order their entries were made.
    [[nodiscard]] const std::vector<std::pair<std::string, std::int64_t>>& get_BalanceEntries() const {
        return balances.get_Items();
    }
    // False below 0; true for 0 whatever the id; else balance >= amount.
    [[nodiscard]] bool CanAfford(std::string_view currencyId, std::int64_t amount) const;

    // changes
    // Adds a positive amount to the balance and the earned total (an empty id
    // stores nothing), reports the earning through the profile and marks it
    // dirty. Amounts below 1 do nothing at all. `source` is the store item
    // whose content this is, or null; analytics reports its sale in force.
    void Add(std::string_view currencyId, std::int64_t amount, int reason, int detail,
             const StoreItemDefinition* source);
    void AddWithReason(std::string_view currencyId, std::int64_t amount, int reason,
                       const StoreItemDefinition* source) {
        Add(currencyId, amount, reason, reason, source);
    }
    // Refuses (false, nothing changed) a negative amount or one above the balance.
    bool Spend(std::string_view currencyId, std::int64_t amount);
    // Spends the cost of the purchase and reports it; false when refused.
    bool ApplyPurchase(const PurchaseInfo* info);
    void RecordSpent(std::string_view currencyId, std::int64_t amount);
    void ResetBalance(std::string_view currencyId);
    void ClearBalances();
    void ResetTotalSpent(std::string_view currencyId);
    void ClearTotalSpent();

    void Serialize() override;

private:
    using Map = Ser::SerializableMap<std::int64_t>;
    [[nodiscard]] static std::int64_t Lookup(const Map& map, std::string_view currencyId);
    static void AddSaturating(Map& map, std::string_view currencyId, std::int64_t amount);
    static void ResetEntry(Map& map, std::string_view currencyId);
    void ReadLegacyMap(const std::string& key, Map& target);

    Map balances;
    Map earned;
    Map spent;
    std::int32_t version = kFormatVersion;
};

}  // namespace game
