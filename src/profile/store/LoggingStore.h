#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/LoggedObject.h"
#include "profile/store/IStore.h"

namespace game {

// Wraps a store for debug logging: every operation goes to the inner store
// unchanged, and every event of it is logged at the debug level.
class LoggingStore : public IStore, public LoggedObject<LoggingStore> {
public:
    static constexpr const char* kRequestHeading = "Requesting products:";

    explicit LoggingStore(std::unique_ptr<IStore> inner);
    ~LoggingStore() override;
    LoggingStore(const LoggingStore&) = delete;
    LoggingStore& operator=(const LoggingStore&) = delete;

    // The text logged for a product request: the heading, then one id a line.
    [[nodiscard]] static std::string RequestText(const std::vector<std::string>& productIds);

    [[nodiscard]] StoreEvents& get_Events() override { return inner->get_Events(); }
    void StartObserving() override { inner->StartObserving(); }
    void StopObserving() override { inner->StopObserving(); }
    void RequestProducts(const std::vector<std::string>& productIds) override;
    [[nodiscard]] std::vector<StoreProduct> get_Products() const override { return inner->get_Products(); }
    [[nodiscard]] int get_ProductCount() const override { return inner->get_ProductCount(); }
    [[nodiscard]] const StoreProduct* GetProduct(const std::string& productId) const override {
        return inner->GetProduct(productId);
    }
    using IStore::Purchase;
    void Purchase(const std::string& productId, std::int32_t quantity) override { inner->Purchase(productId, quantity); }
    void RestorePurchases() override { inner->RestorePurchases(); }
    void FinishTransaction(const std::string& transactionId) override { inner->FinishTransaction(transactionId); }
    [[nodiscard]] bool CanMakePayments() override { return inner->CanMakePayments(); }

private:
    std::unique_ptr<IStore> inner;
    std::vector<MulticastEvent<>::HandlerId> handlers;
};

}  // namespace game
