/*
 * Keeps a balance, a total earned and a total spent for each currency id, as 64-bit counts that
 * stop at the maximum instead of wrapping. Add raises the first two; Spend lowers the balance and
 * raises the third. Both update the maps first, then dispatch a rule record while the application
 * root exists, and mark the current profile dirty. ApplyPurchase pays through Spend before it
 * reports. Serialize stores the three maps behind a version number that selects how they are read.
 */
#include "profile/CurrencyWallet.h"

#include <limits>

#include "app/AppRoot.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "services/PlayerActionRouter.h"

namespace game {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr const char* kBalancesKey = "balances";
constexpr const char* kEarnedKey = "earned";
constexpr const char* kSpentKey = "spent";

// The result points into the map, so use it before changing the map. Null tells a currency without
// an entry from one whose amount is 0.
const std::int64_t* FindIn(const Ser::SerializableMap<std::int64_t>& map, std::string_view id) {
    for (const auto& [key, value] : map.get_Items())
        if (key == id) return &value;
    return nullptr;
}

}  // namespace

// An empty id gives -1 and an id without an entry gives 0, so callers can tell an invalid id from
// an empty purse.
std::int64_t CurrencyWallet::Lookup(const Map& map, std::string_view currencyId) {
    if (currencyId.empty()) return -1;
    const std::int64_t* value = FindIn(map, currencyId);
    return value == nullptr ? 0 : *value;
}

void CurrencyWallet::AddSaturating(Map& map, std::string_view currencyId, std::int64_t amount) {
    if (currencyId.empty()) return;
    const std::int64_t current = Lookup(map, currencyId);
    // A negative amount is left as it is; going on would also overflow the subtraction below.
    if (current < 0) return;
    // Adds only what still fits: with 5 left below the maximum, adding 20 adds 5. A zero amount
    // still creates a missing entry.
    map.Set(std::string(currencyId), current + std::min(amount, kMax - current));
}

std::int64_t CurrencyWallet::GetBalance(std::string_view currencyId) const { return Lookup(balances, currencyId); }
std::int64_t CurrencyWallet::GetTotalEarned(std::string_view currencyId) const { return Lookup(earned, currencyId); }
std::int64_t CurrencyWallet::GetTotalSpent(std::string_view currencyId) const { return Lookup(spent, currencyId); }

bool CurrencyWallet::HasCurrency(std::string_view currencyId) const { return FindIn(balances, currencyId) != nullptr; }

std::unordered_map<std::string, std::int64_t> CurrencyWallet::GetBalancesCopy() const {
    std::unordered_map<std::string, std::int64_t> copy;
    for (const auto& [key, value] : balances.get_Items()) copy.emplace(key, value);
    return copy;
}

bool CurrencyWallet::CanAfford(std::string_view currencyId, std::int64_t amount) const {
    if (amount < 0) return false;
    // Zero is affordable in any currency, even for an empty id, whose balance reads as -1.
    if (amount == 0) return true;
    return GetBalance(currencyId) >= amount;
}

void CurrencyWallet::Add(std::string_view currencyId, std::int64_t amount, int reason, int detail,
                         const StoreItemDefinition* source) {
    if (amount < 1) return;
    // The balance and the total change before anything is reported, so a handler that reads this
    // wallet sees the new amounts.
    AddSaturating(balances, currencyId, amount);
    AddSaturating(earned, currencyId, amount);
    // Reports carry 32 bits: earning 3,000,000,000 adds the full amount to the wallet but is
    // reported as 2,147,483,647.
    const auto reported = static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The rule record goes out only while the application root exists.
    if (AppRoot::get_Exists())
        PlayerActionRouter::Dispatch(CurrencyEarnedRuleContext(reported, std::string(currencyId), reason),
                                     std::any(profile));
    if (profile != nullptr) profile->ReportCurrencyEarned(std::string(currencyId), reported, reason, detail, source);
    PlayerProfile::MarkCurrentDirty();
}

bool CurrencyWallet::Spend(std::string_view currencyId, std::int64_t amount) {
    if (amount < 0) return false;
    // The test for a positive amount lets a zero spend succeed even for an empty id, whose balance
    // of -1 would otherwise refuse it.
    if (amount > 0 && amount > GetBalance(currencyId)) return false;
    const std::int64_t balance = GetBalance(currencyId);
    // The check above ensures that a non-negative balance cannot drop below zero here. Spending 0
    // of an unknown currency stores an entry of 0, after which HasCurrency is true.
    if (balance >= 0 && !currencyId.empty()) balances.Set(std::string(currencyId), balance - amount);
    RecordSpent(currencyId, amount);
    const auto reported = static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
    if (AppRoot::get_Exists())
        PlayerActionRouter::Dispatch(CurrencySpentRuleContext(reported, std::string(currencyId)),
                                     std::any(PlayerProfile::get_Instance()));
    PlayerProfile::MarkCurrentDirty();
    return true;
}

bool CurrencyWallet::ApplyPurchase(const PurchaseInfo* info) {
    if (info == nullptr) return false;
    // A refused payment returns before the report, with the wallet unchanged. A cost of 0 passes
    // and is reported like any other purchase.
    if (!Spend(info->get_Cost().get_Id(), static_cast<std::int64_t>(info->get_Cost().get_Count()))) return false;
    if (PlayerProfile* profile = PlayerProfile::get_Instance()) profile->ReportPurchase(info);
    return true;
}

void CurrencyWallet::RecordSpent(std::string_view currencyId, std::int64_t amount) {
    if (amount >= 0) AddSaturating(spent, currencyId, amount);
    PlayerProfile::MarkCurrentDirty();
}

void CurrencyWallet::ResetEntry(Map& map, std::string_view currencyId) {
    if (currencyId.empty()) return;
    // The entry is set to 0, not removed, so HasCurrency stays true after a reset, and an unknown
    // id gains no entry. Clearing a whole map does remove the entries.
    if (FindIn(map, currencyId) != nullptr) map.Set(std::string(currencyId), 0);
    PlayerProfile::MarkCurrentDirty();
}

void CurrencyWallet::ResetBalance(std::string_view currencyId) { ResetEntry(balances, currencyId); }

void CurrencyWallet::ClearBalances() {
    balances.get_Items().clear();
    PlayerProfile::MarkCurrentDirty();
}

void CurrencyWallet::ResetTotalSpent(std::string_view currencyId) { ResetEntry(spent, currencyId); }

void CurrencyWallet::ClearTotalSpent() {
    spent.get_Items().clear();
    PlayerProfile::MarkCurrentDirty();
}

void CurrencyWallet::ReadLegacyMap(const std::string& key, Map& target) {
    Ser::SerializableMap<std::int32_t> legacy;
    SerializeObject(key, &legacy);
    // Validation stops after reading the old data and before the clear, so it leaves the wallet's
    // present contents alone.
    if (get_IsValidating()) return;
    target.get_Items().clear();
    for (const auto& [id, value] : legacy.get_Items()) {
        // A negative 32-bit total was an overflow: it reads as the 32-bit maximum.
        const std::int64_t widened = value >= 0 ? value : std::numeric_limits<std::int32_t>::max();
        // If an id occurs twice in the old data, the first value is kept.
        if (FindIn(target, id) == nullptr) target.Set(id, widened);
    }
}

void CurrencyWallet::Serialize() {
    if (get_IsWriting()) version = kFormatVersion;
    // The version has to be handled before the maps, because both formats use the same three keys
    // and only this number tells 32-bit values from 64-bit ones.
    SerializeInt(kVersionKey, version, -1);
    if (get_IsReading() && version < 1) {
        ReadLegacyMap(kBalancesKey, balances);
        ReadLegacyMap(kEarnedKey, earned);
        ReadLegacyMap(kSpentKey, spent);
    } else {
        SerializeObject(kBalancesKey, &balances);
        SerializeObject(kEarnedKey, &earned);
        SerializeObject(kSpentKey, &spent);
    }
    SerializableObject::Serialize();
}

}  // namespace game
