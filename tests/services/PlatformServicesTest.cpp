/*
 * Tests the game's access to device services: network reachability, background downloads, the
 * device log, suspend and resume, and advertising identifiers. A test shapes the device by
 * applying a JSON profile, sets off the platform side and reads the outcome through static
 * functions and events. A profile change reaches the reachability event through the message queue,
 * while an explicit Refresh and the app controller's calls raise their events at once. This state
 * is shared by the process, so the fixture clears it and tests remove the handlers they add.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CustomAppController.h"
#include "platform/BackgroundDownloads.h"
#include "platform/DeviceProfile.h"
#include "platform/NetworkReachabilityWatcher.h"
#include "platform/SystemLog.h"
#include "services/PlatformServices.h"
#include "services/PlatformSystemEvents.h"

using game::PlatformServices;
using game::PlatformSystemEvents;
namespace fs = std::filesystem;

namespace {

// Applies the profile to the whole engine. An empty object gives the default device, which the
// tests expect to be on WiFi with its identifiers present.
void UseProfile(const std::string& json) { platform::DeviceProfile::Parse(json, "<test>").ApplyToEngine(); }

class PlatformServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::CustomAppController::Reset();
        platform::BackgroundDownloads::Shutdown();
        // Messages left by an earlier test or profile change would otherwise be delivered by the
        // first Drain of this one.
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        platform::BackgroundDownloads::Shutdown();
        platform::CustomAppController::Reset();
        engine::NativeMessageQueue::Clear();
        // Undoes the profile of the test, since the device settings are not tied to the fixture.
        UseProfile("{}");
        EngineFixture::TearDown();
    }
};

TEST_F(PlatformServicesTest, ReachabilityChangesRaiseTheEventWithTheCurrentStatus) {
    std::vector<int> heard;
    const auto id = PlatformServices::add_ReachabilityChanged([&](std::int32_t status) { heard.push_back(status); });
    engine::NativeMessageQueue::Drain();
    UseProfile(R"({"network": {"reachability": "NotReachable"}})");
    // Raises the event on the spot, so no Drain is needed before the results are read.
    platform::VromNetworkingReachability::Refresh();
    EXPECT_EQ(PlatformServices::GetReachabilityStatus(), PlatformServices::kNotReachable);
    UseProfile(R"({"network": {"reachability": "ReachableViaWWAN"}})");
    platform::VromNetworkingReachability::Refresh();
    // The handler writes to a local vector, so it has to go before the test returns. The change to
    // WiFi that follows must move the status without being heard.
    PlatformServices::remove_ReachabilityChanged(id);
    UseProfile("{}");
    platform::VromNetworkingReachability::Refresh();
    ASSERT_GE(heard.size(), 2u);
    // Only the last two entries count, because the first Drain may already have delivered a
    // status.
    EXPECT_EQ(std::vector<int>(heard.end() - 2, heard.end()),
              (std::vector<int>{PlatformServices::kNotReachable, PlatformServices::kReachableViaWWAN}));
    EXPECT_EQ(PlatformServices::GetReachabilityStatus(), PlatformServices::kReachableViaWiFi);
}

TEST_F(PlatformServicesTest, ANetworkChangeOfTheDeviceReachesTheEventOnTheNextDrain) {
    std::vector<int> heard;
    const auto id = PlatformServices::add_ReachabilityChanged([&](std::int32_t status) { heard.push_back(status); });
    engine::NativeMessageQueue::Drain();
    // Drops whatever the first Drain delivered, so that the checks below can compare the complete
    // list.
    heard.clear();
    UseProfile(R"({"network": {"reachability": "NotReachable"}})");
    // Applying the profile only queues the news; the handler runs during Drain.
    EXPECT_TRUE(heard.empty());
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(heard, std::vector<int>{PlatformServices::kNotReachable});
    UseProfile("{}");
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(heard, (std::vector<int>{PlatformServices::kNotReachable, PlatformServices::kReachableViaWiFi}));
    PlatformServices::remove_ReachabilityChanged(id);
}

TEST_F(PlatformServicesTest, EventsWithoutGameHandlersHoldOnlyTheNoOpHandler) {
    // The count starts at 1 and not 0 because of a built-in handler that does nothing, and raising
    // the event without any game handler must not throw.
    EXPECT_EQ(PlatformServices::get_ReachabilityChanged().Count(), 1);
    EXPECT_NO_THROW(PlatformServices::OnReachabilityChanged(3));
    EXPECT_EQ(PlatformSystemEvents::get_SuspendResume().Count(), 1);
    EXPECT_NO_THROW(PlatformSystemEvents::OnSuspendResume(true));
}

TEST_F(PlatformServicesTest, DownloadErrorsAreCopiesAndNoneWithoutAnError) {
    const fs::path source = fs::path(engine::Application::get_dataFolder()) / "source.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the download reads it.
    std::ofstream(source) << "payload";
    const fs::path destination = fs::path(engine::Application::get_persistentDataPath()) / "copy.txt";
    const std::string good = "file://" + source.string();
    const std::string bad = "file://" + (source.parent_path() / "missing.txt").string();
    PlatformServices::StartDownload(good, destination.string());
    // The failing download gets a destination of its own, so it cannot disturb the good copy.
    PlatformServices::StartDownload(bad, destination.string() + ".2");
    // Downloads run in the background, so their states are settled only after this wait.
    platform::BackgroundDownloads::WaitForAll();
    EXPECT_EQ(PlatformServices::GetDownloadState(good), 3);
    // Progress and size are both in bytes: "payload" has 7.
    EXPECT_EQ(PlatformServices::GetDownloadProgress(good), 7);
    EXPECT_EQ(PlatformServices::GetDownloadSize(good), 7);
    EXPECT_EQ(PlatformServices::GetDownloadError(good), std::nullopt);
    const std::optional<std::string> error = PlatformServices::GetDownloadError(bad);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
    // The copy stays the game's after the native text is reused.
    EXPECT_EQ(PlatformServices::GetDownloadError(good), std::nullopt);
    EXPECT_FALSE(error->empty());
    // This address was never passed to StartDownload, and its state is reported as -1.
    EXPECT_EQ(PlatformServices::GetDownloadState("http://127.0.0.1:1/none"), -1);
}

TEST_F(PlatformServicesTest, LogWritesOneDeviceLogLine) {
    std::vector<std::string> lines;
    platform::SystemLog::SetConsoleEcho(false);
    const int listener = platform::SystemLog::AddListener([&](const std::string& line) { lines.push_back(line); });
    // The text contains `% d` and `%@`, which a printf-style formatter would try to fill in. It
    // has to come out unchanged, so it must not be used as a format string.
    PlatformServices::Log("100% done %@");
    // The listener holds a reference to the local `lines`, so it is removed before the test ends.
    platform::SystemLog::RemoveListener(listener);
    platform::SystemLog::SetConsoleEcho(true);
    EXPECT_EQ(lines, std::vector<std::string>{"100% done %@"});
}

TEST_F(PlatformServicesTest, SuspendAndResumeRaiseTheGameEvent) {
    std::vector<bool> heard;
    const auto id = PlatformSystemEvents::add_SuspendResume([&](bool suspended) { heard.push_back(suspended); });
    platform::CustomAppController::WillResignActive();
    platform::CustomAppController::DidBecomeActive();
    PlatformSystemEvents::remove_SuspendResume(id);
    // Comes after the removal, so it must add nothing: the list stays at one true for the suspend
    // and one false for the resume.
    platform::CustomAppController::WillResignActive();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(PlatformServicesTest, DeviceAnswersKeepNoValueApartFromFalse) {
    struct Case {
        const char* profile;
        // Three outcomes are kept apart: true, false, and no value when the device cannot answer.
        std::optional<bool> tracking;
        bool identifiers;
    };
    // The old system gives neither an answer nor identifiers. Tracking switched off gives false
    // yet leaves both identifiers available, so the flag and the identifiers must not be derived
    // from each other.
    const Case cases[] = {
        {R"({"device": {"operatingSystem": "iPhone OS 5.1"}})", std::nullopt, false},
        {R"({"identifiers": {"trackingEnabled": false}})", false, true},
        {"{}", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        UseProfile(c.profile);
        EXPECT_EQ(PlatformSystemEvents::IsAdTrackingEnabled(), c.tracking);
        EXPECT_EQ(PlatformSystemEvents::GetAdvertisingId().has_value(), c.identifiers);
        EXPECT_EQ(PlatformSystemEvents::GetVendorId().has_value(), c.identifiers);
    }
    // The profile of the last case, the empty one, is still applied here, so this is the vendor id
    // of the default device.
    EXPECT_EQ(PlatformSystemEvents::GetVendorId(), "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
}

}  // namespace
