/*
 * Runs the whole game in this process through runner::Main and judges it by its event output, its
 * log and its saved profile. The first test moves the time between two launches with a loopback
 * time server and acts in the middle of the second, through a log listener and a callback on
 * output lines. The other two seed a profile with a short run, then launch with a link or a
 * notification and look for the expected lines in order. The runs share process-wide state, so the
 * helpers reset it around them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/ActionPayload.h"
#include "analytics/InterstitialAdController.h"
#include "common/LogCapture.h"
#include "common/LoopbackNtpServer.h"
#include "common/ProjectPaths.h"
#include "common/ServedContent.h"
#include "common/TempDataFolder.h"
#include "engine/Debug.h"
#include "gamedata/GameDatabase.h"
#include "main/GameRun.h"
#include "main/Runner.h"
#include "platform/CustomAppController.h"
#include "profile/PlayerProfile.h"
#include "services/TrustedClock.h"
#include "storage/DateTime.h"

namespace fs = std::filesystem;

namespace {

using game::DateTime;

// An output that hands every finished line to a callback as the run writes it.
class LineWatch : public std::streambuf {
public:
    // The callback must not be empty: it is called for each finished line, and an empty
    // std::function throws.
    explicit LineWatch(std::function<void(const std::string&)> onLine) : onLine(std::move(onLine)) {}
    std::string text;

protected:
    // No put area is ever set, so each character written comes through here and a line reaches the
    // callback as soon as its newline is written.
    int overflow(int c) override {
        // End-of-file carries no character to store; any return value other than eof reports
        // success.
        if (c == traits_type::eof()) return 0;
        text.push_back(static_cast<char>(c));
        if (c == '\n') {
            // The line goes out without its newline, so callers can test it with ends_with. The
            // reference holds only until the clear below.
            onLine(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(c));
        }
        return c;
    }

private:
    std::function<void(const std::string&)> onLine;
    // The unfinished line. Text after the last newline stays here and is never handed on, though
    // `text` has it.
    std::string line;
};

// NTP counts whole seconds from the start of 1900: 2 January 1900 gives 86400. The unsigned 32
// bits last until early 2036, so the dates used here fit.
std::uint32_t NtpSeconds(const DateTime& date) {
    return static_cast<std::uint32_t>((date - DateTime::FromCivil(1900, 1, 1, 0, 0, 0)).ticks /
                                      DateTime::kTicksPerSecond);
}

// The shipped phone, asking its time of the loopback server.
std::string WriteDevice(const fs::path& folder, const std::string& name, std::uint16_t port) {
    std::ifstream shipped(std::string(ShippedAssetsDir()) + "/Devices/default.json");
    nlohmann::json device = nlohmann::json::parse(shipped);
    device["services"][game::TrustedClock::kTimeServerSection] = {{"host", "127.0.0.1"}, {"port", port}};
    // Its content server answers from the assets the run reads: the copy in the folder, if any.
    const fs::path copied = folder / "assets" / "ContentServer";
    // The copy is looked for at the time of the call, so AssetsWithoutOffersFor must have run on
    // the same folder first for its edited offers to be served.
    device["services"]["contentServer"]["folder"] =
        (fs::is_directory(copied) ? copied : fs::path(ShippedAssetsDir()) / "ContentServer").string();
    const fs::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << device.dump();
    return path.string();
}

// One autoplayed launch, as a new process: the trusted clock's caches are
// gone, so it asks the server afresh.
std::string Launch(const std::string& data, const std::string& device, const std::function<void(const std::string&)>& onLine,
                   int& code, const std::string& assets = ShippedAssetsDir()) {
    // The data folder must exist already, even for a first launch: the iterator throws on a
    // missing one.
    for (const auto& entry : fs::recursive_directory_iterator(data))
        if (entry.path().filename() == game::TrustedClock::kNetworkCacheName ||
            entry.path().filename() == game::TrustedClock::kLocalCacheName)
            fs::remove(entry.path());
    // The callback runs inside runner::Main, while the game is writing the line, which lets a test
    // act at a known point of the run.
    LineWatch watch(onLine);
    std::ostream out(&watch);
    std::ostringstream err;
    StartAsANewProcess();
    code = runner::Main({"--autoplay", "--data-dir", data, "--assets", assets, "--device", device}, out, err);
    platform::CustomAppController::Reset();
    return watch.text + err.str();
}

// A copy of the shipped assets, in `folder`, whose sale offers leave out those
// made for `missionId`: a return that shows a mission's sale offer requests no
// ad.
std::string AssetsWithoutOffersFor(const fs::path& folder, const std::string& missionId) {
    const fs::path assets = folder / "assets";
    // Without an overwrite option the copy throws on files that are already there, so a folder can
    // take only one such copy.
    fs::copy(ShippedAssetsDir(), assets, fs::copy_options::recursive);
    const fs::path offers = assets / "Resources" / "GameData" / "SaleOffers.xml";
    std::ifstream in(offers);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string mark = "<missionId>" + missionId + "</missionId>";
    // Erasing shifts the text, so each search starts again from the front; each pass removes one
    // match, which ends the loop.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
        // Searching backwards from the mark finds the start of the record that holds it. The
        // indent and the final newline are cut as well, so the neighbouring records keep their
        // layout.
        const std::size_t begin = text.rfind("  <Record>", at);
        const std::size_t end = text.find("</Record>\n", at) + std::string("</Record>\n").size();
        text.erase(begin, end - begin);
    }
    std::ofstream(offers, std::ios::trunc) << text;
    // Comes after the table is written, so that the rebuilt content takes in the edit.
    RebuildServedContent(assets);
    return assets.string();
}

// Counts messages, not occurrences: a message holding the text twice adds one, and warnings or
// errors holding it add none.
int CountLogged(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const engine::LogMessage& message : log.Messages())
        if (message.type == engine::LogType::Log && message.message.find(text) != std::string::npos) ++count;
    return count;
}

// Call it only after a run has ended. The profile is local, so the shared instance is cleared
// before it goes, and the database is reset so that nothing loaded here reaches a later run.
DateTime SavedLastInterstitial() {
    game::PlayerProfile profile;
    profile.Load("");
    const DateTime last = profile.get_LastInterstitialTime();
    game::PlayerProfile::SetInstance(nullptr);
    game::GameDatabase::ResetInstance();
    return last;
}

}  // namespace

TEST(AdsAndLinksRun, TwoMissionsOnAMovedClockGiveOneInterstitialItsResumeReportAndLinksOnlyWhileTheMenuIsIdle) {
    TempDataFolder data;
    LogCapture log;
    const DateTime noon = DateTime::FromCivil(2027, 3, 14, 12, 0, 0, game::DateTimeKind::Utc);
    // The second mission's sale offer would show in the ad's place.
    const std::string assets = AssetsWithoutOffersFor(data.get_path(), "forest_high_score");
    // The two links name different items, so the log tells which of them was opened and which was
    // dropped.
    const std::string storeLink = std::string(game::ActionPayload::kPrefix) + "kind=StoreItem,item=rifle_hunter";
    const std::string missionLink = std::string(game::ActionPayload::kPrefix) + "kind=StoreItem,item=bow_recurve";

    // A new player: no ad in the run that made the profile.
    int code = 0;
    {
        LoopbackNtpServer server(LoopbackNtpServer::Mode::Good, NtpSeconds(noon));
        const std::string out =
            Launch(data.get_path(), WriteDevice(data.get_path(), "noon.json", server.get_Port()), [](const std::string&) {}, code,
                   assets);
        ASSERT_EQ(code, 0) << out;
    }
    // The request shows that the ad code did run, so the missing showing is due to the new profile
    // and not to an idle controller.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Interstitial: requested")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Interstitial: not due (new profile)")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Interstitial: shown")) << log.Dump();

    // Ten minutes on, the returning player completes the next mission: one ad. The
    // player taps it away and comes back; a link sent during the mission is
    // dropped, one sent once the menu is idle opens its store item.
    log.Clear();
    // Leaves and re-enters the app as the showing is logged, standing in for the player's tap on
    // the ad.
    const int listener = engine::Debug::AddListener([](const engine::LogMessage& message) {
        if (message.message.starts_with(std::string(game::InterstitialAdController::kLogPrefix) + "shown")) {
            platform::CustomAppController::WillResignActive();
            platform::CustomAppController::DidBecomeActive();
        }
    });
    // The first server went with its block, so this one has its own port and needs its own device
    // file. It starts at 12:10.
    LoopbackNtpServer later(LoopbackNtpServer::Mode::Good, NtpSeconds(noon + game::TimeSpan::FromMinutes(10.0)));
    const std::string out = Launch(
        data.get_path(), WriteDevice(data.get_path(), "later.json", later.get_Port()),
        [&](const std::string& line) {
            // The outcome of both links is read from the log below, so the return value is
            // dropped.
            if (line.find("] mission '") != std::string::npos && line.ends_with("' started"))
                (void)platform::CustomAppController::OpenURL(missionLink.c_str());
            if (line.ends_with("autoplay: back in the game flow; quitting"))
                (void)platform::CustomAppController::OpenURL(storeLink.c_str());
        },
        code, assets);
    // The listener is process-wide and would otherwise go on reacting to ads shown in later tests.
    engine::Debug::RemoveListener(listener);
    ASSERT_EQ(code, 0) << out;
    // The log was cleared after the first run, so these counts cover the second launch alone.
    EXPECT_EQ(CountLogged(log, "Interstitial: requested"), 1) << log.Dump();
    EXPECT_EQ(CountLogged(log, "Interstitial: shown"), 1) << log.Dump();
    EXPECT_EQ(CountLogged(log, "Interstitial: resumed after"), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "'" + missionLink + "' dropped")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "store item 'bow_recurve'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ActionPayload: opening store item 'rifle_hunter'")) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    // The showing was booked at the moved trusted time.
    const DateTime last = SavedLastInterstitial();
    // The lower bound rules out the first launch's noon; the upper one leaves five minutes for the
    // run itself.
    EXPECT_GE(last, noon + game::TimeSpan::FromMinutes(10.0));
    EXPECT_LT(last, noon + game::TimeSpan::FromMinutes(15.0));
}

// A short first run leaves a saved profile, so that the next run's player is
// a returning one, whom a launch may interrupt at the menu.
static void SeedProfile(const std::string& data) {
    std::ostringstream out, err;
    // A failed ASSERT returns from this function only, which is why it returns void and why
    // callers check HasFatalFailure afterwards.
    ASSERT_EQ(runner::Main({"--frames", "30", "--data-dir", data, "--assets", ShippedAssetsDir()}, out, err), 0)
        << err.str();
    platform::CustomAppController::Reset();
}

TEST(AdsAndLinksRun, TheLaunchUrlWaitsForTheMenuOpensItsStoreItemAndThePlayerGoesOn) {
    TempDataFolder data;
    LogCapture log;
    SeedProfile(data.get_path());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Drops the seeding run's messages, so the checks for drops and errors below see this launch
    // only.
    log.Clear();
    const std::string link = std::string(game::ActionPayload::kPrefix) + "kind=StoreItem,item=rifle_hunter";
    std::ostringstream out, err;
    const int code = runner::Main({"--autoplay", "--data-dir", data.get_path(), "--assets", ShippedAssetsDir(),
                                   "--open-url", link},
                                  out, err);
    platform::CustomAppController::Reset();
    ASSERT_EQ(code, 0) << err.str() << out.str();
    const std::string text = out.str();
    // In this order: the launch, the menu, the store item's screen, then the player's own road.
    std::size_t at = 0;
    // Each search starts behind the previous match, so the title listed twice needs two separate
    // lines: one before the link opens and one after the purchase screen.
    for (const std::string& line : {"[frame 0, 0.000 s] launched to open " + link, std::string("] screen shown: title"),
                                    "] the launch opens " + link, std::string("] screen shown: weapon purchase"),
                                    std::string("] screen shown: title"), std::string("] mission 'forest_deer_hunt' ended: won")}) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << "'" << line << "' after " << at << "\n" << text;
        at = found + line.size();
    }
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "ActionPayload: opening store item 'rifle_hunter'")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "dropped")) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST(AdsAndLinksRun, TheEventLogShowsTheLaunchingNotificationAndWhatTheLaunchOpened) {
    const std::string link = std::string(game::ActionPayload::kPrefix) + "kind=Store";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines;  // in this order
    };
    // The launches of 120 frames reach the menu and open what they carry; those of 10 frames end
    // during the boot and must log that nothing was opened.
    const Case cases[] = {
        {"a notification",
         {"--frames", "120", "--notification-id", "42"},
         {"launched from remote notification 42", "remote notification 42 opened the menu; it carries no URL to open"}},
        {"a notification with a URL",
         {"--frames", "120", "--notification-id", "42", "--open-url", link},
         {"launched from remote notification 42", "launched to open " + link, "remote notification 42 opens " + link}},
        {"a run that ends in the boot",
         {"--frames", "10", "--open-url", link},
         {"launched to open " + link, "the launch did not open " + link +
                                          ": the run ended before the menu could be interrupted"}},
        {"a notification in a run that ends in the boot",
         {"--frames", "10", "--notification-id", "7"},
         {"launched from remote notification 7",
          "remote notification 7 opened nothing: the run ended before the menu could be interrupted"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder and seeded profile, so no launch sees what an earlier case
        // saved.
        TempDataFolder data;
        LogCapture log;
        SeedProfile(data.get_path());
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", data.get_path(), "--assets", ShippedAssetsDir()});
        std::ostringstream out, err;
        const int code = runner::Main(args, out, err);
        platform::CustomAppController::Reset();
        ASSERT_EQ(code, 0) << err.str();
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // The bracket before and the newline after make this a match of the whole text behind
            // the stamp, so a longer line that merely begins the same way does not pass.
            const std::size_t found = out.str().find("] " + line + "\n", at);
            ASSERT_NE(found, std::string::npos) << "'" << line << "' after " << at << "\n" << out.str();
            at = found + line.size();
        }
    }
}
