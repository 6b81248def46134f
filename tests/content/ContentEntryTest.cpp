/*
 * Checks what content entries share whatever their kind: names, URLs, local paths, shipped files,
 * use counting and the text form, with text entries standing for loading and release. Make sets an
 * entry's properties and then initializes it, and the tests compare the paths it derives or put a
 * file there and load it. The server root and the use counts are global, so the fixture sets them
 * up before a test and puts them back afterwards. A new root is always set first and then
 * refreshed in the request manager, since the URLs are built from the root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/BundleEntry.h"
#include "content/ContentEntry.h"
#include "content/ContentRequestManager.h"
#include "content/TextEntry.h"
#include "engine/Application.h"
#include "storage/FileLocations.h"

using game::ContentEntry;
using game::ContentKind;

namespace {

namespace fs = std::filesystem;

// Needs no stepping engine: text entries finish loading inside the call.
class ContentEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The .test domain is reserved and names no real host; the tests compare URLs as text.
        // Refreshing comes second, so the manager picks up the value just set.
        game::FileLocations::set_ContentServerUrl("http://server.test/");
        game::ContentRequestManager::RefreshServerRoot();
        ContentEntry::ClearUseCounts();
    }
    void TearDown() override {
        ContentEntry::ClearUseCounts();
        // Clears the root and refreshes again, so tests that run later in the same process do not
        // build URLs on this server.
        game::FileLocations::set_ContentServerUrl("");
        game::ContentRequestManager::RefreshServerRoot();
    }

    // Version and shipped flag help decide the local path, so they are set before Initialize, as
    // are kind and name. The created entry is used without a null check, so the kind must be one
    // the catalogue knows.
    static std::shared_ptr<ContentEntry> Make(ContentKind kind, const std::string& name, int version,
                                              bool shipped = false) {
        auto entry = ContentEntry::CreateForKind(static_cast<int>(kind));
        entry->set_Kind(kind);
        entry->set_Name(name);
        entry->set_Version(version);
        entry->set_Shipped(shipped);
        entry->Initialize();
        return entry;
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Takes a path relative to the cache folder, without a leading slash.
    static std::string Cache(const std::string& rest) { return game::ContentRequestManager::CacheFolder() + "/" + rest; }

    TempAssets assets;
    LogCapture log;
};

}  // namespace

TEST_F(ContentEntryTest, AssetNameIsTheNameWithoutItsExtension) {
    // The extension starts at the last dot, so "theme.v2.ogg" keeps its ".v2". It is then removed
    // wherever it occurs in the name, not just at the end: "a.txt/b.txt" becomes "a/b".
    const struct {
        const char* name;
        const char* assetName;
        const char* extension;
    } cases[] = {
        {"texts/intro.txt", "texts/intro", ".txt"},
        {"readme", "readme", ""},
        {"a.txt/b.txt", "a/b", ".txt"},
        {"music/theme.v2.ogg", "music/theme.v2", ".ogg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = Make(ContentKind::Text, c.name, 0);
        EXPECT_EQ(entry->get_AssetName(), c.assetName);
        EXPECT_EQ(entry->get_Extension(), c.extension);
    }
}

TEST_F(ContentEntryTest, UrlsAndLocalPathsFollowKindNameAndVersion) {
    // Text and audio names get a three-digit version before the extension, and none for version 0.
    // Bundles carry the version even when it is 0, giving "_v000". A bundle's URL ends in ".gz"
    // while its local file has no extension.
    const struct {
        ContentKind kind;
        const char* name;
        int version;
        const char* url;
        const char* cachePath;
    } cases[] = {
        {ContentKind::Text, "texts/intro.txt", 0, "http://server.test/Text/texts/intro.txt", "Text/texts/intro.txt"},
        {ContentKind::Text, "texts/intro.txt", 3, "http://server.test/Text/texts/intro_v003.txt",
         "Text/texts/intro_v003.txt"},
        {ContentKind::Audio, "theme.ogg", 12, "http://server.test/Audio/theme_v012.ogg", "Audio/theme_v012.ogg"},
        {ContentKind::Bundle, "weapons/rifle", 3, "http://server.test/Bundle/weapons/rifle_v003.gz",
         "Bundle/weapons/rifle_v003"},
        {ContentKind::Bundle, "weapons/rifle", 0, "http://server.test/Bundle/weapons/rifle_v000.gz",
         "Bundle/weapons/rifle_v000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto entry = Make(c.kind, c.name, c.version);
        EXPECT_EQ(entry->get_Url(), c.url);
        EXPECT_EQ(entry->get_LocalPath(), Cache(c.cachePath));
        EXPECT_EQ(entry->get_LocalUri(), "file://" + Cache(c.cachePath));
    }
}

TEST_F(ContentEntryTest, AChangedServerRootRebuildsTheUrl) {
    const auto entry = Make(ContentKind::Text, "texts/intro.txt", 0);
    // The entry was initialized under the old root, so its URL has to follow the change without a
    // second Initialize.
    game::FileLocations::set_ContentServerUrl("http://mirror.test/");
    game::ContentRequestManager::RefreshServerRoot();
    EXPECT_EQ(entry->get_Url(), "http://mirror.test/Text/texts/intro.txt");
}

TEST_F(ContentEntryTest, TheUrlHasOneSlashAfterTheServerRootWhateverSlashesTheRootEndsWith) {
    // Covers no, one and two trailing slashes. The entries are made after the refresh here,
    // whereas the test above keeps one made before it.
    for (const char* root : {"http://mirror.test/files", "http://mirror.test/files/", "http://mirror.test/files//"}) {
        SCOPED_TRACE(root);
        game::FileLocations::set_ContentServerUrl(root);
        game::ContentRequestManager::RefreshServerRoot();
        EXPECT_EQ(Make(ContentKind::Text, "texts/intro.txt", 0)->get_Url(),
                  "http://mirror.test/files/Text/texts/intro.txt");
        EXPECT_EQ(Make(ContentKind::Bundle, "weapons/rifle", 3)->get_Url(),
                  "http://mirror.test/files/Bundle/weapons/rifle_v003.gz");
    }
}

TEST_F(ContentEntryTest, AShippedBundleLivesInTheStreamingAssetsUnlessItsFileIsMissing) {
    // Shipped files carry no version in their name: version 2 of "weapons/scope" is found at
    // "weapons/scope", not "scope_v002".
    const std::string shippedPath =
        engine::Application::get_streamingAssetsPath() + "/Bundle/weapons/scope";
    WriteFile(shippedPath, "bundle");
    const auto shipped = Make(ContentKind::Bundle, "weapons/scope", 2, true);
    EXPECT_TRUE(shipped->get_Shipped());
    EXPECT_EQ(shipped->get_LocalPath(), shippedPath);
    EXPECT_TRUE(shipped->get_IsAvailable());

    // No such file was written, so the shipped flag passed to Make does not hold. The entry falls
    // back to the cache path with its version, where nothing exists either.
    const auto missing = Make(ContentKind::Bundle, "weapons/rifle", 2, true);
    EXPECT_FALSE(missing->get_Shipped());
    EXPECT_EQ(missing->get_LocalPath(), Cache("Bundle/weapons/rifle_v002"));
    EXPECT_FALSE(missing->get_IsAvailable());
}

TEST_F(ContentEntryTest, ATextEntryLoadsOnceAndUnloadsWithItsLastUser) {
    // The cast is unchecked and relies on the catalogue making a TextEntry for the Text kind.
    const auto entry = std::static_pointer_cast<game::TextEntry>(Make(ContentKind::Text, "texts/intro.txt", 0));
    EXPECT_FALSE(entry->get_IsAvailable());
    EXPECT_FALSE(entry->BeginLoad({}));
    WriteFile(entry->get_LocalPath(), "Welcome");
    EXPECT_TRUE(entry->get_IsAvailable());
    // Progress is complete once the file is on the device, even though nothing is loaded yet.
    EXPECT_FLOAT_EQ(entry->get_Progress(), 1.0f);

    EXPECT_TRUE(entry->BeginLoad({}));
    ASSERT_NE(entry->get_Text(), nullptr);
    EXPECT_EQ(*entry->get_Text(), "Welcome");
    EXPECT_FALSE(entry->BeginLoad({})) << "already loaded";

    // Loading alone counts no user; AddUse does. The count is kept under the asset name,
    // "texts/intro" without its extension.
    entry->AddUse();
    entry->AddUse();
    EXPECT_EQ(ContentEntry::GetUseCount("texts/intro"), 2);
    // Takes the count from 2 to 1, so the text stays. The next release takes it to 0 and unloads,
    // and a further one finds nothing to do.
    EXPECT_FALSE(entry->Release(false)) << "one user remains";
    EXPECT_TRUE(entry->get_IsLoaded());
    // Has no effect while the entry is loaded; the same call at the end of the test, after the
    // unload, does remove the file.
    entry->DeleteLocalFile();
    EXPECT_TRUE(entry->get_IsAvailable()) << "a loaded entry keeps its file";

    EXPECT_TRUE(entry->Release(false));
    EXPECT_FALSE(entry->get_IsLoaded());
    EXPECT_EQ(ContentEntry::GetUseCount("texts/intro"), 0);
    EXPECT_FALSE(entry->Release(false)) << "nothing is loaded any more";

    entry->DeleteLocalFile();
    EXPECT_FALSE(entry->get_IsAvailable());
}

TEST_F(ContentEntryTest, ReleaseWithoutCountedUsersUnloadsAndEmptyTextsDoNotLoad) {
    const auto entry = std::static_pointer_cast<game::TextEntry>(Make(ContentKind::Text, "texts/a.txt", 0));
    WriteFile(entry->get_LocalPath(), "text");
    ASSERT_TRUE(entry->BeginLoad({}));
    // The count is already zero here, and the release still unloads instead of waiting for a user
    // to leave.
    EXPECT_TRUE(entry->Release(true));
    EXPECT_EQ(entry->get_Text(), nullptr);

    const auto empty = std::static_pointer_cast<game::TextEntry>(Make(ContentKind::Text, "texts/empty.txt", 0));
    // The file exists, but an empty text counts as a failed load rather than a loaded empty
    // string.
    WriteFile(empty->get_LocalPath(), "");
    EXPECT_FALSE(empty->BeginLoad({}));
    EXPECT_FALSE(empty->get_IsLoaded());
}

TEST_F(ContentEntryTest, TheTextFormNamesLabelNameKindAndState) {
    const auto entry = Make(ContentKind::Bundle, "weapons/rifle", 3);
    entry->set_Size(100);
    entry->set_Required(true);
    const std::string text = entry->ToString();
    // The version is printed as "v3", without the zeros used in file names. Only the size was set,
    // and the packed size shows the same 100.
    EXPECT_EQ(text, "Bundle 'weapons/rifle' [Bundle] cached v3 size 100 (100 packed) not loaded missing idle required");
}

TEST_F(ContentEntryTest, PrepareLoadsAnAvailableEntryAndCountsAUseWhenAsked) {
    const auto entry = std::static_pointer_cast<game::TextEntry>(Make(ContentKind::Text, "texts/hint.txt", 0));
    EXPECT_FALSE(entry->Prepare(false)) << "nothing on the device yet";
    EXPECT_FALSE(entry->get_IsLoaded());

    WriteFile(entry->get_LocalPath(), "Hint");
    // Loads within the call. With false no use is counted, as the zero below shows.
    EXPECT_TRUE(entry->Prepare(false));
    ASSERT_NE(entry->get_Text(), nullptr);
    EXPECT_EQ(*entry->get_Text(), "Hint");
    EXPECT_EQ(ContentEntry::GetUseCount("texts/hint"), 0);

    // Each call with true adds a use even though the text is already loaded, so the two calls
    // bring the count from 0 to 2.
    EXPECT_TRUE(entry->Prepare(true)) << "already loaded: stays loaded";
    EXPECT_TRUE(entry->Prepare(true));
    EXPECT_EQ(ContentEntry::GetUseCount("texts/hint"), 2);
    EXPECT_FALSE(entry->Release(false)) << "the other counted user keeps it";
    EXPECT_TRUE(entry->get_IsLoaded());
}
