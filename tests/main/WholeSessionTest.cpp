#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "content/ContentLoader.h"
#include "core/FormatArg.h"
#include "engine/Resources.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GoalDefinition.h"
#include "main/AutoPlayer.h"
#include "main/GameRun.h"
#include "main/SeasonClock.h"
#include "profile/PlayerProfile.h"
#include "profile/ScheduledEventProgress.h"

namespace fs = std::filesystem;

namespace {

// More runs than the session has missions: only a road that never ends meets it.
constexpr int kRunBound = 16;

// Every mission the two locations and the season offer, in no order.
const std::set<std::string> kSessionMissions = {
    "forest_deer_hunt",     "forest_high_score",    "forest_season_boar_hunt", "canyon_boar_hunt",
    "canyon_wolf_time_trial", "canyon_pistol_hunt", "canyon_range_targets",    "canyon_rim_boars",
    "canyon_endless_hunt",  "forest_truck_convoy",  "forest_wild_attack",      "canyon_wash_crossing"};

// What the data folder's profile holds of the session, read as the next launch would.
struct SavedSession {
    std::set<std::string> completed;
    bool ownsMarksman = false;
    bool ownsPistol = false;
    int marksmanSlot = -1;
    int pistolSlot = -1;
    int hunterRank = -1;
    int hunterBarrel = -1;
    int hunterGrants = -1;
    bool killsTierClaimed = false;
    bool missionsTierClaimed = false;
    std::int32_t seasonPoints = -1;
    bool notificationsOn = false;
    bool musicOff = true;
    bool rateAnswered = false;
    std::vector<std::string> goalsCompleted;
};

SavedSession ReadSavedSession() {
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    game::PlayerProfile profile;
    profile.Load("");
    SavedSession saved;
    for (const std::string& id : kSessionMissions)
        if (profile.ContainsId(id)) saved.completed.insert(id);
    saved.ownsMarksman = profile.get_OwnedWeapons().Contains("rifle_marksman");
    saved.ownsPistol = profile.get_OwnedWeapons().Contains("pistol_ranger");
    saved.marksmanSlot = profile.GetSlotOfWeapon("rifle_marksman");
    saved.pistolSlot = profile.GetSlotOfWeapon("pistol_ranger");
    saved.hunterRank = profile.GetModuleLevel(runner::AutoPlayer::kRankSlot, "rifle_hunter");
    saved.hunterBarrel = profile.GetModuleLevel(2, "rifle_hunter");
    saved.hunterGrants = profile.CountPendingGrants("rifle_hunter");
    saved.killsTierClaimed = profile.IsTierClaimed("tiers_kills", 0);
    saved.missionsTierClaimed = profile.IsTierClaimed("tiers_missions", 0);
    saved.notificationsOn = profile.get_NotificationsEnabled();
    saved.musicOff = profile.get_MusicOff();
    saved.rateAnswered = profile.get_RatePromptAnswered();
    for (const game::GoalDefinition* goal : game::GameDatabase::get_Instance().GetAllGoals())
        if (profile.IsGoalCompleted(goal)) saved.goalsCompleted.push_back(goal->GetId());
    if (const game::ScheduledEventEntry* entry = profile.get_ScheduledEventProgress().GetEntry("hunting_season"))
        saved.seasonPoints = entry->get_Points();
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Reset();
    engine::Resources::UnloadAll();
    return saved;
}

// The runs of one session over a fresh folder, up to and with the one that finds nothing left to play.
std::vector<std::vector<std::string>> PlaySession(const fs::path& data, const std::string& device) {
    const std::vector<std::string> args = {"--autoplay", "--seed", "1",      "--data-dir", data.string(),
                                           "--assets",   ShippedAssetsDir(), "--device", device};
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < kRunBound; ++run) {
        const RunResult result = Launch(args);
        EXPECT_EQ(result.code, 0) << "run " << run + 1 << "\n" << result.err << "\n" << Joined(result.events);
        runs.push_back(result.events);
        if (result.code != 0 || IndexOf(result.events, "nothing left to play") < result.events.size()) break;
    }
    return runs;
}

// The index of the first line from `from` on whose text (after the stamp) is `text`, or the count of lines.
std::size_t IndexOfLine(const std::vector<std::string>& events, const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t at = events[i].find("] ");
        if (at != std::string::npos && events[i].compare(at + 2, std::string::npos, text) == 0) return i;
    }
    return events.size();
}

// The index of the first line from `from` on whose text starts with `text`, or the count of lines.
std::size_t IndexOfPrefix(const std::vector<std::string>& events, const std::string& text, std::size_t from) {
    for (std::size_t i = from; i < events.size(); ++i) {
        const std::size_t at = events[i].find("] ");
        if (at != std::string::npos && events[i].compare(at + 2, text.size(), text) == 0) return i;
    }
    return events.size();
}

// A line an ordered check looks for: its whole text (after the stamp), or with `Starting` the start of it.
struct Expected {
    Expected(std::string line) : text(std::move(line)) {}
    Expected(const char* line) : text(line) {}
    std::string text;
    bool prefix = false;
};

Expected Starting(std::string text) {
    Expected expected(std::move(text));
    expected.prefix = true;
    return expected;
}

// The indices of `lines`, each the first after the one before it (the first from `from` on), so found
// they are in order. A line not found fails the test, and it and every line after it get the count of lines.
template <std::size_t N>
std::array<std::size_t, N> InOrder(const std::vector<std::string>& run, std::size_t from, const Expected (&lines)[N]) {
    std::array<std::size_t, N> at{};
    at.fill(run.size());
    for (std::size_t i = 0; i < N; ++i) {
        at[i] = lines[i].prefix ? IndexOfPrefix(run, lines[i].text, from) : IndexOfLine(run, lines[i].text, from);
        if (at[i] == run.size()) {
            ADD_FAILURE() << "no line '" << lines[i].text << "'"
                          << (i > 0 ? " after '" + lines[i - 1].text + "'" : " from line " + std::to_string(from))
                          << "\n" << Joined(run);
            break;
        }
        from = at[i] + 1;
    }
    return at;
}

std::size_t CountAcross(const std::vector<std::vector<std::string>>& runs, const std::string& what) {
    std::size_t count = 0;
    for (const std::vector<std::string>& run : runs) count += LinesAbout(run, what).size();
    return count;
}

// The amounts of the coin spends that the session's analytics recorded, in order.
std::vector<int> CoinSpendsReported(const fs::path& data) {
    StopAnalyticsServices();  // the last run's records are written out
    std::vector<int> amounts;
    std::ifstream in(data / "AnalyticsSpool" / "marksman-events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("st1", "") == "economy" && record.value("st2", "") == "coins_spent")
            amounts.push_back(record.value("v", -1));
    }
    return amounts;
}

// The item events that the session's analytics recorded, as name and amount, in order.
std::vector<std::string> ItemEventsReported(const fs::path& data) {
    StopAnalyticsServices();
    std::vector<std::string> events;
    std::ifstream in(data / "AnalyticsSpool" / "marksman-events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("st1", "") == "economy" && record.value("st2", "") == "item")
            events.push_back(record.value("n", "") + " x" + std::to_string(record.value("v", -1)));
    }
    return events;
}

// The replies of the geolocation lookups that the session's analytics recorded.
std::vector<nlohmann::json> GeolocationRepliesReported(const fs::path& data) {
    StopAnalyticsServices();
    std::vector<nlohmann::json> replies;
    std::ifstream in(data / "AnalyticsSpool" / "marksman-events.jsonl");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_object() && record.value("st1", "") == "IP_LOOKUP") replies.push_back(record["json_data"]);
    }
    return replies;
}

}  // namespace

// A whole session from a fresh folder on the shipped phone, whose clock is inside the season:
// the tutorial's hunt, every mission of the forest, the season and the canyon,
// two ranks (the second one built and sped up) and two guns bought and equipped, both goals' first tiers claimed, the
// offer after the score hunt declined; then a run that finds nothing left and
// ends well. The save holds all of it, and a second session with the seed plays
// the same way.
TEST(WholeSession, EveryShippedMissionIsWonTheStoreGoalsAndSeasonArePlayedAndTheSaveKeepsItAll) {
    TempDataFolder data;
    LogCapture log;
    const fs::path root = data.get_path();
    // The shipped phone: its own time server stands inside the season.
    const std::string device = (fs::path(ShippedAssetsDir()) / "Devices" / "default.json").string();

    const std::vector<std::vector<std::string>> runs = PlaySession(root / "first", device);
    ASSERT_FALSE(runs.empty());
    // The first run's answer is kept for the others.
    EXPECT_TRUE(fs::exists(root / "first" / "Library" / "Caches" / "TrustedClockNetwork.xml"));
    ASSERT_LT(IndexOf(runs.back(), "nothing left to play"), runs.back().size()) << Joined(runs.back());
    const SavedSession saved = ReadSavedSession();
    // Each coin purchase is reported to analytics as a coin spend of its price, in the wallet's order.
    // The field kit's 300 coins show only in the frame's net change, with the coins it grants.
    std::vector<int> paid;
    for (const std::vector<std::string>& run : runs)
        for (const std::string& line : run) {
            if (line.find("] wallet coins -") != std::string::npos)
                paid.push_back(std::stoi(line.substr(line.find("wallet coins -") + 14)));
            if (line.find("] bundle bought: bundle_field_kit") != std::string::npos) paid.push_back(300);
        }
    EXPECT_GE(paid.size(), 3U) << "the rank and both guns";
    EXPECT_EQ(CoinSpendsReported(root / "first"), paid);
    // The cloud analytics' login asks the phone's geolocation service, whose reply it records.
    std::ifstream lookup(fs::path(ShippedAssetsDir()) / "GeolocationService" / "lookup.json");
    const nlohmann::json served = nlohmann::json::parse(lookup, nullptr, false);
    ASSERT_TRUE(served.is_object());
    const std::vector<nlohmann::json> replies = GeolocationRepliesReported(root / "first");
    ASSERT_FALSE(replies.empty());
    for (const nlohmann::json& reply : replies) {
        EXPECT_EQ(reply.value("ip", ""), served.value("ip", "?")) << reply.dump();
        EXPECT_EQ(reply.value("country_code", ""), served.value("country_code", "?")) << reply.dump();
        EXPECT_LE(reply.value("req_ts", 0LL), reply.value("resp_ts", -1LL)) << reply.dump();
    }

    // Each run but the last wins one mission, and no mission twice; the run whose results are
    // replayed wins its mission a second time.
    std::set<std::string> won;
    for (std::size_t run = 0; run + 1 < runs.size(); ++run) {
        const std::vector<std::string> ends = LinesAbout(runs[run], "mission '");
        std::vector<std::string> wins;
        for (const std::string& line : ends)
            if (line.ends_with("' ended: won")) wins.push_back(line.substr(line.find("] ")));
        const bool replayed = IndexOf(runs[run], "autoplay: tap ReplayMission at ") < runs[run].size();
        ASSERT_EQ(wins.size(), replayed ? 2U : 1U) << "run " << run + 1 << "\n" << Joined(runs[run]);
        EXPECT_EQ(wins.front(), wins.back()) << "run " << run + 1 << "\n" << Joined(runs[run]);
        const std::size_t open = wins.front().find("mission '") + 9;
        EXPECT_TRUE(won.insert(wins.front().substr(open, wins.front().find('\'', open) - open)).second)
            << wins.front();
        EXPECT_TRUE(LinesAbout(runs[run], "autoplay: timed out").empty()) << Joined(runs[run]);
    }
    EXPECT_EQ(won, kSessionMissions);
    EXPECT_TRUE(LinesAbout(runs.back(), "mission '").empty()) << Joined(runs.back());

    // The menu frame animates each mission's cost as a drop of its refill meter
    // to the meter the profile then holds; the last run spends nothing.
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<std::string> drops = LinesAbout(runs[run], "frame refill meter drops from ");
        if (run + 1 == runs.size()) {
            EXPECT_TRUE(drops.empty()) << Joined(runs[run]);
            continue;
        }
        // A mission started again from its failure screen, afresh or on a second chance, spends its cost again.
        std::size_t starts = 0;
        for (const std::string& line : LinesAbout(runs[run], "mission '")) starts += line.ends_with("' started");
        ASSERT_GE(starts, 1U) << "run " << run + 1 << "\n" << Joined(runs[run]);
        const std::size_t restarts = starts - 1;
        ASSERT_EQ(drops.size(), 1U + restarts) << "run " << run + 1 << "\n" << Joined(runs[run]);
        const std::string& drop = drops.front();
        const std::size_t from = drop.find("drops from ") + 11;
        const std::size_t to = drop.find(" to ", from) + 4;
        const int before = std::stoi(drop.substr(from));
        const int after = std::stoi(drop.substr(to));
        EXPECT_LT(after, before) << drop;
        EXPECT_EQ(drop.substr(drop.find(" segments")), " segments") << drop;
        const std::size_t at = IndexOf(runs[run], "frame refill meter drops from ");
        std::size_t spent = at;
        while (spent > 0 && runs[run][spent].find("] refill meter ") == std::string::npos) --spent;
        EXPECT_NE(runs[run][spent].find("] refill meter " + std::to_string(after) + "/"), std::string::npos)
            << "the profile's meter before the drop: " << runs[run][spent] << "\n" << drop;
    }

    // The first run is the tutorial's.
    EXPECT_EQ(LinesAbout(runs.front(), "tutorial director: finished").size(), 1U) << Joined(runs.front());
    EXPECT_EQ(CountAcross(runs, "tutorial director: intro"), 1U) << "once, in the first run";
    // Its moving target, the truck on the forest road, waits at the road's start until the intro
    // sends it off, stops for the demonstration's scene and drives on after it.
    const std::size_t intro = IndexOfLine(runs.front(), "tutorial director: intro", 0);
    const std::size_t driving = IndexOfLine(runs.front(), "tutorial_truck drives along its road", 0);
    const std::size_t demonstration = IndexOfLine(runs.front(), "tutorial director: demonstration", intro);
    EXPECT_LT(intro, driving) << Joined(runs.front());
    EXPECT_LT(driving, demonstration) << Joined(runs.front());
    const std::size_t drivingOn = IndexOfLine(runs.front(), "tutorial_truck drives along its road", driving + 1);
    EXPECT_LT(demonstration, drivingOn) << Joined(runs.front());
    EXPECT_LT(drivingOn, IndexOfLine(runs.front(), "tutorial director: aim prompt passed", demonstration))
        << Joined(runs.front());
    // Every new step of the session comes in the log.
    EXPECT_EQ(CountAcross(runs, "location opened: canyon"), 1U);
    // A location's special mission, drawn in one run, stays through the next launch's first look: the
    // canyon's boar hunt charged in a run is played as its special mission in a later one, and the deer
    // hunt charged at the forest (open from each launch on) is ready as a later run's title shows.
    EXPECT_EQ(CountAcross(runs, "location opened: forest"), 0U) << "open before the log's first look";
    EXPECT_EQ(CountAcross(runs, "special mission 'canyon_rim_boars' played at canyon"), 1U);
    std::size_t readyAtLaunch = 0;
    for (std::size_t run = 1; run < runs.size(); ++run) {
        const std::size_t title = IndexOfLine(runs[run], "screen shown: title", 0);
        const std::size_t played = IndexOfLine(runs[run], "special mission 'canyon_rim_boars' played at canyon", 0);
        if (played < runs[run].size()) {
            EXPECT_LT(IndexOfPrefix(runs[run], "special mission 'canyon_rim_boars' at canyon charged", 0), title)
                << "the launch found it\n" << Joined(runs[run]);
        }
        readyAtLaunch += IndexOfLine(runs[run], "special mission 'forest_deer_hunt' ready", 0) < title;
    }
    EXPECT_GE(readyAtLaunch, 1U);
    EXPECT_EQ(CountAcross(runs, "event opened: hunting_season"), runs.size() - 1)
        << "each run once the first hunt has earned the events, the last one too";
    // Once in the session, in the game flow of the run after the first won hunt, the player switches away
    // from the game and back; on its return the game shows the running season itself, unasked, and the
    // player goes on from it to the season's hunt as it does from the flow's event button.
    EXPECT_EQ(CountAcross(runs, "game sent to the background"), 1U);
    EXPECT_EQ(CountAcross(runs, "game back from the background"), 1U);
    ASSERT_GE(runs.size(), 2U);
    {
        const std::vector<std::string>& run = runs[1];
        const std::size_t flow = IndexOfLine(run, "screen shown: game flow", 0);
        const std::size_t away = IndexOfLine(run, "game sent to the background", 0);
        const std::size_t back = IndexOfLine(run, "game back from the background", 0);
        const std::size_t shown = IndexOfLine(run, "screen shown: scheduled event", 0);
        EXPECT_TRUE(flow < away && away < back && back < shown) << Joined(run);
        EXPECT_LT(shown, IndexOfLine(run, "event opened: hunting_season", 0)) << Joined(run);
        EXPECT_EQ(IndexOfPrefix(run, "autoplay: ", away + 1), IndexOfPrefix(run, "autoplay: tap EventPanelGo ", back))
            << "no touch while away, and none before the panel the game showed\n" << Joined(run);
        EXPECT_EQ(IndexOfPrefix(run, "autoplay: tap OpenScheduledEvent ", 0), run.size()) << Joined(run);
        EXPECT_LT(IndexOfLine(run, "mission 'forest_season_boar_hunt' ended: won", back), run.size()) << Joined(run);
    }
    // The season's boar hunt, and only it, turns the forest to dusk, as it starts.
    const std::string dusk = "level variant 'Forest_Dusk' shown in place of 'Forest'";
    EXPECT_EQ(CountAcross(runs, dusk), 1U);
    for (const std::vector<std::string>& run : runs)
        if (const std::size_t shown = IndexOfLine(run, dusk, 0); shown < run.size()) {
            EXPECT_LT(IndexOfLine(run, "mission 'forest_season_boar_hunt' started", 0), shown) << Joined(run);
        }
    // The two missions with an intro text open their briefing on it; the player's first touch there opens
    // the details. The briefing shown again on the way back from the store opens on its details at once.
    EXPECT_EQ(CountAcross(runs, "autoplay: tap BriefingShowDetails at "), 2U);
    for (const std::vector<std::string>& run : runs)
        for (std::size_t tap = IndexOfPrefix(run, "autoplay: tap BriefingShowDetails at ", 0); tap < run.size();
             tap = IndexOfPrefix(run, "autoplay: tap BriefingShowDetails at ", tap + 1)) {
            std::size_t shown = tap;
            while (shown > 0 && run[shown].find("] screen shown: briefing") == std::string::npos) --shown;
            ASSERT_NE(run[shown].find("] screen shown: briefing"), std::string::npos) << Joined(run);
            EXPECT_EQ(IndexOfPrefix(run, "autoplay: ", shown), tap) << "the first touch\n" << Joined(run);
            const std::size_t start = IndexOfPrefix(run, "autoplay: tap BriefingStart at ", tap);
            const std::size_t again = IndexOfLine(run, "screen shown: briefing", tap);
            if (again < start) {
                EXPECT_LT(start, run.size()) << Joined(run);
                EXPECT_EQ(IndexOfPrefix(run, "autoplay: tap BriefingShowDetails at ", again), run.size())
                    << "the store's way back skips the intro\n" << Joined(run);
            }
        }
    EXPECT_EQ(CountAcross(runs, "bought rifle_marksman"), 1U);
    EXPECT_EQ(CountAcross(runs, "bought pistol_ranger"), 1U);
    EXPECT_EQ(CountAcross(runs, "equipped rifle_marksman in slot "), 1U);
    EXPECT_EQ(CountAcross(runs, "equipped pistol_ranger in slot "), 1U);
    EXPECT_EQ(CountAcross(runs, "upgraded rifle_hunter with rifle_hunter_rank2"), 1U);
    // The pistol fires for as long as its button is held: each tap on the pistol hunt shoots a burst
    // (the press, then one shot per loop of its fire clip), where the rifles' taps shoot once.
    std::size_t pistolTaps = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t start = IndexOfLine(run, "mission 'canyon_pistol_hunt' started", 0);
        const std::size_t end = IndexOfLine(run, "mission 'canyon_pistol_hunt' ended: won", start);
        for (std::size_t tap = IndexOfPrefix(run, "autoplay: tap fire at ", start); tap < end;
             tap = IndexOfPrefix(run, "autoplay: tap fire at ", tap + 1)) {
            const std::size_t next = std::min(IndexOfPrefix(run, "autoplay: ", tap + 1), end);
            std::size_t shots = 0;
            for (std::size_t line = tap + 1; line < next; ++line)
                if (run[line].find("] shot fired with pistol_ranger") != std::string::npos) ++shots;
            // the last tap's burst may be cut short by the kill camera of its first shot
            if (shots < 2 && IndexOfLine(run, "screen closed: mission HUD", tap) < next) continue;
            ++pistolTaps;
            EXPECT_GE(shots, 2U) << Joined(run);
        }
    }
    EXPECT_GE(pistolTaps, 1U);
    // The hunter's rifle works its bolt after every shot: the scope closes for it and opens again
    // before the next shot, as the scope is still held.
    {
        const std::vector<std::string>& run = runs.front();
        const std::size_t shot = IndexOfLine(run, "shot fired with rifle_hunter", 0);
        const std::size_t next = IndexOfLine(run, "shot fired with rifle_hunter", shot + 1);
        const std::size_t left = IndexOfLine(run, "scope view left", shot);
        const std::size_t entered = IndexOfLine(run, "scope view entered with rifle_hunter", left);
        EXPECT_TRUE(shot < left && left < entered && entered < next && next < run.size()) << Joined(run);
    }
    // The canyon's view can travel its camera track: once a run, before a far target is looked at
    // through the scope, the zoom-in button is held and the view moves nearer along it, then rests.
    std::size_t holds = 0;
    for (const std::vector<std::string>& run : runs) {
        EXPECT_LE(LinesAbout(run, "autoplay: hold the zoom-in button at ").size(), 1U) << Joined(run);
        const std::size_t hold = IndexOfPrefix(run, "autoplay: hold the zoom-in button at ", 0);
        if (hold == run.size()) continue;
        ++holds;
        const std::size_t started = IndexOfPrefix(run, "mission 'canyon_", 0);
        const std::size_t travels = IndexOfLine(run, "view travels its camera track", hold);
        const std::size_t stops = IndexOfPrefix(run, "view stops at ", travels);
        EXPECT_TRUE(started < hold && travels < IndexOfPrefix(run, "autoplay: ", hold + 1) && travels < stops)
            << Joined(run);
        ASSERT_LT(stops, run.size());
        const std::size_t at = run[stops].find("] view stops at ") + std::string("] view stops at ").size();
        const int percent = std::stoi(run[stops].substr(at));
        EXPECT_GT(percent, 0) << run[stops];
        EXPECT_LT(percent, 100) << run[stops];
    }
    EXPECT_GE(holds, 2U);
    EXPECT_EQ(CountAcross(runs, "view travels its camera track"), holds) << "only the held button moves the view";
    // Kills show their reward on the target's marker, in the frame of the kill; a streak hit on a range
    // target raises a points pop-up in the frame of the hit.
    std::size_t rewards = 0;
    std::size_t popups = 0;
    for (const std::vector<std::string>& run : runs) {
        // the label shows again as the marker comes back into view
        for (std::size_t line = IndexOfPrefix(run, "kill reward of ", 0); line < run.size();
             line = IndexOfPrefix(run, "kill reward of ", line + 1)) {
            const std::string name = run[line].substr(run[line].find("] kill reward of ") + 17);
            const std::string animal = name.substr(0, name.find(' '));
            EXPECT_LT(IndexOfLine(run, "killed " + animal, 0), line) << run[line] << "\n" << Joined(run);
        }
        for (std::size_t kill = IndexOfPrefix(run, "killed ", 0); kill < run.size();
             kill = IndexOfPrefix(run, "killed ", kill + 1)) {
            const std::string stamp = run[kill].substr(0, run[kill].find("] ") + 1);
            const std::string animal = run[kill].substr(stamp.size() + 8);
            for (std::size_t line = kill + 1; line < run.size() && run[line].starts_with(stamp); ++line)
                if (run[line].starts_with(stamp + " kill reward of " + animal + " shows '")) {
                    ++rewards;
                    break;
                }
        }
        for (std::size_t line = IndexOfPrefix(run, "points pop-up shows '+", 0); line < run.size();
             line = IndexOfPrefix(run, "points pop-up shows '+", line + 1)) {
            ++popups;
            const std::string stamp = run[line].substr(0, run[line].find("] ") + 1);
            bool hit = false;
            for (std::size_t back = line; back-- > 0 && run[back].starts_with(stamp);)
                hit = hit || run[back].starts_with(stamp + " hit range_");
            EXPECT_TRUE(hit) << run[line] << "\n" << Joined(run);
        }
    }
    EXPECT_GE(rewards, 5U);
    EXPECT_GE(popups, 2U);
    // A kill in a vital zone names it on the marker, in the frame of the kill; a body shot names none.
    std::size_t zones = 0;
    for (const std::vector<std::string>& run : runs)
        for (std::size_t line = IndexOfPrefix(run, "kill zone of ", 0); line < run.size();
             line = IndexOfPrefix(run, "kill zone of ", line + 1)) {
            ++zones;
            const std::string stamp = run[line].substr(0, run[line].find("] ") + 1);
            const std::string name = run[line].substr(stamp.size() + 14);
            bool killed = false;
            for (std::size_t back = line; back-- > 0 && run[back].starts_with(stamp);)
                killed = killed || run[back] == stamp + " killed " + name.substr(0, name.find(' '));
            // The label stays on the body's marker: it shows again when the marker comes back into view.
            bool shownBefore = false;
            for (std::size_t back = line; back-- > 0;)
                shownBefore = shownBefore || run[back].ends_with("] kill zone of " + name);
            EXPECT_TRUE(killed || shownBefore) << run[line] << "\n" << Joined(run);
            EXPECT_EQ(run[line].find("'Body shot'"), std::string::npos) << run[line];
        }
    EXPECT_GE(zones, 1U);
    for (const std::vector<std::string>& run : runs)
        for (std::size_t tap = IndexOfPrefix(run, "autoplay: tap fire at ", 0); tap < run.size();
             tap = IndexOfPrefix(run, "autoplay: tap fire at ", tap + 1)) {
            const std::size_t next = IndexOfPrefix(run, "autoplay: ", tap + 1);
            std::size_t rifleShots = 0;
            for (std::size_t line = tap + 1; line < next && line < run.size(); ++line)
                if (run[line].find("] shot fired with rifle_") != std::string::npos) ++rifleShots;
            EXPECT_LE(rifleShots, 1U) << Joined(run);
        }
    // The marksman's scope carries a meter: looking through it brings the thermal
    // view, which ends with the look's kill camera or when the meter runs dry.
    std::size_t thermalLooks = 0;
    std::size_t drainedWhileScoped = 0;
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t on = IndexOfLine(run, "thermal view on", 0); on < run.size();
             on = IndexOfLine(run, "thermal view on", on + 1)) {
            ++thermalLooks;
            ASSERT_LT(on + 1, run.size());
            EXPECT_NE(run[on + 1].find("] scope view entered with rifle_marksman"), std::string::npos) << Joined(run);
            const std::size_t off = IndexOfLine(run, "thermal view off", on);
            ASSERT_LT(off, run.size()) << "the thermal view ends in its run\n" << Joined(run);
            EXPECT_GT(IndexOfLine(run, "thermal view on", on + 1), off) << Joined(run);
            if (IndexOfLine(run, "scope view left", on) > off && IndexOfLine(run, "screen closed: mission HUD", on) > off)
                ++drainedWhileScoped;
        }
    }
    EXPECT_GE(thermalLooks, 2U);
    EXPECT_EQ(thermalLooks, CountAcross(runs, "thermal view off"));
    EXPECT_GE(drainedWhileScoped, 1U) << "a look that outlasts the meter";
    // On each visit from the briefing the gun shown is turned by a drag across the preview first.
    EXPECT_GE(CountAcross(runs, "autoplay: turn the gun shown from "), 3U);
    EXPECT_EQ(CountAcross(runs, "autoplay: turn the gun shown from "), CountAcross(runs, "store carousel turns "));
    for (const std::vector<std::string>& run : runs)
        for (std::size_t line = 0; line < run.size(); ++line) {
            if (LinesAbout({run[line]}, "autoplay: turn the gun shown from ").empty()) continue;
            std::string shown;
            for (std::size_t before = 0; before < line; ++before)
                if (const std::size_t at = run[before].find("] store carousel shows "); at != std::string::npos)
                    shown = run[before].substr(at + 23);
            ASSERT_FALSE(shown.empty()) << Joined(run);
            const std::size_t turned = IndexOfLine(run, "store carousel turns " + shown + " by drag", line);
            EXPECT_LE(turned, line + 2) << Joined(run);
        }
    // The hunter's third rank builds over time: bought with coins once they pay for it, its build
    // starts and the speed-up is offered; the player declines it, asks again by the build panel's
    // button, the gems pay for the second offer, and the rank is fitted at once. The player then
    // leaves by the go button. Nothing is left to claim at the end: the save holds the claimed part.
    EXPECT_EQ(CountAcross(runs, "part build started: "), 1U);
    EXPECT_EQ(CountAcross(runs, "speed-up offered: "), 2U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap CarrouselDeclineSpeedUp at "), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap CarrouselStartBuild at "), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap CarrouselAcceptSpeedUp at "), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap CarrouselGo at "), 1U);
    EXPECT_EQ(CountAcross(runs, "upgraded rifle_hunter with rifle_hunter_rank3 (module slot 18, level 1)"), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "part build started: ").empty()) continue;
        const auto [paid, build, offer, declined, asked, again, accepted, gems, fitted, granted, slot, claimed, part, go,
                    closed, flow] =
            InOrder(run, 0,
                    {Starting("wallet coins -300 = "), "part build started: rifle_hunter_rank3 for rifle_hunter",
                     "speed-up offered: 12 gems", Starting("autoplay: tap CarrouselDeclineSpeedUp at "),
                     Starting("autoplay: tap CarrouselStartBuild at "), "speed-up offered: 12 gems",
                     Starting("autoplay: tap CarrouselAcceptSpeedUp at "), Starting("wallet gems -12 = "),
                     Starting("upgraded rifle_hunter with rifle_hunter_rank3"),
                     "part granted for rifle_hunter: 1 to claim",
                     Starting("autoplay: tap the store's slot 2 of 'rifle_hunter' at "),
                     Starting("autoplay: tap CarrouselClaimGrant at "),
                     "upgraded rifle_hunter with barrel_fluted (module slot 2, level 0)",
                     Starting("autoplay: tap CarrouselGo at "), "screen closed: store carousel", "screen shown: game flow"});
        // Declining leaves the coins' rank building: nothing is paid or fitted before the second offer.
        EXPECT_EQ(IndexOfPrefix(run, "wallet gems ", build), gems) << Joined(run);
        EXPECT_EQ(IndexOf(run, "upgraded rifle_hunter with rifle_hunter_rank3"), fitted) << Joined(run);
        EXPECT_LT(flow, IndexOf(run, "' started")) << Joined(run);
    }
    EXPECT_EQ(CountAcross(runs, "part granted for "), 1U);
    EXPECT_EQ(CountAcross(runs, "upgraded rifle_hunter with barrel_fluted"), 1U);
    EXPECT_EQ(CountAcross(runs, "goal claimed: tiers_kills tier 0"), 1U);
    EXPECT_EQ(CountAcross(runs, "goal claimed: tiers_missions tier 0"), 1U);
    // The forest's rifle-taken deer and the coins of won missions reach their first tiers once each.
    EXPECT_EQ(CountAcross(runs, "goal claimed: tiers_deer tier 0 (goal_deer_bronze)"), 1U);
    EXPECT_EQ(CountAcross(runs, "goal claimed: tiers_earnings tier 0 (goal_earnings_bronze)"), 1U);
    // The mission HUD's advice shows once per profile and passes by itself: short of coins after spending
    // them, and a part the wallet can pay for.
    for (const char* advice : {"CoinAdvice/ShortOfCoins", "UpgradeAdvice/PartWithinReach"}) {
        EXPECT_EQ(CountAcross(runs, std::string("tutorial step shown: ") + advice), 1U) << advice;
        EXPECT_EQ(CountAcross(runs, std::string("tutorial step passed: ") + advice), 1U) << advice;
    }
    // Two animals in quick succession (one shot through two), a kill in the scope focus and one through the
    // thermal view finish their ladders' first tiers.
    for (const char* set : {"tiers_double", "tiers_focus", "tiers_thermal"})
        EXPECT_EQ(CountAcross(runs, std::string("goal claimed: ") + set + " tier 0"), 1U) << set;
    {
        // Advice tied to one hunt: it shows as the hunt starts and passes on what it asks for.
        const auto runOf = [&runs](const std::string& mission) {
            for (const std::vector<std::string>& run : runs)
                if (IndexOfLine(run, "mission '" + mission + "' started", 0) < run.size()) return &run;
            return static_cast<const std::vector<std::string>*>(nullptr);
        };
        struct Advice {
            const char* step;
            const char* mission;
            const char* waitsFor;  // a line the step passes only after; empty: it passes on its own delay
            bool sameFrame;        // passed on the frame of the last such line before it
        };
        // The wild attack's final target is the bear of its won attempt, whose last shot the kill camera follows.
        for (const Advice& advice : {Advice{"LastHuntAdvice/FinalTarget", "forest_wild_attack",
                                            "shot fired with rifle_hunter", true},
                                     Advice{"SpotAllAdvice/EveryTarget", "canyon_pistol_hunt", "spotted razorback", false},
                                     Advice{"MissingGunAdvice/GunNotCarried", "canyon_endless_hunt", "", false},
                                     Advice{"ScopeAdvice/RaiseScope", "forest_truck_convoy",
                                            "scope view entered with rifle_hunter", true},
                                     Advice{"GunReadyAdvice/GunRaised", "forest_high_score", "", false},
                                     Advice{"GunReadyAdvice/GunsSuit", "forest_high_score", "", false},
                                     Advice{"FieldKitAdvice/KitInStore", "canyon_boar_hunt", "", false}}) {
            SCOPED_TRACE(advice.step);
            const std::vector<std::string>* run = runOf(advice.mission);
            ASSERT_NE(run, nullptr);
            const std::string mission = advice.mission;
            // Each attempt at the mission shows its advice (the hint goes with the HUD of a lost one); the
            // won attempt, the last, is the one read here.
            const std::size_t attempts = CountAcross(runs, "mission '" + mission + "' started");
            EXPECT_EQ(CountAcross(runs, std::string("tutorial step shown: ") + advice.step), attempts);
            EXPECT_EQ(CountAcross(runs, std::string("tutorial step passed: ") + advice.step), attempts);
            std::size_t started = IndexOfLine(*run, "mission '" + mission + "' started", 0);
            for (std::size_t again = started; again < run->size();
                 again = IndexOfLine(*run, "mission '" + mission + "' started", again + 1))
                started = again;
            const std::size_t shown = IndexOfLine(*run, std::string("tutorial step shown: ") + advice.step, started);
            const std::size_t passed = IndexOfLine(*run, std::string("tutorial step passed: ") + advice.step, shown);
            EXPECT_LT(started, shown) << Joined(*run);
            ASSERT_LT(passed, IndexOfLine(*run, "mission '" + mission + "' ended: won", shown)) << Joined(*run);
            if (*advice.waitsFor == '\0') continue;
            std::size_t last = run->size();
            for (std::size_t i = shown; i < passed; ++i)
                if (IndexOfLine(*run, advice.waitsFor, i) == i) last = i;
            ASSERT_LT(last, passed) << Joined(*run);
            const auto stamp = [](const std::string& line) { return line.substr(0, line.find(']')); };
            if (advice.sameFrame) {
                EXPECT_EQ(stamp((*run)[last]), stamp((*run)[passed]));
            }
        }
        // The game flow's advice: the time trial's as its bubble is tapped before it was ever won, and the
        // gems the trial paid as the flow comes back from its win; each passes before the flow moves on.
        const struct {
            const char* step;
            const char* after;
            const char* before;
        } flowAdvice[] = {
            {"TimeTrialAdvice/AgainstTheClock", "autoplay: tap the bubble of mission 'canyon_wolf_time_trial'",
             "mission 'canyon_wolf_time_trial' started"},
            {"GemRewardAdvice/GemsEarned", "mission 'canyon_wolf_time_trial' ended: won", "screen closed: game flow"},
        };
        for (const auto& advice : flowAdvice) {
            SCOPED_TRACE(advice.step);
            EXPECT_EQ(CountAcross(runs, std::string("tutorial step shown: ") + advice.step), 1U);
            EXPECT_EQ(CountAcross(runs, std::string("tutorial step passed: ") + advice.step), 1U);
            const std::vector<std::string>* run = nullptr;
            for (const std::vector<std::string>& each : runs)
                if (IndexOfLine(each, std::string("tutorial step shown: ") + advice.step, 0) < each.size()) run = &each;
            ASSERT_NE(run, nullptr);
            const std::size_t shown = IndexOfLine(*run, std::string("tutorial step shown: ") + advice.step, 0);
            std::size_t after = run->size();
            for (std::size_t i = 0; i < shown; ++i)
                if (IndexOfPrefix(*run, advice.after, i) == i) after = i;
            ASSERT_LT(after, shown) << Joined(*run);
            const std::size_t passed = IndexOfLine(*run, std::string("tutorial step passed: ") + advice.step, shown);
            EXPECT_LT(passed, IndexOfLine(*run, advice.before, shown)) << Joined(*run);
        }
        // The part a rank granted is told of while its claim button shows, and the claim passes it.
        {
            EXPECT_EQ(CountAcross(runs, "tutorial step shown: ClaimAdvice/PartWaiting"), 1U);
            EXPECT_EQ(CountAcross(runs, "tutorial step passed: ClaimAdvice/PartWaiting"), 1U);
            for (const std::vector<std::string>& run : runs) {
                const std::size_t shown = IndexOfLine(run, "tutorial step shown: ClaimAdvice/PartWaiting", 0);
                if (shown == run.size()) continue;
                const std::size_t claim = IndexOfPrefix(run, "autoplay: tap CarrouselClaimGrant ", shown);
                EXPECT_LT(IndexOfPrefix(run, "part granted for ", 0), shown) << Joined(run);
                EXPECT_LT(claim, IndexOfLine(run, "tutorial step passed: ClaimAdvice/PartWaiting", shown)) << Joined(run);
            }
        }
        // One gun advice per hunt: the missing class goes before the gun table's row; every carried gun
        // reaches the canyon once the marksman is equipped.
        EXPECT_EQ(CountAcross(runs, "tutorial step shown: GunTableAdvice/"), 0U);
        EXPECT_EQ(CountAcross(runs, "tutorial step shown: RangeAdvice/"), 0U);
    }
    EXPECT_EQ(CountAcross(runs, "offer shown: offer_marksman_after_score"), 1U);
    EXPECT_EQ(CountAcross(runs, "offer declined: offer_marksman_after_score"), 1U) << "an odd seed declines";
    // Once, while the game flow's recommended gun wears its new-item badge, its panel opens the store
    // carousel on that gun at the mission's special price, a quarter below its listed price, and the
    // player closes it.
    EXPECT_EQ(CountAcross(runs, "autoplay: tap OpenRecommendedWeapon at "), 1U);
    EXPECT_EQ(CountAcross(runs, "store carousel offers "), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "autoplay: tap OpenRecommendedWeapon at ").empty()) continue;
        const auto [badge, tapped, shown, gun, offered, left, closed, flow] = InOrder(
            run, 0,
            {"game flow recommends rifle_marksman with its new-item badge",
             Starting("autoplay: tap OpenRecommendedWeapon at "), "screen shown: store carousel",
             "store carousel shows rifle_marksman",
             "store carousel offers rifle_marksman at the special price of 150 coins (listed at 200), 25% off",
             Starting("autoplay: tap ShowGameFlowScreen at "), "screen closed: store carousel", "screen shown: game flow"});
        for (std::size_t line = shown; line < closed && line < run.size(); ++line)
            EXPECT_TRUE(LinesAbout({run[line]}, "screen shown: popup").empty()) << "no offer asked about on the way out";
    }
    // The canyon range's reward holds its gun and a part for it: once the range is won the results screen
    // turns the gun as the model and lists the part with its own text; the gun was owned already.
    EXPECT_EQ(CountAcross(runs, "results screen shows the reward gun "), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "results screen shows the reward gun ").empty()) continue;
        const std::size_t won = IndexOfLine(run, "mission 'canyon_range_targets' ended: won", 0);
        const std::size_t shown = IndexOfLine(run, "screen shown: results", won);
        const std::size_t reward = IndexOfLine(
            run,
            "results screen shows the reward gun pistol_ranger with reward_range_part: "
            "'A part for the Ranger Pistol, to claim in the store.'",
            shown);
        EXPECT_TRUE(won < shown && shown < reward && reward < run.size()) << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "bought pistol_ranger").empty()) << "the reward's gun adds none";
    }
    // Over the location the overview camera wanders by itself: before each mission bubble is tapped
    // and again once a mission has ended and the view is back over the location.
    for (const std::vector<std::string>& run : runs) {
        std::vector<std::size_t> wanders;
        for (std::size_t at = IndexOfLine(run, "overview camera wanders over the location", 0); at < run.size();
             at = IndexOfLine(run, "overview camera wanders over the location", at + 1))
            wanders.push_back(at);
        for (std::size_t line = 0; line < run.size(); ++line) {
            const bool tap = IndexOfPrefix(run, "autoplay: tap the bubble of mission ", line) == line;
            const bool ended = run[line].find("' ended: ") != std::string::npos;
            if (tap) {
                EXPECT_TRUE(!wanders.empty() && wanders.front() < line) << Joined(run);
            }
            if (ended) {
                EXPECT_TRUE(!wanders.empty() && wanders.back() > line) << Joined(run);
            }
        }
    }
    // Only the rim hunt names a view point of the canyon's camera shot; its view leans once each time it starts.
    EXPECT_EQ(CountAcross(runs, "view leans at view point "), CountAcross(runs, "mission 'canyon_rim_boars' started"));
    for (const std::vector<std::string>& run : runs) {
        const std::vector<std::string> leans = LinesAbout(run, "view leans at view point ");
        if (leans.empty()) continue;
        EXPECT_NE(leans.front().find("'RimLookout'"), std::string::npos) << leans.front();
        const std::size_t started = IndexOf(run, "mission 'canyon_rim_boars' started");
        const std::size_t leaned = IndexOf(run, "view leans at view point 'RimLookout'");
        const std::size_t ended = IndexOf(run, "mission 'canyon_rim_boars' ended: won");
        EXPECT_TRUE(started < leaned && leaned < ended) << Joined(run);
    }
    // The pistol hunt names its quarry, two razorbacks, and the kill camera of the shot that fells the
    // last one hands over to the kill view framing what that shot felled; no other hunt's kill does.
    EXPECT_EQ(CountAcross(runs, "kill view frames "), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t framed = IndexOf(run, "kill view frames ");
        if (framed == run.size()) continue;
        const std::size_t started = IndexOf(run, "mission 'canyon_pistol_hunt' started");
        const std::size_t hudClosed = IndexOfLine(run, "screen closed: mission HUD", started);
        const std::size_t firstKill = IndexOfLine(run, "killed razorback", started);
        const std::size_t lastKill = IndexOfLine(run, "killed razorback", firstKill + 1);
        const std::size_t ended = IndexOf(run, "mission 'canyon_pistol_hunt' ended: won");
        EXPECT_TRUE(started < hudClosed && hudClosed < lastKill && firstKill < lastKill && lastKill < framed &&
                    framed < ended)
            << Joined(run);
        // The razorbacks the last shot felled: those killed in the last kill's frame.
        const std::string lastFrame = run[lastKill].substr(0, run[lastKill].find(','));
        const std::size_t felled = run[firstKill].starts_with(lastFrame) ? 2 : 1;
        EXPECT_EQ(run[framed].substr(run[framed].find("] ") + 2),
                  "kill view frames " + std::to_string(felled) + (felled == 1 ? " target" : " targets"))
            << Joined(run);
        EXPECT_EQ(IndexOfLine(run, "killed boar", started), run.size()) << Joined(run);
    }
    // The glade's salt lick is a point of the score hunt's list; it stands in the forest's level for every
    // mission there, placed once at each set-up beside the scene's own lick (the dusk's replaced level places none).
    const std::size_t licks = CountAcross(runs, "prop anchor 'SaltLickAnchor' placed 'forest_salt_lick'");
    EXPECT_GE(licks, 5U);
    EXPECT_EQ(CountAcross(runs, "prop anchor 'glade_lick_point' placed 'forest_salt_lick'"), licks);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t placed = IndexOf(run, "prop anchor 'glade_lick_point' placed 'forest_salt_lick'");
        if (placed == run.size()) continue;
        EXPECT_EQ(LinesAbout(run, "prop anchor 'glade_lick_point' placed ").size(), 1U) << Joined(run);
        EXPECT_LT(placed, IndexOfPrefix(run, "mission 'forest_", 0)) << Joined(run);
    }
    // In the scope the scent cover goes on once a run while one is held or its pack can be paid for:
    // with none held the buy prompt shows first, and its confirmation pays the pack and uses one of it.
    std::size_t boosts = 0;
    std::size_t packs = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t tapped = IndexOf(run, "autoplay: tap UseScopeConsumable at ");
        if (tapped == run.size()) continue;
        ++boosts;
        EXPECT_EQ(LinesAbout(run, "autoplay: tap UseScopeConsumable at ").size(), 1U) << Joined(run);
        const std::size_t on = IndexOfLine(run, "scope consumable on for 30 s", tapped);
        ASSERT_LT(on, run.size()) << Joined(run);
        EXPECT_LT(on, IndexOf(run, "' ended: won")) << Joined(run);
        EXPECT_LT(IndexOf(run, "scope view entered with "), tapped) << Joined(run);
        const std::size_t prompt = IndexOfLine(run, "screen shown: popup", tapped);
        if (prompt < on) {
            ++packs;
            const std::size_t paid = IndexOf(run, "] wallet coins -120 = ");
            const std::size_t held = IndexOf(run, "] wallet scent_cover +2 = ");
            EXPECT_TRUE(prompt < paid && paid < run.size() && prompt < held && held < run.size()) << Joined(run);
        } else {
            EXPECT_LT(IndexOf(run, "] wallet scent_cover -1 = "), run.size()) << Joined(run);
        }
    }
    EXPECT_GE(boosts, 2U);
    EXPECT_GE(packs, 1U);
    EXPECT_LT(packs, boosts) << "a pack of three lasts more than one mission";
    // Once, at the results of the fifth mission won, the store button opens the store on its
    // featured listings; their first group row opens all offers, where the coin pack that the gems
    // pay for is bought from its row, then the coin pack sold for real money from its own row (the
    // third) through the platform's store; their group row opens the bundles, still listed to a player
    // who has paid, and the field kit that the coins pay for is bought on its own screen, its price
    // confirmed, and the store's back leads through the title to the game flow, where the run ends as
    // after any mission. No gun is bought there.
    EXPECT_EQ(CountAcross(runs, "autoplay: tap OpenStore at "), 2U) << "the results' and the loadout's";
    EXPECT_EQ(CountAcross(runs, "store shows "), 3U) << "the featured listings, all offers and the bundles, in that run alone";
    EXPECT_EQ(CountAcross(runs, "store item bought: "), 2U) << "the pack the gems pay for and the one paid in money";
    EXPECT_EQ(CountAcross(runs, "store item bought: store_coins_pack_small"), 1U) << "once in the whole session";
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "store shows store_featured").empty()) continue;
        const std::size_t won = IndexOf(run, "' ended: won");
        const std::size_t results = IndexOf(run, "screen shown: results");
        const std::size_t tapped = IndexOf(run, "autoplay: tap OpenStore at ");
        const std::size_t store = IndexOfLine(run, "screen shown: store", tapped);
        const std::size_t featured = IndexOf(run, "store shows store_featured: store_main, store_bundles");
        const std::size_t mainRow = IndexOf(run, "autoplay: tap the store row of 'store_main' at ");
        const std::size_t offers = IndexOf(run, "store shows store_main: store_bundles, store_coins_small, store_coins_pack_small");
        const std::size_t packTapped = IndexOf(run, "autoplay: tap the store's buy button of 'store_coins_small' at ");
        const std::size_t packBought = IndexOf(run, "] store item bought: store_coins_small");
        // The pack's price paid, 5 gems, or 3 on its first-hour sale, which waits for five minutes of
        // play (how much play comes before the store's run depends on the runs before it), and its 500
        // coins granted, in the frame it is bought.
        ASSERT_LT(packBought, run.size()) << Joined(run);
        const std::string boughtFrame = run[packBought].substr(0, run[packBought].find(','));
        std::vector<std::string> sameFrame;
        for (std::size_t line = packBought; line > 0 && run[line - 1].starts_with(boughtFrame); --line)
            sameFrame.push_back(run[line - 1]);
        EXPECT_EQ(LinesAbout(sameFrame, "wallet gems -5 = ").size() + LinesAbout(sameFrame, "wallet gems -3 = ").size(),
                  1U)
            << Joined(run);
        EXPECT_EQ(LinesAbout(sameFrame, "wallet coins +500 = ").size(), 1U) << Joined(run);
        const std::size_t row = IndexOf(run, "autoplay: tap the store row of 'store_bundles' at ");
        EXPECT_TRUE(featured < mainRow && mainRow < offers && offers < packTapped && packTapped < packBought &&
                    packBought < row)
            << Joined(run);
        const std::size_t bundles = IndexOf(run, "store shows store_bundles: bundle_field_kit");
        const std::size_t opened = IndexOf(run, "autoplay: tap the store's buy button of 'bundle_field_kit' at ");
        const std::size_t screen = IndexOfLine(run, "screen shown: bundle", opened);
        const std::size_t confirmed = IndexOfLine(run, "screen shown: popup", screen);
        const std::size_t bought = IndexOf(run, "] bundle bought: bundle_field_kit");
        // The kit's 300 coins paid, its 500 coins granted.
        std::size_t coins = confirmed;
        while (coins < run.size() && run[coins].find("] wallet coins +200 = ") == std::string::npos) ++coins;
        EXPECT_TRUE(bundles < opened && opened < screen && screen < confirmed && confirmed < bought &&
                    confirmed < coins && coins < run.size())
            << Joined(run);
        EXPECT_EQ(LinesAbout(run, "bundle bought: ").size(), 1U) << Joined(run);
        // The real-money pack: no price to confirm in the game, its 1200 coins granted once the platform's
        // store reports it paid, after the gems' pack and before the bundles open.
        const std::size_t moneyTapped = IndexOf(run, "autoplay: tap the store's buy button of 'store_coins_pack_small' at ");
        const std::size_t moneyBought = IndexOf(run, "] store item bought: store_coins_pack_small");
        std::size_t granted = moneyTapped;
        while (granted < run.size() && run[granted].find("] wallet coins +1200 = ") == std::string::npos) ++granted;
        EXPECT_TRUE(packBought < moneyTapped && moneyTapped < granted && granted < moneyBought && moneyBought < row)
            << Joined(run);
        for (std::size_t line = moneyTapped; line < moneyBought && line < run.size(); ++line)
            EXPECT_TRUE(LinesAbout({run[line]}, "screen shown: popup").empty()) << run[line];
        const std::size_t closed = IndexOfLine(run, "screen closed: store", store);
        const std::size_t title = IndexOfLine(run, "screen shown: title", closed);
        const std::size_t flow = IndexOfLine(run, "screen shown: game flow", title);
        const std::size_t quit = IndexOf(run, "autoplay: back in the game flow; quitting");
        EXPECT_TRUE(won < results && results < tapped && tapped < store && store < featured && featured < row &&
                    row < bundles && bundles < closed && bought < closed && moneyBought < closed && closed < title && title < flow && flow < quit &&
                    quit < run.size())
            << Joined(run);
        for (std::size_t line = store; line < closed && line < run.size(); ++line)
            EXPECT_TRUE(LinesAbout({run[line]}, "bought ").empty()) << run[line];
        EXPECT_EQ(LinesAbout(run, "autoplay: tap ResultsContinue").size(), 0U) << "the store is the way out";
    }
    // Once, at the results of the fourth mission won, the menu button opens the loadout on the
    // primary slot's gun; its module view goes on and off and the empty secondary slot is shown.
    // Its store opens the weapon purchase screen on the menu layout: the one unowned gun on a
    // dated sale, the ranger pistol at its summer price. The pistol is picked from the list, the
    // list is swiped once along its strip and scrolls under the finger, its inspect view goes on and off, and it is bought with coins at that price, the purchase
    // confirmed. The pistol is delivered after a wait: paid, its delivery of 30 minutes starts and
    // the offer to finish it now for 6 gems shows; declined once, it is asked for again from the
    // stats' finish-now button and taken. The gems paid, the pistol goes to the empty secondary slot,
    // its delivery ends and it is listed again, off sale. The back button leads to the title, whose
    // play leads to the game flow, where the run ends.
    EXPECT_EQ(CountAcross(runs, "screen shown: loadout"), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: drag the loadout's backdrop from "), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: spread two fingers on the loadout's backdrop from "), 1U);
    EXPECT_EQ(CountAcross(runs, "overview camera glides from a drag"), 1U);
    EXPECT_EQ(CountAcross(runs, "overview camera comes to rest "), 1U);
    EXPECT_EQ(CountAcross(runs, "loadout module view on"), 1U);
    EXPECT_EQ(CountAcross(runs, "loadout module view off"), 1U);
    EXPECT_EQ(CountAcross(runs, "screen shown: weapon purchase"), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase lists "), 2U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap WeaponBuy.coins at "), 1U);
    EXPECT_EQ(CountAcross(runs, "delivery of "), 2U) << "the pistol's start and end; a part's build has its own lines";
    EXPECT_EQ(CountAcross(runs, "screen shown: timer skip offer"), 2U);
    EXPECT_EQ(CountAcross(runs, "autoplay: swipe the weapon list from "), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase list scrolled by drag"), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase inspect view on"), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase inspect view off"), 1U);
    // Inspecting, the gun's parts are framed; leaving the inspection leaves the parts view too.
    EXPECT_EQ(CountAcross(runs, "autoplay: tap InspectModules at "), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase parts view on"), 1U);
    EXPECT_EQ(CountAcross(runs, "weapon purchase parts view off"), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "screen shown: loadout").empty()) continue;
        const std::size_t won = IndexOf(run, "' ended: won");
        const auto [results, tapped, loadout, slot, on, off, secondary, store, closed, purchase, listed, picked, swiped,
                    scrolled, inspect, parts, inspected, partsOff, buy, confirm, offered, paid, started, declined,
                    offerClosed, skip, offeredAgain, accepted, gems, bought, equipped, relisted, delivered, back, left,
                    title, flow, quit] =
            InOrder(run, won + 1,
                    {Starting("screen shown: results"), Starting("autoplay: tap ResultsToMenu at "),
                     "screen shown: loadout", "loadout shows slot 0: rifle_hunter", "loadout module view on",
                     "loadout module view off", "loadout shows slot 1: empty", Starting("autoplay: tap OpenStore at "),
                     "screen closed: loadout", "screen shown: weapon purchase",
                     "weapon purchase lists pistol_ranger (on sale: sale_pistol_ranger_summer, 240 coins)",
                     Starting("autoplay: tap PickCarrouselItem at "), Starting("autoplay: swipe the weapon list from "),
                     "weapon purchase list scrolled by drag", "weapon purchase inspect view on",
                     "weapon purchase parts view on", "weapon purchase inspect view off", "weapon purchase parts view off",
                     Starting("autoplay: tap WeaponBuy.coins at "), Starting("autoplay: tap PopupConfirm at "),
                     "screen shown: timer skip offer", Starting("wallet coins -240 = "),
                     "delivery of pistol_ranger started: 30 minutes, or 6 gems to finish it now",
                     Starting("autoplay: tap CancelPurchase at "), "screen closed: timer skip offer",
                     Starting("autoplay: tap SkipWeaponTimer at "), "screen shown: timer skip offer",
                     Starting("autoplay: tap ConfirmPurchase at "), Starting("wallet gems -6 = "), "bought pistol_ranger",
                     "equipped pistol_ranger in slot 1", "weapon purchase lists pistol_ranger",
                     "delivery of pistol_ranger finished", Starting("autoplay: tap NavigateBack at "),
                     "screen closed: weapon purchase", "screen shown: title", "screen shown: game flow",
                     Starting("autoplay: back in the game flow; quitting")});
        // The parts view goes off with the inspect view, the delivery starts as the coins are paid, and the
        // gun is bought as the gems are.
        EXPECT_EQ(inspected + 1, partsOff) << Joined(run);
        EXPECT_EQ(paid + 1, started) << Joined(run);
        EXPECT_EQ(gems + 1, bought) << Joined(run);
        EXPECT_EQ(LinesAbout(run, "loadout shows ").size(), 2U) << "each slot shown once";
        // Between the module view and the secondary slot the location behind the loadout is dragged
        // across its backdrop, and two fingers spread there: the overview camera holds the drag until
        // the game flow is back, then glides on and comes to rest some metres away before the run ends.
        const std::size_t dragged = IndexOf(run, "autoplay: drag the loadout's backdrop from ");
        const std::size_t spread = IndexOf(run, "autoplay: spread two fingers on the loadout's backdrop from ");
        const std::size_t glides = IndexOfLine(run, "overview camera glides from a drag", flow);
        const std::size_t rest = IndexOfPrefix(run, "overview camera comes to rest ", glides);
        EXPECT_TRUE(off < dragged && dragged < spread && spread < secondary && glides < rest && rest < quit)
            << Joined(run);
        if (rest < run.size()) {
            const std::string& line = run[rest];
            const double metres = std::stod(line.substr(line.find("rest ") + 5));
            EXPECT_GT(metres, 1.0) << line;
            EXPECT_LT(metres, 50.0) << line;
        }
        EXPECT_EQ(LinesAbout(run, "autoplay: tap ResultsContinue").size(), 0U) << "the loadout is the way out";
        for (std::size_t line = loadout; line < closed; ++line)
            EXPECT_TRUE(LinesAbout({run[line]}, "autoplay: tap GoToGameFlow at ").empty()) << "the store is the way out";
        std::size_t boughtThere = 0;
        for (std::size_t line = purchase; line < left && line < run.size(); ++line)
            boughtThere += LinesAbout({run[line]}, "bought ").size();
        EXPECT_EQ(boughtThere, 1U) << "one gun bought on the purchase screen\n" << Joined(run);
    }
    // Back at the title there, the player opens the settings and turns the reminders on, once in
    // the session; from then on each run's end leaves the two come-back reminders set, a day and
    // three days on, and no run before it leaves any.
    EXPECT_EQ(CountAcross(runs, "reminders switched on"), 1U);
    EXPECT_EQ(CountAcross(runs, "reminders switched off"), 0U);
    EXPECT_EQ(CountAcross(runs, "music switched off"), 1U);
    EXPECT_EQ(CountAcross(runs, "music switched on"), 1U);
    EXPECT_EQ(CountAcross(runs, "screen shown: settings report"), 1U);
    bool remindersOn = false;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t switched = IndexOf(run, "reminders switched on");
        if (switched < run.size()) {
            remindersOn = true;
            // The music switch is tried first: off, and on again. Then the reminders go on, and the settings'
            // report button closes the dialog on its way to the settings report, whose back button leads to
            // the title again.
            InOrder(run, IndexOf(run, "screen shown: loadout"),
                    {"screen shown: title", "screen shown: settings", Starting("autoplay: tap ToggleMusic at "),
                     "music switched off", Starting("autoplay: tap ToggleMusic at "), "music switched on",
                     Starting("autoplay: tap ToggleNotifications at "), Starting("reminders switched on"),
                     Starting("autoplay: tap ShowSettingsReport at "), "screen closed: settings",
                     "screen shown: settings report", Starting("autoplay: tap TitleScreen at "),
                     "screen closed: settings report", "screen shown: title", "screen shown: game flow"});
        }
        const std::size_t quit = std::min(IndexOf(run, "quitting"), run.size());
        const std::size_t first = IndexOfLine(run, "reminder set for 24 h: The hunting season is on. Come back and take aim!", 0);
        const std::size_t second = IndexOfLine(run, "reminder set for 72 h: Your rifle misses you. New targets are waiting.", 0);
        if (!remindersOn) {
            EXPECT_TRUE(LinesAbout(run, "reminder set for ").empty()) << Joined(run);
            continue;
        }
        EXPECT_TRUE(quit < first && first < second && second < run.size()) << "set as the run ends\n" << Joined(run);
        EXPECT_LE(LinesAbout(run, "reminder set for ").size(), 3U) << "the refill's beside them at most\n" << Joined(run);
    }
    EXPECT_TRUE(remindersOn);
    EXPECT_TRUE(saved.notificationsOn);
    EXPECT_FALSE(saved.musicOff) << "the music was switched on again";
    // Three times the missions button leads back to the game flow in place of the continue button: at the
    // results of the second mission won, where the rewards then fly there as after any mission, at
    // the won time trial's, through its result event (checked with the trial below), and at the replayed
    // mission's second results, through its store offer (checked with the replay below).
    std::size_t leftByMissions = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t tapped = IndexOf(run, "autoplay: tap ResultsToMissions at ");
        if (tapped == run.size()) continue;
        ++leftByMissions;
        if (IndexOf(run, "event opened: wolf_trial_beaten") < run.size()) continue;
        const std::size_t results = IndexOf(run, "screen shown: results");
        EXPECT_LT(results, tapped) << Joined(run);
        InOrder(run, tapped + 1, {"screen closed: results", "screen shown: game flow", "screen shown: rewards"});
        EXPECT_EQ(IndexOfLine(run, "screen shown: location progress", tapped), run.size()) << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "autoplay: tap ResultsContinue").empty()) << Joined(run);
    }
    EXPECT_EQ(leftByMissions, 3U);
    // The pistol is bought on the weapon purchase screen, at its sale price; its delivery starts
    // with the payment, and the gems that finish it at once come just before it is owned.
    for (const std::vector<std::string>& run : runs) {
        const std::size_t bought = IndexOf(run, "bought pistol_ranger");
        if (bought == run.size()) continue;
        ASSERT_GT(bought, 0U);
        const std::size_t started = IndexOf(run, "delivery of pistol_ranger started: ");
        ASSERT_GT(started, 0U);
        EXPECT_NE(run[started - 1].find("wallet coins -240 = "), std::string::npos) << Joined(run);
        EXPECT_NE(run[bought - 1].find("wallet gems -6 = "), std::string::npos) << Joined(run);
    }
    // The canyon that the score hunt unlocks and the north that the time trial unlocks are announced
    // once each, on the return from that hunt, after its rewards: a new summary's line and its one entry.
    // Areas earlier runs opened are not announced again.
    EXPECT_EQ(CountAcross(runs, "toast shown: A new region awaits"), 2U);
    std::size_t announcements = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t announced = IndexOfLine(run, "toast shown: A new region awaits", 0);
        if (announced == run.size()) continue;
        const char* unlocking = announcements++ == 0 ? "mission 'forest_high_score' ended: won"
                                                     : "mission 'canyon_wolf_time_trial' ended: won";
        const std::size_t won = IndexOfLine(run, unlocking, 0);
        EXPECT_LT(won, announced) << Joined(run);
        InOrder(run, announced + 1, {"rewards arrived: 1", "screen closed: rewards"});
    }
    // Kill bonuses are paid for shots into a location's bonus zones, which the session's shots hit or
    // miss as the animals turn: a toast of them comes only within the rewards after a won hunt.
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t line = IndexOfPrefix(run, "toast shown: ", 0); line < run.size();
             line = IndexOfPrefix(run, "toast shown: ", line + 1)) {
            if (!run[line].ends_with(" kill bonuses")) continue;
            std::size_t won = run.size();
            for (std::size_t before = line; before > 0; --before)
                if (run[before - 1].ends_with("' ended: won")) {
                    won = before - 1;
                    break;
                }
            ASSERT_LT(won, line) << Joined(run);
            EXPECT_LT(IndexOfLine(run, "screen shown: rewards", won), line) << Joined(run);
            EXPECT_GT(IndexOfLine(run, "screen closed: rewards", won), line) << Joined(run);
        }
    }
    // The counted hunt is played once and ends on its clock: the end's final check weighs its
    // points against its goal, the counted end screen shows, and its back button leaves the hunt.
    EXPECT_EQ(CountAcross(runs, "counted hunt ends: "), 1U);
    EXPECT_EQ(CountAcross(runs, "mission 'canyon_endless_hunt' started"), 1U) << "leaving it restarts nothing";
    for (const std::vector<std::string>& run : runs) {
        const std::vector<std::string> counted = LinesAbout(run, "counted hunt ends: ");
        if (counted.empty()) continue;
        const std::size_t ended = IndexOf(run, "mission 'canyon_endless_hunt' ended: won");
        ASSERT_LT(ended + 1, run.size()) << Joined(run);
        EXPECT_EQ(run[ended + 1], counted.front()) << "the count follows the end's line";
        const std::string& line = counted.front();
        const std::size_t number = line.find("counted hunt ends: ") + 19;
        EXPECT_GE(std::stoi(line.substr(number)), 10) << line;
        EXPECT_NE(line.find(" points (goal 10, a new best)"), std::string::npos) << line;
        EXPECT_GE(LinesAbout(run, "killed range_popup").size(), 1U) << Joined(run);
        const std::size_t screen = IndexOf(run, "screen shown: mission failed");
        const std::size_t back = IndexOf(run, "autoplay: tap MissionEndBack");
        const std::size_t flow = IndexOf(run, "autoplay: back in the game flow; quitting");
        EXPECT_TRUE(ended < screen && screen < back && back < flow && flow < run.size()) << Joined(run);
    }
    // Every mission end screen offers the mission video, a second chance, on its feature button, ready to press; the automatic
    // player leaves it, so the session's outcome stays its own.
    EXPECT_EQ(CountAcross(runs, "failure screen offers 'Watch a video to continue the mission.'"),
              CountAcross(runs, "screen shown: mission failed"));
    EXPECT_EQ(CountAcross(runs, "failure screen offers "), CountAcross(runs, "screen shown: mission failed"));
    for (const std::vector<std::string>& run : runs)
        for (std::size_t shown = IndexOfLine(run, "screen shown: mission failed", 0); shown < run.size();
             shown = IndexOfLine(run, "screen shown: mission failed", shown + 1)) {
            const std::size_t offers = IndexOfPrefix(run, "failure screen offers ", shown);
            EXPECT_LT(offers, IndexOfLine(run, "screen closed: mission failed", shown)) << Joined(run);
            EXPECT_LT(offers, IndexOfPrefix(run, "autoplay: tap ", shown)) << "offered before the player acts";
        }
    // The time trial is let run out once after its first kill: its failure screen's retry brings the second
    // chance back, paid in gems. When the wallet falls short (the post-mission offers before it decide), the
    // shortfall screen's gem pack is bought for real money, the screen is closed and the offer is taken again.
    // Paid, the second chance spends its consumable and the trial goes on from its first kill, one more wolf
    // winning it in the same run; the offer is never declined.
    EXPECT_EQ(CountAcross(runs, "autoplay: holds fire in 'canyon_wolf_time_trial' until its time runs out"), 1U);
    EXPECT_LE(CountAcross(runs, "screen shown: not enough currency"), 1U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap DeclineContinue"), 0U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t held = IndexOf(run, "autoplay: holds fire in 'canyon_wolf_time_trial'");
        if (held == run.size()) continue;
        // The mission video's feature button keeps the use-or-buy button in its own place: that one is taken.
        const std::size_t owned = InOrder(run, held + 1,
                                          {"mission 'canyon_wolf_time_trial' ended: failed",
                                           Starting("autoplay: tap MissionEndRetry"), "screen shown: mission failed",
                                           Starting("autoplay: tap UseOrBuyContinue at ")})
                                      .back();
        std::size_t taken = owned;
        if (IndexOf(run, "screen shown: not enough currency") != run.size())
            taken = InOrder(run, owned + 1,
                            {"screen shown: not enough currency",
                             Starting("autoplay: tap the shortfall's buy button of 'store_gems_small' at "),
                             Starting("wallet gems +50 = "), Starting("autoplay: tap CloseNotEnoughCurrency at "),
                             "screen closed: not enough currency", Starting("autoplay: tap UseOrBuyContinue at ")})
                        .back();
        const auto [confirmed, paid, spent, again, kept, kill, won] =
            InOrder(run, taken + 1,
                    {Starting("autoplay: tap PopupConfirm at "), Starting("wallet gems -40 = "),
                     "wallet tracer_round -1 = 0", "mission 'canyon_wolf_time_trial' started",
                     "objective panel counts 1/2", "killed wolf", "mission 'canyon_wolf_time_trial' ended: won"});
        EXPECT_EQ(LinesAbout(run, "killed wolf").size(), 2U) << "one before the hold, one on the second chance";
        // The trial's reward, two amounts, refills and a goal, shows on both of its failure screens and, once
        // won, on its results screen, which names the location of the goal's group.
        const std::string reward = "shows the reward reward_trial_coins, reward_trial_gems, reward_trial_refill, reward_trial_goal";
        EXPECT_EQ(LinesAbout(run, "failure screen " + reward).size(), 2U) << Joined(run);
        const std::size_t shown = IndexOfLine(run, "results screen " + reward + ": 'New goals await in Canyon!'", won);
        EXPECT_LT(shown, run.size()) << Joined(run);
        // Once the trial goes on the HUD's boost is bought at its price in coins. The one kill left comes before
        // the boost's five seconds are out, and the HUD closes for the kill with it still running.
        const auto [boost, price, boosted, hudClosed] =
            InOrder(run, again + 1,
                    {Starting("autoplay: tap boost at "), Starting("autoplay: tap PopupConfirm at "),
                     "HUD boost runs for 5.0 s", "screen closed: mission HUD"});
        EXPECT_LT(hudClosed, won) << Joined(run);
        EXPECT_EQ(IndexOfLine(run, "HUD boost ran out", boosted), run.size()) << Joined(run);
        EXPECT_EQ(LinesAbout(run, "HUD boost runs for").size(), 1U) << Joined(run);
        // Its results lead back to the missions, first through the result event of the won trial, whose
        // artwork was read when the failed trial was left; closed, the missions button leads on.
        const auto [toMissions, panel, opened, gone, onward, left, missions] =
            InOrder(run, shown + 1,
                    {Starting("autoplay: tap ResultsToMissions at "), "screen shown: scheduled event",
                     "event opened: wolf_trial_beaten", "screen closed: scheduled event",
                     Starting("autoplay: tap ResultsToMissions at "), "screen closed: results", "screen shown: game flow"});
        EXPECT_EQ(IndexOfLine(run, "screen closed: results", toMissions), left) << "the event shows over the results";
    }
    EXPECT_EQ(CountAcross(runs, "event opened: wolf_trial_beaten"), 1U) << "a result event shows once";
    // The rim boars' second won hunt, its sale offer declined, announces the Ranger Pistol over the results: the
    // event has no artwork, so the panel turns the gun's model; closed, the missions button leads on.
    std::size_t announced = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::size_t offer = IndexOfPrefix(run, "mission offer opened: offer_rim_boars_results", 0);
        if (offer == run.size()) continue;
        ++announced;
        const std::size_t gone = InOrder(run, offer + 1,
                                         {"event opened: rim_boars_pistol",
                                          "event panel turns pistol_ranger ('Ranger Pistol'), not on sale",
                                          "screen closed: scheduled event"})
                                     .back();
        EXPECT_LT(gone, IndexOfLine(run, "screen closed: results", offer)) << Joined(run);
    }
    EXPECT_EQ(announced, 1U);
    EXPECT_EQ(CountAcross(runs, "event opened: rim_boars_pistol"), 1U) << "a result event shows once";
    // Once bought, the pistol in the second slot pays each won hunt one gem, which the results count as the
    // weapons' bonus in a second total.
    bool pistolOwned = false;
    std::size_t bonusTotals = 0;
    for (const std::vector<std::string>& run : runs)
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (IndexOfLine(run, "bought pistol_ranger", i) == i) pistolOwned = true;
            if (IndexOfPrefix(run, "results total ", i) != i) continue;
            ++bonusTotals;
            EXPECT_TRUE(pistolOwned) << run[i];
            EXPECT_NE(run[i].find(" coins and 1 gems, with a weapon bonus of 1 gems"), std::string::npos) << run[i];
        }
    EXPECT_GE(bonusTotals, 7U) << "every results screen after the purchase";
    // The score hunt's does cross the forest's view from its stand: both come in at the left edge while it runs, a
    // doe that gets past the right edge before the hunt ends is taken away (whether one does depends on how the
    // shots alarm them), and none is killed (they are no targets of the hunt).
    EXPECT_EQ(CountAcross(runs, "doe comes into view at the left edge"), 2U);
    EXPECT_LE(CountAcross(runs, "doe left the view at the right edge"), 2U);
    std::size_t crossings = 0;
    for (const std::vector<std::string>& run : runs)
        for (const std::string& line : run) crossings += line.find(" comes into view at the ") != std::string::npos;
    EXPECT_EQ(crossings, 2U) << "no other crossing";
    EXPECT_EQ(CountAcross(runs, "killed doe"), 0U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "doe comes into view at the left edge").empty()) continue;
        const std::size_t started = IndexOf(run, "mission 'forest_high_score' started");
        const std::size_t came = IndexOf(run, "doe comes into view at the left edge");
        const std::size_t ended = IndexOf(run, "mission 'forest_high_score' ended: won");
        EXPECT_TRUE(started < came && came < ended) << Joined(run);
        const std::size_t left = IndexOf(run, "doe left the view at the right edge");
        if (left < run.size()) {
            EXPECT_TRUE(came < left && left < ended) << Joined(run);
        }
    }
    // The canyon's boar hunt and the forest's wild attack hold a charging bear whose strikes shake
    // the camera: only in those hunts, once one has started and before the bear is down.
    EXPECT_GE(CountAcross(runs, "camera shakes"), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "camera shakes").empty()) continue;
        const std::string mission =
            IndexOf(run, "mission 'forest_wild_attack' started") < run.size() ? "forest_wild_attack" : "canyon_boar_hunt";
        const std::size_t started = IndexOf(run, "mission '" + mission + "' started");
        const std::size_t shaken = IndexOf(run, "camera shakes");
        const std::size_t killed = IndexOf(run, "killed bear");
        const std::size_t ended = IndexOf(run, "mission '" + mission + "' ended: won");
        EXPECT_TRUE(started < shaken && shaken < killed && killed < ended) << Joined(run);
        for (std::size_t line = ended; line < run.size(); ++line)
            EXPECT_EQ(run[line].find("camera shakes"), std::string::npos) << run[line];
    }

    // The score hunt's crossing does run off, its marked stag falls, and the bear of the canyon's
    // boar hunt and of the forest's wild attack charges: each shows in its own missions' runs, once a
    // run, while the mission runs.
    // Runs that `skip` holds are not looked at.
    const auto seenDuring = [&](const std::vector<std::string>& missions, const std::string& what,
                                const std::function<bool(const std::vector<std::string>&)>& skip = {}) {
        std::size_t runsWith = 0;
        for (const std::vector<std::string>& run : runs) {
            if (skip && skip(run)) continue;
            const std::vector<std::string> lines = LinesAbout(run, what);
            if (lines.empty()) continue;
            ++runsWith;
            std::string mission = missions.front();
            for (const std::string& each : missions)
                if (IndexOf(run, "mission '" + each + "' started") < run.size()) mission = each;
            ASSERT_LT(IndexOf(run, "mission '" + mission + "' ended: won"), run.size())
                << what << " outside " << mission << "\n" << Joined(run);
            // Within the play of the mission that holds it: after its last start, before that play's win.
            for (std::size_t line = 0; line < run.size(); ++line) {
                if (run[line].ends_with("] " + what)) {
                    std::size_t started = line;
                    while (started > 0 && !run[started].ends_with("] mission '" + mission + "' started")) --started;
                    const bool start = run[started].ends_with("] mission '" + mission + "' started");
                    const std::size_t ended = IndexOfLine(run, "mission '" + mission + "' ended: won", started);
                    EXPECT_TRUE(start && started < line && line < ended && ended < run.size())
                        << run[line] << "\n" << Joined(run);
                }
            }
        }
        EXPECT_EQ(runsWith, missions.size()) << what;
    };
    seenDuring({"forest_high_score", "forest_season_boar_hunt"}, "doe flees");
    seenDuring({"canyon_boar_hunt", "forest_wild_attack"}, "bear charges");
    seenDuring({"forest_high_score"}, "killed stag");  // its marks took the shots
    // The canyon's rim hunt holds a wary mule deer in the wash: a boar's fall sends it off to a place
    // of cover, where it stops to look back before it leaves; the hunt ends once it is gone.
    // The counted hunt's crossing west of the flats starts with one mule deer already on its way, walking
    // on as the hunt starts; its one wave sends a second from the draw within half a second, which stops at
    // the dry wash to look back before it walks on.
    // The canyon's timed crossing (a kill count on the clock) sends its mule deer down the canyon
    // and back on the path planner's routes, each coming in running, until its waves are out (the
    // last may come in after the win), fleeing as they go. Its boars stand on the rim. Three kills win it.
    const auto crossing = [](const std::vector<std::string>& run) {
        return IndexOf(run, "mission 'canyon_wash_crossing' started") < run.size();
    };
    seenDuring({"canyon_rim_boars", "canyon_endless_hunt"}, "mule_deer flees", crossing);
    seenDuring({"canyon_rim_boars", "canyon_endless_hunt"}, "mule_deer stops to look back", crossing);
    seenDuring({"canyon_wash_crossing"}, "killed mule_deer");
    for (const std::vector<std::string>& run : runs) {
        if (!crossing(run)) continue;
        const std::size_t won = IndexOf(run, "mission 'canyon_wash_crossing' ended: won");
        EXPECT_LT(IndexOfLine(run, "mule_deer flees", IndexOf(run, "mission 'canyon_wash_crossing' started")), won)
            << Joined(run);
    }
    const auto frameOf = [](const std::string& line) { return std::stoi(line.substr(line.find("[frame ") + 7)); };
    for (const std::vector<std::string>& run : runs) {
        const std::size_t started = IndexOf(run, "mission 'canyon_endless_hunt' started");
        if (started == run.size()) continue;
        const std::size_t onItsWay = IndexOfLine(run, "mule_deer flees", started);
        const std::size_t released = IndexOfLine(run, "mule_deer flees", onItsWay + 1);
        const std::size_t stood = IndexOfLine(run, "mule_deer stops to look back", started);
        ASSERT_LT(stood, IndexOf(run, "mission 'canyon_endless_hunt' ended: won")) << Joined(run);
        EXPECT_TRUE(onItsWay < released && released < stood) << Joined(run);
        EXPECT_EQ(frameOf(run[onItsWay]), frameOf(run[started])) << Joined(run);
        EXPECT_GE(frameOf(run[released]) - frameOf(run[started]), 12) << Joined(run);
        EXPECT_LE(frameOf(run[released]) - frameOf(run[started]), 31) << Joined(run);
        EXPECT_EQ(LinesAbout(run, "mule_deer flees").size(), 2U) << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "hit mule_deer").empty()) << "a bystander" << Joined(run);
    }
    std::size_t otherFlights = 0;
    std::size_t crossingRuns = 0;
    for (const std::vector<std::string>& run : runs) {
        if (!crossing(run)) {
            otherFlights += CountAcross({run}, "mule_deer flees");
            continue;
        }
        ++crossingRuns;
        const std::size_t started = IndexOf(run, "mission 'canyon_wash_crossing' started");
        const std::size_t won = IndexOfLine(run, "mission 'canyon_wash_crossing' ended: won", started);
        ASSERT_LT(won, run.size()) << Joined(run);
        const std::vector<std::string> play(run.begin() + static_cast<std::ptrdiff_t>(started),
                                            run.begin() + static_cast<std::ptrdiff_t>(won));
        const std::size_t deer = LinesAbout(play, "killed mule_deer").size();
        EXPECT_GE(deer, 1U) << Joined(run);
        EXPECT_GE(deer + LinesAbout(play, "killed boar").size(), 3U) << "a shot may fell two in line\n" << Joined(run);
        EXPECT_LE(deer, LinesAbout(play, "mule_deer flees").size()) << "each came in running\n" << Joined(run);
        EXPECT_LE(CountAcross({run}, "mule_deer flees"), 6U) << "the slot's six at most\n" << Joined(run);
        EXPECT_LT(IndexOf(play, "objective panel counts 0/3"), play.size()) << Joined(run);
    }
    EXPECT_EQ(crossingRuns, 1U);
    // One flight a rim hunt, and the counted hunt's two.
    EXPECT_EQ(otherFlights, CountAcross(runs, "mission 'canyon_rim_boars' started") + 2);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t fled = IndexOf(run, "mule_deer flees");
        if (fled == run.size() || crossing(run) || IndexOf(run, "mission 'canyon_rim_boars' started") == run.size())
            continue;
        EXPECT_LT(IndexOf(run, "killed boar"), fled) << Joined(run);
        EXPECT_LT(fled, IndexOf(run, "mule_deer stops to look back")) << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "killed mule_deer").empty()) << "a bystander" << Joined(run);
    }
    // The pistol hunt's razorbacks are cued quarry: each one's marker shows its target cue as it first runs
    // off, right after the flight, before the kill of the last; no other animal's marker shows one.
    seenDuring({"canyon_pistol_hunt"}, "target cue of razorback shown");
    for (const std::vector<std::string>& run : runs) {
        std::size_t cues = 0;
        const std::size_t lastKill = IndexOfLine(run, "killed razorback", IndexOf(run, "killed razorback") + 1);
        for (std::size_t line = 0; line < run.size(); ++line) {
            if (run[line].find("] target cue of ") == std::string::npos) continue;
            if (line < lastKill) ++cues;
            EXPECT_TRUE(run[line].ends_with("] target cue of razorback shown")) << run[line];
            EXPECT_LT(IndexOf(run, "razorback flees"), line) << Joined(run);
        }
        EXPECT_EQ(cues, CountAcross({run}, "mission 'canyon_pistol_hunt' started") * 2) << Joined(run);
    }
    // The forest's path-placed missions: the tutorial's and the convoy's truck sets off along its road,
    // and both hawks of the wild attack come in circling, each in its own mission while it runs.
    seenDuring({"forest_deer_hunt"}, "tutorial_truck drives along its road");
    seenDuring({"forest_truck_convoy"}, "truck drives along its road");
    seenDuring({"forest_wild_attack"}, "hawk circles overhead");
    // The gun's shots left for the mission keep the animals calm; in the wild attack tried again the player
    // shoots the bear, then fires off the shots left, and a shot after them alarms the hawks: one falls as
    // it circles, the other dives at the player and strikes, and is shot, and the hunt is still won.
    seenDuring({"forest_wild_attack"}, "hawk dives at the player");
    seenDuring({"forest_wild_attack"}, "hawk strikes");
    EXPECT_EQ(CountAcross(runs, "autoplay: fires off the "), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t spent = IndexOfPrefix(run, "autoplay: fires off the ", 0);
        if (spent == run.size()) continue;
        EXPECT_TRUE(run[spent].ends_with(" shots left for the mission")) << run[spent];
        const std::size_t retried = IndexOfLine(run, "mission 'forest_wild_attack' ended: failed", 0);
        EXPECT_TRUE(retried < IndexOfLine(run, "killed bear", retried) && IndexOfLine(run, "killed bear", retried) < spent)
            << Joined(run);
        const std::size_t dives =
            InOrder(run, spent + 1,
                    {"killed hawk", "hawk dives at the player", "hawk strikes", "killed hawk",
                     "mission 'forest_wild_attack' ended: won"})[1];
        // No hawk dives before the shots left are gone.
        EXPECT_EQ(IndexOf(run, "hawk dives at the player"), dives) << Joined(run);
    }
    // Once, the wild attack's bear is let come on and strike: its charge turns the view to it, it strikes
    // when the time the charge gives runs out, and the hunt is lost by the attack, which its failure screen
    // names. That screen's retry starts the hunt afresh (an attack brings no second chance), where the
    // bear is shot as it comes, and the hunt is won.
    seenDuring({"forest_wild_attack"}, "autoplay: lets the charging bear come on and strike");
    seenDuring({"forest_wild_attack"}, "bear's charge turns the view to it");
    seenDuring({"forest_wild_attack"}, "bear strikes");
    EXPECT_EQ(CountAcross(runs, "bear's charge turns the view to it"), 1U);
    EXPECT_EQ(CountAcross(runs, "bear strikes"), 1U);
    EXPECT_EQ(CountAcross(runs, "mission 'forest_wild_attack' ended: failed"), 1U);
    EXPECT_EQ(CountAcross(runs, "failure screen shows the reason: "), 1U) << "the time trial's screen names none";
    for (const std::vector<std::string>& run : runs) {
        const std::size_t turned = IndexOf(run, "bear's charge turns the view to it");
        if (turned == run.size()) continue;
        const std::size_t let = IndexOfLine(run, "autoplay: lets the charging bear come on and strike", 0);
        EXPECT_TRUE(IndexOfLine(run, "bear charges", 0) < let && let < turned) << Joined(run);
        const auto [struck, failed, shown, reason, retry, again, killed, won] =
            InOrder(run, turned + 1,
                    {"bear strikes", "mission 'forest_wild_attack' ended: failed", "screen shown: mission failed",
                     "failure screen shows the reason: an animal's attack", Starting("autoplay: tap MissionEndRetry at "),
                     "mission 'forest_wild_attack' started", "killed bear", "mission 'forest_wild_attack' ended: won"});
        EXPECT_EQ(IndexOfLine(run, "killed bear", 0), killed) << "the bear stands until it strikes\n" << Joined(run);
        // Straight back into the hunt: the failure screen does not come back with an offer.
        EXPECT_GT(IndexOfLine(run, "screen shown: mission failed", retry), again) << Joined(run);
    }
    // The charging bears' strikes hurt the player now and then, only while the bear is up: the
    // health falls by the bear's damage from full in each attempt at a hunt, and the hunt is lost
    // only to the charge's own strike.
    EXPECT_GE(CountAcross(runs, "player hurt, health"), 1U);
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t start = IndexOfPrefix(run, "mission '", 0); start < run.size();) {
            std::size_t end = start + 1;
            while (end < run.size() && !(run[end].find("] mission '") != std::string::npos &&
                                         run[end].ends_with("' started")))
                ++end;
            const std::vector<std::string> attempt(run.begin() + static_cast<std::ptrdiff_t>(start),
                                                   run.begin() + static_cast<std::ptrdiff_t>(end));
            start = end;
            const std::size_t hurt = IndexOfPrefix(attempt, "player hurt, health", 0);
            if (hurt == attempt.size()) continue;
            EXPECT_LT(IndexOf(attempt, "bear charges"), hurt) << Joined(attempt);
            const std::size_t down = std::min(IndexOf(attempt, "killed bear"), IndexOf(attempt, "bear strikes"));
            // A hawk that has dived and struck mauls the player until it is shot: those hurts come after
            // its strike and before its fall, each lower than the last.
            const std::size_t mauled = IndexOf(attempt, "hawk strikes");
            const std::size_t shot = IndexOfLine(attempt, "killed hawk", mauled);
            int health = 100;
            for (std::size_t line = hurt; line < attempt.size();
                 line = IndexOfPrefix(attempt, "player hurt, health", line + 1)) {
                const int now = std::stoi(attempt[line].substr(attempt[line].find("health ") + 7));
                if (line > mauled) {
                    EXPECT_LT(line, shot) << Joined(attempt);
                    EXPECT_LT(now, health) << attempt[line];
                } else {
                    EXPECT_LT(line, down) << Joined(attempt);
                    EXPECT_EQ(now, health - 10) << attempt[line];
                }
                health = now;
            }
            EXPECT_GT(health, 0);
            if (IndexOf(attempt, "bear strikes") == attempt.size()) {
                EXPECT_TRUE(LinesAbout(attempt, "ended: failed").empty()) << Joined(attempt);
            }
        }
    }
    // Each rewarded kill raises its reward pop-up over the marker in the frame it falls.
    std::size_t killPopups = 0;
    for (const std::vector<std::string>& run : runs)
        for (const std::string& line : run) {
            if (line.find("] small reward pop-up over ") == std::string::npos &&
                line.find("] large reward pop-up over ") == std::string::npos)
                continue;
            ++killPopups;
            const std::string stamp = line.substr(0, line.find(','));
            const std::size_t over = line.find(" over ") + 6;
            const std::string animal = line.substr(over, line.find(" shows ") - over);
            EXPECT_TRUE(std::any_of(run.begin(), run.end(), [&](const std::string& other) {
                return other.starts_with(stamp + ",") && other.ends_with("] killed " + animal);
            })) << line;
            EXPECT_TRUE(line.ends_with(" coins")) << line;
        }
    EXPECT_GE(killPopups, 1U);
    // The animals' bodies carry their zones: a shot in the stag's chest counts as the lungs and fells it,
    // in the forest's score hunt.
    seenDuring({"forest_high_score"}, "kill zone of stag shows 'Lung shot'");
    EXPECT_EQ(CountAcross(runs, "kill zone of stag shows 'Lung shot'"), 1U);
    // The canyon's range holds a slider on its rail among its pop-ups; it falls in the range alone.
    seenDuring({"canyon_range_targets"}, "killed range_slider");
    EXPECT_EQ(CountAcross(runs, "killed range_slider"), 1U);
    // The tutorial's truck drives twice in its mission, before and after its stop; the convoy's once.
    EXPECT_EQ(LinesAbout(runs.front(), "tutorial_truck drives along its road").size(), 2U) << Joined(runs.front());
    EXPECT_EQ(CountAcross(runs, "tutorial_truck drives along its road"), 2U);
    EXPECT_EQ(CountAcross(runs, "truck drives along its road"), 1U);
    // Both hawks come in circling in each attempt at the wild attack.
    EXPECT_EQ(CountAcross(runs, "hawk circles overhead"), 2U * CountAcross(runs, "mission 'forest_wild_attack' started"));
    // The hawks are the targets worth the scope's focus: the game slows for the shot, which ends it.
    seenDuring({"forest_wild_attack"}, "scope focus slows the game");
    EXPECT_EQ(CountAcross(runs, "scope focus slows the game"), CountAcross(runs, "scope focus ends"));
    for (const std::vector<std::string>& run : runs) {
        const std::size_t slowed = IndexOf(run, "scope focus slows the game");
        if (slowed == run.size()) continue;
        // The player's last action before it is the focus tap (a sighting may be logged in between).
        std::size_t tapped = slowed;
        while (tapped > 0 && run[tapped - 1].find("] autoplay: ") == std::string::npos) --tapped;
        ASSERT_GT(tapped, 0U) << Joined(run);
        EXPECT_NE(run[tapped - 1].find("] autoplay: tap StartSpecialView at "), std::string::npos) << Joined(run);
        const std::size_t ended = IndexOf(run, "scope focus ends");
        EXPECT_TRUE(slowed < ended && ended < IndexOf(run, "mission 'forest_wild_attack' ended: won")) << Joined(run);
        // A shot at a hawk ends it, in the shot's own frame; the session's hawks all fall.
        ASSERT_LT(ended, run.size()) << Joined(run);
        const std::string frame = run[ended].substr(0, run[ended].find(','));
        std::size_t shot = ended;
        while (shot > 0 && run[shot - 1].starts_with(frame) && run[shot].find("] shot fired with ") == std::string::npos)
            --shot;
        EXPECT_NE(run[shot].find("] shot fired with "), std::string::npos) << "a shot at a hawk ends it\n" << Joined(run);
        EXPECT_EQ(LinesAbout(run, "killed hawk").size(), 2U) << Joined(run);
    }
    // The hunt after the tutorial carries a second gun: the player holds the HUD's weapon menu open, slides onto
    // that gun's slot and raises it, once in the whole session, and the hunt is won with it.
    seenDuring({"forest_season_boar_hunt"}, "weapon switched to ");
    EXPECT_EQ(CountAcross(runs, "weapon switched to "), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t switched = IndexOf(run, "weapon switched to ");
        if (switched == run.size()) continue;
        const std::size_t slid = IndexOf(run, "autoplay: slide from the weapon menu at ");
        EXPECT_LT(slid, switched) << Joined(run);
        EXPECT_EQ(run[slid].substr(run[slid].rfind(" to slot ") + 9, 1), run[switched].substr(run[switched].size() - 1))
            << "the slot slid onto is the one raised\n" << Joined(run);
    }
    EXPECT_GE(CountAcross(runs, "doe flees"), 2U) << "both crossing does";
    // The season's boar hunt holds a herd of does at the glade: their leader leads three in formation
    // from the start, and once they see a boar fall every one of them breaks from the herd and runs off.
    seenDuring({"forest_season_boar_hunt"}, "doe leads a herd of 3");
    EXPECT_EQ(CountAcross(runs, "doe leads a herd of 3"), 1U);
    EXPECT_EQ(CountAcross(runs, "doe breaks from its herd"), 4U);
    for (const std::vector<std::string>& run : runs) {
        if (LinesAbout(run, "doe leads a herd of 3").empty()) continue;
        const std::size_t led = IndexOf(run, "doe leads a herd of 3");
        const std::size_t fell = IndexOf(run, "killed boar");
        const std::size_t ended = IndexOf(run, "mission 'forest_season_boar_hunt' ended: won");
        EXPECT_TRUE(led < fell && fell < ended) << Joined(run);
        std::size_t broke = 0;
        for (std::size_t line = 0; line < run.size(); ++line) {
            if (!run[line].ends_with("] doe breaks from its herd")) continue;
            ++broke;
            EXPECT_TRUE(fell < line && line < ended) << run[line] << "\n" << Joined(run);
            ASSERT_LT(line + 1, run.size());
            EXPECT_TRUE(run[line + 1].ends_with("] doe flees")) << "it runs off as it breaks\n" << Joined(run);
        }
        EXPECT_EQ(broke, 4U) << Joined(run);
    }
    // Only does, the wary mule deer and the pistol hunt's roaming razorbacks run off; only the bear charges.
    for (const std::vector<std::string>& run : runs) {
        for (const std::string& line : run) {
            if (line.ends_with(" flees") || line.ends_with(" charges")) {
                EXPECT_TRUE(line.ends_with("] doe flees") || line.ends_with("] bear charges") ||
                            line.ends_with("] mule_deer flees") || line.ends_with("] razorback flees"))
                    << line;
            }
        }
    }

    // Every few missions the return to the game flow shows the post-mission offer. The player takes it: the
    // dialog closes and the offer's video earns the store item on offer (500 coins or 50 gems). Holding 3,500
    // coins or more with coins on offer, the player lets it go: the dialog closes and nothing is earned.
    std::size_t offers = 0;
    std::size_t declined = 0;
    for (const std::vector<std::string>& run : runs) {
        const std::string shownLine = "screen shown: post-mission offer";
        for (std::size_t shown = IndexOfLine(run, shownLine, 0); shown < run.size();
             shown = IndexOfLine(run, shownLine, shown + 1)) {
            ++offers;
            EXPECT_LT(IndexOfPrefix(run, "mission '", 0), shown) << "after a mission\n" << Joined(run);
            const std::size_t answer = IndexOfPrefix(run, "autoplay: tap Prompt", shown);
            const std::size_t closed = IndexOfLine(run, "screen closed: post-mission offer", shown);
            ASSERT_LT(answer, closed) << Joined(run);
            const std::size_t next = IndexOfPrefix(run, "autoplay: tap ", closed);
            bool earned = false;
            for (std::size_t at = closed; at < next; ++at)
                earned = earned || run[at].find("] wallet coins +500 = ") != std::string::npos ||
                         run[at].find("] wallet gems +50 = ") != std::string::npos;
            if (run[answer].find("] autoplay: tap PromptDecline at ") != std::string::npos) {
                ++declined;
                EXPECT_FALSE(earned) << Joined(run);
                // The frame's last count before the answer (it may come before the offer shows).
                std::size_t counter = run.size();
                for (std::size_t at = 0; at < answer; ++at)
                    if (run[at].find("] frame coins counter shows ") != std::string::npos) counter = at;
                ASSERT_LT(counter, run.size()) << Joined(run);
                std::string held = run[counter].substr(run[counter].rfind(' ') + 1);
                std::erase(held, ',');
                EXPECT_GE(std::stoll(held), 3500) << run[counter];
            } else {
                EXPECT_NE(run[answer].find("] autoplay: tap PromptAccept at "), std::string::npos) << run[answer];
                EXPECT_TRUE(earned) << Joined(run);
            }
        }
    }
    EXPECT_GE(offers - declined, 1U);
    EXPECT_GE(declined, 1U);

    // Twice in the session, before the first aim of a mission, the HUD's pause button opens the pause
    // menu over the hunt, which hides the HUD. The first time its resume button closes it and brings
    // the HUD back. The second time (the wash crossing) the menu's close-panels button is tapped and its
    // quit asks first: declined, the menu stays; confirmed, the hunt ends lost with no failure screen,
    // the game flow comes back offering it, and it is chosen again and won.
    std::size_t pauses = 0;
    std::size_t quits = 0;
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t shown = IndexOfLine(run, "screen shown: pause menu", 0); shown < run.size();
             shown = IndexOfLine(run, "screen shown: pause menu", shown + 1)) {
            ++pauses;
            if (IndexOfPrefix(run, "autoplay: tap PauseQuit ", shown) < IndexOfLine(run, "screen closed: pause menu", shown)) {
                ++quits;
                const std::size_t started = IndexOf(run, "mission 'canyon_wash_crossing' started");
                const std::size_t panels = IndexOfPrefix(run, "autoplay: tap PauseClosePanels ", shown);
                const std::size_t asked = IndexOfPrefix(run, "autoplay: tap PauseQuit ", panels);
                const std::size_t question = IndexOfLine(run, "screen shown: popup", asked);
                const std::size_t declined = IndexOfPrefix(run, "autoplay: tap PopupCancel ", question);
                const std::size_t again = IndexOfPrefix(run, "autoplay: tap PauseQuit ", declined);
                const std::size_t confirmed = IndexOfPrefix(run, "autoplay: tap PopupConfirm ", again);
                const std::size_t lost = IndexOfLine(run, "mission 'canyon_wash_crossing' ended: failed", confirmed);
                const std::size_t closed = IndexOfLine(run, "screen closed: pause menu", lost);
                const std::size_t flow = IndexOfLine(run, "screen shown: game flow", closed);
                const std::size_t restarted = IndexOfLine(run, "mission 'canyon_wash_crossing' started", flow);
                const std::size_t won = IndexOfLine(run, "mission 'canyon_wash_crossing' ended: won", restarted);
                EXPECT_TRUE(started < shown && shown < panels && declined < again && question < declined &&
                            lost < closed && closed < flow && restarted < won && won < run.size())
                    << Joined(run);
                EXPECT_EQ(IndexOfLine(run, "screen closed: pause menu", shown), closed) << "the menu stays\n" << Joined(run);
                EXPECT_GT(IndexOfPrefix(run, "autoplay: aim at ", started), lost) << Joined(run);
                EXPECT_EQ(IndexOfLine(run, "screen shown: mission failed", lost), run.size()) << Joined(run);
                // The quit puts the gun back in menu state: the hunt chosen again starts with a full magazine.
                EXPECT_EQ(IndexOfPrefix(run, "magazine shows ", restarted), IndexOfLine(run, "magazine shows 4/4", restarted))
                    << Joined(run);
                continue;
            }
            const std::size_t started = IndexOfPrefix(run, "mission '", 0);
            const std::size_t tapped = IndexOfPrefix(run, "autoplay: tap ShowPauseMenu ", started);
            const std::size_t resumed = IndexOfPrefix(run, "autoplay: tap PauseResume ", shown);
            const std::size_t closed = IndexOfLine(run, "screen closed: pause menu", shown);
            EXPECT_TRUE(started < tapped && tapped < shown && resumed < closed && closed < run.size()) << Joined(run);
            EXPECT_LT(IndexOfLine(run, "screen closed: mission HUD", tapped), shown) << Joined(run);
            EXPECT_LT(IndexOfLine(run, "screen shown: mission HUD", resumed), IndexOfPrefix(run, "autoplay: aim at ", shown))
                << Joined(run);
            EXPECT_GT(IndexOfPrefix(run, "autoplay: aim at ", 0), shown) << "before the first aim\n" << Joined(run);
        }
    }
    EXPECT_EQ(pauses, 2U);

    // The wash crossing costs more than the refill meter holds whenever its briefing's start is
    // tapped (the first time and again after the quit): the refill panel opens over the briefing,
    // its buy button asks in a popup to confirm the full refill, the confirmed purchase fills the
    // meter for 12 gems, and the start goes on at once, spending the crossing's cost of 6.
    std::size_t refills = 0;
    for (const std::vector<std::string>& run : runs) {
        for (std::size_t tapped = IndexOfPrefix(run, "autoplay: tap BuyRefillPack ", 0); tapped < run.size();
             tapped = IndexOfPrefix(run, "autoplay: tap BuyRefillPack ", tapped + 1)) {
            ++refills;
            std::size_t start = tapped;
            while (start > 0 && IndexOfPrefix(run, "autoplay: tap BriefingStart ", start) != start) --start;
            EXPECT_LT(start, tapped) << Joined(run);
            const std::size_t started =
                InOrder(run, tapped + 1,
                        {"screen shown: popup", Starting("autoplay: tap PopupConfirm "), "refill meter 10/10",
                         Starting("wallet gems -12 = "), "refill meter 4/10", "mission 'canyon_wash_crossing' started"})
                    .back();
            EXPECT_EQ(IndexOfPrefix(run, "mission '", start), started) << "no mission between\n" << Joined(run);
            EXPECT_GT(IndexOfPrefix(run, "autoplay: tap BriefingStart ", start + 1), started)
                << "the start is not tapped again\n" << Joined(run);
        }
    }
    EXPECT_EQ(refills, 2U);
    EXPECT_EQ(quits, 1U);

    // Once in the session, in the game flow at rest before a bubble, the frame's special offer opens the
    // sale offer over the game flow; its buy button opens the platform's payment sheet, which the player
    // cancels (the shipped device profile answers the offer's product so), and nothing is bought; its done
    // button closes it and a bubble is tapped after that. Once,
    // the game flow's play button opens the mission start panel in its place; the panel's way back
    // shows the game flow again, with its missions, before a bubble is tapped.
    // (The sale offer shows a second time, over the replayed mission's results: checked with the replay below.)
    EXPECT_EQ(CountAcross(runs, "screen shown: sale offer"), 2U);
    EXPECT_EQ(CountAcross(runs, "autoplay: tap SpecialOfferPressed "), 1U);
    EXPECT_EQ(CountAcross(runs, "store purchase cancelled: com.marksman.special_offer"), 1U);
    EXPECT_EQ(CountAcross(runs, "screen shown: mission start panel"), 1U);
    for (const std::vector<std::string>& run : runs) {
        if (const std::size_t offer = IndexOfLine(run, "screen shown: sale offer", 0);
            offer < run.size() && IndexOfPrefix(run, "autoplay: tap SpecialOfferPressed ", 0) < run.size()) {
            const std::size_t flow = IndexOfLine(run, "screen shown: game flow", 0);
            const std::size_t tapped = IndexOfPrefix(run, "autoplay: tap SpecialOfferPressed ", 0);
            const std::size_t buy = IndexOfPrefix(run, "autoplay: tap BuySaleOffer ", offer);
            const std::size_t cancelled = IndexOfLine(run, "store purchase cancelled: com.marksman.special_offer", buy);
            const std::size_t done = IndexOfPrefix(run, "autoplay: tap SaleOfferDone ", offer);
            const std::size_t closed = IndexOfLine(run, "screen closed: sale offer", offer);
            EXPECT_TRUE(flow < tapped && tapped < offer && offer < buy && buy < cancelled && cancelled < done &&
                        done < closed && closed < run.size())
                << Joined(run);
            EXPECT_GT(IndexOfPrefix(run, "wallet gems +", buy), closed) << "the cancelled offer grants nothing\n"
                                                                         << Joined(run);
            EXPECT_GT(IndexOfLine(run, "screen closed: game flow", flow), closed) << "under the offer\n" << Joined(run);
            EXPECT_GT(IndexOfPrefix(run, "autoplay: tap the bubble of mission ", 0), closed) << Joined(run);
        }
        if (const std::size_t panel = IndexOfLine(run, "screen shown: mission start panel", 0); panel < run.size()) {
            const std::size_t tapped = IndexOfPrefix(run, "autoplay: tap PlaySelectedArea ", 0);
            const std::size_t left = IndexOfLine(run, "screen closed: game flow", tapped);
            const std::size_t back = IndexOfPrefix(run, "autoplay: tap ShowGameFlowScreen ", panel);
            const std::size_t closed = IndexOfLine(run, "screen closed: mission start panel", back);
            const std::size_t again = IndexOfLine(run, "screen shown: game flow", closed);
            EXPECT_TRUE(tapped < left && left <= panel && back < closed && closed <= again && again < run.size())
                << Joined(run);
            EXPECT_LT(IndexOfPrefix(run, "game flow offers '", again), IndexOfPrefix(run, "autoplay: tap the bubble of mission ", 0))
                << Joined(run);
        }
    }

    // Once in the session, at the results of its last win, counted up to their end, the results'
    // replay starts the mission again in place: its cost is spent again, the results close over the new start, and the
    // mission is won a second time, whose results are left by their missions button. The game data links the store's
    // special offer to that mission: the button's first tap opens it (once; the rest of the session shows it no
    // more), the player closes it, buying nothing, and the button tapped again leaves for the game flow.
    EXPECT_EQ(CountAcross(runs, "autoplay: tap ReplayMission at "), 1U);
    EXPECT_EQ(CountAcross(runs, "mission offer opened: "), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t tapped = IndexOf(run, "autoplay: tap ReplayMission at ");
        if (tapped == run.size()) continue;
        // The mission replayed is the one whose win came last before the tap.
        std::size_t last = tapped;
        while (last > 0 && !run[last].ends_with("' ended: won")) --last;
        ASSERT_TRUE(run[last].ends_with("' ended: won")) << Joined(run);
        const std::string& line = run[last];
        const std::size_t open = line.find("mission '") + 9;
        const std::string mission = "mission '" + line.substr(open, line.find('\'', open) - open) + "'";
        const std::size_t won = IndexOfLine(run, mission + " ended: won", 0);
        const std::size_t results = IndexOfLine(run, "screen shown: results", won);
        const std::size_t again = IndexOfLine(run, mission + " started", tapped);
        const std::size_t spent = IndexOfPrefix(run, "frame refill meter drops from ", tapped);
        const std::size_t closed = IndexOfLine(run, "screen closed: results", tapped);
        EXPECT_TRUE(won < results && results < tapped && tapped < again && again < closed) << Joined(run);
        const auto [wonAgain, resultsAgain, toMissions, offer, opened, declined, offerClosed, left, leftResults] =
            InOrder(run, again + 1,
                    {mission + " ended: won", "screen shown: results", Starting("autoplay: tap ResultsToMissions at "),
                     "screen shown: sale offer",
                     "mission offer opened: offer_rim_boars_results, special_offer for USD1.49, 50% off",
                     Starting("autoplay: tap SaleOfferDone at "), "screen closed: sale offer",
                     Starting("autoplay: tap ResultsToMissions at "), "screen closed: results"});
        EXPECT_TRUE(spent < wonAgain && closed < wonAgain) << Joined(run);
        EXPECT_EQ(IndexOfLine(run, "screen closed: results", resultsAgain), leftResults) << "under the offer\n"
                                                                                       << Joined(run);
        EXPECT_EQ(IndexOfPrefix(run, "autoplay: tap ResultsToMissions at ", 0), toMissions)
            << "not before the replay\n" << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "autoplay: tap ResultsContinue").empty()) << Joined(run);
        EXPECT_TRUE(LinesAbout(run, "store purchase ").empty()) << "nothing bought\n" << Joined(run);
        EXPECT_LT(IndexOfLine(run, "screen shown: mission HUD", tapped), closed) << Joined(run);
    }

    // Once in the session, on the bounty board, whose eight rows are more than it shows, a swipe
    // along its list moves the rows under the finger before the board is left.
    EXPECT_EQ(CountAcross(runs, "autoplay: swipe the bounty board's list from "), 1U);
    EXPECT_EQ(CountAcross(runs, "bounty board list scrolled by drag"), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t swiped = IndexOf(run, "autoplay: swipe the bounty board's list from ");
        if (swiped == run.size()) continue;
        EXPECT_LT(IndexOfLine(run, "screen shown: bounty board", 0), swiped) << Joined(run);
        InOrder(run, swiped + 1, {"bounty board list scrolled by drag", "screen closed: bounty board"});
    }

    // The first launch downloads the served content (four data files and a bundle); later ones find it kept.
    EXPECT_EQ(LinesAbout(runs.front(), "content downloaded from the server: ").size(), 1U) << Joined(runs.front());
    EXPECT_LT(IndexOfLine(runs.front(), "content downloaded from the server: version 1, 5 downloads", 0),
              IndexOfLine(runs.front(), "boot step 11 'content downloads'", 0))
        << Joined(runs.front());
    EXPECT_EQ(CountAcross(runs, "content downloaded from the server: "), 1U);
    EXPECT_TRUE(fs::is_regular_file(root / "first" / "Library" / "Data" / "bundles.list"));

    // The shipped game loads its content from the served bundles: the game data, the scenes it
    // needs and the guns' models at once; the view effects' fade table with the first mission; the
    // canyon's scene only when the player first goes there, through the download screen, before
    // any canyon mission starts.
    const fs::path bundles = root / "first" / "Library" / "Caches" / "Content" / "Bundle";
    for (const char* fetched : {"gamedata_v001", "Scene_Forest_v001", "Scene_Range_v001", "Scene_Canyon_v001",
                                "effects_v001", "weapons_v001"})
        EXPECT_TRUE(fs::is_regular_file(bundles / fetched)) << fetched;
    EXPECT_EQ(CountAcross(runs, "screen shown: location download"), 1U);
    EXPECT_EQ(CountAcross(runs, "location content downloaded: "), 1U);
    for (const std::vector<std::string>& run : runs) {
        const std::size_t shown = IndexOf(run, "screen shown: location download");
        if (shown == run.size()) {
            EXPECT_EQ(IndexOf(run, "] mission 'canyon_"), run.size()) << "no canyon mission before its download\n"
                                                                   << Joined(run);
            continue;
        }
        const std::size_t asked = IndexOf(run, "autoplay: tap DownloadArea");
        const std::size_t fetched = IndexOfLine(run, "location content downloaded: canyon", shown);
        const std::size_t closed = IndexOfLine(run, "screen closed: location download", shown);
        const std::size_t started = IndexOf(run, "mission 'canyon_boar_hunt' started");
        EXPECT_TRUE(asked < shown && shown < fetched && fetched < closed && closed < started) << Joined(run);
        break;
    }

    // The frame's coin balance reads in whole coins grouped by thousands, the way the game writes amounts.
    std::size_t grouped = 0;
    for (const std::vector<std::string>& run : runs)
        for (const std::string& line : LinesAbout(run, "frame coins counter shows ")) {
            const std::string figure = line.substr(line.find("counter shows ") + 14);
            std::string digits = figure;
            std::erase(digits, ',');
            ASSERT_FALSE(digits.empty()) << line;
            ASSERT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << line;
            EXPECT_EQ(figure, game::FormatArg(static_cast<std::int64_t>(std::stoll(digits))).ToText("N0")) << line;
            grouped += figure.find(',') != std::string::npos;
        }
    EXPECT_GE(grouped, 1U) << "the session holds a thousand coins and more";

    // The coins that land on the frame count its counter up at their arrival, while the
    // reward screen is open and before the player taps on.
    std::size_t countedOnArrival = 0;
    for (const std::vector<std::string>& run : runs)
        for (std::size_t shown = IndexOfLine(run, "screen shown: rewards", 0); shown < run.size();
             shown = IndexOfLine(run, "screen shown: rewards", shown + 1)) {
            const std::size_t arrived = IndexOfPrefix(run, "rewards arrived: ", shown);
            const std::size_t ends = std::min(IndexOfPrefix(run, "autoplay: tap ", arrived),
                                              IndexOfLine(run, "screen closed: rewards", shown));
            countedOnArrival += arrived < ends && IndexOfPrefix(run, "frame coins counter shows ", arrived) < ends;
        }
    EXPECT_GE(countedOnArrival, 1U);

    // Back from the time trial, the first hunt that the settings name for the rate alert, the game asks for a
    // rating over the game flow: the player reads it and puts it off. With two returns passed without it (the
    // settings' threshold) it asks again, and the player rates the game, whose rating page opens; it never asks
    // again after that.
    const std::string rateAlert = "alert shown: 'Enjoying Marksman?' (Later | Rate Marksman | No, thanks)";
    EXPECT_EQ(CountAcross(runs, "alert shown: "), 2U);
    EXPECT_EQ(CountAcross(runs, rateAlert), 2U);
    std::vector<std::size_t> asked;
    for (std::size_t run = 0; run < runs.size(); ++run)
        if (const std::size_t shown = IndexOfLine(runs[run], rateAlert, 0); shown < runs[run].size()) {
            asked.push_back(run);
            const std::vector<std::string>& events = runs[run];
            const bool rates = asked.size() == 2;
            const std::size_t answer = IndexOfPrefix(events, "autoplay: ", shown);
            ASSERT_LT(answer, events.size()) << Joined(events);
            EXPECT_EQ(events[answer].substr(events[answer].find("] ") + 2),
                      std::string("autoplay: answer the alert 'Enjoying Marksman?' with '") +
                          (rates ? "Rate Marksman'" : "Later'"))
                << Joined(events);
            EXPECT_LT(IndexOfPrefix(events, "rewards arrived: ", 0), shown)
                << "after the reward summary\n" << Joined(events);
            const std::size_t closed = IndexOfLine(events, "alert closed: 'Enjoying Marksman?'", answer);
            EXPECT_LT(closed, IndexOfPrefix(events, "autoplay: ", answer + 1)) << Joined(events);
            EXPECT_EQ(IndexOfPrefix(events, "page opened: ", 0),
                      rates ? closed + 1 : events.size()) << Joined(events);
        }
    ASSERT_EQ(asked.size(), 2U);
    // One return a run; a return that shows the post-mission offer shows no alert, and counts as a return.
    // The alert comes back at the first return after two that shows no offer.
    std::size_t counted = 0;
    for (std::size_t run = asked[0] + 1; run < asked[1]; ++run) {
        const bool offered = IndexOfLine(runs[run], "screen shown: post-mission offer", 0) < runs[run].size();
        if (offered) {
            EXPECT_EQ(IndexOfPrefix(runs[run], "alert shown: ", 0), runs[run].size()) << Joined(runs[run]);
        }
        if (++counted > 2) {
            EXPECT_TRUE(offered) << "a third return without the offer shows the alert\n" << Joined(runs[run]);
        }
    }
    EXPECT_GE(counted, 2U) << "two returns pass without the alert";
    EXPECT_EQ(IndexOfLine(runs[asked[1]], "screen shown: post-mission offer", 0), runs[asked[1]].size());
    EXPECT_LT(IndexOfLine(runs[asked[0]], "mission 'canyon_wolf_time_trial' ended: won", 0), runs[asked[0]].size());
    EXPECT_EQ(CountAcross(runs, "page opened: https://apps.marksman.invalid/marksman/rate"), 1U);
    EXPECT_EQ(CountAcross(runs, "page opened: "), 1U);
    EXPECT_TRUE(saved.rateAnswered);

    // The save holds it all.
    EXPECT_EQ(saved.completed, kSessionMissions);
    EXPECT_TRUE(saved.ownsMarksman);
    EXPECT_TRUE(saved.ownsPistol);
    EXPECT_NE(saved.marksmanSlot, -1) << "equipped";
    EXPECT_NE(saved.pistolSlot, -1) << "equipped";
    EXPECT_EQ(saved.hunterRank, 1) << "the third rank";
    EXPECT_EQ(saved.hunterBarrel, 0) << "the part the rank granted";
    EXPECT_EQ(saved.hunterGrants, 0) << "claimed";
    EXPECT_TRUE(saved.killsTierClaimed);
    EXPECT_TRUE(saved.missionsTierClaimed);
    EXPECT_EQ(saved.seasonPoints, 1);
    // The won trial's reward completed its goal, the only goal the session completes.
    EXPECT_EQ(saved.goalsCompleted, std::vector<std::string>{"goal_canyon_wolf_trial"});
    // Its refills went to the meter: the item events of the refills and the goal, once each.
    const std::vector<std::string> items = ItemEventsReported(root / "first");
    EXPECT_EQ(std::count(items.begin(), items.end(), "RefillMeter x2"), 1);
    EXPECT_EQ(std::count(items.begin(), items.end(), "Goal x1"), 1);

    // One seed gives one session, run for run: the same road, step for step and frame for frame,
    // whatever this process ran before.
    const std::vector<std::vector<std::string>> again = PlaySession(root / "second", device);
    ASSERT_EQ(again.size(), runs.size());
    for (std::size_t run = 0; run < runs.size(); ++run) {
        const std::vector<std::string>& first = runs[run];
        const std::vector<std::string>& second = again[run];
        std::size_t line = 0;
        while (line < first.size() && line < second.size() && first[line] == second[line]) ++line;
        EXPECT_TRUE(line == first.size() && line == second.size())
            << "run " << run + 1 << " parts at step " << line + 1 << ":\n"
            << (line < first.size() ? first[line] : "(end)") << "\n"
            << (line < second.size() ? second[line] : "(end)");
    }
}
