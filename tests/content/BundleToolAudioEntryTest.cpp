/*
 * Runs the bundle tool as a separate process and checks what it makes of audio operands. A case
 * copies a clip into a work folder, builds a command line, runs it through the shell and then
 * looks at the exit code, the error text and the output folder. Good operands are checked by
 * loading the written catalogue with the game's own classes and following the entry's URL to the
 * served file. Bad operands must leave neither a catalogue nor an audio folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/AudioEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentRequestManager.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that contents compare byte for byte. A file that cannot be opened gives an
// empty string and no error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text as one shell word.
std::string Quoted(const std::string& text) {
    // Within single quotes the shell takes all characters literally except the single quote
    // itself. Each of those closes the word, adds an escaped quote and opens the word again, so
    // it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What a run leaves to check: the exit code, or -1 if the process did not end normally, and the
// text it wrote to standard error.
struct ToolRun {
    int code;
    std::string err;
};

// bundletool catalog <out> <operand>, its standard error kept in `work`.
ToolRun Catalog(const fs::path& work, const fs::path& out, const std::string& operand) {
    // std::system hands back only a status, so the error text has to travel through a file. The
    // redirection empties that file at the start of each run.
    const fs::path err = work / "err.txt";
    const std::string command = Quoted(BundleToolPath()) + " catalog " + Quoted(out.string()) + " " +
                                Quoted(operand) + " >/dev/null 2>" + Quoted(err.string());
    // This is a wait status and not the exit code, so it goes through the wait macros. The -1 used
    // for a run ended by a signal matches none of the codes 0, 1 and 2 that the tests expect.
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
}

// The shipped clip, copied to `relative` below the work folder.
fs::path PlaceClip(const fs::path& work, const std::string& relative) {
    const fs::path clip = work / relative;
    // copy_file makes no folders, so the parent comes first. The copy throws if the source is
    // missing or the target already exists.
    fs::create_directories(clip.parent_path());
    fs::copy_file(fs::path(ShippedAssetsDir()) / "Resources" / "Audio" / "Effects" / "Click.wav", clip);
    return clip;
}

}  // namespace

// An audio operand makes an audio entry named by the clip's resource path with its own
// extension, served byte for byte where the entry's URL points below the server root.
TEST(BundleToolAudioEntry, TheCatalogueListsTheClipUnderItsResourcePathAndServesItWhereItsUrlPoints) {
    struct Case {
        const char* name;
        const char* clip;    // below the work folder
        const char* suffix;  // after the clip's path
        const char* entryName;
        int version;
        bool required;
        const char* served;  // below the out folder
    };
    // The entry name is what follows the Resources folder. The served path puts Audio in front and
    // the version, padded to three digits, before the extension: Audio/Music/Menu.wav at version 1
    // becomes Audio/Audio/Music/Menu_v001.wav, where the second Audio is the clip's own folder.
    const Case cases[] = {
        {"required, version 1", "assets/Resources/Audio/Music/Menu.wav", ":1:required", "Audio/Music/Menu.wav", 1, true,
         "Audio/Audio/Music/Menu_v001.wav"},
        {"optional, version 12", "game/Resources/Sfx/Hit.wav", ":12", "Sfx/Hit.wav", 12, false,
         "Audio/Sfx/Hit_v012.wav"},
        {"version 0 names no version", "assets/Resources/Hit.wav", ":0", "Hit.wav", 0, false, "Audio/Hit.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder folder;
        const fs::path work = folder.get_path();
        const fs::path clip = PlaceClip(work, c.clip);
        const fs::path out = work / "served";
        const ToolRun run = Catalog(work, out, "audio=" + clip.string() + c.suffix);
        // Without a catalogue the checks below have nothing to read, so a failed run ends the test
        // and prints the tool's own message.
        ASSERT_EQ(run.code, 0) << run.err;

        const auto catalog = game::ContentCatalog::LoadFile((out / game::FileLocations::get_CatalogFileName()).string());
        ASSERT_NE(catalog, nullptr);
        EXPECT_TRUE(catalog->GetList(game::ContentKind::Bundle).empty());
        EXPECT_TRUE(catalog->get_DefaultTable().empty());
        const game::ContentCatalog::EntryList& audio = catalog->GetList(game::ContentKind::Audio);
        ASSERT_EQ(audio.size(), 1U);
        const auto entry = std::dynamic_pointer_cast<game::AudioEntry>(audio.front());
        ASSERT_NE(entry, nullptr) << "the catalogue reads the record as an audio entry";
        EXPECT_EQ(entry->get_Name(), c.entryName);
        // replace_extension without an argument drops the extension. Audio/Music/Menu.wav gives
        // Audio/Music/Menu, which is also the key Find takes.
        const std::string assetName = fs::path(c.entryName).replace_extension().generic_string();
        EXPECT_EQ(entry->get_AssetName(), assetName);
        EXPECT_EQ(catalog->Find(game::ContentKind::Audio, assetName), audio.front());
        EXPECT_EQ(entry->get_Version(), c.version);
        EXPECT_EQ(entry->get_Required(), c.required);
        EXPECT_FALSE(entry->get_Shipped());
        EXPECT_EQ(entry->get_Size(), static_cast<std::int64_t>(fs::file_size(clip)));
        EXPECT_EQ(entry->get_DownloadSize(), entry->get_Size());

        // The file sits where the entry fetches it from.
        const std::string url = entry->get_Url();
        const std::string root = game::ContentRequestManager::ServerRoot();
        // rfind from position 0 can match only at the start, so this is a prefix test. The substr
        // below relies on it.
        ASSERT_EQ(url.rfind(root, 0), 0U) << url;
        // Leading slashes are removed afterwards, so the comparison holds whether or not the root
        // ends in a slash.
        std::string relative = url.substr(root.size());
        while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
        EXPECT_EQ(relative, c.served);
        // Asserted before the contents are compared, because ReadFile would turn a missing file
        // into an empty string.
        ASSERT_TRUE(fs::is_regular_file(out / c.served)) << (out / c.served);
        EXPECT_EQ(ReadFile(out / c.served), ReadFile(clip));
    }
}

// An operand the tool cannot turn into an entry is a bad command line (exit 2) or, for a clip
// that cannot be read, a failure (exit 1); either way nothing is written.
TEST(BundleToolAudioEntry, AnOperandThatMakesNoEntryWritesNothing) {
    struct Case {
        const char* name;
        const char* clip;    // placed below the work folder, or none
        const char* operand;  // after "audio=<work folder>/"
        int code;
        const char* reason;
    };
    // In the rows that expect 2 the clip does exist, so the operand alone causes the refusal.
    // Gone.wav is the opposite: a well-formed operand whose file was never placed. "1x" shows that
    // the number must fill its whole field.
    const Case cases[] = {
        {"no version", "assets/Resources/Music/Menu.wav", "assets/Resources/Music/Menu.wav", 2, "gives no version"},
        {"a version that is no number", "assets/Resources/Music/Menu.wav", "assets/Resources/Music/Menu.wav:one", 2,
         "no whole number"},
        {"a negative version", "assets/Resources/Music/Menu.wav", "assets/Resources/Music/Menu.wav:-1", 2,
         "no whole number"},
        {"a version with trailing text", "assets/Resources/Music/Menu.wav", "assets/Resources/Music/Menu.wav:1x:required",
         2, "no whole number"},
        {"no Resources folder", "assets/Audio/Menu.wav", "assets/Audio/Menu.wav:1", 2, "lies in no Resources folder"},
        {"no extension", "assets/Resources/Music/Menu", "assets/Resources/Music/Menu:1", 2, "has no extension"},
        {"a clip that is not there", nullptr, "assets/Resources/Music/Gone.wav:1", 1, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because several cases place the same clip and copy_file
        // refuses an existing target.
        TempDataFolder folder;
        const fs::path work = folder.get_path();
        if (c.clip != nullptr) (void)PlaceClip(work, c.clip);
        const fs::path out = work / "served";
        const ToolRun run = Catalog(work, out, "audio=" + (work / c.operand).string());
        EXPECT_EQ(run.code, c.code) << run.err;
        // Several refusals share exit code 2, so the message has to show which rule was broken.
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(out / game::FileLocations::get_CatalogFileName()));
        EXPECT_FALSE(fs::exists(out / "Audio"));
    }
}
