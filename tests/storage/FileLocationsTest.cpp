#include "storage/FileLocations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/TempDataFolder.h"
#include "content/ContentStore.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "platform/DeviceLocale.h"
#include "services/NativeUtilities.h"
#include "storage/ConfigKeys.h"

namespace {

using game::ConfigKeys;
using game::FileLocations;

class FileLocationsTest : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void TearDown() override {
        engine::Application::set_systemLanguage(engine::SystemLanguage::English);
        platform::DeviceLocale::SetPreferredLanguageOverride(std::nullopt);
        Restart();
    }
    static void Restart() {
        FileLocations::ResetCache();
        game::NativeUtilities::ResetCache();
    }
    TempDataFolder folder;
};

TEST_F(FileLocationsTest, URLsCarryTheApplicationIdentityUnderTheHostBase) {
    const std::string identity = ConfigKeys::get_AppName() + "/" + ConfigKeys::get_AppVersion() + "/" +
                                 ConfigKeys::get_PlatformTag() + "/";
    EXPECT_EQ(FileLocations::get_ServiceUrl(), FileLocations::get_HostBase() + identity + "content/");
    EXPECT_EQ(FileLocations::get_ContentUrl(), FileLocations::get_ServiceUrl());
    EXPECT_EQ(FileLocations::get_DataUrl1(), FileLocations::get_HostBase() + identity + "settings/");
    EXPECT_EQ(FileLocations::get_DataUrl2(), FileLocations::get_HostBase() + identity + "content/");
    EXPECT_EQ(FileLocations::get_DataUrl3(), FileLocations::get_HostBase() + identity + "data/");
}

TEST_F(FileLocationsTest, TheSixthContentLanguageTakesOnlyTheContentUrlToTheAlternativeHost) {
    // The device's language, on the device and elsewhere.
    engine::Application::set_systemLanguage(engine::SystemLanguage::ChineseSimplified);
    platform::DeviceLocale::SetPreferredLanguageOverride("zh-Hans");
    ASSERT_EQ(game::NativeUtilities::GetLanguageCode(), ConfigKeys::get_ContentLanguages()[5]);
    EXPECT_EQ(FileLocations::get_ContentUrl().rfind(FileLocations::get_AlternativeHost(), 0), 0u);
    EXPECT_EQ(FileLocations::get_ServiceUrl().rfind(FileLocations::get_HostBase(), 0), 0u);
    EXPECT_EQ(FileLocations::get_DataUrl1().rfind(FileLocations::get_HostBase(), 0), 0u);

    FileLocations::set_AlternativeHost("https://mirror.example/");
    EXPECT_EQ(FileLocations::get_ContentUrl().rfind("https://mirror.example/", 0), 0u);
}

TEST_F(FileLocationsTest, AUrlAndAPathBelowItAreJoinedWithExactlyOneSlash) {
    const struct {
        const char* base;
        const char* path;
        const char* url;
    } cases[] = {
        {"http://host/path/", "file.txt", "http://host/path/file.txt"},
        {"http://host/path", "file.txt", "http://host/path/file.txt"},
        {"http://host/path//", "/file.txt", "http://host/path/file.txt"},
        {"http://host", "v7/list.txt", "http://host/v7/list.txt"},
        {"http://host/path", "", "http://host/path/"},
        {"", "file.txt", "file.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.path);
        EXPECT_EQ(FileLocations::JoinUrl(c.base, c.path), c.url);
    }
}

TEST_F(FileLocationsTest, TheContentServerRootIsKeptWithOneFinalSlash) {
    for (const char* given : {"http://host/path/", "http://host/path", "http://host/path//"}) {
        SCOPED_TRACE(given);
        FileLocations::set_ContentServerUrl(given);
        EXPECT_TRUE(FileLocations::get_HasContentServer());
        EXPECT_EQ(FileLocations::get_ContentServerRoot(), "http://host/path/");
        EXPECT_EQ(FileLocations::ContentServerFile(FileLocations::get_ContentVersionFile()),
                  "http://host/path/" + FileLocations::get_ContentVersionFile());
    }
    FileLocations::set_ContentServerUrl("");
    EXPECT_FALSE(FileLocations::get_HasContentServer());
    EXPECT_TRUE(FileLocations::get_ContentServerRoot().ends_with(".com/")) << FileLocations::get_ContentServerRoot();
}

TEST_F(FileLocationsTest, ANewVersionIsOneTheContentCacheWasNotFilledBy) {
    EXPECT_TRUE(FileLocations::IsNewVersion());
    engine::PlayerPrefs::SetString(game::ContentStore::get_VersionPrefsKey(), "0.9");
    EXPECT_TRUE(FileLocations::IsNewVersion());
    engine::PlayerPrefs::SetString(game::ContentStore::get_VersionPrefsKey(), ConfigKeys::get_AppVersion());
    EXPECT_FALSE(FileLocations::IsNewVersion());
}

TEST_F(FileLocationsTest, TheDataFolderStaysInsideTheDataFolderWhateverItsParentsAreCalled) {
    namespace fs = std::filesystem;
    const std::string parent = folder.get_path() + "/Documents/inner";
    fs::create_directories(parent);
    engine::ApplicationSettings settings;
    settings.dataFolder = parent;
    engine::Application::Configure(settings);
    EXPECT_EQ(FileLocations::get_DataFolder(), parent + "/Library/Data");
}

}  // namespace
