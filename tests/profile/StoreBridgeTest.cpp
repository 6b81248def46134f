/*
 * Tests the way from store calls and transactions to the shared store events, and the frame delays
 * in between. The fixture subscribes to the events and writes each one as a line with its frame
 * number, so a test compares the whole log and notices wrong order, wrong timing and extra events
 * alike. Tests clear the log after setup calls such as RequestProducts, which report a list update
 * themselves. The logging wrapper is tested last, on top of the simulated store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "profile/store/DelayedAction.h"
#include "profile/store/IStore.h"
#include "profile/store/SimulatedStore.h"

namespace {

using game::SimulatedStore;
using game::StoreKitEvents;

class StoreBridgeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The events are shared, so handlers left from elsewhere are dropped before the fixture
        // adds its own. TearDown resets again because these handlers hold this fixture's address
        // and must not be called once it is gone.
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
    void TearDown() override {
        StoreKitEvents::Reset();
        EngineFixture::TearDown();
    }
    void Log(const std::string& line) { log.push_back(std::to_string(frame) + ": " + line); }
    void Advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Counts up before the step, so an event raised during the step is logged with the
            // number of that frame. Calling Step directly leaves this count unchanged.
            ++frame;
            Step();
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
    // The cases build on each other, since the cache carries over: {a, b} fills it, {b, a} holds
    // the same ids in another order and counts as unchanged, c makes it three, and the empty
    // answer leaves those three in place.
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
        // Each commit raises exactly one update event, even when the cache stays as it was.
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
    // State 2 depends on the code: with 2 it is a cancellation, with 0 a failure. The unknown
    // state 7 must raise no event at all.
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

TEST_F(StoreBridgeTest, TheDelayedActionRunsAfterItsFramesAndTakesItsObjectAlong) {
    std::vector<int> ran;
    game::DelayedAction::Run(0, [&] { ran.push_back(0); });
    EXPECT_EQ(ran, std::vector<int>{0});  // in the frame of the call
    game::DelayedAction::Run(3, [&] { ran.push_back(3); });
    game::DelayedAction::Run(1, [&] { ran.push_back(1); });
    Step();
    // Waiting actions are carried by an object in the scene that can be found by name. It has to
    // be there as long as an action is outstanding.
    EXPECT_NE(engine::GameObject::Find(game::DelayedAction::kObjectName), nullptr);  // the 3-frame one waits
    EXPECT_EQ(ran, (std::vector<int>{0, 1}));
    Step(2);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 3}));
    // The object is looked up only after one more step, so it need not disappear in the very frame
    // in which the last action ran.
    Step();
    EXPECT_EQ(engine::GameObject::Find(game::DelayedAction::kObjectName), nullptr);
}

// The outcome follows the product's place in the request: second fails, third is cancelled, fourth
// is deferred first, and the fifth succeeds. "unknown" is not in the list, so it gets a start line
// and nothing else. Outcomes that share a frame appear in the order of the purchases, not of the
// products.
TEST_F(StoreBridgeTest, TheSimulatedStorePlaysItsFixedOutcomes) {
    auto store = std::make_unique<SimulatedStore>();
    store->RequestProducts({"first", "second", "third", "fourth", "vault_fifth"});
    ASSERT_NE(store->GetProduct("third"), nullptr);
    EXPECT_EQ(store->GetProduct("third")->Title, "third");
    EXPECT_DOUBLE_EQ(store->GetProduct("third")->Price, 4.99);
    EXPECT_TRUE(store->CanMakePayments());
    log.clear();
    store->Purchase("third");
    store->Purchase("fourth", 2);
    store->Purchase("second");
    store->Purchase("unknown");
    store->Purchase("vault_fifth");
    // The outcomes come from the shared cache, so they outlive the store object.
    store.reset();
    // 300 frames are needed for "fourth": 150 until it is deferred and 150 more until it succeeds
    // with its quantity of 2.
    Advance(300);
    EXPECT_EQ(log, (std::vector<std::string>{"0: started third", "0: started fourth", "0: started second",
                                             "0: started unknown", "0: started vault_fifth", "150: cancelled third",
                                             "150: deferred fourth", "150: failed second 0",
                                             "150: succeeded vault_fifth x1", "300: succeeded fourth x2"}));
}

TEST_F(StoreBridgeTest, TheSimulatedStoreRestoresTheMarkedProductsAndThenAlternatesItsEnding) {
    SimulatedStore store;
    store.RequestProducts({"first", "unlock_levels", "vault_fifth"});
    log.clear();
    store.RestorePurchases();
    // Each advance stops on the frame of the ending, so the next restore starts from there. The
    // first ends at 150 + 2 = 152. The second starts at 152 and fails 302 frames later, at 454.
    // The third starts at 454 and finishes at 606. "first" carries no marker and is not restored.
    Advance(152);
    store.RestorePurchases();
    Advance(302);
    store.RestorePurchases();
    Advance(152);
    EXPECT_EQ(log, (std::vector<std::string>{"150: restored unlock_levels", "151: restored vault_fifth",
                                             "152: restore finished", "302: restored unlock_levels",
                                             "303: restored vault_fifth", "454: restore failed -1",
                                             "604: restored unlock_levels", "605: restored vault_fifth",
                                             "606: restore finished"}));
}

}  // namespace

#include "profile/store/LoggingStore.h"

namespace {

TEST_F(StoreBridgeTest, TheLoggingStorePassesEverythingThroughAndLetsGoOfItsHandlers) {
    // The fixture already has a handler on this event, so the counts are compared with this
    // starting value and not with zero.
    const int before = StoreKitEvents::Events().PurchaseStarted.Count();
    {
        auto inner = std::make_unique<SimulatedStore>();
        // The wrapper takes over the inner store and adds one handler of its own. It must remove
        // that handler when the block ends, which the count after the block checks.
        game::LoggingStore store(std::move(inner));
        EXPECT_EQ(StoreKitEvents::Events().PurchaseStarted.Count(), before + 1);
        store.RequestProducts({"first", "second"});
        EXPECT_EQ(store.get_ProductCount(), 2);
        ASSERT_NE(store.GetProduct("second"), nullptr);
        log.clear();
        store.Purchase("first");
        Advance(150);
        // The fixture still hears each event once, so the wrapper does not raise the events a
        // second time.
        EXPECT_EQ(log, (std::vector<std::string>{"0: started first", "150: succeeded first x1"}));
        EXPECT_TRUE(store.CanMakePayments());
    }
    EXPECT_EQ(StoreKitEvents::Events().PurchaseStarted.Count(), before);
    EXPECT_EQ(game::LoggingStore::RequestText({"a", "b"}), "Requesting products:\na\nb");
}

}  // namespace
