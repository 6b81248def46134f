/*
 * Plays the game with the seed that the README names beside its event-log excerpt, and checks the
 * README's quoted lines and figures against what that run printed. The fixture reads the README
 * and cuts out the excerpt before a test body starts, and each test then plays its own run over a
 * fresh data folder. A change to the game's log, boot or closing line therefore fails here until
 * the README is brought up to date.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "main/GameRun.h"
#include "platform/CustomAppController.h"

namespace {

// The README's event-log excerpt: the one block fenced as ```log, and the seed
// that the paragraph just before it names (`--seed N`).
struct Excerpt {
    std::vector<std::string> lines;
    std::optional<int> seed;
    // Counted apart from the lines because a second block would append its lines to the first
    // one's; SetUp accepts a count of exactly one.
    int blocks = 0;
};

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

Excerpt FindExcerpt(const std::vector<std::string>& readme) {
    Excerpt excerpt;
    static const std::regex seed(R"(--seed[ =](\d+))");
    for (std::size_t i = 0; i < readme.size(); ++i) {
        if (readme[i] != "```log") continue;
        ++excerpt.blocks;
        // The paragraph before the fence, back to the blank line above it.
        std::size_t end = i;
        while (end > 0 && readme[end - 1].empty()) --end;
        for (std::size_t j = end; j-- > 0 && !readme[j].empty();) {
            std::smatch match;
            if (std::regex_search(readme[j], match, seed)) {
                excerpt.seed = std::stoi(match[1]);
                break;
            }
        }
        for (std::size_t j = i + 1; j < readme.size() && !readme[j].starts_with("```"); ++j)
            if (!readme[j].empty()) excerpt.lines.push_back(readme[j]);
    }
    return excerpt;
}

// The README's lines joined by spaces, so that a phrase wrapped over two lines reads as one.
std::string Prose(const std::vector<std::string>& readme) {
    std::string text;
    for (const std::string& line : readme) text += line + ' ';
    return text;
}

// The last line a run printed on standard output.
std::string LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) last = line;
    return last;
}

class Readme : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion here keeps the test body from running, so the tests may dereference
        // the seed without checking it again.
        readme = ReadLines(ProjectSourceDir() + "/README.md");
        ASSERT_FALSE(readme.empty()) << "README.md not found in " << ProjectSourceDir();
        excerpt = FindExcerpt(readme);
        ASSERT_EQ(excerpt.blocks, 1) << "the README holds one ```log block";
        ASSERT_TRUE(excerpt.seed.has_value()) << "the paragraph before the excerpt names its --seed";
    }

    // The automatic player's first run over a fresh data folder, with the excerpt's seed.
    RunResult RunTheExcerptsGame() {
        TempDataFolder data;
        LogCapture log;
        RunResult run = RunGame({"--autoplay", "--seed", std::to_string(*excerpt.seed), "--data-dir",
                                 data.get_path(), "--assets", ShippedAssetsDir()});
        platform::CustomAppController::Reset();
        return run;
    }

    std::vector<std::string> readme;
    Excerpt excerpt;
};

}  // namespace

TEST_F(Readme, TheFiguresAroundTheExcerptAreThoseOfItsRun) {
    const RunResult run = RunTheExcerptsGame();
    ASSERT_EQ(run.code, 0) << run.err;
    // The bracket that closes the stamp is part of the pattern, so a line that mentions a boot
    // step later in its text is not counted.
    const auto bootSteps = std::count_if(run.events.begin(), run.events.end(), [](const std::string& line) {
        return line.find("] boot step ") != std::string::npos;
    });
    struct Figure {
        const char* what;
        std::regex phrase;  // the figure is its first group
        std::string actual;
    };
    const Figure figures[] = {
        {"the boot's steps", std::regex(R"(the boot's\s+(\d+)\s+steps)"), std::to_string(bootSteps)},
        {"the run's last line", std::regex(R"(ends with `(frames \d+, simulated [0-9.]+ s)`)"), LastLine(run.out)},
    };
    const std::string prose = Prose(readme);
    for (const Figure& figure : figures) {
        SCOPED_TRACE(figure.what);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(prose, match, figure.phrase)) << "the README names no figure for it";
        EXPECT_EQ(match[1].str(), figure.actual);
    }
}

TEST_F(Readme, TheEventLogExcerptComesLineForLineInOrderFromARunWithTheSeedItNames) {
    // A floor on the length, since an empty excerpt would pass the loop below without comparing
    // anything.
    ASSERT_GE(excerpt.lines.size(), 8u) << Joined(excerpt.lines);
    const RunResult run = RunTheExcerptsGame();
    ASSERT_EQ(run.code, 0) << run.err;

    // The index moves forward through the whole loop. Events may lie between two excerpt lines,
    // but an excerpt line that stands earlier in the log than its predecessor is not found.
    std::size_t next = 0;
    for (const std::string& line : excerpt.lines) {
        while (next < run.events.size() && run.events[next] != line) ++next;
        ASSERT_LT(next, run.events.size()) << "the excerpt's line\n  " << line
                                           << "\nis not in the run's event log after the lines before it:\n"
                                           << Joined(run.events);
        // Steps past the matched event, so a line the excerpt holds twice needs two events in the
        // log.
        ++next;
    }
}
