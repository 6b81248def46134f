#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/LogCapture.h"
#include "common/LoopbackNtpServer.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "main/GameRun.h"
#include "platform/AppDelegate.h"

namespace fs = std::filesystem;

namespace {

// 1 June 2027, 12:00 UTC, in seconds since 1900: inside the shipped hunting season.
constexpr std::uint32_t kSeasonNoon = 4020840000U;

// The shipped phone's profile, its time server the loopback one.
std::string DeviceWithTimeServer(const fs::path& folder, std::uint16_t port) {
    std::ifstream in(fs::path(ShippedAssetsDir()) / "Devices" / "default.json");
    nlohmann::json device = nlohmann::json::parse(in);
    device["services"]["timeServer"] = {{"host", "127.0.0.1"}, {"port", port}};
    const fs::path path = folder / "device.json";
    std::ofstream(path) << device.dump(2);
    return path.string();
}

std::vector<std::string> SessionArgs(const fs::path& data, const std::string& device) {
    return {"--autoplay", "--seed", "1", "--data-dir", data.string(), "--assets", ShippedAssetsDir(), "--device", device};
}

}  // namespace

// With the game's clock inside the season, the game flow's event button opens
// the season's panel once the first hunt has earned the events: the automatic
// player opens it, follows its button back to the forest and plays on. One seed
// gives one log, session for session.
TEST(ScheduledEventRun, InsideTheSeasonTheSecondRunOpensItsPanelAndPlaysOnTheSameWayEachSession) {
    TempDataFolder data;
    LogCapture log;
    LoopbackNtpServer server(LoopbackNtpServer::Mode::Good, kSeasonNoon);
    const fs::path root = data.get_path();
    const std::string device = DeviceWithTimeServer(root, server.get_Port());
    std::vector<std::string> sessions[2][2];
    for (int session = 0; session < 2; ++session)
        for (int run = 0; run < 2; ++run) {
            const RunResult result = Launch(SessionArgs(root / std::to_string(session), device));
            ASSERT_EQ(result.code, 0) << result.err << "\n" << Joined(result.events);
            sessions[session][run] = result.events;
        }
    EXPECT_GT(server.get_Requests(), 0);
    const std::vector<std::string>& first = sessions[0][0];
    const std::vector<std::string>& second = sessions[0][1];
    // A fresh player has not earned the events: the button stays off in the first run.
    EXPECT_TRUE(LinesAbout(first, "autoplay: tap OpenScheduledEvent").empty()) << Joined(first);
    EXPECT_TRUE(LinesAbout(first, "event opened: ").empty()) << Joined(first);
    EXPECT_EQ(LinesAbout(first, "mission 'forest_deer_hunt' ended: won").size(), 1U) << Joined(first);
    // The second run opens the season from the game flow, goes on through its button, then plays the next forest mission.
    EXPECT_EQ(LinesAbout(second, "autoplay: tap OpenScheduledEvent").size(), 1U) << Joined(second);
    EXPECT_EQ(LinesAbout(second, "event opened: ").size(), 1U) << Joined(second);
    const std::size_t tapped = IndexOf(second, "autoplay: tap OpenScheduledEvent");
    const std::size_t opened = IndexOf(second, "event opened: hunting_season");
    const std::size_t shown = IndexOf(second, "screen shown: scheduled event");
    // The season's button takes the player to the forest; the panel stays until it is closed.
    const std::size_t went = IndexOf(second, "autoplay: tap EventPanelGo");
    const std::size_t closed = IndexOf(second, "screen closed: scheduled event");
    const std::size_t started = IndexOf(second, "mission 'forest_high_score' started");
    EXPECT_LT(tapped, opened) << Joined(second);
    EXPECT_LT(shown, went) << Joined(second);
    EXPECT_LT(opened, went) << Joined(second);
    EXPECT_LT(went, IndexOf(second, "autoplay: tap EventPanelClose")) << Joined(second);
    EXPECT_LT(IndexOf(second, "autoplay: tap EventPanelClose"), closed) << Joined(second);
    EXPECT_LT(closed, started) << Joined(second);
    EXPECT_EQ(LinesAbout(second, "mission 'forest_high_score' ended: won").size(), 1U) << Joined(second);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(sessions[0][run], sessions[1][run]) << "run " << run + 1;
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
        EXPECT_EQ(LinesAbout(result.events, "autoplay: back in the game flow; quitting").size(), 1U)
            << Joined(result.events);
    }
}
