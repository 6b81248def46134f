/*
 * Answers store requests without a platform, through the same cache and events as the device
 * store. A product request is answered in full before it returns, while purchase and restore
 * outcomes are scheduled with DelayedAction. A purchase's outcome depends on the product's place
 * in the committed list, so the order of the requested ids decides which outcome each one gets.
 */
#include "profile/store/SimulatedStore.h"

#include "profile/store/DelayedAction.h"

namespace game {

void SimulatedStore::OnRequest(const std::vector<std::string>& productIds) {
    for (const std::string& id : productIds)
        AddPendingProduct({id, kDescription, id, kPrice, kFormattedPrice, kCurrencySymbol, kCurrencyCode,
                           kLocaleIdentifier, kCountryCode});
    CommitProducts();
}

void SimulatedStore::OnPurchase(const std::string& productId, std::int32_t quantity) {
    Events().PurchaseStarted.Invoke(productId);
    // The outcome is looked up when it is due, in the cache as it is then.
    DelayedAction::Run(kDelayFrames, [productId, quantity] { PlayOutcome(productId, quantity); });
}

// An id that is not in the committed list gets no outcome event, although PurchaseStarted was
// already raised for it.
void SimulatedStore::PlayOutcome(const std::string& productId, std::int32_t quantity) {
    int position = 0;
    // A copy: an outcome's handler may commit a new answer.
    const std::vector<StoreProduct> products = CommittedProducts();
    for (const StoreProduct& product : products) {
        ++position;
        if (product.ProductId != productId) continue;
        Debug("{0}", "simulated outcome of " + productId + " at place " + std::to_string(position));
        switch (position) {
            case 2: Events().PurchaseFailed.Invoke(productId, kFailureMessage, 0); break;
            case 3: Events().PurchaseCancelled.Invoke(productId); break;
            case 4:
                Events().PurchaseDeferred.Invoke(productId);
                // The success waits a second full delay, so it comes about 300 frames after the
                // purchase, 150 after the deferral.
                DelayedAction::Run(kDelayFrames, [productId, quantity] {
                    Events().PurchaseSucceeded.Invoke(productId, quantity, std::string(), std::string());
                });
                break;
            default: Events().PurchaseSucceeded.Invoke(productId, quantity, std::string(), std::string()); break;
        }
        return;
    }
}

void SimulatedStore::OnRestore() {
    int restored = 0;
    for (const StoreProduct& product : CommittedProducts()) {
        const std::string id = product.ProductId;
        if (id.find(kRestoreMarkerA) == std::string::npos && id.find(kRestoreMarkerB) == std::string::npos) continue;
        // Each restored product comes one frame after the one before, and the closing event
        // follows them all. With two matches they arrive after 150 and 151 frames and the finish
        // after 152; a failing call reports after 302. No handler runs inside this loop, so the
        // list can be walked without a copy.
        DelayedAction::Run(kDelayFrames + restored,
                           [id] { Events().TransactionRestored.Invoke(id, 1, std::string(), std::string()); });
        ++restored;
    }
    // The first call finishes; the calls then alternate.
    if (restoreCalls++ % 2 == 1) {
        DelayedAction::Run(kDelayFrames + restored + kDelayFrames,
                           [] { Events().RestoreFailed.Invoke(kRestoreFailureMessage, -1); });
    } else {
        DelayedAction::Run(kDelayFrames + restored, [] { Events().RestoreFinished.Invoke(); });
    }
}

void SimulatedStore::OnFinish(const std::string&) { DelayedAction::Run(kDelayFrames, [] {}); }

}  // namespace game
