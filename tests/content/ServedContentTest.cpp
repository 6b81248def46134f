#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/AssetCacheList.h"
#include "content/BundleList.h"
#include "content/CachedDataFileSingleton.h"
#include "content/ContentFolderDataFile.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentUtility.h"
#include "debug/GameSettings.h"
#include "engine/AssetBundleFormat.h"
#include "missions/CompletionWindowFile.h"
#include "missions/EventDataFile.h"
#include "presentation/ViewEffectsManager.h"
#include "services/CompressionUtil.h"
#include "storage/FileLocations.h"
#include "storage/StartupRequirementsFile.h"
#include "vromi/VromiSettings.h"

namespace {

namespace fs = std::filesystem;
using game::AssetCacheList;
using game::BundleList;
using game::FileLocations;

fs::path Served() { return fs::path(ShippedAssetsDir()) / "ContentServer"; }

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ServedVersion() {
    const std::optional<std::string> version =
        AssetCacheList::ReadContentVersion(ReadFile(Served() / FileLocations::get_ContentVersionFile()));
    return version.value_or("");
}

}  // namespace

// What the shipped phone's content server answers with is the shipped content:
// the probe lets the client go on, the version names a folder holding the list,
// and every listed file is there with the list's checksum.
TEST(ServedContent, TheProbeAndVersionFileLeadToTheBundleList) {
    EXPECT_FALSE(AssetCacheList::IsHaltAnswer(ReadFile(Served() / FileLocations::get_ServerProbeFile())));
    const std::string version = ServedVersion();
    ASSERT_FALSE(version.empty()) << "the version file does not read as a version";
    EXPECT_TRUE(fs::is_regular_file(Served() / version / FileLocations::get_BundleListFile()));
}

TEST(ServedContent, EveryListedFileIsServedWithItsChecksumAndTheDataFilesAreTheShippedOnes) {
    const fs::path folder = Served() / ServedVersion();
    const BundleList list = BundleList::LoadFromFile((folder / FileLocations::get_BundleListFile()).string());
    ASSERT_GT(list.get_Count(), 0);
    int dataFiles = 0;
    for (const BundleList::EntryPtr& entry : list.get_Entries()) {
        const std::string variantFile = entry->GetFileName();
        const fs::path file = variantFile.empty() ? folder / entry->name : folder / variantFile / entry->name;
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(game::ContentUtility::GetFileDigest(file.string(), false), entry->checksum) << file;
        if (AssetCacheList::IsPlainDataFile(entry->name)) {
            ++dataFiles;
            // The downloads land where the content store reads them: the language's folder.
            EXPECT_EQ(entry->variant, "en") << entry->name;
            EXPECT_EQ(ReadFile(file),
                      ReadFile(fs::path(ShippedAssetsDir()) / "StreamingAssets" / "Content" / "en" / entry->name))
                << entry->name;
        }
    }
    EXPECT_EQ(dataFiles, 4);
}

TEST(ServedContent, TheServedAndShippedBundlesAreTheOneTheBuildMakesOfItsSources) {
    const fs::path built = fs::path(BuiltBundlesDir()) / "Sample.bundle";
    ASSERT_TRUE(fs::is_regular_file(built)) << built;
    // The shipped copy in the streaming bundle folder is what the loader reads when the cache has none.
    for (const fs::path& copy : {Served() / ServedVersion() / "Sample.bundle",
                                 fs::path(ShippedAssetsDir()) / "StreamingAssets" / "Bundles" / "Sample.bundle"}) {
        SCOPED_TRACE(copy.string());
        EXPECT_EQ(ReadFile(copy), ReadFile(built)) << "copy the build's bundle of assets/BundleSources/Sample";
    }
    // The rewards screen the bundle carries is the one the game's resources hold.
    EXPECT_EQ(ReadFile(fs::path(ShippedAssetsDir()) / "BundleSources" / "Sample" / "UI" / "RewardSummary.prefab.json"),
              ReadFile(fs::path(ShippedAssetsDir()) / "Resources" / "UI" / "RewardSummary.prefab.json"));
}

// The cached data-file holders take a downloaded or cached copy only when its
// header carries their tag and this version: the shipped files (and the served
// copies of them) carry it, so a changed server copy can replace them.
TEST(ServedContent, TheShippedFilesOfTheCachedDataHoldersCarryThisVersionsHeader) {
    for (const char* name : {game::GameSettings::kFileKey, game::EventDataFile::kFileKey,
                             game::CompletionWindowFileHolder::kFileKey, game::StartupRequirementsFile::kFileKey,
                             game::ContentFolderDataFile::kFileKey}) {
        SCOPED_TRACE(name);
        const fs::path shipped = fs::path(ShippedAssetsDir()) / "StreamingAssets" / name;
        ASSERT_TRUE(fs::is_regular_file(shipped));
        EXPECT_TRUE(game::CachedDataFile::IsValidFile(shipped.string()));
        if (fs::exists(Served() / name)) {
            EXPECT_TRUE(game::CachedDataFile::IsValidFile((Served() / name).string()));
        }
    }
}

TEST(ServedContent, TheServedDataFilesAreTheShippedCopies) {
    for (const char* name : {"completion_windows.txt", "event_data.txt", "scheduled_content.xml",
                             "scheduled_events.xml", "scheduled_mission_values.xml", "scheduled_missions.xml",
                             "scheduled_rewards.xml"}) {
        ASSERT_TRUE(fs::is_regular_file(Served() / name)) << name;
        EXPECT_EQ(ReadFile(Served() / name), ReadFile(fs::path(ShippedAssetsDir()) / "StreamingAssets" / name))
            << name;
    }
}

namespace {

// The file a served bundle inflates to, written into the folder.
fs::path Inflated(const fs::path& packed, const fs::path& folder) {
    const std::string bytes = ReadFile(packed);
    const std::vector<std::uint8_t> plain = game::CompressionUtil::Decompress(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const fs::path path = folder / packed.stem();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(plain.data()),
                                                static_cast<std::streamsize>(plain.size()));
    return path;
}

}  // namespace

// The copy of the catalogue that runs the shipped game in asset-bundle mode is the served one.
TEST(ServedContent, TheShippedCatalogueCopyIsTheServedCatalogue) {
    const std::string served = ReadFile(Served() / FileLocations::get_CatalogFileName());
    ASSERT_FALSE(served.empty());
    EXPECT_EQ(ReadFile(fs::path(ShippedAssetsDir()) / "StreamingAssets" / FileLocations::get_CatalogFileName()), served)
        << "run scripts/content_server.sh";
}

namespace {

// The prefab names (first part name) that the shipped gun model records give.
std::set<std::string> ShippedGunPrefabs(const fs::path& assets) {
    const std::string models = ReadFile(assets / "Resources" / "GameData" / "WeaponModels.xml");
    std::set<std::string> prefabs;
    const std::string open = "<partName1>";
    for (std::size_t at = models.find(open); at != std::string::npos; at = models.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        prefabs.insert(models.substr(start, models.find('<', start) - start));
    }
    return prefabs;
}

}  // namespace

// Each bundle the catalogue lists is served packed where its entry's URL points, inflates to
// the entry's size, and holds its sources byte for byte: the game data documents (all of them),
// one scene each (the canyon's with the canyon missions' own prefabs), the view effects' fade
// table and the prefab of every shipped gun model; the scenes the boot needs and the guns are
// required, the canyon's and the fade table's are not.
TEST(ServedContent, TheCataloguesBundlesAreServedAndHoldTheirSourcesAsShipped) {
    TempDataFolder folder;
    const auto catalog = game::ContentCatalog::LoadFile((Served() / FileLocations::get_CatalogFileName()).string());
    ASSERT_NE(catalog, nullptr);
    const fs::path assets(ShippedAssetsDir());
    enum class Holds { GameData, Scene, FadeTable, Guns };
    struct Expected {
        const char* name;
        bool required;
        Holds holds;
    };
    const Expected expected[] = {{"gamedata", false, Holds::GameData},
                                 {"Scene_Forest", true, Holds::Scene},
                                 {"Scene_Range", true, Holds::Scene},
                                 {"Scene_Canyon", false, Holds::Scene},
                                 {"effects", false, Holds::FadeTable},
                                 {"weapons", true, Holds::Guns}};
    const game::ContentCatalog::EntryList& bundles = catalog->GetList(game::ContentKind::Bundle);
    ASSERT_EQ(bundles.size(), std::size(expected));
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        const game::ContentEntry& entry = *bundles[i];
        SCOPED_TRACE(entry.get_Name());
        EXPECT_EQ(entry.get_Name(), expected[i].name);
        EXPECT_EQ(entry.get_Required(), expected[i].required);
        const fs::path packed = Served() / "Bundle" / (entry.get_Name() + "_v001.gz");
        ASSERT_TRUE(fs::is_regular_file(packed)) << "run scripts/content_server.sh";
        EXPECT_EQ(entry.get_DownloadSize(), static_cast<std::int64_t>(fs::file_size(packed)));
        const fs::path bundle = Inflated(packed, folder.get_path());
        EXPECT_EQ(entry.get_Size(), static_cast<std::int64_t>(fs::file_size(bundle)));

        std::set<std::string> held;
        for (const engine::AssetBundleIndexEntry& asset : engine::AssetBundleFormat::ReadIndex(bundle.string()).entries) {
            held.insert(asset.name);
            const bool missionPrefab = asset.name.starts_with("MissionPrefabs/");
            const fs::path source = expected[i].holds == Holds::GameData ? assets / "Resources" / (asset.name + ".xml")
                                    : expected[i].holds == Holds::Scene && !missionPrefab
                                        ? assets / "Scenes" / (asset.name + ".json")
                                        : assets / "Resources" / (asset.name + ".prefab.json");
            EXPECT_EQ(engine::AssetBundleFormat::ReadAsset(bundle.string(), asset), ReadFile(source))
                << asset.name << " is not " << source << ": run scripts/content_server.sh";
        }
        std::set<std::string> mapped;
        for (const auto& [path, index] : catalog->get_DefaultTable())
            if (index == static_cast<int>(i)) mapped.insert(path);
        EXPECT_EQ(mapped, held) << "the catalogue maps every asset of the bundle to it";
        std::set<std::string> sources;
        if (expected[i].holds == Holds::GameData) {
            for (const auto& file : fs::directory_iterator(assets / "Resources" / "GameData"))
                if (file.path().extension() == ".xml") sources.insert("GameData/" + file.path().stem().string());
        } else if (expected[i].holds == Holds::Scene) {
            const std::string scene = entry.get_Name().substr(std::string("Scene_").size());
            sources.insert(scene);
            if (scene == "Canyon")
                for (const auto& file : fs::directory_iterator(assets / "Resources" / "MissionPrefabs" / "canyon"))
                    if (const std::string name = file.path().filename().string(); name.ends_with(".prefab.json"))
                        sources.insert("MissionPrefabs/canyon/" + name.substr(0, name.size() - std::string(".prefab.json").size()));
        } else if (expected[i].holds == Holds::FadeTable) {
            sources.insert(game::ViewEffectsManager::kFadeTablePath);
        } else {
            sources = ShippedGunPrefabs(assets);
        }
        EXPECT_EQ(held, sources) << "run scripts/content_server.sh";
    }
}

// The scheduled events' artwork is served where the game fetches it as a web texture.
TEST(ServedContent, TheScheduledEventsArtworkIsServedAsShipped) {
    const std::string events = ReadFile(Served() / "scheduled_events.xml");
    std::set<std::string> artwork;
    const std::string open = "<artworkPath>";
    for (std::size_t at = events.find(open); at != std::string::npos; at = events.find(open, at + 1)) {
        const std::size_t start = at + open.size();
        artwork.insert(events.substr(start, events.find('<', start) - start));
    }
    ASSERT_FALSE(artwork.empty());
    for (const std::string& path : artwork) {
        ASSERT_TRUE(fs::is_regular_file(Served() / "Texture" / path)) << path;
        EXPECT_EQ(ReadFile(Served() / "Texture" / path), ReadFile(fs::path(ShippedAssetsDir()) / "Resources" / path))
            << path;
    }
}

// The catalogue's audio entries stand under the resource paths of the music clips the game
// plays, required so that the boot fetches them, and are served where their URLs point as the
// shipped clips byte for byte.
TEST(ServedContent, TheCataloguesAudioEntriesServeTheShippedClips) {
    TempDataFolder folder;
    const auto catalog = game::ContentCatalog::LoadFile((Served() / FileLocations::get_CatalogFileName()).string());
    ASSERT_NE(catalog, nullptr);
    const char* const expected[] = {"Audio/Music/Menu", "Audio/Music/ResultSuccess"};
    const game::ContentCatalog::EntryList& audio = catalog->GetList(game::ContentKind::Audio);
    ASSERT_EQ(audio.size(), std::size(expected)) << "run scripts/content_server.sh";
    for (std::size_t i = 0; i < audio.size(); ++i) {
        const game::ContentEntry& entry = *audio[i];
        SCOPED_TRACE(entry.get_Name());
        EXPECT_EQ(entry.get_AssetName(), expected[i]);
        EXPECT_TRUE(entry.get_Required());
        EXPECT_EQ(entry.get_Version(), 1);
        const fs::path source = fs::path(ShippedAssetsDir()) / "Resources" / entry.get_Name();
        const fs::path served = Served() / "Audio" / (std::string(expected[i]) + "_v001" + source.extension().string());
        ASSERT_TRUE(fs::is_regular_file(served)) << "run scripts/content_server.sh";
        EXPECT_EQ(ReadFile(served), ReadFile(source)) << "run scripts/content_server.sh";
        EXPECT_EQ(entry.get_Size(), static_cast<std::int64_t>(fs::file_size(source)));
    }
}

// The UI framework's settings are served as a required text entry under the name the boot's
// settings reload looks up: a copy of the shipped settings, where the entry's URL points.
TEST(ServedContent, TheFrameworkSettingsAreARequiredTextEntryThatIsTheShippedFile) {
    TempDataFolder folder;  // the entries' cache paths lie below it
    const auto catalog = game::ContentCatalog::LoadFile((Served() / FileLocations::get_CatalogFileName()).string());
    ASSERT_NE(catalog, nullptr);
    const game::ContentCatalog::EntryList& texts = catalog->GetList(game::ContentKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const auto& entry = texts.front();
    EXPECT_EQ(catalog->Find(game::ContentKind::Text, std::string(game::VromiSettings::SettingsEntryName)), entry);
    EXPECT_EQ(entry->get_Name(), std::string(game::VromiSettings::SettingsEntryName) + ".txt");
    EXPECT_EQ(entry->get_Version(), 1);
    EXPECT_TRUE(entry->get_Required());
    const fs::path shipped = fs::path(ShippedAssetsDir()) / "Resources" / "Vromi" / "VromiSettings.txt";
    const fs::path served = Served() / "Text" / "Vromi" / "VromiSettings_v001.txt";
    ASSERT_TRUE(fs::is_regular_file(served)) << "run scripts/content_server.sh";
    EXPECT_EQ(ReadFile(served), ReadFile(shipped)) << "run scripts/content_server.sh";
    EXPECT_EQ(entry->get_Size(), static_cast<std::int64_t>(fs::file_size(served)));
    EXPECT_EQ(entry->get_DownloadSize(), entry->get_Size());
    EXPECT_TRUE(entry->get_Url().ends_with("/Text/Vromi/VromiSettings_v001.txt")) << entry->get_Url();
}
