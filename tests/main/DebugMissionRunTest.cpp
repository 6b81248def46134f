/*
 * Launches the game straight into one mission chosen by id, with no automatic player, and judges
 * the run by its event lines. Each test gives the run a fresh data folder and a limit of frames,
 * then looks lines up with Find. Where order matters the lookups are chained, each starting at the
 * index the one before returned, so a line that is missing or out of order carries the end-of-list
 * index through to the last comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "main/GameRun.h"
#include "platform/CustomAppController.h"

namespace {

// The index of the first event line from `from` whose text begins with `what`, or the count.
std::size_t Find(const std::vector<std::string>& events, const std::string& what, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t text = events[i].find("] ");
        // The text starts two characters after the stamp's closing bracket. Only as many
        // characters as `what` has are compared, so a line that goes on after them still matches.
        if (text != std::string::npos && events[i].compare(text + 2, what.size(), what) == 0) return i;
    }
    // The count also works as a start index: a search from it skips the loop and returns the count
    // again.
    return events.size();
}

TEST(DebugMissionRun, ThePickerLoadsAndEntersTheMissionByIdAndTheOrbitViewLeavesForIt) {
    TempDataFolder data;
    LogCapture log;
    const RunResult run = Launch({"--debug-mission", "forest_high_score", "--frames", "240", "--data-dir",
                                  data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(run.code, 0) << run.err << "\n" << Joined(run.events);
    const std::size_t menu = Find(run.events, "application mode 4");
    const std::size_t showing = Find(run.events, "orbit view showing deer");
    const std::size_t loading = Find(run.events, "debug mission picker loading 'forest_high_score'");
    const std::size_t entering = Find(run.events, "debug mission picker entering 'forest_high_score'", loading);
    const std::size_t started = Find(run.events, "mission 'forest_high_score' started", entering);
    const std::size_t removed = Find(run.events, "orbit view removed at mission start", entering);
    // These two comparisons fix the order only. That the loading line exists at all follows from
    // `started`, whose chain of lookups begins at `loading`.
    EXPECT_LT(menu, loading) << Joined(run.events);
    EXPECT_LT(showing, loading) << Joined(run.events);
    EXPECT_LT(started, run.events.size()) << Joined(run.events);
    EXPECT_LT(removed, run.events.size()) << Joined(run.events);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(DebugMissionRun, AMissionNobodyPlaysEndsFailedWhenItsTimeRunsOut) {
    TempDataFolder data;
    // At 60 frames a second 12000 frames are 200 s, which have to cover the loading, the mission's
    // whole clock and the failed screen.
    const RunResult run = Launch({"--debug-mission", "forest_deer_hunt", "--frames", "12000", "--data-dir",
                                  data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(run.code, 0) << run.err << "\n" << Joined(run.events);
    const std::size_t started = Find(run.events, "mission 'forest_deer_hunt' started");
    const std::size_t ended = Find(run.events, "mission 'forest_deer_hunt' ended: failed", started);
    const std::size_t screen = Find(run.events, "screen shown: mission failed", ended);
    EXPECT_LT(screen, run.events.size()) << Joined(run.events);
    // Searched from the first line, so a win anywhere in the run fails the test.
    EXPECT_EQ(Find(run.events, "mission 'forest_deer_hunt' ended: won"), run.events.size()) << Joined(run.events);
}

// No hit, no points: the counted hunt's clock runs out below its goal, the end's
// final check loses it, and the counted end screen shows the count.
TEST(DebugMissionRun, ACountedHuntNobodyPlaysEndsOnItsClockBelowItsGoal) {
    TempDataFolder data;
    const RunResult run = Launch({"--debug-mission", "canyon_endless_hunt", "--frames", "4200", "--data-dir",
                                  data.get_path(), "--assets", ShippedAssetsDir()});
    ASSERT_EQ(run.code, 0) << run.err << "\n" << Joined(run.events);
    const std::size_t started = Find(run.events, "mission 'canyon_endless_hunt' started");
    const std::size_t ended = Find(run.events, "mission 'canyon_endless_hunt' ended: failed", started);
    // Stops the test unless a line follows the end line, because the next statement indexes it.
    // The count has to come directly after the end.
    ASSERT_LT(ended + 1, run.events.size()) << Joined(run.events);
    const std::string& count = run.events[ended + 1];
    EXPECT_EQ(count.substr(count.find("] ") + 2), "counted hunt ends: 0 points (goal 10)") << Joined(run.events);
    EXPECT_LT(Find(run.events, "screen shown: mission failed", ended), run.events.size()) << Joined(run.events);
    EXPECT_EQ(Find(run.events, "mission 'canyon_endless_hunt' ended: won"), run.events.size()) << Joined(run.events);
    // 45 s of clock from the start, at 60 frames a second.
    const auto frameOf = [](const std::string& line) { return std::stoi(line.substr(line.find("[frame ") + 7)); };
    // 45 * 60 is 2700, so 2695 to 2705 frames pass. `started` is a valid index here, since `ended`
    // was searched from it and found.
    EXPECT_NEAR(frameOf(run.events[ended]) - frameOf(run.events[started]), 45 * 60, 5) << Joined(run.events);
}

// An unknown id has to end the run before any mission loads: exit code 1, the id in the error
// output and no loading line.
TEST(DebugMissionRun, AMissionNoPageListsFailsTheRun) {
    TempDataFolder data;
    const RunResult run = Launch({"--debug-mission", "no_such_mission", "--frames", "240", "--data-dir",
                                  data.get_path(), "--assets", ShippedAssetsDir()});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("no_such_mission"), std::string::npos) << run.err;
    EXPECT_EQ(Find(run.events, "debug mission picker loading"), run.events.size()) << Joined(run.events);
}

}  // namespace
