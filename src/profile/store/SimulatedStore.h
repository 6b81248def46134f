#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/LoggedObject.h"
#include "profile/store/IStore.h"

namespace game {

// A store with no platform behind it, for runs off the device: it makes up a
// product for every id asked for and plays out fixed outcomes some frames
// later. By a product's place in the cache: the 1st and the 5th on succeed, the
// 2nd fails, the 3rd is cancelled, the 4th is deferred and then succeeds.
class SimulatedStore : public StoreKitEvents, public LoggedObject<SimulatedStore> {
public:
    static constexpr int kDelayFrames = 150;
    static constexpr double kPrice = 4.99;
    static constexpr const char* kDescription = "Simulated product";
    static constexpr const char* kFormattedPrice = "$4.99";
    static constexpr const char* kCurrencySymbol = "$";
    static constexpr const char* kCurrencyCode = "USD";
    static constexpr const char* kLocaleIdentifier = "en_US";
    static constexpr const char* kCountryCode = "US";
    static constexpr const char* kFailureMessage = "Simulated purchase failure";
    static constexpr const char* kRestoreFailureMessage = "Simulated restore failure";
    // Products whose id holds either text are restored.
    static constexpr const char* kRestoreMarkerA = "unlock";
    static constexpr const char* kRestoreMarkerB = "vault";

protected:
    void OnRequest(const std::vector<std::string>& productIds) override;
    void OnPurchase(const std::string& productId, std::int32_t quantity) override;
    void OnRestore() override;
    void OnFinish(const std::string& transactionId) override;
    bool OnCanMakePayments() override { return true; }

private:
    static void PlayOutcome(const std::string& productId, std::int32_t quantity);

    int restoreCalls = 0;
};

}  // namespace game
