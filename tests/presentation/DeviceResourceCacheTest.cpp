/*
 * Checks a cache that shares loaded resources by name, counts their uses and unloads them with the
 * last release. Names go through ResourceVariantLoader, which strips the extension and hands the
 * path to a replaceable provider, while a registry holds shared entries that can also be reached
 * directly. A counting provider makes loads and unloads visible, and temporary asset files supply
 * the content. The cache is static, so both fixtures reset it before and after a test.
 */
#include "presentation/DeviceResourceCache.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"

namespace {

using game::DeviceResourceCache;

class DeviceResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceResourceCache::Reset();
        assets.WriteResource("Icons/Deer", "deer icon");
    }
    void TearDown() override { DeviceResourceCache::Reset(); }

    // As a member it is destroyed after TearDown, so the files still exist while the cache is
    // being reset.
    TempAssets assets;
};

TEST_F(DeviceResourceCacheTest, ResourcePathsDropTheFileExtensionOnly) {
    struct Case {
        const char* name;
        const char* path;
    };
    // A dot starts an extension only in the last path segment and with text on both sides:
    // "Icons.v2/Deer", ".hidden" and "Deer." stay whole, and "Deer.tar.gz" loses just ".gz".
    // Doubled slashes also shrink to one, so "UI//Icons/Deer.png" gives "UI/Icons/Deer".
    const Case cases[] = {
        {"Icons/Deer.png", "Icons/Deer"}, {"Deer.png", "Deer"},         {"Icons/Deer", "Icons/Deer"},
        {"Icons.v2/Deer", "Icons.v2/Deer"}, {"Icons/.hidden", "Icons/.hidden"}, {"", ""},
        {"Icons/Deer.", "Icons/Deer."},     {"Deer.", "Deer."},                 {"Icons.v2/Deer.png", "Icons.v2/Deer"},
        {"Icons//Deer.png", "Icons/Deer"},  {"Deer.tar.gz", "Deer.tar"},       {"UI//Icons/Deer.png", "UI/Icons/Deer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::ResourceVariantLoader::ResolvePath(c.name), c.path);
    }
}

TEST_F(DeviceResourceCacheTest, TheLastReleaseDropsTheEntry) {
    EXPECT_EQ(DeviceResourceCache::Get("Icons/Deer.png"), nullptr) << "Get loads nothing";
    game::DeviceResourceEntry* first = DeviceResourceCache::Acquire("Icons/Deer.png");
    ASSERT_NE(first, nullptr);
    auto* text = dynamic_cast<engine::TextAsset*>(first->get_Asset());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get_text(), "deer icon");
    // A second Acquire returns the same entry and raises its count to 2, so two releases are
    // needed: the first leaves one use, the second removes the entry. The pointer isn't used after
    // that.
    EXPECT_EQ(DeviceResourceCache::Acquire("Icons/Deer.png"), first);
    EXPECT_EQ(first->get_UseCount(), 2);

    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_TRUE(DeviceResourceCache::Contains("Icons/Deer.png"));
    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_FALSE(DeviceResourceCache::Contains("Icons/Deer.png"));
    // An empty name yields no entry, so a caller has to check the result before using it.
    EXPECT_EQ(DeviceResourceCache::Acquire(""), nullptr);
}

TEST_F(DeviceResourceCacheTest, ALevelReleaseKeepsWhatALowerLevelAcquired) {
    (void)DeviceResourceCache::Acquire("Icons/Deer.png", 2);
    (void)DeviceResourceCache::Acquire("Icons/Deer.png", 0);
    (void)DeviceResourceCache::Acquire("Icons/Missing.png", 1);
    EXPECT_EQ(DeviceResourceCache::FindEntry("Icons/Missing.png"), nullptr) << "a missing resource is cached as null";
    // The deer entry was acquired at level 2 and then at 0, and the lower level protects it from
    // this release although the higher one came first. The missing one, held at level 1 itself,
    // goes.
    DeviceResourceCache::ReleaseLevel(1);
    EXPECT_TRUE(DeviceResourceCache::Contains("Icons/Deer.png"));
    EXPECT_FALSE(DeviceResourceCache::Contains("Icons/Missing.png"));
}

}  // namespace

namespace {

// Counts the loads and unloads that reach it.
class CountingProvider final : public game::IResourceProvider {
public:
    engine::Object* Load(const std::string& path) override {
        ++loads;
        lastPath = path;
        return engine::Resources::Load(path);
    }
    // Forwards to the untyped overload, so a load is counted once whichever one is called; the
    // requested type is ignored.
    engine::Object* Load(const std::string& path, const engine::TypeInfo*) override { return Load(path); }
    void Initialize() override { ++initialized; }
    void Shutdown() override { ++shutdowns; }
    // Only counts. The asset stays loaded in the engine, so a test sees the request to unload and
    // not its effect.
    void Unload(engine::Object*) override { ++unloads; }
    int loads = 0, unloads = 0, initialized = 0, shutdowns = 0;
    std::string lastPath;
};

TEST_F(DeviceResourceCacheTest, SharedEntriesUnloadOnceAndMissingOnesAreTriedAgain) {
    // The test keeps its own share, so the counters can still be read after the loader has let go
    // of the provider.
    auto provider = std::make_shared<CountingProvider>();
    game::ResourceVariantLoader::SetProvider(provider);
    game::ResourceVariantLoader::SetProvider(provider);
    EXPECT_EQ(provider->initialized, 2) << "set again, the provider is initialised again";

    (void)DeviceResourceCache::Acquire("Icons/Deer.png");
    (void)DeviceResourceCache::Acquire("Icons/Deer.png");
    EXPECT_EQ(provider->loads, 1);
    // The provider receives the resolved path, already without its extension, while the cache is
    // addressed by the full name.
    EXPECT_EQ(provider->lastPath, "Icons/Deer");
    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_EQ(provider->unloads, 0) << "one use is left";
    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_EQ(provider->unloads, 1);

    // A missing resource is cached as null and loaded again on the next request.
    (void)DeviceResourceCache::Acquire("Icons/Missing.png");
    DeviceResourceCache::Release("Icons/Missing.png");
    (void)DeviceResourceCache::Acquire("Icons/Missing.png");
    // One load for the deer icon and two for the missing one, because its null result wasn't
    // reused for the second request.
    EXPECT_EQ(provider->loads, 3);

    // Get with a level acquires; without one it loads nothing.
    EXPECT_EQ(DeviceResourceCache::Get("Icons/Other.png"), nullptr);
    EXPECT_EQ(provider->loads, 3);
    // The fixture never wrote this resource, yet an entry comes back, so a non-null entry doesn't
    // prove that an asset was found.
    ASSERT_NE(DeviceResourceCache::Get("Icons/Other.png", 2), nullptr);
    EXPECT_EQ(DeviceResourceCache::Get("Icons/Other.png")->get_Level(), 2);

    // A release of a name never acquired still unloads a live registry entry.
    const std::shared_ptr<game::DeviceResourceEntry> live = game::DeviceResourceRegistry::GetOrLoad("Icons/Deer.png");
    ASSERT_NE(live->get_Asset(), nullptr);
    // The entry was loaded straight through the registry, after the cache had dropped its own.
    // Release still unloads it and takes it out of the registry, even though the shared pointer
    // keeps the entry object alive.
    DeviceResourceCache::Release("Icons/Deer.png");
    EXPECT_EQ(provider->unloads, 2);
    EXPECT_EQ(game::DeviceResourceRegistry::Find("Icons/Deer.png"), nullptr);

    game::ResourceVariantLoader::SetProvider(nullptr);
    // One shutdown stands against two initialisations, so a provider can't count on the two calls
    // being paired.
    EXPECT_EQ(provider->shutdowns, 1);
}

}  // namespace

namespace {

TEST_F(DeviceResourceCacheTest, AHeldEntryWhoseAssetWasDestroyedLoadsAgain) {
    game::DeviceResourceEntry* entry = DeviceResourceCache::Acquire("Icons/Deer.png");
    ASSERT_NE(entry->get_Asset(), nullptr);
    engine::Resources::UnloadAll();  // the asset goes behind the cache's back
    EXPECT_EQ(entry->get_Asset(), nullptr);
    // The same entry is filled again instead of being replaced, so earlier holders see the
    // reloaded asset through the pointer they have. The call also counts as a use, which makes 2.
    EXPECT_EQ(DeviceResourceCache::Acquire("Icons/Deer.png"), entry);
    EXPECT_NE(entry->get_Asset(), nullptr) << "a held entry without its asset is loaded again";
    EXPECT_EQ(entry->get_UseCount(), 2);
}

}  // namespace

namespace {

// Game objects need an engine.
class DeviceResourceUnloadTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        DeviceResourceCache::Reset();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Icons/Deer", "deer icon");
        assets->Write("Resources/Props/Crate.prefab.json", PrefabJson("Crate", true, 0.0f));
    }
    // The cache is emptied while the engine is still running, and the asset files go last, after
    // whatever might still read them.
    void TearDown() override {
        DeviceResourceCache::Reset();
        EngineFixture::TearDown();
        assets.reset();
    }

    std::unique_ptr<TempAssets> assets;
};

TEST_F(DeviceResourceUnloadTest, OnlyWithoutAProviderDoesUnloadDropTheAssetAndNeverAGameObject) {
    // These references don't keep the objects alive. They turn null on destruction, which is how
    // the test sees whether an unload took effect.
    const engine::Ref<engine::Object> icon = game::ResourceVariantLoader::Load("Icons/Deer.png");
    const engine::Ref<engine::Object> crate = game::ResourceVariantLoader::Load("Props/Crate.prefab");
    ASSERT_NE(icon.get(), nullptr);
    ASSERT_NE(dynamic_cast<engine::GameObject*>(crate.get()), nullptr);

    game::ResourceVariantLoader::Unload(icon.get());  // the default provider unloads nothing
    // Getting the same object back shows that the asset stayed loaded; a fresh read would have
    // made a new one.
    EXPECT_EQ(game::ResourceVariantLoader::Load("Icons/Deer.png"), icon.get());

    // Loading goes on working without a provider, as the calls below rely on. What changes is that
    // Unload now destroys an asset, unless it is a game object.
    game::ResourceVariantLoader::SetProvider(nullptr);
    game::ResourceVariantLoader::Unload(crate.get());
    EXPECT_EQ(game::ResourceVariantLoader::Load("Props/Crate.prefab"), crate.get()) << "a game object stays";
    game::ResourceVariantLoader::Unload(icon.get());
    EXPECT_EQ(icon.get(), nullptr) << "the engine's unload destroyed the cached asset";
    EXPECT_NE(game::ResourceVariantLoader::Load("Icons/Deer.png"), nullptr) << "and the next load reads it again";
}

}  // namespace
