/*
 * Turns the native store plug-in's callbacks into shared events and a product list. Product
 * details collect one by one in a pending list until the end of the answer commits them, so
 * lookups don't see a half-filled answer. The cache and the events are static: every store built
 * on StoreKitEvents shares them, and the plug-in's plain function callbacks reach them without an
 * object. Requests go the other way, through hooks that StoreKitBinding forwards to the plug-in.
 */
#include "profile/store/IStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Libraries/VromIAP.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// Products in the order the answer named them, one per id.
using ProductList = std::vector<StoreProduct>;

struct Caches {
    ProductList committed;
    ProductList pending;
};

// The pointer leads into the list itself, so one handed out by GetProduct holds only until a
// commit replaces the list or Reset empties it.
const StoreProduct* FindIn(const ProductList& list, const std::string& id) {
    for (const StoreProduct& product : list)
        if (product.ProductId == id) return &product;
    return nullptr;
}

Caches& Cache() {
    static Caches caches;
    return caches;
}

// Building a std::string from a null pointer is undefined, so null becomes an empty text here.
std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// The plug-in's float price as a decimal: its seven significant digits, so that
// 0.99 stays 0.99 rather than the float's nearest binary value.
double DecimalOfFloat(float price) {
    // Infinity and NaN would survive the trip through text, so they become 0 first.
    if (!std::isfinite(price)) return 0.0;
    char digits[32];
    (void)std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(price));
    return std::strtod(digits, nullptr);
}

// One callback carries three kinds of answer. With a product id it is one product; with neither id
// nor description it ends the list; with a description alone it is a failure, whose message is the
// description and whose code travels in price.
void OnProductInfo(const char* title, const char* description, const char* productId, const char* formattedPrice,
                   const char* currencySymbol, const char* currencyCode, const char* localeIdentifier,
                   const char* countryCode, float price) {
    if (productId != nullptr) {
        StoreKitEvents::AddPendingProduct({Text(title), Text(description), Text(productId), DecimalOfFloat(price),
                                           Text(formattedPrice), Text(currencySymbol), Text(currencyCode),
                                           Text(localeIdentifier), Text(countryCode)});
    } else if (description == nullptr) {
        StoreKitEvents::CommitProducts();
    } else {
        StoreKitEvents::Events().ProductRequestFailed.Invoke(Text(description), static_cast<std::int32_t>(price));
    }
}

void OnTransactionUpdate(const char* productId, std::int32_t state, const char* transactionId, const char* receipt,
                         std::int32_t quantity, std::int32_t errorCode, const char* message) {
    StoreKitEvents::DispatchTransaction(Text(productId), state, Text(transactionId), Text(receipt), quantity, errorCode,
                                        Text(message));
}

void OnRestoreResult(const char* message, std::int32_t code) {
    if (message != nullptr) {
        StoreKitEvents::Events().RestoreFailed.Invoke(Text(message), code);
    } else {
        StoreKitEvents::Events().RestoreFinished.Invoke();
    }
}

}  // namespace

StoreEvents& StoreKitEvents::Events() {
    static StoreEvents events;
    return events;
}

void StoreKitEvents::RequestProducts(const std::vector<std::string>& productIds) {
    if (productIds.empty()) throw engine::ArgumentException("The product id list is empty.");
    Events().ProductsRequested.Invoke(productIds);
    OnRequest(productIds);
}

std::vector<StoreProduct> StoreKitEvents::get_Products() const { return CommittedProducts(); }

const std::vector<StoreProduct>& StoreKitEvents::CommittedProducts() { return Cache().committed; }

int StoreKitEvents::get_ProductCount() const { return static_cast<int>(Cache().committed.size()); }

const StoreProduct* StoreKitEvents::GetProduct(const std::string& productId) const {
    return FindIn(Cache().committed, productId);
}

void StoreKitEvents::RestorePurchases() {
    Events().RestoreRequested.Invoke();
    OnRestore();
}

void StoreKitEvents::AddPendingProduct(StoreProduct product) {
    ProductList& pending = Cache().pending;
    // A repeated id overwrites its entry in place: a, b, a leaves a with the later details, then
    // b. Ids thus stay unique, which CommitProducts relies on.
    for (StoreProduct& held : pending) {
        if (held.ProductId == product.ProductId) {
            held = std::move(product);
            return;
        }
    }
    pending.push_back(std::move(product));
}

void StoreKitEvents::CommitProducts() {
    Caches& cache = Cache();
    // As ids are unique in both lists, equal sizes plus every pending id found means the same set.
    // With a, b committed, an answer of b, a counts as the same whatever its details, and the
    // committed entries stay; an answer of a, c replaces them and reports true. An empty answer
    // keeps the old list and reports false.
    bool same = cache.pending.size() == cache.committed.size();
    for (const StoreProduct& product : cache.pending) same = same && FindIn(cache.committed, product.ProductId) != nullptr;
    bool changed = false;
    if (!same && !cache.pending.empty()) {
        cache.committed = std::move(cache.pending);
        changed = true;
    }
    // Emptied before the event, so that a handler which starts a new request finds no leftovers.
    cache.pending = {};
    Events().ProductListUpdated.Invoke(changed);
}

void StoreKitEvents::DispatchTransaction(const std::string& productId, std::int32_t state,
                                         const std::string& transactionId, const std::string& receipt,
                                         std::int32_t quantity, std::int32_t errorCode, const std::string& message) {
    StoreEvents& events = Events();
    // A state outside the enum matches no case and raises no event.
    switch (static_cast<TransactionState>(state)) {
        case TransactionState::Purchasing: events.PurchaseStarted.Invoke(productId); return;
        case TransactionState::Purchased:
            events.PurchaseSucceeded.Invoke(productId, quantity, transactionId, receipt);
            return;
        case TransactionState::Failed:
            if (errorCode == 2) {
                events.PurchaseCancelled.Invoke(productId);
            } else {
                events.PurchaseFailed.Invoke(productId, message, errorCode);
            }
            return;
        case TransactionState::Restored:
            events.TransactionRestored.Invoke(productId, quantity, transactionId, receipt);
            return;
        case TransactionState::Deferred: events.PurchaseDeferred.Invoke(productId); return;
    }
}

// The events are cleared one by one in place, so references from get_Events stay valid; an event
// added to StoreEvents needs its own line here.
void StoreKitEvents::Reset() {
    Cache() = {};
    StoreEvents& e = Events();
    e.PurchaseSucceeded.Clear();
    e.PurchaseFailed.Clear();
    e.PurchaseCancelled.Clear();
    e.TransactionRestored.Clear();
    e.PurchaseStarted.Clear();
    e.PurchaseDeferred.Clear();
    e.ProductListUpdated.Clear();
    e.ProductRequestFailed.Clear();
    e.RestoreFinished.Clear();
    e.RestoreFailed.Clear();
    e.ProductsRequested.Clear();
    e.RestoreRequested.Clear();
}

StoreKitBinding::StoreKitBinding() { VromIAP_Init(&OnProductInfo, &OnTransactionUpdate, &OnRestoreResult); }

void StoreKitBinding::OnStartObserving() { VromIAP_StartObserving(); }
void StoreKitBinding::OnStopObserving() { VromIAP_StopObserving(); }

void StoreKitBinding::OnRequest(const std::vector<std::string>& productIds) {
    std::vector<const char*> ids;
    // The array ends in a null pointer that the count leaves out: two ids give three pointers and
    // a count of 2. The pointers borrow from productIds, which must not change during the call.
    ids.reserve(productIds.size() + 1);
    for (const std::string& id : productIds) ids.push_back(id.c_str());
    ids.push_back(nullptr);
    VromIAP_RequestProducts(ids.data(), static_cast<std::int32_t>(productIds.size()));
}

void StoreKitBinding::OnPurchase(const std::string& productId, std::int32_t quantity) {
    VromIAP_Purchase(productId.c_str(), quantity);
}

void StoreKitBinding::OnRestore() { VromIAP_RestorePurchases(); }
void StoreKitBinding::OnFinish(const std::string& transactionId) { VromIAP_FinishTransaction(transactionId.c_str()); }
bool StoreKitBinding::OnCanMakePayments() { return VromIAP_CanMakePayments(); }

}  // namespace game
