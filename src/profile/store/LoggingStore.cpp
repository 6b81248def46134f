/*
 * Logs a store's activity by listening to its events, not by logging inside the forwarded calls.
 * The constructor adds one handler to each event of the inner store and keeps the ids; the
 * destructor takes them off again. With a store built on StoreKitEvents the events are static and
 * outlive this object, so handlers left behind would go on logging.
 */
#include "profile/store/LoggingStore.h"

namespace game {

// Takes ownership of the inner store, which must not be null, since its events are fetched right
// away.
LoggingStore::LoggingStore(std::unique_ptr<IStore> inner_) : inner(std::move(inner_)) {
    StoreEvents& e = inner->get_Events();
    // A braced list is evaluated left to right, so each id's index follows the order written here.
    // The destructor removes by those indexes; a handler inserted in the middle shifts every later
    // one there too.
    handlers = {
        e.PurchaseSucceeded.Add([](const std::string& id, std::int32_t quantity, const std::string& transaction,
                                   const std::string&) {
            Debug("{0}", "purchase succeeded: " + id + " x" + std::to_string(quantity) + " (" + transaction + ")");
        }),
        e.PurchaseFailed.Add([](const std::string& id, const std::string& message, std::int32_t code) {
            Debug("{0}", "purchase failed: " + id + " " + std::to_string(code) + " " + message);
        }),
        e.PurchaseCancelled.Add([](const std::string& id) { Debug("{0}", "purchase cancelled: " + id); }),
        e.TransactionRestored.Add([](const std::string& id, std::int32_t, const std::string&, const std::string&) {
            Debug("{0}", "transaction restored: " + id);
        }),
        e.PurchaseStarted.Add([](const std::string& id) { Debug("{0}", "purchase started: " + id); }),
        e.PurchaseDeferred.Add([](const std::string& id) { Debug("{0}", "purchase deferred: " + id); }),
        e.ProductListUpdated.Add([](bool changed) { Debug("{0}", std::string("product list: ") + (changed ? "changed" : "same")); }),
        e.ProductRequestFailed.Add([](const std::string& message, std::int32_t code) {
            Debug("{0}", "product request failed: " + std::to_string(code) + " " + message);
        }),
        e.RestoreFinished.Add([] { Debug("{0}", "restore finished"); }),
        e.RestoreFailed.Add([](const std::string& message, std::int32_t code) {
            Debug("{0}", "restore failed: " + std::to_string(code) + " " + message);
        }),
        e.ProductsRequested.Add([](const std::vector<std::string>& ids) { Debug("{0}", RequestText(ids)); }),
        e.RestoreRequested.Add([] { Debug("{0}", "restore requested"); }),
    };
}

LoggingStore::~LoggingStore() {
    // The inner store is still alive here, because members are destroyed only after the
    // destructor's body.
    StoreEvents& e = inner->get_Events();
    // In the order they were added.
    (void)e.PurchaseSucceeded.Remove(handlers[0]);
    (void)e.PurchaseFailed.Remove(handlers[1]);
    (void)e.PurchaseCancelled.Remove(handlers[2]);
    (void)e.TransactionRestored.Remove(handlers[3]);
    (void)e.PurchaseStarted.Remove(handlers[4]);
    (void)e.PurchaseDeferred.Remove(handlers[5]);
    (void)e.ProductListUpdated.Remove(handlers[6]);
    (void)e.ProductRequestFailed.Remove(handlers[7]);
    (void)e.RestoreFinished.Remove(handlers[8]);
    (void)e.RestoreFailed.Remove(handlers[9]);
    (void)e.ProductsRequested.Remove(handlers[10]);
    (void)e.RestoreRequested.Remove(handlers[11]);
}

std::string LoggingStore::RequestText(const std::vector<std::string>& productIds) {
    std::string text = kRequestHeading;
    // The line break comes before each id, so the text has none at its end: ids a and b give the
    // heading, a and b on three lines.
    for (const std::string& id : productIds) text += "\n" + id;
    return text;
}

void LoggingStore::RequestProducts(const std::vector<std::string>& productIds) { inner->RequestProducts(productIds); }

}  // namespace game
