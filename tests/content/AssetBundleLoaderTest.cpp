/*
 * Drives the asset bundle loader against real bundle files, a version list and dependency tables
 * written into temporary folders. The fixture writes those files, steps the engine's frames and
 * compares the loader's reference counts with the engine's own set of open bundles. Loads of
 * version 0 finish within the call, other versions need frames, and a bundle whose count falls to
 * zero stays open until a sweep in a later frame. The loader, the dependency table and the object
 * registry are static state shared by the whole process, so the fixture clears them before each of
 * its tests. A small behaviour runs the loader's coroutine forms and notes the order in which
 * things happened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "common/ByteFiles.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "content/AssetBundleLoader.h"
#include "content/AssetPathHelper.h"
#include "content/BundleDependencyTable.h"
#include "content/BundleList.h"
#include "content/ContentUtility.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Caching.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TextAsset.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "services/ObjectRegistry.h"
#include "storage/FileLocations.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::vector<std::string>>;
using Counts = std::map<std::string, int>;

// Runs the loader's routines in a test: records what each one found.
class LoaderProbe : public engine::MonoBehaviour {
public:
    // Waits for the loader's routine to end, then notes the asset's text, or "none" when there is
    // no such asset or it is not a text. The name is taken by value so that the coroutine keeps
    // its own copy across frames.
    engine::IEnumerator LoadAndRecord(std::string asset) {
        co_yield AssetBundleLoader::LoadAssetRoutine(asset);
        const auto* text = dynamic_cast<engine::TextAsset*>(AssetBundleLoader::GetAsset(asset));
        found.push_back(text != nullptr ? text->get_text() : "none");
    }
    // Runs the routine form that takes a callback; the callback notes what it saw when it ran.
    engine::IEnumerator LoadWithCallback(std::string asset) {
        // The callback may run frames later, so it copies the name; it holds the probe by pointer,
        // which therefore has to outlive the load.
        const AssetBundleLoader::Callback noteFound = [this, asset] {
            const auto* text = dynamic_cast<engine::TextAsset*>(AssetBundleLoader::GetAsset(asset));
            found.push_back("callback " + (text != nullptr ? text->get_text() : std::string("none")));
        };
        co_yield AssetBundleLoader::LoadAssetRoutine(asset, noteFound);
        // Reached only once the routine has ended, so the order of the entries shows whether the
        // callback ran before that.
        found.push_back("after");
    }
    engine::IEnumerator UnloadAssets() {
        co_yield AssetBundleLoader::UnloadAllAssets();
        // Set after the yielded routine is over, which lets a test tell an unload that has started
        // from one that is done.
        finished = true;
    }
    engine::IEnumerator UnloadEverything() {
        co_yield AssetBundleLoader::UnloadAllBundles();
        finished = true;
    }
    // Entries are appended as the coroutines get there, so with several running at once their
    // order is not the order in which they were started.
    std::vector<std::string> found;
    bool finished = false;
};

// Gives each test its own folders, engine and cleared loader. The helpers split into those that
// write input files (bundles, list, table) and those that read the loader's state back; a test
// writes its files before it asks for the first load.
class AssetBundleLoaderTest : public ::testing::Test {
protected:
    // The folders come first: creating them points the application at the temporary data and
    // assets, and the engine and the loader should start with those already in place.
    void SetUp() override {
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        AssetBundleLoader::Reset();
        BundleDependencyTable::get_Instance().Clear();
        ObjectRegistry::Reset();
    }
    // Open bundles are closed while the engine still exists, and the folders go last, because
    // destroying them puts the application back on its default folders and deletes the data
    // folder.
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        world.reset();
        AssetBundleLoader::Reset();
        BundleDependencyTable::get_Instance().Clear();
        assets.reset();
    }

    // Advances whole frames. Tests use a single step after a release to let the sweep run, and
    // check before it that the bundle is still there.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world->Step();
    }
    // Steps until the condition holds (downloads run on threads); false after two seconds.
    bool StepUntil(const std::function<bool()>& condition) {
        // Each round is one frame and a 2 ms sleep, so 1000 rounds sleep for two seconds in total;
        // the sleep gives the download threads time to get on.
        for (int i = 0; i < 1000 && !condition(); ++i) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Asked once more after the loop, so that a condition met by the very last step still
        // counts.
        return condition();
    }

    // A bundle of text assets in the shipped bundle folder.
    static void WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& texts) {
        std::vector<engine::AssetBundleWriter::Entry> entries;
        for (const auto& [asset, text] : texts) entries.push_back({asset, "engine.TextAsset", text});
        const std::string path = ContentUtility::GetBundlePath(name, "", false);
        // In a fresh assets folder the parent folders of the bundle's path may not exist yet;
        // creating them again for the next bundle does no harm.
        fs::create_directories(fs::path(path).parent_path());
        engine::AssetBundleWriter::Write(path, entries, true);
    }
    // The bundle list in the data folder: every bundle of the graph at the version given (0 by default).
    static void WriteList(const Graph& graph, const std::map<std::string, int>& versions = {}) {
        BundleList list;
        for (const auto& [bundle, direct] : graph) {
            // A bundle without an entry in the versions gets 0 and is read from its local file at
            // once. With {{"guns", 2}} guns is listed at 2 and goes through the asset cache, while
            // shared, parts and textures stay at 0. Both device bounds are None to match the empty
            // variant that WriteBundle writes to.
            const auto version = versions.find(bundle);
            list.Add(bundle, "sum", 0, version != versions.end() ? version->second : 0, DeviceClass::None,
                     DeviceClass::None);
        }
        list.Save(FileLocations::get_DataFolder() + "/" + FileLocations::get_BundleListFile());
    }
    // The dependency table files in the data folder, as the build side writes them.
    static void WriteTable(const Graph& graph, const std::vector<std::pair<std::string, std::string>>& holders) {
        // A separate table, not the shared instance: the loader's own copy stays cleared until it
        // reads these files, so the tests cover the reading as well. The files go into the folder
        // of the content language.
        BundleDependencyTable table;
        for (const auto& [asset, bundle] : holders) table.AddBundleOfAsset(asset, bundle);
        table.SetDependencyGraph(graph);
        table.SaveToFolder(FileLocations::get_DataFolder() + "/" + ContentUtility::GetContentLanguage());
    }

    // guns needs parts and shared; parts needs shared and textures.
    void WriteArmoury(const std::map<std::string, int>& versions = {}) {
        // Loading guns reaches all four bundles, and shared along two paths, directly and through
        // parts. That makes the graph a test of whether a dependency met twice is counted once.
        const Graph graph = {
            {"guns", {"parts", "shared"}}, {"parts", {"shared", "textures"}}, {"shared", {}}, {"textures", {}}};
        WriteBundle("guns", {{"Guns/Rifle", "rifle"}, {"Guns/Pistol", "pistol"}});
        WriteBundle("parts", {{"Parts/Scope", "scope"}});
        WriteBundle("shared", {{"Shared/Oil", "oil"}});
        WriteBundle("textures", {{"Textures/Camo", "camo"}});
        WriteList(graph, versions);
        // Guns/Ghost is assigned to guns although the bundle written above does not hold it, for
        // the case of a listed asset that is not there. Shared/Oil and Textures/Camo are in their
        // bundles but not in the table, so those two bundles are loaded as dependencies or by
        // bundle name.
        WriteTable(graph,
                   {{"Guns/Rifle", "guns"}, {"Guns/Pistol", "guns"}, {"Guns/Ghost", "guns"}, {"Parts/Scope", "parts"}});
    }

    // An expected count of 0 still demands a loaded bundle, since one without users stays until
    // the sweep. Bundles that are not named are not looked at; the totals are checked through
    // OpenBundles or the loader's own count.
    static void ExpectCounts(const Counts& expected) {
        for (const auto& [bundle, count] : expected) {
            SCOPED_TRACE(bundle);
            EXPECT_EQ(AssetBundleLoader::GetBundleReferenceCount(bundle), count);
            EXPECT_EQ(AssetBundleLoader::IsBundleLoaded(bundle), true);
        }
    }
    // Gives "none" both for an asset that is not loaded and for one that is not a text.
    static std::string TextOf(const std::string& asset) {
        const auto* text = dynamic_cast<engine::TextAsset*>(AssetBundleLoader::GetAsset(asset));
        return text != nullptr ? text->get_text() : "none";
    }
    // Asks the engine instead of the loader, so a bundle that the loader has forgotten but not
    // closed, or has opened twice, shows up as a difference.
    static std::size_t OpenBundles() { return engine::AssetBundle::GetAllLoadedAssetBundles().size(); }

    // Created on first use, because only the coroutine tests need it, and then reused for the rest
    // of the test. The fixture keeps a plain pointer and does not delete it.
    LoaderProbe* Probe() {
        if (probe == nullptr) probe = engine::GameObject::Create("probe")->AddComponent<LoaderProbe>();
        return probe;
    }

    // Declared before the engine, so that even without TearDown the members' reverse destruction
    // order would end the engine before the folders.
    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
    LoaderProbe* probe = nullptr;
};

TEST_F(AssetBundleLoaderTest, DeepDependenciesAreCountedPerAssetAndSweptAfterTheirLastUser) {
    WriteArmoury();
    bool called = false;
    AssetBundleLoader::LoadAsset("Guns/Rifle", [&] { called = true; });
    EXPECT_TRUE(called) << "local bundles load within the call";
    EXPECT_EQ(TextOf("Guns/Rifle"), "rifle");
    // One asset takes one reference on its own bundle and one on each bundle below it, however
    // many paths lead there: shared is needed by guns and by parts, yet stands at 1.
    ExpectCounts({{"shared", 1}, {"textures", 1}, {"parts", 1}, {"guns", 1}});
    EXPECT_EQ(OpenBundles(), 4u);

    AssetBundleLoader::LoadAsset("Parts/Scope");
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount("Guns/Rifle"), 2);
    // The scope adds one to parts, shared and textures, giving 2 each. The second request for the
    // rifle raises only the asset's count to 2; its bundles are not counted again, so guns stays
    // at 1.
    ExpectCounts({{"shared", 2}, {"textures", 2}, {"parts", 2}, {"guns", 1}});
    EXPECT_EQ(OpenBundles(), 4u);

    // The first unload takes the asset from 2 to 1 and leaves it usable; only the second one gives
    // its bundle references back.
    AssetBundleLoader::UnloadAsset("Guns/Rifle");
    EXPECT_EQ(TextOf("Guns/Rifle"), "rifle");
    AssetBundleLoader::UnloadAsset("Guns/Rifle");
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded("Guns/Rifle"));
    ExpectCounts({{"shared", 1}, {"textures", 1}, {"parts", 1}, {"guns", 0}});
    // Of the four bundles only guns fell to zero, the others are still held by the scope, so one
    // unload is pending and one bundle goes in the next frame.
    EXPECT_EQ(AssetBundleLoader::get_PendingUnloadCount(), 1);
    Step();
    EXPECT_FALSE(AssetBundleLoader::IsBundleLoaded("guns"));
    EXPECT_EQ(OpenBundles(), 3u);

    AssetBundleLoader::UnloadAsset("Parts/Scope");
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 3) << "unloading waits for the sweep";
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
    EXPECT_EQ(AssetBundleLoader::get_PendingUnloadCount(), 0);
    EXPECT_EQ(OpenBundles(), 0u);
}

TEST_F(AssetBundleLoaderTest, ADependencyCycleLoadsEachBundleOnceAndUnloadsItOnce) {
    const Graph graph = {{"north", {"south"}}, {"south", {"north"}}};
    WriteBundle("north", {{"Maps/North", "north map"}});
    WriteBundle("south", {{"Maps/South", "south map"}});
    WriteList(graph);
    WriteTable(graph, {{"Maps/North", "north"}, {"Maps/South", "south"}});

    AssetBundleLoader::LoadAsset("Maps/North");
    AssetBundleLoader::LoadAsset("Maps/South");
    EXPECT_EQ(TextOf("Maps/North"), "north map");
    EXPECT_EQ(TextOf("Maps/South"), "south map");
    // Each map needs both bundles, its own and the other's, so two loaded maps give 2 and 2.
    // Following the cycle must neither loop for ever nor count the starting bundle twice.
    ExpectCounts({{"north", 2}, {"south", 2}});
    EXPECT_EQ(OpenBundles(), 2u);

    AssetBundleLoader::UnloadAsset("Maps/North");
    Step();
    ExpectCounts({{"north", 1}, {"south", 1}});
    AssetBundleLoader::UnloadAsset("Maps/South");
    EXPECT_EQ(AssetBundleLoader::get_PendingUnloadCount(), 2);
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
    EXPECT_EQ(OpenBundles(), 0u);
    // Releasing what is already gone has to do nothing: no count below zero and no new pending
    // unload.
    AssetBundleLoader::UnloadAsset("Maps/South");
    AssetBundleLoader::ReleaseBundle("north");
    EXPECT_EQ(AssetBundleLoader::get_PendingUnloadCount(), 0);
}

TEST_F(AssetBundleLoaderTest, ABundleLoadedByACallerAndNeededByAnAssetStaysUntilBothRelease) {
    WriteArmoury();
    AssetBundleLoader::LoadBundle("shared");
    AssetBundleLoader::LoadAsset("Guns/Pistol");
    // One reference from the direct load and one from the pistol, whose bundle depends on shared.
    // The caller's release leaves 1, so the sweep in the next frame must pass the bundle over.
    ExpectCounts({{"shared", 2}});
    AssetBundleLoader::ReleaseBundle("shared");
    Step();
    ExpectCounts({{"shared", 1}});
    EXPECT_EQ(TextOf("Guns/Pistol"), "pistol");
    AssetBundleLoader::UnloadAsset("Guns/Pistol");
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
}

TEST_F(AssetBundleLoaderTest, RequestsThatWaitForAnotherLoadOfTheSameNameEachGetAReference) {
    // Not version 0: fetched through the engine's cache, which takes frames.
    WriteArmoury({{"guns", 2}, {"shared", 5}});
    int bundleCallbacks = 0;
    AssetBundleLoader::LoadBundle("shared", [&] { ++bundleCallbacks; });
    AssetBundleLoader::LoadBundle("shared", [&] { ++bundleCallbacks; });
    int assetCallbacks = 0;
    AssetBundleLoader::LoadAsset("Guns/Rifle", [&] { ++assetCallbacks; });
    AssetBundleLoader::LoadAsset("Guns/Rifle", [&] { ++assetCallbacks; });
    // guns is listed at version 2 and takes frames to arrive, so the second request really meets a
    // load in progress instead of a finished asset.
    EXPECT_TRUE(AssetBundleLoader::IsAssetLoading("Guns/Rifle"));
    ASSERT_TRUE(StepUntil([&] { return bundleCallbacks == 2 && assetCallbacks == 2; }));
    EXPECT_EQ(TextOf("Guns/Rifle"), "rifle");
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount("Guns/Rifle"), 2);
    // Two direct requests and one asset make 3 for shared. The two rifle requests share one load:
    // they raise the asset's count to 2 but take each bundle once.
    ExpectCounts({{"shared", 3}, {"guns", 1}, {"parts", 1}, {"textures", 1}});
    EXPECT_EQ(OpenBundles(), 4u);

    // Two releases bring shared from 3 to 1, and one unload brings the rifle from 2 to 1, which
    // still holds its bundles. Everything goes only after the second unload.
    AssetBundleLoader::ReleaseBundle("shared");
    AssetBundleLoader::ReleaseBundle("shared");
    AssetBundleLoader::UnloadAsset("Guns/Rifle");
    Step();
    ExpectCounts({{"shared", 1}, {"guns", 1}});
    AssetBundleLoader::UnloadAsset("Guns/Rifle");
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
}

TEST_F(AssetBundleLoaderTest, CoroutinesLoadAssetsAsynchronouslyThroughTheRoutines) {
    WriteArmoury({{"guns", 3}});
    AssetBundleLoader::set_UseAsyncLoading(true);
    LogCapture log;
    LoaderProbe* loader = Probe();
    (void)loader->StartCoroutine(loader->LoadAndRecord("Guns/Rifle"));
    (void)loader->StartCoroutine(loader->LoadAndRecord("Parts/Scope"));
    (void)loader->StartCoroutine(loader->LoadAndRecord("Guns/Nothing"));
    ASSERT_TRUE(StepUntil([&] { return loader->found.size() == 3; }));
    // The three coroutines run at the same time and may end in any order, so the results are
    // sorted before they are compared.
    std::sort(loader->found.begin(), loader->found.end());
    EXPECT_EQ(loader->found, (std::vector<std::string>{"none", "rifle", "scope"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'Guns/Nothing' is in no bundle")) << log.Dump();
    // The rifle and the scope both need parts, shared and textures, hence 2 each, and only the
    // rifle needs guns. The name that is in no bundle ends its routine with a warning and adds no
    // reference.
    ExpectCounts({{"guns", 1}, {"parts", 2}, {"shared", 2}, {"textures", 2}});
}

TEST_F(AssetBundleLoaderTest, TheRoutineWithACallbackFindsTheBundleAndCallsBackOncePerRun) {
    WriteArmoury({{"guns", 3}});
    LoaderProbe* loader = Probe();
    (void)loader->StartCoroutine(loader->LoadWithCallback("Guns/Rifle"));
    ASSERT_TRUE(StepUntil([&] { return loader->found.size() == 2; }));
    // The callback has to see the asset already loaded, and to run before the routine hands
    // control back to its caller.
    EXPECT_EQ(loader->found, (std::vector<std::string>{"callback rifle", "after"}));
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount("Guns/Rifle"), 1);

    loader->found.clear();
    (void)loader->StartCoroutine(loader->LoadWithCallback("Guns/Rifle"));
    // No frame is stepped between the start and this check: with the asset loaded nothing has to
    // be waited for, so the coroutine runs to its end inside StartCoroutine. The asset's count
    // still rises to 2, while the bundle counts stay at 1.
    EXPECT_EQ(loader->found, (std::vector<std::string>{"callback rifle", "after"})) << "a loaded asset: at once";
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount("Guns/Rifle"), 2);
    ExpectCounts({{"guns", 1}, {"parts", 1}, {"shared", 1}, {"textures", 1}});
}

TEST_F(AssetBundleLoaderTest, UnloadAllBundlesTakesOneBundlePerFrameWithItsAssets) {
    WriteArmoury();
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    // These requests leave the rifle at 2 and, with the direct load below, shared at 2 as well;
    // neither count may hold up the forced unload.
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    AssetBundleLoader::LoadBundle("shared");
    LoaderProbe* loader = Probe();
    (void)loader->StartCoroutine(loader->UnloadEverything());
    // The first bundle (shared) went at once, whatever its count.
    EXPECT_FALSE(AssetBundleLoader::IsBundleLoaded("shared"));
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 3);
    // Three bundles are left after the first has gone, so three frames bring the count to 2, 1 and
    // 0. The rifle is checked before each step: it stays until its own bundle, the last of the
    // four, is taken.
    for (int remaining = 2; remaining >= 0; --remaining) {
        EXPECT_TRUE(AssetBundleLoader::IsAssetLoaded("Guns/Rifle"));
        Step();
        EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), remaining);
    }
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded("Guns/Rifle")) << "forced out with its own bundle";
    EXPECT_EQ(OpenBundles(), 0u);
    // The bundles are gone by now, but the waiting coroutine needs one more frame to resume and
    // set its flag.
    Step();
    EXPECT_TRUE(loader->finished);
}

TEST_F(AssetBundleLoaderTest, UnloadAllAssetsForcesEveryAssetOutAtOnceAndGivesItsBundlesBack) {
    WriteArmoury({{"guns", 2}});
    AssetBundleLoader::LoadAsset("Parts/Scope");
    AssetBundleLoader::LoadAsset("Parts/Scope");
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    LoaderProbe* loader = Probe();
    (void)loader->StartCoroutine(loader->UnloadAssets());
    // guns is listed at version 2, so the rifle is still on its way when the unload starts. The
    // unload must wait for it, or the rifle would arrive afterwards and stay loaded; until then
    // even the finished scope is kept.
    EXPECT_FALSE(loader->finished) << "waits for the rifle's download";
    EXPECT_TRUE(AssetBundleLoader::IsAssetLoaded("Parts/Scope"));
    ASSERT_TRUE(StepUntil([&] { return loader->finished; }));
    // The scope was requested twice and is dropped all the same. Its bundles only lose their
    // references here and close with the sweep of the next frame.
    EXPECT_EQ(AssetBundleLoader::get_LoadedAssetCount(), 0);
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
}

TEST_F(AssetBundleLoaderTest, FailedLoadsRunTheirCallbacksAndKeepNoReferences) {
    WriteArmoury();
    // Spoils two bundles in different ways: the file of guns is missing, while that of parts
    // exists but holds plain text. shared and textures stay intact, so the failed loads can take
    // references on them that have to be returned.
    fs::remove(ContentUtility::GetBundlePath("guns", "", false));
    WriteFile(ContentUtility::GetBundlePath("parts", "", false),
              {'n', 'o', 't', ' ', 'a', ' ', 'b', 'u', 'n', 'd', 'l', 'e'});
    LogCapture log;
    int callbacks = 0;
    AssetBundleLoader::LoadAsset("Guns/Rifle", [&] { ++callbacks; });
    AssetBundleLoader::LoadAsset("Parts/Scope", [&] { ++callbacks; });
    AssetBundleLoader::LoadAsset("Nowhere/Asset", [&] { ++callbacks; });
    AssetBundleLoader::LoadBundle("../../outside", [&] { ++callbacks; });
    // Missing file, unreadable bundle, asset without a bundle and refused name: each callback runs
    // once, and within the call, as no step has been made. A caller that waits for its callback is
    // thus not left hanging by a failure.
    EXPECT_EQ(callbacks, 4);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'../../outside' (variant '') is refused")) << log.Dump();
    EXPECT_EQ(AssetBundleLoader::get_LoadedAssetCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "its bundle 'guns' did not load")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'parts' did not load")) << log.Dump();
    // What the failed loads took of shared and textures is given back.
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
    EXPECT_EQ(OpenBundles(), 0u);
}

TEST_F(AssetBundleLoaderTest, AMissingDependencyTableIsAClearErrorAndLoadsNothing) {
    WriteArmoury();
    // Takes away the table alone; the bundles and the list are still there, so the error can only
    // come from the table.
    fs::remove_all(FileLocations::get_DataFolder() + "/" + ContentUtility::GetContentLanguage());
    LogCapture log;
    bool called = false;
    AssetBundleLoader::LoadAsset("Guns/Rifle", [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded("Guns/Rifle"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "is missing")) << log.Dump();

    WriteArmoury();
    // Asks for the table explicitly once the files are back. The loader was not reset in between,
    // so the load that failed before now succeeds in the same loader.
    AssetBundleLoader::EnsureDependencyTable(true);
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    EXPECT_EQ(TextOf("Guns/Rifle"), "rifle");
}

TEST_F(AssetBundleLoaderTest, SweepsCountOnlyReleasesThatReachZero) {
    // A listed version of -1 counts as not listed: textures gives the same answer as a name that
    // the list does not have at all.
    WriteArmoury({{"textures", -1}});
    EXPECT_TRUE(AssetBundleLoader::IsBundleListed("shared"));
    EXPECT_FALSE(AssetBundleLoader::IsBundleListed("textures"));
    EXPECT_FALSE(AssetBundleLoader::IsBundleListed("absent"));

    AssetBundleLoader::LoadBundle("shared");
    // Loading a bundle by name brings in that bundle alone: guns needs parts, shared and textures,
    // yet the list of loaded bundles below holds only shared and guns.
    AssetBundleLoader::LoadBundle("guns");
    AssetBundleLoader::LoadBundle("guns");
    AssetBundleLoader::ReleaseBundle("shared");
    AssetBundleLoader::ReleaseBundle("shared");
    AssetBundleLoader::ReleaseBundle("guns");
    // The first release of shared reaches zero and is counted, the second finds it at zero already
    // and is not, and guns only falls from 2 to 1. Three releases leave one pending unload.
    EXPECT_EQ(AssetBundleLoader::get_PendingUnloadCount(), 1);
    EXPECT_EQ(AssetBundleLoader::GetLoadedBundles(),
              (std::vector<AssetBundleLoader::NameCount>{{"shared", 0}, {"guns", 1}}));

    // With the pending number set to 0 an unforced sweep has nothing to do, so shared stays loaded
    // although its count is 0.
    AssetBundleLoader::set_PendingUnloadCount(0);
    AssetBundleLoader::UnloadUnusedBundles(false);
    Step();
    EXPECT_TRUE(AssetBundleLoader::IsBundleLoaded("shared"));
    // This release brings guns from 1 to 0 and makes a sweep due again; the same sweep then takes
    // shared too, as it goes by the counts and not by what was released last.
    AssetBundleLoader::ReleaseBundle("guns", true);
    Step();
    EXPECT_EQ(AssetBundleLoader::get_LoadedBundleCount(), 0);
}

TEST_F(AssetBundleLoaderTest, TexturesAreSharedByNameWhileLoadedAndDestroyedWhenUnloaded) {
    engine::Texture2D source(4, 2);
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    const std::string path = ContentUtility::GetBundlePath("art", "", false);
    fs::create_directories(fs::path(path).parent_path());
    engine::AssetBundleWriter::Write(path, {{"Art/Flag", "engine.Texture2D", std::string(png.begin(), png.end())}},
                                     false);
    WriteList({{"art", {}}});
    // The table and the callers use the name with its extension, which tells the loader to take a
    // texture; the entry inside the bundle is stored without it.
    WriteTable({{"art", {}}}, {{"Art/Flag.png", "art"}});

    AssetBundleLoader::LoadAsset("Art/Flag.png");
    auto* flag = dynamic_cast<engine::Texture2D*>(AssetBundleLoader::GetAsset("Art/Flag.png"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->get_width(), 4);
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(flag->get_name()), flag);
    EXPECT_EQ(AssetBundleLoader::FindLoadedAsset<engine::Texture2D>(
                  [](engine::Texture2D* t) { return t->get_height() == 2; }),
              flag);

    // Copied before the unload, because the texture is destroyed by it and the registry must then
    // be searched by name.
    const std::string name = flag->get_name();
    AssetBundleLoader::UnloadAsset("Art/Flag.png");
    EXPECT_FALSE(flag->IsAlive());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(name), nullptr);
}

TEST_F(AssetBundleLoaderTest, ABundledMaterialIsTakenAsARegisteredCopyWithItsShaderAndTexture) {
    engine::Texture2D source(4, 2);
    const std::vector<std::uint8_t> png = source.EncodeToPNG();
    // The texture lies in Resources and not in the bundle; the material names it by its resource
    // path, so loading the material has to fetch it from there.
    assets->Write("Resources/Art/Bark.png", std::string(png.begin(), png.end()));
    const std::string material =
        R"({"shader": "Diffuse", "renderQueue": 2450, "properties": {"_Color": [1, 0.5, 0.25, 1]},)"
        R"( "textures": {"_MainTex": {"asset": "Art/Bark"}}})";
    const std::string path = ContentUtility::GetBundlePath("trees", "", false);
    fs::create_directories(fs::path(path).parent_path());
    engine::AssetBundleWriter::Write(path, {{"Trees/Bark", "engine.Material", material}}, false);
    WriteList({{"trees", {}}});
    WriteTable({{"trees", {}}}, {{"Trees/Bark.mat", "trees"}});

    AssetBundleLoader::LoadAsset("Trees/Bark.mat");
    auto* bark = dynamic_cast<engine::Material*>(AssetBundleLoader::GetAsset("Trees/Bark.mat"));
    ASSERT_NE(bark, nullptr);
    // The shader must be the very object that a search by name returns, not a second one of the
    // same name.
    EXPECT_EQ(bark->get_shader(), engine::Shader::Find("Diffuse"));
    EXPECT_EQ(bark->get_renderQueue(), 2450);
    EXPECT_EQ(bark->get_color(), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    auto* texture = dynamic_cast<engine::Texture2D*>(bark->get_mainTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_width(), 4);
    // The loader keeps its own copy, shared by name, with the texture shared too.
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>(bark->get_name()), bark);
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(texture->get_name()), texture);

    AssetBundleLoader::UnloadAsset("Trees/Bark.mat");
    EXPECT_FALSE(bark->IsAlive());
}

// Version 0 reads the local file at once; any other version, and -1 for a
// bundle the list does not name, goes through the asset cache under that version.
TEST_F(AssetBundleLoaderTest, TheListedVersionChoosesTheLocalFileOrTheCacheVersion) {
    struct Case {
        const char* bundle;
        std::optional<int> listed;  // none: not in the list
        bool atOnce;
        int cacheVersion;
    };
    // "local" is called back within the call and leaves nothing in the cache; "versioned" arrives
    // later and is cached under 4; "unlisted" does the same under -1.
    const Case cases[] = {{"local", 0, true, 0}, {"versioned", 4, false, 4}, {"unlisted", std::nullopt, false, -1}};
    BundleList list;
    for (const Case& c : cases) {
        // The file is written for the unlisted bundle too, so its load can succeed and only the
        // way it is fetched differs.
        WriteBundle(c.bundle, {{std::string("Notes/") + c.bundle, c.bundle}});
        if (c.listed) list.Add(c.bundle, "sum", 0, *c.listed, DeviceClass::None, DeviceClass::None);
    }
    list.Save(FileLocations::get_DataFolder() + "/" + FileLocations::get_BundleListFile());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        bool called = false;
        AssetBundleLoader::LoadBundle(c.bundle, [&] { called = true; });
        // Checked before any frame is stepped, which separates a local read from one that goes
        // through the cache.
        EXPECT_EQ(called, c.atOnce);
        ASSERT_TRUE(StepUntil([&] { return called; }));
        EXPECT_TRUE(AssetBundleLoader::IsBundleLoaded(c.bundle));
        const std::string url = ContentUtility::GetBundleUrl(c.bundle, "");
        EXPECT_EQ(engine::Caching::IsVersionCached(url, c.cacheVersion, c.bundle), !c.atOnce);
    }
    EXPECT_EQ(AssetBundleLoader::IsBundleListed("unlisted"), false);
}

TEST_F(AssetBundleLoaderTest, ABundleWithDeviceBoundsIsReadFromItsVariantFolder) {
    // The folder name joins the lower and the upper device bound of the list entry below. Nothing
    // is written under the empty variant, so a loader that ignored the bounds would find no file.
    const std::string variantPath = ContentUtility::GetBundlePath("hd", "Low_Ultra", false);
    fs::create_directories(fs::path(variantPath).parent_path());
    engine::AssetBundleWriter::Write(variantPath, {{"Hd/Sky", "engine.TextAsset", "sharp sky"}}, false);
    BundleList list;
    list.Add("hd", "sum", 0, 0, DeviceClass::Low, DeviceClass::Ultra);
    list.Save(FileLocations::get_DataFolder() + "/" + FileLocations::get_BundleListFile());
    WriteTable({{"hd", {}}}, {{"Hd/Sky", "hd"}});

    AssetBundleLoader::LoadAsset("Hd/Sky");
    EXPECT_EQ(TextOf("Hd/Sky"), "sharp sky");
    EXPECT_EQ(AssetBundleLoader::GetBundle("hd")->get_path(), variantPath);
}

TEST_F(AssetBundleLoaderTest, AVariantSwitchAtTheSameVersionLoadsTheNewVariantNotTheCachedOne) {
    // One version of the bundle, read through the asset cache, in the variant folder the list names.
    const auto publish = [](const std::string& variantFile, DeviceClass minimum, const std::string& text) {
        const std::string path = ContentUtility::GetBundlePath("hd", variantFile, false);
        fs::create_directories(fs::path(path).parent_path());
        engine::AssetBundleWriter::Write(path, {{"Hd/Sky", "engine.TextAsset", text}}, false);
        BundleList list;
        list.Add("hd", "sum", 0, 3, minimum, DeviceClass::Ultra);
        list.Save(FileLocations::get_DataFolder() + "/" + FileLocations::get_BundleListFile());
    };
    WriteTable({{"hd", {}}}, {{"Hd/Sky", "hd"}});
    publish("Low_Ultra", DeviceClass::Low, "sharp sky");
    AssetBundleLoader::LoadAsset("Hd/Sky");
    ASSERT_TRUE(StepUntil([] { return AssetBundleLoader::IsAssetLoaded("Hd/Sky"); }));
    EXPECT_EQ(TextOf("Hd/Sky"), "sharp sky");

    // Closes the bundles and clears the loader, but not the asset cache. The first variant is
    // still cached under version 3, and a lookup by bundle name and version alone would bring back
    // "sharp sky".
    engine::AssetBundle::UnloadAllAssetBundles(true);
    AssetBundleLoader::Reset();
    // A lower bound of None leaves the part before the underscore empty, hence "_Ultra".
    publish("_Ultra", DeviceClass::None, "soft sky");
    AssetBundleLoader::LoadAsset("Hd/Sky");
    ASSERT_TRUE(StepUntil([] { return AssetBundleLoader::IsAssetLoaded("Hd/Sky"); }));
    EXPECT_EQ(TextOf("Hd/Sky"), "soft sky");
}

TEST_F(AssetBundleLoaderTest, TheSampleBundleOfTheBuildLoadsItsAssetsAsTheirTypes) {
    const std::string bundle = "Sample.bundle";
    const std::string path = ContentUtility::GetBundlePath(bundle, "", false);
    fs::create_directories(fs::path(path).parent_path());
    // Uses a bundle made by the build instead of one written by the test, so the build's output
    // and the loader are checked against each other.
    fs::copy_file(std::string(BuiltBundlesDir()) + "/" + bundle, path, fs::copy_options::overwrite_existing);
    WriteList({{bundle, {}}});
    WriteTable({{bundle, {}}},
               {{"Prefabs/Marker.prefab", bundle}, {"Textures/badge.png", bundle}, {"Notes/readme", bundle}});

    for (const char* asset : {"Prefabs/Marker.prefab", "Textures/badge.png", "Notes/readme"})
        AssetBundleLoader::LoadAsset(asset);
    EXPECT_NE(dynamic_cast<engine::GameObject*>(AssetBundleLoader::GetAsset("Prefabs/Marker.prefab")), nullptr);
    EXPECT_NE(dynamic_cast<engine::Texture2D*>(AssetBundleLoader::GetAsset("Textures/badge.png")), nullptr);
    EXPECT_NE(dynamic_cast<engine::TextAsset*>(AssetBundleLoader::GetAsset("Notes/readme")), nullptr);
    // Three assets of one bundle without dependencies, each holding one reference.
    ExpectCounts({{bundle, 3}});

    for (const char* asset : {"Prefabs/Marker.prefab", "Textures/badge.png", "Notes/readme"})
        AssetBundleLoader::UnloadAsset(asset);
    Step();
    EXPECT_EQ(OpenBundles(), 0u);
}

TEST_F(AssetBundleLoaderTest, LoadedAssetsAreFoundByIdentityAndListedInTheDump) {
    WriteArmoury();
    AssetBundleLoader::LoadAsset("Guns/Rifle");
    AssetBundleLoader::LoadAsset("Guns/Pistol");
    AssetBundleLoader::LoadAsset("Guns/Pistol");
    engine::Object* pistol = AssetBundleLoader::GetAsset("Guns/Pistol");
    EXPECT_EQ(AssetBundleLoader::GetAssetName(pistol), "Guns/Pistol");
    EXPECT_EQ(AssetBundleLoader::GetAssetName(nullptr), "");
    // Listed for the bundle but not in it: recorded, without an object.
    AssetBundleLoader::LoadAsset("Guns/Ghost");
    // An asset that the table names but the bundle lacks still counts as loaded, so code that
    // needs the object has to check GetAsset for null as well. It is unloaded again to keep it out
    // of the lists below.
    EXPECT_TRUE(AssetBundleLoader::IsAssetLoaded("Guns/Ghost"));
    EXPECT_EQ(AssetBundleLoader::GetAsset("Guns/Ghost"), nullptr);
    AssetBundleLoader::UnloadAsset("Guns/Ghost");
    EXPECT_EQ(AssetBundleLoader::FindLoadedAsset<engine::Object>([](engine::Object*) { return true; }), nullptr)
        << "assets without an extension are recorded without a type";
    EXPECT_EQ(AssetBundleLoader::GetLoadedAssets(),
              (std::vector<AssetBundleLoader::NameCount>{{"Guns/Rifle", 1}, {"Guns/Pistol", 2}}));
    const std::string dump = AssetBundleLoader::DumpState();
    // Bundles are counted per asset and assets per request: the rifle and the pistol give guns 2,
    // while the pistol's own 2 comes from being asked for twice.
    EXPECT_NE(dump.find("guns x2"), std::string::npos) << dump;
    EXPECT_NE(dump.find("Guns/Pistol x2 from guns"), std::string::npos) << dump;
}

TEST_F(AssetBundleLoaderTest, ANameKeepsTheIndexItGotWhenFirstSeen) {
    struct Case {
        const char* name;
        int index;
    };
    // New names are numbered from 0 as they appear, and known ones keep their number. The empty
    // name gives -1 and uses up no index, so "z" follows "y" with 2; upper and lower case are
    // different names, so "X" gets 3.
    const Case cases[] = {{"x", 0}, {"y", 1}, {"x", 0}, {"", -1}, {"z", 2}, {"X", 3}, {"y", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssetBundleLoader::GetNameIndex(c.name), c.index);
    }
    AssetBundleLoader::Reset();
    EXPECT_EQ(AssetBundleLoader::GetNameIndex("z"), 0) << "a restarted loader starts a new list";
}

// An asset name's extension picks the type it is taken from its bundle as; the
// model files of the build tools, named by their resource path, load as game
// objects like the prefabs.
TEST(AssetBundleLoaderTypes, AssetNamesLoadAsTheTypeOfTheirExtension) {
    const engine::TypeInfo* material = engine::TypeRegistry::Find<engine::Material>();
    const engine::TypeInfo* texture = engine::TypeRegistry::Find<engine::Texture2D>();
    const engine::TypeInfo* prefab = engine::TypeRegistry::Find<engine::GameObject>();
    // Turned into a resource path first, because that is the form in which model files are named
    // in bundles.
    const std::string model = AssetPathHelper::ToResourcePath("assets/Resources/Models/Rifle.model.json");
    const struct {
        std::string name;
        const engine::TypeInfo* type;
    } cases[] = {
        {"Trees/Bark.mat", material}, {"a.png", texture},       {"a.jpg", texture},  {"a.tga", texture},
        {"a.psd", texture},           {"Guns/Rifle.prefab", prefab}, {model, prefab}, {"Notes/readme", nullptr},
        {"Notes/readme.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No type is a valid answer and not a failure: "Notes/readme" has none, yet it loads as a
        // text asset in the sample bundle's test. A ".txt" name is treated the same way.
        EXPECT_EQ(AssetBundleLoader::GetTypeForAsset(c.name), c.type);
    }
}

}  // namespace
}  // namespace game
