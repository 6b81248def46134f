/*
 * Checks how the settings text, its fonts and its key-value tables are read, looked up, saved and
 * reloaded, and what stays in place when the text is bad. The settings and the content loader are
 * static state, so both fixtures reset them before and after a test. The first group writes a
 * resource and lets the first call read it; to read a rewritten one, a test forgets the loaded
 * assets and then resets or reloads the settings. The second group runs LoadFromContent as a
 * coroutine on a host object and steps frames until it has ended or loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentCatalog.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "content/TextEntry.h"
#include "engine/LocalWebHost.h"
#include "services/HttpRequest.h"
#include "storage/FileLocations.h"
#include "engine/Application.h"
#include "engine/Coroutine.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "vromi/KeyValueFile.h"
#include "vromi/VromiSettings.h"

namespace {

using game::ContentLoader;
using game::FontEntry;
using game::VromiSettings;

// The sample mixes the forms the reader accepts: spaces around '=', booleans in either case, fonts
// numbered from 1, and optional keys left out for fonts 2 and 3. The space in "en, de" matters:
// the list is split at the comma without trimming, so font 1 lists " de" and is not found by a
// search for "de". Several tests rely on that.
constexpr const char* kSettings =
    "DefaultLayer = 9\n"
    "WidgetFlag=true\n"
    "PreloadFonts=False\n"
    "FontCount=3\n"
    "FontName1=TestSans\n"
    "FontLanguages1=en, de\n"
    "FontFromContent1=False\n"
    "FontFlag1=True\n"
    "FontNumber1=4\n"
    "FontName2=Other\n"
    "FontLanguages2=de,en\n"
    "FontFromContent2=true\n"
    "FontName3=Default\n"
    "FontLanguages3=\n"
    "TableCount=1\n"
    "TableName1=Strings\n"
    "DefaultTable=Strings\n"
    "\n"
    "Ignored=after the empty line\n";

// Binary mode hands back the bytes as stored, so the line ends compare exactly on every platform.
// A file that cannot be opened gives an empty string, which then shows up as a failed comparison
// in the caller.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// For tests that need no running frames. Nothing is read in SetUp, so a test can write its
// settings first and let its own first call read them.
class VromiSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VromiSettings::ResetForTests();
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
    }
    // Some tests switch the loading mode and the playing flag. Both outlast the test object, so
    // they are put back here even when a test stops early at a failed ASSERT.
    void TearDown() override {
        VromiSettings::ResetForTests();
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
        engine::Application::SetPlaying(false);
    }
    void WriteSettings(const std::string& text) { assets.WriteResource("Vromi/VromiSettings", text); }

    // googletest builds a new fixture object for each test, so every test gets its own TempAssets,
    // made before SetUp and destroyed after TearDown.
    TempAssets assets;
};

TEST_F(VromiSettingsTest, MissingSettingsKeepTheInitialValues) {
    // With no settings resource at all, the starting values hold: layer 8, both flags true, table
    // "Strings". A file that merely lacks these keys gives other results, such as layer 0 and a
    // false widget flag, as ValueRulesOfTheSettingsFile shows.
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 8);
    EXPECT_TRUE(VromiSettings::get_WidgetFlag());
    EXPECT_TRUE(VromiSettings::get_PreloadFonts());
    EXPECT_TRUE(VromiSettings::get_FontEntries().empty());
    EXPECT_TRUE(VromiSettings::get_Tables().empty());
    EXPECT_EQ(VromiSettings::get_DefaultTableName(), "Strings");
    // HasKey goes by the keys read from a file, so a starting value does not count as one.
    EXPECT_FALSE(VromiSettings::HasKey("DefaultLayer"));
    EXPECT_EQ(VromiSettings::DefaultFontName(), "");
}

TEST_F(VromiSettingsTest, AnyFirstCallReadsTheSettingsOnce) {
    WriteSettings("DefaultLayer=12\nTableCount=1\nTableName1=Strings\n");
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // Four different ways into the settings. Whichever comes first has to bring in both the plain
    // values and the tables, which the two checks in the loop look at.
    const Case cases[] = {
        {"LoadSettings", [] { VromiSettings::LoadSettings(); }},
        {"GetString", [] { (void)VromiSettings::GetString("DefaultLayer"); }},
        {"Reload", [] { VromiSettings::Reload(); }},
        {"FindFont", [] { (void)VromiSettings::FindFont("", "en"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset only the first case would meet unread settings. The resource stays
        // the same, so it need not be written again.
        VromiSettings::ResetForTests();
        c.call();
        EXPECT_EQ(VromiSettings::get_DefaultLayer(), 12);
        EXPECT_NE(VromiSettings::FindTable("Strings"), nullptr);
    }
}

TEST_F(VromiSettingsTest, SettingsFileIsReadUpToTheFirstEmptyLine) {
    WriteSettings(kSettings);
    // This getter is the first call after the write, so it is what triggers the reading.
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 9);
    EXPECT_TRUE(VromiSettings::get_WidgetFlag());
    EXPECT_FALSE(VromiSettings::get_PreloadFonts());
    ASSERT_EQ(VromiSettings::get_FontEntries().size(), 3u);
    const FontEntry& first = VromiSettings::get_FontEntries()[0];
    EXPECT_EQ(first.name, "TestSans");
    EXPECT_EQ(first.languages, (std::vector<std::string>{"en", " de"}));  // no trimming
    EXPECT_FALSE(first.fromContent);
    EXPECT_TRUE(first.secondFlag);
    EXPECT_EQ(first.number, 4);
    EXPECT_TRUE(VromiSettings::get_FontEntries()[1].fromContent);
    // An empty value gives an empty list, not a list holding one empty language.
    EXPECT_TRUE(VromiSettings::get_FontEntries()[2].languages.empty());
    EXPECT_EQ(VromiSettings::get_TableNames(), std::vector<std::string>{"Strings"});
    EXPECT_NE(VromiSettings::FindTable("Strings"), nullptr);
    EXPECT_FALSE(VromiSettings::HasKey("Ignored"));
    // The stored text is the trimmed value: "DefaultLayer = 9" answers "9", without the space.
    EXPECT_EQ(VromiSettings::GetString("DefaultLayer"), "9");
}

TEST_F(VromiSettingsTest, ValueRulesOfTheSettingsFile) {
    struct Case {
        const char* name;
        const char* text;
        int layer;
        bool widgetFlag;
        bool preload;
        const char* defaultTable;
    };
    // Once a file exists, an absent or empty key means 0, false or an empty name, except for
    // PreloadFonts, which stays true. In the first case the empty third line ends the reading, so
    // "PreloadFonts=false" has no effect and preload is true. In the third case a line of spaces
    // does not end it, and " Menu " is trimmed to "Menu".
    const Case cases[] = {
        {"third line empty: only two read", "DefaultLayer=3\nWidgetFlag=TRUE\n\nPreloadFonts=false\n", 3, true, true, ""},
        {"absent and empty values", "DefaultLayer=\nPreloadFonts=\n", 0, false, true, ""},
        {"a line of spaces is not empty", "DefaultLayer=4\n   \nDefaultTable = Menu \n", 4, false, true, "Menu"},
        {"no line end at the end", "PreloadFonts=False", 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiSettings::ResetForTests();
        // Each case rewrites the same resource, so both the settings and the loaded assets are
        // forgotten first; otherwise a case could be answered from the text of the one before.
        TempAssets::ForgetLoaded();
        WriteSettings(c.text);
        EXPECT_EQ(VromiSettings::get_DefaultLayer(), c.layer);
        EXPECT_EQ(VromiSettings::get_WidgetFlag(), c.widgetFlag);
        EXPECT_EQ(VromiSettings::get_PreloadFonts(), c.preload);
        EXPECT_EQ(VromiSettings::get_DefaultTableName(), c.defaultTable);
    }
}

TEST_F(VromiSettingsTest, BadDataIsRaised) {
    struct Case {
        const char* name;
        const char* text;
        bool format;  // FormatException, else ArgumentException
    };
    // Text that does not parse as its type raises the format exception; a name given twice,
    // whether a key or a listed table, raises the argument exception. A later duplicate therefore
    // does not silently replace the first.
    const Case cases[] = {
        {"malformed integer", "DefaultLayer=eight\n", true},
        {"malformed boolean", "WidgetFlag=yes\n", true},
        {"repeated key", "DefaultLayer=1\nDefaultLayer=2\n", false},
        {"table listed twice", "TableCount=2\nTableName1=A\nTableName2=A\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiSettings::ResetForTests();
        TempAssets::ForgetLoaded();
        WriteSettings(c.text);
        if (c.format)
            EXPECT_THROW(VromiSettings::Reload(), engine::FormatException);
        else
            EXPECT_THROW(VromiSettings::Reload(), engine::ArgumentException);
    }
}

// A reading that meets bad data changes nothing: no setting, value or table of the file read before.
TEST_F(VromiSettingsTest, BadDataLeavesTheSettingsAsTheyWere) {
    // Each text begins with a valid DefaultLayer=5 and fails further on: at a boolean, at a
    // repeated key after a font, or at the second listing of a table. A reader that stored values
    // as it went would leave 5 behind, so the 9 checked below shows that nothing is taken over
    // until the whole text has been accepted.
    const char* const damaged[] = {
        "DefaultLayer=5\nWidgetFlag=maybe\n",
        "DefaultLayer=5\nFontCount=1\nFontName1=Broken\nDefaultLayer=6\n",
        "DefaultLayer=5\nTableCount=2\nTableName1=Strings\nTableName2=Strings\n",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        VromiSettings::ResetForTests();
        TempAssets::ForgetLoaded();
        WriteSettings(kSettings);
        assets.WriteResource("Vromi/Tables/Strings", "greeting=Hello\n");
        // Reads the good file now, so that there are earlier settings for the failing Reload to
        // keep. The settings are not reset after this, just the loaded assets.
        ASSERT_EQ(VromiSettings::get_DefaultLayer(), 9);
        TempAssets::ForgetLoaded();
        WriteSettings(text);
        EXPECT_ANY_THROW(VromiSettings::Reload());
        EXPECT_EQ(VromiSettings::get_DefaultLayer(), 9);
        EXPECT_EQ(VromiSettings::GetString("DefaultLayer"), "9");
        EXPECT_TRUE(VromiSettings::get_WidgetFlag());
        ASSERT_EQ(VromiSettings::get_FontEntries().size(), 3u);
        EXPECT_EQ(VromiSettings::get_FontEntries()[0].name, "TestSans");
        EXPECT_EQ(VromiSettings::get_TableNames(), std::vector<std::string>{"Strings"});
        ASSERT_NE(VromiSettings::FindTable("Strings"), nullptr);
        // The table's content must survive as well as its name; an emptied table would answer
        // "greeting" with the key itself.
        EXPECT_EQ(VromiSettings::FindTable("Strings")->Get("greeting"), "Hello");
    }
}

TEST_F(VromiSettingsTest, FindFontPicksTheFirstLoadableEntryForTheLanguage) {
    WriteSettings(kSettings);
    struct Case {
        const char* fontName;
        const char* language;
        const char* expected;  // entry name, or null
    };
    // The language decides and is compared exactly, spaces included. The name matters in one row
    // alone: "Default" is found for "xx" although its own language list is empty. "Other" with
    // "en" still gives TestSans, since that entry comes first and lists "en".
    const Case cases[] = {
        {"TestSans", "", nullptr},     // no language, whatever the name
        {"", "en", "TestSans"},        // both list it: the first entry
        {"", "de", "Other"},           // the first lists " de", not "de"
        {"", " de", "TestSans"},
        {"", "fr", nullptr},
        {"Default", "xx", "Default"},  // the placeholder entry, whatever the language
        {"Other", "en", "TestSans"},   // the name alone picks nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fontName) + " / '" + c.language + "'");
        const std::shared_ptr<game::VromiFont> found = VromiSettings::FindFont(c.fontName, c.language);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr);
            continue;
        }
        const auto& entries = VromiSettings::get_FontEntries();
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&c](const FontEntry& e) { return e.name == c.expected; });
        ASSERT_NE(entry, entries.end());
        // GetFont answers the same cached object for the same entry, so comparing pointers shows
        // which entry was picked. The null check after it is needed because two null results would
        // also be equal.
        EXPECT_EQ(found, VromiSettings::GetFont(*entry));
        EXPECT_NE(found, nullptr);
    }
}

TEST_F(VromiSettingsTest, FontsFromContentWaitForTheContentLoaderWhilePlaying) {
    WriteSettings(kSettings);
    // Entry 1 is "Other", the one font in the sample with FontFromContent set to true.
    const FontEntry other = VromiSettings::get_FontEntries()[1];
    engine::Application::SetPlaying(true);
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    EXPECT_FALSE(VromiSettings::MayLoad(other));
    EXPECT_EQ(VromiSettings::GetFont(other), nullptr);
    EXPECT_EQ(VromiSettings::FindFont("", "de"), nullptr);  // Other is the only "de" font
    // The default name is "Default" while the loader is not ready, even though TestSans itself is
    // not marked as coming from content. It becomes "TestSans" once the loader is initialized.
    EXPECT_EQ(VromiSettings::DefaultFontName(), "Default");
    ContentLoader::SetInitialized(true);  // asset-bundle mode: ready once a catalogue arrived
    EXPECT_TRUE(VromiSettings::MayLoad(other));
    EXPECT_NE(VromiSettings::FindFont("", "de"), nullptr);
    EXPECT_EQ(VromiSettings::DefaultFontName(), "TestSans");
}

TEST_F(VromiSettingsTest, FontObjectsAreMadeOnRequestCachedAndForgottenByReload) {
    WriteSettings(kSettings);
    EXPECT_EQ(VromiSettings::get_FontObjectCount(), 0);  // preload off, outside the editor
    // Taken as a copy, so the entry stays usable after the Reload further down.
    const FontEntry first = VromiSettings::get_FontEntries()[0];
    const std::shared_ptr<game::VromiFont> font = VromiSettings::GetFont(first);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(VromiSettings::GetFont(first), font);
    EXPECT_EQ(VromiSettings::get_FontObjectCount(), 1);
    // An entry without a name yields no font.
    EXPECT_EQ(VromiSettings::GetFont(FontEntry{}), nullptr);
    VromiSettings::Reload();
    EXPECT_EQ(VromiSettings::get_FontObjectCount(), 0);
    const std::shared_ptr<game::VromiFont> remade = VromiSettings::GetFont(first);
    EXPECT_NE(remade, nullptr);
    // The test still holds the old font here, so its memory cannot have been reused and different
    // pointers really mean different objects.
    EXPECT_NE(remade, font);  // a new object; the old one lives on with its holder
    EXPECT_EQ(VromiSettings::get_FontObjectCount(), 1);
}

TEST_F(VromiSettingsTest, PreloadMakesEveryLoadableFont) {
    std::string text = kSettings;
    // "PreloadFonts=False" is 18 characters long, so exactly that text is replaced and its line
    // end stays.
    text.replace(text.find("PreloadFonts=False"), 18, "PreloadFonts=True");
    WriteSettings(text);
    // Asking for the count is the first call, so it reads the file and preloads in one go. All
    // three fonts are made, including the one from content, because the application is not
    // playing.
    EXPECT_EQ(VromiSettings::get_FontObjectCount(), 3);
}

TEST_F(VromiSettingsTest, TablesAnswerTheirValuesOrTheKey) {
    WriteSettings(kSettings);
    // Spaces around '=' are trimmed. The third line has no '=', which ends the reading, so "after"
    // is not stored and a lookup answers with the key.
    assets.WriteResource("Vromi/Tables/Strings", "greeting = Hello\nname=Vromi\nno separator here\nafter=unread\n");
    game::VromiKeyValueTable* table = VromiSettings::FindTable("Strings");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Get("greeting"), "Hello");
    EXPECT_EQ(table->Get("name"), "Vromi");
    EXPECT_EQ(table->Get("after"), "after");  // reading stopped at the line without '='
    EXPECT_EQ(table->Get("missing"), "missing");
    EXPECT_EQ(VromiSettings::FindTable("Other"), nullptr);

    // Changes the value in memory; SaveTables is what writes it out, to the persistent data path
    // and not over the resource.
    table->get_File().Set("greeting", "Hi");
    VromiSettings::SaveTables();
    const auto saved = std::filesystem::path(engine::Application::get_persistentDataPath()) / "Vromi/Tables/Strings.txt";
    // The saved file is made from the stored pairs: the spaces around '=' are gone, and so are the
    // two lines at which and after which reading stopped.
    EXPECT_EQ(ReadFile(saved), "greeting=Hi\nname=Vromi\n");
}

TEST_F(VromiSettingsTest, RepeatedTableKeyIsRaised) {
    // The constructor reads the resource, so the repeated key is raised while the object is being
    // built. A resource that does not exist is no error and leaves an empty file.
    assets.WriteResource("Vromi/Tables/Twice", "a=1\na=2\n");
    EXPECT_THROW(game::KeyValueFile("Vromi/Tables/Twice"), engine::ArgumentException);
    const game::KeyValueFile missing("Vromi/Tables/Absent");
    EXPECT_TRUE(missing.get_Values().empty());
}

TEST_F(VromiSettingsTest, SavedSettingsReadBackTheSame) {
    WriteSettings(kSettings);
    VromiSettings::Save("Saved/VromiSettings.txt");
    const std::string saved =
        ReadFile(std::filesystem::path(engine::Application::get_persistentDataPath()) / "Saved/VromiSettings.txt");
    // The space before "de" must be written back, or the reloaded language would be "de" and
    // FindFont would pick another font. Booleans are written with a capital whatever the source
    // had: "true" becomes "True".
    EXPECT_NE(saved.find("FontLanguages1=en, de\n"), std::string::npos);
    EXPECT_NE(saved.find("WidgetFlag=True\n"), std::string::npos);
    // A plain auto makes a copy, which the reset below cannot touch. A reference could end up
    // comparing the reloaded entries with themselves.
    const auto before = VromiSettings::get_FontEntries();

    VromiSettings::ResetForTests();
    TempAssets::ForgetLoaded();
    // The saved text takes the place of the shipped resource, so the next getter reads what Save
    // wrote.
    WriteSettings(saved);
    const auto after = VromiSettings::get_FontEntries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].languages, before[i].languages);
        EXPECT_EQ(after[i].fromContent, before[i].fromContent);
        EXPECT_EQ(after[i].secondFlag, before[i].secondFlag);
        EXPECT_EQ(after[i].number, before[i].number);
    }
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 9);
    EXPECT_FALSE(VromiSettings::get_PreloadFonts());
    EXPECT_EQ(VromiSettings::get_DefaultTableName(), "Strings");
}

// For tests that need frames, since a coroutine moves on only as Step runs them. The engine is set
// up before the settings are reset and torn down after them. The loading mode is not put back in
// TearDown, so a test here that changes it does so at its own end.
class VromiSettingsContentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        VromiSettings::ResetForTests();
        ContentLoader::ResetLoadingMode();
        ContentLoader::Reset();
    }
    void TearDown() override {
        VromiSettings::ResetForTests();
        ContentLoader::Reset();
        EngineFixture::TearDown();
    }
};

// Adds nothing to MonoBehaviour; LoadFromContent is static, and its coroutine needs some component
// to run on.
class Host : public engine::MonoBehaviour {};

TEST_F(VromiSettingsContentTest, LoadFromContentWaitsForTheLoaderThenReloadsOnce) {
    TempAssets assets;
    assets.WriteResource("Vromi/VromiSettings", "DefaultLayer=9\n");
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 9);
    // Sets a value in memory that differs from the file's 9. As long as 3 is read back no reload
    // has happened, and a 9 shows that one has.
    VromiSettings::set_DefaultLayer(3);

    auto* host = engine::GameObject::Create("Boot")->AddComponent<Host>();
    host->StartCoroutine(VromiSettings::LoadFromContent());
    Step(3);
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 3);  // the loader is not ready yet
    EXPECT_FALSE(VromiSettings::get_LoadedFromContent());

    ContentLoader::Initialize();
    Step(2);
    EXPECT_TRUE(VromiSettings::get_LoadedFromContent());
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 9);

    // The same trick again: a second reload would turn this 4 back into 9.
    VromiSettings::set_DefaultLayer(4);
    host->StartCoroutine(VromiSettings::LoadFromContent());
    Step(2);
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 4);  // already loaded from content: no second reload
}

TEST_F(VromiSettingsContentTest, DownloadedContentWithoutASettingsEntryKeepsTheShippedSettings) {
    TempAssets assets;
    assets.WriteResource("Vromi/VromiSettings", "DefaultLayer=9\n");
    VromiSettings::set_DefaultLayer(3);
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    ContentLoader::Initialize();
    // The downloaded catalogue has come, and lists no settings.
    ContentLoader::set_Catalog(std::make_shared<game::ContentCatalog>());
    ContentLoader::SetInitialized(true);

    auto* host = engine::GameObject::Create("Boot")->AddComponent<Host>();
    const engine::Coroutine routine = host->StartCoroutine(VromiSettings::LoadFromContent());
    Step(3);
    EXPECT_FALSE(routine.IsRunning()) << "the settings step ends without the settings";
    EXPECT_FALSE(VromiSettings::get_LoadedFromContent());
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 3);
    ContentLoader::ResetLoadingMode();
}

// In asset-bundle mode the reload reads the settings entry's text once the entry is there: at
// once when it was downloaded before, after the download when the server has it; a listed entry
// that the server lacks is named in the log and the built-in settings are read again.
TEST_F(VromiSettingsContentTest, TheReloadReadsTheDownloadedSettingsEntry) {
    // Where the entry's text is to be found: already at its local path, in the folder the local
    // host serves, or nowhere although the catalogue lists it.
    enum class File { Cached, Served, Missing };
    struct Case {
        const char* name;
        File file;
        const char* text;
        int layer;
        bool widgetFlag;
    };
    // The built-in file says layer 9 and a true flag, and 3 is set in memory. So 5 or 12 can only
    // come from the entry, while 9 in the last case shows the built-in file being read again and
    // not the old value kept.
    const Case cases[] = {
        {"downloaded before", File::Cached, "DefaultLayer=5\nWidgetFlag=True\n", 5, true},
        {"served", File::Served, "DefaultLayer=12\nWidgetFlag=False\n", 12, false},
        {"listed but not served", File::Missing, "", 9, true},
    };
    constexpr const char* kRoot = "http://settings-server.test/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiSettings::ResetForTests();
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        LogCapture log;
        TempAssets assets;
        engine::Application::SetPlaying(true);
        const std::filesystem::path served = std::filesystem::path(assets.get_path()) / "served";
        std::filesystem::create_directories(served);
        // Requests under this root are answered from a folder inside the case's own assets, so no
        // network is needed. It is unregistered before that folder's owner goes out of scope at
        // the end of the iteration.
        engine::LocalWebHost::Register(kRoot, served.string(), game::HttpRequest::kExpectedServer);
        game::FileLocations::set_ContentServerUrl(kRoot);
        game::ContentRequestManager::ResetState();
        assets.WriteResource("Vromi/VromiSettings", "DefaultLayer=9\nWidgetFlag=True\n");
        VromiSettings::set_DefaultLayer(3);
        ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
        auto entry = std::make_shared<game::TextEntry>();
        entry->set_Kind(game::ContentKind::Text);
        entry->set_Name(std::string(VromiSettings::SettingsEntryName) + ".txt");
        entry->set_Version(1);
        // The size must match the file's bytes. The first text has 15 + 16 = 31, line ends
        // included, and writing in binary mode below keeps each "\n" a single byte.
        entry->set_Size(static_cast<std::int64_t>(std::string_view(c.text).size()));
        entry->Initialize();
        // The local path is asked for after Initialize, when kind, name and version are set. The
        // served name is built from the same parts: the kind as folder, then the entry name with
        // version 1 as "_v001" before the extension.
        const std::filesystem::path file = c.file == File::Cached
                                               ? std::filesystem::path(entry->get_LocalPath())
                                               : served / "Text" / "Vromi" / "VromiSettings_v001.txt";
        if (c.file != File::Missing) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << c.text;
        }
        auto catalog = std::make_shared<game::ContentCatalog>();
        catalog->Register(entry);
        ContentLoader::set_Catalog(catalog);
        ContentLoader::SetInitialized(true);

        auto* host = engine::GameObject::Create("Boot")->AddComponent<Host>();
        host->StartCoroutine(VromiSettings::LoadFromContent());
        // Ends as soon as the settings are loaded, since a cached entry needs fewer frames than a
        // download. The limit of 300 makes a load that never finishes fail in the check below,
        // with the entry and the log printed, and not hang.
        for (int frame = 0; frame < 300 && !VromiSettings::get_LoadedFromContent(); ++frame) Step();
        EXPECT_TRUE(VromiSettings::get_LoadedFromContent()) << entry->ToString() << log.Dump();
        EXPECT_EQ(VromiSettings::get_DefaultLayer(), c.layer);
        EXPECT_EQ(VromiSettings::get_WidgetFlag(), c.widgetFlag);
        // In the missing case the entry stays unloaded although the settings count as loaded from
        // content: the reload was completed with the built-in file.
        EXPECT_EQ(entry->get_IsLoaded(), c.file != File::Missing);
        // The failed download names the file it asked for, the check after it the entry.
        EXPECT_EQ(log.Contains(engine::LogType::Warning, "Text/Vromi/VromiSettings_v001.txt"), c.file == File::Missing)
            << log.Dump();
        EXPECT_EQ(log.Contains(engine::LogType::Log, "did not load: Text 'Vromi/VromiSettings.txt'"),
                  c.file == File::Missing)
            << log.Dump();
        // The host goes first, so no coroutine is left running while the loader, the request state
        // and the server address are reset for the next case.
        engine::Object::DestroyImmediate(host->get_gameObject());
        ContentLoader::Reset();
        ContentLoader::ResetLoadingMode();
        game::ContentRequestManager::ResetState();
        game::FileLocations::set_ContentServerUrl("");
        engine::LocalWebHost::Unregister(kRoot);
        engine::Application::SetPlaying(false);
    }
    game::ContentRequestManager::ResetState();
}

// Downloaded settings that cannot be read are named in the log; the settings read before stay
// and the reload does not count as done.
TEST_F(VromiSettingsContentTest, DamagedDownloadedSettingsKeepTheSettingsReadBefore) {
    LogCapture log;
    TempAssets assets;
    assets.WriteResource("Vromi/VromiSettings", "DefaultLayer=9\nWidgetFlag=True\n");
    VromiSettings::set_DefaultLayer(3);
    ContentLoader::SetLoadingMode(ContentLoader::kAssetBundles);
    // The first line is valid and the second is not, so a 5 showing up later would mean the text
    // was taken over in part.
    constexpr const char* kDamaged = "DefaultLayer=5\nWidgetFlag=perhaps\n";
    auto entry = std::make_shared<game::TextEntry>();
    entry->set_Kind(game::ContentKind::Text);
    entry->set_Name(std::string(VromiSettings::SettingsEntryName) + ".txt");
    entry->set_Version(1);
    entry->set_Size(static_cast<std::int64_t>(std::string_view(kDamaged).size()));
    entry->Initialize();
    // The file is put at the entry's local path, as if downloaded before, so this test needs no
    // server.
    const std::filesystem::path file(entry->get_LocalPath());
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << kDamaged;
    auto catalog = std::make_shared<game::ContentCatalog>();
    catalog->Register(entry);
    ContentLoader::set_Catalog(catalog);
    ContentLoader::SetInitialized(true);

    auto* host = engine::GameObject::Create("Boot")->AddComponent<Host>();
    const engine::Coroutine routine = host->StartCoroutine(VromiSettings::LoadFromContent());
    Step(5);
    EXPECT_FALSE(routine.IsRunning());
    // Fetching the entry and reading it are separate steps: the text did arrive, so the entry
    // counts as loaded, while the settings do not.
    EXPECT_TRUE(entry->get_IsLoaded()) << log.Dump();
    EXPECT_FALSE(VromiSettings::get_LoadedFromContent());
    // Still the value set in memory. Unlike a listed entry that cannot be fetched, damaged text
    // does not cause the built-in file to be read again, which would have given 9.
    EXPECT_EQ(VromiSettings::get_DefaultLayer(), 3);
    EXPECT_TRUE(VromiSettings::get_WidgetFlag());
    // set_DefaultLayer changed the value alone; GetString answers with the text last read
    // successfully, which is the built-in 9 and not the damaged 5.
    EXPECT_EQ(VromiSettings::GetString("DefaultLayer"), "9");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "downloaded settings 'Vromi/VromiSettings' cannot be read"))
        << log.Dump();
    // The log has to quote the offending value as well as name the settings, so that the bad line
    // can be found.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "perhaps")) << log.Dump();
    engine::Object::DestroyImmediate(host->get_gameObject());
    ContentLoader::Reset();
    ContentLoader::ResetLoadingMode();
}

}  // namespace
