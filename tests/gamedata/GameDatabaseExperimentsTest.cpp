/*
 * Loads experiments, their overrides and the override limits from temporary documents into the
 * game database, and checks how they are linked, looked up and replaced. The fixture writes an
 * index and three tables; a test may rewrite a table and then calls Load or sets the reload option
 * to bring the change in. The database, the content loader and the refresher outlive a single
 * test, so the fixture resets them. A reload swaps the records inside the same database instance,
 * while records fetched earlier stay readable.
 */
#include "gamedata/ActorBehaviourDefinition.h"
#include "gamedata/GameDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Object.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/ExperimentTargetKind.h"

namespace {

using game::ExperimentTargetKind;
using game::GameDatabase;

// Only the experiment key and the target vary, since the tests tell overrides apart by these.
// Nothing checks the key here, so a row may name an experiment that does not exist.
DataAssetRow Override(const std::string& experimentKey, const std::string& targetId) {
    return {{"targetId", targetId}, {"experimentKey", experimentKey}, {"targetKind", "StoreItem"},
            {"fieldName", "cost"}, {"variant1Value", "0.8"}};
}

// Keeps the order in which the experiment holds its overrides, so comparisons check that order
// too.
std::vector<std::string> TargetsOf(const game::ExperimentDefinition& experiment) {
    std::vector<std::string> targets;
    for (const auto& entry : experiment.get_Overrides()) targets.push_back(entry->get_TargetId());
    return targets;
}

class GameDatabaseExperimentsTest : public ::testing::Test {
protected:
    // The old instance is dropped first, so that an index cached by an earlier test cannot answer
    // for this one. The documents are in place before the test body loads anything.
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Experiments", "Experiments"},
                                                     {"ExperimentOverrides", "ExperimentOverrides"},
                                                     {"ExperimentOverrideLimits", "ExperimentOverrideLimits"}}));
        assets.WriteResource("GameData/Experiments",
                             DataAssetDocument("ExperimentDefinition", {{{"key", "rifle_price"}, {"active", "true"}},
                                                                        {{"key", "refill_time"}}}));
        WriteOverrides({Override("rifle_price", "store_rifle_m70")});
        WriteLimits({"StoreItem", "WeaponTimer"});
    }
    void TearDown() override {
        // A test's refresher captures local variables by reference, so it must not stay set once
        // that test has ended.
        GameDatabase::set_ExperimentRefresher({});
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Replaces the whole table instead of adding rows. Forgetting the loaded assets lets the next
    // load see the new document; the database keeps its present records until it loads again.
    void WriteOverrides(const std::vector<DataAssetRow>& rows) {
        assets.WriteResource("GameData/ExperimentOverrides", DataAssetDocument("ExperimentOverride", rows));
        TempAssets::ForgetLoaded();
    }
    // Writes one row for each kind, in the given order and with the same factors of 0.5 and 2,
    // replacing the rows written before.
    void WriteLimits(const std::vector<std::string>& kinds) {
        std::vector<DataAssetRow> rows;
        for (const std::string& kind : kinds) rows.push_back({{"targetKind", kind}, {"minFactor", "0.5"}, {"maxFactor", "2"}});
        assets.WriteResource("GameData/ExperimentOverrideLimits", DataAssetDocument("ExperimentOverrideLimits", rows));
        TempAssets::ForgetLoaded();
    }
    // The returned reference stays usable across reloads, because a reload works on this same
    // instance.
    GameDatabase& Load() {
        GameDatabase& database = GameDatabase::get_Instance();
        database.LoadAllTables();
        return database;
    }

    TempAssets assets;
    LogCapture log;
};

TEST_F(GameDatabaseExperimentsTest, TableAssetPathsReadTheIndexOncePerInstance) {
    const std::vector<std::string> first = {"GameData/Experiments"};
    const std::vector<std::string> moved = {"GameData/Moved/Experiments"};
    // Points the Experiments table at another path. The loaded assets are forgotten as well, so an
    // answer that still shows the old path can only come from an index the database kept.
    auto moveIndex = [&] {
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Moved/Experiments", "Experiments"}}));
        TempAssets::ForgetLoaded();
    };

    // The first half depends on there being no instance, as each lookup then reads the index
    // afresh.
    ASSERT_FALSE(GameDatabase::get_Exists());
    EXPECT_EQ(GameDatabase::GetTableAssetPaths("Experiments"), first);
    moveIndex();
    EXPECT_EQ(GameDatabase::GetTableAssetPaths("Experiments"), moved);  // read again: no instance

    (void)GameDatabase::get_Instance();
    EXPECT_EQ(GameDatabase::GetTableAssetPaths("Experiments"), moved);
    // The index goes back to its first form, which makes the cached path differ from the one now
    // stored.
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Experiments", "Experiments"}}));
    TempAssets::ForgetLoaded();
    EXPECT_EQ(GameDatabase::GetTableAssetPaths("Experiments"), moved);  // the instance's cached index
    // A table name that the index does not list gives an empty list.
    EXPECT_TRUE(GameDatabase::GetTableAssetPaths("Missions").empty());
    EXPECT_TRUE(GameDatabase::GetTableAssetPaths("").empty());
}

TEST_F(GameDatabaseExperimentsTest, LoadGathersEachExperimentsOverrides) {
    // A row with an unknown key separates the two rifle_price rows, so gathering cannot rely on
    // matching rows being neighbours. The row order is kept within the experiment.
    WriteOverrides({Override("rifle_price", "store_rifle_m70"), Override("nobody", "store_x"),
                    Override("rifle_price", "store_rifle_m24")});
    GameDatabase& database = Load();
    EXPECT_EQ(TargetsOf(*database.GetAllExperiments().ToVector()[0]),
              (std::vector<std::string>{"store_rifle_m70", "store_rifle_m24"}));
    EXPECT_TRUE(database.GetAllExperiments().ToVector()[1]->get_Overrides().empty());
    EXPECT_NE(database.GetOverrideLimits(ExperimentTargetKind::StoreItem), nullptr);
    // A kind without a limits record gives null, so callers have to test the result before using
    // it.
    EXPECT_EQ(database.GetOverrideLimits(ExperimentTargetKind::RefillPack), nullptr);
}

TEST_F(GameDatabaseExperimentsTest, TheLimitsWalkLeavesOutADestroyedRecord) {
    WriteLimits({"StoreItem", "WeaponTimer", "RefillPack"});
    GameDatabase& database = Load();
    ASSERT_EQ(database.GetAllOverrideLimits().ToVector().size(), 3u);
    // The record in the middle is destroyed, so the walk has to step over it and go on to
    // RefillPack instead of stopping there.
    engine::Object::DestroyImmediate(database.GetOverrideLimits(ExperimentTargetKind::WeaponTimer));

    std::vector<ExperimentTargetKind> kinds;
    for (const game::ExperimentOverrideLimits* limits : database.GetAllOverrideLimits()) kinds.push_back(limits->get_Kind());
    EXPECT_EQ(kinds, (std::vector<ExperimentTargetKind>{ExperimentTargetKind::StoreItem, ExperimentTargetKind::RefillPack}));
}

TEST_F(GameDatabaseExperimentsTest, ReloadOptionReloadsOnEveryChangeAndReadsOffAfter) {
    GameDatabase& database = Load();
    std::vector<bool> refreshes;
    std::vector<std::size_t> overridesSeen;
    // The refresher looks into the database while it is being called, so overridesSeen records the
    // state at that moment and not the one after SetValue returns.
    GameDatabase::set_ExperimentRefresher([&](bool flag) {
        refreshes.push_back(flag);
        overridesSeen.push_back(GameDatabase::get_Instance().GetAllExperiments().ToVector()[0]->get_Overrides().size());
    });
    game::DebugOptionBool& option = GameDatabase::get_ReloadOption();
    ASSERT_FALSE(option.get_BoolValue());

    WriteOverrides({Override("rifle_price", "a"), Override("rifle_price", "b")});
    // The reload runs inside SetValue, and the option reads false again afterwards. That is why
    // setting it to true a second time counts as a new change.
    option.SetValue(true);
    EXPECT_FALSE(option.get_BoolValue());
    WriteOverrides({Override("rifle_price", "a"), Override("rifle_price", "b"), Override("rifle_price", "c")});
    option.SetValue(true);
    EXPECT_FALSE(option.get_BoolValue());

    // Two entries for two SetValue(true) calls: the option's return to false causes no further
    // refresh.
    EXPECT_EQ(refreshes, (std::vector<bool>{false, false}));
    EXPECT_EQ(overridesSeen, (std::vector<std::size_t>{2, 3}));  // the tables were replaced before the refresh
    // The reference was taken before both reloads and still leads to the newest overrides.
    EXPECT_EQ(TargetsOf(*database.GetAllExperiments().ToVector()[0]), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(GameDatabaseExperimentsTest, ReloadWithoutRefresherStillReplacesTheTables) {
    GameDatabase& database = Load();
    WriteOverrides({Override("refill_time", "meter")});
    // No refresher is set in this test, so the reload has to manage without calling one.
    GameDatabase::get_ReloadOption().SetValue(true);
    // The fixture's rifle_price override is gone, which shows that the old rows are replaced and
    // not merged with the new ones.
    EXPECT_TRUE(database.GetAllExperiments().ToVector()[0]->get_Overrides().empty());
    EXPECT_EQ(TargetsOf(*database.GetAllExperiments().ToVector()[1]), (std::vector<std::string>{"meter"}));
}

TEST_F(GameDatabaseExperimentsTest, RemovedLimitsAreNotFoundWhileTheOldRecordStaysValid) {
    GameDatabase& database = Load();
    const game::ExperimentOverrideLimits* old = database.GetOverrideLimits(ExperimentTargetKind::WeaponTimer);
    ASSERT_NE(old, nullptr);
    // Raw pointers are held across the reload on purpose: they must go on reading the old contents
    // while lookups move to the new records.
    const game::ExperimentDefinition* oldExperiment = database.GetAllExperiments().ToVector()[0];

    WriteLimits({"StoreItem"});
    GameDatabase::get_ReloadOption().SetValue(true);
    EXPECT_EQ(database.GetOverrideLimits(ExperimentTargetKind::WeaponTimer), nullptr);
    EXPECT_NE(database.GetOverrideLimits(ExperimentTargetKind::StoreItem), nullptr);
    EXPECT_EQ(old->get_Kind(), ExperimentTargetKind::WeaponTimer);
    EXPECT_DOUBLE_EQ(old->get_MaxFactor(), 2.0);
    EXPECT_EQ(oldExperiment->get_Key(), "rifle_price");
    // The experiments document was not rewritten, yet its record is a new object, so a reload
    // rebuilds unchanged rows too. Code that needs current data has to fetch it again after a
    // reload.
    EXPECT_NE(database.GetAllExperiments().ToVector()[0], oldExperiment);
}

TEST_F(GameDatabaseExperimentsTest, EveryExperimentHoldsExactlyTheOverridesOfItsKey) {
    // The rows of the two experiments are mixed and start with the experiment that comes second in
    // its table, so neither row order nor table order can stand in for matching by key.
    WriteOverrides({Override("refill_time", "meter"), Override("rifle_price", "store_rifle_m70"),
                    Override("nobody", "store_x"), Override("refill_time", "pack"),
                    Override("rifle_price", "store_rifle_m24")});
    GameDatabase& database = Load();

    const std::vector<game::ExperimentDefinition*> experiments = database.GetAllExperiments().ToVector();
    ASSERT_EQ(experiments.size(), 2u);
    std::size_t gathered = 0;
    for (const game::ExperimentDefinition* experiment : experiments) {
        SCOPED_TRACE(experiment->get_Key());
        EXPECT_EQ(experiment->get_Overrides().size(), 2u);
        for (const auto& entry : experiment->get_Overrides()) EXPECT_EQ(entry->get_ExperimentKey(), experiment->get_Key());
        gathered += experiment->get_Overrides().size();
    }
    EXPECT_EQ(gathered, 4u);  // the override of an unknown experiment belongs to none
    EXPECT_NE(database.GetOverrideLimits(ExperimentTargetKind::StoreItem), nullptr);
}

}  // namespace
