/*
 * Exercises the preference store through its static calls and through the JSON file it leaves on
 * disk. Tests begin with a TempDataFolder, which gives the shared store an empty place of its own.
 * Set and delete calls change values in memory, Save writes them out, and Reload plays the part of
 * a restart by going back to the file. Failures are watched through LogCapture, as the store logs
 * an error and carries on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogType;
using engine::PlayerPrefs;
using namespace std::string_literals;

// Binary mode keeps the bytes as they are on disk, so contents can be compared exactly. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the store keeps its file inside the data folder.
fs::path PrefsFile(const TempDataFolder& data) {
    return fs::path(data.get_path()) / "Library/Preferences/playerprefs.json";
}

// An output stream does not create folders, so they are made first. The temporary stream closes at
// the end of its statement, and the text is on disk when the function returns.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PlayerPrefs, EachTypeReadsBackAndOtherTypesGiveTheDefault) {
    TempDataFolder data;
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Ranger");

    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ranger");

    // Reading a key as another type converts nothing: the int 7 is not returned as 7.0 or "7", and
    // the caller's default comes back instead.
    EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::SetString("level", "max");  // a key changes type with its value
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "max");
}

TEST(PlayerPrefs, KeysCanBeDeletedOneByOneOrAll) {
    TempDataFolder data;
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST(PlayerPrefs, SavedValuesSurviveARestartExactly) {
    TempDataFolder data;
    // Values that a careless text form would lose: fractions with no exact binary form, negative
    // zero, the largest and the smallest positive float, and the infinities, which JSON numbers
    // cannot express. 16777217 is 2^24 + 1 and already rounds to 16777216 as a float, so that is
    // the value which must come back.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    // NaN stays out of the array because it never equals itself and the loop compares with
    // EXPECT_EQ.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<int>::max());
    PlayerPrefs::SetString("text", "quotes \" and \\ and \n and ünïcode");
    // A string that looks like a number must come back as a string, so the file has to record the
    // type as well as the text.
    PlayerPrefs::SetString("one", "1");
    PlayerPrefs::Save();

    PlayerPrefs::Reload();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        // The default is none of the stored values, so a key lost from the file cannot pass as a
        // match.
        const float read = PlayerPrefs::GetFloat("f" + std::to_string(i), 12345.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f == 0.0f is true, so only the sign bit shows whether negative zero survived.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetString("text"), "quotes \" and \\ and \n and ünïcode");
    EXPECT_EQ(PlayerPrefs::GetString("one"), "1");
    EXPECT_EQ(PlayerPrefs::GetInt("one", -1), -1);
}

TEST(PlayerPrefs, UnsavedChangesAreLostOnRestart) {
    TempDataFolder data;
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Save();
    // Set after the last Save, this value exists only in memory, and Reload drops it.
    PlayerPrefs::SetInt("lost", 2);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST(PlayerPrefs, SaveWritesOnlyWhenSomethingChanged) {
    TempDataFolder data;
    const fs::path file = PrefsFile(data);

    PlayerPrefs::Save();
    EXPECT_FALSE(fs::exists(file)) << "nothing to save";

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Save();
    ASSERT_TRUE(fs::exists(file));
    // With the file removed, its reappearance is the sign that a later Save really wrote.
    fs::remove(file);
    PlayerPrefs::SetInt("a", 1);  // same value: no change
    PlayerPrefs::Save();
    EXPECT_FALSE(fs::exists(file));

    // Removing a key counts as a change, so Save writes a file even though the store is now empty.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(file));
}

TEST(PlayerPrefs, SaveLeavesOnlyTheFinishedFile) {
    TempDataFolder data;
    PlayerPrefs::SetString("s", std::string(100000, 'x'));
    PlayerPrefs::Save();
    const fs::path folder = fs::path(PrefsFile(data)).parent_path();
    std::vector<std::string> names;
    // Comparing the whole folder listing, not just looking for the expected name, also catches a
    // temporary file left behind.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"playerprefs.json"});

    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("s").size(), 100000u);
}

TEST(PlayerPrefs, AFailedSaveKeepsTheOldFileAndTheChanges) {
    TempDataFolder data;
    PlayerPrefs::SetInt("v", 1);
    PlayerPrefs::Save();
    const fs::path file = PrefsFile(data);
    const std::string before = ReadFile(file);

    // A folder where the temporary file would go makes the write fail.
    fs::create_directory(file.string() + ".tmp");
    PlayerPrefs::SetInt("v", 2);
    {
        // The capture covers the failing Save alone, so the count of one belongs to it.
        LogCapture log;
        PlayerPrefs::Save();
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Error, "playerprefs.json.tmp"));
    }
    EXPECT_EQ(ReadFile(file), before);
    // The failed Save leaves both sides as they were: 1 on disk, 2 in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 2);

    fs::remove(file.string() + ".tmp");
    // No value is set between the two saves. The second one writes only because the failed one
    // left the change marked as unsaved; had it been cleared, Reload would bring back 1.
    PlayerPrefs::Save();
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 2);
}

// One damaged or unexpected entry rejects the whole file. The store then starts empty, logs one
// error naming the file, and moves the file to the same name with ".corrupt" added, so its
// contents are not overwritten by the next Save.
TEST(PlayerPrefs, ABadFileGivesAnEmptyStoreOneErrorAndIsKeptAside) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const std::string good = R"({"ints": {"a": 1}, "floats": {"b": 0.5}, "strings": {"c": "x"}})";
    // The s suffix makes a std::string literal of known length, which keeps the bytes after the
    // embedded zero. 4294967296 is 2^32, too large for a 32-bit int. A key may stand in one
    // section only, since it has a single type.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"garbage", std::string("\x01\xff\xfe garbage \0 bytes"s)},
        {"not an object", "[1, 2, 3]"},
        {"unknown section", R"({"bools": {"a": true}})"},
        {"int of the wrong type", R"({"ints": {"a": "one"}})"},
        {"int out of range", R"({"ints": {"a": 4294967296}})"},
        {"string of the wrong type", R"({"strings": {"a": 3}})"},
        {"key in two sections", R"({"ints": {"a": 1}, "strings": {"a": "x"}})"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the file and the ".corrupt" copy of one case away from
        // the next.
        TempDataFolder data;
        const fs::path file = PrefsFile(data);
        WriteFile(file, c.contents);

        LogCapture log;
        // The file is loaded on this first access, not earlier, which is why it is written and the
        // log capture started beforehand.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_EQ(log.Count(LogType::Error), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(LogType::Error, file.string()));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadFile(file.string() + ".corrupt"), c.contents);

        // The store must stay usable after the bad file: a new value is saved under the normal
        // name, and the copy set aside keeps its bytes.
        PlayerPrefs::SetInt("fresh", 3);
        PlayerPrefs::Save();
        EXPECT_EQ(ReadFile(file.string() + ".corrupt"), c.contents);
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 3);
        // The count is still one, so neither the Save nor the Reload of the new file logged
        // another error.
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
}

TEST(PlayerPrefs, AHandWrittenFileIsRead) {
    TempDataFolder data;
    // Files edited by hand are allowed some freedom: a whole number is accepted as a float, an
    // empty section is fine, and NaN is spelled as a string because JSON has no number for it.
    WriteFile(PrefsFile(data),
              R"({"ints": {"coins": 250}, "floats": {"music": 0.75, "whole": 2, "gone": "NaN"}, "strings": {}})");
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 2.0f);
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("gone")));
}

TEST(PlayerPrefs, ANewDataFolderBringsItsOwnPreferences) {
    TempDataFolder first;
    PlayerPrefs::SetInt("where", 1);
    PlayerPrefs::Save();
    {
        TempDataFolder second;
        // The switch of folder alone must drop the values held for the first one; no Reload is
        // called here.
        EXPECT_FALSE(PlayerPrefs::HasKey("where"));
        PlayerPrefs::SetInt("where", 2);
        PlayerPrefs::Save();
    }
    // Pointing the application back at the first folder must read that folder's file again. The
    // answer 1 rather than 2 shows that the two files stayed apart.
    engine::ApplicationSettings settings;
    settings.dataFolder = first.get_path();
    engine::Application::Configure(settings);
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

}  // namespace
