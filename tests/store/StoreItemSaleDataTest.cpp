/*
 * Tests the element that turns a store item's running sale into a discount, price pairs, a
 * countdown and badge objects. The first half uses the data alone: it binds an item, optionally
 * gives a listing with a play-time limit, and asks what is on sale and which countdown ends first.
 * The second half rewrites the table of display records so that sale entries name small test
 * prefabs, whose loads the tests can count and hold back. There, binding an item makes the records
 * load badges into the element's slots, and a probe on each badge keeps the value it was given.
 * Unsubscribing or destroying the element has to release what it holds, including loads still on
 * their way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/SaleFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/SaleDisplayRecord.h"
#include "missions/ItemWindowRegistry.h"
#include "services/ObjectPool.h"
#include "store/CountLabels.h"
#include "vromi/VromiText.h"
#include "core/CountdownText.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "store/StoreItemSaleData.h"

namespace {

using game::StoreItemSaleData;
using game::StoreSaleDefinition;

// Counts the refresh hook.
class CountingSaleData : public StoreItemSaleData {
public:
    void OnRefresh() override { ++refreshes; }
    int refreshes = 0;
};

class StoreItemSaleDataTest : public SaleFixture {
protected:
    void SetUp() override {
        SaleFixture::SetUp();
        pack = game::GameDatabase::get_Instance().GetStoreItem("store_gold_pack");
        // Fixed prices make the results predictable: gold falls from 100 to 80, and gems are a
        // second cost for which the sale names no price.
        pack->get_Costs() = {game::ItemAmount("gold", 100), game::ItemAmount("gems", 4)};
    }
    // A timed sale of the pack (80 gold) running for `minutes`.
    std::shared_ptr<StoreSaleDefinition> RunSale(float minutes) {
        // Same order as a real opening: describe, Prepare, attach to the pack, Open, then Update
        // with the current time so the sale is running on return.
        auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key("pack_sale");
        sale->set_StoreItemId("store_gold_pack");
        sale->set_DurationMinutes(minutes);
        sale->set_StartsOnOpen(true);
        sale->SetCostSlot(1, "gold", 80, "");
        sale->Prepare();
        pack->AddSaleCandidate(sale);
        sale->Open();
        sale->Update(Now());
        return sale;
    }
    game::StoreItemDefinition* pack = nullptr;
};

TEST_F(StoreItemSaleDataTest, WithoutASaleNothingIsOnSale) {
    CountingSaleData data;
    data.SetStoreItem(pack);
    EXPECT_TRUE(data.get_Subscribed());
    EXPECT_EQ(data.GetFirstSaleItem(), nullptr);
    EXPECT_EQ(data.GetDiscountPercent(), 0);
    // Both start at 0, so finding -1 afterwards shows that the failed call itself wrote the "no
    // amount" value.
    std::int32_t saleCount = 0;
    std::int32_t normalCount = 0;
    EXPECT_FALSE(data.GetSaleAmounts(0, saleCount, normalCount));
    EXPECT_EQ(saleCount, -1);
    EXPECT_EQ(normalCount, -1);
    EXPECT_EQ(data.get_ShownCountdown(), nullptr);
}

TEST_F(StoreItemSaleDataTest, ARunningSaleGivesItsDiscountAmountsAndCountdown) {
    const auto sale = RunSale(30.0f);
    CountingSaleData data;
    data.SetStoreItem(pack);
    ASSERT_EQ(data.GetFirstSaleItem(), pack);
    // 80 instead of 100 gold saves 20 of 100, which is 20 percent.
    EXPECT_EQ(data.GetDiscountPercent(), 20);
    std::int32_t saleCount = 0;
    std::int32_t normalCount = 0;
    ASSERT_TRUE(data.GetSaleAmounts(0, saleCount, normalCount));
    EXPECT_EQ(saleCount, 80);
    EXPECT_EQ(normalCount, 100);
    // Index 1 would be the 4 gems of the normal price. The sale has nothing there, so the call
    // fails rather than giving the normal amount alone.
    EXPECT_FALSE(data.GetSaleAmounts(1, saleCount, normalCount)) << "the sale has one price entry";
    EXPECT_EQ(data.get_ShownCountdown(), sale->GetCountdown());
    EXPECT_FALSE(data.get_ShowsPlayTime());
}

TEST_F(StoreItemSaleDataTest, APlayTimeLimitThatEndsFirstShowsInsteadOfTheSale) {
    (void)RunSale(30.0f);
    // The element receives the listing as a raw pointer, so the owner is declared before data and
    // is destroyed after it.
    auto listing = engine::ScriptableObject::CreateInstance<game::StoreListingDefinition>();
    listing->set_Id("timed_row");
    listing->set_TimeLimit(10.0f);
    listing->StartTimer();
    CountingSaleData data;
    data.set_PlayTimeListing(listing.get());
    data.SetStoreItem(pack);
    ASSERT_NE(data.get_PlayTimeCountdown(), nullptr);
    EXPECT_TRUE(data.get_ShowsPlayTime()) << "10 minutes of play end before 30 minutes of sale";
    EXPECT_EQ(data.get_ShownCountdown(), data.get_PlayTimeCountdown().get());

    // Raising the limit on a running timer moves the play-time end from 10 to 60 minutes, behind
    // the sale's 30. The choice changes when UpdateCountdowns compares the two again.
    listing->set_TimeLimit(60.0f);
    data.UpdateCountdowns();
    EXPECT_FALSE(data.get_ShowsPlayTime());
    // Unsubscribing is enough to release the play-time countdown, even with the listing still set.
    data.SetSubscribed(false);
    EXPECT_EQ(data.get_PlayTimeCountdown(), nullptr) << "hidden: the play-time countdown is released";
}

TEST_F(StoreItemSaleDataTest, AMissingGroupSetsTheNoItemsFlagAndKeepsWhatWasShown) {
    StoreItemSaleData data;
    data.SetStoreItem(pack);
    // The pack is already shown, so a failed lookup has something to keep: the flag changes and
    // the item list does not.
    data.SetListingGroup("no_such_group");
    EXPECT_TRUE(data.get_NoItems());
    EXPECT_EQ(data.get_Items(), std::vector<game::StoreItemDefinition*>{pack});
}

TEST_F(StoreItemSaleDataTest, SaleChangesReachTheSubscribedElementOnly) {
    (void)RunSale(30.0f);
    {
        // The inner scope ends the element's life before the last check, which then sees what its
        // destructor did.
        CountingSaleData data;
        data.SetStoreItem(pack);
        EXPECT_TRUE(pack->get_IsWatched());
        data.SetSubscribed(false);
        EXPECT_FALSE(pack->get_IsWatched());
        data.SetSubscribed(true);
        data.OnSaleChanged();
        // Exactly 1 also means that neither SetStoreItem nor the two SetSubscribed calls ran the
        // hook; it came from OnSaleChanged.
        EXPECT_EQ(data.refreshes, 1);
        EXPECT_TRUE(data.get_Subscribed()) << "a change keeps the subscriptions";
        EXPECT_TRUE(pack->get_IsWatched());
    }
    EXPECT_FALSE(pack->get_IsWatched()) << "an element gone unsubscribes";
}

}  // namespace

namespace {

// Records the last value bound to it.
class SaleValueProbe : public game::VromiElementBase {
public:
    // A badge can be given several values in turn, such as a discount and then a countdown, and
    // last holds the final one.
    void SetItem(const std::any& item) override {
        last = item;
        ++sets;
    }
    std::any last;
    int sets = 0;
};

// A display record whose prefab loads wait, while `hold` is set, until the test
// lets them arrive through the real load.
class HeldSaleDisplayRecord : public game::SaleDisplayRecord {
public:
    // Returns true for a held load as well, so the caller believes it has started and waits for
    // its callback. The count goes up before the hold check and therefore covers held and direct
    // loads alike.
    bool LoadAsync(LoadedCallback callback, engine::GameObject* parent, std::any context) override {
        ++loads;
        if (!hold) return PrefabReference::LoadAsync(std::move(callback), parent, std::move(context));
        pending.push_back({std::move(callback), engine::Ref<engine::GameObject>(parent), std::move(context)});
        return true;
    }
    // Every held load, oldest first; or only the oldest.
    void Arrive() {
        while (!pending.empty()) ArriveFirst();
    }
    // The qualified call goes straight to the base load and past the override, so a load that
    // arrives is neither counted a second time nor held again, even while hold is still set.
    void ArriveFirst() {
        if (pending.empty()) return;
        // Taken out of the list before loading, since the callback may request another load and
        // make the vector move its elements.
        Pending load = std::move(pending.front());
        pending.erase(pending.begin());
        (void)PrefabReference::LoadAsync(load.callback, load.parent.get(), load.context);
    }
    // One switch for all records, because the data loader creates them and no test builds one
    // itself. The load count and the waiting list belong to the single record.
    static inline bool hold = false;
    int loads = 0;

private:
    struct Pending {
        LoadedCallback callback;
        engine::Ref<engine::GameObject> parent;
        std::any context;
    };
    std::vector<Pending> pending;
};

// The initializer runs once per program, so the types are registered once however many tests use
// them. The names must match the type strings in the prefab and table data below.
const bool registeredProbes = [] {
    engine::TypeRegistry::Register<SaleValueProbe, game::VromiElementBase>("Tests.SaleValueProbe");
    engine::TypeRegistry::Register<HeldSaleDisplayRecord, game::SaleDisplayRecord>("Tests.HeldSaleDisplayRecord");
    return true;
}();

// A badge prefab: a value probe and a label pair over two texts.
std::string BadgePrefab(const std::string& name) {
    // The raw string is cut in two around the name, which becomes the root object's name and is
    // what slots and pool are checked by. In the label pair, ref 11 is the text under "Sale" and
    // ref 21 the one under "Normal", so firstLabel shows the sale amount and secondLabel the usual
    // one.
    return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "components": [
      {"id": 2, "type": "engine.Transform"}, {"id": 3, "type": "Tests.SaleValueProbe"},
      {"id": 4, "type": "LocalizedLabelPair", "fields": {"firstLabel": {"ref": 11}, "secondLabel": {"ref": 21}}}],
      "children": [{"id": 10, "name": "Sale", "components": [{"id": 11, "type": "VromiText"}]},
                   {"id": 20, "name": "Normal", "components": [{"id": 21, "type": "VromiText"}]}]}]})";
}

// The pack (100 gold, 4 gems) on a timed sale for 80 gold whose entries name
// badge prefabs: two reward entries (the second flagged for item windows) and
// one sale entry for its price.
class SaleIconsTest : public SaleFixture {
protected:
    void SetUp() override {
        SaleFixture::SetUp();
        (void)registeredProbes;
        HeldSaleDisplayRecord::hold = false;
        // The prefabs and the table have to be on disk before the database is loaded again further
        // down.
        assets->Write("Resources/UI/SaleTest/Percent.prefab.json", BadgePrefab("Percent"));
        assets->Write("Resources/UI/SaleTest/Star.prefab.json", BadgePrefab("Star"));
        assets->Write("Resources/UI/SaleTest/Price.prefab.json", BadgePrefab("Price"));
        assets->Write("Resources/UI/SaleTest/Clock.prefab.json", BadgePrefab("Clock"));
        // The table's rows are of the held record type, so each link the tests look up can hold
        // its loads. Of the four rows, star alone carries the window flag.
        assets->WriteResource(
            "GameData/SaleLinks",
            DataAssetDocument("Tests.HeldSaleDisplayRecord",
                              {{{"key", "percent"}, {"prefabPath", "UI/SaleTest/Percent"}},
                               {{"key", "star"}, {"prefabPath", "UI/SaleTest/Star"}, {"windowFlag", "true"}},
                               {{"key", "price"}, {"prefabPath", "UI/SaleTest/Price"}},
                               {{"key", "clock"}, {"prefabPath", "UI/SaleTest/Clock"}}}));
        // The database is dropped and the loaded assets forgotten, so that the next load reads the
        // table just written. An item pointer taken before this would belong to the old instance.
        game::GameDatabase::ResetInstance();
        TempAssets::ForgetLoaded();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        game::GameDatabase::get_Instance().LoadAllTables();
        // Looked up after the reload, and its prices set here, because this is a new pack object.
        pack = game::GameDatabase::get_Instance().GetStoreItem("store_gold_pack");
        pack->get_Costs() = {game::ItemAmount("gold", 100), game::ItemAmount("gems", 4)};
        game::ItemWindowRegistry::Clear();
    }
    void TearDown() override {
        HeldSaleDisplayRecord::hold = false;
        // Item windows are registered globally; one left behind would take the star badge out of
        // another test's slots.
        game::ItemWindowRegistry::Clear();
        SaleFixture::TearDown();
    }
    // The cast gives null when the link is missing or has another type. The tests use the result
    // directly, so they may pass only keys from the table above.
    static HeldSaleDisplayRecord* Record(const char* key) {
        return dynamic_cast<HeldSaleDisplayRecord*>(game::GameDatabase::get_Instance().GetSaleLink(key));
    }
    // Takes item and key so that two sales can run at once, one on the pack and one on the bundle.
    std::shared_ptr<StoreSaleDefinition> RunSale(game::StoreItemDefinition* item, const char* key) {
        auto sale = engine::ScriptableObject::CreateInstance<StoreSaleDefinition>();
        sale->set_Key(key);
        sale->set_StoreItemId(item->get_Id());
        sale->set_DurationMinutes(30.0f);
        sale->set_StartsOnOpen(true);
        sale->SetCostSlot(1, "gold", 80, "price");
        // These positions count from 1 and the element's slots from 0: "percent" at 1 appears in
        // reward slot 0, "star" at 2 in reward slot 1. The "price" entry of cost slot 1 lands in
        // sale slot 0 in the same way.
        sale->SetTagId(false, 1, "percent");
        sale->SetTagId(false, 2, "star");
        sale->Prepare();
        item->AddSaleCandidate(sale);
        sale->Open();
        sale->Update(Now());
        return sale;
    }
    // Gives one name per slot and "-" for an empty one, so a comparison checks the number of slots
    // and their order along with their contents.
    static std::vector<std::string> Shown(std::vector<game::SaleSlot>& slots) {
        std::vector<std::string> names;
        for (const game::SaleSlot& slot : slots) names.push_back(slot.loaded != nullptr ? slot.loaded->get_name() : "-");
        return names;
    }
    game::StoreItemDefinition* pack = nullptr;
};

TEST_F(SaleIconsTest, TheSaleEntriesBringTheirBadgesWithDiscountAndAmounts) {
    const auto sale = RunSale(pack, "pack_sale");
    StoreItemSaleData data;
    engine::GameObject* placeholder = engine::GameObject::Create("Empty");
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    // Placeholder and parent are set before the item is bound, since binding loads the badges at
    // once when nothing is held.
    data.get_SaleSlots()[0].placeholder = placeholder;
    data.get_SaleSlots()[0].parent = anchor;
    data.SetStoreItem(pack);

    EXPECT_EQ(Shown(data.get_RewardSlots()), (std::vector<std::string>{"Percent", "Star", "-", "-", "-"}));
    EXPECT_EQ(Shown(data.get_SaleSlots()), (std::vector<std::string>{"Price", "-", "-"}));
    game::SaleSlot& price = data.get_SaleSlots()[0];
    EXPECT_EQ(price.loaded->get_transform()->get_parent(), anchor->get_transform());
    EXPECT_FALSE(placeholder->get_activeSelf()) << "the badge replaces the placeholder";
    EXPECT_EQ(price.reference, Record("price"));

    // The first reward's badge: the discount, then the sale countdown; its pair: 80 for 100 gold.
    game::SaleSlot& percent = data.get_RewardSlots()[0];
    auto* probe = dynamic_cast<SaleValueProbe*>(percent.label.get());
    ASSERT_NE(probe, nullptr);
    // The stored type is checked before the cast. This element hands out a shared_ptr to the
    // countdown, where the sale button gives its summary a raw pointer.
    ASSERT_EQ(probe->last.type(), typeid(std::shared_ptr<game::CountdownText>));
    EXPECT_EQ(std::any_cast<std::shared_ptr<game::CountdownText>>(probe->last).get(), sale->GetCountdown());
    auto* pair = percent.loaded->GetComponent<game::LocalizedLabelPair>();
    EXPECT_EQ(pair->firstLabel->get_Text(), "80");
    EXPECT_EQ(pair->secondLabel->get_Text(), "100");

    data.SetSubscribed(false);
    // Five empty slots: the slots remain when their badges leave.
    EXPECT_EQ(Shown(data.get_RewardSlots()), (std::vector<std::string>(5, "-"))) << "hidden: the badges go back";
    EXPECT_TRUE(placeholder->get_activeSelf());
    // The badge went into the pool under its prefab's name instead of being destroyed, so a later
    // load can reuse it.
    EXPECT_EQ(game::ObjectPool::get_Instance().GetPooledCount("Percent"), 1);
}

TEST_F(SaleIconsTest, ARefreshOfAnUnchangedSaleKeepsEveryBadge) {
    (void)RunSale(pack, "pack_sale");
    StoreItemSaleData data;
    data.SetStoreItem(pack);
    engine::GameObject* before = data.get_RewardSlots()[0].loaded.get();
    // Taken after the first binding, so the comparison covers the refresh alone. The object
    // pointer is compared as well, since an equal count would not notice a badge that was swapped.
    const int loads = Record("percent")->loads;
    data.RefreshSale(true);
    EXPECT_EQ(Record("percent")->loads, loads) << "a slot bearing the prefab's name is not reloaded";
    EXPECT_EQ(data.get_RewardSlots()[0].loaded.get(), before);
    EXPECT_EQ(Shown(data.get_SaleSlots()), (std::vector<std::string>{"Price", "-", "-"}));
}

TEST_F(SaleIconsTest, AnOpenItemWindowLeavesOutTheEntriesFlaggedForIt) {
    (void)RunSale(pack, "pack_sale");
    // The window opens at the start time and lasts 60 minutes, so it is open when the pack is
    // bound. It has to be added before that, because binding fills the slots.
    game::ItemWindowRegistry::Add({"store_gold_pack", StartTime(), StartTime() + game::TimeSpan::FromMinutes(60.0)});
    StoreItemSaleData data;
    data.SetStoreItem(pack);
    EXPECT_TRUE(data.get_WindowFlag());
    // Star carries the window flag and is left out; percent does not and keeps slot 0.
    EXPECT_EQ(Shown(data.get_RewardSlots()), (std::vector<std::string>{"Percent", "-", "-", "-", "-"}));
}

TEST_F(SaleIconsTest, AListingGroupShowsOnlyTheRewardBadges) {
    (void)RunSale(pack, "pack_sale");
    StoreItemSaleData data;
    // A list counts as a group even with a single item in it. The sale still has its price entry,
    // but the sale slots stay empty.
    data.SetItems({pack});
    EXPECT_EQ(Shown(data.get_RewardSlots()), (std::vector<std::string>{"Percent", "Star", "-", "-", "-"}));
    EXPECT_EQ(Shown(data.get_SaleSlots()), (std::vector<std::string>(3, "-")));
}

TEST_F(SaleIconsTest, ABadgeArrivingAfterTheElementMovedOnIsDestroyed) {
    (void)RunSale(pack, "pack_sale");
    game::StoreItemDefinition* bundle = game::GameDatabase::get_Instance().GetStoreItem("store_starter_bundle");
    (void)RunSale(bundle, "bundle_sale");
    // Held from here on, so both bindings below leave their loads waiting in the order pack, then
    // bundle.
    HeldSaleDisplayRecord::hold = true;
    StoreItemSaleData data;
    data.SetStoreItem(pack);
    data.SetStoreItem(bundle);
    EXPECT_EQ(Shown(data.get_RewardSlots())[0], "-") << "nothing has arrived yet";
    // This load was requested for the pack, and the slot has since been given to the bundle. The
    // arriving badge must be recognised as outdated and removed.
    Record("percent")->ArriveFirst();  // the pack's
    EXPECT_EQ(data.get_RewardSlots()[0].loaded, nullptr) << "the pack's late badge does not show";
    EXPECT_TRUE(engine::Object::FindObjectsOfType<SaleValueProbe>().empty());
    Record("percent")->ArriveFirst();  // the bundle's
    ASSERT_NE(data.get_RewardSlots()[0].loaded, nullptr);
    EXPECT_EQ(engine::Object::FindObjectsOfType<SaleValueProbe>().size(), 1u);
    EXPECT_EQ(game::ObjectPool::get_Instance().GetPooledCount("Percent"), 0) << "the late badge was destroyed, not pooled";

    // Loads for an element that is gone make nothing.
    {
        // Its loads join the same waiting lists and outlive it, so their callbacks must cope with
        // an element that no longer exists.
        StoreItemSaleData gone;
        gone.SetStoreItem(pack);
    }
    // Three star loads arrive: the pack's, the bundle's and that of the destroyed element. The
    // bundle's alone makes a badge, and the percent load still waiting belongs to the destroyed
    // element as well.
    Record("star")->Arrive();
    Record("percent")->Arrive();
    // One percent and one star badge. The held price loads are never let through in this test, so
    // they add nothing to the count.
    EXPECT_EQ(engine::Object::FindObjectsOfType<SaleValueProbe>().size(), 2u) << "the bundle's two reward badges";
}

TEST_F(SaleIconsTest, APlayTimeLimitEndingFirstShowsItsMarker) {
    (void)RunSale(pack, "pack_sale");
    auto listing = engine::ScriptableObject::CreateInstance<game::StoreListingDefinition>();
    listing->set_Id("timed_row");
    // The listing names its own display record, and that record's prefab becomes the marker in the
    // play-time slot.
    listing->set_SaleLinkId("clock");
    listing->set_TimeLimit(10.0f);
    listing->StartTimer();
    StoreItemSaleData data;
    data.set_PlayTimeListing(listing.get());
    data.SetStoreItem(pack);
    // A reference into the element, so the later checks see the slot change as the listing does.
    game::SaleSlot& marker = data.get_PlayTimeSlot();
    ASSERT_NE(marker.loaded, nullptr);
    EXPECT_EQ(marker.loaded->get_name(), "Clock");
    EXPECT_TRUE(marker.loaded->get_activeSelf()) << "10 minutes of play end before 30 minutes of sale";
    auto* probe = dynamic_cast<SaleValueProbe*>(marker.label.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(std::any_cast<std::shared_ptr<game::CountdownText>>(probe->last), data.get_PlayTimeCountdown());

    listing->set_TimeLimit(60.0f);
    data.UpdateCountdowns();
    // Losing to the sale hides the marker but keeps it loaded, so it can return without another
    // load. Removing the listing below is what empties the slot.
    EXPECT_FALSE(marker.loaded->get_activeSelf()) << "the sale ends first";
    data.set_PlayTimeListing(nullptr);
    EXPECT_EQ(marker.loaded, nullptr);
}

}  // namespace
