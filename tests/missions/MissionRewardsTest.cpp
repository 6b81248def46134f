/*
 * Checks the pay-out arithmetic of MissionProgress against small hand-written tables, and the
 * reporting of its kills as player actions. LoadRewardData supplies currency shares, size factors,
 * kill bonuses and three missions. Animal and Record then build the hits that AddKillRecord
 * stores, and the sums read those records back. The success flag gates some of the figures, so the
 * order in which a test sets it and reads them matters.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "gamedata/AnimalDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/PlayerActionRules.h"

namespace {

using game::HitValue;
using game::MissionProgress;
using game::TargetHitRecord;

class MissionRewardsTest : public MissionDatabaseFixture {
protected:
    // extraTables has to be filled before LoadDatabase runs, because the call itself passes
    // mission rows only.
    void LoadRewardData() {
        extraTables = {
            {"Items", "ItemDefinition",
             {{{"id", "coins"}, {"partialRewardFraction", "0.25"}}, {{"id", "gems"}, {"partialRewardFraction", "1.5"}}},
             "Items"},
            {"MissionRewardSettings", "MissionRewardSettings",
             {{{"smallTargetFactor", "2"}, {"largeTargetFactor", "0.5"}, {"perCountAmount", "11"}}}, ""},
            {"KillBonuses", "KillBonusDefinition", {{{"locationKey", "forest"}, {"bonus1", "3"}, {"bonus3", "7"}}}, ""},
        };
        LoadDatabase({{{"id", "coin_hunt"}, {"reward", "100"}, {"rewardCurrencyId", "coins"}, {"successReward", "40"}},
                      {{"id", "gem_hunt"}, {"reward", "100"}, {"rewardCurrencyId", "gems"}},
                      {{"id", "counted"}, {"kind", "12"}, {"reward", "60"}, {"rewardCurrencyId", "coins"}}});
    }
    // The id comes from the vector's size before the push, giving animal0, animal1 and so on. The
    // returned pointer stays valid while the vector grows, since the vector moves shared pointers
    // and not the definitions.
    const game::AnimalDefinition* Animal(float size, std::int32_t killValue) {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_Id("animal" + std::to_string(animals.size()));
        definition->set_SizeValue(size);
        definition->set_KillValue(killValue);
        animals.push_back(definition);
        return definition.get();
    }
    static TargetHitRecord Record(const game::AnimalDefinition* definition, std::int32_t killCode, std::uint32_t points,
                                  bool killed, std::int32_t spawnIndex = 0, float time = 0.0f) {
        HitValue hit;
        hit.killCode = killCode;
        hit.score = points;
        hit.time = time;
        return TargetHitRecord(1, definition, spawnIndex, hit, killed);
    }
    std::vector<std::shared_ptr<game::AnimalDefinition>> animals;
};

TEST_F(MissionRewardsTest, MissionRewardBySuccessFailureFactorAbandonAndCountedMode) {
    LoadRewardData();
    struct Case {
        const char* what;
        const char* mission;
        bool success;
        bool abandoned;
        std::uint32_t reward;
    };
    // A lost coin_hunt pays 100 x 0.25 = 25. For gems 100 x 1.5 would be 150, so the pay-out is
    // capped at the mission's 100. The counted mission ignores the share: lost, it still pays 60
    // and not 15.
    const Case cases[] = {
        {"won", "coin_hunt", true, false, 100},
        {"lost pays the currency's share", "coin_hunt", false, false, 25},
        {"abandoned", "coin_hunt", false, true, 0},
        {"a share above 1 pays the full reward", "gem_hunt", false, false, 100},
        {"counted mode won", "counted", true, false, 60},
        {"counted mode lost", "counted", false, false, 60},
        {"counted mode abandoned", "counted", false, true, 0},
    };
    for (const Case& c : cases) {
        MissionProgress progress;
        progress.success = c.success;
        if (c.abandoned) progress.MarkFailed();
        EXPECT_EQ(progress.ComputeReward(Mission(c.mission)), c.reward) << c.what;
    }
    EXPECT_EQ(MissionProgress().ComputeReward(nullptr), 0u);
    EXPECT_EQ(MissionProgress().ComputeReward(), 0u);  // no running session
}

TEST_F(MissionRewardsTest, KillFiguresCountKilledRecordsOnly) {
    LoadRewardData();
    MissionProgress progress;
    const game::AnimalDefinition* small = Animal(1.0f, 5);
    const game::AnimalDefinition* large = Animal(3.0f, 9);
    progress.AddKillRecord(Record(small, 0, 10, true, 2));
    progress.AddKillRecord(Record(large, 2, 40, true, 0));
    progress.AddKillRecord(Record(small, 7, 1000, false, 5));  // wounded: points only
    progress.AddKillRecord(Record(small, 7, 6, true, 1));

    // Wounding hits count here: 10 + 40 + 1000 + 6.
    EXPECT_EQ(progress.SumHitPoints(), 1056u);
    // (10 + 6) x 2 + 40 x 0.5
    EXPECT_EQ(progress.SumScaledKillPoints(), 52u);
    // Three times the perCountAmount of 11, with the wounded record left out.
    EXPECT_EQ(progress.SumSpawnIndexReward(), 33);
    // The scaled points and the spawn index reward together, 52 + 33.
    EXPECT_EQ(progress.ComputeKillReward(), 85u);
    // Codes 0 and 2 have bonuses at the forest; code 7 none.
    EXPECT_EQ(progress.SumKillBonus(Mission("coin_hunt"), "forest"), 10);
    // No bonus is paid in counted mode, nor at a location without a KillBonuses row.
    EXPECT_EQ(progress.SumKillBonus(Mission("counted"), "forest"), 0);
    EXPECT_EQ(progress.SumKillBonus(Mission("coin_hunt"), "ridge"), 0);
    // Kill value and success reward stay 0 until success is set; then the killed animals give 5 +
    // 9 + 5 = 19.
    EXPECT_EQ(progress.SumKillValue(), 0);
    EXPECT_EQ(progress.GetSuccessReward(Mission("coin_hunt")), 0);
    progress.success = true;
    EXPECT_EQ(progress.SumKillValue(), 19);
    EXPECT_EQ(progress.GetSuccessReward(Mission("coin_hunt")), 40);
}

TEST_F(MissionRewardsTest, KillsAreReportedOnceWithTheQuickSuccessionMark) {
    MissionProgress progress;
    const game::AnimalDefinition* deer = Animal(1.0f, 0);
    // Animal returns a pointer to const, so the text is set through the owning vector.
    animals.back()->set_KillRuleText("antlered");
    progress.AddKillRecord(Record(deer, 1, 0, true, 0, 10.0f));
    progress.AddKillRecord(Record(deer, 1, 0, false, 0, 10.02f));
    progress.AddKillRecord(Record(deer, 4, 0, true, 0, 10.05f));
    progress.AddKillRecord(Record(deer, 4, 0, true, 0, 11.0f));
    std::vector<bool> quick;
    std::vector<std::int32_t> killTypes;
    const MissionProgress::ActionDispatch dispatch = [&](const game::IPlayerAction& action) {
        // A cast to a reference throws on any other action type, which fails the test instead of
        // skipping the action.
        const auto& kill = dynamic_cast<const game::KillRuleContext&>(action);
        quick.push_back(kill.quickSuccession);
        killTypes.push_back(kill.killType);
        EXPECT_EQ(kill.victimId, deer->get_Id());
        // The animal's kill-rule text goes on unchanged.
        EXPECT_EQ(kill.victimSecondText, "antlered");
    };
    progress.ReportKillActions(dispatch);
    progress.ReportKillActions(dispatch);
    // The second report added nothing, and the wounded record is missing. The kill at 10.05
    // follows the one at 10.0 by 0.05 s and is marked; the one at 11.0 comes 0.95 s later and is
    // not.
    EXPECT_EQ(quick, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(killTypes, (std::vector<std::int32_t>{1, 4, 4}));
    EXPECT_TRUE(progress.killActionsReported);

    MissionProgress empty;
    empty.ReportKillActions(dispatch);
    // With nothing to report the flag stays down.
    EXPECT_FALSE(empty.killActionsReported);
}

}  // namespace
