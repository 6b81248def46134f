/*
 * Checks that the folder named by a content folder data file becomes the folder content is read
 * from. The name reaches the holder's record by waking, from a cached copy or from the shipped
 * file, and applying it changes the folder in FileLocations and the combined path in
 * ContentService. That state is static and outlives a test, so each fixture puts the default back
 * in its teardown, and tests plant a different folder first to prove that a step changed it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/EngineFixture.h"
#include "common/ShippedGameFixture.h"
#include "content/ContentFolderDataFile.h"
#include "content/ContentService.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"
#include "storage/LocalizationManager.h"

namespace {

namespace fs = std::filesystem;
using game::ContentFolderDataFile;
using game::FileLocations;

// The default content folder back, its path taken while the test's data folder is still the
// application's (after, the path would be made in the default data folder).
void RestoreContentFolder() {
    // The cached locations go first, so that the refresh composes the path afresh and not from the
    // folder a test has set.
    FileLocations::ResetCache();
    game::ContentService::RefreshContentPath();
}

// The combined path of a content folder in the current language.
std::string PathOf(const std::string& folder) {
    const std::string& language = game::LocalizationManager::get_Language();
    // With storage path S, language "fr" and folder "Season2" this gives S/fr/Season2; with no
    // language it gives S/Season2, without a doubled slash.
    return FileLocations::get_StoragePath() + "/" + (language.empty() ? "" : language + "/") + folder;
}

class ContentFolderDataFileTest : public EngineFixture {
protected:
    void TearDown() override {
        RestoreContentFolder();
        EngineFixture::TearDown();
    }

    // A valid cached copy of the file naming the folder.
    static void WriteCached(ContentFolderDataFile& holder, const std::string& folder) {
        const fs::path file = holder.get_CachePath();
        // An output stream makes the file but not its parent folders, so these must exist before
        // it is opened.
        fs::create_directories(file.parent_path());
        std::ofstream out(file);
        out << "<datafile>version=" << game::ConfigKeys::get_AppVersion() << "\n";
        game::ContentFolderRecord record;
        record.set_Base64Strings(false);  // the holder's files keep plain text
        record.folderName = folder;
        // The record's text is split into its entries again so that each takes a line of its own
        // as key=value. The stream closes when the helper returns, so a load after it sees the
        // whole file.
        for (const auto& entry : game::Ser::SerializableObject::ParseEntries(record.WriteText(false)))
            out << entry.key << "=" << entry.value << "\n";
    }
};

TEST_F(ContentFolderDataFileTest, WakingAppliesTheDefaultAndALoadAppliesTheFolderItNames) {
    // Set before the holder is fetched, so that the default found below can only have come from
    // its waking.
    FileLocations::SetContentFolder("Elsewhere");
    ContentFolderDataFile* holder = ContentFolderDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->get_FolderName(), game::ContentFolderRecord::kDefaultFolderName);
    EXPECT_EQ(FileLocations::get_ContentFolder(), game::ContentFolderRecord::kDefaultFolderName);
    EXPECT_EQ(holder->get_CheckOption(), 10000);
    WriteCached(*holder, "Season2");
    holder->LoadLocal();
    EXPECT_EQ(holder->get_FolderName(), "Season2");
    EXPECT_EQ(game::ContentService::get_ContentPath(), PathOf("Season2"));
}

TEST_F(ContentFolderDataFileTest, AnEmptyFolderNameChangesNothing) {
    ContentFolderDataFile* holder = ContentFolderDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    // Set after the holder is fetched, because waking applies the default folder and would
    // overwrite this one.
    FileLocations::SetContentFolder("Kept");
    game::ContentService::RefreshContentPath();
    // The name is cleared in the record itself and applied by hand, so no file takes part: Apply
    // has to leave both the folder and the combined path alone.
    holder->get_Record()->folderName.clear();
    holder->Apply();
    EXPECT_EQ(FileLocations::get_ContentFolder(), "Kept");
    EXPECT_EQ(game::ContentService::get_ContentPath(), PathOf("Kept"));
}

TEST_F(ContentFolderDataFileTest, TheCombinedPathHoldsTheLanguageAndIsComposedAgainOnlyForANewFolder) {
    // A copy and not a reference, since the language changes twice below and the old value is
    // needed at the end.
    const std::string language = game::LocalizationManager::get_Language();
    game::LocalizationManager::set_Language("fr");
    FileLocations::SetContentFolder("Season2");
    game::ContentService::RefreshContentPath();
    EXPECT_EQ(game::ContentService::get_ContentPath(), FileLocations::get_StoragePath() + "/fr/Season2");
    // A language change alone keeps the composed path; the next folder takes the new language.
    game::LocalizationManager::set_Language("de");
    EXPECT_EQ(FileLocations::get_ContentPath(), FileLocations::get_StoragePath() + "/fr/Season2");
    FileLocations::SetContentFolder("Season3");
    EXPECT_EQ(FileLocations::get_ContentPath(), FileLocations::get_StoragePath() + "/de/Season3");
    // Reached even when a check above fails, because EXPECT does not leave the test.
    game::LocalizationManager::set_Language(language);
}

class ShippedContentFolderFileTest : public ShippedGameFixture {
protected:
    void TearDown() override {
        RestoreContentFolder();
        ShippedGameFixture::TearDown();
    }
};

TEST_F(ShippedContentFolderFileTest, WithoutACachedCopyTheShippedFileIsReadAndNamesTheContentFolder) {
    ContentFolderDataFile* holder = ContentFolderDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    // Planted after waking, so that "Content" at the end must come from the load and not from the
    // default applied earlier.
    FileLocations::SetContentFolder("Elsewhere");
    // Filled by the Loaded callback, it tells which file was read. The lambda holds a reference to
    // this local.
    std::string loadedPath;
    (void)holder->add_Loaded([&loadedPath](const std::string& path) { loadedPath = path; });
    holder->LoadLocal();
    EXPECT_EQ(loadedPath, holder->get_ShippedPath());
    EXPECT_TRUE(holder->get_HasData());
    EXPECT_EQ(holder->get_FolderName(), "Content");
    EXPECT_EQ(game::ContentService::get_ContentPath(), PathOf("Content"));
}

}  // namespace
