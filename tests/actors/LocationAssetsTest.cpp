/*
 * Loads assets that belong to one location, by joining the location's folder and the asset name
 * into a path and asking the content loader for it. The fixture writes files into a temporary
 * asset folder and starts each test with the built-in resources; the last test switches to asset
 * bundles and adds a catalogue. The loader's mode and catalogue are static state shared by all
 * tests, so they are reset on both sides of each one. A load that finds nothing returns null at
 * once.
 */
#include "actors/LocationAssets.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Texture2D.h"
#include "gamedata/LocationDefinition.h"

namespace {

using game::LocationAssets;

// One object without components: enough to load as a GameObject, while a request for a texture at
// the same path gives null.
constexpr const char* kMarkerPrefab = R"({"objects": [{"id": 1, "name": "Marker", "components": []}]})";

// The id is "north" whatever the folder, so a location made with "west" finds nothing in north's
// folder only because the path is built from the folder and not from the id.
std::shared_ptr<game::LocationDefinition> MakeLocation(const std::string& folder) {
    auto location = engine::ScriptableObject::CreateInstance<game::LocationDefinition>();
    location->set_Id("north");
    location->set_AssetFolder(folder);
    return location;
}

class LocationAssetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // Clears what an earlier test may have left in the loader before the mode is chosen.
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    }
    // Undoes SetUp in reverse: the loader drops the catalogue and its state while the temporary
    // files still exist, and the engine goes last.
    void TearDown() override {
        game::ContentLoader::set_Catalog(nullptr);
        game::ContentLoader::Reset();
        game::ContentLoader::ResetLoadingMode();
        assets.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<TempAssets> assets;
};

TEST_F(LocationAssetsTest, ThePathIsTheLocationsFolderAndTheAssetName) {
    EXPECT_EQ(LocationAssets::PathOf(*MakeLocation("north"), "Marker"), "Locations/north/Marker");
    EXPECT_EQ(LocationAssets::PathOf(*MakeLocation(""), "Marker"), "") << "no folder, no assets of its own";
    // Either part being empty empties the whole path, so no half-built one such as
    // "Locations/north/" is ever looked up.
    EXPECT_EQ(LocationAssets::PathOf(*MakeLocation("north"), ""), "");
}

TEST_F(LocationAssetsTest, TheAssetOfTheLocationsFolderLoadsAtOnceAsItsType) {
    assets->Write("Resources/Locations/north/Marker.prefab.json", kMarkerPrefab);
    assets->Write("Resources/Locations/south/Marker.prefab.json", kMarkerPrefab);
    TempAssets::ForgetLoaded();
    // Created before the first load, so the count at the end covers every miss below, the null
    // location included.
    LogCapture log;
    const auto north = MakeLocation("north");
    auto* marker = LocationAssets::Load<engine::GameObject>(north.get(), "Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->get_name(), "Marker");
    EXPECT_EQ(LocationAssets::Load<engine::Texture2D>(north.get(), "Marker"), nullptr) << "not a texture";
    EXPECT_EQ(LocationAssets::Load<engine::GameObject>(north.get(), "Missing"), nullptr);
    // The temporary location lives until the end of the full expression, so the raw pointer stays
    // valid during the call.
    EXPECT_EQ(LocationAssets::Load<engine::GameObject>(MakeLocation("west").get(), "Marker"), nullptr)
        << "another location's folder holds nothing of it";
    EXPECT_EQ(LocationAssets::Load<engine::GameObject>(MakeLocation("").get(), "Marker"), nullptr);
    EXPECT_EQ(LocationAssets::Load<engine::GameObject>(nullptr, "Marker"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// With downloadable content the catalogue's entry of the path comes first and
// the shipped resources serve what it lacks; an entry not yet on the device
// gives nothing at once, and no fetch starts.
TEST_F(LocationAssetsTest, WithDownloadableContentAnAssetNotOnTheDeviceGivesNothing) {
    assets->Write("Resources/Locations/north/Marker.prefab.json", kMarkerPrefab);
    TempAssets::ForgetLoaded();
    // Leaves the built-in mode chosen in SetUp before switching to bundles.
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    auto catalog = std::make_shared<game::ContentCatalog>();
    game::ContentLoader::set_Catalog(catalog);
    // An entry that is registered but has no content on the device, as opposed to Marker, which
    // has no entry at all.
    std::shared_ptr<game::ContentEntry> absent =
        game::ContentEntry::CreateForKind(static_cast<int>(game::ContentKind::Texture));
    absent->set_Kind(game::ContentKind::Texture);
    absent->set_Name("Locations/north/progress_night.png");
    absent->Initialize();
    catalog->Register(absent);
    // A precondition: were the entry available, the null expected for the texture below would
    // prove nothing.
    ASSERT_FALSE(absent->get_IsAvailable());

    const auto north = MakeLocation("north");
    EXPECT_NE(LocationAssets::Load<engine::GameObject>(north.get(), "Marker"), nullptr)
        << "the catalogue has no entry of it: the shipped prefab";
    EXPECT_EQ(LocationAssets::Load<engine::Texture2D>(north.get(), "progress_night"), nullptr);
    // Asking for the texture must leave the entry as it was, neither loaded nor downloading.
    EXPECT_FALSE(absent->get_IsLoaded());
    EXPECT_FALSE(absent->get_IsDownloading());
}

}  // namespace
