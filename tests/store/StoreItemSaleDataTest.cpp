#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/SaleFixture.h"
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
        pack->get_Costs() = {game::ItemAmount("gold", 100), game::ItemAmount("gems", 4)};
    }
    // A timed sale of the pack (80 gold) running for `minutes`.
    std::shared_ptr<StoreSaleDefinition> RunSale(float minutes) {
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
    EXPECT_EQ(data.GetDiscountPercent(), 20);
    std::int32_t saleCount = 0;
    std::int32_t normalCount = 0;
    ASSERT_TRUE(data.GetSaleAmounts(0, saleCount, normalCount));
    EXPECT_EQ(saleCount, 80);
    EXPECT_EQ(normalCount, 100);
    EXPECT_FALSE(data.GetSaleAmounts(1, saleCount, normalCount)) << "the sale has one price entry";
    EXPECT_EQ(data.get_ShownCountdown(), sale->GetCountdown());
    EXPECT_FALSE(data.get_ShowsPlayTime());
}

TEST_F(StoreItemSaleDataTest, APlayTimeLimitThatEndsFirstShowsInsteadOfTheSale) {
    (void)RunSale(30.0f);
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

    listing->set_TimeLimit(60.0f);
    data.UpdateCountdowns();
    EXPECT_FALSE(data.get_ShowsPlayTime());
    data.SetSubscribed(false);
    EXPECT_EQ(data.get_PlayTimeCountdown(), nullptr) << "hidden: the play-time countdown is released";
}

TEST_F(StoreItemSaleDataTest, AMissingGroupSetsTheNoItemsFlagAndKeepsWhatWasShown) {
    StoreItemSaleData data;
    data.SetStoreItem(pack);
    data.SetListingGroup("no_such_group");
    EXPECT_TRUE(data.get_NoItems());
    EXPECT_EQ(data.get_Items(), std::vector<game::StoreItemDefinition*>{pack});
}

TEST_F(StoreItemSaleDataTest, SaleChangesReachTheSubscribedElementOnly) {
    (void)RunSale(30.0f);
    {
        CountingSaleData data;
        data.SetStoreItem(pack);
        EXPECT_TRUE(pack->get_IsWatched());
        data.SetSubscribed(false);
        EXPECT_FALSE(pack->get_IsWatched());
        data.SetSubscribed(true);
        data.OnSaleChanged();
        EXPECT_EQ(data.refreshes, 1);
        EXPECT_TRUE(data.get_Subscribed()) << "a change keeps the subscriptions";
        EXPECT_TRUE(pack->get_IsWatched());
    }
    EXPECT_FALSE(pack->get_IsWatched()) << "an element gone unsubscribes";
}

}  // namespace
