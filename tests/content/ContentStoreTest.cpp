#include "content/ContentStore.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;
using game::ContentStore;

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
    ContentStore::InitializeWith({{"Base", "<Configuration><Entry>lost</Entry><Entry name=\"K\">v</Entry>"
                                           "</Configuration>"}});
    EXPECT_EQ(ContentStore::get_Instance()->GetEntryNames("Base"), std::vector<std::string>{"K"});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'Base'"));
}

}  // namespace
