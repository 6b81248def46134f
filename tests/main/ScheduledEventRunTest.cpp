#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/LoopbackNtpServer.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "main/GameRun.h"
#include "main/SeasonClock.h"
#include "gamedata/GameDatabase.h"
#include "platform/CustomAppController.h"
#include "profile/PlayerProfile.h"
#include "profile/ScheduledEventProgress.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SessionArgs(const fs::path& data, const std::string& device) {
    return {"--autoplay", "--seed", "1", "--data-dir", data.string(), "--assets", ShippedAssetsDir(), "--device", device};
}

constexpr const char* kSeason = "hunting_season";
constexpr const char* kSeasonMission = "forest_season_boar_hunt";
// The record key of the season's area, which its mission row marks in the season's progress.
constexpr std::int32_t kSeasonAreaKey = 6;

// The profile as the data folder holds it, read as the next launch would: the
// season's points and marked location keys, and whether the mission is won.
struct SavedSeason {
    std::int32_t points = -1;
    bool keyMarked = false;
    bool won = false;
};

SavedSeason ReadSavedSeason() {
    game::PlayerProfile profile;
    profile.Load("");
    SavedSeason saved;
    if (const game::ScheduledEventEntry* entry = profile.get_ScheduledEventProgress().GetEntry(kSeason)) {
        saved.points = entry->get_Points();
        saved.keyMarked = entry->HasMarkedNumber(kSeasonAreaKey);
    }
    saved.won = profile.ContainsId(kSeasonMission);
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    return saved;
}

}  // namespace

// With the game's clock inside the season, the game flow's event button opens
// the season's panel once the first hunt has earned the events; its button
// leads to the season's missions, whose row takes the player back to the forest,
// where that mission's bubble is played and won. The saved profile holds the
// season's progress; the next run finds the row won and plays on. One seed gives
// one log, session for session.
TEST(ScheduledEventRun, InsideTheSeasonARunPlaysTheSeasonsMissionFromItsRowAndThenPlaysOnTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    LoopbackNtpServer server(LoopbackNtpServer::Mode::Good, kSeasonNoon);
    const fs::path root = data.get_path();
    const std::string device = DeviceWithTimeServer(root, server.get_Port());
    const std::string won = std::string("mission '") + kSeasonMission + "' ended: won";
    std::vector<std::vector<std::string>> sessions[2];
    // The first session runs until the one after the season's mission is won (within a
    // bound); the second as many runs.
    const auto wonBefore = [&](const std::vector<std::vector<std::string>>& runs) {
        for (std::size_t run = 0; run + 1 < runs.size(); ++run)
            if (!LinesAbout(runs[run], won).empty()) return true;
        return false;
    };
    for (int session = 0; session < 2; ++session)
        for (std::size_t run = 0; run < 5; ++run) {
            if (session == 0 ? wonBefore(sessions[0]) : sessions[1].size() == sessions[0].size()) break;
            const RunResult result = Launch(SessionArgs(root / std::to_string(session), device));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session].push_back(result.events);
        }
    EXPECT_GT(server.get_Requests(), 0);
    const std::vector<std::vector<std::string>>& runs = sessions[0];
    // A fresh player has not earned the events: the button stays off in the first run.
    EXPECT_TRUE(LinesAbout(runs[0], "autoplay: tap OpenScheduledEvent").empty()) << Joined(runs[0]);
    EXPECT_TRUE(LinesAbout(runs[0], "event opened: ").empty()) << Joined(runs[0]);
    EXPECT_EQ(LinesAbout(runs[0], "mission 'forest_deer_hunt' ended: won").size(), 1U) << Joined(runs[0]);
    std::size_t played = runs.size();
    for (std::size_t run = 0; run < runs.size(); ++run)
        if (!LinesAbout(runs[run], won).empty()) played = run;
    ASSERT_LT(played + 1, runs.size()) << "the season's mission is never won, or no run follows it";
    const std::vector<std::string>& season = runs[played];
    // The way to it: the event button (or, when the player came back to the game from the background in
    // the game flow, the game's own showing of the event), the panel's button, the missions screen and its
    // row, the bubble.
    const bool returned = !LinesAbout(season, "game back from the background").empty();
    EXPECT_NE(returned, !LinesAbout(season, "autoplay: tap OpenScheduledEvent").empty()) << Joined(season);
    const std::vector<std::string> steps = {
        returned ? "game back from the background" : "autoplay: tap OpenScheduledEvent",
        "screen shown: scheduled event",
        "event opened: hunting_season",
        "autoplay: tap EventPanelGo",
        "screen shown: event missions",
        std::string("event missions of hunting_season: ") + kSeasonMission + " (open)",
        std::string("autoplay: tap the row of event mission '") + kSeasonMission + "'",
        "screen closed: event missions",
        std::string("autoplay: tap the bubble of mission '") + kSeasonMission + "'",
        std::string("mission '") + kSeasonMission + "' started",
        won,
        "event points hunting_season +1 = 1",
        "autoplay: back in the game flow; quitting"};
    std::size_t previous = 0;
    for (const std::string& step : steps) {
        const std::size_t at = IndexOf(season, step);
        ASSERT_LT(at, season.size()) << step << "\n" << Joined(season);
        EXPECT_LE(previous, at) << step << "\n" << Joined(season);
        previous = at;
    }
    // No other mission starts in that run.
    EXPECT_EQ(LinesAbout(season, "mission '").size(), 2U) << Joined(season);
    const SavedSeason saved = ReadSavedSeason();
    EXPECT_EQ(saved.points, 1);
    EXPECT_TRUE(saved.keyMarked);
    EXPECT_TRUE(saved.won);
    // The next run opens the season again, finds its row won, closes the screen and plays another mission.
    const std::vector<std::string>& next = runs[played + 1];
    EXPECT_EQ(LinesAbout(next, std::string("event missions of hunting_season: ") + kSeasonMission + " (won)").size(), 1U)
        << Joined(next);
    EXPECT_TRUE(LinesAbout(next, "autoplay: tap the row of event mission").empty()) << Joined(next);
    EXPECT_LT(IndexOf(next, "autoplay: tap CloseDialog"), IndexOf(next, "screen closed: event missions")) << Joined(next);
    EXPECT_TRUE(LinesAbout(next, std::string("mission '") + kSeasonMission + "' started").empty()) << Joined(next);
    EXPECT_EQ(LinesAbout(next, "mission 'forest_high_score' ended: won").size(), 1U) << Joined(next);
    ASSERT_EQ(sessions[1].size(), runs.size());
    // One seed gives one log: every run up to the season's whole, the next one up to its mission's start.
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<std::string>& other = sessions[1][run];
        const std::size_t count =
            run <= played ? std::max(runs[run].size(), other.size()) : IndexOf(runs[run], "' started") + 1;
        std::size_t line = 0;
        while (line < count && line < runs[run].size() && line < other.size() && runs[run][line] == other[line]) ++line;
        EXPECT_EQ(line, count) << "run " << run + 1 << " parts at line " << line + 1 << ":\n"
                               << (line < runs[run].size() ? runs[run][line] : "(end)") << "\n"
                               << (line < other.size() ? other[line] : "(end)");
    }
}

// Without a trusted time nothing dated runs: the button stays off and the
// second run plays as it always has.
TEST(ScheduledEventRun, WithoutATimeServersAnswerTheButtonStaysOffAndTheRunPlaysOn) {
    TempDataFolder data;
    LogCapture log;
    LoopbackNtpServer server(LoopbackNtpServer::Mode::Silent, kSeasonNoon);
    const fs::path root = data.get_path();
    const std::string device = DeviceWithTimeServer(root, server.get_Port());
    for (int run = 0; run < 2; ++run) {
        const RunResult result = Launch(SessionArgs(root / "data", device));
        ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        EXPECT_TRUE(LinesAbout(result.events, "autoplay: tap OpenScheduledEvent").empty()) << Joined(result.events);
        EXPECT_TRUE(LinesAbout(result.events, "event opened: ").empty()) << Joined(result.events);
        // Nothing of the season shows: no missions screen, no bubble of its mission.
        EXPECT_TRUE(LinesAbout(result.events, "event missions of ").empty()) << Joined(result.events);
        EXPECT_EQ(IndexOf(result.events, kSeasonMission), result.events.size()) << Joined(result.events);
        EXPECT_EQ(LinesAbout(result.events, "autoplay: back in the game flow; quitting").size(), 1U)
            << Joined(result.events);
    }
}

// A schedule that repeats the season's mission record many times (a download
// gone wrong) still offers that mission once: in the game flow and in the
// season's list, with one warning naming the file.
TEST(ScheduledEventRun, ASeasonMissionRecordRepeatedManyTimesIsOfferedOnce) {
    TempDataFolder data;
    LogCapture log;
    LoopbackNtpServer server(LoopbackNtpServer::Mode::Good, kSeasonNoon);
    const fs::path root = data.get_path();
    const fs::path assets = root / "assets";
    fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
    const fs::path file = assets / "StreamingAssets" / "scheduled_missions.xml";
    std::string document;
    {
        std::ifstream in(file);
        document.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t id = document.find(std::string("<missionId>") + kSeasonMission);
    const std::size_t begin = document.rfind("<Record>", id);
    const std::size_t end = document.find("</Record>", id) + std::string("</Record>").size();
    ASSERT_NE(id, std::string::npos);
    std::string copies;
    for (int i = 0; i < 40; ++i) copies += "\n  " + document.substr(begin, end - begin);
    document.insert(end, copies);
    std::ofstream(file, std::ios::trunc) << document;

    const std::string device = DeviceWithTimeServer(root, server.get_Port());
    std::vector<std::string> args = {"--autoplay", "--seed",   "1",    "--data-dir", (root / "data").string(),
                                     "--assets",   assets.string(), "--device", device};
    // The first run earns the events; the second opens the season.
    for (int run = 0; run < 2; ++run) {
        const RunResult result = Launch(args);
        ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        if (run == 0) continue;
        const std::vector<std::string> offers = LinesAbout(result.events, "game flow offers ");
        ASSERT_FALSE(offers.empty()) << Joined(result.events);
        for (const std::string& line : offers) {
            const std::size_t first = line.find(kSeasonMission);
            ASSERT_NE(first, std::string::npos) << line;
            EXPECT_EQ(line.find(kSeasonMission, first + 1), std::string::npos) << line;
        }
        const std::vector<std::string> listed = LinesAbout(result.events, "event missions of hunting_season: ");
        ASSERT_FALSE(listed.empty()) << Joined(result.events);
        EXPECT_TRUE(listed.front().ends_with(std::string(": ") + kSeasonMission + " (open)")) << listed.front();
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'scheduled_missions.xml': record 3 schedules mission '" +
                                                           std::string(kSeasonMission) +
                                                           "' for entry 'hunting_season', and records 4, 5, 6, 7, 8 "
                                                           "and 35 more repeat the pair"))
        << log.Dump();
}
