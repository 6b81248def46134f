/*
 * Runs the experiment manager against a database loaded from small documents in a temporary assets
 * folder, and checks which variant is stored for the player and what it does to prices, timers,
 * missions and settings. Each test writes its experiments and overrides with Load, then drives the
 * manager through Refresh, OnTrigger, the profile's set-up or the debug page. Results are read
 * back from two places: the store holds the variant per experiment key, the database shows the
 * overridden values. Much of the state is static, so the fixture's TearDown has to revert and
 * clear it in a set order.
 */
#include "gamedata/ExperimentManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "gamedata/ExperimentDebugPage.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemAmount.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTableOverride.h"
#include "gamedata/RecordTable.h"
#include "gamedata/RefillMeterSettings.h"
#include "gamedata/RefillPackDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "gamedata/WeaponTimerDefinition.h"
#include "profile/PersistentActorValues.h"
#include "profile/PlayerProfile.h"

namespace {

using game::ExperimentDebugPage;
using game::ExperimentManager;
using game::GameDatabase;
using game::PersistentActorValues;

// Returns the count of the first entry with the id. An absent id gives -1000, a number no test
// expects, so a missing price fails the comparison instead of passing as 0.
int CountOf(const std::vector<game::ItemAmount>& amounts, const std::string& id) {
    for (const game::ItemAmount& amount : amounts)
        if (amount.get_Id() == id) return amount.get_Count();
    return -1000;
}

// An experiment record: its key and trigger, weights of -1, 0 and 1..5, and the
// variants switched on.
DataAssetRow Experiment(const std::string& key, const std::string& trigger, std::vector<int> weights,
                        std::vector<int> enabledVariants, int triggerNumber = 0, bool active = true) {
    DataAssetRow row{{"key", key},
                     {"active", active ? "true" : "false"},
                     {"assignmentTrigger", trigger},
                     {"triggerNumber", std::to_string(triggerNumber)}};
    // Pads short lists with zeros, so {0, 0, 100} puts all the weight on variant 1 and {} gives no
    // outcome any weight.
    weights.resize(7, 0);
    row.push_back({"noVariantWeight", std::to_string(weights[0])});
    row.push_back({"controlWeight", std::to_string(weights[1])});
    for (int variant = 1; variant <= 5; ++variant)
        row.push_back({"variant" + std::to_string(variant) + "Weight", std::to_string(weights[variant + 1])});
    // Variants that aren't listed get no switch field at all and keep the record's default, which
    // is off.
    for (int variant : enabledVariants) row.push_back({"variant" + std::to_string(variant) + "Enabled", "true"});
    return row;
}

// An override of the experiment's variants 1 and 2.
DataAssetRow Override(const std::string& experimentKey, const std::string& kind, const std::string& targetId,
                      const std::string& field, const std::string& mode, double value1, double value2 = 0.0) {
    // The values are written as decimal text, so fractions such as 2.9 reach the record and the
    // tests can check how they are rounded. Variants 3 to 5 get no value field.
    return {{"targetId", targetId},          {"mode", mode},
            {"experimentKey", experimentKey}, {"targetKind", kind},
            {"fieldName", field},             {"variant1Value", std::to_string(value1)},
            {"variant2Value", std::to_string(value2)}};
}

// The shipped tables the overrides reach, one record of every target kind, with
// experiments and overrides that each test supplies. The assets folder comes
// before the engine, so the engine keeps playing.
class ExperimentManagerTest : public ::testing::Test {
protected:
    // The database and the content loader start afresh before the tables are written, and nothing
    // is loaded yet: each test does that through Load once it has its own experiments.
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        WriteTables();
        store = std::make_unique<PersistentActorValues>();
        game::PlayerProfile::SetInstance(&profile);
        engine::Random::InitState(1234);
    }
    void TearDown() override {
        // The listed targets belong to the database: revert before it goes.
        manager.RevertAll();
        // The manager and the profile are members of the fixture and die with the test, so the
        // static pointers to them must be cleared here and below.
        ExperimentManager::set_Current(nullptr);
        // The callback goes before the switch is turned back on: a test may have installed one
        // that captures its own local variables, which no longer exist by now.
        ExperimentManager::set_ExperimentSwitchChanged({});
        // RevertAll doesn't restore the switch, so a test that turned it off would otherwise leave
        // it off for the next one.
        ExperimentManager::set_ExperimentSwitch(true);
        game::PlayerProfile::SetInstance(nullptr);
        store.reset();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }

    void WriteTables() const {
        // Names the tables and their documents. RefillMeterSettings has a document below but no
        // row here.
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Items", "Items"},
                                                      {"Weapons", "Weapons"},
                                                      {"WeaponTimers", "WeaponTimers"},
                                                      {"RefillPacks", "RefillPacks"},
                                                      {"StoreItems", "StoreItems"},
                                                      {"Missions", "Missions"},
                                                      {"MissionVariant1", "MissionVariant1"},
                                                      {"MissionVariant2", "MissionVariant2"},
                                                      {"Experiments", "Experiments"},
                                                      {"ExperimentOverrides", "ExperimentOverrides"},
                                                      {"ExperimentOverrideLimits", "ExperimentOverrideLimits"}}));
        assets->WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"sortOrder", "1"}},
                                                                                     {{"id", "gems"}, {"sortOrder", "2"}}}));
        // The rifle costs 100 coins. The two parts differ in category and price, which tells their
        // slots apart: the scope (category 3, 40 coins) is read back at slot 2 and the barrel
        // (category 2, 20 coins) at slot 1.
        assets->WriteResource(
            "GameData/Weapons",
            DataAssetDocument("WeaponDefinition",
                              {{{"id", "rifle_m70"}, {"weaponClass", "Rifle"}, {"priceItemId1", "coins"}, {"priceAmount1", "100"}},
                               {{"id", "scope_a"}, {"partKind", "2"}, {"category", "3"}, {"priceItemId1", "coins"}, {"priceAmount1", "40"}},
                               {{"id", "barrel_a"}, {"partKind", "2"}, {"category", "2"}, {"priceItemId1", "coins"}, {"priceAmount1", "20"}}}));
        // The rifle is the one weapon with a timer record; a test uses a weapon id without one to
        // check that the shared default timer isn't changed.
        assets->WriteResource("GameData/WeaponTimers",
                              DataAssetDocument("WeaponTimerDefinition", {{{"weaponId", "rifle_m70"}, {"firstDuration", "30"}}}));
        assets->WriteResource("GameData/RefillPacks",
                              DataAssetDocument("RefillPackDefinition", {{{"id", "pack_small"}, {"itemId", "gems"}, {"itemCount", "2"}}}));
        // The first item shares its id with the weapon, so one override of kind WeaponAndStoreItem
        // changes both prices. The second can be reached alone.
        assets->WriteResource(
            "GameData/StoreItems",
            DataAssetDocument("StoreItemDefinition",
                              {{{"id", "rifle_m70"}, {"kind", "1"}, {"contentId", "rifle_m70"}, {"legacyCostId1", "coins"}, {"legacyCostCount1", "100"}},
                               {{"id", "gems_pack"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "10"}, {"legacyCostId1", "coins"}, {"legacyCostCount1", "50"}}}));
        assets->WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", {{{"id", "m1"}}, {{"id", "m2"}}}));
        // The variant tables overlap the shipped missions in part: table 1 replaces m1, table 2
        // replaces m2 and also holds m9, which the shipped table lacks.
        assets->WriteResource("GameData/MissionVariant1", DataAssetDocument("MissionDefinition", {{{"id", "m1"}}}));
        assets->WriteResource("GameData/MissionVariant2",
                              DataAssetDocument("MissionDefinition", {{{"id", "m2"}}, {{"id", "m9"}}}));
        assets->WriteResource("GameData/RefillMeterSettings",
                              DataAssetDocument("RefillMeterSettings", {{{"refillIntervalSeconds", "600"}}}));
        // Limits the factor for weapon records alone: multiplying by 2 is cut to 1.5 there, while
        // the same factor on a weapon and its store item takes full effect.
        assets->WriteResource("GameData/ExperimentOverrideLimits",
                              DataAssetDocument("ExperimentOverrideLimits",
                                                {{{"targetKind", "WeaponRecord"}, {"minFactor", "0.5"}, {"maxFactor", "1.5"}}}));
    }

    // Writes the two tables a test supplies and then loads all of them. Both writes must come
    // before LoadAllTables, and loading applies no variant by itself: that takes a later call to
    // the manager.
    GameDatabase& Load(const std::vector<DataAssetRow>& experiments, const std::vector<DataAssetRow>& overrides) {
        assets->WriteResource("GameData/Experiments", DataAssetDocument("ExperimentDefinition", experiments));
        assets->WriteResource("GameData/ExperimentOverrides", DataAssetDocument("ExperimentOverride", overrides));
        TempAssets::ForgetLoaded();
        GameDatabase& database = GameDatabase::get_Instance();
        database.LoadAllTables();
        return database;
    }

    static GameDatabase& Database() { return GameDatabase::get_Instance(); }
    // The debug page's option of the name, or null.
    static game::DebugOption* PageOption(const ExperimentDebugPage& page, const std::string& name) {
        // The page keeps ownership of the option. It builds new options when a variant changes, so
        // the tests look an option up again by name before reading its new value.
        for (const auto& option : page.get_Options())
            if (option->get_Name() == name) return option.get();
        return nullptr;
    }
    // Reads the price through the record's getter, so it shows the overridden count while an
    // override is applied and the stored one after a revert.
    static int StoreItemPrice(const char* id, const char* item) {
        return CountOf(Database().GetStoreItem(id)->get_Costs(), item);
    }
    static int WeaponPrice() { return CountOf(Database().GetWeaponDefinition("rifle_m70")->get_Costs(), "coins"); }
    // Takes the first option of the given slot; at() throws for a slot that doesn't exist rather
    // than reading past the end.
    static int PartPrice(int slot) {
        return CountOf(Database().GetWeapon("rifle_m70")->GetEnumerable().at(static_cast<std::size_t>(slot))->EnumerateOptions().at(0)->get_Costs(),
                       "coins");
    }
    // Changes just the setting. The manager acts on it at its next Refresh, which the tests call
    // themselves.
    static void SetExperimentsOff(bool off) {
        game::GameSettings::get_Instance()->LoadText(std::string("experimentsOff=") + (off ? "1" : "0"));
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    std::unique_ptr<PersistentActorValues> store;
    game::PlayerProfile profile;
    // Not the current manager by default. Tests that go through the profile, the debug switches or
    // the debug page must first pass it to set_Current.
    ExperimentManager manager;
    LogCapture log;
};

// Weights: none 0, control 50, variant 1 50: r below 50 gives the control, from 50 on variant 1.
TEST_F(ExperimentManagerTest, SeededDrawsFollowTheWeightTable) {
    // The second experiment has a switched-on variant but no weight anywhere, so its draw has to
    // give -1.
    Load({Experiment("split", "OnApply", {0, 50, 50}, {1}), Experiment("closed", "OnApply", {0, 0, 0}, {1})}, {});
    std::map<int, int> seen;
    for (int seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Looks ahead at the number the manager is about to draw: the state is saved, one number
        // is taken from the same range of 100, and the state is put back. This holds as long as
        // "split" is the first experiment to draw.
        const engine::Random::State before = engine::Random::get_state();
        const int r = engine::Random::Range(0, 100);
        const int expected = r < 50 ? 0 : 1;
        engine::Random::set_state(before);

        // A fresh store holds no keys, so both experiments are drawn again for each seed.
        store = std::make_unique<PersistentActorValues>();  // a new player
        manager.Refresh(false);
        EXPECT_EQ(store->GetValue("split"), expected);
        ++seen[store->GetValue("split")];
        // All weights 0: outside the experiment, and the key is held so it is never drawn again.
        EXPECT_EQ(store->GetValue("closed"), -1);
        // GetValue also gives -1 for a key that isn't there, so Contains is needed to prove that
        // the outcome was stored.
        EXPECT_TRUE(store->Contains("closed"));
    }
    // Both outcomes must occur among the 24 seeds; otherwise the loop would have tested one side
    // of the boundary at 50 only.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_EQ(seen[0] + seen[1], 24);
    EXPECT_TRUE(profile.get_IsDirty()) << "stored draws mark the profile for saving";
}

// Puts one override of each target kind on a single experiment and compares every reachable value
// after Refresh and again after RevertAll. Two entries name targets that don't exist, to show that
// they are passed over without stopping the rest.
TEST_F(ExperimentManagerTest, RefreshAppliesEveryKindAndRevertAllUndoesAllButTheIntervalAndTheSwitch) {
    const std::string key = "tuning";
    Load({Experiment(key, "OnApply", {}, {1})},
         {Override(key, "WeaponAndStoreItem", "rifle_m70", "coins", "Multiply", 2),
          Override(key, "WeaponTimer", "rifle_m70", "firstDuration", "Replace", 10),
          Override(key, "WeaponTimer", "bow_without_timer", "firstDuration", "Replace", 5),
          Override(key, "StoreItem", "no_such_item", "coins", "Replace", 5),
          Override(key, "WeaponRecord", "rifle_m70", "coins", "Multiply", 2),
          Override(key, "RefillMeterSettings", "", "", "Replace", 120),
          Override(key, "RefillPack", "pack_small", "gems", "Replace", 4),
          Override(key, "StoreItem", "gems_pack", "coins", "Replace", 35),
          Override(key, "OverrideState", "", "", "Replace", 1),
          Override(key, "GameSwitch", "", "", "Replace", 0)});
    // Storing the variant up front means nothing is drawn: the weights are all 0, and a draw would
    // give -1.
    store->SetValue(key, 1);
    const game::MissionDefinition* variantMission = Database().GetMissionVariantTable(0)->Find("m1")->get();
    const game::MissionDefinition* shippedMission = Database().GetMission("m1");
    // The mission probe compares addresses, so it means nothing unless the two records are
    // different objects.
    ASSERT_NE(variantMission, shippedMission);
    std::vector<bool> switchChanges;
    ExperimentManager::set_ExperimentSwitchChanged([&](bool value) { switchChanges.push_back(value); });

    // Each probe reads one value as an int, with yes and no as 1 and 0, so the same table serves
    // before and after the revert.
    struct Probe {
        const char* name;
        std::function<int()> read;
        int applied;
        int base;  // after RevertAll
    };
    // The factor 2 takes the rifle from 100 to 200 in both places, but the weapon record's limit
    // of 1.5 gives 40 * 1.5 = 60 and 20 * 1.5 = 30. The kinds marked as not reverted have the same
    // number in both columns.
    const Probe probes[] = {
        {"kind 0 weapon price", [] { return WeaponPrice(); }, 200, 100},
        {"kind 0 store item price", [] { return StoreItemPrice("rifle_m70", "coins"); }, 200, 100},
        {"kind 1 timer", [] { return Database().GetWeaponTimer("rifle_m70")->GetFirstDuration(); }, 10, 30},
        {"kind 2 part, clamped to 1.5x", [] { return PartPrice(2); }, 60, 40},
        {"kind 2 second part", [] { return PartPrice(1); }, 30, 20},
        {"kind 3 refill interval, not reverted", [] { return Database().get_RefillMeterSettings()->GetRefillInterval(); },
         120, 120},
        {"kind 4 pack", [] { return Database().GetRefillPack("pack_small")->GetItemAmount().get_Count(); }, 4, 2},
        {"kind 5 store item price", [] { return StoreItemPrice("gems_pack", "coins"); }, 35, 50},
        {"kind 6 mission from variant 1", [&] { return Database().GetMission("m1") == variantMission ? 1 : 0; }, 1, 0},
        {"kind 7 switch, not restored", [] { return ExperimentManager::get_ExperimentSwitch() ? 1 : 0; }, 0, 0},
    };

    manager.Refresh(false);
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(probe.read(), probe.applied);
    }
    // Both kind-0 targets, each part, and one per other kind but 3 and 7, which are
    // not listed; missing targets are skipped, the shared default timer included.
    EXPECT_EQ(manager.get_Targets().size(), 8u);
    // The timer override for the weapon without a record must not fall through to the default
    // object, which other weapons would share.
    EXPECT_FALSE(game::WeaponTimerDefinition::get_Default()->get_HasOverride());

    manager.RevertAll();
    EXPECT_TRUE(manager.get_Targets().empty());
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        EXPECT_EQ(probe.read(), probe.base);
    }
    // The interval still counts as applied after the revert, in line with its value staying at
    // 120.
    EXPECT_TRUE(Database().get_RefillMeterSettings()->get_IsApplied());
    EXPECT_FALSE(Database().GetMissionTableOverride().get_IsApplied());
    // The callback ran once, when the override turned the switch off; RevertAll added no second
    // call.
    EXPECT_EQ(switchChanges, (std::vector<bool>{false}));
}

// The control group pushes its overrides with the value 0: every count stays as stored, yet the
// prices count as overridden (so a store item shows no sale), as for a variant.
TEST_F(ExperimentManagerTest, TheControlVariantLeavesPriceCountsButMarksThemOverridden) {
    const std::string key = "prices";
    Load({Experiment(key, "OnApply", {}, {1})},
         {Override(key, "WeaponAndStoreItem", "rifle_m70", "coins", "Replace", 80),
          Override(key, "StoreItem", "gems_pack", "coins", "Replace", 35),
          Override(key, "RefillMeterSettings", "", "", "Replace", 120)});
    // The cases run in order on one database, so each row also depends on what the rows before it
    // left behind; this matters for the interval.
    struct Case {
        int variant;
        bool overridden;
        int rifle;
        int pack;
        int interval;
    };
    // The refill interval is never reverted: back in the control group it keeps 120.
    const Case cases[] = {{0, true, 100, 50, 600}, {1, true, 80, 35, 120}, {0, true, 100, 50, 120}, {-1, false, 100, 50, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // The variant is written straight into the store, and Refresh then moves the prices from
        // the old variant to the new one without a draw.
        store->SetValue(key, c.variant);
        manager.Refresh(false);
        // The flag tells 0 and -1 apart: both leave the stored prices, but the control group marks
        // the records as overridden and -1 does not.
        EXPECT_EQ(Database().GetStoreItem("rifle_m70")->get_IsApplied(), c.overridden);
        EXPECT_EQ(Database().GetStoreItem("gems_pack")->get_IsApplied(), c.overridden);
        EXPECT_EQ(Database().GetWeaponDefinition("rifle_m70")->get_IsApplied(), c.overridden);
        EXPECT_EQ(StoreItemPrice("rifle_m70", "coins"), c.rifle);
        EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), c.pack);
        EXPECT_EQ(Database().get_RefillMeterSettings()->GetRefillInterval(), c.interval);
    }
}

TEST_F(ExperimentManagerTest, ADisallowedStoredVariantBecomesMinusOneAndIsNeverDrawnAgain) {
    // Any draw would give variant 1; variant 3 is switched off.
    Load({Experiment("gone", "OnApply", {0, 0, 100}, {1})},
         {Override("gone", "StoreItem", "gems_pack", "coins", "Replace", 35)});
    // 3 is within the range but switched off, while 7 and -5 lie outside it. All three are handled
    // alike.
    for (int stored : {3, 7, -5}) {
        SCOPED_TRACE(stored);
        store->SetValue("gone", stored);
        manager.Refresh(false);
        EXPECT_EQ(store->GetValue("gone"), -1);
        EXPECT_TRUE(store->Contains("gone"));
        // Neither a new player's refresh nor firing trigger 0 may draw again. Since a draw would
        // give variant 1, a redraw would show as a stored 1 and a price of 35.
        manager.Refresh(true);
        manager.OnTrigger(0, 0);
        EXPECT_EQ(store->GetValue("gone"), -1);
        EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 50) << "nothing applied outside the experiment";
    }
}

// Calls the profile's Setup instead of the manager, to check that set-up reaches the current
// manager and passes on whether the profile is new.
TEST_F(ExperimentManagerTest, TheProfileSetUpDrawsTheNewPlayersVariantsOnlyForANewProfile) {
    Load({Experiment("t0", "OnApply", {0, 0, 100}, {1}), Experiment("t1", "OnNewDraws", {0, 0, 100}, {1})},
         {Override("t1", "StoreItem", "gems_pack", "coins", "Replace", 35)});
    // No manager is current at this point, so set-up has nothing to draw with and t0 stays at -1.
    profile.Setup(false);
    EXPECT_EQ(store->GetValue("t0"), -1) << "without the root's experiment manager nothing is drawn";
    ExperimentManager::set_Current(&manager);
    // The same call now draws t0. The experiment with the OnNewDraws trigger is passed over
    // because the argument says the profile isn't new.
    profile.Setup(false);
    EXPECT_EQ(store->GetValue("t0"), 1);
    EXPECT_EQ(store->GetValue("t1"), -1) << "a returning player draws no new-player variant";
    EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 50);
    profile.Setup(true);
    EXPECT_EQ(store->GetValue("t1"), 1);
    EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 35) << "the drawn variant is applied";
}

TEST_F(ExperimentManagerTest, TriggersDrawOnlyTheirOwnExperiments) {
    // Every draw gives variant 1, whose override prices the rifle at 80.
    Load({Experiment("t0", "OnApply", {0, 0, 100}, {1}), Experiment("t1", "OnNewDraws", {0, 0, 100}, {1}),
          Experiment("t2", "OnEvent", {0, 0, 100}, {1}, 4)},
         {Override("t2", "StoreItem", "gems_pack", "coins", "Replace", 35)});
    // The three numbers are the variants stored after the step. The store isn't cleared in
    // between, so a variant once drawn stays in all later rows.
    struct Step {
        const char* name;
        std::function<void(ExperimentManager&)> run;
        int t0, t1, t2;
    };
    // Number 5 leaves t2 alone because its record asks for 4; the last step sends 4 and draws it.
    // The new-profile refresh before that shows that t2 waits for its event whether or not the
    // profile is new.
    const Step steps[] = {
        {"refresh of an old profile", [](ExperimentManager& m) { m.Refresh(false); }, 1, -1, -1},
        {"numbered trigger 5", [](ExperimentManager& m) { m.OnTrigger(2, 5); }, 1, -1, -1},
        {"trigger 1 through its debug switch", [](ExperimentManager&) { ExperimentManager::get_Trigger1Option().SetValue(true); }, 1, 1, -1},
        {"refresh of a new profile", [](ExperimentManager& m) { m.Refresh(true); }, 1, 1, -1},
        {"numbered trigger 4", [](ExperimentManager& m) { m.OnTrigger(2, 4); }, 1, 1, 1},
    };
    // The step with the debug switch ignores its argument and works through the current manager,
    // so this must be set before the loop.
    ExperimentManager::set_Current(&manager);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(manager);
        EXPECT_EQ(store->GetValue("t0"), step.t0);
        EXPECT_EQ(store->GetValue("t1"), step.t1);
        EXPECT_EQ(store->GetValue("t2"), step.t2);
    }
    EXPECT_FALSE(ExperimentManager::get_Trigger1Option().get_BoolValue()) << "the switch turns itself off";
    EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 35);

    // Fired again, the trigger applies again: the target is listed twice and cleared by one revert.
    manager.OnTrigger(2, 4);
    // OnTrigger adds to the list without reverting first, so the second firing lists the same
    // store item again. One RevertAll still brings the price back to 50.
    EXPECT_EQ(manager.get_Targets().size(), 2u);
    manager.RevertAll();
    EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 50);

    // A refresh re-applies the stored variant of trigger 2 without drawing.
    manager.Refresh(false);
    // RevertAll left the stored variant alone, which is why a plain refresh can bring back the
    // price of 35.
    EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), 35);
}

TEST_F(ExperimentManagerTest, NumberedTriggerSwitchFiresWithTheTruncatedNumber) {
    Load({Experiment("t3", "OnEvent", {0, 0, 100}, {1}, 3), Experiment("t4", "OnEvent", {0, 0, 100}, {1}, 4)}, {});
    ExperimentManager::set_Current(&manager);
    game::DebugOption& number = ExperimentManager::get_TriggerNumberOption();
    // The option is static and shared by all tests, so its starting value is checked before it is
    // changed.
    EXPECT_EQ(number.get_Value(), 1.0f);
    number.SetValue(3.8f, false);
    // Turning the switch on fires the trigger with the number option's current value. 3.8 is cut
    // to 3, so t3 is drawn; rounding to the nearest would have drawn t4.
    ExperimentManager::get_NumberedTriggerOption().SetValue(true);
    // Puts the shared option back to its starting value for the tests that follow.
    number.SetValue(1.0f, false);
    EXPECT_FALSE(ExperimentManager::get_NumberedTriggerOption().get_BoolValue());
    EXPECT_EQ(store->GetValue("t3"), 1);
    EXPECT_EQ(store->GetValue("t4"), -1);
    // The experiment that wasn't drawn holds no key at all, so it can still be drawn later.
    EXPECT_FALSE(store->Contains("t4"));
}

TEST_F(ExperimentManagerTest, TheReservedExperimentTakesPartOnlyWhileTheStoreFlagIsOn) {
    const std::string reserved(ExperimentManager::kReservedExperimentKey);
    // Both experiments are inactive and would draw variant 1, so any difference between them comes
    // from the reserved key alone.
    Load({Experiment(reserved, "OnApply", {0, 0, 100}, {1}, 0, false), Experiment("idle", "OnApply", {0, 0, 100}, {1}, 0, false)}, {});
    store->SetValue("idle", 1);
    manager.Refresh(false);
    // The reserved key isn't stored while the flag is off. That matters for the next step: a held
    // -1 would block the draw that the flag then allows.
    EXPECT_FALSE(store->Contains(reserved));
    EXPECT_EQ(store->GetValue("idle"), -1) << "a variant of an experiment that stopped taking part is cleared";

    // The flag lets the reserved experiment take part although its record is inactive; the other
    // inactive one stays out.
    store->set_OverrideFlag(true);
    manager.Refresh(false);
    EXPECT_EQ(store->GetValue(reserved), 1);
    EXPECT_EQ(store->GetValue("idle"), -1);
}

TEST_F(ExperimentManagerTest, ExperimentsOffRevertsAndTurningItBackOnReappliesWithoutDrawing) {
    // A draw would give variant 1; the stored variant 2 must survive.
    Load({Experiment("timers", "OnApply", {0, 0, 100}, {1, 2}), Experiment("fresh", "OnApply", {0, 0, 100}, {1})},
         {Override("timers", "WeaponTimer", "rifle_m70", "firstDuration", "Replace", 10, 20),
          Override("timers", "RefillMeterSettings", "", "", "Replace", 100, 200)});
    // Variant 2 selects the second values: 20 for the timer and 200 for the interval.
    store->SetValue("timers", 2);
    manager.Refresh(false);
    ASSERT_EQ(Database().GetWeaponTimer("rifle_m70")->GetFirstDuration(), 20);
    // This experiment has to be drawn before experiments are turned off. If it were still open,
    // the last refresh would draw it and change the random state compared below.
    ASSERT_EQ(store->GetValue("fresh"), 1);

    SetExperimentsOff(true);
    // With the setting on, Refresh reverts the applied targets and applies nothing, so the timer
    // returns to its stored 30.
    manager.Refresh(false);
    EXPECT_EQ(Database().GetWeaponTimer("rifle_m70")->GetFirstDuration(), 30);
    EXPECT_EQ(Database().get_RefillMeterSettings()->GetRefillInterval(), 200) << "the refill interval is not reverted";
    EXPECT_TRUE(manager.get_Targets().empty());
    EXPECT_EQ(store->GetValue("timers"), 2) << "stored variants stay while experiments are off";

    SetExperimentsOff(false);
    // Comparing the generator's whole state catches a draw even if it happened to give the variant
    // already stored.
    const engine::Random::State before = engine::Random::get_state();
    manager.Refresh(false);
    EXPECT_EQ(engine::Random::get_state(), before) << "no draw was made";
    EXPECT_EQ(store->GetValue("timers"), 2);
    EXPECT_EQ(Database().GetWeaponTimer("rifle_m70")->GetFirstDuration(), 20);
    EXPECT_EQ(Database().get_RefillMeterSettings()->GetRefillInterval(), 200);
}

TEST_F(ExperimentManagerTest, MissionOverrideSwapsOnlyShippedMissionsOfTheNamedVariant) {
    Load({Experiment("missions", "OnApply", {}, {1, 2})},
         {Override("missions", "OverrideState", "", "", "Replace", 0.7, 2.9)});
    // These pointers are taken before any refresh, so they name the original records; afterwards
    // GetMission may return the variant's record for the same id.
    game::MissionDefinition* shipped1 = Database().GetMission("m1");
    game::MissionDefinition* shipped2 = Database().GetMission("m2");
    // Table numbers in an override count from 1 but the getter counts from 0, so an override value
    // of 2 means GetMissionVariantTable(1).
    game::MissionDefinition* variant1 = Database().GetMissionVariantTable(0)->Find("m1")->get();
    game::MissionDefinition* variant2 = Database().GetMissionVariantTable(1)->Find("m2")->get();
    struct Case {
        int variant;
        const game::MissionDefinition* m1;
        const game::MissionDefinition* m2;
        bool applied;
    };
    // Variant 1's value 0.7 names no table; variant 2's 2.9 names table 2.
    const Case cases[] = {{2, shipped1, variant2, true}, {1, shipped1, shipped2, false}, {2, shipped1, variant2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        store->SetValue("missions", c.variant);
        manager.Refresh(false);
        EXPECT_EQ(Database().GetMission("m1"), c.m1);
        EXPECT_EQ(Database().GetMission("m2"), c.m2);
        // Table 2 does hold m9, but the swap replaces ids the shipped table has and adds none.
        EXPECT_EQ(Database().GetMission("m9"), nullptr) << "no mission is added";
        EXPECT_EQ(Database().GetMissionTableOverride().get_IsApplied(), c.applied);
    }
    EXPECT_NE(variant1, shipped1);
    manager.RevertAll();
    EXPECT_EQ(Database().GetMission("m2"), shipped2);
}

TEST_F(ExperimentManagerTest, DebugPageStoresTheChosenVariantRoundedDownAndRefreshes) {
    // All the weight is on no variant, so the first refresh stores -1 and each later value comes
    // from the page.
    Load({Experiment("prices", "OnApply", {100}, {1, 2}), Experiment("other", "OnApply", {100}, {})},
         {Override("prices", "StoreItem", "gems_pack", "coins", "Replace", 35, 45)});
    ExperimentManager::set_Current(&manager);
    manager.Refresh(false);
    ASSERT_EQ(store->GetValue("prices"), -1);

    game::DebugOptionBool& button = ExperimentDebugPage::get_PageButton();
    // The button opens the page and turns itself off again, so it can be pressed a second time.
    button.Toggle();
    EXPECT_FALSE(button.get_BoolValue());
    ExperimentDebugPage* page = ExperimentDebugPage::get_Instance();
    ASSERT_NE(page, nullptr);
    // Searches the page on each call, because the options are replaced after every change.
    auto findOption = [page](const std::string& name) { return PageOption(*page, name); };
    ASSERT_EQ(page->get_Options().size(), 7u) << "back, three mode buttons, the forced variant, two experiments";
    EXPECT_EQ(page->get_Options().front()->get_Name(), ExperimentDebugPage::kBackButtonName);
    EXPECT_EQ(page->get_Group()->get_Count(), 7);

    struct Case {
        float chosen;
        int stored;
        int price;
    };
    // 9 is clamped to 5, a variant the record switches off: the refresh then clears it.
    const Case cases[] = {{2.7f, 2, 45}, {-0.5f, -1, 50}, {1.0f, 1, 35}, {9.0f, -1, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        game::DebugOption* option = findOption("prices");
        ASSERT_NE(option, nullptr);
        option->SetValue(c.chosen);
        EXPECT_EQ(store->GetValue("prices"), c.stored);
        EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), c.price) << "the manager refreshed";
        const game::DebugOption* rebuilt = findOption("prices");
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_NE(rebuilt, option) << "the page was built afresh";
        // Shows the stored variant rather than the chosen number: 2.7 comes back as 2, and 9 comes
        // back as -1.
        EXPECT_EQ(rebuilt->get_Value(), static_cast<float>(c.stored));
    }
    // Changing one experiment's option leaves the other experiment's variant as it was.
    EXPECT_EQ(findOption("other")->get_Value(), -1.0f);
}

TEST_F(ExperimentManagerTest, ThePagesModeButtonsResetRedrawAndForceEveryExperiment) {
    // The first experiment draws variant 1 each time, while the second draws -1 and allows no
    // variant above the control. One press of a button therefore shows different results on the
    // two.
    Load({Experiment("prices", "OnApply", {0, 0, 100}, {1, 2}), Experiment("other", "OnApply", {100}, {})},
         {Override("prices", "StoreItem", "gems_pack", "coins", "Replace", 35, 45)});
    ExperimentManager::set_Current(&manager);
    manager.Refresh(false);
    ASSERT_EQ(store->GetValue("prices"), 1);
    ASSERT_EQ(StoreItemPrice("gems_pack", "coins"), 35);
    ExperimentDebugPage::get_PageButton().Toggle();
    ExperimentDebugPage* page = ExperimentDebugPage::get_Instance();
    ASSERT_NE(page, nullptr);
    auto findOption = [page](const std::string& name) { return PageOption(*page, name); };
    struct Case {
        const char* button;
        float forced;
        int prices;
        int price;
        int other;
    };
    // Forcing variant 2 clears it on the record that allows none; the control group (0) every record allows.
    const Case cases[] = {{ExperimentDebugPage::kResetButtonName, 0.0f, -1, 50, -1},
                          {ExperimentDebugPage::kRedrawButtonName, 0.0f, 1, 35, -1},
                          {ExperimentDebugPage::kForceButtonName, 2.9f, 2, 45, -1},
                          {ExperimentDebugPage::kResetButtonName, 2.0f, -1, 50, -1},
                          {ExperimentDebugPage::kForceButtonName, 0.0f, 0, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.forced));
        game::DebugOption* forced = findOption(ExperimentDebugPage::kForcedVariantName);
        ASSERT_NE(forced, nullptr);
        // The number must be in place before the button is pressed, since the force button reads
        // it at that moment.
        forced->SetValue(c.forced);
        // The lookup returns the base type; the cast also checks that the name belongs to an
        // on/off option and not to a number.
        auto* button = dynamic_cast<game::DebugOptionBool*>(findOption(c.button));
        ASSERT_NE(button, nullptr);
        button->SetValue(true);
        EXPECT_FALSE(button->get_BoolValue()) << "a button turns itself off";
        EXPECT_EQ(store->GetValue("prices"), c.prices);
        EXPECT_EQ(store->GetValue("other"), c.other);
        EXPECT_EQ(StoreItemPrice("gems_pack", "coins"), c.price) << "the manager refreshed";
        EXPECT_EQ(findOption("prices")->get_Value(), static_cast<float>(c.prices)) << "the page shows the new variant";
        EXPECT_EQ(findOption(ExperimentDebugPage::kForcedVariantName)->get_Value(), c.forced)
            << "the rebuilt page keeps the forced number";
    }
    // Drops what was logged so far, so the count below covers the next call alone.
    log.Clear();
    // 7 is no mode the manager knows. It logs one error, and the stored 0 from the last row stays,
    // although the call passes 1 as the variant.
    manager.ApplyDebugMode(7, 1);
    EXPECT_EQ(store->GetValue("prices"), 0) << "an unknown mode changes nothing";
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
}

}  // namespace
