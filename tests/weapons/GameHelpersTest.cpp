/*
 * Exercises weapon composition, feature queries, objective texts and the loading of a location's
 * menu asset through the static GameHelpers calls, plus the bit masks of LayerMaskUtil. Each
 * fixture first writes rows or texts into process-wide stores (the game database, the content
 * loader, the UI texts, the low-end option), then calls the helpers and compares what they return.
 * As those stores outlive a test, the fixtures put them back in TearDown. Rows have to be in place
 * before the database loads, and pointers taken from the database, such as records and locations,
 * are good until it is reset.
 */
#include "weapons/GameHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/MissionDatabaseFixture.h"
#include "debug/DebugOptionBool.h"
#include "common/RecordDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "store/UiHelpers.h"
#include "weapons/LayerMaskUtil.h"
#include "weapons/ScriptedContentEntry.h"

namespace {

using game::GameHelpers;
using game::LayerMaskUtil;
using game::WeaponDefinition;

// A mask is the OR of one bit per layer, so the order of the list has no effect and an empty list
// gives 0. The layer number wraps at 32: 33 becomes 1, and 1 shifted by 1 is 2. Layer 31 needs the
// unsigned top bit.
TEST(LayerMaskUtil, LayersBecomeBits) {
    EXPECT_EQ(LayerMaskUtil::MaskOf({18, 24, 16, 20}), (1u << 16) | (1u << 18) | (1u << 20) | (1u << 24));
    EXPECT_EQ(LayerMaskUtil::LayerBit(33), 2u);
    EXPECT_EQ(LayerMaskUtil::LayerBit(31), 0x80000000u);
    EXPECT_EQ(LayerMaskUtil::MaskOf({}), 0u);
}

TEST(GameHelpers, InverseBar) {
    // The pairs fit a value clamped to 0..1 and then the square of its complement: 0.5 gives (1 -
    // 0.5) squared = 0.25, where a straight line would give 0.5. The clamp makes -3 act as 0 (bar
    // 1) and 7 act as 1 (bar 0).
    const std::pair<float, float> cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, 0.25f}, {-3.0f, 1.0f}, {7.0f, 0.0f}};
    for (const auto& [value, expected] : cases) EXPECT_FLOAT_EQ(GameHelpers::InverseBar(value), expected) << value;
}

// A rifle of rating 1 with a default module of slot 2 (rating 10), two scopes in
// slot 4 (ratings 100 and 200) and, in slot 12, three options of which only the
// third has scope charges; a plain gun; a carbine whose base magazine gives it
// total shots; a marksman gun with a meter of its own.
class GameHelpersWeapons : public ::testing::Test {
protected:
    // The order matters: the old database goes first, then the index and the weapon rows are
    // written, and the tables are loaded last, since they are read from those documents.
    void SetUp() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Weapons", "Weapons"}}));
        // No part row names its gun; the parts stand behind the gun row they end up on, so a row
        // put in between can move them. The category is the slot, and partKind 1 marks a default
        // module while 2 marks an option. The ratings are chosen so that a sum tells which parts
        // went into it: 211 can only be 1 + 10 + 200.
        assets.WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "rifle"}, {"rating", "1"}},
                               {{"id", "rifle_barrel"}, {"partKind", "1"}, {"category", "2"}, {"rating", "10"}},
                               {{"id", "scope_a"}, {"partKind", "2"}, {"category", "4"}, {"rating", "100"}},
                               {{"id", "scope_b"}, {"partKind", "2"}, {"category", "4"}, {"rating", "200"}},
                               {{"id", "grip_a"}, {"partKind", "2"}, {"category", "12"}, {"rating", "1000"}},
                               {{"id", "grip_b"}, {"partKind", "2"}, {"category", "12"}, {"rating", "2000"}},
                               {{"id", "grip_c"}, {"partKind", "2"}, {"category", "12"}, {"rating", "4000"},
                                {"scopeChargeCount", "3"}},
                               {{"id", "plain"}, {"rating", "5"}, {"deviation", "0.5"}},
                               {{"id", "carbine"}, {"rating", "1"}},
                               {{"id", "carbine_mag"}, {"partKind", "1"}, {"category", "3"}, {"ammoReserve", "20"}},
                               {{"id", "marksman"}, {"scopeAttachmentValue", "4"}}}));
        TempAssets::ForgetLoaded();
        game::GameDatabase::get_Instance().LoadAllTables();
    }
    // Without this the next test in the process could still see these guns and a loader that is
    // already initialized.
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
    LogCapture log;
};

TEST_F(GameHelpersWeapons, CreateWeaponAppliesTheInstalledPartsAndRefusesUnknownIds) {
    // The values are indexes into the options of a slot, not part ids. Slot 4 index 1 is scope_b
    // (200) and slot 12 index 0 is grip_a (1000). The entries for slots 5 and 2 point at options
    // that do not exist and must change nothing; the barrel of slot 2 comes in as the default
    // module.
    std::map<int, int> installed = {{4, 1}, {12, 0}, {5, 3}, {2, 0}};  // slot 5 has no options; slot 2 none
    int lookups = 0;
    auto lookup = [&](int slot, const std::string& id) {
        ++lookups;
        EXPECT_EQ(id, "rifle");
        const auto found = installed.find(slot);
        // -1 stands for nothing installed, as 0 is already the first option.
        return found != installed.end() ? found->second : -1;
    };
    const std::shared_ptr<WeaponDefinition> rifle = GameHelpers::CreateWeapon("rifle", lookup);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->get_Rating(), 1 + 10 + 200 + 1000);
    // The rifle has options in two slots, yet the lookup runs 18 times: slots without options are
    // asked about too.
    EXPECT_EQ(lookups, 18);

    // An unknown id is refused before any slot is looked up, so the counter stays at 0. The caller
    // gets null and the log gets an error that contains the id.
    lookups = 0;
    EXPECT_EQ(GameHelpers::CreateWeapon("nothing", lookup), nullptr);
    EXPECT_EQ(lookups, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "nothing")) << log.Dump();
}

TEST_F(GameHelpersWeapons, ApplyOwnedPartsSkipsOneSlot) {
    // Offers scope_a (100) for slot 4 and grip_c (4000) for slot 12, and nothing elsewhere.
    auto everything = [](int slot, const std::string&) { return slot == 4 ? 0 : slot == 12 ? 2 : -1; };
    // A null lookup is allowed and leaves the gun with its default modules alone: 1 + 10 = 11.
    const std::shared_ptr<WeaponDefinition> rifle = GameHelpers::CreateWeapon("rifle", nullptr);
    ASSERT_NE(rifle, nullptr);
    EXPECT_EQ(rifle->get_Rating(), 11);
    // The parts are added to the definition passed in, on top of what it already holds. With slot
    // 12 skipped the rating goes from 11 to 111; without the skip it would be 4111.
    GameHelpers::ApplyOwnedParts(everything, rifle.get(), 12);
    EXPECT_EQ(rifle->get_Rating(), 111);
    // A null definition has to be tolerated; returning at all is the whole expectation here.
    GameHelpers::ApplyOwnedParts(everything, nullptr, 0);
}

TEST_F(GameHelpersWeapons, TopPartsApplyTheLastOptionOfEverySlotToAClone) {
    game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon("rifle");
    ASSERT_NE(record, nullptr);
    const std::shared_ptr<WeaponDefinition> top = GameHelpers::ApplyTopParts(record->get_Definition());
    ASSERT_NE(top, nullptr);
    // The last options are scope_b and grip_c, hence 4201. The barrel's 10 is absent because the
    // record's bare definition is the starting point and default modules are no options.
    EXPECT_EQ(top->get_Rating(), 1 + 200 + 4000);
    // The record is shared by everything that reads the database, so the parts must land in the
    // clone and leave its own rating at 1.
    EXPECT_EQ(record->get_Definition()->get_Rating(), 1);
    EXPECT_EQ(GameHelpers::ApplyTopParts(nullptr), nullptr);
}

TEST_F(GameHelpersWeapons, FeatureTestsWalkEveryOption) {
    auto charged = [](const WeaponDefinition& definition) { return definition.get_HasScopeCharges(); };
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Only grip_c, the last option of slot 12, has charges, so a walk that stopped at the first
    // option of a slot would answer false.
    EXPECT_TRUE(GameHelpers::RecordHasFeature(database.GetWeapon("rifle"), charged));
    EXPECT_FALSE(GameHelpers::RecordHasFeature(database.GetWeapon("plain"), charged));
    EXPECT_FALSE(GameHelpers::RecordHasFeature(nullptr, charged));
    // No single row is rated 11. The rifle reaches it as 1 + 10, so the predicate must be given
    // the gun with its barrel applied and not just the separate rows.
    auto rated = [](const WeaponDefinition& definition) { return definition.get_Rating() == 11; };  // composed only
    EXPECT_TRUE(GameHelpers::RecordHasFeature(database.GetWeapon("rifle"), rated));
}

TEST_F(GameHelpersWeapons, TheThreeNamedFeatureTests) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    struct Case {
        const char* id;
        bool meter;
        bool abilityUses;
        bool totalShots;
    };
    // The flags come from three fields of the rows: the meter from scopeAttachmentValue 4, the
    // ability uses from scopeChargeCount 3 and the total shots from ammoReserve 20. Each gun has
    // at most one of them, so a mix-up between the three queries shows.
    const Case cases[] = {
        {"rifle", false, true, false},   // only the third option of slot 12 has uses
        {"plain", false, false, false},
        {"carbine", false, false, true},  // from its base part
        {"marksman", true, false, false},  // its own definition
    };
    for (const Case& c : cases) {
        const game::WeaponRecord* record = database.GetWeapon(c.id);
        ASSERT_NE(record, nullptr) << c.id;
        EXPECT_EQ(GameHelpers::RecordHasMeter(record), c.meter) << c.id;
        EXPECT_EQ(GameHelpers::RecordHasAbilityUses(record), c.abilityUses) << c.id;
        EXPECT_EQ(GameHelpers::RecordHasTotalShots(record), c.totalShots) << c.id;
    }
    EXPECT_FALSE(GameHelpers::RecordHasMeter(nullptr));
    EXPECT_FALSE(GameHelpers::RecordHasAbilityUses(nullptr));
    EXPECT_FALSE(GameHelpers::RecordHasTotalShots(nullptr));
}

TEST_F(GameHelpersWeapons, RequirementStat4BarIsTheInverseBarOfTheDeviation) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // The plain gun's deviation of 0.5 gives 0.25. The rifle's row sets no deviation and gets the
    // full bar, as a value of 0 would. A null weapon gives 0, an empty bar, and not the 1 of a gun
    // without deviation.
    EXPECT_FLOAT_EQ(GameHelpers::GetRequirementStat4Bar(database.GetWeaponDefinition("plain")), 0.25f);
    EXPECT_FLOAT_EQ(GameHelpers::GetRequirementStat4Bar(database.GetWeaponDefinition("rifle")), 1.0f);
    EXPECT_FLOAT_EQ(GameHelpers::GetRequirementStat4Bar(nullptr), 0.0f);
}

}  // namespace

namespace {

using game::AnimalDefinition;
using game::MissionDefinition;
using game::UiHelpers;

// Supplies a small set of UI texts and one animal, with no database behind them; the definitions
// are read straight from single rows.
class GameHelpersTexts : public ::testing::Test {
protected:
    void SetUp() override {
        UiHelpers::SetText("animal_deer", "deer");
        UiHelpers::SetText("animal_deer.plural", "deer herd");
        UiHelpers::SetText("objective_kill_type", "Shoot the {0} in the {1}");
        UiHelpers::SetText("objective_any_kill", "Shoot: ");
        UiHelpers::SetText("enum_Heart", "heart");
        // A decoy: kill type 6 has to be worded through its enum name, as enum_Heart. If the
        // number were used for the key, this text would turn up in the objective.
        UiHelpers::SetText("enum_6", "the sixth location group");
        UiHelpers::SetText("mission_title", "Dawn");
        deer = ReadRecordRow<AnimalDefinition>("AnimalDefinition", {{"id", "deer"}, {"nameKey", "animal_deer"}});
    }
    // The texts are static and would otherwise leak into later tests.
    void TearDown() override { UiHelpers::ClearTexts(); }
    static std::shared_ptr<MissionDefinition> Mission(const std::string& killType) {
        return ReadRecordRow<MissionDefinition>(
            "MissionDefinition", {{"id", "m1"}, {"killType", killType}, {"targetId", "deer"}, {"titleKey", "mission_title"}});
    }

    std::shared_ptr<AnimalDefinition> deer;
};

TEST_F(GameHelpersTexts, ObjectiveTexts) {
    // Both missions are kept in locals because the cases below hold raw pointers to them.
    const auto heart = Mission("6");
    const auto any = Mission("100");
    struct Case {
        const MissionDefinition* mission;
        const AnimalDefinition* animal;
        bool withCount;
        int count;
        const char* expected;
    };
    // With a count, the number goes in front of the name, and 3 picks the plural text while 1
    // keeps the singular. Kill type 100 uses the any-kill label, which has no placeholders: the
    // animal is appended to it, and with no animal the label stands alone.
    const Case cases[] = {
        {heart.get(), deer.get(), false, 1, "Shoot the deer in the heart"},
        {heart.get(), deer.get(), true, 3, "Shoot the 3 deer herd in the heart"},
        {any.get(), deer.get(), true, 1, "Shoot: 1 deer"},
        {any.get(), nullptr, false, 0, "Shoot: "},
    };
    for (const Case& c : cases) EXPECT_EQ(GameHelpers::FormatObjectiveText("objective", c.mission, c.animal,
                                                                           c.withCount, c.count), c.expected);
    EXPECT_EQ(GameHelpers::FormatObjectiveText("objective", nullptr, deer.get(), false, 1), "");
    EXPECT_EQ(GameHelpers::LocalizeEnum("Heart"), "heart");
    EXPECT_EQ(GameHelpers::GetMissionTitle(heart.get()), "Dawn");  // not at a kind-1 location
    EXPECT_EQ(GameHelpers::GetMissionTitle(nullptr), "");
}

}  // namespace

namespace {

using game::MissionSession;

// The running mission's objective: a session on a mission of the loaded database.
class GameHelpersObjective : public MissionDatabaseFixture {
protected:
    // Only the rows and the option are prepared here. Each test loads the database itself, as the
    // mission rows differ, and the stag has to be listed before that.
    void SetUp() override {
        extraAnimalRows = {{{"id", "stag"}, {"kind", "1"}, {"nameKey", "animal_stag"}}};
        MissionSession::get_LowEndScalingOption().SetValue(false, false);
    }
    // The option is shared by the whole process, so it is switched off again even when a case
    // ended with it on.
    void TearDown() override {
        MissionSession::get_LowEndScalingOption().SetValue(false, false);
        MissionDatabaseFixture::TearDown();
    }
    // Builds a fresh database with one mission of 7 targets, runs a session on it and returns its
    // objective text. The scaling settings belong to the loaded database, so they can only be set
    // after the load.
    std::string ObjectiveOf(const std::string& kind, bool lowEnd, bool roundUp) {
        LoadDatabase({{{"id", "m"}, {"kind", kind}, {"targetCount", "7"}, {"killType", "100"}, {"targetId", "stag"}}});
        // The plural alone is enough, since the counts that come out here are 7, 3 and 4.
        game::UiHelpers::SetText("animal_stag.plural", "stags");
        game::UiHelpers::SetText("objective_any_kill", "Shoot: ");
        game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
        settings->set_LowEndDeviceFactor(0.5f);
        settings->set_LowEndRoundUp(roundUp);
        MissionSession::get_LowEndScalingOption().SetValue(lowEnd, false);
        MissionSession session;
        session.set_CurrentMissionId("m");
        return GameHelpers::GetObjectiveText(&session);
    }
};

TEST_F(GameHelpersObjective, TheRequiredCountIsScaledAsTheSetUpScalesIt) {
    struct Case {
        const char* kind;
        bool lowEnd;
        bool roundUp;
        const char* expected;
    };
    // Half of 7 is 3.5, which becomes 3 when rounding down and 4 when rounding up. The first row
    // has the option off and the last has an unscaled kind, so both keep the 7.
    const Case cases[] = {
        {"8", false, false, "Shoot: 7 stags"},
        {"8", true, false, "Shoot: 3 stags"},
        {"10", true, true, "Shoot: 4 stags"},
        {"1", true, true, "Shoot: 7 stags"},  // only kinds 7, 8 and 10 are scaled
    };
    for (const Case& c : cases) EXPECT_EQ(ObjectiveOf(c.kind, c.lowEnd, c.roundUp), c.expected) << c.kind;
}

TEST_F(GameHelpersObjective, NoRunningMissionGivesNoText) {
    // The mission is in the database but no session has been put on it, so its mere presence must
    // not yield a text.
    LoadDatabase({{{"id", "m"}, {"kind", "8"}, {"targetCount", "7"}}});
    EXPECT_EQ(GameHelpers::GetCurrentObjectiveText(), "");
    MissionSession session;
    EXPECT_EQ(GameHelpers::GetObjectiveText(&session), "");
    EXPECT_EQ(GameHelpers::GetObjectiveText(nullptr), "");
}

}  // namespace

namespace {

// The menu asset of the location "forest" (scene forest_a) as a bundle entry
// of the catalogue the test drives, in the asset-bundle mode.
class GameHelpersContent : public MissionDatabaseFixture {
protected:
    // The location row must be set before the database loads. The catalogue is handed to the
    // loader while the fixture keeps its own reference, which lets a test register entries later.
    void SetUp() override {
        locationRows = {{{"id", "forest"}, {"group", "0"}, {"sceneName1", "forest_a"}}};
        LoadDatabase({{{"id", "m"}}});
        session.Init();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        game::ContentLoader::SetInitialized(true);
        forest = game::GameDatabase::get_Instance().FindLocation("forest");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer without a check.
        ASSERT_NE(forest, nullptr);
    }
    void TearDown() override {
        game::ContentLoader::ResetLoadingMode();
        MissionDatabaseFixture::TearDown();
    }
    // The name is built from the location's scene, forest_a, with the folder in front and _Preview
    // behind; another spelling would not be found. The entry is shared with the catalogue, so a
    // test can flip its availability and read its load count afterwards.
    std::shared_ptr<ScriptedEntry> AddPreview(bool available) {
        auto entry = std::make_shared<ScriptedEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_Name("Locations/forest_a_Preview");
        entry->set_AssetName("Locations/forest_a_Preview");
        entry->available = available;
        catalog->Register(entry);
        return entry;
    }

    MissionSession session;
    std::shared_ptr<game::ContentCatalog> catalog;
    // Borrowed from the database, not owned.
    const game::LocationDefinition* forest = nullptr;
};

TEST_F(GameHelpersContent, TheMenuAssetLoadsOnceWhenFetchedAndUnloadsWithItsObjects) {
    const std::shared_ptr<ScriptedEntry> entry = AddPreview(true);
    EXPECT_TRUE(GameHelpers::LoadLocationContent(forest, &session));
    // Asking again for a loaded asset succeeds without a second load, so the count stays at 1.
    EXPECT_TRUE(GameHelpers::LoadLocationContent(forest, &session));
    EXPECT_EQ(entry->loads, 1);
    EXPECT_TRUE(GameHelpers::UnloadLocationContent(forest, &session));
    EXPECT_FALSE(entry->loaded);
    EXPECT_TRUE(GameHelpers::UnloadLocationContent(forest, &session));  // nothing left to unload
}

// Every refusal has its own cause, and the load count shows that the entry was not even asked to
// load.
TEST_F(GameHelpersContent, NothingLoadsWithoutALocationItsContentAFetchedEntryOrInBuiltInResources) {
    const std::shared_ptr<ScriptedEntry> entry = AddPreview(false);
    EXPECT_FALSE(GameHelpers::LoadLocationContent(forest, &session));  // not fetched yet
    EXPECT_EQ(entry->loads, 0);
    EXPECT_FALSE(GameHelpers::LoadLocationContent(nullptr, &session));
    EXPECT_FALSE(GameHelpers::LoadLocationContent(forest, nullptr));
    EXPECT_FALSE(GameHelpers::UnloadLocationContent(forest, nullptr));
    EXPECT_FALSE(GameHelpers::UnloadLocationContent(forest));  // no application root
    // A valid location the database does not hold and for which no preview entry is registered.
    auto elsewhere = engine::ScriptableObject::CreateInstance<game::LocationDefinition>();
    elsewhere->set_Id("moor");
    EXPECT_FALSE(GameHelpers::LoadLocationContent(elsewhere.get(), &session));
    // Makes the entry loadable, so that the resources mode is the one reason left for the refusal
    // below.
    entry->available = true;
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    ASSERT_TRUE(game::ContentLoader::IsResourcesMode());
    EXPECT_FALSE(GameHelpers::LoadLocationContent(forest, &session));
    EXPECT_EQ(entry->loads, 0);
}

}  // namespace
