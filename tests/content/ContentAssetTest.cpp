/*
 * Checks how a content asset handle loads, counts and releases the assets its record refers to.
 * The fixture writes a small index, a bundle and a resource to disk and starts the content store
 * on them. Tests then request assets by group bits and watch the record's fields and the reference
 * counts in the bundle loader and the device resource cache. A device resource is there when the
 * request returns, while a bundle asset needs engine steps, so tests step the engine until the
 * callback comes. Store, loader and caches are process-wide and are reset around each test.
 */
#include "content/ContentAsset.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/TempAssets.h"
#include "content/AssetBundleLoader.h"
#include "content/BundleDependencyTable.h"
#include "content/BundleList.h"
#include "content/ContentFieldAttributes.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Engine.h"
#include "engine/Exceptions.h"
#include "engine/Ref.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceResourceCache.h"
#include "services/DeviceInfo.h"
#include "services/ObjectRegistry.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::AssetBundleLoader;
using game::ContentAsset;
using game::ContentIndexPath;
using game::ContentStore;
using game::DeviceResourceCache;

// A content record with one asset of each source: the icon from the device
// resource cache (group 1), the page from a bundle (group 2), the sketch from
// a bundle in the attribute's default group, and one asset field without the
// inspector mark.
class AssetNote : public engine::Object {
public:
    std::string title;
    engine::Ref<engine::TextAsset> icon;
    engine::Ref<engine::TextAsset> page;
    engine::Ref<engine::TextAsset> plain;
};

// A record that only refers to a note: its assets are the note's.
class AssetShelf : public engine::Object {
public:
    game::ContentPath note;
};

// The variable exists only so that the lambda runs during static initialisation, before any test
// looks the types up.
const bool registered = [] {
    // With applies to the field added just before it. The shelf stores only a path, and the
    // attribute names the type that path belongs to, so "Notes.Full" leads to the AssetNote record
    // of that name.
    engine::TypeRegistry::Register<AssetShelf, engine::Object>("AssetShelf")
        .Field("note", &AssetShelf::note)
        .With<game::ContentReferenceAttribute>("AssetNote");
    engine::TypeRegistry::Register<AssetNote, engine::Object>("AssetNote")
        .Field("title", &AssetNote::title)
        .Field("icon", &AssetNote::icon)
        .With<game::InspectorFieldAttribute>(game::InspectorFieldAttribute().set_UseDeviceResource(true).set_LoadGroups(1))
        .Field("page", &AssetNote::page)
        .With<game::InspectorFieldAttribute>(game::InspectorFieldAttribute())
        .Field("plain", &AssetNote::plain);
    return true;
}();

// These strings must match the index values exactly. The icon is asked for with its extension
// although the resource is written as Texts/Icon; the page has none.
constexpr const char* kIcon = "Texts/Icon.txt";
constexpr const char* kPage = "Texts/Page";

// Gives an empty reference a text of its own, so loaded and unloaded fields can be checked by the
// same kind of comparison.
std::string TextOf(const engine::Ref<engine::TextAsset>& asset) { return asset ? asset->get_text() : "none"; }

class ContentAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asset folder and the engine come before Build, which writes its files there. The
        // resets in between drop what earlier tests left in the process.
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        ContentStore::Shutdown();
        AssetBundleLoader::Reset();
        DeviceResourceCache::Reset();
        game::BundleDependencyTable::get_Instance().Clear();
        game::ObjectRegistry::Reset();
        Build();
    }
    void TearDown() override {
        // Bundles are unloaded while the engine still exists, and the temporary files go only
        // after all their users are down.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        world.reset();
        AssetBundleLoader::Reset();
        DeviceResourceCache::Reset();
        ContentStore::Shutdown();
        game::BundleDependencyTable::get_Instance().Clear();
        assets.reset();
    }

    // The shipped index of two notes, the bundle holding the page and the icon resource.
    void Build() {
        const std::string language = game::ContentUtility::GetContentLanguage();
        assets->WriteResource("Texts/Icon", "icon text");
        // The bundle holds only the page. Its name, "notes", comes back in the bundle list and in
        // the dependency table below, and all three must agree.
        const std::string bundlePath = game::ContentUtility::GetBundlePath("notes", "", false);
        fs::create_directories(fs::path(bundlePath).parent_path());
        engine::AssetBundleWriter::Write(bundlePath, {{kPage, "engine.TextAsset", "page text"}}, false);
        game::BundleList list;
        list.Add("notes", "sum", 0, 0, game::DeviceClass::None, game::DeviceClass::None);
        list.Save(game::FileLocations::get_DataFolder() + "/" + game::FileLocations::get_BundleListFile());

        // A path reads type, folder, record name, field. Full names an asset for plain too, so
        // that field staying empty is due to its missing mark and not to missing data. Bare has a
        // title and no assets, and the shelf points to Full.
        const std::vector<ContentIndexPath> entries = {
            ContentIndexPath("AssetNote.Notes.Full.title", "full"),
            ContentIndexPath("AssetNote.Notes.Full.icon", kIcon),
            ContentIndexPath("AssetNote.Notes.Full.page", kPage),
            ContentIndexPath("AssetNote.Notes.Full.plain", "Texts/Plain"),
            ContentIndexPath("AssetNote.Notes.Bare.title", "bare"),
            ContentIndexPath("AssetShelf.Shelves.Main.note", "Notes.Full"),
        };
        const auto types = game::ContentIndexFiles::DescribeTypes(
            {&engine::TypeRegistry::Get<AssetNote>(), &engine::TypeRegistry::Get<AssetShelf>()});
        auto& table = game::BundleDependencyTable::get_Instance();
        // Says which bundle holds the page; the graph on the next line gives that bundle no
        // dependencies of its own.
        table.AddBundleOfAsset(kPage, "notes");
        table.SetDependencyGraph({{"notes", {}}});
        const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(entries, types);
        game::ContentIndexKeys keys;
        // A fatal failure here leaves only Build, but googletest then skips the test body because
        // it happened during SetUp.
        ASSERT_TRUE(game::ContentIndexFiles::BuildIndexFiles(language, keys, entries, strings, types));
        table.Save(language);
        // Emptied after saving, so what the tests use has to come from the files and not from the
        // table built here.
        table.Clear();
        ContentStore::Init(true, false);
        ASSERT_NE(ContentStore::get_Instance(), nullptr);
    }

    // Steps until the condition holds; false after two seconds.
    bool StepUntil(const std::function<bool()>& condition) {
        // The condition is checked before each step, so one that already holds costs no step and
        // no waiting.
        for (int i = 0; i < 1000 && !condition(); ++i) {
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // Requests the groups and steps until the callback came; the callback count.
    int RequestAndWait(ContentAsset<AssetNote>& note, std::int32_t groups) {
        // The callback may already come inside Request, and then no step is taken. A result of 0
        // means the wait ran out, and 2 would mean a callback too many.
        int calls = 0;
        note.Request(groups, false, [&calls](const std::shared_ptr<AssetNote>&) { ++calls; });
        (void)StepUntil([&calls] { return calls > 0; });
        return calls;
    }
    // Gives 0 both for an icon that is not cached and for one that is cached but unused. Tests
    // that need to know it is gone ask Contains.
    static int IconUses() {
        const game::DeviceResourceEntry* entry = DeviceResourceCache::Get(kIcon);
        return entry != nullptr ? entry->get_UseCount() : 0;
    }

    std::unique_ptr<TempAssets> assets;
    std::unique_ptr<engine::Engine> world;
};

TEST_F(ContentAssetTest, ARecordWithoutAssetsCallsBackAtOnceAndHoldsNothing) {
    ContentAsset<AssetNote> bare("Notes", "Bare");
    ASSERT_NE(bare.get_Record(), nullptr);
    EXPECT_EQ(bare.get_Record()->title, "bare");
    std::shared_ptr<AssetNote> received;
    bare.Load([&received](const std::shared_ptr<AssetNote>& record) { received = record; });
    EXPECT_EQ(received, bare.get_Record());
    EXPECT_EQ(bare.get_LoadedGroups(), 0);
    EXPECT_FALSE(bare.HasDependencies());

    ContentAsset<AssetNote> missing("Notes.Nowhere");
    bool called = false;
    // Becomes true only if the callback ran and was given null, so one flag checks both.
    missing.Load([&called](const std::shared_ptr<AssetNote>& record) { called = record == nullptr; });
    EXPECT_TRUE(called) << "an unknown record calls back at once with none";
}

TEST_F(ContentAssetTest, AFullLoadFillsTheMarkedFieldsAndCountsEachAssetOnce) {
    ContentAsset<AssetNote> note("Notes.Full");
    // 7 sets the bits for groups 1, 2 and 4. No field here is in group 4, yet get_LoadedGroups
    // reports the full 7, so it keeps the groups asked for and not just those that held something.
    ASSERT_EQ(RequestAndWait(note, 7), 1);
    const std::shared_ptr<AssetNote> record = note.get_Record();
    EXPECT_EQ(TextOf(record->icon), "icon text");
    EXPECT_EQ(TextOf(record->page), "page text");
    EXPECT_EQ(TextOf(record->plain), "none") << "a field without the inspector mark is never loaded";
    EXPECT_EQ(note.get_LoadedGroups(), 7);
    EXPECT_EQ(IconUses(), 1);
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount(kPage), 1);

    // A second request lists nothing twice and takes no second reference.
    ASSERT_EQ(RequestAndWait(note, 7), 1);
    // The handle still lists one asset of each source after two identical requests, and the counts
    // in loader and cache agree with that.
    EXPECT_EQ(note.get_Handle().get_BundleDependencyCount(), 1);
    EXPECT_EQ(note.get_Handle().get_DeviceDependencyCount(), 1);
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount(kPage), 1);
    EXPECT_EQ(IconUses(), 1);
}

TEST_F(ContentAssetTest, ADeepRequestHoldsTheAssetsOfReferencedRecords) {
    ContentAsset<AssetShelf> shelf("Shelves.Main");
    ASSERT_NE(shelf.get_Record(), nullptr);
    bool shallow = false;
    // Without the deep flag only the shelf's own fields are looked at. They hold a path and no
    // asset, so the callback comes at once.
    shelf.Request(7, false, [&shallow](const std::shared_ptr<AssetShelf>&) { shallow = true; });
    EXPECT_TRUE(shallow);
    EXPECT_FALSE(shelf.HasDependencies());

    int calls = 0;
    // The same groups were requested a moment ago without the deep flag. That must not make this
    // request count as done already.
    shelf.Request(7, true, [&calls](const std::shared_ptr<AssetShelf>&) { ++calls; });
    ASSERT_TRUE(StepUntil([&calls] { return calls > 0; }));
    EXPECT_EQ(shelf.get_LoadedGroups(), 7);
    EXPECT_EQ(IconUses(), 1);
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount(kPage), 1);
    // The shelf is the only holder, so its release takes both counts to zero and both assets go.
    shelf.Dispose();
    EXPECT_FALSE(DeviceResourceCache::Contains(kIcon));
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded(kPage));
}

TEST_F(ContentAssetTest, GroupsSelectWhatIsLoadedAndWhatIsKept) {
    ContentAsset<AssetNote> note("Notes.Full");
    bool atOnce = false;
    note.Request(1, false, [&atOnce](const std::shared_ptr<AssetNote>&) { atOnce = true; });
    EXPECT_TRUE(atOnce) << "group 1 holds only the device resource";
    EXPECT_EQ(TextOf(note.get_Record()->icon), "icon text");
    EXPECT_EQ(TextOf(note.get_Record()->page), "none");
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded(kPage));

    ASSERT_EQ(RequestAndWait(note, 2), 1);
    // Groups add up as bits: 1 from the first request and 2 from this one make 3.
    EXPECT_EQ(note.get_LoadedGroups(), 3);
    // The argument names the groups to keep. From 3, keeping 2 leaves 2: the icon's field is
    // emptied and its cache entry goes, while the page keeps its single reference.
    note.UnloadExcept(2);
    EXPECT_EQ(note.get_LoadedGroups(), 2);
    EXPECT_EQ(TextOf(note.get_Record()->icon), "none");
    EXPECT_EQ(TextOf(note.get_Record()->page), "page text");
    EXPECT_FALSE(DeviceResourceCache::Contains(kIcon));
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount(kPage), 1);

    // Keeping no group releases the rest, but the handle itself is not disposed.
    note.UnloadExcept(0);
    EXPECT_EQ(note.get_LoadedGroups(), 0);
    EXPECT_FALSE(note.HasDependencies());
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded(kPage));
}

TEST_F(ContentAssetTest, DisposingReleasesEverythingOnce) {
    ContentAsset<AssetNote> note("Notes.Full");
    ASSERT_EQ(RequestAndWait(note, 7), 1);
    note.Dispose();
    EXPECT_EQ(note.get_Record(), nullptr);
    EXPECT_EQ(note.get_Path(), "");
    EXPECT_FALSE(DeviceResourceCache::Contains(kIcon));
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded(kPage));
    // A second call must not give references back again, and the handle can still be asked about
    // its state afterwards.
    note.Dispose();
    EXPECT_TRUE(note.get_Handle().get_IsDisposed());
    EXPECT_FALSE(note.HasDependencies());
}

TEST_F(ContentAssetTest, ALoadThatEndsAfterDisposalGivesItsReferenceBackWithoutCallingBack) {
    bool called = false;
    auto note = std::make_unique<ContentAsset<AssetNote>>("Notes.Full");
    // Asks for the bundle group alone, because a device resource would be there at once and leave
    // no load pending.
    note->Request(2, false, [&called](const std::shared_ptr<AssetNote>&) { called = true; });
    // Makes sure the load is still running; if it had ended, the disposal below would test the
    // ordinary case.
    ASSERT_TRUE(AssetBundleLoader::IsAssetLoading(kPage));
    // Destroys the handle in the middle of the load. The load still runs to its end and must then
    // hand back the reference it took for the handle.
    note.reset();
    ASSERT_TRUE(StepUntil([] { return !AssetBundleLoader::IsAssetLoading(kPage); }));
    // One more step gives a late callback the chance to run before its absence is checked.
    world->Step();
    EXPECT_FALSE(called);
    EXPECT_FALSE(AssetBundleLoader::IsAssetLoaded(kPage));
    EXPECT_EQ(AssetBundleLoader::GetAssetReferenceCount(kPage), 0);
}

TEST_F(ContentAssetTest, ReleaseLaterForgetsTheGroupsAndReleasesUnlessQuitting) {
    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quitting" : "running");
        ContentAsset<AssetNote> note("Notes.Full");
        ASSERT_EQ(RequestAndWait(note, 7), 1);
        // The flag is process-wide, so it is set only around the call and put back before any
        // check can end the test.
        game::DeviceInfo::set_IsQuitting(quitting);
        // The effect is checked without stepping the engine in between.
        note.ReleaseLater();
        game::DeviceInfo::set_IsQuitting(false);
        EXPECT_EQ(note.get_LoadedGroups(), 0);
        // When quitting, the groups are forgotten but the assets stay held; when running, both are
        // gone.
        EXPECT_EQ(note.HasDependencies(), quitting);
        EXPECT_EQ(AssetBundleLoader::IsAssetLoaded(kPage), quitting);
        // In the quitting round the assets are still held here. They are given back now that the
        // flag is off again.
        note.Dispose();
    }
}

TEST_F(ContentAssetTest, LoadFirstFoundTakesTheFirstFolderThatHasTheName) {
    struct Case {
        const char* name;
        const char* path;  // empty: not found
    };
    // Both names lack a folder, so the handle starts without a record. The search finds Bare in
    // the Notes folder and Nowhere in none.
    const Case cases[] = {{"Bare", "Notes.Bare"}, {"Nowhere", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentAsset<AssetNote> note(c.name);
        EXPECT_EQ(note.get_Record(), nullptr);
        int calls = 0;
        note.LoadFirstFound(7, false, [&calls](const std::shared_ptr<AssetNote>&) { ++calls; });
        // Once in both cases and without a step: Bare has no assets to wait for, and a name that
        // is not found still calls back.
        EXPECT_EQ(calls, 1);
        if (*c.path != '\0') {
            EXPECT_EQ(note.get_Path(), c.path);
            ASSERT_NE(note.get_Record(), nullptr);
            EXPECT_EQ(note.get_Record()->title, "bare");
        } else {
            EXPECT_EQ(note.get_Record(), nullptr);
        }
    }
}

TEST_F(ContentAssetTest, AHandleNeedsAReadyContentStore) {
    // Without a store the constructor throws, so no handle comes into being. TearDown shuts the
    // store down again, so Shutdown must accept being called twice.
    ContentStore::Shutdown();
    EXPECT_THROW(ContentAsset<AssetNote>("Notes.Full"), engine::NullReferenceException);
}

}  // namespace
