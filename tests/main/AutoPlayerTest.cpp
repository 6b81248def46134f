#include "common/ProjectPaths.h"
#include "main/AutoPlayer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/AnalyticsSpool.h"
#include "common/LogCapture.h"
#include "common/ServedContent.h"
#include "common/TempDataFolder.h"
#include "main/EventLog.h"
#include "main/GameRun.h"
#include "main/Runner.h"
#include "main/SeasonClock.h"
#include "platform/CustomAppController.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionProgress.h"
#include "profile/PlayerProfile.h"
#include "screens/tutorial/TutorialSequence.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Args(const std::string& data, std::vector<std::string> more) {
    more.insert(more.end(), {"--data-dir", data, "--assets", ShippedAssetsDir()});
    return more;
}

// The same with the shipped phone's time server silent (a copy of its profile in
// `folder`): no dated mission joins the road of the shipped missions.
std::vector<std::string> UndatedArgs(const std::filesystem::path& folder, const std::string& data,
                                     std::vector<std::string> more) {
    std::filesystem::create_directories(folder / "silent-phone");
    more = Args(data, std::move(more));
    more.insert(more.end(), {"--device", DeviceWithTimeServer(folder / "silent-phone", 9)});
    return more;
}

}  // namespace

TEST(AutoPlayerGenerator, ASeedGivesOneSequenceAndOtherSeedsOthers) {
    runner::AutoPlayer::Generator a(7), b(7), c(8);
    std::vector<std::uint64_t> first, second, third;
    for (int i = 0; i < 32; ++i) {
        first.push_back(a.Next());
        second.push_back(b.Next());
        third.push_back(c.Next());
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, third);
    // Ranges keep to their bounds and reach both ends of a small one.
    runner::AutoPlayer::Generator r(1);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int value = r.Between(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 5);
        seen.insert(value);
        const float f = r.Range(-3.0f, 3.0f);
        ASSERT_GE(f, -3.0f);
        ASSERT_LT(f, 3.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(r.Between(4, 4), 4);
}

TEST(AutoPlayer, WithAnInputScriptIsAUsageError) {
    TempDataFolder data;
    const fs::path script = fs::path(data.get_path()) / "touches.json";
    std::ofstream(script) << R"({"events": []})";
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay", "--input", script.string()}));
    EXPECT_EQ(result.code, 2);
    EXPECT_NE(result.err.find("--autoplay and --input"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("Usage:"), std::string::npos) << result.err;
    EXPECT_TRUE(result.events.empty()) << "nothing ran";
}

TEST(AutoPlayer, ASceneWithoutTheTitleScreenEndsInTheTitleWaitsTimeOut) {
    TempDataFolder data;
    LogCapture log;
    // The shipped assets whose title prefab has no title screen on it: the menu shows nothing.
    const fs::path assets = fs::path(data.get_path()) / "assets";
    fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
    std::ofstream(assets / "Resources" / "UI" / "TitleScreen.prefab.json", std::ios::trunc)
        << R"({"objects": [{"id": 1, "name": "TitleScreen"}]})";
    std::ostringstream out, err;
    StartAsANewProcess();
    const int code = runner::Main({"--autoplay", "--data-dir", data.get_path(), "--assets", assets.string()}, out, err);
    platform::CustomAppController::Reset();
    EXPECT_EQ(code, 1) << err.str();
    const std::string expected = "timed out after " +
                                 std::to_string(static_cast<int>(runner::AutoPlayer::kScreenSeconds)) +
                                 " s waiting for the title screen on no screen";
    EXPECT_NE(err.str().find("game: autoplay: " + expected), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("] autoplay: " + expected), std::string::npos) << out.str();
    // It gave up when the wait ran out, in simulated time: the menu came at 0.383 s, once the
    // served game data and scenes had loaded.
    EXPECT_NE(out.str().find("simulated 20.4"), std::string::npos) << out.str();
}

TEST(AutoPlayer, OnADesktopProfileItPlaysWithTheMouse) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay", "--frames", "400", "--device",
                                                            std::string(ShippedAssetsDir()) + "/Devices/desktop.json"}));
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_FALSE(LinesAbout(result.events, "autoplay: tap GoToGameFlow").empty()) << Joined(result.events);
    // A fresh profile's first hunt is the tutorial: its bubble starts it without a briefing.
    EXPECT_FALSE(LinesAbout(result.events, "mission 'forest_deer_hunt' started").empty()) << Joined(result.events);
}

TEST(EventLog, TwoRunsWithOneSeedOverCopiesOfOneDataFolderGiveTheSameLog) {
    TempDataFolder data;
    LogCapture log;
    // A data folder with a profile in it, then two fresh copies of it.
    const fs::path root = data.get_path();
    ASSERT_EQ(Launch(Args((root / "seed").string(), {"--frames", "30"})).code, 0);
    fs::copy(root / "seed", root / "a", fs::copy_options::recursive);
    fs::copy(root / "seed", root / "b", fs::copy_options::recursive);
    const RunResult a = Launch(Args((root / "a").string(), {"--autoplay", "--seed", "5"}));
    const RunResult b = Launch(Args((root / "b").string(), {"--autoplay", "--seed", "5"}));
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    ASSERT_FALSE(LinesAbout(a.events, "killed deer").empty()) << Joined(a.events);
    EXPECT_EQ(a.events, b.events);
    // Another seed lands its touches elsewhere.
    fs::copy(root / "seed", root / "c", fs::copy_options::recursive);
    const RunResult c = Launch(Args((root / "c").string(), {"--autoplay", "--seed", "6"}));
    ASSERT_EQ(c.code, 0) << c.err;
    EXPECT_NE(LinesAbout(a.events, "autoplay: tap"), LinesAbout(c.events, "autoplay: tap"));
}

TEST(EventLog, TwoRunsOfOneInputScriptGiveTheSameLog) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    // The title's play button lies at (667, 175) on the default screen.
    const fs::path script = root / "touches.json";
    std::ofstream(script) << R"({"events": [
      {"frame": 40, "touches": [{"fingerId": 0, "phase": "Began", "position": [667, 175]}]},
      {"frame": 42, "touches": [{"fingerId": 0, "phase": "Ended"}]}]})";
    const RunResult a = Launch(Args((root / "a").string(), {"--input", script.string(), "--frames", "200"}));
    const RunResult b = Launch(Args((root / "b").string(), {"--input", script.string(), "--frames", "200"}));
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    ASSERT_FALSE(LinesAbout(a.events, "screen shown: game flow").empty()) << Joined(a.events);
    EXPECT_EQ(a.events, b.events);
    // Every line is its frame and simulated time, then what happened.
    const std::regex stamp(R"(^\[frame [0-9]+, [0-9]+\.[0-9]{3} s\] \S.*)");
    for (const std::string& line : a.events) EXPECT_TRUE(std::regex_match(line, stamp)) << line;
}

namespace {

// The profile as the data folder holds it, read as the next launch would.
struct SavedProfile {
    std::int64_t coins = 0;
    bool completed = false;
    std::int32_t wins = 0;
    std::int32_t level = 0;
    std::int32_t experience = 0;
};

SavedProfile ReadSaved(const std::string& missionId) {
    game::PlayerProfile profile;
    profile.Load("");
    SavedProfile saved;
    saved.coins = profile.get_Wallet().GetBalance("coins");
    saved.completed = profile.ContainsId(missionId);
    if (const game::MissionProgress::ProfileDatedEntry* record = profile.GetDatedEntry(missionId)) saved.wins = record->get_FirstCount();
    saved.level = profile.get_Level();
    saved.experience = profile.get_Experience().get_Experience();
    // Leave nothing behind that the next run in this process would find.
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    return saved;
}

// The index of the first line at or after `from` that is about `what`; the size when none.
std::size_t Find(const std::vector<std::string>& events, const std::string& what, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t text = events[i].find("] ");
        if (text != std::string::npos && events[i].compare(text + 2, what.size(), what) == 0) return i;
    }
    return events.size();
}

// The coins balance of the last wallet change in the log.
std::int64_t LastCoins(const std::vector<std::string>& events) {
    for (auto line = events.rbegin(); line != events.rend(); ++line)
        if (const std::size_t at = line->find("] wallet coins "); at != std::string::npos) {
            const std::size_t equals = line->rfind("= ");
            return std::stoll(equals != std::string::npos ? line->substr(equals + 2)
                                                          : line->substr(at + std::string("] wallet coins ").size()));
        }
    return -1;
}

constexpr const char* kMission = "forest_deer_hunt";

}  // namespace

TEST(AutoPlayer, PlaysAWholeMissionFromTheBootToTheSaveAndBackToTheMenu) {
    TempDataFolder data;
    LogCapture log;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    const std::vector<std::string> road = {
        "boot step 35 'boot done'",   "screen shown: title",          "screen shown: game flow",
        "mission 'forest_deer_hunt' started", "tutorial director: finished", "screen shown: mission HUD",
        "scope view entered",
        "spotted deer",               "shot fired",
        "hit deer",                   "killed deer",                  "mission 'forest_deer_hunt' ended: won",
        "leaderboard score posted: ", "leaderboard score posted: 1 to marksman.missions_won",
        "wallet coins +",             "profile saved",                "autoplay: back in the game flow; quitting",
    };
    std::size_t at = 0;
    for (const std::string& step : road) {
        const std::size_t found = Find(result.events, step, at);
        ASSERT_LT(found, result.events.size()) << "'" << step << "' after line " << at << "\n" << Joined(result.events);
        at = found + 1;
    }
    EXPECT_NE(result.out.find("application mode 4\n"), std::string::npos) << result.out;
    // The first shot goes through the scope: no way out of it between entering and firing.
    const std::size_t scoped = Find(result.events, "scope view entered", 0);
    const std::size_t shot = Find(result.events, "shot fired", 0);
    ASSERT_LT(scoped, shot) << Joined(result.events);
    EXPECT_GT(Find(result.events, "scope view left", scoped), shot) << Joined(result.events);
    const SavedProfile saved = ReadSaved(kMission);
    EXPECT_EQ(saved.coins, LastCoins(result.events));
    EXPECT_GT(saved.coins, 0);
    EXPECT_TRUE(saved.completed);
    EXPECT_EQ(saved.wins, 1);
    // The mission's entry and its won end are kept as analytics records in the data folder
    // (once the recorder has written what it was handed, as at a process end).
    if (VromAnalytic* analytic = VromAnalytic::get_Current()) analytic->get_Aws().WaitIdle();
    std::string records;
    for (const auto& entry : fs::recursive_directory_iterator(data.get_path()))
        if (entry.is_regular_file() && entry.path().string().find("Analytic") != std::string::npos) {
            std::ifstream in(entry.path(), std::ios::binary);
            records.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    for (const char* name : {"MissionEntered", "MissionSucceeded", "APP_START"})
        EXPECT_NE(records.find(name), std::string::npos) << name;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(AutoPlayer, AfterTheFirstWinTheGameFlowRecommendsTheOfferedRifleWithItsBadgeAndThePlayerKeepsItsRoad) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    const std::size_t won = Find(result.events, "mission 'forest_deer_hunt' ended: won", 0);
    ASSERT_LT(won, result.events.size()) << Joined(result.events);
    EXPECT_GT(Find(result.events, "game flow recommends", 0), won) << "nothing to recommend before the first win";
    EXPECT_LT(Find(result.events, "game flow recommends rifle_marksman with its new-item badge", won),
              result.events.size())
        << Joined(result.events);
    // The badge catches the eye: the recommended gun is opened once, in the store carousel at its special
    // price, and the carousel left again; the run goes on to its end in the game flow.
    const std::size_t badge = Find(result.events, "game flow recommends rifle_marksman with its new-item badge", won);
    const std::size_t shown = Find(result.events, "screen shown: store carousel", 0);
    EXPECT_GT(shown, badge) << Joined(result.events);
    EXPECT_LT(Find(result.events, "autoplay: tap OpenRecommendedWeapon at ", badge), shown) << Joined(result.events);
    EXPECT_EQ(Find(result.events, "store carousel shows", 0), Find(result.events, "store carousel shows rifle_marksman", 0));
    EXPECT_LT(Find(result.events, "store carousel offers rifle_marksman at the special price of ", shown),
              Find(result.events, "screen closed: store carousel", shown))
        << Joined(result.events);
    EXPECT_EQ(Find(result.events, "screen shown: store carousel", shown + 1), result.events.size()) << "opened once";
    EXPECT_LT(Find(result.events, "autoplay: back in the game flow; quitting", shown), result.events.size())
        << Joined(result.events);
}

// The stamp of an event line ("[frame N, T s]") and its text after it.
std::pair<std::string, std::string> StampAndText(const std::string& line) {
    const std::size_t end = line.find("] ");
    return end == std::string::npos ? std::pair<std::string, std::string>{}
                                    : std::pair{line.substr(0, end + 1), line.substr(end + 2)};
}

TEST(AutoPlayer, EachShotComesInTheEventLogBeforeTheHitsAndKillsItMakes) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    // Per frame: where its shot line is, and where its first hit or kill line is.
    std::map<std::string, std::size_t> shotAt, firstHitAt;
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        const auto [stamp, text] = StampAndText(result.events[i]);
        if (text.starts_with("shot fired with ")) shotAt.try_emplace(stamp, i);
        if (text.starts_with("hit ") || text.starts_with("killed ")) firstHitAt.try_emplace(stamp, i);
    }
    int shotsThatHit = 0;
    for (const auto& [stamp, hit] : firstHitAt) {
        const auto shot = shotAt.find(stamp);
        if (shot == shotAt.end()) continue;  // a kill shown on the kill camera lands frames after its shot
        ++shotsThatHit;
        EXPECT_LT(shot->second, hit) << stamp << "\n" << Joined(result.events);
    }
    EXPECT_GE(shotsThatHit, 2) << Joined(result.events);
}

TEST(AutoPlayer, TheMagazineTextTheShotSoundsAndTheCoinsCounterFollowTheMission) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    const std::size_t started = Find(result.events, "mission 'forest_deer_hunt' started", 0);
    ASSERT_LT(started, result.events.size()) << Joined(result.events);

    // Each shot starts its sound through the gun's clip builder in the same frame, and
    // the HUD, while it is up, shows one loaded shot less.
    int shots = 0;
    int magazine = -1;  // the loaded count the HUD shows
    std::set<std::string> hudClosed;
    for (const std::string& line : result.events)
        if (StampAndText(line).second == "screen closed: mission HUD") hudClosed.insert(StampAndText(line).first);
    for (std::size_t i = started; i < result.events.size(); ++i) {
        const auto [stamp, text] = StampAndText(result.events[i]);
        if (text.starts_with("magazine shows ")) {
            magazine = std::stoi(text.substr(std::string("magazine shows ").size()));
            continue;
        }
        if (!text.starts_with("shot fired")) continue;
        ++shots;
        bool sounded = false;
        bool shown = false;
        for (std::size_t j = i + 1; j < result.events.size() && StampAndText(result.events[j]).first == stamp; ++j) {
            const std::string next = StampAndText(result.events[j]).second;
            sounded = sounded || next == "shot sound 'Shot'";
            if (!shown && next.starts_with("magazine shows ")) {
                shown = true;
                EXPECT_EQ(next, "magazine shows " + std::to_string(magazine - 1) + "/4") << result.events[i];
            }
        }
        EXPECT_TRUE(sounded) << result.events[i] << "\n" << Joined(result.events);
        if (!hudClosed.contains(stamp)) {
            EXPECT_TRUE(shown) << result.events[i] << "\n" << Joined(result.events);
        }
    }
    EXPECT_GE(shots, 2) << Joined(result.events);
    EXPECT_EQ(LinesAbout(result.events, "shot sound").size(), static_cast<std::size_t>(shots));
    EXPECT_EQ(LinesAbout(result.events, "magazine shows").front().substr(
                  LinesAbout(result.events, "magazine shows").front().find("] ") + 2),
              "magazine shows 4/4");

    // The frame's coins counter starts on the empty wallet and ends on the balance after the rewards.
    const std::vector<std::string> counter = LinesAbout(result.events, "frame coins counter shows ");
    ASSERT_GE(counter.size(), 2u) << Joined(result.events);
    EXPECT_EQ(StampAndText(counter.front()).second, "frame coins counter shows 0");
    const std::int64_t coins = LastCoins(result.events);
    ASSERT_GT(coins, 0);
    EXPECT_EQ(StampAndText(counter.back()).second, "frame coins counter shows " + std::to_string(coins));
    const std::vector<std::string> rewards = LinesAbout(result.events, "wallet coins +");
    ASSERT_FALSE(rewards.empty());
    EXPECT_GT(std::find(result.events.begin(), result.events.end(), counter.back()),
              std::find(result.events.begin(), result.events.end(), rewards.back()));
}

TEST(AutoPlayer, TheDeersMarkerShowsItsHealthBarAfterAHitAndItsKillIndicatorAfterTheKill) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    // The first hit leaves the deer alive: in its frame the bar shows the health left.
    const std::size_t hit = Find(result.events, "hit deer for ", 0);
    ASSERT_LT(hit, result.events.size()) << Joined(result.events);
    ASSERT_EQ(result.events[hit].find("lethal"), std::string::npos) << result.events[hit];
    const std::size_t bar = Find(result.events, "health bar of deer shows ", hit);
    ASSERT_LT(bar, result.events.size()) << Joined(result.events);
    EXPECT_EQ(StampAndText(result.events[bar]).first, StampAndText(result.events[hit]).first);
    const std::string percent =
        StampAndText(result.events[bar]).second.substr(std::string("health bar of deer shows ").size());
    EXPECT_GT(std::stoi(percent), 10);
    EXPECT_LT(std::stoi(percent), 100);
    // The killing shot brings the kill indicator, before the next hit.
    const std::size_t killed = Find(result.events, "killed deer", hit);
    const std::size_t indicator = Find(result.events, "kill indicator of deer shown", hit);
    ASSERT_LT(killed, result.events.size());
    EXPECT_LT(killed, indicator);
    EXPECT_LT(indicator, Find(result.events, "hit deer for ", killed)) << Joined(result.events);
}

// Over the forest's and the canyon's first missions, the last kills among them
// riding the kill camera: a killed animal shows no health bar in the frame of
// its kill, and no kill indicator shows once the mission has ended.
TEST(AutoPlayer, NoHealthBarShowsInTheFrameOfItsKillAndNoKillIndicatorAfterTheMissionEnded) {
    TempDataFolder data;
    const std::vector<std::string> args = Args(data.get_path(), {"--autoplay", "--seed", "1"});
    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const RunResult result = Launch(args);
        ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        const std::vector<std::string>& events = result.events;
        std::set<std::pair<std::string, std::string>> kills;  // (stamp, animal)
        for (const std::string& line : LinesAbout(events, "killed "))
            kills.insert({StampAndText(line).first, StampAndText(line).second.substr(std::string("killed ").size())});
        ASSERT_FALSE(kills.empty()) << Joined(events);
        for (const std::string& line : LinesAbout(events, "health bar of ")) {
            const auto [stamp, text] = StampAndText(line);
            const std::string animal = text.substr(std::string("health bar of ").size(), text.find(" shows") -
                                                                                          std::string("health bar of ").size());
            EXPECT_FALSE(kills.contains({stamp, animal})) << line;
        }
        // The last mission's end (a lost try played again ends twice).
        std::size_t ended = events.size();
        for (std::size_t line = 0; line < events.size(); ++line)
            if (StampAndText(events[line]).second.starts_with("mission '") &&
                events[line].find("' ended: ") != std::string::npos)
                ended = line;
        ASSERT_LT(ended, events.size()) << Joined(events);
        EXPECT_LT(Find(events, "kill indicator of ", 0), ended) << Joined(events);
        EXPECT_EQ(Find(events, "kill indicator of ", ended), events.size()) << Joined(events);
    }
}

TEST(AutoPlayer, ASecondRunResumesTheSavedProfile) {
    TempDataFolder data;
    LogCapture log;
    const RunResult first = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(first.code, 0) << first.err << "\n" << Joined(first.events);
    const SavedProfile afterFirst = ReadSaved(kMission);
    const std::int64_t coins = LastCoins(first.events);
    ASSERT_GT(coins, 0);

    // The second launch only looks at the menu and the game flow, and ends
    // before the briefing, where the coins would go to the store.
    const RunResult second = Launch(Args(data.get_path(), {"--autoplay", "--frames", "200"}));
    ASSERT_EQ(second.code, 0) << second.err;
    // The saved profile comes back: its wallet, not a new empty one.
    const std::vector<std::string> wallet = LinesAbout(second.events, "wallet");
    ASSERT_FALSE(wallet.empty()) << Joined(second.events);
    EXPECT_NE(wallet.front().find("] wallet coins " + std::to_string(coins)), std::string::npos) << wallet.front();
    const SavedProfile afterSecond = ReadSaved(kMission);
    EXPECT_EQ(afterSecond.coins, afterFirst.coins);
    EXPECT_TRUE(afterSecond.completed);
    EXPECT_EQ(afterSecond.wins, afterFirst.wins);
    // The game flow offers what follows the mission played, not the mission again.
    const std::vector<std::string> offers = LinesAbout(second.events, "game flow offers");
    ASSERT_FALSE(offers.empty()) << Joined(second.events);
    EXPECT_EQ(offers.front().find(std::string("'") + kMission + "'"), std::string::npos) << offers.front();
    EXPECT_NE(offers.front().find("'forest_high_score'"), std::string::npos) << offers.front();
}

// More runs than a session over the shipped missions takes.
constexpr int kSessionRunBound = 12;

// A copy of the shipped assets in a folder of the data folder, its missions'
// table edited by `edit`.
std::string AssetsWithMissions(const fs::path& root, const std::function<void(std::string&)>& edit) {
    const fs::path assets = root / "assets";
    fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
    const fs::path missions = assets / "Resources" / "GameData" / "Missions.xml";
    std::ifstream in(missions);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    edit(text);
    std::ofstream(missions, std::ios::trunc) << text;
    RebuildServedContent(assets);
    return assets.string();
}

TEST(AutoPlayer, ARunOverAFolderWithEveryMissionPlayedSaysSoAndEndsWell) {
    TempDataFolder data;
    LogCapture log;
    const std::vector<std::string> args = UndatedArgs(data.get_path(), data.get_path(), {"--autoplay"});
    // Each run plays the mission the game flow offers next (the canyon's once the
    // forest has none left), until no location offers one.
    // The runs before the last are counted by what they offer, not by number: every
    // shipped mission is played once, and the bound only stops a road that never ends.
    std::set<std::string> played;
    RunResult last = Launch(args);
    for (int run = 0; run < kSessionRunBound && !LinesAbout(last.events, "game flow offers").empty(); ++run) {
        ASSERT_EQ(last.code, 0) << last.err << "\n" << Joined(last.events);
        const std::vector<std::string> offers = LinesAbout(last.events, "game flow offers");
        EXPECT_TRUE(played.insert(offers.front().substr(offers.front().find("] ") + 2)).second)
            << "offered again: " << offers.front();
        EXPECT_EQ(LinesAbout(last.events, "autoplay: back in the game flow; quitting").size(), 1U)
            << Joined(last.events);
        last = Launch(args);
    }
    // The forest's two hunts and the canyon's hunt, time trial, range, special mission and pistol hunt.
    EXPECT_GE(played.size(), 7U);
    EXPECT_EQ(last.code, 0) << last.err << "\n" << Joined(last.events);
    EXPECT_TRUE(LinesAbout(last.events, "game flow offers").empty()) << Joined(last.events);
    // Every region of the list (the forest, the canyon and the north the time trial opened) was looked at.
    EXPECT_EQ(LinesAbout(last.events, "autoplay: tap ShowLocationList").size(), 3U) << Joined(last.events);
    EXPECT_EQ(LinesAbout(last.events, "autoplay: the game flow offers no mission; nothing left to play").size(), 1U)
        << Joined(last.events);
    EXPECT_TRUE(LinesAbout(last.events, "autoplay: timed out").empty());
}

// The deer hunt asks for gut shots that the player's chest shots never give:
// the first kill leaves too few deer for the rest, and the hunt is lost.
TEST(AutoPlayer, AMissionLostOnPurposeLeavesThroughItsFailScreenWithoutItsHudAndTheRunEndsWell) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const std::string assets = AssetsWithMissions(root, [](std::string& text) {
        const std::string id = std::string("<id>") + kMission + "</id>";
        const std::size_t at = text.find(id);
        ASSERT_NE(at, std::string::npos);
        text.insert(at + id.size(), "\n    <killType>1</killType>");
    });
    const std::vector<std::string> args = {"--autoplay", "--seed", "1", "--data-dir", (root / "data").string(),
                                           "--assets", assets};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        const RunResult result = Launch(args);
        ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        const std::vector<std::string>& events = result.events;
        // One mission a run: lost, and not tried again.
        EXPECT_EQ(LinesAbout(events, "mission '").size(), 2U) << Joined(events);
        const std::size_t started = Find(events, std::string("mission '") + kMission + "' started", 0);
        const std::size_t lost = Find(events, std::string("mission '") + kMission + "' ended: failed", started);
        ASSERT_LT(lost, events.size()) << Joined(events);
        // The HUD leaves with the mission, before the fail screen shows.
        const std::size_t hudGone = Find(events, "screen closed: mission HUD", lost);
        const std::size_t failShown = Find(events, "screen shown: mission failed", lost);
        ASSERT_LT(failShown, events.size()) << Joined(events);
        EXPECT_LT(hudGone, failShown) << Joined(events);
        // Its back button leads to the game flow, where the run ends.
        const std::size_t back = Find(events, "autoplay: tap MissionEndBack", failShown);
        const std::size_t flow = Find(events, "screen shown: game flow", back);
        const std::size_t quit = Find(events, "autoplay: back in the game flow; quitting", flow);
        EXPECT_LT(quit, events.size()) << Joined(events);
        EXPECT_EQ(LinesAbout(events, "screen shown: mission HUD").size(), 1U) << Joined(events);
        EXPECT_TRUE(LinesAbout(events, "autoplay: timed out").empty()) << Joined(events);
        EXPECT_FALSE(ReadSaved(kMission).completed);
    }
}

TEST(AutoPlayer, OnceTheForestIsPlayedItOpensTheCanyonAndWinsItsHuntAndTimeTrialTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    // Two sessions of six runs each, over two fresh data folders, with one seed.
    std::vector<std::vector<std::string>> sessions[2];
    for (int session = 0; session < 2; ++session)
        for (int run = 0; run < 6; ++run) {
            const RunResult result =
                Launch(UndatedArgs(root, (root / std::to_string(session)).string(), {"--autoplay", "--seed", "1"}));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session].push_back(result.events);
            // The first session's last save holds the canyon's hunt among the completed missions.
            if (session == 0 && run == 4) {
                EXPECT_TRUE(ReadSaved("canyon_boar_hunt").completed);
            }
            if (session == 0 && run == 5) {
                EXPECT_TRUE(ReadSaved("canyon_wolf_time_trial").completed);
            }
        }
    const std::vector<std::vector<std::string>>& runs = sessions[0];
    // The forest's score hunt opens the canyon: its line comes after the win.
    const std::vector<std::string> opened = LinesAbout(runs[1], "location opened: ");
    ASSERT_EQ(opened.size(), 1U) << Joined(runs[1]);
    EXPECT_NE(opened.front().find("location opened: canyon"), std::string::npos);
    EXPECT_EQ(LinesAbout(runs[1], "mission 'forest_high_score' ended: won").size(), 1U) << Joined(runs[1]);
    for (std::size_t run = 2; run < runs.size(); ++run)
        EXPECT_TRUE(LinesAbout(runs[run], "location opened: ").empty()) << "opened once, not again each run";
    // The forest's convoy and wild attack come first, one a run: the forest keeps offering them.
    EXPECT_EQ(LinesAbout(runs[2], "mission 'forest_truck_convoy' ended: won").size(), 1U) << Joined(runs[2]);
    EXPECT_EQ(LinesAbout(runs[3], "mission 'forest_wild_attack' ended: won").size(), 1U) << Joined(runs[3]);
    for (std::size_t run = 2; run < 4; ++run)
        EXPECT_TRUE(LinesAbout(runs[run], "autoplay: tap ShowLocationList").empty()) << Joined(runs[run]);
    // The fifth run finds the forest empty, goes through the list to the canyon and wins its first hunt.
    EXPECT_EQ(LinesAbout(runs[4], "autoplay: tap ShowLocationList").size(), 1U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "autoplay: tap the region 'canyon' of location 'canyon'").size(), 1U)
        << Joined(runs[4]);
    // Four hunts won, its bear is let come on and strike once: that first try is lost by the attack and
    // the failure screen's retry plays the hunt again at once.
    EXPECT_EQ(LinesAbout(runs[4], "mission 'canyon_boar_hunt' started").size(), 2U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "bear strikes").size(), 1U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "mission 'canyon_boar_hunt' ended: failed").size(), 1U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "failure screen shows the reason: an animal's attack").size(), 1U)
        << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "killed boar").size(), 3U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "mission 'canyon_boar_hunt' ended: won").size(), 1U) << Joined(runs[4]);
    EXPECT_EQ(LinesAbout(runs[4], "autoplay: back in the game flow; quitting").size(), 1U) << Joined(runs[4]);
    // The sixth plays the canyon's time trial: the first try is let run out after one wolf and fails, and the
    // retry from its failure screen offers the second chance. Its gems are paid (after a gem pack from the
    // shortfall screen when the wallet falls short; the post-mission offers decide) and the trial goes on from
    // its first wolf, one more winning it.
    EXPECT_EQ(LinesAbout(runs[5], "mission 'canyon_wolf_time_trial' started").size(), 2U) << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "mission 'canyon_wolf_time_trial' ended: failed").size(), 1U) << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "wallet gems -40 = ").size(), 1U) << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "screen shown: not enough currency").size(),
              LinesAbout(runs[5], "autoplay: tap the shortfall's buy button of 'store_gems_small'").size())
        << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "killed wolf").size(), 2U) << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "mission 'canyon_wolf_time_trial' ended: won").size(), 1U) << Joined(runs[5]);
    EXPECT_EQ(LinesAbout(runs[5], "autoplay: back in the game flow; quitting").size(), 1U) << Joined(runs[5]);
    // One seed gives one log, run for run.
    for (int run = 0; run < 6; ++run) EXPECT_EQ(sessions[0][run], sessions[1][run]) << "run " << run + 1;
}

// The canyon's range opens with the canyon; the run that plays it shoots each
// pop-up once it rises from its cover, never one hidden behind it, and the slider on its rail.
TEST(AutoPlayer, ASessionReachesTheCanyonsRangeAndWinsItWithAShotAtEachTargetOutOfCoverTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const std::string started = "mission 'canyon_range_targets' started";
    std::vector<std::string> rangeRuns[2];
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE("session " + std::to_string(session + 1));
        const std::vector<std::string> args = Args((root / std::to_string(session)).string(), {"--autoplay", "--seed", "1"});
        for (int run = 0; run < kSessionRunBound && rangeRuns[session].empty(); ++run) {
            const RunResult result = Launch(args);
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            ASSERT_FALSE(LinesAbout(result.events, "game flow offers").empty()) << "the range was never offered";
            if (!LinesAbout(result.events, started).empty()) rangeRuns[session] = result.events;
        }
        ASSERT_FALSE(rangeRuns[session].empty());
        if (session == 0) {
            EXPECT_TRUE(ReadSaved("canyon_range_targets").completed);
        }
    }
    const std::vector<std::string>& events = rangeRuns[0];
    const std::size_t begin = Find(events, started, 0);
    const std::size_t won = Find(events, "mission 'canyon_range_targets' ended: won", begin);
    ASSERT_LT(won, events.size()) << Joined(events);
    const std::vector<std::string> mission(events.begin() + static_cast<std::ptrdiff_t>(begin),
                                           events.begin() + static_cast<std::ptrdiff_t>(won));
    // Every target falls, the slider on its rail as well as the three pop-ups.
    EXPECT_EQ(LinesAbout(mission, "killed range_popup").size(), 3U) << Joined(mission);
    EXPECT_EQ(LinesAbout(mission, "killed range_slider").size(), 1U) << Joined(mission);
    // No shot goes into cover: four shots, four lethal hits.
    EXPECT_EQ(LinesAbout(mission, "shot fired").size(), 4U) << Joined(mission);
    EXPECT_EQ(LinesAbout(mission, "hit range_popup for 1.0 damage (lethal)").size(), 3U) << Joined(mission);
    EXPECT_EQ(LinesAbout(mission, "hit range_slider for 1.0 damage (lethal)").size(), 1U) << Joined(mission);
    // A lowered target takes nothing, and only from a shot on its way to a live one: any hit for 0.0
    // damage shares its frame with a lethal hit.
    for (const std::string& line : mission) {
        if (line.find(" for 0.0 damage") == std::string::npos) continue;
        const std::string frame = line.substr(0, line.find(','));
        EXPECT_TRUE(std::any_of(mission.begin(), mission.end(), [&](const std::string& other) {
            return other.starts_with(frame) && other.ends_with(" damage (lethal)");
        })) << line << "\n" << Joined(mission);
    }
    // Each aim at a pop-up ends in its kill before the next aim: none is left for one gone into cover.
    for (std::size_t line = 0; line < mission.size(); ++line) {
        if (mission[line].find("] autoplay: aim at range_popup") == std::string::npos) continue;
        std::size_t next = line + 1;
        while (next < mission.size() && mission[next].find("] autoplay: aim at ") == std::string::npos) ++next;
        const std::vector<std::string> aimed(mission.begin() + static_cast<std::ptrdiff_t>(line),
                                             mission.begin() + static_cast<std::ptrdiff_t>(next));
        const bool switched = next < mission.size() && mission[next].ends_with(", out of cover");
        EXPECT_EQ(LinesAbout(aimed, "killed range_popup").size(), switched ? 0U : 1U) << Joined(mission);
    }
    EXPECT_EQ(LinesAbout(events, "autoplay: back in the game flow; quitting").size(), 1U) << Joined(events);
    EXPECT_TRUE(LinesAbout(events, "autoplay: timed out").empty()) << Joined(events);
    // One seed gives one log.
    EXPECT_EQ(rangeRuns[0], rangeRuns[1]);
}

// What the saved profile holds of the guns the store sells.
struct SavedArmory {
    bool ownsMarksman = false;
    int marksmanSlot = -1;
    int hunterRank = -1;
    int hunterFittedRank = -1;
    std::string primary;
    // a gun of another class, by its id
    bool ownsOther = false;
    int otherSlot = -1;
};

SavedArmory ReadSavedArmory(const std::string& otherGun = "") {
    // The equipped slots are checked against the gun records as the profile loads.
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::PlayerProfile profile;
    profile.Load("");
    SavedArmory saved;
    saved.ownsMarksman = profile.get_OwnedWeapons().Contains("rifle_marksman");
    saved.marksmanSlot = profile.GetSlotOfWeapon("rifle_marksman");
    saved.hunterRank = profile.GetModuleLevel(runner::AutoPlayer::kRankSlot, "rifle_hunter");
    saved.hunterFittedRank = profile.GetInstalledModule(runner::AutoPlayer::kRankSlot, "rifle_hunter");
    saved.primary = profile.GetEquippedWeaponId(0);
    if (!otherGun.empty()) {
        saved.ownsOther = profile.get_OwnedWeapons().Contains(otherGun);
        saved.otherSlot = profile.GetSlotOfWeapon(otherGun);
    }
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    engine::Resources::UnloadAll();
    return saved;
}

// The coins change of the first wallet line at or after `from` ("wallet coins -150 = 0" gives -150).
std::int64_t CoinsChangeAfter(const std::vector<std::string>& events, std::size_t from) {
    const std::size_t at = Find(events, "wallet coins ", from);
    if (at == events.size()) return 0;
    const std::string& line = events[at];
    const std::size_t start = line.find("wallet coins ") + std::string("wallet coins ").size();
    return std::stoll(line.substr(start, line.find(' ', start) - start));
}

TEST(AutoPlayer, ASessionBuysARankAndThenAGunInTheStoreThatTheSaveKeepsTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    std::vector<std::vector<std::string>> sessions[2];
    SavedArmory afterFirst;
    SavedArmory afterThird;
    for (int session = 0; session < 2; ++session)
        for (int run = 0; run < 3; ++run) {
            const RunResult result =
                Launch(UndatedArgs(root, (root / std::to_string(session)).string(), {"--autoplay", "--seed", "1"}));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session].push_back(result.events);
            if (session == 0 && run == 0) afterFirst = ReadSavedArmory();
            if (session == 0 && run == 2) afterThird = ReadSavedArmory();
        }
    const std::vector<std::vector<std::string>>& runs = sessions[0];
    // A fresh profile holds no coins: the first run goes straight to its hunt.
    EXPECT_TRUE(LinesAbout(runs[0], "autoplay: tap the briefing's panel").empty()) << Joined(runs[0]);
    EXPECT_TRUE(LinesAbout(runs[0], "bought ").empty());
    EXPECT_TRUE(LinesAbout(runs[0], "upgraded ").empty());
    EXPECT_FALSE(afterFirst.ownsMarksman);
    EXPECT_EQ(afterFirst.hunterRank, -1);

    // The second run's coins pay for the hunter rifle's next rank, not for the marksman rifle.
    const std::vector<std::string>& second = runs[1];
    const std::size_t panel = Find(second, "autoplay: tap the briefing's panel of 'rifle_hunter'", 0);
    ASSERT_LT(panel, second.size()) << Joined(second);
    const std::size_t buy = Find(second, "autoplay: tap CarrouselBuyOption:coins", panel);
    ASSERT_LT(buy, second.size()) << Joined(second);
    const std::size_t upgraded =
        Find(second, "upgraded rifle_hunter with rifle_hunter_rank2 (module slot 18, level 0)", buy);
    ASSERT_LT(upgraded, second.size()) << Joined(second);
    EXPECT_LT(CoinsChangeAfter(second, buy), 0) << "the rank is paid for";
    EXPECT_LT(Find(second, "autoplay: tap ShowGameFlowScreen", upgraded), Find(second, "mission 'forest_high_score' started", 0))
        << "back to the game flow, then the mission";
    EXPECT_EQ(LinesAbout(second, "mission 'forest_high_score' ended: won").size(), 1U) << Joined(second);
    EXPECT_TRUE(LinesAbout(second, "bought ").empty()) << Joined(second);

    // The third run buys the marksman rifle from the carousel's list; the purchase equips it.
    const std::vector<std::string>& third = runs[2];
    const std::size_t entry = Find(third, "autoplay: tap the store entry of 'rifle_marksman'", 0);
    ASSERT_LT(entry, third.size()) << Joined(third);
    const std::size_t bought = Find(third, "bought rifle_marksman", entry);
    ASSERT_LT(bought, third.size()) << Joined(third);
    EXPECT_LT(CoinsChangeAfter(third, entry), 0) << "the gun is paid for";
    EXPECT_LT(Find(third, "equipped rifle_marksman in slot ", bought), Find(third, "mission 'forest_truck_convoy' started", 0))
        << Joined(third);
    EXPECT_TRUE(LinesAbout(third, "upgraded ").empty()) << "one rank, bought once";
    EXPECT_EQ(LinesAbout(third, "mission 'forest_truck_convoy' ended: won").size(), 1U) << Joined(third);

    // The save keeps both.
    EXPECT_TRUE(afterThird.ownsMarksman);
    EXPECT_NE(afterThird.marksmanSlot, -1) << "equipped";
    EXPECT_EQ(afterThird.primary, "rifle_hunter") << "the rifle keeps its slot";
    EXPECT_EQ(afterThird.hunterRank, 0);
    EXPECT_EQ(afterThird.hunterFittedRank, 0);
    // One seed gives one log, run for run.
    for (int run = 0; run < 3; ++run) EXPECT_EQ(sessions[0][run], sessions[1][run]) << "run " << run + 1;
}

// The canyon's pistol hunt asks for a handgun, a class the session's guns do not
// have until then: its briefing holds the start back and shows the empty slot,
// whose panel takes the player to the store, where the gun is bought (and so
// equipped); back in the game flow the hunt is chosen again and won with it.
// The session's seed is one whose player only looks at the weapon purchase
// screen, so that no handgun is bought there first.
TEST(AutoPlayer, AMissionAskingForAGunTheSessionLacksIsWonWithTheGunBoughtFromItsBriefingTheSameWayEachTime) {
    constexpr const char* kSeed = "3";
    ASSERT_FALSE(runner::AutoPlayer::BuysOnPurchaseScreen(3));
    constexpr const char* kAsking = "canyon_pistol_hunt";
    constexpr const char* kGun = "pistol_ranger";
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const fs::path folder = root / "session";
    const fs::path before = root / "before";
    const std::string ask = std::string("briefing of '") + kAsking + "' asks for a gun of class Handgun";
    // Runs over one folder until one shows the ask; the folder as that run found it is kept.
    constexpr int kMostRuns = 12;
    RunResult asked{};
    SavedArmory saved;
    for (int run = 0; run < kMostRuns && asked.events.empty(); ++run) {
        fs::remove_all(before);
        if (fs::exists(folder)) fs::copy(folder, before, fs::copy_options::recursive);
        RunResult result = Launch(Args(folder.string(), {"--autoplay", "--seed", kSeed}));
        ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
        if (LinesAbout(result.events, ask).empty()) {
            EXPECT_TRUE(LinesAbout(result.events, "bought " + std::string(kGun)).empty()) << Joined(result.events);
            continue;
        }
        asked = std::move(result);
        saved = ReadSavedArmory(kGun);
    }
    ASSERT_FALSE(asked.events.empty()) << "no run showed the briefing's ask in " << kMostRuns << " runs";
    const std::vector<std::string>& events = asked.events;

    // The ask, once: after the purchase the briefing has the gun it asked for.
    const std::size_t asks = Find(events, ask, 0);
    EXPECT_EQ(LinesAbout(events, ask).size(), 1U) << Joined(events);
    const std::size_t panel = Find(events, "autoplay: tap the briefing's empty panel of class Handgun", asks);
    ASSERT_LT(panel, events.size()) << Joined(events);
    const std::size_t shown = Find(events, std::string("store carousel shows ") + kGun, panel);
    ASSERT_LT(shown, events.size()) << Joined(events);
    const std::size_t buy = Find(events, "autoplay: tap CarrouselBuyWeapon:coins", shown);
    ASSERT_LT(buy, events.size()) << Joined(events);
    EXPECT_LT(CoinsChangeAfter(events, buy), 0) << "the gun is paid for";
    const std::size_t bought = Find(events, std::string("bought ") + kGun, buy);
    ASSERT_LT(bought, events.size()) << Joined(events);
    const std::size_t equipped = Find(events, std::string("equipped ") + kGun + " in slot 1", bought);
    ASSERT_LT(equipped, events.size()) << Joined(events);
    const std::size_t back = Find(events, "autoplay: tap ShowGameFlowScreen", equipped);
    const std::size_t started = Find(events, std::string("mission '") + kAsking + "' started", 0);
    ASSERT_LT(started, events.size()) << Joined(events);
    EXPECT_LT(back, started) << "back to the game flow, then the mission";
    EXPECT_LT(Find(events, "autoplay: tap BriefingStart", back), started) << Joined(events);
    // Played with the gun bought: every shot of the mission is the handgun's.
    const std::size_t won = Find(events, std::string("mission '") + kAsking + "' ended: won", started);
    ASSERT_LT(won, events.size()) << Joined(events);
    int shots = 0;
    for (std::size_t i = started; i < won; ++i) {
        if (events[i].find("shot fired with ") == std::string::npos) continue;
        ++shots;
        EXPECT_NE(events[i].find(std::string("shot fired with ") + kGun), std::string::npos) << events[i];
    }
    EXPECT_GT(shots, 0) << Joined(events);
    EXPECT_EQ(LinesAbout(events, "autoplay: back in the game flow; quitting").size(), 1U) << Joined(events);
    // The save keeps the gun in the handgun slot.
    EXPECT_TRUE(saved.ownsOther);
    EXPECT_EQ(saved.otherSlot, 1);
    // One seed gives one log: that run again, over the folder as it found it.
    const RunResult again = Launch(Args(before.string(), {"--autoplay", "--seed", kSeed}));
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(again.events, events);
}

// A first hunt that asks for a handgun: a fresh profile has none and no coins,
// so the player cannot meet the ask; it says so and the run ends with status 1
// rather than waiting out the briefing's start that stays held back.
TEST(AutoPlayer, ABriefingAskingForAGunTheCoinsDoNotPayForEndsTheRunSayingSo) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    const std::string assets = AssetsWithMissions(root, [](std::string& text) {
        const std::size_t at = text.find(std::string("<id>") + kMission + "</id>");
        ASSERT_NE(at, std::string::npos);
        const std::string code = "<objectiveCode1>1</objectiveCode1>";
        const std::size_t slot = text.find(code, at);
        ASSERT_NE(slot, std::string::npos);
        text.replace(slot, code.size(), "<objectiveCode1>3</objectiveCode1>");  // a handgun's objective
    });
    // Without the tutorial, whose hunt has no briefing, the first run's briefing asks.
    const fs::path boot = fs::path(assets) / "Scenes" / "Boot.json";
    std::ifstream in(boot);
    std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string on = "\"tutorialEnabled\": true";
    ASSERT_NE(scene.find(on), std::string::npos);
    scene.replace(scene.find(on), on.size(), "\"tutorialEnabled\": false");
    std::ofstream(boot, std::ios::trunc) << scene;
    const RunResult result =
        Launch({"--autoplay", "--seed", "1", "--data-dir", (root / "data").string(), "--assets", assets});
    EXPECT_EQ(result.code, 1) << Joined(result.events);
    const std::string ask = std::string("briefing of '") + kMission + "' asks for a gun of class Handgun";
    const std::size_t asks = Find(result.events, ask, 0);
    ASSERT_LT(asks, result.events.size()) << Joined(result.events);
    EXPECT_LT(asks, Find(result.events,
                         "autoplay: the briefing asks for a gun of class Handgun; the coins do not pay for 'pistol_ranger'",
                         asks))
        << Joined(result.events);
    EXPECT_TRUE(LinesAbout(result.events, "autoplay: timed out").empty()) << Joined(result.events);
    EXPECT_TRUE(LinesAbout(result.events, "autoplay: tap the briefing's empty panel").empty()) << Joined(result.events);
    EXPECT_TRUE(LinesAbout(result.events, std::string("mission '") + kMission + "' started").empty());
}

TEST(AutoPlayer, TheObjectivePanelCountsEachKillOfTheHunt) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    const std::vector<std::string> counts = LinesAbout(result.events, "objective panel counts ");
    ASSERT_FALSE(counts.empty()) << Joined(result.events);
    EXPECT_EQ(StampAndText(counts.front()).second, "objective panel counts 0/3");
    // every kill but the last (the mission ends with it) moves the counter on in its own frame
    int killed = 0;
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        const auto [stamp, text] = StampAndText(result.events[i]);
        if (text != "killed deer") continue;
        if (++killed == 3) break;
        bool counted = false;
        for (std::size_t j = i + 1; j < result.events.size() && StampAndText(result.events[j]).first == stamp; ++j)
            counted = counted || StampAndText(result.events[j]).second ==
                                     "objective panel counts " + std::to_string(killed) + "/3";
        EXPECT_TRUE(counted) << result.events[i] << "\n" << Joined(result.events);
    }
    EXPECT_EQ(killed, 3) << Joined(result.events);
}

TEST(AutoPlayer, TheMenuRigTheKindHidersAndTheSpecialMissionFollowTheMissions) {
    TempDataFolder data;
    // A seed whose draw names a mission the next run does not play at once, so that it charges.
    const RunResult first = Launch(Args(data.get_path(), {"--autoplay", "--seed", "6"}));
    ASSERT_EQ(first.code, 0) << first.err << "\n" << Joined(first.events);
    const std::size_t started = Find(first.events, "mission 'forest_deer_hunt' started", 0);
    const std::size_t ended = Find(first.events, "mission 'forest_deer_hunt' ended", started);
    ASSERT_LT(ended, first.events.size()) << Joined(first.events);
    // The rig glides in the menu, not in the mission; the hunt's kind hides the signpost meanwhile.
    EXPECT_LT(Find(first.events, "menu rig gliding between its markers", 0), started) << Joined(first.events);
    const std::size_t removed = Find(first.events, "menu rig glide removed", 0);
    const std::size_t hid = Find(first.events, "mission-kind hiders hid 1 object", 0);
    EXPECT_LE(started - 1, removed);
    EXPECT_LT(removed, ended);
    EXPECT_LE(started - 1, hid);
    EXPECT_LT(hid, ended);
    // The forest's anchors, the scene's and the level's point at the glade, place their record's prop
    // as the hunt is set up, once each.
    const std::size_t prop = Find(first.events, "prop anchor 'SaltLickAnchor' placed 'forest_salt_lick'", 0);
    ASSERT_LT(prop, started) << Joined(first.events);
    EXPECT_EQ(StampAndText(first.events[prop]).first, StampAndText(first.events[started]).first);
    const std::size_t point = Find(first.events, "prop anchor ", prop + 1);
    ASSERT_LT(point, started) << Joined(first.events);
    EXPECT_EQ(StampAndText(first.events[point]).second,
              "prop anchor 'glade_lick_point' placed 'forest_salt_lick'");
    EXPECT_EQ(Find(first.events, "prop anchor ", point + 1), first.events.size());
    EXPECT_LT(Find(first.events, "menu rig gliding between its markers", ended), first.events.size());
    EXPECT_LT(Find(first.events, "mission-kind hiders showed their objects again", ended), first.events.size());
    // The menu's orbit view shows its deer until the mission starts, and again once the menu is back.
    EXPECT_LT(Find(first.events, "orbit view showing deer", 0), started) << Joined(first.events);
    const std::size_t orbitRemoved = Find(first.events, "orbit view removed", 0);
    EXPECT_EQ(orbitRemoved, Find(first.events, "orbit view removed at mission start", 0)) << Joined(first.events);
    EXPECT_LE(started - 1, orbitRemoved);
    EXPECT_LT(orbitRemoved, ended);
    EXPECT_LT(Find(first.events, "orbit view showing deer", ended), first.events.size()) << Joined(first.events);
    (void)ReadSaved(kMission);

    // Once the hunt is won the forest draws one of its missions as its special mission, which charges to ready in the
    // menu over play time (in this run's menu or, when it quits sooner, in the next run's).
    const RunResult second = Launch(Args(data.get_path(), {"--autoplay", "--seed", "6"}));
    ASSERT_EQ(second.code, 0) << second.err << "\n" << Joined(second.events);
    std::vector<std::string> menu(first.events.begin() + static_cast<std::ptrdiff_t>(ended), first.events.end());
    menu.insert(menu.end(), second.events.begin(), second.events.end());
    // The draw among the forest's missions is weighted and takes its numbers from the run's stream; the
    // first drawn mission to come to ready is followed from its draw.
    auto readyIn = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (const std::size_t at = line.find("special mission 'forest_");
                at != std::string::npos && line.ends_with("' ready"))
                return line.substr(at + 17, line.find('\'', at + 17) - at - 17);
        return std::string();
    };
    // Charged over play time: a run that quits before it is ready leaves the rest to the next; a won
    // special mission draws the next one, from that run's stream.
    for (int more = 0; more < 3 && readyIn(menu).empty(); ++more) {
        const RunResult next = Launch(Args(data.get_path(), {"--autoplay", "--seed", "3"}));
        ASSERT_EQ(next.code, 0) << next.err << "\n" << Joined(next.events);
        menu.insert(menu.end(), next.events.begin(), next.events.end());
    }
    const std::string special = readyIn(menu);
    ASSERT_FALSE(special.empty()) << Joined(menu);
    const std::size_t charging = Find(menu, "special mission '" + special + "' at forest charged 0%", 0);
    ASSERT_LT(charging, menu.size()) << Joined(menu);
    const std::size_t ready = Find(menu, "special mission '" + special + "' ready", charging);
    EXPECT_LT(Find(menu, "special mission '" + special + "' at forest charged 50%", charging), ready);
    EXPECT_LT(ready, menu.size()) << Joined(menu);
    (void)ReadSaved(kMission);
}

// A fresh profile's first run: the game flow's hint, answered by a tap on the control it asks
// for, starts the first hunt as the tutorial, whose director sends its steps and hands over to
// the HUD and its hints; the hunt is then played and won. A second run shows none of it.
TEST(AutoPlayer, TheSampleTutorialStepsShowAndPassOnTheFirstRunOnly) {
    TempDataFolder data;
    LogCapture log;
    const RunResult first = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(first.code, 0) << first.err << "\n" << Joined(first.events);
    std::vector<std::string> steps;
    for (const std::string& line : first.events) {
        std::string text = line.substr(line.find("] ") + 2);
        if (text.find(" for tutorial step ") != std::string::npos) text = text.substr(0, text.rfind(" at ("));
        const bool mission = text == "mission 'forest_deer_hunt' started" ||
                             text == "mission 'forest_deer_hunt' ended: won" || text == "screen shown: mission HUD";
        if (mission || text.starts_with("tutorial ") || text.find(" for tutorial step ") != std::string::npos)
            steps.push_back(text);
    }
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "tutorial step shown: LocationTutorial/TapLocation",
                         "autoplay: tap 'SelectMission:forest_deer_hunt' for tutorial step LocationTutorial/TapLocation",
                         "tutorial step passed: LocationTutorial/TapLocation",
                         "mission 'forest_deer_hunt' started",
                         "tutorial director: intro",
                         "tutorial step sent: look",
                         "tutorial step sent: aim",
                         "tutorial director: demonstration",
                         "tutorial director: finished",
                         "screen shown: mission HUD",
                         "tutorial director: aim prompt passed",
                         "tutorial step shown: MissionTutorial/ZoomIn",
                         "tutorial step passed: MissionTutorial/ZoomIn",
                         "tutorial step shown: MissionTutorial/Shoot",
                         "tutorial step passed: MissionTutorial/Shoot",
                         "tutorial step shown: MissionTutorial/WellDone",
                         "tutorial step passed: MissionTutorial/WellDone",
                         "mission 'forest_deer_hunt' ended: won",
                     }))
        << Joined(first.events);
    // The tutorial's hunt starts from its bubble, without the briefing.
    EXPECT_TRUE(LinesAbout(first.events, "screen shown: briefing").empty()) << Joined(first.events);
    // The mission's result cleared the keys begun before it, and the menu's hint, which asks for a first hunt
    // the profile does not hold, does not begin again on the return.
    EXPECT_EQ(game::TutorialSequence::get_ShownKeys(), std::vector<std::string>());
    EXPECT_TRUE(ReadSaved(kMission).completed);

    const RunResult second = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(second.code, 0) << second.err << "\n" << Joined(second.events);
    // The first run's steps do not come back; the only hint of the second run is the advice of a player who
    // has spent coins on the way to it and has little left in the mission.
    std::vector<std::string> secondSteps;
    for (const std::string& line : LinesAbout(second.events, "tutorial ")) secondSteps.push_back(line.substr(line.find("] ") + 2));
    EXPECT_EQ(secondSteps, (std::vector<std::string>{"tutorial step shown: CoinAdvice/ShortOfCoins",
                                                     "tutorial step passed: CoinAdvice/ShortOfCoins"}))
        << Joined(second.events);
    EXPECT_FALSE(LinesAbout(second.events, "screen shown: briefing").empty()) << "the next mission has its briefing";
    const std::vector<std::string> missionLines = LinesAbout(second.events, "mission '");
    EXPECT_TRUE(std::any_of(missionLines.begin(), missionLines.end(), [](const std::string& line) {
        return line.find("' ended") != std::string::npos && line.find("'forest_deer_hunt'") == std::string::npos;
    })) << "the second run plays another mission too\n" << Joined(second.events);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    game::TutorialSequence::ClearShownKeys();
}

// The tutorial's run logs the same for one seed over two fresh folders.
TEST(AutoPlayer, TheTutorialsRunGivesOneLogForOneSeed) {
    TempDataFolder data;
    const fs::path root = data.get_path();
    const RunResult a = Launch(Args((root / "a").string(), {"--autoplay", "--seed", "3"}));
    game::TutorialSequence::ClearShownKeys();
    const RunResult b = Launch(Args((root / "b").string(), {"--autoplay", "--seed", "3"}));
    game::TutorialSequence::ClearShownKeys();
    ASSERT_EQ(a.code, 0) << a.err << "\n" << Joined(a.events);
    ASSERT_EQ(b.code, 0) << b.err << "\n" << Joined(b.events);
    ASSERT_FALSE(LinesAbout(a.events, "tutorial director: finished").empty()) << Joined(a.events);
    EXPECT_EQ(a.events, b.events);
    (void)ReadSaved(kMission);
}

TEST(AutoPlayer, TheWonMissionsRewardsShowEachMessageAsAToastThatRunsOutBeforeTheyClose) {
    TempDataFolder data;
    const RunResult run = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(run.code, 0) << run.err << "\n" << Joined(run.events);
    const std::size_t shown = Find(run.events, "screen shown: rewards", 0);
    const std::size_t closed = Find(run.events, "screen closed: rewards", shown);
    ASSERT_LT(closed, run.events.size()) << Joined(run.events);
    ASSERT_LT(Find(run.events, "toast shown: Hunt complete!", shown), closed) << Joined(run.events);
    // One toast at a time: each shown line is followed by its own finished line
    // before the next toast and before the rewards close.
    std::vector<std::string> toasts;
    for (std::size_t i = shown; i < closed; ++i) {
        const std::string& line = run.events[i];
        const std::size_t text = line.find("] ");
        if (line.compare(text + 2, 6, "toast ") == 0) toasts.push_back(line.substr(text + 2));
    }
    ASSERT_FALSE(toasts.empty()) << Joined(run.events);
    ASSERT_EQ(toasts.size() % 2, 0u) << Joined(run.events);
    for (std::size_t i = 0; i < toasts.size(); i += 2) {
        ASSERT_TRUE(toasts[i].starts_with("toast shown: ")) << Joined(run.events);
        EXPECT_EQ(toasts[i + 1], "toast finished: " + toasts[i].substr(std::string("toast shown: ").size()))
            << Joined(run.events);
    }
    // The toast's shown action flew the rewards, which all arrived before the results closed.
    const std::size_t flying = Find(run.events, "reward group flying", shown);
    EXPECT_LE(Find(run.events, "toast shown: ", shown), flying) << Joined(run.events);
    EXPECT_LT(flying, Find(run.events, "toast finished: ", shown)) << Joined(run.events);
    EXPECT_LT(Find(run.events, "rewards arrived: ", flying), closed) << Joined(run.events);
    // The player's own tap on the button came only after the toast had run out.
    const std::size_t tap = Find(run.events, "autoplay: tap RewardNextGroup", shown);
    if (tap < closed) {
        EXPECT_GT(tap, Find(run.events, "toast finished: ", shown)) << Joined(run.events);
    }
    (void)ReadSaved(kMission);
}

TEST(AutoPlayer, TheStartSpendsTheMeterAndTheResultsShowTheLevelAndExperienceTheSaveKeeps) {
    TempDataFolder data;
    const RunResult result = Launch(Args(data.get_path(), {"--autoplay"}));
    ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
    // The meter as the events last showed it before a line: (value, maximum), or (-1, -1).
    const auto meterBefore = [&](std::size_t end) {
        std::pair<int, int> meter{-1, -1};
        const std::string prefix = "] refill meter ";
        for (std::size_t i = 0; i < end && i < result.events.size(); ++i)
            if (const std::size_t at = result.events[i].find(prefix); at != std::string::npos)
                std::sscanf(result.events[i].c_str() + at + prefix.size(), "%d/%d", &meter.first, &meter.second);
        return meter;
    };
    // The first hunt is the tutorial: its bubble in the game flow starts it without a briefing.
    const std::size_t flow = Find(result.events, "screen shown: game flow", 0);
    const std::size_t started = Find(result.events, std::string("mission '") + kMission + "' started", flow);
    ASSERT_LT(started, result.events.size()) << Joined(result.events);
    const std::pair<int, int> full = meterBefore(flow);
    const std::pair<int, int> spent = meterBefore(started + 1);
    ASSERT_GT(full.second, 0) << Joined(result.events);
    EXPECT_EQ(full.first, full.second) << "a new profile starts full";
    EXPECT_EQ(spent.first, full.first - 1) << "the hunt costs one\n" << Joined(result.events);

    const std::size_t won = Find(result.events, std::string("mission '") + kMission + "' ended: won", started);
    const std::size_t shown = Find(result.events, "results show level ", won);
    ASSERT_LT(shown, result.events.size()) << Joined(result.events);
    int level = 0;
    int experience = 0;
    const std::string& line = result.events[shown];
    ASSERT_EQ(std::sscanf(line.c_str() + line.find("results show level "), "results show level %d, experience %d", &level,
                          &experience),
              2)
        << line;
    EXPECT_GT(experience, 0) << "the won hunt's experience";
    const SavedProfile saved = ReadSaved(kMission);
    EXPECT_EQ(saved.level, level);
    EXPECT_EQ(saved.experience, experience);
}
