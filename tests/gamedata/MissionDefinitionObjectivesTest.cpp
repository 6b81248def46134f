/*
 * Checks the four objective slots of a mission: how a numeric code splits into a category and a
 * kind, how the value text becomes a number, and how the parts are put together as display text.
 * The first tests work on missions built in memory. The text tests install a fixed set of
 * translations, and those that show a location also load the database, because the location's
 * group and index come from there. That location is either passed in or taken from the running
 * mission session.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/AppRoot.h"
#include "common/MissionDatabaseFixture.h"
#include "common/WokenRoot.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "missions/MissionSession.h"
#include "gamedata/MissionDefinition.h"
#include "store/UiHelpers.h"

namespace {

using game::MissionDefinition;
using game::UiHelpers;

// One slot as the tests write it: the code, the value as authored text and the display mode. The
// texts are string literals, so the raw pointer stays valid.
struct Objective {
    int code;
    const char* value;
    int mode;
};

// Objectives fill the slots from 0 upwards in list order, and slots past the end of the list are
// left as created. At most four objectives fit.
std::shared_ptr<MissionDefinition> MissionWith(const std::vector<Objective>& objectives, bool showLocation = false) {
    auto mission = engine::ScriptableObject::CreateInstance<MissionDefinition>();
    for (std::size_t i = 0; i < objectives.size(); ++i)
        mission->SetObjective(static_cast<int>(i), objectives[i].code, objectives[i].value, objectives[i].mode);
    if (showLocation) {
        // The flag is document data only; set it the way the reader does.
        const engine::TypeInfo& type = engine::TypeRegistry::Get<MissionDefinition>();
        // The field is looked up by its name in text, so renaming it in the record must be
        // followed here.
        type.FindField("showLocationInObjectives")->Set<bool>(mission.get(), type, true);
    }
    return mission;
}

// These cases fit blocks of eight codes, with the place in the block giving the category. Code 33
// is the first of the fifth block: kind 5, category 1. Places 2 and 4 are crossed, so code 2 gives
// category 4 and code 4 gives category 2. The blocks at 65 and 73 have kinds 10 and 12, not 9 and
// 10. Codes above 80 have no category, though some still have a kind.
TEST(MissionObjectives, CodesMapToTheirCategoryAndKind) {
    struct Case {
        int code, category, kind;
    } cases[] = {
        {0, 0, 0},   {-1, 0, 0},  {1, 1, 1},   {2, 4, 1},   {3, 3, 1},   {4, 2, 1},   {5, 5, 1},
        {8, 8, 1},   {9, 1, 2},   {16, 8, 2},  {17, 1, 3},  {33, 1, 5},  {65, 1, 10}, {72, 8, 10},
        {73, 1, 12}, {80, 8, 12}, {81, 0, 1},  {85, 0, 5},  {86, 0, 0},  {88, 0, 0},  {89, 0, 10},
        {90, 0, 11}, {91, 0, 12}, {92, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(MissionDefinition::GetObjectiveCategory(c.code), c.category);
        EXPECT_EQ(MissionDefinition::GetObjectiveKind(c.code), c.kind);
    }
}

// Slots count from 0, so 3 is the last one. An index outside the range gives zero or an empty
// string instead of throwing.
TEST(MissionObjectives, SlotsOutsideZeroToThreeReadAsEmpty) {
    auto mission = MissionWith({{7, "3", 1}, {0, "x", 0}, {0, "y", 0}, {12, "4", 2}});
    EXPECT_EQ(mission->GetObjectiveCode(0), 7);
    EXPECT_EQ(mission->GetObjectiveMode(3), 2);
    EXPECT_EQ(mission->GetObjectiveValueText(3), "4");
    for (int slot : {-1, 4, 100}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(mission->GetObjectiveCode(slot), 0);
        EXPECT_EQ(mission->GetObjectiveMode(slot), 0);
        EXPECT_EQ(mission->GetObjectiveValueText(slot), "");
        EXPECT_EQ(mission->GetObjectiveValue(slot), 0.0f);
        EXPECT_EQ(mission->GetObjectiveText(slot), "");
    }
}

// The whole text must be a number, with blanks around it allowed: "3x" gives 0, not 3. A comma is
// not a decimal point, and "nan" is refused as well. Since a failed parse gives 0, callers cannot
// tell it from an authored "0" by the value alone.
TEST(MissionObjectives, ValueTextsParseAsInvariantNumbers) {
    struct Case {
        const char* text;
        float expected;
    } cases[] = {{"3", 3.0f},    {" 2.5 ", 2.5f}, {"+4", 4.0f}, {"-0.75", -0.75f}, {"1e2", 100.0f},
                 {"1,5", 0.0f},  {"abc", 0.0f},   {"", 0.0f},   {"3x", 0.0f},      {"nan", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MissionWith({{1, c.text, 1}})->GetObjectiveValue(0), c.expected);
    }
}

// The three lookups search differently. The category search takes slots of mode 2 and passes over
// codes without a category, so {81, 4} gives the 2 of code 4. The searches by code and for the
// amount ignore the mode. The amount search stops at the first kind-12 slot even if its text is no
// number: "many" gives 0 and the 5 after it is not used.
TEST(MissionObjectives, CategoryCodeAndAmountLookupsTakeTheFirstMatchingSlot) {
    struct Case {
        const char* name;
        std::vector<Objective> slots;
        int category;
        float valueForCode9;
        float amount;
    } cases[] = {
        {"empty", {}, 0, 0.0f, 0.0f},
        {"mode 1 is not searched for the category", {{2, "1", 1}, {3, "5", 2}}, 3, 0.0f, 0.0f},
        {"codes above 80 have no category", {{81, "1", 2}, {4, "2", 2}}, 2, 0.0f, 0.0f},
        {"first slot with the code", {{9, "6", 0}, {9, "8", 1}}, 0, 6.0f, 0.0f},
        {"first kind-12 slot", {{1, "2", 2}, {74, "30", 0}, {91, "40", 0}}, 1, 0.0f, 30.0f},
        {"a kind-12 value that is no number", {{80, "many", 0}, {73, "5", 0}}, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mission = MissionWith(c.slots);
        EXPECT_EQ(mission->FindObjectiveCategory(), c.category);
        EXPECT_EQ(mission->GetObjectiveValueForCode(9), c.valueForCode9);
        EXPECT_EQ(mission->GetObjectiveAmount(), c.amount);
    }
}

// A mission without an amount counts as 0, so it sorts before one with 3. In the last case the "0"
// of code 73 is passed over and the 7 of code 74 is compared with 6, which gives 1.
TEST(MissionObjectives, MissionsCompareByTheirKind12Amounts) {
    struct Case {
        const char* name;
        std::vector<Objective> a;
        std::vector<Objective> b;
        int expected;
    } cases[] = {
        {"no amount against 3", {{1, "9", 2}}, {{73, "3", 2}}, -1},
        {"5 against 3", {{80, "5", 2}}, {{2, "1", 1}, {73, "3", 2}}, 1},
        {"equal amounts", {{73, "3", 2}}, {{91, "3", 1}}, 0},
        {"a zero amount lets a later kind-12 slot count", {{73, "0", 2}, {74, "7", 2}}, {{73, "6", 2}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissionDefinition::CompareObjectiveAmounts(*MissionWith(c.a), *MissionWith(c.b)), c.expected);
        // Swapping the two missions must flip the sign, as a sort needs.
        EXPECT_EQ(MissionDefinition::CompareObjectiveAmounts(*MissionWith(c.b), *MissionWith(c.a)), -c.expected);
    }
}

// Kind 4 fits (1 - value) squared as a percentage, with the value held between 0 and 1: 0.25 gives
// 0.5625, and 1.5 gives 0 rather than 25. Kind 6 is the plain percentage with no upper limit, so 2
// gives 200. Rounding is done on tenths of a percent: 0.0005 is half a tenth and goes to 0, while
// 0.0015 is one and a half and goes to 0.2. Other kinds, such as 5 here, have no such number.
TEST(MissionObjectives, Kinds4And6ShowOneDecimalRoundedHalfToEven) {
    struct Case {
        int kind;
        float value;
        std::optional<float> expected;
    } cases[] = {
        {4, 0.25f, 56.2f},  // 562.5 per mille rounds to 562
        {4, 0.0f, 100.0f},   {4, 1.0f, 0.0f},     {4, 1.5f, 0.0f},  {4, -2.0f, 100.0f},
        {6, 0.125f, 12.5f},  {6, 0.0005f, 0.0f},  {6, 0.0015f, 0.2f}, {6, 2.0f, 200.0f},
        {5, 0.5f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " / " + std::to_string(c.value));
        EXPECT_EQ(MissionDefinition::GetShownObjectiveNumber(c.kind, c.value), c.expected);
    }
}

class MissionObjectiveText : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        // The long templates serve mode 2 and the short one mode 1. In the location template the
        // first two places are the location's name and number, which moves the objective's own
        // arguments to {2} and {3}. Kind 12 has no text here on purpose: the label test needs one
        // that is untranslated.
        const std::pair<const char*, const char*> texts[] = {
            {"objective.long.generic.number", "Reach {0} {1}"},
            {"objective.short.generic.number", "{0} {1}"},
            {"objective.long.category.number", "{0}: {1} {2}"},
            {"objective.long.category.number.extra", "{0}: {1} {2} in a row"},
            {"objective.long.category.number.yes", "{0}: {2} on"},
            {"objective.long.category.number.no", "{0}: {2} off"},
            {"objective.long.category.plain", "Only {0}"},
            {"objective.long.category.item", "{0} with {1}"},
            {"objective.long.item", "Collect {0}"},
            {"objective.long.weapon", "Use {0}"},
            {"objective.long.generic.number.location", "{0} {1}: reach {2} {3}"},
            {"objective.kind.1", "Kills"},
            {"objective.kind.4", "Accuracy"},
            {"objective.kind.6", "Headshots"},
            {"objective.kind.7", "Streak"},
            {"objective.kind.8", "Silencer"},
            {"weapon_stat_1", "Damage"},
            {"weapon_stat_4", "Zoom"},
            {"item_antlers_objective", "Antlers"},
            {"item_horn", "Horns"},
            {"enum_0", "Woods"},
            {"enum_1", "Badlands"},
            {"weapon_rifle_test", "Test Rifle"},
        };
        for (const auto& [key, text] : texts) UiHelpers::SetText(key, text);
    }
};

// Code 41 shows the whole path: it is the first of the sixth block, so category 1 (Damage) and
// kind 6, and 0.125 becomes 12.5%. Labels are lowered inside a sentence. An item's own objective
// text keeps its case, but the fallback to its plain name is lowered, hence "Antlers" and "horns".
// Code 86 has no kind label, which leaves the blank at the end of the text.
TEST_F(MissionObjectiveText, TextsFollowTheCodeAndKindRules) {
    struct Case {
        const char* name;
        Objective objective;
        const char* expected;
    } cases[] = {
        {"display mode 0 is hidden", {84, "0.25", 0}, ""},
        {"display mode 3 is hidden", {84, "0.25", 3}, ""},
        {"kind 4 shows the missed share", {84, "0.25", 2}, "Reach 56.2% accuracy"},
        {"kind 4 needs a number", {84, "most", 2}, ""},
        {"kind 6 with its category", {41, "0.125", 2}, "damage: 12.5% headshots"},
        {"kind 6 needs a number", {41, "x", 2}, ""},
        {"category code of kind 1", {2, "3", 2}, "zoom: 3 kills"},
        {"kind 7 appends its fragment", {49, "4", 2}, "damage: 4 streak in a row"},
        {"kind 8 with the yes value", {57, "true", 2}, "damage: silencer on"},
        {"kind 8 with another value", {57, "false", 2}, "damage: silencer off"},
        {"kind 5 takes no argument", {33, "1", 2}, "Only damage"},
        {"kind 10 names the item", {65, "antlers", 2}, "damage with Antlers"},
        {"item codes use the item text", {85, "antlers", 2}, "Collect Antlers"},
        {"item text falls back to the lower-case name", {89, "horn", 2}, "Collect horns"},
        {"generic codes without a kind label", {86, "7", 2}, "Reach 7 "},
        {"mode 1 uses its own prefix", {87, "12", 1}, "12 "},
        {"code 90 without such a weapon", {90, "rifle_test", 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissionWith({c.objective})->GetObjectiveText(0), c.expected);
    }
}

TEST_F(MissionObjectiveText, LocationArgumentsComeFirstAndCode90NamesTheWeapon) {
    // The group names, location indexes and weapon used below are looked up in the loaded tables.
    LoadDatabase({});
    auto located = MissionWith({{86, "7", 2}, {90, "rifle_test", 2}, {90, "no_such_rifle", 2}}, true);
    // Without a mission session: group 0, index -1.
    EXPECT_EQ(located->GetObjectiveText(0), "woods 0: reach 7 ");
    const std::string canyon = "canyon";
    const std::string ridge = "ridge";
    const std::string nowhere = "nowhere";
    // The number shown is the index plus one: canyon has index 0 in its group and shows 1, ridge
    // shows 2, and the index -1 above showed 0.
    EXPECT_EQ(located->GetObjectiveText(0, &canyon), "badlands 1: reach 7 ");
    EXPECT_EQ(located->GetObjectiveText(0, &ridge), "badlands 2: reach 7 ");
    // A session whose location the database lacks gives no text.
    EXPECT_EQ(located->GetObjectiveText(0, &nowhere), "");
    // Weapon objectives never show the location.
    EXPECT_EQ(located->GetObjectiveText(1), "Use Test Rifle");
    // The database is loaded here, so the empty text comes from the unknown weapon id.
    EXPECT_EQ(located->GetObjectiveText(2), "");
}

TEST_F(MissionObjectiveText, TheSlotTextTakesTheLocationOfTheRootsMissionSession) {
    LoadDatabase({});
    auto located = MissionWith({{86, "7", 2}}, true);
    // The engine is created before the root object and handed to EndWokenRoot at the end, so the
    // session pointer must not be used after that call.
    auto world = std::make_unique<engine::Engine>();
    engine::GameObject* root = CreateWokenRoot();
    game::MissionSession* session = game::AppRoot::FindMissionSession();
    ASSERT_NE(session, nullptr);
    session->SetLocationSceneName("ridge");
    EXPECT_EQ(located->GetObjectiveText(0), "badlands 2: reach 7 ");
    // The text is built anew on each call: the same mission gave a text for ridge a moment ago and
    // gives none now.
    session->SetLocationSceneName("nowhere");
    EXPECT_EQ(located->GetObjectiveText(0), "");
    EXPECT_NE(root, nullptr);
    EndWokenRoot(world);
}

// An empty label means that the kind has none, while a key in brackets means that the label exists
// but has no text. Kind 12 has a label although 11 and 13 do not. Called directly, the label keeps
// its capital letter.
TEST_F(MissionObjectiveText, KindLabelsAndStatLabelsExistOnlyForTheirRanges) {
    for (int kind : {0, 9, 10, 11, 13}) EXPECT_EQ(MissionDefinition::GetObjectiveKindLabel(kind), "") << kind;
    EXPECT_EQ(MissionDefinition::GetObjectiveKindLabel(1), "Kills");
    EXPECT_EQ(MissionDefinition::GetObjectiveKindLabel(12), "[objective.kind.12]");  // the key when untranslated
    for (int category : {0, 9, -1}) EXPECT_EQ(MissionDefinition::GetStatCategoryLabel(category), "") << category;
    EXPECT_EQ(MissionDefinition::GetStatCategoryLabel(4), "Zoom");
}

}  // namespace
