/*
 * Checks a record that names a prefab by folder and name, and hands out pooled instances of it
 * through a callback. Refresh must run after the folder and name are set, since it derives the
 * path that requests and catalogue entries use. One fixture serves the prefab from a temporary
 * resource file; a second builds on it and switches the loader to bundles, with a scripted
 * catalogue entry whose download ends when the test says so. Both share the static ContentLoader,
 * which is why set-up and tear-down put its state back around each test.
 */
#include "gamedata/PooledPrefabDefinition.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "weapons/ScriptedContentEntry.h"

namespace {

using game::PooledPrefabDefinition;

// The slash is added only where it is needed: "UI/" gains no second one, an empty folder gives no
// leading one and an empty name no trailing one. The two switches are likewise read after Refresh,
// and "Banner" shows that both can stay off.
TEST(PooledPrefabDefinition, RefreshJoinsThePathAndSetsTheNameSwitches) {
    const struct {
        const char* folder;
        const char* name;
        const char* path;
        bool first, second;
    } cases[] = {
        {"UI/Popups", "RewardPopup", "UI/Popups/RewardPopup", true, false},
        {"UI/", "HudOverlay", "UI/HudOverlay", false, true},
        {"", "Banner", "Banner", false, false},
        {"UI", "", "UI", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        PooledPrefabDefinition record;
        record.set_Folder(c.folder);
        record.set_Name(c.name);
        record.Refresh();
        EXPECT_EQ(record.get_Path(), c.path);
        EXPECT_EQ(record.get_FirstNameSwitch(), c.first);
        EXPECT_EQ(record.get_SecondNameSwitch(), c.second);
    }
}

TEST(PooledPrefabDefinition, RecordsOrderByNameAndNullSortsFirst) {
    PooledPrefabDefinition a, b;
    a.set_Name("Alpha");
    b.set_Name("Beta");
    EXPECT_EQ(a.CompareTo(&b), -1);
    EXPECT_EQ(b.CompareTo(&a), 1);
    EXPECT_EQ(a.CompareTo(&a), 0);
    // Names compare as read, letters before case, not by byte value.
    const struct {
        const char* first;
        const char* second;
        int order;
    } names[] = {{"apple", "Bee", -1}, {"Bee", "apple", 1}, {"popup", "Popup", -1},
                 {"Popup", "popup", 1}, {"Popup", "PopupLarge", -1}, {"Popup", "Popup", 0}};
    // By byte value "Bee" would come before "apple", since 'B' is 0x42 and 'a' is 0x61; here the
    // letters decide first. Case only breaks a tie, with lower case ahead, and a name that is the
    // start of another comes before it.
    for (const auto& c : names) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        PooledPrefabDefinition x, y;
        x.set_Name(c.first);
        y.set_Name(c.second);
        EXPECT_EQ(x.CompareTo(&y), c.order);
        EXPECT_EQ(PooledPrefabDefinition::Compare(&x, &y), c.order);
    }
    EXPECT_EQ(a.CompareTo(nullptr), 1);
    EXPECT_EQ(PooledPrefabDefinition::Compare(nullptr, &a), 1);
    EXPECT_EQ(PooledPrefabDefinition::Compare(&a, nullptr), 1);
    EXPECT_EQ(PooledPrefabDefinition::Compare(&a, &b), -1);
}

TEST(PooledPrefabDefinition, ListenersAreAddedAndRemovedThroughTheRecord) {
    PooledPrefabDefinition record;
    int calls = 0;
    const auto id = record.AddListener([&calls](PooledPrefabDefinition*) { ++calls; });
    record.get_Listeners().Invoke(&record);
    EXPECT_TRUE(record.RemoveListener(id));
    // The listener is gone by now, so this second call must leave the count at 1.
    record.get_Listeners().Invoke(&record);
    EXPECT_EQ(calls, 1);
}

// Members are destroyed in reverse order, so the record goes first, then the engine world that
// holds the objects, then the temporary files.
class PooledPrefabInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::ContentLoader::Initialize();
        assets.Write("Resources/UI/Popups/RewardPopup.prefab.json",
                     R"({"objects": [{"id": 1, "name": "RewardPopup", "components": []}]})");
        // Runs after the file is written and before any request, so that an earlier test's loaded
        // assets can't stand in for this one.
        TempAssets::ForgetLoaded();
        record.set_Folder("UI/Popups");
        record.set_Name("RewardPopup");
        record.Refresh();
    }
    void TearDown() override { game::ContentLoader::Reset(); }

    TempAssets assets;
    engine::Engine world;
    PooledPrefabDefinition record;
};

// A request without a path is refused by its return value alone; the caller must not wait for a
// callback.
TEST_F(PooledPrefabInstanceTest, EmptyPathRequestFailsWithoutCallingBack) {
    PooledPrefabDefinition empty;
    empty.Refresh();
    bool called = false;
    EXPECT_FALSE(empty.RequestInstance([&called](engine::GameObject*, const std::any&) { called = true; }, nullptr));
    EXPECT_FALSE(called);
    EXPECT_FALSE(empty.IsAvailable());
    EXPECT_TRUE(record.IsAvailable());
}

TEST_F(PooledPrefabInstanceTest, FirstRequestLoadsThePrefabAndLaterOnesReuseIt) {
    std::vector<engine::GameObject*> instances;
    std::vector<int> data;
    const auto ready = [&](engine::GameObject* instance, const std::any& userData) {
        // The callback runs inside RequestInstance here, so the vectors are filled as soon as the
        // call returns.
        instances.push_back(instance);
        // The user data must come back with the type it was given: any_cast throws on anything but
        // an int.
        data.push_back(std::any_cast<int>(userData));
    };
    EXPECT_FALSE(record.get_IsLoaded());
    EXPECT_TRUE(record.RequestInstance(ready, nullptr, 7));
    ASSERT_TRUE(record.get_IsLoaded());
    engine::GameObject* prefab = record.get_Prefab();
    EXPECT_TRUE(record.RequestInstance(ready, nullptr, 8));
    EXPECT_EQ(record.get_Prefab(), prefab);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(data, (std::vector<int>{7, 8}));
    // Each caller gets its own copy under the prefab's plain name, never the shared prefab itself,
    // so changing one instance leaves the others alone.
    for (engine::GameObject* instance : instances) {
        ASSERT_NE(instance, nullptr);
        EXPECT_NE(instance, prefab);
        EXPECT_EQ(instance->get_name(), "RewardPopup");
    }
    EXPECT_NE(instances[0], instances[1]);
}

TEST_F(PooledPrefabInstanceTest, InstanceGoesUnderTheParentWithItsPlacementResetAndBackToThePool) {
    engine::GameObject* parent = engine::GameObject::Create("Canvas");
    // A parent scale other than one shows that the reset applies to the local scale: the instance
    // must read one relative to its parent, not a value that makes up for the 2.
    parent->get_transform()->set_localScale(engine::Vector3(2.0f, 2.0f, 2.0f));
    engine::GameObject* instance = nullptr;
    ASSERT_TRUE(record.RequestInstance([&](engine::GameObject* made, const std::any&) { instance = made; }, parent));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(instance->get_transform()->get_localScale(), engine::Vector3::one);

    // Despawn detaches and deactivates the object but keeps it alive, so the pointer stays usable
    // below and the next request gets the same object back.
    PooledPrefabDefinition::Despawn(instance);
    EXPECT_EQ(instance->get_transform()->get_parent(), nullptr);
    EXPECT_FALSE(instance->get_activeSelf());
    engine::GameObject* again = nullptr;
    ASSERT_TRUE(record.RequestInstance([&](engine::GameObject* made, const std::any&) { again = made; }, nullptr));
    EXPECT_EQ(again, instance);  // reused from the pool
    // Null is accepted and does nothing that the caller has to guard against.
    PooledPrefabDefinition::Despawn(nullptr);
}

// The prefab's content comes from a catalogue entry that the test drives.
class PooledPrefabBundleTest : public PooledPrefabInstanceTest {
protected:
    void SetUp() override {
        // The base set-up comes first because it initializes the loader and refreshes the record,
        // whose path names the entry below.
        PooledPrefabInstanceTest::SetUp();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
        catalog = std::make_shared<game::ContentCatalog>();
        game::ContentLoader::set_Catalog(catalog);
        game::ContentLoader::SetInitialized(true);
        entry = std::make_shared<ScriptedEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        // The entry is registered under the record's path, which is how a request for the record
        // finds it in the catalogue.
        entry->set_Name(record.get_Path());
        entry->set_AssetName(record.get_Path());
        catalog->Register(entry);
    }
    void TearDown() override {
        // The loading mode is static, so it is put back before the base class resets the loader;
        // otherwise bundle mode could reach later tests.
        game::ContentLoader::ResetLoadingMode();
        PooledPrefabInstanceTest::TearDown();
    }
    // Every answer is stored, even a null instance, so an empty vector means that no callback ran.
    // The callback holds the fixture's pointer and must not outlive it.
    PooledPrefabDefinition::ReadyCallback Collect() {
        return [this](engine::GameObject* instance, const std::any&) { instances.push_back(instance); };
    }
    // The download the entry was asked for ends with the status.
    void EndDownload(game::ContentRequestStatus status) {
        ASSERT_TRUE(entry->fetch != nullptr);
        game::ContentRequest request(entry->get_AssetName(), "", game::ContentRequestKind::Download, "", 0, 0);
        request.set_Status(status);
        // Availability is set before the callback runs, so the code waiting on the download
        // already sees the outcome in the entry.
        entry->available = status == game::ContentRequestStatus::Ok;
        // The callback is moved out and the entry's fetch and request are cleared before the call,
        // so a new download begun from inside it would not be wiped afterwards.
        auto callback = std::move(entry->fetch);
        entry->fetch = nullptr;
        entry->set_Request(nullptr);
        callback(*entry, request);
    }

    std::shared_ptr<game::ContentCatalog> catalog;
    std::shared_ptr<ScriptedEntry> entry;
    std::vector<engine::GameObject*> instances;
};

TEST_F(PooledPrefabBundleTest, AMissingEntryIsDownloadedFirstAndAFailedDownloadNeverCallsBack) {
    EXPECT_FALSE(record.IsAvailable());
    // True means that the request was taken on, not that an instance will follow: this one ends in
    // a failed download and stays silent.
    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    EXPECT_TRUE(instances.empty());
    EndDownload(game::ContentRequestStatus::Failed);
    EXPECT_TRUE(instances.empty());
    EXPECT_FALSE(record.get_IsLoaded());

    // A failure is not remembered. This request starts a fresh download, which EndDownload
    // confirms by asserting that a new fetch is waiting.
    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    EXPECT_TRUE(instances.empty());
    EndDownload(game::ContentRequestStatus::Ok);
    ASSERT_EQ(instances.size(), 1u);
    ASSERT_NE(instances[0], nullptr);
    EXPECT_EQ(instances[0]->get_name(), "RewardPopup");
    EXPECT_TRUE(entry->loaded);
    EXPECT_TRUE(record.IsAvailable());
}

TEST_F(PooledPrefabBundleTest, AnAvailableEntryIsLoadedAndAnswersAtOnce) {
    entry->available = true;
    EXPECT_TRUE(record.IsAvailable());
    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    // No fetch was asked for: content already on the device goes straight to a single load.
    EXPECT_EQ(entry->fetch, nullptr);
    EXPECT_EQ(entry->loads, 1);
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_NE(instances[0], nullptr);
}

TEST_F(PooledPrefabBundleTest, AnEntryOnTheDeviceThatFailsToLoadNeverCallsBack) {
    // Reports failure from BeginLoad without calling back, and counts the attempt so that the test
    // can tell a failed load from one never tried.
    struct UnreadableEntry : ScriptedEntry {
        bool BeginLoad(LoadedCallback) override {
            ++loads;
            return false;
        }
    };
    auto unreadable = std::make_shared<UnreadableEntry>();
    unreadable->set_Kind(game::ContentKind::Bundle);
    unreadable->set_Name(record.get_Path());
    unreadable->set_AssetName(record.get_Path());
    unreadable->available = true;
    // A new catalogue replaces the one from set-up, whose entry has the same name.
    catalog = std::make_shared<game::ContentCatalog>();
    catalog->Register(unreadable);
    game::ContentLoader::set_Catalog(catalog);

    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    EXPECT_EQ(unreadable->loads, 1);
    EXPECT_TRUE(instances.empty());
    EXPECT_FALSE(record.get_IsLoaded());
}

TEST_F(PooledPrefabBundleTest, ARequestDuringTheDownloadJoinsItAndAnswersAtOnce) {
    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    // Puts a request on the entry by hand, which marks the download as running when the second
    // call looks at it.
    entry->set_Request(std::make_shared<game::ContentRequest>(entry->get_AssetName(), "",
                                                               game::ContentRequestKind::Download, "", 0, 0));
    EXPECT_TRUE(record.RequestInstance(Collect(), nullptr));
    ASSERT_EQ(instances.size(), 1u);  // the joining request
    EndDownload(game::ContentRequestStatus::Ok);
    // The first request's callback was still held by the entry and is answered only now, which
    // brings the count from 1 to 2.
    EXPECT_EQ(instances.size(), 2u);
}

}  // namespace
