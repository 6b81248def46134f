#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempAssets.h"
#include "content/BuildStamp.h"
#include "content/ContentUtility.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/SystemLanguage.h"
#include "platform/DeviceLocale.h"
#include "services/NativeUtilities.h"
#include "storage/FileLocations.h"

using game::ContentUtility;

namespace {

namespace fs = std::filesystem;

class ContentUtilityTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = (fs::path(assets.get_path()) / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TempAssets assets;
};

}  // namespace

TEST_F(ContentUtilityTest, BundlePathsLieInTheStreamingBundleFolder) {
    const std::string folder = engine::Application::get_streamingAssetsPath() + "/Bundles";
    EXPECT_EQ(ContentUtility::GetStreamingBundleFolder(), folder);
    const struct {
        const char* name;
        const char* variant;
        bool asUrl;
        std::string expected;
    } cases[] = {
        {"rifle", "", false, folder + "/rifle"},
        {"rifle", "hd", false, folder + "/hd/rifle"},
        {"rifle", "hd", true, "file://" + folder + "/hd/rifle"},
        {"rifle", "", true, "file://" + folder + "/rifle"},
        {"x", "file://already", true, folder + "/file://already/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ContentUtility::GetBundlePath(c.name, c.variant, c.asUrl), c.expected);
    }
    EXPECT_EQ(ContentUtility::GetBundleUrl("rifle", ""), "file://" + folder + "/rifle");
    EXPECT_EQ(ContentUtility::JoinPath("a", "b"), "a/b");
}

TEST_F(ContentUtilityTest, DigestsAreMd5InHexOrBase64) {
    EXPECT_EQ(ContentUtility::GetTextDigest("abc", false), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ContentUtility::GetTextDigest("abc", true), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(ContentUtility::GetTextDigest("", false), "");
    EXPECT_EQ(ContentUtility::GetTextDigest("\xc3\xa9t\xc3\xa9", false).size(), 32u);

    const std::string path = Write("abc.txt", "abc");
    EXPECT_EQ(ContentUtility::GetFileDigest(path, false), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ContentUtility::GetFileDigest(path, true), "kAFQmDzST7DWlj99KOF/cg==");
    EXPECT_EQ(ContentUtility::GetFileDigest(path + ".missing", false), "");
    EXPECT_EQ(ContentUtility::GetFileDigest("", false), "");

    const std::vector<std::uint8_t> bytes = {'a', 'b', 'c'};
    EXPECT_EQ(ContentUtility::GetDigest(bytes, false), "900150983cd24fb0d6963f7d28e17f72");
    // An empty array is still an array: the digest of nothing, unlike the empty text.
    EXPECT_EQ(ContentUtility::GetDigest(std::vector<std::uint8_t>{}, false), "d41d8cd98f00b204e9800998ecf8427e");

    const std::string named = (fs::path(assets.get_path()) / "settings").string();
    EXPECT_EQ(ContentUtility::GetDigestOfNamedFile(named), std::nullopt);
    Write(std::string("settings") + ContentUtility::kNamedFileSuffix, "abc");
    EXPECT_EQ(ContentUtility::GetDigestOfNamedFile(named), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ContentUtility::GetDigestOfNamedFile(""), std::nullopt);
}

TEST_F(ContentUtilityTest, FilesEqualComparesLengthAndEveryByte) {
    const std::string a = Write("a.bin", "content-1");
    const std::string same = Write("same.bin", "content-1");
    const std::string differs = Write("differs.bin", "content-2");
    const std::string longer = Write("longer.bin", "content-10");
    EXPECT_TRUE(ContentUtility::FilesEqual(a, same));
    EXPECT_FALSE(ContentUtility::FilesEqual(a, differs));
    EXPECT_FALSE(ContentUtility::FilesEqual(a, longer));
    const std::string missing = a + ".missing";
    EXPECT_TRUE(ContentUtility::FilesEqual(missing, missing)) << "equal texts are equal without opening";
    EXPECT_THROW((void)ContentUtility::FilesEqual(a, missing), engine::IOException);
}

TEST_F(ContentUtilityTest, CopyReplacesAndDeleteIgnoresMissingFiles) {
    const std::string source = Write("source.txt", "new");
    const std::string target = Write("target.txt", "old and longer");
    ContentUtility::CopyFile(source, target);
    EXPECT_TRUE(ContentUtility::FilesEqual(source, target));
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::replace);
    ContentUtility::DeleteFileIfExists(target);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_NO_THROW(ContentUtility::DeleteFileIfExists(target));
}

TEST_F(ContentUtilityTest, NamesAndSafeNames) {
    EXPECT_TRUE(ContentUtility::NamesEqual("", ""));
    EXPECT_FALSE(ContentUtility::NamesEqual("a", ""));
    EXPECT_FALSE(ContentUtility::NamesEqual("", "a"));
    EXPECT_TRUE(ContentUtility::NamesEqual("Rifle", "Rifle"));
    EXPECT_FALSE(ContentUtility::NamesEqual("Rifle", "rifle"));
    EXPECT_EQ(ContentUtility::ToSafeName("a/b c@d\\e.f"), "a_b_c_d_e.f");
    EXPECT_EQ(ContentUtility::ToSafeName(""), "");
}

TEST_F(ContentUtilityTest, TheContentLanguageIsTheDeviceLanguageWhenSupported) {
    // The device's language, on the device (its preferred language) and elsewhere (the engine's).
    const struct {
        engine::SystemLanguage language;
        const char* preferred;
        const char* expected;
    } cases[] = {
        {engine::SystemLanguage::French, "fr-FR", "fr"},
        {engine::SystemLanguage::Afrikaans, "af-ZA", "en"},
        {engine::SystemLanguage::English, "en-US", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::Application::set_systemLanguage(c.language);
        platform::DeviceLocale::SetPreferredLanguageOverride(c.preferred);
        game::NativeUtilities::ResetCache();
        EXPECT_EQ(ContentUtility::GetContentLanguage(), c.expected);
    }
    engine::Application::set_systemLanguage(engine::SystemLanguage::English);
    platform::DeviceLocale::SetPreferredLanguageOverride(std::nullopt);
    game::NativeUtilities::ResetCache();
}

TEST_F(ContentUtilityTest, BuildStampHoldsTwoLines) {
    std::string first = "stale";
    std::string second = "stale";
    game::BuildStamp::Read(first, second);
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, "");
    game::BuildStamp::Write("build 42", "2026-12-19");
    game::BuildStamp::Read(first, second);
    EXPECT_EQ(first, "build 42");
    EXPECT_EQ(second, "2026-12-19");
    std::ofstream(game::BuildStamp::GetPath(), std::ios::binary) << "only one";
    game::BuildStamp::Read(first, second);
    EXPECT_EQ(first, "only one");
    EXPECT_EQ(second, "");
}

TEST_F(ContentUtilityTest, ProjectPathsLieInTheToolFoldersAboveTheDataFolder) {
    // The data folder is the assets folder, whose last part is longer than five characters.
    const std::string project = fs::path(assets.get_path()).parent_path().string();
    EXPECT_EQ(ContentUtility::GetProjectFolder(), project);
    EXPECT_EQ(game::FileLocations::get_ToolFolderName(), "ContentTools/");
    EXPECT_EQ(ContentUtility::GetProjectPathA(), project + "/Build/ContentTools/");
    EXPECT_EQ(ContentUtility::GetProjectPathB(), project + "/Library/ContentTools/");
}
