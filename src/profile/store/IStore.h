#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MulticastEvent.h"

namespace game {

// One product as the platform store describes it.
struct StoreProduct {
    std::string Title;
    std::string Description;
    std::string ProductId;
    double Price = 0.0;
    std::string FormattedPrice;
    std::string CurrencySymbol;
    std::string CurrencyCode;
    std::string LocaleIdentifier;
    std::string CountryCode;
    bool operator==(const StoreProduct&) const = default;
    // The hash of the product id; 0 for a product without one. Equal products
    // hash alike, whatever their other fields.
    [[nodiscard]] std::size_t GetHashCode() const {
        return ProductId.empty() ? 0 : std::hash<std::string>{}(ProductId);
    }
};

// Transaction states, as the platform numbers them.
enum class TransactionState : std::int32_t { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3, Deferred = 4 };

// The events of the in-app store; shared by every store object, raised on the
// main thread.
struct StoreEvents {
    MulticastEvent<const std::string&, std::int32_t, const std::string&, const std::string&> PurchaseSucceeded;
    MulticastEvent<const std::string&, const std::string&, std::int32_t> PurchaseFailed;
    MulticastEvent<const std::string&> PurchaseCancelled;
    MulticastEvent<const std::string&, std::int32_t, const std::string&, const std::string&> TransactionRestored;
    MulticastEvent<const std::string&> PurchaseStarted;
    MulticastEvent<const std::string&> PurchaseDeferred;
    MulticastEvent<bool> ProductListUpdated;
    MulticastEvent<const std::string&, std::int32_t> ProductRequestFailed;
    MulticastEvent<> RestoreFinished;
    MulticastEvent<const std::string&, std::int32_t> RestoreFailed;
    MulticastEvent<const std::vector<std::string>&> ProductsRequested;
    MulticastEvent<> RestoreRequested;
};

// The game's side of the platform store: product details, purchases,
// restores and finishing transactions; answers come as events.
class IStore {
public:
    virtual ~IStore() = default;
    [[nodiscard]] virtual StoreEvents& get_Events() = 0;
    virtual void StartObserving() = 0;
    virtual void StopObserving() = 0;
    // engine::ArgumentException for an empty list.
    virtual void RequestProducts(const std::vector<std::string>& productIds) = 0;
    [[nodiscard]] virtual std::vector<StoreProduct> get_Products() const = 0;
    [[nodiscard]] virtual int get_ProductCount() const = 0;
    [[nodiscard]] virtual const StoreProduct* GetProduct(const std::string& productId) const = 0;
    void Purchase(const std::string& productId) { Purchase(productId, 1); }
    virtual void Purchase(const std::string& productId, std::int32_t quantity) = 0;
    virtual void RestorePurchases() = 0;
    virtual void FinishTransaction(const std::string& transactionId) = 0;
    [[nodiscard]] virtual bool CanMakePayments() = 0;
};

// The shared events and product cache, argument checks and the hooks the
// implementations fill.
class StoreKitEvents : public IStore {
public:
    [[nodiscard]] StoreEvents& get_Events() override { return Events(); }
    [[nodiscard]] static StoreEvents& Events();
    void StartObserving() override { OnStartObserving(); }
    void StopObserving() override { OnStopObserving(); }
    void RequestProducts(const std::vector<std::string>& productIds) override;
    [[nodiscard]] std::vector<StoreProduct> get_Products() const override;
    [[nodiscard]] int get_ProductCount() const override;
    [[nodiscard]] const StoreProduct* GetProduct(const std::string& productId) const override;
    using IStore::Purchase;
    void Purchase(const std::string& productId, std::int32_t quantity) override { OnPurchase(productId, quantity); }
    void RestorePurchases() override;
    void FinishTransaction(const std::string& transactionId) override { OnFinish(transactionId); }
    [[nodiscard]] bool CanMakePayments() override { return OnCanMakePayments(); }

    // answers of the platform
    static void AddPendingProduct(StoreProduct product);
    // The committed products, in the order of the answer that brought them.
    [[nodiscard]] static const std::vector<StoreProduct>& CommittedProducts();
    // Ends a product answer: the pending products replace the committed ones
    // unless they name the same ids or are none; raises ProductListUpdated.
    static void CommitProducts();
    static void DispatchTransaction(const std::string& productId, std::int32_t state, const std::string& transactionId,
                                    const std::string& receipt, std::int32_t quantity, std::int32_t errorCode,
                                    const std::string& message);
    // Empties both caches and every event (a new run; tests).
    static void Reset();

protected:
    virtual void OnStartObserving() {}
    virtual void OnStopObserving() {}
    virtual void OnRequest(const std::vector<std::string>&) {}
    virtual void OnPurchase(const std::string&, std::int32_t) {}
    virtual void OnRestore() {}
    virtual void OnFinish(const std::string&) {}
    virtual bool OnCanMakePayments() { return false; }
};

// The device store: every hook is a call of the native store plug-in, whose
// callbacks become the shared events.
class StoreKitBinding : public StoreKitEvents {
public:
    StoreKitBinding();

protected:
    void OnStartObserving() override;
    void OnStopObserving() override;
    void OnRequest(const std::vector<std::string>& productIds) override;
    void OnPurchase(const std::string& productId, std::int32_t quantity) override;
    void OnRestore() override;
    void OnFinish(const std::string& transactionId) override;
    bool OnCanMakePayments() override;
};

}  // namespace game

template <>
struct std::hash<game::StoreProduct> {
    std::size_t operator()(const game::StoreProduct& product) const noexcept { return product.GetHashCode(); }
};
