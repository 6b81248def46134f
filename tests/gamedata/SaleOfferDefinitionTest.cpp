/*
 * Follows a sale offer from its authored fields through preparation, activation and purchase to
 * the finished list. Prepare turns the reward slots, store item id and mission minimums into the
 * values the other methods read, so the tests call it before Activate, status texts or comparison.
 * Activate creates a sale that is registered with the offer manager and filed in the database
 * under the store item. The offer finishes only when that sale's end event arrives during an
 * update. The profile, texts and mission session are shared state that the tests set up as they
 * need.
 */
#include "gamedata/SaleOfferDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/SaleOfferManager.h"
#include "common/LogCapture.h"
#include "common/SaleFixture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "missions/MissionSession.h"
#include "screens/RootObject.h"
#include "store/UiHelpers.h"

namespace {

using game::SaleOfferDefinition;
using OfferPtr = std::shared_ptr<SaleOfferDefinition>;

// Returns an offer that is not yet prepared, so a test can still set rewards, texts and minimums.
// The default id is a store item that the activation test finds in the database.
OfferPtr MakeOffer(const std::string& key, const std::string& storeItemId = "store_starter_bundle") {
    auto offer = engine::ScriptableObject::CreateInstance<SaleOfferDefinition>();
    offer->set_Key(key);
    offer->set_StoreItemId(storeItemId);
    return offer;
}

// Comparing texts checks the id, amounts and order of the rewards at once and gives readable
// failures.
std::vector<std::string> TextsOf(const std::vector<game::RewardRecord>& rewards) {
    std::vector<std::string> texts;
    for (const game::RewardRecord& reward : rewards) texts.push_back(reward.ToString());
    return texts;
}

class SaleOfferDefinitionTest : public SaleFixture {
protected:
    // Texts are cleared before the base fixture goes down, so that a fallback seen in one test
    // does not depend on the texts of another.
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        SaleFixture::TearDown();
    }
};

TEST_F(SaleOfferDefinitionTest, PreparationBuildsPlainRewardsFirstAndRangedOnesOnlyWithoutThem) {
    // In the expected kind, 0 means no reward, 1 plain rewards and 2 ranged rewards.
    struct Case {
        const char* name;
        bool plain;
        int rangedMin, rangedMax, rangedCount;
        int kind;
        std::vector<std::string> rewards;
    };
    const std::vector<Case> cases = {
        {"plain wins and clears the ranged", true, 10, 50, 5, 1, {"100 x gold", "3 x gems"}},
        {"ranged only", false, 10, 50, 5, 2, {"10..50 (+5) x tokens"}},
        {"an empty ranged reward is skipped", false, 0, 0, 0, 0, {}},
        {"a count of one is enough", false, 0, 0, 1, 2, {"0..0 (+1) x tokens"}},
    };
    // A ranged reward is dropped only when minimum, maximum and count are all zero: 0, 0 and 1
    // still gives one reward, printed as 0..0 (+1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OfferPtr offer = MakeOffer("offer");
        if (c.plain) {
            // Slot 2 has a count but no id and is left out. The result lists gold from slot 3
            // ahead of gems from slot 1, so slot order is not the order of the rewards.
            offer->SetReward(1, "gems", 3);
            offer->SetReward(2, "", 9);       // no id
            offer->SetReward(3, "gold", 100);
        }
        offer->SetRangedReward(2, "tokens", c.rangedMin, c.rangedMax, c.rangedCount);
        offer->Prepare();
        EXPECT_EQ(offer->get_RewardKind(), c.kind);
        EXPECT_EQ(TextsOf(offer->get_Rewards()), c.rewards);
        if (c.plain) {
            // The ranged slot itself is emptied, not merely passed over, so reading it after
            // preparation gives no id.
            EXPECT_EQ(offer->GetRangedRewardId(2), "");
        }
    }
}

TEST_F(SaleOfferDefinitionTest, PreparationCorrectsTheStoreItemCaseAndNeverReachesUnsetMinimums) {
    const OfferPtr offer = MakeOffer("offer", "STORE_Starter_Bundle");
    // The arguments are the total, first and second minimum. Zero and negative values count as
    // unset and become the never-reached value, while 4 is kept.
    offer->SetMissionMinimums(0, -1, 4);
    offer->Prepare();
    EXPECT_EQ(offer->get_StoreItemId(), "store_starter_bundle");
    EXPECT_EQ(offer->get_MissionTotalMin(), SaleOfferDefinition::kNeverReached);
    EXPECT_EQ(offer->get_MissionFirstMin(), SaleOfferDefinition::kNeverReached);
    EXPECT_EQ(offer->get_MissionSecondMin(), 4);
}

TEST_F(SaleOfferDefinitionTest, AnOfferIsActivatedBoughtFinishedAndRecorded) {
    game::SaleOfferManager* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    const OfferPtr offer = MakeOffer("starter");
    offer->SetReward(1, "gold", 250);
    // The third text is the key under which the profile remembers the activation, checked below;
    // it is separate from the offer's own key.
    offer->SetTexts("offer.starter.title", "", "seen_starter");
    offer->Prepare();
    offer->Activate();

    game::StoreSaleDefinition* sale = offer->get_Sale();
    ASSERT_NE(sale, nullptr);
    EXPECT_TRUE(offer->get_Activated());
    EXPECT_EQ(sale->get_Offer(), offer.get());
    EXPECT_EQ(sale->GetLabelKey(), "offer.starter.title");
    // The sale takes the offer's prepared rewards as its costs.
    EXPECT_EQ(TextsOf(sale->get_Costs()), (std::vector<std::string>{"250 x gold"}));
    EXPECT_TRUE(sale->IsOpenEnded());
    EXPECT_TRUE(profile.IsSaleOfferActivated("seen_starter"));
    EXPECT_TRUE(manager->IsRegistered(sale));
    const auto* filed = game::GameDatabase::get_Instance().GetSalesForStoreItem("store_starter_bundle");
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->front().get(), sale);
    // Activation alone does not start the sale in this test; the update with the current time
    // comes before it is expected to run and to be the item's active sale.
    sale->Update(Now());
    EXPECT_TRUE(sale->IsRunningNow());
    EXPECT_EQ(game::GameDatabase::get_Instance().GetStoreItem("store_starter_bundle")->GetActiveSale(), sale);

    // The purchase ends the sale; its end event finishes the offer.
    profile.set_IsDirty(false);
    // This only marks the sale to end. The next update raises the end event, which finishes the
    // offer, records its key, marks the profile dirty and takes the sale off the manager.
    offer->EndSale(true);
    EXPECT_FALSE(offer->get_IsFinished()) << "finished by the sale's end event";
    sale->Update(Now());
    EXPECT_TRUE(offer->get_IsFinished());
    // Asked by key and not by object, which is how another record with the same key is recognised
    // as used up.
    EXPECT_TRUE(SaleOfferDefinition::IsFinished("starter"));
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FALSE(manager->IsRegistered(sale));
    EXPECT_EQ(SaleOfferDefinition::get_FinishedOffers().get_Items(), (std::vector<std::string>{"starter"}));

    // Used up: a new copy of the record is never activated.
    const OfferPtr again = MakeOffer("starter");
    again->Prepare();
    again->Activate();
    EXPECT_EQ(again->get_Sale(), nullptr);
}

TEST_F(SaleOfferDefinitionTest, ActivatingTwiceOrWithoutTheStoreItemChangesNothing) {
    const OfferPtr offer = MakeOffer("twice");
    offer->Prepare();
    offer->Activate();
    game::StoreSaleDefinition* sale = offer->get_Sale();
    // Capturing starts after the first activation, so the error found below belongs to the second
    // one.
    LogCapture log;
    offer->Activate();
    EXPECT_EQ(offer->get_Sale(), sale);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, SaleOfferDefinition::kAlreadyActiveMessage));

    const OfferPtr missing = MakeOffer("missing", "store_none");
    missing->Prepare();
    // The error is logged and the exception thrown before the offer changes, so it has neither a
    // sale nor the activated flag afterwards.
    EXPECT_THROW(missing->Activate(), engine::InvalidOperationException);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, SaleOfferDefinition::kMissingStoreItemMessage + std::string("missing")));
    EXPECT_EQ(missing->get_Sale(), nullptr);
    EXPECT_FALSE(missing->get_Activated());
}

TEST_F(SaleOfferDefinitionTest, WeaponIdsSkipEmptyParts) {
    struct Case {
        const char* list;
        std::vector<std::string> ids;
    };
    // The list is split at commas, and leading, doubled or trailing commas add no empty ids.
    const Case cases[] = {
        {"", {}},
        {"rifle_m70", {"rifle_m70"}},
        {"rifle_m70,,bow_x,", {"rifle_m70", "bow_x"}},
        {",,", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const OfferPtr offer = MakeOffer("weapons");
        offer->set_WeaponIdList(c.list);
        EXPECT_EQ(offer->GetWeaponIds(), c.ids);
    }
}

TEST_F(SaleOfferDefinitionTest, TheStatusLineSaysWhichConditionThePlayerMeets) {
    game::UiHelpers::SetText(SaleOfferDefinition::kDefaultStatusKey, "fallback");
    game::UiHelpers::SetText(SaleOfferDefinition::kWeaponCapStatusKey, "weapons for {0}");
    game::UiHelpers::SetText(SaleOfferDefinition::kFirstStatusKey, "first for {0}");
    game::UiHelpers::SetText(SaleOfferDefinition::kSecondStatusKey, "second");
    game::UiHelpers::SetText(SaleOfferDefinition::kTotalStatusKey, "total");
    // The valley has 2 weapons and the canyon 5, so a cap of 3 is missed in the first and met in
    // the second.
    profile.get_OwnedWeapons().SetLocationCount("valley", 2);
    profile.get_OwnedWeapons().SetLocationCount("canyon", 5);
    // The weapon cap counts the weapons of the session's location.
    game::MissionSession* session = CreateRootObject()->get_MissionSession();
    ASSERT_NE(session, nullptr);
    session->SetLocationSceneName("valley");

    struct Case {
        const char* name;
        const char* mission;
        int first, second;
        int weaponCap;
        int firstMin;
        bool strict;
        const char* expected;
    };
    // The weapon cap is tested ahead of the counters: 2 weapons miss a cap of 3 but meet a cap of
    // 2, and a cap of 0 asks for nothing. The total adds both counters, so 3 and 3 reach 6
    // although neither reaches its own minimum of 9 or 4.
    const Case cases[] = {
        {"no record", "mission_9", 0, 0, 0, 5, true, "fallback"},
        {"too few weapons", "mission_2", 0, 0, 3, 5, true, "weapons for [Starter Bundle]"},
        {"first counter, strict", "mission_2", 5, 0, 2, 5, true, "first for [Starter Bundle]"},
        {"unset first minimum never applies", "mission_2", 5, 0, 0, 0, true, "fallback"},
        {"second counter, lenient", "mission_2", 0, 4, 0, 5, false, "second"},
        {"the total", "mission_2", 3, 3, 0, 9, true, "total"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same entry is reused by every case, so both counters are written each time. The
        // first case asks about mission_9, which has no entry.
        game::MissionProgress::ProfileDatedEntry* record = profile.GetOrAddDatedEntry("mission_2");
        record->set_FirstCount(c.first);
        record->set_SecondCount(c.second);
        const OfferPtr offer = MakeOffer("status");
        offer->SetMissionMinimums(6, c.firstMin, 4);
        offer->set_MissionWeaponCap(c.weaponCap);
        // Preparation turns a first minimum of 0 into the never-reached value. Without it, a count
        // of 5 would pass the minimum of 0.
        offer->Prepare();
        EXPECT_EQ(offer->GetStatusText(c.mission, c.strict), c.expected);
    }
    // At a location with enough weapons the cap no longer applies.
    session->SetLocationSceneName("canyon");
    const OfferPtr capped = MakeOffer("status");
    capped->SetMissionMinimums(6, 5, 4);
    capped->set_MissionWeaponCap(3);
    capped->Prepare();
    game::MissionProgress::ProfileDatedEntry* record = profile.GetOrAddDatedEntry("mission_2");
    // The loop's last case left 3 and 3, which would meet the total of 6 and hide the fallback
    // expected here.
    record->set_FirstCount(0);
    record->set_SecondCount(0);
    EXPECT_EQ(capped->GetStatusText("mission_2", true), "fallback");
    session->SetLocationSceneName("valley");
    // The same prepared offer gives another answer after the scene changes, so the location is
    // read on each call and not kept by Prepare.
    EXPECT_EQ(capped->GetStatusText("mission_2", true), "weapons for [Starter Bundle]");
}

TEST_F(SaleOfferDefinitionTest, TitleDescriptionAndAnalyticsFallBackToDefaults) {
    game::UiHelpers::SetText(SaleOfferDefinition::kDefaultDescriptionKey, "Get the {0} now");
    const OfferPtr offer = MakeOffer("texts");
    offer->SetTagId(2, "banner");
    offer->Prepare();
    // No text is registered for the default title, so its key is shown in brackets.
    EXPECT_EQ(offer->GetTitle(), std::string("[") + SaleOfferDefinition::kDefaultTitleKey + "]");
    EXPECT_EQ(offer->GetDescriptionText(), "Get the [Starter Bundle] now");

    const auto parameters = offer->GetAnalyticsParameters();
    EXPECT_EQ(parameters.size(), 8u);
    EXPECT_EQ(*parameters.Find(SaleOfferDefinition::kParamRewardKind), "none");
    // Five tag slots are joined by four bars, and empty slots keep their place, so a tag in slot 2
    // follows the first bar.
    EXPECT_EQ(*parameters.Find(SaleOfferDefinition::kParamTags), "|banner|||");
    // The minimum was not set, so the parameter carries the never-reached value rather than 0.
    EXPECT_EQ(*parameters.Find(SaleOfferDefinition::kParamFirstMin), "9999999");
    // An offer without a key reports no parameters at all.
    EXPECT_TRUE(MakeOffer("")->GetAnalyticsParameters().empty());
}

TEST_F(SaleOfferDefinitionTest, OffersWithoutRewardsComeFirstThenByTheirFirstRewardsItem) {
    const OfferPtr none = MakeOffer("none");
    const OfferPtr gold = MakeOffer("gold");
    gold->SetReward(1, "gold", 10);
    const OfferPtr gems = MakeOffer("gems");
    gems->SetReward(1, "gems", 10);
    const OfferPtr moreGold = MakeOffer("more_gold");
    moreGold->SetReward(1, "gold", 20);
    // The comparison reads the prepared rewards, so each offer is prepared before the first
    // CompareTo.
    for (const OfferPtr& offer : {none, gold, gems, moreGold}) offer->Prepare();
    EXPECT_EQ(none->CompareTo(gold.get()), -1);
    EXPECT_EQ(gold->CompareTo(none.get()), 1);
    // Gold comes before gems at equal amounts, so items are not ordered alphabetically by id.
    EXPECT_EQ(gold->CompareTo(gems.get()), -1);
    // Both first rewards are gold, so something beyond the item settles the order here.
    EXPECT_EQ(gold->CompareTo(moreGold.get()), -1);
    EXPECT_EQ(none->CompareTo(none.get()), 0);
    // The static form accepts null and sorts it after a real offer.
    EXPECT_EQ(SaleOfferDefinition::Compare(nullptr, gold.get()), 1);
}

}  // namespace
