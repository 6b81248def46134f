/*
 * Checks how the command line becomes options, in two stages: ParseArguments reads flags and
 * values, and CheckOptions judges what parsed well but cannot be used, such as a launch URL that
 * names no action. Both report a bad command line as a UsageError. The usage text is tested as
 * well, and the README's flag table is compared with it, so a new flag has to be added in all
 * these places.
 */
#include "common/ProjectPaths.h"
#include "main/RunnerOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

using runner::ParseArguments;
using runner::UsageError;

// Mixes the two ways of giving a value, as the next argument and after an equals sign, in a single
// command line, together with switches that take no value.
TEST(RunnerOptions, ReadsEveryFlagInBothForms) {
    const auto options = ParseArguments({"--frames", "120", "--seed=7", "--data-dir", "/tmp/d", "--assets=/a",
                                         "--device", "dev.json", "--input", "touches.json", "--autoplay",
                                         "--realtime", "--log-level", "debug"});
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.seed, 7u);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.assetsDir, "/a");
    EXPECT_EQ(options.devicePath, "dev.json");
    EXPECT_EQ(options.inputPath, "touches.json");
    EXPECT_EQ(options.logLevel, "debug");
    EXPECT_TRUE(options.autoplay);
    EXPECT_TRUE(options.realtime);
    EXPECT_FALSE(options.help);
}

TEST(RunnerOptions, DefaultsRunUntilQuitWithSeedOne) {
    const auto options = ParseArguments({});
    // The frame count is an optional, so having no limit is told apart from a limit of any number.
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_EQ(options.seed, 1u);
    EXPECT_FALSE(options.autoplay);
}

TEST(RunnerOptions, RejectsBadCommandLines) {
    // Each value breaks one rule: 4294967296 is 2^32, one more than a 32-bit unsigned seed holds;
    // "5x" starts as a number but does not end as one; "--frames" stands last and has no value to
    // take; and "--autoplay" is a switch that accepts none.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},          {"--frames"},         {"--frames", "ten"}, {"--frames", "-1"},
        {"--frames", "5x"},   {"--seed", "4294967296"}, {"--data-dir", ""}, {"--autoplay=yes"},
        {"positional"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_THROW((void)ParseArguments(args), UsageError);
    }
}

// Whatever the case of the input, the stored level is lower case, so code that reads the option
// can compare it with one spelling.
TEST(RunnerOptions, LogLevelsAreReadInAnyLetterCase) {
    const struct {
        const char* given;
        const char* level;
    } cases[] = {{"debug", "debug"},     {"DEBUG", "debug"}, {"Info", "info"},
                 {"WARNING", "warning"}, {"error", "error"}, {"Off", "off"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ParseArguments({"--log-level", c.given}).logLevel, c.level);
    }
    EXPECT_TRUE(ParseArguments({}).logLevel.empty());
    // No shortened names and no trimming: "warn" is not "warning", and the space after "debug "
    // makes it unknown.
    for (const char* bad : {"loud", "warn", "debug "}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW((void)ParseArguments({"--log-level", bad}), UsageError);
    }
}

TEST(RunnerOptions, UsageNamesEveryFlag) {
    const std::string usage = runner::UsageText("game");
    for (const char* flag : {"--frames", "--seed", "--autoplay", "--input", "--realtime", "--data-dir", "--assets",
                             "--device", "--log-level", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(RunnerOptions, ReadsTheLaunchUrlAndNotificationId) {
    const auto options = ParseArguments({"--open-url", "marksman://store?x=1", "--notification-id=-42"});
    // At this stage the URL is kept as written; whether it leads anywhere is for CheckOptions.
    EXPECT_EQ(options.openUrl, "marksman://store?x=1");
    EXPECT_EQ(options.notificationId, -42);
    EXPECT_FALSE(ParseArguments({}).notificationId.has_value());
    // 2147483648 is 2^31, one past the largest 32-bit signed id, while a negative id such as -42
    // is valid.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--notification-id", "2147483648"}, {"--notification-id", "x"}, {"--open-url", ""}}) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_THROW((void)ParseArguments(args), UsageError);
    }
    const std::string usage = runner::UsageText("game");
    EXPECT_NE(usage.find("--open-url"), std::string::npos);
    EXPECT_NE(usage.find("--notification-id"), std::string::npos);
}

// Works in one direction: each flag found in the usage text must have a place in the README's
// table. A row for a flag the usage lacks is not reported.
TEST(RunnerOptions, TheReadmeFlagTableListsEveryFlagOfTheUsage) {
    std::ifstream in(std::string(ProjectSourceDir()) + "/README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::set<std::string> documented;
    // Matches a table row whose first cell opens with a flag in backticks. The flag may be
    // followed by a space, as when a value's name stands inside the same backticks.
    const std::regex row(R"(^\| `(--?[a-z-]+)[ `])");
    // Finds further flags on a row already matched, such as a short and a long form separated by a
    // comma.
    const std::regex alias(R"(, `(--?[a-z-]+)`)");
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, row)) continue;
        documented.insert(match[1]);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), alias); it != std::sregex_iterator(); ++it)
            documented.insert((*it)[1]);
    }
    const std::string usage = runner::UsageText("game");
    const std::regex flag(R"((?:^|\n|, )  ?(--?[a-z][a-z-]*))");
    int listed = 0;
    for (auto it = std::sregex_iterator(usage.begin(), usage.end(), flag); it != std::sregex_iterator(); ++it) {
        ++listed;
        EXPECT_TRUE(documented.count((*it)[1]) != 0) << (*it)[1] << " is not in the README's flag table";
    }
    // Guards the pattern itself: if the usage's layout changed and nothing matched, the loop above
    // would pass without checking a flag.
    EXPECT_GE(listed, 12);
}

TEST(RunnerOptions, ADebugMissionComesFromThePickerAloneNotWithTheAutomaticPlayer) {
    EXPECT_EQ(ParseArguments({"--debug-mission", "forest_high_score"}).debugMission, "forest_high_score");
    EXPECT_TRUE(ParseArguments({}).debugMission.empty());
    EXPECT_THROW((void)ParseArguments({"--debug-mission", ""}), UsageError);
    // Either flag is good alone; it is the pair that is refused, since both would decide what is
    // played.
    EXPECT_THROW(runner::CheckOptions(ParseArguments({"--autoplay", "--debug-mission", "forest_high_score"})), UsageError);
    EXPECT_NO_THROW(runner::CheckOptions(ParseArguments({"--debug-mission", "forest_high_score", "--frames", "9"})));
}

TEST(RunnerOptions, ALaunchUrlTheGameCannotActOnIsRefusedNamingIt) {
    const struct {
        const char* url;
        const char* problem;  // none: taken
    } cases[] = {
        {"not a url", "expects a URL"},
        {"marksman:", "expects a URL"},
        {"://action/kind=Store", "expects a URL"},
        {"9marksman://x", "expects a URL"},
        {"marksman://action/kind=Store\n", "expects a URL"},
        {"marksman://action/kind=Bogus", "names no action kind"},
        {"marksman://action/kind=storeitem,item=rifle_hunter", "names no action kind"},
        {"marksman://action/kind=None", "names no action kind"},
        {"marksman://action/item=rifle_hunter", "names no action kind"},
        {"marksman://action/kind=StoreItem,item=rifle_hunter", nullptr},
        {"marksman://action/kind=Event,event=hunting_season", nullptr},
        {"marksman://x", nullptr},
        {"https://example.com/a?b=c", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Outside the try block on purpose: parsing must accept all of these URLs, so a refusal
        // can come only from CheckOptions.
        const auto options = ParseArguments({"--open-url", c.url});
        if (c.problem == nullptr) {
            EXPECT_NO_THROW(runner::CheckOptions(options));
            continue;
        }
        try {
            runner::CheckOptions(options);
            ADD_FAILURE() << "taken";
        } catch (const UsageError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // The message quotes the URL unchanged, in single quotes, even where it ends in a
            // newline.
            EXPECT_NE(message.find(std::string("'") + c.url + "'"), std::string::npos) << message;
        }
    }
}
