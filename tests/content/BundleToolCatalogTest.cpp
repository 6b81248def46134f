/*
 * Runs the bundle tool's catalogue command on text operands and checks the files it leaves behind.
 * An operand has the form text:name=file:version, with an optional :required at the end. The first
 * test writes two sources, loads the resulting catalogue with the game's own reader and compares
 * entries and served files row by row. The second gives one bad operand at a time and expects a
 * particular exit code and no catalogue.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/TextEntry.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged for the comparison. A file that cannot be opened reads as
// an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The tool's exit status for the arguments (standard output and error dropped).
int RunTool(const std::vector<std::string>& arguments) {
    // Arguments are put between single quotes as they are, so spaces are fine but an argument must
    // not contain a single quote itself.
    std::string command = "'" + BundleToolPath() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // -1 from std::system means that no child could be started, so it is ruled out before the wait
    // macros look at the status. The function's own -1 differs from all the codes the tests
    // expect.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Each text operand of the catalogue command becomes a text entry of its name, version and
// required flag, listed after the bundles, and its file is served uncompressed where the entry's
// URL points: with the version before the extension, or under the plain name for version 0.
TEST(BundleToolCatalog, TextOperandsBecomeTextEntriesServedAtTheirEntriesPaths) {
    TempDataFolder data;
    const fs::path work(data.get_path());
    const fs::path sources = work / "sources";
    fs::create_directories(sources);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool starts.
    std::ofstream(sources / "settings.txt", std::ios::binary) << "DefaultLayer=8\nWidgetFlag=True\n";
    std::ofstream(sources / "notes.json", std::ios::binary) << "{\"a\": 1}";
    const fs::path served = work / "served";
    ASSERT_EQ(RunTool({"catalog", served.string(),
                       "text:Vromi/VromiSettings.txt=" + (sources / "settings.txt").string() + ":1:required",
                       "text:notes.json=" + (sources / "notes.json").string() + ":0"}),
              0);

    const auto catalog = game::ContentCatalog::LoadFile((served / game::FileLocations::get_CatalogFileName()).string());
    ASSERT_NE(catalog, nullptr);
    EXPECT_TRUE(catalog->GetList(game::ContentKind::Bundle).empty());
    struct Expected {
        const char* name;
        const char* assetName;
        int version;
        bool required;
        const char* servedPath;
        fs::path source;
    };
    // Rows stand in the order of the operands, because entries are matched to them by index.
    // Version 1 gives VromiSettings_v001.txt, while version 0 leaves notes.json under its plain
    // name.
    const Expected expected[] = {
        {"Vromi/VromiSettings.txt", "Vromi/VromiSettings", 1, true, "Text/Vromi/VromiSettings_v001.txt",
         sources / "settings.txt"},
        {"notes.json", "notes", 0, false, "Text/notes.json", sources / "notes.json"},
    };
    const game::ContentCatalog::EntryList& texts = catalog->GetList(game::ContentKind::Text);
    // Must hold before the loop, which indexes expected by the position in texts; a longer list
    // would read past the array.
    ASSERT_EQ(texts.size(), std::size(expected));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        const auto& entry = texts[i];
        EXPECT_NE(std::dynamic_pointer_cast<game::TextEntry>(entry), nullptr);
        EXPECT_EQ(entry->get_Name(), e.name);
        EXPECT_EQ(entry->get_AssetName(), e.assetName);
        // The lookup key is the name without its extension, and it must lead to the same entry
        // object as the list does.
        EXPECT_EQ(catalog->Find(game::ContentKind::Text, e.assetName), entry);
        EXPECT_EQ(entry->get_Version(), e.version);
        EXPECT_EQ(entry->get_Required(), e.required);
        EXPECT_EQ(entry->get_Size(), static_cast<std::int64_t>(fs::file_size(e.source)));
        EXPECT_EQ(entry->get_DownloadSize(), entry->get_Size()) << "texts are served as they are";
        // Only the end of the URL is compared, which keeps the server root out of this test.
        EXPECT_TRUE(entry->get_Url().ends_with(std::string("/") + e.servedPath)) << entry->get_Url();
        EXPECT_EQ(ReadFile(served / e.servedPath), ReadFile(e.source));
    }
}

// A text operand the tool cannot act on fails the command, a malformed one as a bad command line
// (2), an unreadable file as failed work (1), and no catalogue is written.
TEST(BundleToolCatalog, BadTextOperandsFailTheCommand) {
    TempDataFolder data;
    const fs::path work(data.get_path());
    const fs::path file = work / "settings.txt";
    std::ofstream(file) << "DefaultLayer=8\n";
    // All rows but the last point at a file that exists, so code 2 there comes from the operand's
    // form. The last is well formed and fails only on the missing file. The name ../a.txt would
    // climb out of the folder that texts are served from.
    const struct {
        const char* name;
        std::string operand;
        int code;
    } cases[] = {
        {"no name", "text:" + file.string() + ":1", 2},
        {"no version", "text:a.txt=" + file.string(), 2},
        {"a version that is no number", "text:a.txt=" + file.string() + ":v1", 2},
        {"a negative version", "text:a.txt=" + file.string() + ":-1", 2},
        {"a name that leaves the folder", "text:../a.txt=" + file.string() + ":1", 2},
        {"a name without an extension", "text:Vromi/VromiSettings=" + file.string() + ":1", 2},
        {"a file that is not there", "text:a.txt=" + (work / "missing.txt").string() + ":1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path served = work / "served";
        // The cases share one output folder, so it is cleared first; otherwise a catalogue written
        // in one case would fail the check in the next. Removing a folder that is not there is no
        // error.
        fs::remove_all(served);
        EXPECT_EQ(RunTool({"catalog", served.string(), c.operand}), c.code);
        EXPECT_FALSE(fs::exists(served / game::FileLocations::get_CatalogFileName()));
    }
}
