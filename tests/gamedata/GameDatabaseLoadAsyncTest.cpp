/*
 * Runs GameDatabase::LoadAsync frame by frame in an engine made for each test, once over resource
 * files in a temporary folder and once over an asset bundle whose download the test completes by
 * hand. The base fixture writes a one-item store table and resets the static database and loader
 * state; the bundle fixture adds asset-bundle mode and a catalogue on top. A test starts the
 * routine on a host object, steps some frames, then reads the loaded flag, the tables and the
 * captured log. Two tests call LoadAllTables directly, to see what a load passes to the sale
 * manager and the run reporter.
 */
#include "gamedata/GameDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/SaleOfferManager.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "debug/RunReporter.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "gamedata/StoreItemDefinition.h"

namespace {

using game::GameDatabase;

// Adds nothing to its base: the tests need a concrete component on a game object, because
// StartCoroutine is called on one.
class CoroutineHost : public engine::MonoBehaviour {};

// The assets folder comes first: an engine made after it keeps playing.
class GameDatabaseLoadAsyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        // Each index pair is an asset file and the table it feeds. This pack feeds a single table
        // with a single item, enough to tell a finished load from one that has not run.
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"StoreItems", "StoreItems"}}));
        assets->WriteResource("GameData/StoreItems",
                              DataAssetDocument("StoreItemDefinition", {{{"id", "store_rifle_m70"}, {"kind", "1"}}}));
        GameDatabase::ResetInstance();
        // Leaves the loader uninitialised, so each test decides when loading may begin, through
        // SetInitialized or Initialize.
        game::ContentLoader::Reset();
    }
    // The base class undoes the bundle fixture's changes too: bundles, catalogue and loading mode
    // are static state that would otherwise reach the next test. The database goes first and the
    // assets folder last, after the engine that was made over it.
    void TearDown() override {
        GameDatabase::ResetInstance();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        game::ContentLoader::Reset();
        game::ContentLoader::set_Catalog(nullptr);
        game::ContentLoader::ResetLoadingMode();
        world.reset();
        engine::Application::CancelQuit();
        assets.reset();
    }
    // The routine moves on as the engine steps, so a frame count here is also a limit: a check
    // after Step(2) demands that the load be done within two frames.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world->Step();
    }

    // Counts the load-time messages in the log. The loaded flag reads true after one load or after
    // two, so this count is what shows that a second request did not load again.
    int LoadReports() const {
        int count = 0;
        for (const engine::LogMessage& message : log.Messages())
            count += message.message.find("Game data loaded in") != std::string::npos ? 1 : 0;
        return count;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    // A plain member, so it exists before SetUp runs and is still there after TearDown.
    LogCapture log;
};

// The game-data bundle of asset-bundle mode; a fetch is only recorded, and the
// test decides when (and whether) the bundle arrives.
class DataBundle : public game::BundleEntry {
public:
    // Stores the arguments and the completion callback and transfers nothing, so the load stays
    // pending until CompleteFetch. A second call would replace the stored callback, but the
    // counter would show it.
    void Download(CompletedCallback onCompleted, StartedCallback onStarted, int retries, bool toFront) override {
        ++fetches;
        fetchRetries = retries;
        fetchToFront = toFront;
        fetchHadStartedCallback = static_cast<bool>(onStarted);
        completed = std::move(onCompleted);
    }
    // Plays the end of a download by handing the stored callback a request with this bundle's name
    // and local path. Call it only after Download has run, since nothing else sets the callback.
    // It writes no file: whether there is a bundle to open depends on WriteBundle having been
    // called before.
    void CompleteFetch() {
        game::ContentRequest request(get_Name(), "", game::ContentRequestKind::Download, get_LocalPath(), 0, 0);
        completed(*this, request);
    }

    CompletedCallback completed;
    int fetches = 0;
    // These three start at values the fetch test rejects (-1 against 3 retries, true against false
    // for the two flags), so its checks pass only if Download really recorded its arguments.
    int fetchRetries = -1;
    bool fetchToFront = true;
    bool fetchHadStartedCallback = true;
};

// SetUp prepares the bundle entry but neither writes its file nor registers it. By calling
// WriteBundle and RegisterBundle, or leaving them out, a test chooses between a bundle that is
// present, one still to be fetched and one the catalogue does not know.
class GameDatabaseBundleLoadTest : public GameDatabaseLoadAsyncTest {
protected:
    void SetUp() override {
        GameDatabaseLoadAsyncTest::SetUp();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        bundlePath = assets->get_path() + "/gamedata.bundle";
        bundle = std::make_shared<DataBundle>();
        bundle->set_Kind(game::ContentKind::Bundle);
        bundle->set_Name("gamedata");
        bundle->set_AssetName("gamedata");
        bundle->set_LocalPath(bundlePath);
    }
    // The bundle's store items differ from the built-in ones.
    void WriteBundle() const {
        // The asset has the same path as the built-in resource but holds store_from_bundle in
        // place of store_rifle_m70, so the id that a lookup finds tells where the table came from.
        engine::AssetBundleWriter::Write(
            bundlePath,
            {{"GameData/StoreItems", "engine.TextAsset",
              DataAssetDocument("StoreItemDefinition", {{{"id", "store_from_bundle"}, {"kind", "1"}}})}},
            false);
    }
    void RegisterBundle() const { catalog->RegisterBundle(bundle, {"GameData/StoreItems"}); }
    // Returns the handle so that a test can ask whether the routine has ended, which is a separate
    // question from whether the database is loaded: without a catalogue entry the routine ends and
    // nothing is loaded.
    engine::Coroutine StartLoad() {
        auto* host = engine::GameObject::Create("host")->AddComponent<CoroutineHost>();
        return host->StartCoroutine(GameDatabase::get_Instance().LoadAsync());
    }
    // The failed assertion is logged with the type Log, not Error, so a search among the errors
    // would miss it.
    [[nodiscard]] bool Asserted() const { return log.Contains(engine::LogType::Log, "Assertion failed: The game-data entry"); }

    std::shared_ptr<game::ContentCatalog> catalog;
    std::shared_ptr<DataBundle> bundle;
    std::string bundlePath;
};

TEST_F(GameDatabaseBundleLoadTest, ABundleOnTheDeviceIsOpenedAndTheTablesComeFromIt) {
    WriteBundle();
    RegisterBundle();
    game::ContentLoader::SetInitialized(true);
    engine::Coroutine routine = StartLoad();
    // Two frames are enough here because the file is already at the bundle's local path and no
    // fetch stands in between.
    Step(2);
    GameDatabase& database = GameDatabase::get_Instance();
    ASSERT_TRUE(database.get_IsLoaded());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(bundle->fetches, 0);
    EXPECT_TRUE(bundle->get_IsLoaded());
    EXPECT_NE(database.GetStoreItem("store_from_bundle"), nullptr);
    EXPECT_EQ(database.GetStoreItem("store_rifle_m70"), nullptr);
    EXPECT_FALSE(Asserted()) << log.Dump();
}

TEST_F(GameDatabaseBundleLoadTest, ABundleNotOnTheDeviceIsFetchedAndTheTablesWaitForIt) {
    RegisterBundle();
    game::ContentLoader::SetInitialized(true);
    engine::Coroutine routine = StartLoad();
    // Five frames with the fetch still open: the routine must neither give up nor ask a second
    // time, so the fetch count has to stay at 1.
    Step(5);
    GameDatabase& database = GameDatabase::get_Instance();
    EXPECT_FALSE(database.get_IsLoaded());
    EXPECT_TRUE(routine.IsRunning());
    ASSERT_EQ(bundle->fetches, 1);
    EXPECT_EQ(bundle->fetchRetries, 3);
    EXPECT_FALSE(bundle->fetchToFront);
    EXPECT_FALSE(bundle->fetchHadStartedCallback);

    // The file has to be in place before the completion is delivered, because the completion
    // itself opens the bundle.
    WriteBundle();
    bundle->CompleteFetch();
    EXPECT_TRUE(bundle->get_IsLoaded());  // opened by the completion
    Step(2);
    ASSERT_TRUE(database.get_IsLoaded());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_NE(database.GetStoreItem("store_from_bundle"), nullptr);
    EXPECT_EQ(bundle->fetches, 1);
    EXPECT_FALSE(Asserted()) << log.Dump();
}

TEST_F(GameDatabaseBundleLoadTest, AFetchThatBringsNothingIsAssertedAndTheLoadGoesOn) {
    RegisterBundle();
    game::ContentLoader::SetInitialized(true);
    (void)StartLoad();
    // The routine must have reached Download before CompleteFetch can use the callback stored
    // there; one frame is enough for that.
    Step(1);
    bundle->CompleteFetch();  // no file arrived
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Log,
                             "Assertion failed: The game-data entry must be on the device and loaded: Bundle 'gamedata'"))
        << log.Dump();
    // The failed assertion only reports: the routine still runs the load, and the database counts
    // as loaded even though the bundle never opened.
    EXPECT_TRUE(GameDatabase::get_Instance().get_IsLoaded());
}

TEST_F(GameDatabaseBundleLoadTest, WithoutTheDataEntryTheRoutineEndsAndNothingLoads) {
    // RegisterBundle is left out on purpose, so the catalogue is set but has no gamedata entry.
    // The routine must then stop with an error instead of waiting for a fetch that nobody started.
    game::ContentLoader::SetInitialized(true);
    engine::Coroutine routine = StartLoad();
    Step(3);
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(GameDatabase::get_Instance().get_IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Game data not loaded: the content catalogue has no entry gamedata"))
        << log.Dump();
}

TEST_F(GameDatabaseLoadAsyncTest, WaitsForTheContentLoaderThenLoadsOnceAndHandsOverTheSaleItems) {
    game::SaleOfferManager* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    auto* host = engine::GameObject::Create("host")->AddComponent<CoroutineHost>();
    GameDatabase& database = GameDatabase::get_Instance();

    host->StartCoroutine(database.LoadAsync());
    // Three frames pass before Initialize, and the routine has to spend them waiting.
    Step(3);
    EXPECT_FALSE(database.get_IsLoaded());
    game::ContentLoader::Initialize();
    Step(2);
    ASSERT_TRUE(database.get_IsLoaded());
    EXPECT_NE(database.GetStoreItem("store_rifle_m70"), nullptr);
    // A non-null list shows that the hand-over took place; it is empty because the index written
    // in SetUp names no sales table.
    ASSERT_NE(manager->get_StoreItemsWithSales(), nullptr);
    EXPECT_TRUE(manager->get_StoreItemsWithSales()->empty());  // table sales belong to no offer

    // The database is loaded by now, so this second routine has to end without loading again, and
    // the log still holds one load report.
    host->StartCoroutine(database.LoadAsync());
    Step(2);
    EXPECT_EQ(LoadReports(), 1);
}

// The manager is handed the items, in table order, that have a sale with a
// remaining count in their sale slot; a sale counted out leaves its item out.
TEST_F(GameDatabaseLoadAsyncTest, TheSaleItemsHandedOverAreThoseWithASaleInTheirSlot) {
    assets->WriteResource("GameData/DataAssetIndex",
                          DataAssetIndexDocument({{"StoreItems", "StoreItems"}, {"StoreSales", "StoreSales"}}));
    assets->WriteResource("GameData/StoreItems",
                          DataAssetDocument("StoreItemDefinition", {{{"id", "store_coins"}, {"kind", "3"}},
                                                                    {{"id", "store_pistol"}, {"kind", "1"}},
                                                                    {{"id", "store_rifle_m70"}, {"kind", "1"}}}));
    assets->WriteResource("GameData/StoreSales",
                          DataAssetDocument("StoreSaleDefinition", {{{"key", "spring"},
                                                                     {"storeItemId", "store_rifle_m70"},
                                                                     {"remainingCount", "3"}},
                                                                    {{"key", "spent"},
                                                                     {"storeItemId", "store_coins"},
                                                                     {"remainingCount", "0"}}}));
    // Has to come after the last write and before the load, because SetUp already put other
    // documents under two of these paths.
    TempAssets::ForgetLoaded();
    game::ContentLoader::Initialize();
    GameDatabase& database = GameDatabase::get_Instance();
    database.LoadAllTables();
    game::StoreItemDefinition* rifle = database.GetStoreItem("store_rifle_m70");
    ASSERT_NE(rifle, nullptr);
    EXPECT_FALSE(rifle->get_SaleSlot().empty());
    EXPECT_TRUE(rifle->get_OfferList().empty());  // a table sale, no offer's
    // The spent sale is still linked to its store item as a candidate, so store_coins is missing
    // from the manager's list because of the remaining count of 0 and not because the link failed.
    // Of the three items only the rifle, with 3 left, is handed over; the pistol has no sale at
    // all.
    ASSERT_EQ(database.GetStoreItem("store_coins")->get_SaleCandidates().size(), 1u);
    game::SaleOfferManager* manager = game::SaleOfferManager::get_Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->get_StoreItemsWithSales(), nullptr);
    EXPECT_EQ(*manager->get_StoreItemsWithSales(), (std::vector<game::StoreItemDefinition*>{rifle}));
}

TEST_F(GameDatabaseLoadAsyncTest, TheLoadTimeGoesOnlyToARunReporterThatAlreadyExists) {
    game::RunReporter::set_BuildFlagOverride(false);  // a development build records timed events
    game::ContentLoader::Initialize();

    // The first load runs while no reporter exists. It must not create one just to record its
    // time, nor log the error about an inactive report.
    GameDatabase::get_Instance().LoadAllTables();
    EXPECT_FALSE(game::RunReporter::get_Exists()) << "the load creates no run reporter";
    EXPECT_FALSE(log.Contains(engine::LogType::Error, game::RunReporter::kNotActiveError)) << log.Dump();

    game::RunReporter* reporter = game::RunReporter::get_Instance();
    ASSERT_NE(reporter, nullptr);
    reporter->StartReport("load");
    // A fresh database makes the next call a full load, this time with a report open to receive
    // the event.
    GameDatabase::ResetInstance();
    GameDatabase::get_Instance().LoadAllTables();
    // Copied before EndReport, so the checks below do not depend on what ending the report does to
    // the pending events.
    const std::vector<game::RunReportEvent> events = reporter->GetPendingEvents();
    reporter->EndReport();
    // The override is static, so it is put back before the assertions below, which leave the test
    // at the first failure.
    game::RunReporter::set_BuildFlagOverride(std::nullopt);

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, game::RunReporter::kTimedEventName);
    ASSERT_TRUE(events[0].numbers[0].has_value());
    // The elapsed time differs from run to run and may be too short to measure, so zero is
    // accepted and only a negative time fails.
    EXPECT_GE(*events[0].numbers[0], 0.0);
}

}  // namespace
