#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "main/GameRun.h"
#include "missions/GameState.h"
#include "missions/LocationStateTable.h"
#include "profile/PlayerProfile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kSpecial = "canyon_rim_boars";
// Runs over one folder until the special mission has been played: every mission before it, and a margin.
constexpr int kMostRuns = 16;
// Runs after it until the game flow has nothing left to offer.
constexpr int kRunsAfter = 3;
constexpr const char* kNothingLeft = "autoplay: the game flow offers no mission; nothing left to play";

std::vector<std::string> SessionArgs(const fs::path& data) {
    return {"--autoplay", "--seed", "1", "--data-dir", data.string(), "--assets", ShippedAssetsDir()};
}

// The index of the first line at or after `from` whose text begins with `what`; the size when none.
std::size_t Find(const std::vector<std::string>& events, const std::string& what, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t text = events[i].find("] ");
        if (text != std::string::npos && events[i].compare(text + 2, what.size(), what) == 0) return i;
    }
    return events.size();
}

// What the saved profile holds of the canyon's special missions.
struct SavedCanyon {
    bool found = false;
    std::string current;
    bool retired = false;
    int wins = 0;
    bool completed = false;
};

SavedCanyon ReadSavedCanyon() {
    // The table is read with the profile; its check of the missions it names needs the game data.
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::GameState& state = game::GameState::get_Instance();
    state.Reset();
    SavedCanyon saved;
    {
        game::PlayerProfile profile;
        profile.BindGameStateRecordA(&state.get_Table());
        profile.Load("");
        saved.completed = profile.ContainsId(kSpecial);
        if (const game::LocationState* canyon = state.get_Table().Find("canyon")) {
            saved.found = true;
            saved.current = canyon->currentMissionId;
            saved.retired = canyon->IsUsed(kSpecial);
            saved.wins = canyon->specialSuccesses;
        }
        game::PlayerProfile::SetInstance(nullptr);
    }
    // Nothing is left for the next run in this process.
    state.Reset();
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    engine::Resources::UnloadAll();
    return saved;
}

}  // namespace

// Once the canyon is reached it draws its special mission, an introductory one that
// is ready at once. The automatic player goes on through the canyon's missions and,
// when the special mission's bubble is the one the game flow shows, taps it and wins
// it; the canyon retires it and the save keeps that. One seed gives one log.
TEST(SpecialMissionRun, TheCanyonsSpecialMissionIsReadyAtOnceStartsFromItsBubbleAndIsWonTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const std::string played = std::string("mission '") + kSpecial + "' ended";
    std::vector<std::vector<std::string>> sessions[2];
    SavedCanyon saved;
    for (int session = 0; session < 2; ++session) {
        const fs::path folder = root / std::to_string(session);
        for (int run = 0; sessions[session].empty() || IndexOf(sessions[session].back(), played) ==
                                                            sessions[session].back().size();
             ++run) {
            ASSERT_LT(run, kMostRuns) << "the special mission was not played";
            const RunResult result = Launch(SessionArgs(folder));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session].push_back(result.events);
        }
        // The runs after it: what the canyon does once its special mission is retired, until
        // nothing is left to play (the canyon's last mission comes after it).
        for (int run = 0; IndexOf(sessions[session].back(), kNothingLeft) == sessions[session].back().size(); ++run) {
            ASSERT_LT(run, kRunsAfter) << "the session did not end";
            const RunResult after = Launch(SessionArgs(folder));
            ASSERT_EQ(after.code, 0) << after.err << "\n" << Joined(after.events);
            sessions[session].push_back(after.events);
        }
        if (session == 0) saved = ReadSavedCanyon();
    }
    std::vector<std::string> all;
    for (const std::vector<std::string>& run : sessions[0]) all.insert(all.end(), run.begin(), run.end());
    const std::string special = std::string("special mission '") + kSpecial + "'";

    // Drawn first at the canyon and charged at once: its first charge line is the full one.
    const std::size_t charged = Find(all, special + " at canyon charged ");
    ASSERT_LT(charged, all.size()) << Joined(all);
    EXPECT_NE(all[charged].find("charged 100%"), std::string::npos) << all[charged];
    const std::size_t ready = Find(all, special + " ready");
    ASSERT_LT(ready, all.size()) << Joined(all);
    EXPECT_LT(ready, Find(all, played)) << "ready before it is played";

    // Started from its bubble, recorded as the canyon's special mission, won with its two boars.
    const auto playedRun = std::find_if(sessions[0].begin(), sessions[0].end(), [&played](const std::vector<std::string>& events) {
        return IndexOf(events, played) < events.size();
    });
    ASSERT_NE(playedRun, sessions[0].end());
    const std::vector<std::string>& run = *playedRun;
    const std::size_t tap = Find(run, std::string("autoplay: tap the bubble of mission '") + kSpecial + "'");
    const std::size_t started = Find(run, std::string("mission '") + kSpecial + "' started");
    const std::size_t marked = Find(run, special + " played at canyon");
    const std::size_t won = Find(run, std::string("mission '") + kSpecial + "' ended: won");
    const std::size_t retired = Find(run, special + " won at canyon, retired");
    ASSERT_LT(retired, run.size()) << Joined(run);
    EXPECT_LT(tap, started);
    EXPECT_LE(started, marked);
    EXPECT_LT(marked, won);
    EXPECT_LT(won, retired);
    EXPECT_EQ(std::count_if(run.begin() + static_cast<std::ptrdiff_t>(started), run.begin() + static_cast<std::ptrdiff_t>(won),
                            [](const std::string& line) { return line.ends_with("] killed boar"); }),
              2);
    const auto otherAtCanyon = [&special](const std::string& line) {
        return line.find("] special mission '") != std::string::npos && line.find(" canyon") != std::string::npos &&
               line.find(special) == std::string::npos;
    };
    EXPECT_TRUE(std::none_of(run.begin(), run.end(), otherAtCanyon))
        << "no other special mission at the canyon meanwhile\n"
        << Joined(run);
    // With it retired the canyon has nothing left to draw: no special mission charges there any more.
    for (auto after = playedRun + 1; after != sessions[0].end(); ++after)
        EXPECT_TRUE(std::none_of(after->begin(), after->end(),
                                 [](const std::string& line) { return line.find(" at canyon charged ") != std::string::npos; }))
            << Joined(*after);
    const std::vector<std::string>& last = sessions[0].back();
    EXPECT_LT(Find(last, kNothingLeft), last.size()) << Joined(last);

    // The save keeps it won and retired, the canyon without a special mission.
    EXPECT_TRUE(saved.found);
    EXPECT_TRUE(saved.completed);
    EXPECT_TRUE(saved.retired);
    // Each win counts, a replay of it from the results as well.
    const auto wins = std::count_if(all.begin(), all.end(), [](const std::string& line) {
        return line.ends_with(std::string("] mission '") + kSpecial + "' ended: won");
    });
    EXPECT_GE(wins, 1);
    EXPECT_EQ(saved.wins, wins);
    EXPECT_EQ(saved.current, "");

    // One seed gives one log, run for run.
    ASSERT_EQ(sessions[0].size(), sessions[1].size());
    for (std::size_t i = 0; i < sessions[0].size(); ++i) EXPECT_EQ(sessions[0][i], sessions[1][i]) << "run " << i + 1;
}
