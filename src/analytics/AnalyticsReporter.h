#pragma once

#include <cstdint>
#include <string>

namespace game {

// The gameplay analytics reporter. Until the analytics client is wired, each
// report is written to the game log so that it can be followed in a run.
class AnalyticsReporter {
public:
    // An item the player received: "Analytics item event: <kind> x<count> (<reason>) <item id> <detail>".
    static void LogItemEvent(const std::string& kindName, std::int32_t count, const std::string& reason,
                             const std::string& itemId, const std::string& detail);

    // Where the next store purchase started (3: from a content placement);
    // the store's analytics events report it.
    static void set_PurchaseContext(std::int32_t value) { purchaseContext = value; }
    [[nodiscard]] static std::int32_t get_PurchaseContext() { return purchaseContext; }

private:
    static inline std::int32_t purchaseContext = 0;
};

}  // namespace game
