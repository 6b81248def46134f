#include "profile/CurrencyWallet.h"

#include <limits>

namespace game {

namespace {
std::int64_t SaturatingAdd(std::int64_t value, std::int64_t amount) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    return value > max - amount ? max : value + amount;
}
}  // namespace

std::int64_t CurrencyWallet::GetBalance(std::string_view currencyId) const {
    if (currencyId.empty()) return -1;
    const Balance* entry = balances.Find(currencyId);
    return entry == nullptr ? 0 : entry->balance;
}

std::int64_t CurrencyWallet::GetTotalEarned(std::string_view currencyId) const {
    const Balance* entry = balances.Find(currencyId);
    return entry == nullptr ? 0 : entry->earned;
}

void CurrencyWallet::AddWithReason(std::string_view currencyId, std::int64_t amount, int, std::int64_t) {
    if (currencyId.empty() || amount <= 0) return;
    Balance& entry = balances.GetOrAdd(std::string(currencyId));
    entry.balance = SaturatingAdd(entry.balance, amount);
    entry.earned = SaturatingAdd(entry.earned, amount);
}

}  // namespace game
