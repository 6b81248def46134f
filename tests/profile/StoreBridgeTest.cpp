#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Exceptions.h"
#include "profile/SimulatedStore.h"
#include "profile/store/IStore.h"

namespace {

using game::StoreKitEvents;

class StoreBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoreKitEvents::Reset();
        game::StoreEvents& e = StoreKitEvents::Events();
        e.PurchaseStarted.Add([this](const std::string& id) { Log("started " + id); });
        e.PurchaseSucceeded.Add([this](const std::string& id, std::int32_t q, const std::string&, const std::string&) {
            Log("succeeded " + id + " x" + std::to_string(q));
        });
        e.PurchaseFailed.Add([this](const std::string& id, const std::string&, std::int32_t code) {
            Log("failed " + id + " " + std::to_string(code));
        });
        e.PurchaseCancelled.Add([this](const std::string& id) { Log("cancelled " + id); });
        e.PurchaseDeferred.Add([this](const std::string& id) { Log("deferred " + id); });
        e.TransactionRestored.Add([this](const std::string& id, std::int32_t, const std::string&, const std::string&) {
            Log("restored " + id);
        });
        e.RestoreFinished.Add([this] { Log("restore finished"); });
        e.RestoreFailed.Add([this](const std::string&, std::int32_t code) { Log("restore failed " + std::to_string(code)); });
        e.ProductListUpdated.Add([this](bool changed) { Log(changed ? "list changed" : "list same"); });
    }
    void TearDown() override { StoreKitEvents::Reset(); }
    void Log(const std::string& line) { log.push_back(std::to_string(frame) + ": " + line); }
    void Advance(SimulatedStore& store, int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            store.AdvanceFrames(1);
        }
    }

    std::vector<std::string> log;
    int frame = 0;
};

TEST_F(StoreBridgeTest, ProductAnswersReplaceTheCacheOnlyWhenTheIdsChange) {
    struct Case {
        const char* name;
        std::vector<std::string> pending;
        bool changed;
        int count;
    };
    const Case cases[] = {{"first answer", {"a", "b"}, true, 2},
                          {"same ids", {"b", "a"}, false, 2},
                          {"one more", {"a", "b", "c"}, true, 3},
                          {"empty answer keeps the cache", {}, false, 3}};
    SimulatedStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        for (const std::string& id : c.pending) {
            game::StoreProduct product;
            product.ProductId = id;
            StoreKitEvents::AddPendingProduct(product);
        }
        StoreKitEvents::CommitProducts();
        EXPECT_EQ(log, std::vector<std::string>{c.changed ? "0: list changed" : "0: list same"});
        EXPECT_EQ(store.get_ProductCount(), c.count);
    }
    EXPECT_THROW(store.RequestProducts({}), engine::ArgumentException);
}

TEST_F(StoreBridgeTest, TransactionStatesBecomeTheirEvents) {
    struct Case {
        std::int32_t state;
        std::int32_t code;
        std::vector<std::string> events;
    };
    const Case cases[] = {{0, 0, {"0: started p"}},       {1, 0, {"0: succeeded p x1"}}, {2, 2, {"0: cancelled p"}},
                          {2, 0, {"0: failed p 0"}},       {3, 0, {"0: restored p"}},     {4, 0, {"0: deferred p"}},
                          {7, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        log.clear();
        StoreKitEvents::DispatchTransaction("p", c.state, "t", "r", 1, c.code, "m");
        EXPECT_EQ(log, c.events);
    }
}

TEST_F(StoreBridgeTest, TheSimulatedStorePlaysItsFixedOutcomes) {
    SimulatedStore store;
    store.RequestProducts({"first", "second", "third", "fourth", "vault_fifth"});
    log.clear();
    store.Purchase("third");
    store.Purchase("fourth");
    store.Purchase("second");
    store.Purchase("unknown");
    Advance(store, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"0: started third", "0: started fourth", "0: started second",
                                             "0: started unknown", "150: cancelled third", "150: deferred fourth",
                                             "150: failed second 0", "300: succeeded fourth x1"}));
    log.clear();
    store.RestorePurchases();
    Advance(store, 151);
    store.RestorePurchases();
    Advance(store, 301);
    EXPECT_EQ(log, (std::vector<std::string>{"450: restored vault_fifth", "451: restore finished",
                                             "601: restored vault_fifth", "752: restore failed -1"}));
}

}  // namespace

#include "profile/store/LoggingStore.h"

namespace {

TEST_F(StoreBridgeTest, TheLoggingStorePassesEverythingThroughAndLetsGoOfItsHandlers) {
    const int before = StoreKitEvents::Events().PurchaseStarted.Count();
    {
        auto inner = std::make_unique<SimulatedStore>();
        SimulatedStore* simulated = inner.get();
        game::LoggingStore store(std::move(inner));
        EXPECT_EQ(StoreKitEvents::Events().PurchaseStarted.Count(), before + 1);
        store.RequestProducts({"first", "second"});
        EXPECT_EQ(store.get_ProductCount(), 2);
        ASSERT_NE(store.GetProduct("second"), nullptr);
        log.clear();
        store.Purchase("first");
        simulated->AdvanceFrames(150);
        EXPECT_EQ(log, (std::vector<std::string>{"0: started first", "0: succeeded first x1"}));
        EXPECT_TRUE(store.CanMakePayments());
    }
    EXPECT_EQ(StoreKitEvents::Events().PurchaseStarted.Count(), before);
    EXPECT_EQ(game::LoggingStore::RequestText({"a", "b"}), "Requesting products:\na\nb");
}

}  // namespace
