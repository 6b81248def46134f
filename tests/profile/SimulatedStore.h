/*
 * Plays out store requests by queueing actions under the frame in which they fall due and running
 * them as the test advances the frames. Products appear at once, while the outcomes of purchases
 * and restores arrive later as store events. The queue belongs to the store object, so destroying
 * it drops what is still waiting.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "profile/store/IStore.h"

// A store with no platform behind it, for runs off the device: products are
// made up and purchases play out fixed outcomes after frame delays. Frames
// pass when the test calls AdvanceFrames.
class SimulatedStore : public game::StoreKitEvents {
public:
    static constexpr int kDelayFrames = 150;
    static constexpr const char* kRestoreMarkerA = "unlock";
    static constexpr const char* kRestoreMarkerB = "vault";

    // Due actions are moved out of the queue before they run, because an action may queue another
    // one, as a deferred purchase does. Actions of the same frame run in the order they were
    // queued.
    void AdvanceFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            std::vector<std::function<void()>> due;
            for (auto it = scheduled.begin(); it != scheduled.end() && it->first <= frame;) {
                due.push_back(std::move(it->second));
                it = scheduled.erase(it);
            }
            for (auto& action : due) action();
        }
    }

protected:
    void OnRequest(const std::vector<std::string>& productIds) override {
        for (const std::string& id : productIds)
            AddPendingProduct({id, "Simulated product", id, 4.99, "$4.99", "$", "USD", "en_US", "US"});
        CommitProducts();
    }
    // The outcome depends on the product's position, counted from 1, in the list as it stands when
    // the delay ends: 2 fails, 3 is cancelled, 4 is deferred and succeeds 150 frames later, the
    // others succeed. An unknown id gets only the start event.
    void OnPurchase(const std::string& productId, std::int32_t quantity) override {
        Events().PurchaseStarted.Invoke(productId);
        After(kDelayFrames, [this, productId, quantity] {
            int position = 0;
            for (const game::StoreProduct& product : get_Products()) {
                ++position;
                if (product.ProductId != productId) continue;
                if (position == 2) {
                    Events().PurchaseFailed.Invoke(productId, "Simulated failure", 0);
                } else if (position == 3) {
                    Events().PurchaseCancelled.Invoke(productId);
                } else if (position == 4) {
                    Events().PurchaseDeferred.Invoke(productId);
                    After(kDelayFrames, [productId, quantity] { Events().PurchaseSucceeded.Invoke(productId, quantity, "", ""); });
                } else {
                    Events().PurchaseSucceeded.Invoke(productId, quantity, "", "");
                }
                return;
            }
        });
    }
    // Marked products come back one frame apart, then the ending follows. With two of them the
    // events fall on frames 150 and 151, and the end on 152. Each second call fails instead, at
    // 150 + 2 + 150 = 302.
    void OnRestore() override {
        int restored = 0;
        for (const game::StoreProduct& product : get_Products()) {
            if (product.ProductId.find(kRestoreMarkerA) == std::string::npos &&
                product.ProductId.find(kRestoreMarkerB) == std::string::npos)
                continue;
            const std::string id = product.ProductId;
            After(kDelayFrames + restored, [id] { Events().TransactionRestored.Invoke(id, 1, "", ""); });
            ++restored;
        }
        const bool fails = restoreCalls++ % 2 == 1;
        if (fails) {
            After(kDelayFrames + restored + kDelayFrames, [] { Events().RestoreFailed.Invoke("Simulated restore failure", -1); });
        } else {
            After(kDelayFrames + restored, [] { Events().RestoreFinished.Invoke(); });
        }
    }
    void OnFinish(const std::string&) override {
        After(kDelayFrames, [] {});
    }
    bool OnCanMakePayments() override { return true; }

private:
    void After(int frames, std::function<void()> action) { scheduled.emplace(frame + frames, std::move(action)); }

    std::int64_t frame = 0;
    int restoreCalls = 0;
    std::multimap<std::int64_t, std::function<void()>> scheduled;
};
