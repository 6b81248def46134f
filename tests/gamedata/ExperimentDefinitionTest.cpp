/*
 * Builds experiment records, either by setting fields by name or by parsing small XML documents,
 * and checks how they choose an outcome and pass it to their overrides. Outcomes run from -1 (no
 * variant) through 0 (control) to 5, and one table of weight cases drives both the exact check of
 * PickVariantFor and the statistical check of PickVariant. The override tests depend on an order
 * of calls: GatherOverrides first collects the entries that carry the experiment's key, and
 * SetVariant then writes the variant into those same shared objects.
 */
#include "gamedata/ExperimentDefinition.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DataMemberCategoryAttribute.h"
#include "common/RecordFields.h"
#include "gamedata/DataAssetReader.h"
#include "engine/Random.h"
#include "gamedata/ExperimentOverride.h"

namespace {

using game::ExperimentAssignmentTrigger;
using game::ExperimentDefinition;
using game::ExperimentOverride;

// Weights of outcomes -1, 0, 1..5 and the switches of variants 1..5.
struct Draw {
    // The index is the outcome plus one: weights[0] belongs to outcome -1, weights[1] to the
    // control group and weights[2] to variant 1. The switches below use the variant minus one
    // instead.
    std::array<int, 7> weights{};
    std::array<bool, 5> enabled{};
};

// Fills a fresh record through its registered field names, the same names a document uses, so
// renaming a field in the record means changing the strings here. The active flag and the trigger
// fields keep their defaults unless a test sets them afterwards.
std::shared_ptr<ExperimentDefinition> MakeExperiment(const Draw& draw, const std::string& key = "exp") {
    auto experiment = engine::ScriptableObject::CreateInstance<ExperimentDefinition>();
    SetRecordField(*experiment, "key", key);
    SetRecordField(*experiment, "noVariantWeight", draw.weights[0]);
    SetRecordField(*experiment, "controlWeight", draw.weights[1]);
    for (int variant = 1; variant <= 5; ++variant) {
        const std::string n = std::to_string(variant);
        // Variant 1 reads weights[2] but enabled[0], because the weights start with two outcomes
        // that have no switch.
        SetRecordField(*experiment, "variant" + n + "Weight", draw.weights[variant + 1]);
        SetRecordField(*experiment, "variant" + n + "Enabled", draw.enabled[variant - 1]);
    }
    return experiment;
}

// Sets just what gathering looks at and what a test needs to tell entries apart; the variant stays
// at its initial -1 until SetVariant reaches the entry.
std::shared_ptr<ExperimentOverride> MakeOverride(const std::string& experimentKey, const std::string& targetId) {
    auto entry = engine::ScriptableObject::CreateInstance<ExperimentOverride>();
    SetRecordField(*entry, "experimentKey", experimentKey);
    SetRecordField(*entry, "targetId", targetId);
    return entry;
}

// Dereferences each gathered entry, so it relies on GatherOverrides having dropped null ones.
std::vector<std::string> TargetsOf(const ExperimentDefinition& experiment) {
    std::vector<std::string> targets;
    for (const auto& entry : experiment.get_Overrides()) targets.push_back(entry->get_TargetId());
    return targets;
}

TEST(ExperimentDefinition, RegistersItsDocumentFieldsInOrderAsCategoryOneData) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<ExperimentDefinition>();
    // Type descriptions are compared by address, which works because the registry hands out one
    // object per type.
    EXPECT_EQ(type.get_Base(), &engine::TypeRegistry::Get<engine::ScriptableObject>());
    std::vector<std::string> names;
    for (const engine::FieldInfo& field : type.GetOwnFields()) {
        names.push_back(field.get_Name());
        const auto marks = field.GetCustomAttributes<game::DataMemberCategoryAttribute>();
        // This has to be an ASSERT, since the next check reads marks[0] and would run past an
        // empty list.
        ASSERT_EQ(marks.size(), 1u) << field.get_Name();
        EXPECT_EQ(marks[0]->get_Category(), 1) << field.get_Name();
    }
    // The comparison is exact in names and order, so adding, removing or moving a registered field
    // of the record must be matched here.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "key", "active", "assignmentTrigger", "triggerNumber", "noVariantWeight", "controlWeight",
                         "variant1Weight", "variant2Weight", "variant3Weight", "variant4Weight", "variant5Weight",
                         "variant1Enabled", "variant2Enabled", "variant3Enabled", "variant4Enabled",
                         "variant5Enabled"}));
    const engine::EnumInfo* trigger = type.FindField("assignmentTrigger")->get_Type().Enum();
    ASSERT_NE(trigger, nullptr);
    // Starts at a value that differs from the expected 2, so a parse that reports success without
    // writing its result still fails.
    std::int64_t value = -1;
    EXPECT_TRUE(trigger->TryParse("OnEvent", value));
    EXPECT_EQ(value, 2);
}

TEST(ExperimentDefinition, DocumentFieldsReachTheGetters) {
    // The untouched instance shows the defaults that a document leaves in place for fields it
    // doesn't mention.
    auto experiment = engine::ScriptableObject::CreateInstance<ExperimentDefinition>();
    EXPECT_EQ(experiment->get_Key(), "");
    EXPECT_FALSE(experiment->get_Active());
    EXPECT_EQ(experiment->get_AssignmentTrigger(), ExperimentAssignmentTrigger::OnApply);
    EXPECT_EQ(experiment->get_TriggerNumber(), 0);
    Draw draw;
    // Each weight is different, so two fields wired to the wrong getter show up. Outcome -1 has
    // weight 1 and outcome 5 has weight 7, hence the expected outcome + 2 below.
    draw.weights = {1, 2, 3, 4, 5, 6, 7};
    draw.enabled = {true, false, true, false, true};
    experiment = MakeExperiment(draw, "price_test");
    SetRecordField(*experiment, "active", true);
    SetRecordField(*experiment, "assignmentTrigger", ExperimentAssignmentTrigger::OnEvent);
    SetRecordField(*experiment, "triggerNumber", 12);
    EXPECT_EQ(experiment->get_Key(), "price_test");
    EXPECT_TRUE(experiment->get_Active());
    EXPECT_EQ(experiment->get_AssignmentTrigger(), ExperimentAssignmentTrigger::OnEvent);
    EXPECT_EQ(experiment->get_TriggerNumber(), 12);
    for (int outcome = -1; outcome <= 5; ++outcome) EXPECT_EQ(experiment->GetWeight(outcome), outcome + 2);
    for (int variant = 1; variant <= 5; ++variant)
        EXPECT_EQ(experiment->GetVariantEnabled(variant), variant % 2 == 1) << variant;
    // Numbers outside the range give a weight of 0 or a switch that is off instead of failing.
    EXPECT_EQ(experiment->GetWeight(6), 0);
    EXPECT_FALSE(experiment->GetVariantEnabled(0));
}

// Which outcome each r in [0, total) selects: runs of {outcome, count} in r order.
struct PickCase {
    const char* name;
    Draw draw;
    int total;
    // The counts must add up to the total; the exact test checks this after walking the runs.
    std::vector<std::pair<int, int>> runs;
};

const std::vector<PickCase>& PickCases() {
    // In the second case the control has 10, variant 1 has 10 but is off, and variant 2 has 10, so
    // the total is 20: r 0 to 9 gives 0 and r 10 to 19 gives 2. In the last case -5 and -7 count
    // as 0, which leaves 3 + 2 = 5: r 0 to 2 gives 0, r 3 and 4 give 2.
    static const std::vector<PickCase> cases = {
        {"all weights zero", {{0, 0, 0, 0, 0, 0, 0}, {true, true, true, true, true}}, 0, {}},
        {"switched-off variant is skipped",
         {{0, 10, 10, 10, 0, 0, 0}, {false, true, false, false, false}},
         20,
         {{0, 10}, {2, 10}}},
        {"no-variant weight is the total", {{30, 0, 0, 0, 0, 0, 0}, {true, true, true, true, true}}, 30, {{-1, 30}}},
        {"every outcome in order",
         {{1, 2, 3, 4, 5, 6, 7}, {true, true, true, true, true}},
         28,
         {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}}},
        {"weight without its switch adds nothing",
         {{0, 0, 0, 0, 9, 0, 4}, {false, false, false, false, true}},
         4,
         {{5, 4}}},
        {"negative weights count as zero",
         {{-5, 3, -7, 2, 0, 0, 0}, {true, true, false, false, false}},
         5,
         {{0, 3}, {2, 2}}},
    };
    return cases;
}

TEST(ExperimentDefinition, EachDrawSelectsTheFirstCumulativeBoundItFallsUnder) {
    for (const PickCase& c : PickCases()) {
        SCOPED_TRACE(c.name);
        const auto experiment = MakeExperiment(c.draw);
        EXPECT_EQ(experiment->GetTotalWeight(), c.total);
        // Carried on from run to run, so each run starts where the one before it ended and every r
        // below the total is tried once.
        int r = 0;
        for (const auto& [outcome, count] : c.runs)
            for (int i = 0; i < count; ++i, ++r) EXPECT_EQ(experiment->PickVariantFor(r), outcome) << "r " << r;
        EXPECT_EQ(r, c.total);
        // No bound is hit past the total: the outcome of no variant.
        EXPECT_EQ(experiment->PickVariantFor(c.total), -1);
    }
}

// Checks the random path against the same table: the share of each outcome must be close to its
// weight divided by the total.
TEST(ExperimentDefinition, RandomDrawsFollowTheWeights) {
    for (const PickCase& c : PickCases()) {
        SCOPED_TRACE(c.name);
        const auto experiment = MakeExperiment(c.draw);
        std::map<int, int> expected;
        for (const auto& [outcome, count] : c.runs) expected[outcome] += count;
        if (expected.empty()) expected[-1] = 1;  // a total of 0 always draws r = 0
        // A fixed seed makes the counts the same on each run, so the tolerance can't fail by
        // chance from one run to the next.
        engine::Random::InitState(2024);
        std::map<int, int> seen;
        // Even the rarest outcome, with weight 1 of 28, is expected about 143 times in 4000 draws,
        // enough for it to turn up in the final size check.
        constexpr int kDraws = 4000;
        for (int i = 0; i < kDraws; ++i) ++seen[experiment->PickVariant()];
        int expectedTotal = 0;
        for (const auto& [outcome, weight] : expected) expectedTotal += weight;
        for (const auto& [outcome, count] : seen) {
            // Must stop the test here: expected[outcome] below would insert a missing key and so
            // spoil the size comparison at the end.
            ASSERT_TRUE(expected.count(outcome)) << "outcome " << outcome << " has no weight";
            const double share = static_cast<double>(count) / kDraws;
            EXPECT_NEAR(share, static_cast<double>(expected[outcome]) / expectedTotal, 0.05) << "outcome " << outcome;
        }
        // The loop above covers just the outcomes that were seen; equal sizes prove that none of
        // the expected ones is missing.
        EXPECT_EQ(seen.size(), expected.size());
    }
}

TEST(ExperimentDefinition, AllowsNoneControlAndSwitchedOnVariantsOnly) {
    Draw draw;
    // None and control have weight 0 yet stay allowed, while variants 3 and 5 have weight but are
    // refused: the switch decides, not the weight.
    draw.weights = {0, 0, 5, 5, 5, 5, 5};
    draw.enabled = {true, true, false, true, false};
    const auto experiment = MakeExperiment(draw);
    const std::pair<int, bool> cases[] = {{-1, true}, {0, true},  {1, true},  {2, true}, {3, false},
                                          {4, true},  {5, false}, {6, false}, {-2, false}};
    for (const auto& [variant, allowed] : cases) EXPECT_EQ(experiment->IsVariantAllowed(variant), allowed) << variant;
}

TEST(ExperimentDefinition, GathersItsOwnOverridesInArrayOrderAndReplacesThemEachTime) {
    const auto experiment = MakeExperiment({}, "exp");
    EXPECT_FALSE(experiment->get_OverridesGathered());
    // Key matching is exact: "EXP" differs in case and "exp " has a trailing space, so neither is
    // gathered, and the null entry is passed over.
    const std::vector<std::shared_ptr<ExperimentOverride>> all = {
        MakeOverride("exp", "a"), MakeOverride("other", "b"), MakeOverride("EXP", "c"),
        nullptr,                  MakeOverride("exp", "d"),   MakeOverride("exp ", "e")};
    experiment->GatherOverrides(all);
    EXPECT_TRUE(experiment->get_OverridesGathered());
    EXPECT_EQ(TargetsOf(*experiment), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(experiment->get_Overrides()[0], all[0]);  // shared, not copied
    // A second call with the same list must still give two entries, not four.
    experiment->GatherOverrides(all);
    EXPECT_EQ(TargetsOf(*experiment), (std::vector<std::string>{"a", "d"}));
    // Gathering an empty list drops the old entries but still counts as gathered, which is a
    // different state from never having gathered.
    experiment->GatherOverrides({});
    EXPECT_TRUE(experiment->get_OverridesGathered());
    EXPECT_TRUE(experiment->get_Overrides().empty());
}

TEST(ExperimentDefinition, SetVariantReachesEveryGatheredOverrideOnly) {
    const auto experiment = MakeExperiment({}, "exp");
    experiment->SetVariant(2);  // nothing gathered yet: nothing to reach, no failure
    const std::vector<std::shared_ptr<ExperimentOverride>> all = {MakeOverride("exp", "a"),
                                                                  MakeOverride("other", "b"), MakeOverride("exp", "c")};
    experiment->GatherOverrides(all);
    experiment->SetVariant(3);
    EXPECT_EQ(all[0]->get_Variant(), 3);
    // The entry with the other key keeps the -1 it was created with.
    EXPECT_EQ(all[1]->get_Variant(), -1);
    EXPECT_EQ(all[2]->get_Variant(), 3);
}

TEST(ExperimentDefinition, TextFormShowsTheStateAndTheOverrideCountOnceGathered) {
    auto experiment = MakeExperiment({}, "price_test");
    SetRecordField(*experiment, "active", true);
    SetRecordField(*experiment, "assignmentTrigger", ExperimentAssignmentTrigger::OnEvent);
    SetRecordField(*experiment, "triggerNumber", 4);
    EXPECT_EQ(experiment->ToString(), "Experiment 'price_test' (active true, trigger OnEvent 4, overrides not gathered)");
    experiment->GatherOverrides({MakeOverride("price_test", "a"), MakeOverride("price_test", "b")});
    EXPECT_EQ(experiment->ToString(), "Experiment 'price_test' (active true, trigger OnEvent 4, 2 overrides)");
    SetRecordField(*experiment, "active", false);
    // A value without a name in the enum is printed as its number, so the text reads "trigger 9
    // 4": trigger 9, then trigger number 4.
    SetRecordField(*experiment, "assignmentTrigger", static_cast<ExperimentAssignmentTrigger>(9));
    EXPECT_EQ(experiment->ToString(), "Experiment 'price_test' (active false, trigger 9 4, 2 overrides)");
}

// Wraps the records in a root element named after the type and reads them as a document. A record
// that isn't a T becomes a null pointer in the result, and an unreadable document gives an empty
// list, so callers check the size before indexing.
template <class T>
std::vector<std::shared_ptr<T>> ReadDocument(const std::string& type, const std::string& records) {
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + type + ">" + records + "</" + type + ">";
    const std::optional<game::RecordList> read = game::DataAssetReader::LoadText(document, type + ".xml");
    std::vector<std::shared_ptr<T>> typed;
    if (!read) {
        // ADD_FAILURE is used because the fatal ASSERT macros need a function that returns void.
        ADD_FAILURE() << "unreadable " << type;
        return typed;
    }
    for (const auto& record : *read) typed.push_back(std::dynamic_pointer_cast<T>(record));
    return typed;
}

TEST(ExperimentDefinition, DocumentsFillExperimentsAndOverridesThatThenGatherAndApply) {
    const auto experiments = ReadDocument<ExperimentDefinition>(
        "ExperimentDefinition",
        "<Record><key>price_test</key><active>true</active><assignmentTrigger>OnEvent</assignmentTrigger>"
        "<triggerNumber>3</triggerNumber><controlWeight>1</controlWeight><variant2Weight>1</variant2Weight>"
        "<variant2Enabled>true</variant2Enabled></Record>");
    const auto overrides = ReadDocument<ExperimentOverride>(
        "ExperimentOverride",
        "<Record><targetId>rifle_01</targetId><mode>Multiply</mode><experimentKey>price_test</experimentKey>"
        "<targetKind>StoreItem</targetKind><fieldName>price</fieldName><variant2Value>0.75</variant2Value></Record>"
        "<Record><experimentKey>other</experimentKey></Record>");
    ASSERT_EQ(experiments.size(), 1u);
    ASSERT_EQ(overrides.size(), 2u);
    ExperimentDefinition& experiment = *experiments[0];
    EXPECT_EQ(experiment.ToString(), "Experiment 'price_test' (active true, trigger OnEvent 3, overrides not gathered)");
    EXPECT_EQ(experiment.GetTotalWeight(), 2);
    // Control and variant 2 weigh 1 each, so r = 0 gives the control and r = 1 gives variant 2.
    EXPECT_EQ(experiment.PickVariantFor(1), 2);
    experiment.GatherOverrides(overrides);
    ASSERT_EQ(experiment.get_Overrides().size(), 1u);
    experiment.SetVariant(2);
    const ExperimentOverride& entry = *experiment.get_Overrides()[0];
    EXPECT_EQ(entry.get_Mode(), game::ExperimentOverrideMode::Multiply);
    EXPECT_EQ(entry.get_Kind(), game::ExperimentTargetKind::StoreItem);
    // SetVariant(2) makes the entry answer with its variant2Value; 0.75 has an exact binary form,
    // so plain equality works.
    EXPECT_EQ(entry.GetValue(), 0.75);
    EXPECT_EQ(overrides[1]->get_Variant(), -1);
}

}  // namespace
