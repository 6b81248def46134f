#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/OrderedMap.h"

namespace game {

// The player's balances of the wallet items (currencies and countable goods),
// by item id, with the total ever earned of each.
class CurrencyWallet {
public:
    // The balance; 0 for an id the wallet has not seen, -1 for the empty id.
    [[nodiscard]] std::int64_t GetBalance(std::string_view currencyId) const;
    [[nodiscard]] std::int64_t GetTotalEarned(std::string_view currencyId) const;
    // Adds a positive amount to the balance and to the total earned, both
    // saturating at the 64-bit maximum; the reason and extra value say why (for
    // reports). Amounts of 0 or less and the empty id change nothing.
    void AddWithReason(std::string_view currencyId, std::int64_t amount, int reason, std::int64_t extra);

private:
    struct Balance {
        std::int64_t balance = 0;
        std::int64_t earned = 0;
    };
    OrderedMap<std::string, Balance> balances;
};

}  // namespace game
