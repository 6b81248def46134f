#include <gtest/gtest.h>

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
#include "platform/AppDelegate.h"

namespace {

// The README's event-log excerpt: the one block fenced as ```log, and the seed
// that the paragraph just before it names (`--seed N`).
struct Excerpt {
    std::vector<std::string> lines;
    std::optional<int> seed;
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

}  // namespace

TEST(Readme, TheEventLogExcerptComesLineForLineInOrderFromARunWithTheSeedItNames) {
    const std::vector<std::string> readme = ReadLines(ProjectSourceDir() + "/README.md");
    ASSERT_FALSE(readme.empty()) << "README.md not found in " << ProjectSourceDir();
    const Excerpt excerpt = FindExcerpt(readme);
    ASSERT_EQ(excerpt.blocks, 1) << "the README holds one ```log block";
    ASSERT_TRUE(excerpt.seed.has_value()) << "the paragraph before the excerpt names its --seed";
    ASSERT_GE(excerpt.lines.size(), 8u) << Joined(excerpt.lines);

    TempDataFolder data;
    LogCapture log;
    const RunResult run = RunGame({"--autoplay", "--seed", std::to_string(*excerpt.seed), "--data-dir",
                                   data.get_path(), "--assets", ShippedAssetsDir()});
    platform::AppDelegate::Reset();
    ASSERT_EQ(run.code, 0) << run.err;

    std::size_t next = 0;
    for (const std::string& line : excerpt.lines) {
        while (next < run.events.size() && run.events[next] != line) ++next;
        ASSERT_LT(next, run.events.size()) << "the excerpt's line\n  " << line
                                           << "\nis not in the run's event log after the lines before it:\n"
                                           << Joined(run.events);
        ++next;
    }
}
