/*
 * Checks the shipped tier sets and the bounty board built on them, using an empty profile made for
 * each test. Actions reported to the tiered goals raise counters in that profile, the board lists
 * the sets with their claim state, and completing a tier pays into the profile's wallet. The
 * profile is installed as the global instance during set-up, so code that asks for the current
 * player sees the same counters as the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/ShippedGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "debug/TieredGoals.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/TierSetDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/PlayerActionRules.h"
#include "profile/CurrencyWallet.h"
#include "profile/PlayerProfile.h"

#include "screens/BountyListItem.h"
#include "screens/BountyScreen.h"
#include "screens/ListPager.h"

namespace {

using game::BountyEntry;
using game::TierSetDefinition;

// The bounty board over the shipped tier sets, for a new player.
class ShippedBountiesTest : public ShippedGameData {
protected:
    // The data is loaded first, then the engine is created, because the board test makes game
    // objects. The profile is put in place last.
    void SetUp() override {
        ShippedGameData::SetUp();
        world = std::make_unique<engine::Engine>();
        game::PlayerProfile::SetInstance(&profile);
    }
    // Undoes the set-up in reverse order. The global profile pointer is cleared first, since the
    // profile is a member of this fixture and dies with it.
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        world.reset();
        ShippedGameData::TearDown();
    }
    // Looks a set up by its id and returns null for an unknown one. The board test compares these
    // pointers, so a set that is missing shows up as a mismatch in the list.
    static TierSetDefinition* Set(const std::string& id) {
        for (TierSetDefinition* set : Database().GetAllTierSets())
            if (set->get_Id() == id) return set;
        return nullptr;
    }
    std::unique_ptr<engine::Engine> world;
    game::PlayerProfile profile;
};

TEST_F(ShippedBountiesTest, EveryShippedTierSetClimbsThroughThreeRewardedGoals) {
    std::vector<TierSetDefinition*> sets;
    for (TierSetDefinition* set : Database().GetAllTierSets()) sets.push_back(set);
    ASSERT_EQ(sets.size(), 8u) << log.Dump();
    std::vector<std::string> ids;
    for (TierSetDefinition* set : sets) {
        ids.push_back(set->get_Id());
        SCOPED_TRACE(set->get_Id());
        // Starting from zero makes the first comparison require a positive bronze target as well.
        std::int32_t previousTarget = 0;
        for (int tier = 0; tier < 3; ++tier) {
            game::CountedGoalDefinition* goal = TierSetDefinition::GetForTier(set, tier);
            ASSERT_NE(goal, nullptr) << "tier " << tier;
            EXPECT_GT(goal->get_Target(), previousTarget) << "each tier asks for more than the one before";
            previousTarget = goal->get_Target();
            // A goal's reward is looked up as a store item, so a null here means that the goal
            // leads to no item that could be paid out.
            const game::StoreItemDefinition* reward = goal->GetRewardStoreItem();
            ASSERT_NE(reward, nullptr) << goal->GetId();
            EXPECT_GT(reward->get_Count(), 0) << reward->get_Id();
            // Checks the way back from a goal's id to its tier, which must agree with the forward
            // lookup by tier number.
            EXPECT_EQ(set->GetTierIndex(goal->GetId()), tier);
        }
    }
    // The order matters as well as the names: the board test below expects its rows in this same
    // order.
    EXPECT_EQ(ids, (std::vector<std::string>{"tiers_kills", "tiers_double", "tiers_missions", "tiers_headshots",
                                             "tiers_deer", "tiers_earnings", "tiers_focus", "tiers_thermal"}));
}

TEST_F(ShippedBountiesTest, TheBoardStartsAtTheFirstClaimableSetAndAClaimPaysItsReward) {
    TierSetDefinition* headshots = Set("tiers_headshots");
    ASSERT_NE(headshots, nullptr);
    // Tier 0 is the bronze goal. Adding exactly its target to a count of zero is enough to make it
    // claimable, with nothing to spare.
    game::CountedGoalDefinition* bronze = TierSetDefinition::GetForTier(headshots, 0);
    (void)profile.AddGoalProgress(bronze->GetId(), bronze->get_Target());

    // The board's screen pages its rows through the pager beside it.
    auto* board = engine::GameObject::Create("Board")->AddComponent<game::BountyScreen>();
    // The pager has to be assigned before GetItems runs, since that call is what sets the start
    // index checked below.
    board->listPager = board->get_gameObject()->AddComponent<game::ProviderListPager>();
    std::vector<std::any> rows;
    board->GetItems(std::nullopt, 0, 0, rows);
    std::vector<TierSetDefinition*> shown;
    // Each row travels as a std::any that holds a shared pointer to an entry. A row of another
    // type would make the cast throw and fail the test.
    for (const std::any& row : rows) shown.push_back(std::any_cast<std::shared_ptr<BountyEntry>>(row)->Record);
    // All eight sets stay listed in database order. The claimable one is not moved to the front;
    // only the page start changes.
    EXPECT_EQ(shown, (std::vector<TierSetDefinition*>{Set("tiers_kills"), Set("tiers_double"), Set("tiers_missions"),
                                                      headshots, Set("tiers_deer"), Set("tiers_earnings"),
                                                      Set("tiers_focus"), Set("tiers_thermal")}));
    // The head-shot set is the fourth row, which is index 3 when counted from zero.
    EXPECT_EQ(board->listPager->get_StartIndex(), 3) << "the head-shot bounty can be claimed";

    const game::StoreItemDefinition* reward = bronze->GetRewardStoreItem();
    const std::string currency = reward->get_ContentId();
    // The reward item's content id names the currency, so the balance is read for whichever
    // currency the shipped item pays.
    const std::int64_t before = profile.get_Wallet().GetBalance(currency);
    game::TieredGoals::CompleteTier(headshots, 0, &profile);
    // A balance below zero counts as nothing held: from -1, a reward of 10 must end at 10 and not
    // at 9.
    EXPECT_EQ(profile.get_Wallet().GetBalance(currency), std::max<std::int64_t>(before, 0) + reward->get_Count());
    // With tier 0 claimed, tier 1 is the next one to work on.
    EXPECT_EQ(game::TieredGoals::FirstIncompleteTier(headshots->get_Id(), &profile), 1);
}

TEST_F(ShippedBountiesTest, EachActionRaisesOnlyTheGoalsWhoseConditionsItMeets) {
    // Takes a copy of the counter of every goal in every set, keyed by goal id. Comparing two
    // copies shows goals that moved when they should not have, as well as those that should have
    // moved.
    const auto progress = [this] {
        std::map<std::string, std::int32_t> all;
        for (TierSetDefinition* set : Database().GetAllTierSets())
            for (int tier = 0; tier < 3; ++tier) {
                const game::CountedGoalDefinition* goal = TierSetDefinition::GetForTier(set, tier);
                all[goal->GetId()] = profile.GetGoalProgress(goal->GetId());
            }
        return all;
    };
    const auto act = [this](const game::IPlayerAction& action) { game::TieredGoals::OnPlayerAction(&action, &profile); };
    const game::WeaponDefinition* rifle = Database().GetWeaponDefinition("rifle_hunter");
    const game::WeaponDefinition* bow = Database().GetWeaponDefinition("bow_recurve");
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(bow, nullptr);
    // The contexts below are built by copying an earlier one and changing a field or two, so a
    // different result can be traced to that change.
    game::KillRuleContext body;
    body.victimId = "deer";
    body.killType = 0;
    game::KillRuleContext head = body;
    // Kill type 1 is the head shot here and 0 the body shot; nothing else differs between the two
    // contexts.
    head.killType = 1;
    game::KillRuleContext forestDeer = body;
    // The deer ladder needs three things together: the deer, the forest and a rifle. The next
    // three contexts each break just one of them.
    forestDeer.mission.locationSceneName = "forest";
    forestDeer.weapon = rifle;
    game::KillRuleContext forestDeerByBow = forestDeer;
    forestDeerByBow.weapon = bow;
    game::KillRuleContext forestBoar = forestDeer;
    forestBoar.victimId = "boar";
    game::KillRuleContext canyonDeer = forestDeer;
    canyonDeer.mission.locationSceneName = "canyon";
    // Two kills of one report close together, one in the scope focus, one through the thermal view.
    game::KillRuleContext quick = forestBoar;
    quick.quickSuccession = true;
    game::KillRuleContext focused = forestBoar;
    focused.hitFlag2 = true;
    game::KillRuleContext thermal = forestBoar;
    thermal.hitFlag1 = true;
    game::KillRuleContext blast = forestBoar;
    // This flag is set to show that it raises no ladder of its own: a blast kill counts as a plain
    // kill.
    blast.hitFlag3 = true;
    game::MissionRuleContext won;
    won.succeeded = true;
    // Left at its defaults, and the table expects no goal to move for it.
    game::MissionRuleContext lost;
    // The earnings ladder needs both coins and the value 9. The next two contexts change the value
    // to 2 or the currency to gems, and neither may count.
    const game::CurrencyEarnedRuleContext earned(150, "coins", 9);
    const game::CurrencyEarnedRuleContext rewarded(150, "coins", 2);
    const game::CurrencyEarnedRuleContext gemsWon(150, "gems", 9);
    const game::CurrencySpentRuleContext spent(150, "coins");
    const game::GoalCompletedRuleContext goal("forest");
    const game::RealMoneySpentRuleContext paid;

    struct Case {
        const char* what;
        const game::IPlayerAction* action;
        std::vector<std::string> raised;
        // The amount by which each listed goal must rise. Cases that leave it out get 1; the
        // earned coins give 150, because that ladder counts the sum and not the event.
        std::int32_t by = 1;
    };
    const std::vector<std::string> kills = {"goal_kills_bronze", "goal_kills_silver", "goal_kills_gold"};
    const std::vector<std::string> heads = {"goal_headshots_bronze", "goal_headshots_silver", "goal_headshots_gold"};
    const std::vector<std::string> missions = {"goal_missions_bronze", "goal_missions_silver", "goal_missions_gold"};
    const std::vector<std::string> earnings = {"goal_earnings_bronze", "goal_earnings_silver", "goal_earnings_gold"};
    std::vector<std::string> killsAndHeads = kills;
    killsAndHeads.insert(killsAndHeads.end(), heads.begin(), heads.end());
    std::vector<std::string> killsAndDeer = kills;
    killsAndDeer.insert(killsAndDeer.end(), {"goal_deer_bronze", "goal_deer_silver", "goal_deer_gold"});
    const auto killsAnd = [&kills](const char* ladder) {
        std::vector<std::string> ids = kills;
        for (const char* tier : {"_bronze", "_silver", "_gold"}) ids.push_back(std::string("goal_") + ladder + tier);
        return ids;
    };
    const Case cases[] = {
        {"a body shot kill", &body, kills},
        {"a head shot kill", &head, killsAndHeads},
        {"a forest deer taken with a rifle", &forestDeer, killsAndDeer},
        {"a forest deer taken with a bow", &forestDeerByBow, kills},
        {"a forest boar taken with a rifle", &forestBoar, kills},
        {"a canyon deer taken with a rifle", &canyonDeer, kills},
        {"a kill in quick succession", &quick, killsAnd("double")},
        {"a kill in the scope focus", &focused, killsAnd("focus")},
        {"a kill through the thermal view", &thermal, killsAnd("thermal")},
        {"a blast kill", &blast, kills},
        {"a won mission", &won, missions},
        {"a lost mission", &lost, {}},
        {"coins earned by a won mission", &earned, earnings, 150},
        {"coins earned as another reward", &rewarded, {}},
        {"gems earned by a won mission", &gemsWon, {}},
        {"coins spent", &spent, {}},
        {"a goal completed", &goal, {}},
        {"a real-money purchase", &paid, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile is not reset between cases, so each case is judged by the difference from a
        // fresh copy and not by the totals.
        const std::map<std::string, std::int32_t> before = progress();
        act(*c.action);
        for (const auto& [id, value] : progress()) {
            const bool raised = std::find(c.raised.begin(), c.raised.end(), id) != c.raised.end();
            // Goals that are not listed must differ by exactly 0, which makes an extra match fail
            // just as a missing one does.
            EXPECT_EQ(value - before.at(id), raised ? c.by : 0) << id;
        }
    }
}

}  // namespace
