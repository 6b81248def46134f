/*
 * Tests ContentLoader, which answers asset requests either from the shipped resources or, in
 * asset-bundle mode, from a catalogue of downloadable entries with the resources as fallback. The
 * first fixture runs the engine next to a loopback HTTP server, so that initialisation fetches a
 * real catalogue; later fixtures install a catalogue made in code and skip that step. The
 * content-list tests follow which entries still need downloading, how they are saved to disk and
 * how they leave the pending list. Loader state is static, and the mode is fixed at its first
 * read, so SetUp resets the mode before a test chooses its own.
 */
#include "content/ContentLoader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/ReleaseRecordingEntry.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentRequestManager.h"
#include "content/ContentResourceAdapter.h"
#include "content/ContentUtility.h"
#include "content/TextEntry.h"
#include "content/TextureEntry.h"
#include "content/AudioEntry.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/TextAsset.h"
#include "engine/Texture.h"
#include "engine/Texture2D.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceResourceCache.h"
#include "services/BinaryWriter.h"
#include "services/HttpRequest.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::ContentCatalog;
using game::ContentKind;
using game::ContentLoader;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

// Gives an empty catalogue in the format the program's own writer produces, so the loader can
// parse what the server sends.
std::string CatalogBytes() {
    ContentCatalog catalog;
    std::ostringstream stream;
    game::BinaryWriter writer(stream);
    catalog.Save(writer);
    return stream.str();
}

class ContentLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The assets folder reconfigures the application; the engine still runs.
        assetsHolder = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        // Both resets are needed: one lets the mode be decided again, the other drops the
        // initialisation and catalogue of a previous test.
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
        catalogPath = "/" + game::FileLocations::get_CatalogFileName();
        // The handler reads catalogBody and online when a request comes in. A test can therefore
        // change either one after SetUp, and the next reply follows it.
        server.Route(catalogPath, [this](const httplib::Request& request, int) {
            Reply reply;
            reply.headers["Server"] = game::HttpRequest::kExpectedServer;
            reply.status = online ? 200 : 503;
            // The tag is a digest of the current body in the quoted form HTTP asks for, so it
            // changes whenever the served catalogue does.
            reply.headers["ETag"] = "\"" + game::ContentUtility::GetTextDigest(catalogBody, false) + "\"";
            // A HEAD reply carries the same status and headers but no body.
            if (request.method != "HEAD") reply.body = catalogBody;
            return reply;
        });
        server.Start();
        // The address is read after Start, once the server is listening.
        game::FileLocations::set_ContentServerUrl(server.get_BaseUrl());
        catalogBody = CatalogBytes();
    }
    void TearDown() override {
        // The engine is shut down first, then its assets folder is removed, and the loader's
        // static state is cleared last.
        EngineFixture::TearDown();
        assetsHolder.reset();
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        ContentLoader::set_Catalog(nullptr);
        game::FileLocations::set_ContentServerUrl("");
    }

    // Tests the condition before stepping, so nothing runs if it already holds. The limit is
    // measured in real time and not in frames because HTTP transfers take real time; the short
    // sleep lets them advance between frames. Returns false once the deadline has passed.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5000ms) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Steps until no catalogue request runs.
    bool StepUntilIdle() {
        // In resources mode no catalogue loader is created, so its absence counts as idle; asking
        // for the instance is avoided in that case.
        return StepUntil([] {
            return !game::ContentCatalogLoader::get_Exists() ||
                   !game::ContentCatalogLoader::get_Instance()->get_IsDownloading();
        });
    }

    std::unique_ptr<TempAssets> assetsHolder;
    LoopbackHttpServer server;
    std::string catalogPath;
    std::string catalogBody;
    // While false the server answers with 503, which stands for a server that is reachable but
    // cannot deliver.
    bool online = true;
};

TEST_F(ContentLoaderTest, ResourcesModeNeedsNoServer) {
    assetsHolder->WriteResource("Texts/Hello", "hello");
    int completed = 0;
    // No frame is stepped before the checks below, so in this mode the callback has to run inside
    // Initialize.
    ContentLoader::Initialize([&] { ++completed; });

    EXPECT_TRUE(ContentLoader::get_IsInitialized());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ContentLoader::get_LoadingMode(), ContentLoader::kBuiltInResources);
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    for (int i = 0; i < ContentLoader::kDebugSwitchCount; ++i) {
        SCOPED_TRACE(ContentLoader::kDebugSwitchNames[i]);
        bool listed = false;
        // The page may hold other options too, so every name is searched for over the whole page,
        // whatever its position.
        for (int j = 0; j < page.get_Count(); ++j)
            listed = listed || page.GetOption(j).get_Name() == ContentLoader::kDebugSwitchNames[i];
        EXPECT_TRUE(listed) << "the initialisation puts every switch on the debug page";
    }
    EXPECT_FALSE(game::ContentCatalogLoader::get_Exists());
    // There is no catalogue to consult in this mode, so readiness and availability are true even
    // for a path that does not exist. A true answer here does not promise that Load will find
    // something.
    EXPECT_TRUE(ContentLoader::IsEntryReady("anything"));
    EXPECT_TRUE(ContentLoader::IsAvailable("anything"));
    EXPECT_EQ(ContentLoader::FindDefaultEntry("Texts/Hello"), nullptr);
    EXPECT_EQ(ContentLoader::GetEntryAssetName("Texts/Hello"), "");
    EXPECT_TRUE(ContentLoader::IsAvailableOfType("anything", &engine::TypeRegistry::Get<engine::TextAsset>()));
    EXPECT_TRUE(ContentLoader::IsEntryReadyOfType("anything", &engine::TypeRegistry::Get<engine::GameObject>()));
    const auto* text = dynamic_cast<engine::TextAsset*>(
        ContentLoader::Load("Texts/Hello", &engine::TypeRegistry::Get<engine::TextAsset>(), 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "hello");
    // The file exists, but as text: asking for it as another type gives null rather than an object
    // of the wrong type.
    EXPECT_EQ(ContentLoader::Load("Texts/Hello", &engine::TypeRegistry::Get<engine::GameObject>(), 1), nullptr);
    // A request started late would show up during these frames, so the count is read after them.
    Step(3);
    EXPECT_EQ(server.get_TotalRequests(), 0);

    ContentLoader::Initialize([&] { ++completed; });
    EXPECT_EQ(completed, 2) << "a second call only runs its callback";
}

// The mode depends on whether the catalogue file is shipped in StreamingAssets. It is looked for
// at the first read only, and the answer then holds until ResetLoadingMode.
TEST_F(ContentLoaderTest, TheMarkerFileDecidesTheModeOnceAtTheFirstRead) {
    const std::string marker = "StreamingAssets/" + game::FileLocations::get_CatalogFileName();
    const struct {
        const char* name;
        bool markerAtFirstRead;
        int mode;
    } cases[] = {
        {"no marker", false, ContentLoader::kBuiltInResources},
        {"marker shipped", true, ContentLoader::kAssetBundles},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLoader::ResetLoadingMode();
        // Clears away a marker from an earlier case, so that the first read sees just what this
        // case sets up. Removing a file that does not exist is no error.
        std::filesystem::remove(game::FileLocations::get_BundleModeMarkerPath());
        if (c.markerAtFirstRead) assetsHolder->Write(marker, "{}");
        EXPECT_EQ(ContentLoader::get_LoadingMode(), c.mode);
        EXPECT_EQ(ContentLoader::IsResourcesMode(), c.mode == ContentLoader::kBuiltInResources);
        // Neither a marker that appears or goes later nor a late set changes the decision.
        if (c.markerAtFirstRead)
            std::filesystem::remove(game::FileLocations::get_BundleModeMarkerPath());
        else
            assetsHolder->Write(marker, "{}");
        ContentLoader::DetectLoadingMode();
        // Asks for the opposite of the decided mode, so the call would show in the next check if
        // it had any effect.
        ContentLoader::SetLoadingMode(c.mode == ContentLoader::kAssetBundles ? ContentLoader::kBuiltInResources
                                                                             : ContentLoader::kAssetBundles);
        EXPECT_EQ(ContentLoader::get_LoadingMode(), c.mode);
    }
    std::filesystem::remove(game::FileLocations::get_BundleModeMarkerPath());
}

// Each test's data folder decides the mode from its own assets: a folder that ships the
// catalogue copy leaves no asset-bundle mode behind for the next test's folder.
TEST(ContentLoaderModeTest, EachDataFolderDecidesTheModeFromItsOwnAssets) {
    const std::string marker = "StreamingAssets/" + game::FileLocations::get_CatalogFileName();
    // The values alternate twice to cover the change in both directions. Nothing in the loop calls
    // ResetLoadingMode, so the fresh decision has to come with the new assets folder.
    for (const bool shipsCopy : {true, false, true, false}) {
        SCOPED_TRACE(shipsCopy ? "ships the catalogue copy" : "ships none");
        TempAssets assets;
        if (shipsCopy) assets.Write(marker, "{}");
        EXPECT_EQ(ContentLoader::get_LoadingMode(),
                  shipsCopy ? ContentLoader::kAssetBundles : ContentLoader::kBuiltInResources);
    }
}

TEST_F(ContentLoaderTest, AssetBundleModeInitialisesWithTheServersCatalogue) {
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    int completed = 0;
    ContentLoader::Initialize([&] { ++completed; });
    // The catalogue has to come from the server first, so Initialize returns before the loader is
    // ready and frames must be stepped.
    EXPECT_FALSE(ContentLoader::get_IsInitialized());

    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_IsInitialized(); }));
    EXPECT_EQ(completed, 1);
    ASSERT_NE(ContentLoader::get_Catalog(), nullptr);
    // The loader shares the catalogue object held by the catalogue loader; it is not a copy.
    EXPECT_EQ(ContentLoader::get_Catalog(), game::ContentCatalogLoader::get_Instance()->get_Catalog());
    EXPECT_FALSE(ContentLoader::get_ContentUnavailable());

    int reloads = 0;
    (void)ContentLoader::add_Initialized([&] { ++reloads; });
    // Called directly to stand for a catalogue that arrives after the first. Handlers added
    // through add_Initialized hear of it, while the callback given to Initialize has been used up
    // and stays at one call.
    ContentLoader::OnCatalogLoaded();
    EXPECT_EQ(reloads, 1) << "a later catalogue load is announced";
    EXPECT_EQ(completed, 1);
}

TEST_F(ContentLoaderTest, ASecondInitializeWhileTheCatalogueIsAwaitedJoinsTheFirst) {
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    // Registered before the first initialisation, so it would count the first catalogue too if
    // that were announced as a reload.
    int reloads = 0;
    (void)ContentLoader::add_Initialized([&] { ++reloads; });
    int first = 0;
    int second = 0;
    ContentLoader::Initialize([&] { ++first; });
    // A restarted initialisation would create another adapter, so comparing the two tells whether
    // the second call joined the first.
    const auto adapter = ContentLoader::get_ResourceAdapter();
    ContentLoader::Initialize([&] { ++second; });
    EXPECT_EQ(ContentLoader::get_ResourceAdapter(), adapter) << "the waiting initialisation is not started again";

    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_IsInitialized(); }));
    // Waiting for the download to end and stepping once more gives a duplicate callback or a false
    // reload time to show before the counters are checked.
    ASSERT_TRUE(StepUntilIdle());
    Step(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(reloads, 0) << "the first catalogue is no reload";
}

TEST_F(ContentLoaderTest, TheFirstCatalogueIsReportedAndTheDeviceCacheLoadsThroughTheLoader) {
    ContentCatalog served;
    // The factory chooses the concrete entry class from the kind number. Kind and name are set
    // before Initialize, and the entry is registered after it.
    auto listed = game::ContentEntry::CreateForKind(static_cast<int>(ContentKind::Text));
    listed->set_Kind(ContentKind::Text);
    listed->set_Name("texts/reported-at-start.txt");
    listed->Initialize();
    served.Register(listed);
    std::ostringstream stream;
    game::BinaryWriter writer(stream);
    served.Save(writer);
    // Replaces the empty catalogue before Initialize sends its request; the tag is computed from
    // the new body.
    catalogBody = stream.str();

    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    ContentLoader::Initialize();
    const auto adapter = ContentLoader::get_ResourceAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(game::ResourceVariantLoader::GetProvider(), adapter);
    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_IsInitialized(); }));
    const std::string& report = ContentLoader::get_ReportText();
    // A backward search limited to position 0 can match only there, so a result of 0 means that
    // the report begins with the heading.
    EXPECT_EQ(report.rfind(ContentLoader::kCatalogReportHeading, 0), 0u) << report;
    EXPECT_NE(report.find("texts/reported-at-start.txt"), std::string::npos) << report;

    // A device resource now comes from the catalogue's entry, not the shipped file.
    assetsHolder->WriteResource("Texts/Device", "shipped");
    // This file lies outside the resources and holds a different text from the shipped one, so the
    // text that comes back tells which source answered.
    const std::string path = (fs::path(dataFolder->get_path()) / "device.txt").string();
    std::ofstream(path, std::ios::binary) << "downloaded";
    auto entry = std::make_shared<game::TextEntry>();
    entry->set_Kind(ContentKind::Text);
    entry->set_Name("Texts/Device");
    entry->set_AssetName("Texts/Device");
    entry->set_LocalPath(path);
    ContentLoader::get_Catalog()->Register(entry);
    // The cache is asked with the file extension, while the entry and the resource are both named
    // without it.
    game::DeviceResourceEntry* device = game::DeviceResourceCache::Acquire("Texts/Device.txt");
    ASSERT_NE(device, nullptr);
    const auto* text = dynamic_cast<engine::TextAsset*>(device->get_Asset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "downloaded");
    // Gives back the resource acquired above, under the same name with its extension.
    game::DeviceResourceCache::Release("Texts/Device.txt");

    ContentLoader::Reset();
    EXPECT_NE(game::ResourceVariantLoader::GetProvider(), adapter) << "a reset gives the cache its own loader back";
}

TEST_F(ContentLoaderTest, AResetForgetsTheCatalogueAndTheNextInitialisationSetsItsOwn) {
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    ContentLoader::Initialize();
    // Keeping this pointer holds the old catalogue in memory, so the new one cannot be given the
    // same address and the last comparison is meaningful.
    const std::shared_ptr<game::ContentCatalog> first = ContentLoader::get_Catalog();
    ASSERT_NE(first, nullptr);
    ContentLoader::Reset();
    EXPECT_EQ(ContentLoader::get_Catalog(), nullptr);
    ContentLoader::Initialize();
    EXPECT_NE(ContentLoader::get_Catalog(), nullptr);
    EXPECT_NE(ContentLoader::get_Catalog(), first);
}

TEST_F(ContentLoaderTest, OfflineAssetBundleModeBacksOffAndReportsContentUnavailable) {
    // Set before Initialize, so the very first request already fails.
    online = false;
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    ContentLoader::Initialize();
    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_ContentUnavailable(); }));
    ASSERT_TRUE(StepUntilIdle());
    // Taken as a baseline after the failed attempt has ended. One attempt may cost more than one
    // request, so the later checks compare against this number instead of a fixed one.
    const int first = server.RequestCount(catalogPath);
    EXPECT_GE(first, 1);
    EXPECT_FLOAT_EQ(ContentLoader::get_RetryDelay(), ContentLoader::kFirstRetryDelaySeconds);

    // Half of the delay passes without a request. The next step of 0.6 brings the total to 1.1
    // times the delay, just past the moment the retry is due.
    StepSeconds(ContentLoader::kFirstRetryDelaySeconds * 0.5f);
    EXPECT_EQ(server.RequestCount(catalogPath), first) << "no request during the back-off";
    EXPECT_FALSE(ContentLoader::get_IsInitialized());

    StepSeconds(ContentLoader::kFirstRetryDelaySeconds * 0.6f);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount(catalogPath) > first; }));
    // The delay grows when the retry has failed as well, which happens some time after its request
    // was seen, hence the separate wait.
    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_RetryDelay() > ContentLoader::kFirstRetryDelaySeconds; }));
    EXPECT_FLOAT_EQ(ContentLoader::get_RetryDelay(), 2 * ContentLoader::kFirstRetryDelaySeconds);
    EXPECT_TRUE(ContentLoader::get_ContentUnavailable());

    online = true;
    // The doubled delay still has to run out, as the loader does not notice that the server is
    // back before its next attempt. The extra 0.1 seconds carries it past the limit.
    StepSeconds(2 * ContentLoader::kFirstRetryDelaySeconds + 0.1f);
    ASSERT_TRUE(StepUntil([] { return ContentLoader::get_IsInitialized(); }));
    EXPECT_FALSE(ContentLoader::get_ContentUnavailable());
    EXPECT_NE(ContentLoader::get_Catalog(), nullptr);
}

// Loads in asset-bundle mode, from a catalogue made in code.
class ContentLoaderBundleModeTest : public ContentLoaderTest {
protected:
    // The base SetUp resets the mode, so it has to run before the mode is chosen. The catalogue is
    // installed directly, without Initialize and without asking the server.
    void SetUp() override {
        ContentLoaderTest::SetUp();
        ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
        catalog = std::make_shared<ContentCatalog>();
        ContentLoader::set_Catalog(catalog);
    }
    // Registers a text entry whose name is also its asset name. With a null fileText the entry
    // gets a local path but no file behind it, which makes it known to the catalogue yet not
    // available.
    std::shared_ptr<game::ContentEntry> AddText(const std::string& name, const std::string* fileText) {
        auto entry = std::make_shared<game::TextEntry>();
        entry->set_Kind(ContentKind::Text);
        entry->set_Name(name);
        entry->set_AssetName(name);
        // The counter gives every entry a path of its own, text_1, text_2 and so on, so entries
        // with similar names cannot share a file.
        const std::string path = (fs::path(dataFolder->get_path()) / ("text_" + std::to_string(++files))).string();
        // The temporary stream is destroyed at the end of the statement, so the text is written
        // out before the entry is used.
        if (fileText != nullptr) std::ofstream(path, std::ios::binary) << *fileText;
        entry->set_LocalPath(path);
        catalog->Register(entry);
        return entry;
    }

    std::shared_ptr<ContentCatalog> catalog;
    int files = 0;
};

TEST_F(ContentLoaderBundleModeTest, LoadFallsBackToTheResourcesWhereTheCatalogueCannotProvide) {
    const std::string fromServer = "from the server";
    assetsHolder->WriteResource("Texts/Shipped", "shipped");
    assetsHolder->WriteResource("Texts/Downloaded", "shipped copy");
    assetsHolder->WriteResource("Texts/Missing", "shipped fallback");
    assetsHolder->WriteResource("Models/Bundled", "shipped model text");
    (void)AddText("Texts/Downloaded", &fromServer);
    (void)AddText("Texts/Missing", nullptr);
    // The bundle is known and holds the path, but has neither a local file nor an asset. Load then
    // returns null even though a shipped copy exists; falling back is reserved for paths the
    // catalogue does not assign to an unloaded bundle.
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(ContentKind::Bundle);
    bundle->set_Name("models");
    catalog->RegisterBundle(bundle, {"Models/Bundled"});

    struct Case {
        const char* path;
        const char* expected;  // nullptr: no object
    };
    const Case cases[] = {
        {"Texts/Shipped", "shipped"},             // no entry: resources
        {"Texts/Downloaded", "from the server"},  // available text entry: its text
        {"Texts/Missing", "shipped fallback"},    // entry without a file: resources
        {"Models/Bundled", nullptr},              // unloaded bundle entry: nothing, no fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::Object* object = ContentLoader::Load(c.path, nullptr, 1);
        if (c.expected == nullptr) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        const auto* text = dynamic_cast<engine::TextAsset*>(object);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->get_text(), c.expected);
    }
    EXPECT_TRUE(ContentLoader::IsLoaded("Texts/Downloaded"));
    // Readiness is false where a known entry still lacks its content. A path without an entry
    // counts as ready, because the resources will answer for it.
    EXPECT_FALSE(ContentLoader::IsEntryReady("Models/Bundled"));
    EXPECT_FALSE(ContentLoader::IsEntryReady("Texts/Missing"));
    EXPECT_TRUE(ContentLoader::IsEntryReady("Texts/Unknown"));

    // The false argument spares bundles; the text entry is released by it and no longer counts as
    // loaded.
    ContentLoader::ReleaseLoadedContent(false);
    EXPECT_FALSE(ContentLoader::IsLoaded("Texts/Downloaded"));
}

// A loaded texture or audio entry answers with its own asset before the
// shipped copy of the same path.
TEST_F(ContentLoaderBundleModeTest, ALoadedTextureOrAudioEntryAnswersWithItsOwnAsset) {
    // The contents are not a real picture or sound. The file only has to exist so that the entries
    // count as available, since their assets are set by hand below.
    const std::string localFile = (fs::path(dataFolder->get_path()) / "media_file").string();
    std::ofstream(localFile, std::ios::binary) << "bytes";
    auto texture = std::make_shared<game::TextureEntry>();
    texture->set_Kind(ContentKind::Texture);
    texture->set_Name("Pictures/Dawn");
    texture->set_AssetName("Pictures/Dawn");
    texture->set_LocalPath(localFile);
    auto image = std::make_shared<engine::Texture2D>(6, 3);
    texture->set_Texture(image);
    catalog->Register(texture);
    auto audio = std::make_shared<game::AudioEntry>();
    audio->set_Kind(ContentKind::Audio);
    audio->set_Name("Sounds/Chime");
    audio->set_AssetName("Sounds/Chime");
    audio->set_LocalPath(localFile);
    const std::string wave = WaveBytes(1, 8000, 4);
    std::shared_ptr<engine::AudioClip> clip =
        engine::AudioClip::FromFileBytes("Chime", std::vector<std::uint8_t>(wave.begin(), wave.end()));
    // Checked first so that a clip that failed to decode is not mistaken for a fault in the
    // lookup.
    ASSERT_TRUE(clip->get_isReadyToPlay());
    audio->set_Asset(clip);
    catalog->Register(audio);

    // Comparing addresses shows that the entry's own object is returned, not a second one made
    // from the file.
    EXPECT_EQ(ContentLoader::Load("Pictures/Dawn", &engine::TypeRegistry::Get<engine::Texture2D>(), 0), image.get());
    EXPECT_EQ(ContentLoader::Load("Sounds/Chime", &engine::TypeRegistry::Get<engine::AudioClip>(), 0), clip.get());
}

// The entry still counts as loaded while its bundle reference is empty. Load has to notice this,
// clear the entry and go on to the resources; an entry that was never loaded gives null instead.
TEST_F(ContentLoaderBundleModeTest, ALoadedBundleEntryWhoseBundleIsGoneIsClearedAndTheResourcesAnswer) {
    assetsHolder->WriteResource("Models/Orphan", "shipped orphan");
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(ContentKind::Bundle);
    bundle->set_Name("orphans");
    bundle->set_Asset(engine::Ref<engine::AssetBundle>());  // loaded once; its bundle has been unloaded since
    catalog->RegisterBundle(bundle, {"Models/Orphan"});
    // Confirms the starting point: assigning even an empty reference marks the entry as loaded.
    ASSERT_TRUE(bundle->get_IsLoaded());

    const auto* text = dynamic_cast<engine::TextAsset*>(ContentLoader::Load("Models/Orphan", nullptr, 1));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "shipped orphan");
    EXPECT_FALSE(bundle->get_IsLoaded()) << "the entry's asset is cleared";
}


TEST_F(ContentLoaderBundleModeTest, ReleasingLoadedContentKeepsBundlesUnlessAsked) {
    std::vector<std::shared_ptr<ReleaseRecordingEntry>> entries;
    // Bundle comes first, so entries[0] is the bundle and the loops below can start at 1 for the
    // other kinds.
    for (ContentKind kind :
         {ContentKind::Bundle, ContentKind::Audio, ContentKind::Texture, ContentKind::Text, ContentKind::Other}) {
        auto entry = std::make_shared<ReleaseRecordingEntry>();
        entry->set_Kind(kind);
        entry->set_Name("held" + std::to_string(static_cast<int>(kind)));
        entry->set_AssetName(entry->get_Name());
        catalog->Register(entry);
        entries.push_back(entry);
    }
    auto idle = std::make_shared<ReleaseRecordingEntry>();
    // Takes a kind that the next call does release, so being unloaded is the one reason for it to
    // be passed over.
    idle->loaded = false;
    idle->set_Kind(ContentKind::Audio);
    idle->set_Name("idle");
    catalog->Register(idle);

    ContentLoader::ReleaseLoadedContent(false);
    EXPECT_TRUE(entries[0]->loaded) << "a loaded bundle stays loaded";
    EXPECT_TRUE(entries[0]->releases.empty());
    // A single true in the list means one release, made with the argument true.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i]->releases, std::vector<bool>{true});
    EXPECT_TRUE(idle->releases.empty()) << "an entry that is not loaded is left alone";

    ContentLoader::ReleaseLoadedContent(true);
    EXPECT_EQ(entries[0]->releases, std::vector<bool>{true});
    // The second call reaches the bundle but does not release the other entries again, as they are
    // no longer loaded.
    for (std::size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i]->releases.size(), 1u);
}

TEST_F(ContentLoaderBundleModeTest, FindEntryPrefersTheMediaTablesAndLearnsUnknownTypes) {
    const std::string text = "x";
    // The text entry and the bundle below share one name but live in different tables, so both can
    // be registered.
    auto textEntry = AddText("shared", &text);
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(ContentKind::Bundle);
    bundle->set_Name("shared");
    bundle->set_AssetName("shared");
    catalog->Register(bundle);

    // Without a type the text entry wins over the bundle. Naming a type whose source is Bundle
    // turns the search to the bundle table.
    EXPECT_EQ(ContentLoader::FindEntry("shared"), textEntry);
    EXPECT_EQ(ContentLoader::FindEntryOfType("shared", &engine::TypeRegistry::Get<engine::GameObject>()), bundle);
    EXPECT_EQ(ContentLoader::GetSourceForType(&engine::TypeRegistry::Get<engine::TextAsset>()), ContentKind::Text);
    EXPECT_EQ(ContentLoader::GetSourceForType(nullptr), ContentKind::Bundle);
    // A size of -1 means that there is no entry, which keeps it apart from an entry listed with
    // size 0.
    EXPECT_EQ(ContentLoader::GetEntrySize("nothing", nullptr), -1);
}

// Typed queries search the table of the type's source; a bundle-sourced
// readiness query asks the bundle that holds the path.
TEST_F(ContentLoaderBundleModeTest, TypedQueriesAskTheTableOfTheTypesSource) {
    const std::string text = "notes";
    auto note = AddText("Notes/A", &text);
    // Both sizes are set, so the query has to choose: 4, the download size, is reported instead of
    // 10. The entry below has no download size and reports its listed 7.
    note->set_Size(10);
    note->set_DownloadSize(4);
    auto absent = AddText("Notes/B", nullptr);
    absent->set_Size(7);
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(ContentKind::Bundle);
    bundle->set_Name("models");
    bundle->set_AssetName("models");
    bundle->set_Size(500);
    const std::string bundleFile = (fs::path(dataFolder->get_path()) / "models_bundle").string();
    std::ofstream(bundleFile, std::ios::binary) << "bundle bytes";
    bundle->set_LocalPath(bundleFile);  // on the device, not opened
    // The path Models/Tree belongs to the bundle without being an entry itself. That is why a
    // typed search for it finds nothing, while readiness can still be answered through the bundle.
    catalog->RegisterBundle(bundle, {"Models/Tree"});

    const engine::TypeInfo* textType = &engine::TypeRegistry::Get<engine::TextAsset>();
    const engine::TypeInfo* prefabType = &engine::TypeRegistry::Get<engine::GameObject>();
    struct Case {
        const char* name;
        const engine::TypeInfo* type;
        bool available;
        bool ready;
        std::int64_t size;
    };
    // Availability and size look the name up in the table of the type's source, whereas readiness
    // of a bundle type looks up which bundle holds the path. This is how a row can be unavailable
    // and ready at once: Notes/A as a prefab has no bundle entry, and no bundle to wait for.
    const Case cases[] = {
        {"Notes/A", textType, true, true, 4},        // download size above 0 wins
        {"Notes/B", textType, false, false, 7},      // no file: not available, size as listed
        {"Notes/A", prefabType, false, true, -1},    // not in the bundle table; no bundle holds the path
        {"models", prefabType, true, true, 500},     // the bundle by its own name; ready asks the path table
        {"Models/Tree", prefabType, false, false, -1},  // its bundle is on the device but not loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContentLoader::IsAvailableOfType(c.name, c.type), c.available);
        EXPECT_EQ(ContentLoader::IsEntryReadyOfType(c.name, c.type), c.ready);
        EXPECT_EQ(ContentLoader::GetEntrySize(c.name, c.type), c.size);
        // Holds for all rows, since the queries above do not load anything themselves.
        EXPECT_FALSE(ContentLoader::IsEntryLoadedOfType(c.name, c.type));
    }
    // For a path held by a bundle the answer is the bundle's asset name; a text entry gives an
    // empty string.
    EXPECT_EQ(ContentLoader::GetEntryAssetName("Models/Tree"), "models");
    EXPECT_EQ(ContentLoader::GetEntryAssetName("Notes/A"), "");

    ASSERT_NE(ContentLoader::Load("Notes/A", textType, 0), nullptr);
    EXPECT_TRUE(ContentLoader::IsEntryLoadedOfType("Notes/A", textType));
}

// The source decides which table a typed query searches. Textures, audio and text types have their
// own, and a type without a fixed source, such as Material, is given Bundle.
TEST(ContentLoaderSources, EveryTypeOfTheTableHasItsSourceAndOthersLearnBundle) {
    const struct {
        const engine::TypeInfo* type;
        ContentKind source;
    } cases[] = {
        {&engine::TypeRegistry::Get<engine::GameObject>(), ContentKind::Bundle},
        {&engine::TypeRegistry::Get<engine::Texture>(), ContentKind::Texture},
        {&engine::TypeRegistry::Get<engine::Texture2D>(), ContentKind::Texture},
        {&engine::TypeRegistry::Get<engine::RenderTexture>(), ContentKind::Texture},
        {&engine::TypeRegistry::Get<engine::AudioClip>(), ContentKind::Audio},
        {&engine::TypeRegistry::Get<engine::AudioSource>(), ContentKind::Audio},
        {&engine::TypeRegistry::Get<engine::TextAsset>(), ContentKind::Text},
        {&ContentLoader::get_StringType(), ContentKind::Text},
        {&ContentLoader::get_RootObjectType(), ContentKind::Other},
        {&engine::TypeRegistry::Get<engine::Material>(), ContentKind::Bundle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type->get_FullName());
        EXPECT_EQ(ContentLoader::GetSourceForType(c.type), c.source);
        // The second question must give the same answer once a type has been learned from the
        // first.
        EXPECT_EQ(ContentLoader::GetSourceForType(c.type), c.source) << "asked again";
    }
}

// The root type accepts whatever object is found. The string type has Text as its source too, but
// a TextAsset is not a string, so the load gives null.
TEST_F(ContentLoaderTest, ATypedLoadOfTheRootTypeTakesAnyObject) {
    assetsHolder->WriteResource("Texts/Any", "any");
    ContentLoader::Initialize();
    EXPECT_NE(
        dynamic_cast<engine::TextAsset*>(ContentLoader::Load("Texts/Any", &ContentLoader::get_RootObjectType(), 1)),
        nullptr);
    EXPECT_EQ(ContentLoader::Load("Texts/Any", &ContentLoader::get_StringType(), 1), nullptr);
}

}  // namespace

namespace {

// Reads in binary so that line ends come back exactly as written. A file that cannot be opened
// gives an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string Upper(std::string text) {
    // The cast to unsigned char matters: passing a negative char to toupper is undefined.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Provides three text entries for the pending rules: one required without a file, one optional
// without a file, and one optional with its file present.
class ContentListTest : public ContentLoaderBundleModeTest {
protected:
    void SetUp() override {
        ContentLoaderBundleModeTest::SetUp();
        // Marks the loader as initialised without running Initialize, so no catalogue request
        // replaces the entries made here.
        ContentLoader::SetInitialized(true);
        const std::string present = "here";
        required = AddText("required", nullptr);
        required->set_Required(true);
        required->set_Size(10);
        gone = AddText("gone", nullptr);
        // Two different sizes are given so that the pending total shows which one counts: the
        // download size of 5, not 99.
        gone->set_Size(99);
        gone->set_DownloadSize(5);
        kept = AddText("kept", &present);
        kept->set_Size(7);
    }
    // Replaces the whole list. The folder may not exist yet in a fresh data folder, so it is
    // created first.
    void WriteList(const std::string& text) {
        const std::string path = ContentLoader::GetContentListPath();
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    std::shared_ptr<game::ContentEntry> required, gone, kept;
};

// An entry is pending if it lacks its file and is either required or named in the saved list. The
// list counts only if its first line is the current version, compared without regard to case;
// otherwise the required entry alone remains.
TEST_F(ContentListTest, PendingDownloadsAreMissingRequiredAndListedButGoneEntriesOnce) {
    const std::string version = game::ConfigKeys::get_AppVersion();
    using Entries = std::vector<std::shared_ptr<game::ContentEntry>>;
    struct Case {
        const char* name;
        // No value means that no file is written, which differs from an empty string, where a file
        // exists but has no version line.
        std::optional<std::string> list;
        bool onlyRequired;  // the listed entries are not pending
    };
    // In the current list "gone" appears twice but is added once, "kept" is skipped because its
    // file exists, "unknown" has no entry, and "required" is pending already. The result is
    // required followed by gone. The row with the upper-case version also shows that Windows line
    // ends are accepted.
    const Case cases[] = {
        {"no list", std::nullopt, true},
        {"current list", version + "\ngone\nkept\nunknown\ngone\nrequired\n", false},
        {"version in other case", Upper(version) + "\r\ngone\r\n", false},
        {"other version", version + ".1\ngone\n", true},
        {"empty list", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the list of the previous case, which the case without a list depends on.
        fs::remove(ContentLoader::GetContentListPath());
        if (c.list) WriteList(*c.list);

        ContentLoader::RebuildPendingDownloads();

        const Entries expected = c.onlyRequired ? Entries{required} : Entries{required, gone};
        EXPECT_EQ(ContentLoader::get_PendingDownloads(), expected);
        // The required entry adds 10 bytes and the listed one its download size of 5, so the total
        // is 10 or 15.
        EXPECT_EQ(ContentLoader::get_PendingBytes(), c.onlyRequired ? 10 : 15);
        EXPECT_TRUE(ContentLoader::HasPendingDownloads());
    }
}

// The list holds the version and then one name per line in catalogue order. "gone" is left out
// because it is neither required nor on the device.
TEST_F(ContentListTest, TheSavedListNamesAvailableAndRequiredEntriesAfterTheVersion) {
    ContentLoader::SaveContentList();
    EXPECT_EQ(ReadText(ContentLoader::GetContentListPath()), game::ConfigKeys::get_AppVersion() + "\nrequired\nkept\n");

    // The mode was already set to asset bundles, so it has to be reset before another can be
    // chosen.
    ContentLoader::ResetLoadingMode();
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    // The first save created this file; unless it is deleted, the existence check below could not
    // tell whether the second save wrote anything.
    fs::remove(ContentLoader::GetContentListPath());
    ContentLoader::SaveContentList();
    ContentLoader::RebuildPendingDownloads();
    EXPECT_FALSE(fs::exists(ContentLoader::GetContentListPath())) << "resources mode writes nothing";
    EXPECT_FALSE(ContentLoader::HasPendingDownloads());
}

TEST_F(ContentListTest, AnEntryRecordedIntoAMissingListIsReadByTheNextRebuild) {
    fs::remove(ContentLoader::GetContentListPath());
    // With no list on disk, recording an entry has to create the file and begin it with the
    // version line, or the next rebuild would ignore it.
    ContentLoader::RecordAvailableEntry(kept);
    ContentLoader::RecordAvailableEntry(required);  // required entries are not listed
    EXPECT_EQ(ReadText(ContentLoader::GetContentListPath()), game::ConfigKeys::get_AppVersion() + "\nkept\n");

    // The entry is now listed but has no file, which makes it pending again. It follows the
    // required entry in the result.
    fs::remove(kept->get_LocalPath());  // the cached file went away
    ContentLoader::RebuildPendingDownloads();
    EXPECT_EQ(ContentLoader::get_PendingDownloads(),
              (std::vector<std::shared_ptr<game::ContentEntry>>{required, kept}));
}

TEST_F(ContentListTest, ReportsListEveryEntryOrOnlyTheLoadedOnes) {
    (void)ContentLoader::Load("kept", nullptr, 1);
    // One loaded entry next to two unloaded ones is what lets the two reports differ.
    ASSERT_TRUE(kept->get_IsLoaded());
    struct Case {
        const char* name;
        void (*write)();
        const char* heading;
        bool listsUnloaded;
    };
    const Case cases[] = {
        {"catalogue", &ContentLoader::WriteCatalogReport, ContentLoader::kCatalogReportHeading, true},
        {"loaded", &ContentLoader::WriteLoadedReport, ContentLoader::kLoadedReportHeading, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        const std::string& text = ContentLoader::get_ReportText();
        EXPECT_EQ(text.rfind(c.heading, 0), 0u);
        // Both reports give the count of 3 in the Text heading, although the loaded report goes on
        // to list just one of those entries.
        EXPECT_NE(text.find("Text (3)"), std::string::npos) << text;
        EXPECT_NE(text.find(kept->ToString()), std::string::npos);
        // "gone" is not loaded, so it appears in the catalogue report and is left out of the
        // loaded one.
        EXPECT_EQ(text.find(gone->ToString()) != std::string::npos, c.listsUnloaded);
    }
}

TEST_F(ContentListTest, DebugSwitchesSaveAndDeleteTheContentList) {
    const std::string path = ContentLoader::GetContentListPath();
    fs::remove(path);
    // Writing the opposite of the current value makes this a real change whatever the switch held
    // before. Changing switch 2 saves the list, and changing switch 4 deletes it.
    ContentLoader::GetDebugSwitch(2).set_Value(!ContentLoader::GetDebugSwitch(2).get_BoolValue());
    EXPECT_TRUE(fs::exists(path));
    ContentLoader::GetDebugSwitch(4).set_Value(!ContentLoader::GetDebugSwitch(4).get_BoolValue());
    EXPECT_FALSE(fs::exists(path));
    // Valid indexes run from 0 to kDebugSwitchCount - 1, so the count itself is the first one
    // refused.
    EXPECT_THROW((void)ContentLoader::GetDebugSwitch(ContentLoader::kDebugSwitchCount),
                 engine::ArgumentOutOfRangeException);
}

// A failed download must leave the pending list as well, otherwise waiting for the list to become
// empty would not end. Whether the content arrived is told by the entry's availability afterwards.
TEST_F(ContentListTest, EveryPendingDownloadLeavesTheListWhenItEndsOkOrNot) {
    LoopbackHttpServer content;
    Reply file;
    file.body = "fetched";
    file.headers["Server"] = game::HttpRequest::kExpectedServer;
    // A route exists for one of the two names, so the other download has nothing to fetch and
    // fails.
    content.Route("/Text/texts/fetched.txt", file);
    content.Start();
    game::FileLocations::set_ContentServerUrl(content.get_BaseUrl() + "/");
    // The request manager has to be told to take up the changed address, here and again at the end
    // of the test.
    game::ContentRequestManager::RefreshServerRoot();
    // Replaces the fixture's catalogue, so that its own required entry is not counted among the
    // pending ones.
    catalog = std::make_shared<ContentCatalog>();
    ContentLoader::set_Catalog(catalog);
    std::shared_ptr<game::ContentEntry> entries[2];
    const char* names[] = {"texts/fetched.txt", "texts/absent.txt"};
    for (int i = 0; i < 2; ++i) {
        entries[i] = game::ContentEntry::CreateForKind(static_cast<int>(ContentKind::Text));
        entries[i]->set_Kind(ContentKind::Text);
        entries[i]->set_Name(names[i]);
        entries[i]->set_Required(true);
        // Matches the seven bytes of "fetched", the body served for the first entry.
        entries[i]->set_Size(7);
        entries[i]->Initialize();
        catalog->Register(entries[i]);
    }
    ContentLoader::RebuildPendingDownloads();
    ASSERT_EQ(ContentLoader::get_PendingDownloads().size(), 2u);

    ContentLoader::StartPendingDownloads();
    ASSERT_NE(ContentLoader::get_PendingProgress(), nullptr);
    ASSERT_TRUE(StepUntil([] { return !ContentLoader::HasPendingDownloads(); }));

    EXPECT_TRUE(entries[0]->get_IsAvailable());
    EXPECT_FALSE(entries[1]->get_IsAvailable());
    float progress = 0.0f;
    float seconds = 0.0f;
    ContentLoader::GetPendingDownloadStatus(progress, seconds);
    EXPECT_FLOAT_EQ(seconds, -1.0f) << "no estimate in the first seconds";
    // The local server is destroyed when the test body ends, so the request manager is reset and
    // its address cleared before that.
    game::ContentRequestManager::ResetState();
    game::FileLocations::set_ContentServerUrl("");
    game::ContentRequestManager::RefreshServerRoot();
}

TEST_F(ContentListTest, StatusWithoutPendingBytesHasNoEstimate) {
    // Both variables start with values other than the expected ones, so the checks show that the
    // call writes them even with nothing pending: 0.5 becomes 0 and 0 becomes -1, the mark for no
    // estimate.
    float progress = 0.5f;
    float seconds = 0.0f;
    ContentLoader::GetPendingDownloadStatus(progress, seconds);
    EXPECT_FLOAT_EQ(progress, 0.0f);
    EXPECT_FLOAT_EQ(seconds, -1.0f);
}

}  // namespace
