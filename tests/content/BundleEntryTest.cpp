/*
 * Checks how a bundle entry opens its asset bundle, lends the assets to the static content loader
 * and gives them back. The fixture registers one entry in a catalogue, and its bundle file does
 * not exist until a test writes it. Data goes from the file through BeginLoad into the bundle the
 * entry holds, and from there to ContentLoader::Load by asset path. The loader's mode and
 * catalogue and the set of open bundles belong to the whole process, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "common/ByteFiles.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleWriter.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"

namespace game {
namespace {

class BundleEntryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
        ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
        catalog = std::make_shared<ContentCatalog>();
        ContentLoader::set_Catalog(catalog);
        entry = std::make_shared<BundleEntry>();
        entry->set_Kind(ContentKind::Bundle);
        entry->set_Name("models");
        entry->set_LocalPath(dataFolder->get_path() + "/models");
        // The listed path ties Models/Crate to this entry. WriteBundle stores its asset under the
        // same path, so the two must change together.
        catalog->RegisterBundle(entry, {"Models/Crate"});
    }
    void TearDown() override {
        // Closes what a test left open while the engine still stands; the open-bundle counts below
        // are process-wide and would include leftovers.
        engine::AssetBundle::UnloadAllAssetBundles(true);
        ContentLoader::set_Catalog(nullptr);
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        EngineFixture::TearDown();
    }
    void WriteBundle() const {
        engine::AssetBundleWriter::Write(entry->get_LocalPath(), {{"Models/Crate", "engine.TextAsset", "a crate"}},
                                         false);
    }

    std::shared_ptr<ContentCatalog> catalog;
    std::shared_ptr<BundleEntry> entry;
};

TEST_F(BundleEntryTest, OpensItsBundleOnceAndServesTheLoadersAssetsUntilReleased) {
    WriteBundle();
    // The file is already on disk, so null shows that Load does not open an entry's bundle by
    // itself.
    EXPECT_EQ(ContentLoader::Load("Models/Crate", nullptr, 0), nullptr) << "not loaded: nothing, no fallback";
    int loaded = 0;
    EXPECT_TRUE(entry->BeginLoad([&](ContentEntry&) { ++loaded; }));
    // The callback has run by the time BeginLoad returns, so no engine step is needed in between.
    EXPECT_EQ(loaded, 1);
    ASSERT_NE(entry->get_Bundle(), nullptr);
    EXPECT_FALSE(entry->BeginLoad({})) << "already loaded";
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u);

    const auto* crate = dynamic_cast<engine::TextAsset*>(ContentLoader::Load("Models/Crate", nullptr, 0));
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->get_text(), "a crate");
    EXPECT_EQ(ContentLoader::Load("Models/Crate", &engine::TypeRegistry::Get<engine::TextAsset>(), 0), crate);

    // Taken before the release, because the bundle is asked afterwards whether it is still alive.
    engine::AssetBundle* bundle = entry->get_Bundle();
    EXPECT_TRUE(entry->Release(true));
    EXPECT_FALSE(bundle->IsAlive());
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_EQ(engine::AssetBundle::GetAllLoadedAssetBundles().size(), 0u);
    EXPECT_FALSE(entry->Release(true));
}

TEST_F(BundleEntryTest, ABundleUnloadedElsewhereLeavesTheEntryNotLoaded) {
    WriteBundle();
    ASSERT_TRUE(entry->BeginLoad({}));
    // The entry is not told of this, so it has to notice that its bundle is gone.
    entry->get_Bundle()->Unload(true);
    EXPECT_EQ(ContentLoader::Load("Models/Crate", nullptr, 0), nullptr);
    EXPECT_FALSE(entry->get_IsLoaded());
}

TEST_F(BundleEntryTest, ACorruptBundleFileIsRefused) {
    // The file exists, so the refusal comes from its content and not from a missing file.
    WriteFile(entry->get_LocalPath(), {'M', 'K', 'S', 'B', 'N', 'D', 'L', 0x1a, 1, 0});
    LogCapture log;
    int loaded = 0;
    EXPECT_FALSE(entry->BeginLoad([&](ContentEntry&) { ++loaded; }));
    // A refused load never calls back; the caller learns of it from the return value alone.
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_GE(log.Count(engine::LogType::Error), 1) << log.Dump();
}

}  // namespace
}  // namespace game
