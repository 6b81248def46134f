/*
 * Saves and reloads the shared UserDefaults object and checks its values, its file and its
 * warnings. The object outlives a single test, so the fixture reloads it on both sides of one, and
 * tests remove keys they no longer need. A save goes through a ".tmp" file beside the real one,
 * which is why a blocked temporary path is one of the failures provoked here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "platform/UserDefaults.h"

namespace {

namespace fs = std::filesystem;
using platform::UserDefaults;

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefaults::Standard().Reload(); }
    // The folder member is destroyed only after TearDown, so this reload still runs while the
    // folder exists.
    void TearDown() override { UserDefaults::Standard().Reload(); }

    TempDataFolder folder;
};

TEST_F(UserDefaultsTest, ValuesSavedBySynchronizeAreReadBackAfterARelaunch) {
    UserDefaults& defaults = UserDefaults::Standard();
    defaults.SetInteger(3, "launchCount");
    defaults.SetInteger(-1, "crashFlag");
    defaults.SetString("rifle", "lastWeapon");
    ASSERT_TRUE(defaults.Synchronize());
    // A finished save leaves no temporary file behind.
    EXPECT_FALSE(fs::exists(UserDefaults::get_FilePath() + ".tmp"));
    defaults.Reload();
    EXPECT_EQ(defaults.IntegerForKey("launchCount"), 3);
    EXPECT_EQ(defaults.IntegerForKey("crashFlag"), -1);
    EXPECT_EQ(defaults.StringForKey("lastWeapon"), "rifle");
    // An integer is a number in the file, not a text.
    std::ifstream in(UserDefaults::get_FilePath());
    const nlohmann::json saved = nlohmann::json::parse(in);
    EXPECT_TRUE(saved["launchCount"].is_number_integer());
    EXPECT_EQ(saved["crashFlag"], -1);
    // A stored integer is not converted to text: asking for it as a string gives no value.
    EXPECT_FALSE(defaults.StringForKey("launchCount").has_value());
}

TEST_F(UserDefaultsTest, AnIntegerReadsZeroWhenMissingOrNotAWholeNumber) {
    UserDefaults& defaults = UserDefaults::Standard();
    // The whole text must be a number: "12a" reads 0, not 12. A present but unreadable value also
    // reads 0, so only HasKey tells it from a missing key.
    const struct {
        const char* stored;  // nullptr: the key is missing
        std::int64_t expected;
        bool present;
    } cases[] = {{nullptr, 0, false}, {"12", 12, true}, {"-4", -4, true}, {"12a", 0, true}, {"", 0, true},
                 {"rifle", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "(missing)");
        defaults.RemoveObjectForKey("value");
        if (c.stored != nullptr) defaults.SetString(c.stored, "value");
        EXPECT_EQ(defaults.IntegerForKey("value"), c.expected);
        EXPECT_EQ(defaults.HasKey("value"), c.present);
    }
    defaults.RemoveObjectForKey("value");
}

// Each blocker makes every write fail for as long as it stands, whoever runs the test (root too).
TEST_F(UserDefaultsTest, AFailedSaveIsLoggedOnceForEachCauseUntilASaveSucceeds) {
    const fs::path file = UserDefaults::get_FilePath();
    const fs::path preferences = file.parent_path();
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    const Case cases[] = {
        {"the preferences folder is a file",
         [&] {
             // Clears the way first, because a file cannot be created where a folder stands. The
             // unblock step removes only this file, so the next successful save has to create the
             // folder itself.
             fs::remove_all(preferences);
             fs::create_directories(preferences.parent_path());
             std::ofstream(preferences) << "not a folder";
         },
         [&] { fs::remove(preferences); }},
        {"the file's place holds a folder",
         [&] {
             fs::remove(file);
             // The inner folder keeps this one from being empty, so it can be neither deleted by a
             // plain remove nor replaced by a rename.
             fs::create_directories(file / "inside");
         },
         [&] { fs::remove_all(file); }},
        {"the temporary file's place holds a folder",
         [&] { fs::create_directories(file.string() + ".tmp/inside"); },
         [&] { fs::remove_all(file.string() + ".tmp"); }},
    };
    UserDefaults& defaults = UserDefaults::Standard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.SetInteger(-1, "crashFlag");
        c.block();
        // Created anew for each case, so the counts below start from zero.
        LogCapture log;
        for (int call = 0; call < 3; ++call) EXPECT_FALSE(defaults.Synchronize());
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, file.string())) << log.Dump();
        // A failed save must not lose the value held in memory, since the later save has to write
        // it.
        EXPECT_EQ(defaults.IntegerForKey("crashFlag"), -1);

        // Once a save goes through, the next failure is news again.
        c.unblock();
        ASSERT_TRUE(defaults.Synchronize()) << log.Dump();
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        c.block();
        EXPECT_FALSE(defaults.Synchronize());
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.Dump();
        c.unblock();

        // This success ends the second failure, so the next case's first failure is logged again.
        // The reload after it shows that the value reached the file.
        ASSERT_TRUE(defaults.Synchronize());
        defaults.Reload();
        EXPECT_EQ(defaults.IntegerForKey("crashFlag"), -1);
        defaults.RemoveObjectForKey("crashFlag");
    }
}

}  // namespace
