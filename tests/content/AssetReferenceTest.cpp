/*
 * Checks asset references and load scopes end to end, using real temporary files and, for bundles,
 * a local HTTP server. The base fixture resets the static loader and registry, writes one prefab,
 * and collects finished instances through a callback into a vector that the tests inspect. A
 * derived fixture adds a catalogue of text entries for the scope tests. Loading mode and catalogue
 * are static state, so a test selects them before it loads, and teardown puts them back for the
 * next one.
 */
#include "content/AssetReference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoadScope.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "content/ContentUtility.h"
#include "content/TextEntry.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/MeshRenderer.h"
#include "engine/TextAsset.h"
#include "engine/Transform.h"
#include "services/CompressionUtil.h"
#include "services/HttpRequest.h"
#include "services/ObjectRegistry.h"
#include "storage/FileLocations.h"
#include "services/PersistentCoroutineHost.h"

namespace {

namespace fs = std::filesystem;
using game::AssetReference;
using game::ContentLoader;

// The root is stored inactive, at local (0, 1, 2), with a MeshRenderer that has no fields. Tests
// rely on these values to tell what the load changed from what the prefab supplied.
constexpr const char* kCratePrefab = R"({"objects": [{"id": 1, "name": "Crate", "active": false, "components": [
  {"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 2]}},
  {"id": 3, "type": "engine.MeshRenderer"}]}]})";

class AssetReferenceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
        game::ObjectRegistry::Reset();
        assets->Write("Resources/Props/Crate.prefab.json", kCratePrefab);
    }
    // Bundles are unloaded first, and the temporary assets go only after the engine teardown. The
    // catalogue is static, so it is cleared here; otherwise the next test could look up this one's
    // entries.
    void TearDown() override {
        engine::AssetBundle::UnloadAllAssetBundles(true);
        EngineFixture::TearDown();
        assets.reset();
        game::ContentUtility::DestroyMaterialCopies();
        game::ObjectRegistry::Reset();
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        ContentLoader::set_Catalog(nullptr);
    }

    struct Made {
        engine::GameObject* instance;
        int userData;
    };
    // The callback captures the fixture, so it must not run after the test object is gone. User
    // data has to be an int, since any_cast throws std::bad_any_cast for another type. One record
    // is added per call, which makes the vector's size the number of callbacks.
    AssetReference::InstanceCallback Recorder() {
        return [this](engine::GameObject* instance, const std::any& userData) {
            made.push_back({instance, std::any_cast<int>(userData)});
        };
    }

    std::unique_ptr<TempAssets> assets;
    std::vector<Made> made;
};

TEST_F(AssetReferenceTest, ResourcesModeCreatesTheInstanceAtOnceUnderTheParent) {
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    engine::GameObject* parent = engine::GameObject::Create("Pen");
    // The parent stands away from the origin so that the local position check means something: an
    // instance that kept its world position when parented would read (-10, 1, 2) instead of (0, 1,
    // 2).
    parent->get_transform()->set_position(engine::Vector3(10, 0, 0));
    AssetReference reference("Props/Crate");
    EXPECT_TRUE(reference.IsAvailable());
    EXPECT_EQ(reference.get_Name(), "");

    ASSERT_TRUE(reference.LoadAsync(Recorder(), parent, 7));
    // No engine step runs between the load and this check, so the callback must have fired inside
    // LoadAsync.
    ASSERT_EQ(made.size(), 1u);
    engine::GameObject* instance = made[0].instance;
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(made[0].userData, 7);
    // The prefab is inactive, so an active instance shows that loading switched it on.
    EXPECT_TRUE(instance->get_activeSelf());
    EXPECT_EQ(instance->get_transform()->get_parent(), parent->get_transform());
    EXPECT_TRUE(testing_math::Near(instance->get_transform()->get_localPosition(), engine::Vector3(0, 1, 2), 1e-5f));
    EXPECT_FALSE(instance->GetComponent<engine::MeshRenderer>()->get_castShadows());
    EXPECT_EQ(reference.get_Name(), "Crate");
}

// The prefab pointer is noted after the first load and compared after the second: the reference
// keeps its prefab, while each load yields a separate instance. With a null parent the instance is
// a root object.
TEST_F(AssetReferenceTest, TwoLoadsMakeTwoInstancesOfOnePrefab) {
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    AssetReference reference("Props/Crate");
    ASSERT_TRUE(reference.LoadAsync(Recorder(), nullptr, 1));
    engine::GameObject* prefab = reference.get_Prefab();
    ASSERT_TRUE(reference.LoadAsync(Recorder(), nullptr, 2));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NE(made[0].instance, made[1].instance);
    EXPECT_EQ(reference.get_Prefab(), prefab);
    EXPECT_EQ(made[1].instance->get_transform()->get_parent(), nullptr);
}

// A true result means only that the request was accepted. An empty path is refused with false,
// whereas a missing prefab or a destroyed parent returns true and then never calls back.
TEST_F(AssetReferenceTest, NoInstanceWithoutPathPrefabOrLiveParent) {
    ContentLoader::SetLoadingMode(ContentLoader::kBuiltInResources);
    AssetReference empty("");
    EXPECT_FALSE(empty.LoadAsync(Recorder(), nullptr, 0));
    EXPECT_FALSE(empty.IsAvailable());

    AssetReference missing("Props/Nothing");
    EXPECT_TRUE(missing.LoadAsync(Recorder(), nullptr, 0));

    engine::GameObject* parent = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(parent);
    AssetReference crate("Props/Crate");
    // A destroyed parent is not treated like nullptr: null gives a root instance, a destroyed one
    // gives no instance.
    EXPECT_TRUE(crate.LoadAsync(Recorder(), parent, 0));
    EXPECT_TRUE(made.empty());
}

// The crate is found although the mode is asset bundles and the catalogue does not list it. The
// deer is known only through its bundle's registration, with nothing downloaded, and the bear is
// in neither place.
TEST_F(AssetReferenceTest, ExistsAsksTheResourcesThenTheCatalogue) {
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    ContentLoader::set_Catalog(catalog);
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(game::ContentKind::Bundle);
    bundle->set_Name("animals");
    catalog->RegisterBundle(bundle, {"Animals/Deer"});
    EXPECT_TRUE(AssetReference::Exists("Props/Crate"));
    EXPECT_TRUE(AssetReference::Exists("Animals/Deer"));
    EXPECT_FALSE(AssetReference::Exists("Animals/Bear"));
}

TEST_F(AssetReferenceTest, DelaySuccessReportsTrueAfterOneToThreeSeconds) {
    // Success adds 1 and failure 100, so a final value of 1 means exactly one call, and that it
    // reported true.
    int calls = 0;
    game::PersistentCoroutineHost::get_Instance()->StartCoroutine(
        AssetReference::DelaySuccess([&calls](bool ok) { calls += ok ? 1 : 100; }));
    StepSeconds(0.95f);
    EXPECT_EQ(calls, 0);
    // Total stepped time is now 0.95 + 2.2 = 3.15 seconds, just past the longest delay, while the
    // first check fell just short of the shortest.
    StepSeconds(2.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AssetReferenceTest, BundleModeDownloadsAndOpensTheBundleBeforeTheInstanceIsMade) {
    LoopbackHttpServer server;
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    ContentLoader::set_Catalog(catalog);
    auto bundle = std::make_shared<game::BundleEntry>();
    bundle->set_Kind(game::ContentKind::Bundle);
    bundle->set_Name("animals");
    bundle->set_Version(3);
    const std::string scratch = dataFolder->get_path() + "/animals.scratch";
    engine::AssetBundleWriter::Write(scratch, {{"Animals/Deer", "engine.GameObject", kCratePrefab}}, false);
    LoopbackHttpServer::Reply reply;
    reply.headers["Server"] = game::HttpRequest::kExpectedServer;
    {
        // The server keeps bundles GZip-compressed; the download is inflated on arrival.
        std::ifstream file(scratch, std::ios::binary);
        const std::vector<std::uint8_t> raw{std::istreambuf_iterator<char>(file), {}};
        const std::vector<std::uint8_t> packed = game::CompressionUtil::Compress(raw);
        reply.body.assign(packed.begin(), packed.end());
        // The entry's size is the unpacked length, not that of the compressed body being sent.
        bundle->set_Size(static_cast<std::int64_t>(raw.size()));
    }
    // The route must match the name requested for the entry: version 3 appears as the three-digit
    // suffix in animals_v003.
    server.Route("/" + std::string(game::ContentKindName(game::ContentKind::Bundle)) + "/animals_v003" +
                     game::FileLocations::get_BundleExtension(),
                 reply);
    server.Start();
    game::FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/");
    // The server root is refreshed after each change of the content URL, here and again at the end
    // of the test.
    game::ContentRequestManager::RefreshServerRoot();
    bundle->Initialize();
    catalog->RegisterBundle(bundle, {"Animals/Deer"});

    AssetReference reference("Animals/Deer");
    EXPECT_FALSE(reference.IsAvailable());
    ASSERT_TRUE(reference.LoadAsync(Recorder(), nullptr, 5));
    EXPECT_TRUE(made.empty()) << "not before the download";
    // The transfer takes real time, so the loop steps the engine and sleeps briefly until the
    // callback arrives. After five seconds it gives up, and the size assertion fails instead of
    // the test hanging.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (made.empty() && std::chrono::steady_clock::now() < end) {
        Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(made.size(), 1u);
    // The name comes from the prefab's root object, not from the path, which ends in Deer.
    EXPECT_EQ(reference.get_Name(), "Crate");
    EXPECT_EQ(made[0].userData, 5);
    EXPECT_TRUE(bundle->get_IsLoaded());
    EXPECT_TRUE(reference.IsAvailable());
    game::ContentRequestManager::ResetState();
    game::FileLocations::set_ContentServerUrl("");
    game::ContentRequestManager::RefreshServerRoot();
}

// Loads through a scope in asset-bundle mode, from a catalogue of text entries.
class ContentLoadScopeTest : public AssetReferenceTest {
protected:
    void SetUp() override {
        // The base setup must come first, because it resets the loading mode and would undo the
        // choice made below.
        AssetReferenceTest::SetUp();
        ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        ContentLoader::set_Catalog(catalog);
        game::ContentEntry::ClearUseCounts();
    }
    void TearDown() override {
        game::ContentEntry::ClearUseCounts();
        AssetReferenceTest::TearDown();
    }
    // The name serves as both entry name and asset name, so use counts can be looked up by it. The
    // entry always gets a local path, but the file exists only when onDevice is true. The
    // temporary stream closes at the end of its statement, so the text is fully written before the
    // entry is registered.
    std::shared_ptr<game::ContentEntry> AddText(const std::string& name, bool onDevice) {
        auto entry = std::make_shared<game::TextEntry>();
        entry->set_Kind(game::ContentKind::Text);
        entry->set_Name(name);
        entry->set_AssetName(name);
        const std::string path = (fs::path(dataFolder->get_path()) / ("text_" + std::to_string(++files))).string();
        if (onDevice) std::ofstream(path, std::ios::binary) << "text of " << name;
        entry->set_LocalPath(path);
        catalog->Register(entry);
        return entry;
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    // Incremented before use, so the files are text_1, text_2 and so on, and no two entries of a
    // test share one.
    int files = 0;
};

TEST_F(ContentLoadScopeTest, ContentNotOnTheDeviceGivesNothingAndIsNotTracked) {
    (void)AddText("Texts/Absent", false);
    game::ContentLoadScope scope;
    EXPECT_EQ(scope.Load("Texts/Absent", nullptr, 1), nullptr);
    EXPECT_TRUE(scope.get_Entries().empty());
}

TEST_F(ContentLoadScopeTest, EachEntryIsTrackedOnceAndReleasedTogether) {
    auto first = AddText("Texts/First", true);
    auto second = AddText("Texts/Second", true);
    game::ContentLoadScope scope;
    for (const char* path : {"Texts/First", "Texts/First", "Texts/Second"}) {
        SCOPED_TRACE(path);
        auto* text = dynamic_cast<engine::TextAsset*>(scope.Load(path, nullptr, 1));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->get_text(), std::string("text of ") + path);
    }
    ASSERT_EQ(scope.get_Entries().size(), 2u);
    // The first text was loaded twice through the scope, yet it counts as one use, so a single
    // release is enough to unload it.
    EXPECT_EQ(game::ContentEntry::GetUseCount(first->get_AssetName()), 1);

    // One released elsewhere meanwhile is skipped; the list is emptied in every case.
    ASSERT_TRUE(second->Release(true));
    scope.ReleaseAll();
    EXPECT_TRUE(scope.get_Entries().empty());
    EXPECT_FALSE(first->get_IsLoaded());
    EXPECT_EQ(game::ContentEntry::GetUseCount(first->get_AssetName()), 0);
    // Releasing an already empty scope is allowed and changes nothing.
    scope.ReleaseAll();
    EXPECT_TRUE(scope.get_Entries().empty());
}

}  // namespace
