/*
 * Checks how a rule's kind and text parameter are tested against what a player just did. The
 * comparator turns the parameter into the type that the kind calls for and compares it with a
 * value; the contexts, one per sort of action, supply that value from their fields. A context lets
 * a question it has no field for hold, so a rule is refused only on something the action can
 * answer. The tests also pin the contexts' kind numbers, 0 to 8, and the amounts several of them
 * report.
 */
#include "missions/PlayerActionRules.h"

#include <any>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/MissionDatabaseFixture.h"
#include "engine/Exceptions.h"
#include "gamedata/WeaponDefinition.h"

namespace {

using game::RuleValueKind;
using game::ValueComparator;

// The comparator and the contexts take the kind as a plain number, so each enumerator is cast
// here.
constexpr std::int32_t Kind(RuleValueKind kind) { return static_cast<std::int32_t>(kind); }

TEST(ValueComparator, ComparisonTable) {
    struct Case {
        const char* what;
        RuleValueKind kind;
        const char* parameter;
        std::any value;
        bool holds;
    };
    // Values must carry the exact type the kind expects, hence std::string and std::int32_t
    // instead of bare literals. A name that can't be parsed becomes a fixed fallback number, which
    // is then compared as usual: "?" stands for reason 5, so it matches 5 but not 9. The kill type
    // works alike with 100, so "nonsense" is no wildcard for other kill types. Counts are tested
    // as value >= n, with an empty n read as 0.
    const Case cases[] = {
        {"equal text", RuleValueKind::VictimId, "deer", std::string("deer"), true},
        {"text is ordinal", RuleValueKind::VictimId, "Deer", std::string("deer"), false},
        {"bool ignores the parameter", RuleValueKind::MissionSucceeded, "false", true, true},
        {"false bool", RuleValueKind::HitFlag2, "", false, false},
        {"at least n", RuleValueKind::TargetsKilled, "3", std::int32_t{3}, true},
        {"below n", RuleValueKind::TargetsKilled, "3", std::int32_t{2}, false},
        {"empty n is 0", RuleValueKind::TargetsKilled, "", std::int32_t{0}, true},
        {"kill type by name", RuleValueKind::KillType, "Heart", std::int32_t{2}, true},
        {"kill type by number", RuleValueKind::KillType, "2", std::int32_t{2}, true},
        {"kill type names are case-sensitive", RuleValueKind::KillType, "heart", std::int32_t{2}, false},
        {"unparsable kill type holds for any", RuleValueKind::KillType, "nonsense", std::int32_t{100}, true},
        {"reason fallback", RuleValueKind::CurrencyReason, "?", std::int32_t{5}, true},
        {"reason fallback misses", RuleValueKind::CurrencyReason, "?", std::int32_t{9}, false},
        {"location kind fallback", RuleValueKind::LocationKind, "", std::int32_t{10}, true},
        {"mission kind by name", RuleValueKind::MissionKind, "Kind12", std::int32_t{12}, true},
        {"mission kind fallback", RuleValueKind::MissionKind, "x", std::int32_t{13}, true},
        {"weapon class by its enumeration name", RuleValueKind::WeaponClass, "Shotgun", std::int32_t{2}, true},
        {"weapon class fallback", RuleValueKind::WeaponClass, "Sling", std::int32_t{0}, true},
        {"kinds outside the table hold", static_cast<RuleValueKind>(22), "x", std::any(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueComparator::Compare(Kind(c.kind), c.parameter, c.value), c.holds) << c.what;

    // A value of the wrong type and a missing value fail with different exceptions; neither is
    // treated as a plain mismatch. Only kinds outside the table accept an empty value, as the last
    // case shows.
    EXPECT_THROW((void)ValueComparator::Compare(Kind(RuleValueKind::MissionSucceeded), "", std::int32_t{1}),
                 engine::InvalidCastException);
    EXPECT_THROW((void)ValueComparator::Compare(Kind(RuleValueKind::TargetsKilled), "1", std::any()),
                 engine::NullReferenceException);
}

TEST(PlayerActionRules, KillContextAnswersItsKindsAndNeedsAWeaponForWeaponKinds) {
    game::KillRuleContext kill;
    EXPECT_EQ(kill.GetKind(), 0);
    EXPECT_EQ(kill.GetAmount(), 1);
    // Without a running mission the mission fields keep their catch-all values.
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::LocationKind), "anything"));
    // Holds because an unset kill type is the same number that an unparsable name falls back to.
    // Once killType is 3 below, the same parameter fails.
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::KillType), "nonsense"));
    kill.victimId = "deer";
    kill.victimKind = 4;
    kill.victimIsKind4 = true;
    kill.killType = 3;
    kill.hitFlag3 = true;
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::VictimId), "deer"));
    // Takes the name from the comparator itself, so this checks that number to name and back agree
    // for kind 4.
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::VictimKind), ValueComparator::GetVictimKindName(4)));
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::VictimIsKind4), ""));
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::KillType), "Lung"));
    EXPECT_FALSE(kill.Evaluate(Kind(RuleValueKind::KillType), "nonsense"));
    EXPECT_FALSE(kill.Evaluate(Kind(RuleValueKind::HitFlag1), ""));
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::HitFlag3), ""));
    // Without a weapon both weapon questions fail outright. Comparing defaults instead would let
    // them through: an empty id equals "", and "Sling" falls back to class 0.
    EXPECT_FALSE(kill.Evaluate(Kind(RuleValueKind::WeaponId), ""));
    EXPECT_FALSE(kill.Evaluate(Kind(RuleValueKind::WeaponClass), "Sling"));
    // A kill has no currency, so the question holds whatever the parameter.
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::CurrencyId), "gold"));

    auto weapon = engine::ScriptableObject::CreateInstance<game::WeaponDefinition>();
    weapon->set_Class(2);
    // The context gets a plain pointer, so the local weapon has to stay alive while the context is
    // evaluated.
    kill.weapon = weapon.get();
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::WeaponId), weapon->get_Id()));
    EXPECT_TRUE(kill.Evaluate(Kind(RuleValueKind::WeaponClass), "Shotgun"));
    EXPECT_FALSE(kill.Evaluate(Kind(RuleValueKind::WeaponClass), "Rifle"));
}

TEST(PlayerActionRules, MissionCurrencyLocationAndEmptyContexts) {
    game::MissionRuleContext mission;
    mission.succeeded = true;
    mission.targetsKilled = 4;
    mission.mission.missionId = "m1";
    EXPECT_EQ(mission.GetKind(), 2);
    EXPECT_TRUE(mission.Evaluate(Kind(RuleValueKind::MissionSucceeded), ""));
    EXPECT_TRUE(mission.Evaluate(Kind(RuleValueKind::TargetsKilled), "4"));
    // Four kills satisfy "at least 4" but not "at least 5".
    EXPECT_FALSE(mission.Evaluate(Kind(RuleValueKind::TargetsKilled), "5"));
    EXPECT_TRUE(mission.Evaluate(Kind(RuleValueKind::MissionId), "m1"));
    EXPECT_TRUE(mission.Evaluate(Kind(RuleValueKind::VictimId), "who"));

    const game::CurrencyEarnedRuleContext earned(250, "gold", 9);
    EXPECT_EQ(earned.GetKind(), 4);
    EXPECT_EQ(earned.GetAmount(), 250);
    EXPECT_TRUE(earned.Evaluate(Kind(RuleValueKind::CurrencyReason), "MissionSuccess"));
    EXPECT_FALSE(earned.Evaluate(Kind(RuleValueKind::CurrencyId), "coins"));
    // The default reason is the comparator's fallback, so an earning without a stated reason
    // matches rules whose reason can't be parsed.
    EXPECT_EQ(game::CurrencyEarnedRuleContext().reason, 5);

    const game::CurrencySpentRuleContext spent(40, "gold");
    EXPECT_EQ(spent.GetKind(), 5);
    EXPECT_EQ(spent.GetAmount(), 40);
    EXPECT_TRUE(spent.Evaluate(Kind(RuleValueKind::CurrencyReason), "Refund"));
    EXPECT_TRUE(spent.Evaluate(Kind(RuleValueKind::CurrencyId), "gold"));

    const game::LocationRuleContext location("canyon");
    EXPECT_EQ(location.GetKind(), 6);
    EXPECT_TRUE(location.Evaluate(Kind(RuleValueKind::LocationSceneName), "canyon"));
    EXPECT_FALSE(location.Evaluate(Kind(RuleValueKind::LocationSceneName), "ridge"));

    const game::EmptyRuleContext empty;
    EXPECT_EQ(empty.GetKind(), 7);
    EXPECT_EQ(empty.GetAmount(), 1);
    // Runs through the kinds that need a bool or a number too, and "x" holds for each: nothing
    // here depends on the parameter.
    for (std::int32_t kind = 0; kind <= 22; ++kind) EXPECT_TRUE(empty.Evaluate(kind, "x"));
}

TEST(PlayerActionRules, AConsumableUseCarriesItsItemAndTheMissionFields) {
    game::ConsumableUsedAction used("boost_pack");
    EXPECT_EQ(used.GetKind(), 8) << "the first kind after the router's table";
    EXPECT_EQ(used.GetAmount(), 1);
    EXPECT_EQ(used.itemId, "boost_pack");
    // without a running mission the fields keep their fallbacks
    EXPECT_EQ(used.mission.locationKind, ValueComparator::kAnyLocationKind);
    EXPECT_EQ(used.mission.missionKind, ValueComparator::kAnyMissionKind);
    EXPECT_TRUE(used.mission.missionId.empty());
    // Filling the mission fields by hand stands in for a running mission; from here on a different
    // id or scene is refused.
    used.mission.missionId = "m1";
    used.mission.locationSceneName = "canyon";
    EXPECT_TRUE(used.Evaluate(Kind(RuleValueKind::MissionId), "m1"));
    EXPECT_FALSE(used.Evaluate(Kind(RuleValueKind::MissionId), "m2"));
    EXPECT_FALSE(used.Evaluate(Kind(RuleValueKind::LocationSceneName), "ridge"));
    EXPECT_TRUE(used.Evaluate(Kind(RuleValueKind::VictimId), "anyone"));

    EXPECT_FALSE(game::ConsumableUsedAction::Report("boost_pack", nullptr)) << "no profile, nothing sent";
}

TEST(PlayerActionRules, AGoalCompletionAnswersItsGroupIdAndTheMissionFields) {
    game::GoalCompletedRuleContext goal("ridge_goals");
    EXPECT_EQ(goal.GetKind(), 1);
    EXPECT_EQ(goal.GetAmount(), 1);
    EXPECT_TRUE(goal.Evaluate(Kind(RuleValueKind::ActionText), "ridge_goals"));
    EXPECT_FALSE(goal.Evaluate(Kind(RuleValueKind::ActionText), "lake_goals"));
    // without a running mission the kinds keep their catch-all values
    EXPECT_TRUE(goal.Evaluate(Kind(RuleValueKind::LocationKind), "no such kind"));
    // "1" parses as a number and so gets no fallback; it differs from the catch-all value the
    // unset field holds.
    EXPECT_FALSE(goal.Evaluate(Kind(RuleValueKind::LocationKind), "1"));
    goal.mission.missionId = "m1";
    goal.mission.locationSceneName = "canyon";
    EXPECT_TRUE(goal.Evaluate(Kind(RuleValueKind::MissionId), "m1"));
    EXPECT_FALSE(goal.Evaluate(Kind(RuleValueKind::LocationSceneName), "ridge"));
    EXPECT_TRUE(goal.Evaluate(Kind(RuleValueKind::VictimId), "anyone"));
}

// Gives this one test a database it can load midway; the tests above need none.
class MissionDefinitionRule : public MissionDatabaseFixture {};

TEST_F(MissionDefinitionRule, TheDefinitionIsFoundByIdOnce) {
    const game::MissionDefinitionRuleContext beforeLoad("hunt");
    EXPECT_EQ(beforeLoad.get_Definition(), nullptr);
    // The id answered is the found definition's, not the text passed in: before loading it is
    // empty, so "hunt" fails and "" holds.
    EXPECT_FALSE(beforeLoad.Evaluate(Kind(RuleValueKind::MissionId), "hunt"));
    EXPECT_TRUE(beforeLoad.Evaluate(Kind(RuleValueKind::MissionId), ""));
    LoadDatabase({{{"id", "hunt"}}});
    // The same context now finds the mission, so a failed lookup must not be remembered as final.
    EXPECT_EQ(beforeLoad.get_Definition(), Mission("hunt"));
    EXPECT_TRUE(beforeLoad.Evaluate(Kind(RuleValueKind::MissionId), "hunt"));
    const game::MissionDefinitionRuleContext byDefinition(Mission("hunt"));
    EXPECT_EQ(byDefinition.GetKind(), 3);
    EXPECT_TRUE(byDefinition.Evaluate(Kind(RuleValueKind::MissionId), "hunt"));
    // A definition has no kill count, so even 99 holds.
    EXPECT_TRUE(byDefinition.Evaluate(Kind(RuleValueKind::TargetsKilled), "99"));
}

}  // namespace
