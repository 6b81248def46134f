#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::ContentStore;

class ContentStoreTestRecord : public engine::Object {
    static const bool registered;
};
const bool ContentStoreTestRecord::registered = [] {
    engine::TypeRegistry::Register<ContentStoreTestRecord, engine::Object>("ContentStoreTestRecord");
    return true;
}();

class ContentStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = fs::temp_directory_path() / ("marksman-content-" + std::to_string(::getpid()));
        fs::create_directories(assets / "Resources" / "Config");
        folder = std::make_unique<TempDataFolder>(assets.string());
    }
    void TearDown() override {
        ContentStore::Shutdown();
        engine::Resources::UnloadAll();
        folder.reset();
        fs::remove_all(assets);
    }
    void WriteConfig(const std::string& name, const std::string& xml) {
        std::ofstream(assets / "Resources" / "Config" / (name + ".xml")) << xml;
    }

    fs::path assets;
    std::unique_ptr<TempDataFolder> folder;
};

TEST_F(ContentStoreTest, ConfigurationFoldersComeFromResourcesInFileNameOrder) {
    EXPECT_EQ(ContentStore::get_Instance(), nullptr);
    WriteConfig("B_Deploy", "<Configuration><Entry name=\"Key\">deploy</Entry></Configuration>");
    WriteConfig("A_Base",
                "<Configuration><Entry name=\"Key\">base</Entry><Entry name=\"Other\"> spaced </Entry>"
                "</Configuration>");
    ContentStore::Initialize();
    ContentStore* store = ContentStore::get_Instance();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetFolderNames(), (std::vector<std::string>{"A_Base", "B_Deploy"}));
    EXPECT_EQ(store->GetEntryNames("A_Base"), (std::vector<std::string>{"Key", "Other"}));
    EXPECT_EQ(store->LoadEntry("A_Base", "Other"), " spaced ");
    EXPECT_EQ(store->LoadEntry("B_Deploy", "Key"), "deploy");
    EXPECT_EQ(store->LoadEntry("B_Deploy", "Other"), std::nullopt);
    EXPECT_EQ(store->LoadEntry("Missing", "Key"), std::nullopt);
}

TEST_F(ContentStoreTest, AnEntryWithoutANameIsSkippedWithAWarning) {
    LogCapture log;
    ContentStore::InitializeWith({{"Base",
                                   "<Configuration><Entry>lost</Entry><Entry name=\"K\">v</Entry>"
                                   "</Configuration>"}});
    EXPECT_EQ(ContentStore::get_Instance()->GetEntryNames("Base"), std::vector<std::string>{"K"});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'Base'"));
}

// A file in the data folder, to see whether Init wiped it.
fs::path PlantDataFile() {
    const fs::path file = fs::path(game::FileLocations::get_DataFolder()) / "en" / "downloaded.bin";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "kept?";
    return file;
}

TEST_F(ContentStoreTest, InitWipesTheDataFolderWhenTheVersionChangedOrWhenForced) {
    const std::string current = game::ConfigKeys::get_AppVersion();
    const struct {
        const char* name;
        const char* storedVersion;  // null: none stored (a first run)
        bool forceClear;
        bool wiped;
    } cases[] = {
        {"first run", nullptr, false, true},
        {"same version", current.c_str(), false, false},
        {"older version", "0.0.1", false, true},
        {"forced", current.c_str(), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentStore::Shutdown();
        engine::PlayerPrefs::DeleteAll();
        if (c.storedVersion != nullptr) engine::PlayerPrefs::SetString(ContentStore::get_VersionKey(), c.storedVersion);
        const fs::path file = PlantDataFile();
        ContentStore::Init(false, c.forceClear);
        ASSERT_NE(ContentStore::get_Instance(), nullptr);
        EXPECT_EQ(fs::exists(file), !c.wiped);
        EXPECT_EQ(engine::PlayerPrefs::GetString(ContentStore::get_VersionKey()),
                  c.storedVersion != nullptr && !c.wiped ? c.storedVersion : current);
    }
}

TEST_F(ContentStoreTest, InitCopiesTheShippedDataFilesTheDataFolderLacks) {
    const std::string language = game::ContentUtility::GetContentLanguage();
    const std::string name = game::FileLocations::get_ContentStringsFile();
    const fs::path shipped = fs::path(game::FileLocations::get_StreamingContentFolder()) / language / name;
    fs::create_directories(shipped.parent_path());
    std::ofstream(shipped) << "shipped strings";
    ContentStore::Init(false, false);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    std::ifstream copy(fs::path(game::FileLocations::get_DataFolder()) / language / name);
    const std::string text((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "shipped strings");
    fs::remove(shipped);
}

TEST_F(ContentStoreTest, InitOnAReadyStoreChangesNothingEvenWhenForced) {
    ContentStore::Init(false, false);
    ContentStore* first = ContentStore::get_Instance();
    const fs::path file = PlantDataFile();
    ContentStore::Init(true, true);
    EXPECT_EQ(ContentStore::get_Instance(), first);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(ContentStoreTest, ForcingWithoutADataFolderStillRecordsTheVersion) {
    fs::remove_all(game::FileLocations::get_DataFolder());
    engine::PlayerPrefs::SetString(ContentStore::get_VersionKey(), "old");
    ContentStore::Init(false, true);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetString(ContentStore::get_VersionKey()), game::ConfigKeys::get_AppVersion());
}

TEST_F(ContentStoreTest, ResetMakesANewReadyInstanceAndClearInstanceDropsIt) {
    WriteConfig("Base", "<Configuration><Entry name=\"Key\">one</Entry></Configuration>");
    ContentStore::Init(false, false);
    const fs::path file = PlantDataFile();
    WriteConfig("Base", "<Configuration><Entry name=\"Key\">two</Entry></Configuration>");
    engine::Resources::UnloadAll();
    ContentStore::get_Instance()->Reset(true);
    ASSERT_NE(ContentStore::get_Instance(), nullptr);
    EXPECT_EQ(ContentStore::get_Instance()->LoadEntry("Base", "Key"), "two");
    EXPECT_FALSE(fs::exists(file));
    ContentStore::ClearInstance();
    EXPECT_EQ(ContentStore::get_Instance(), nullptr);
    EXPECT_EQ(ContentStore::TryLoad<ContentStoreTestRecord>("A.b"), nullptr);
}

TEST_F(ContentStoreTest, PathsNameTheirFirstTwoParts) {
    const struct {
        const char* path;
        bool named;
        const char* folder;
        const char* name;
    } cases[] = {
        {"a.b", true, "a", "b"}, {"a.b.c", true, "a", "b"}, {"a.", true, "a", ""},
        {"abc", false, "", ""},  {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto address = ContentStore::SplitRecordPath(c.path);
        ASSERT_EQ(address.has_value(), c.named);
        if (!address) continue;
        EXPECT_EQ(address->folder, c.folder);
        EXPECT_EQ(address->name, c.name);
    }
}

}  // namespace
