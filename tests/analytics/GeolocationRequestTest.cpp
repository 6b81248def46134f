/*
 * Runs geolocation requests against a loopback HTTP server and checks the places where an outcome
 * appears: the request's reply or error, the posted notification, the log and the caller's
 * callback. The fixture's observer and log listener collect the notifications and log lines, while
 * Finish drains the native message queue until the request holds an outcome. Each server gets its
 * routes and is started before its URLs are asked for. Pending counts taken before and after a
 * request show whether a finished one has left the tables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VromGeo.h"
#include "analytics/GeolocationClient.h"
#include "analytics/GeolocationRequest.h"
#include "common/LoopbackHttpServer.h"
#include "common/WaitUntil.h"
#include "engine/Exceptions.h"
#include "engine/NativeMessageQueue.h"
#include "platform/InfoNotifications.h"
#include "platform/SystemLog.h"
#include "services/HttpRequest.h"

namespace {

using game::GeolocationClient;
using game::GeolocationRequest;

// Delay and endless keep their defaults, so a test that needs a slow or unending answer sets those
// fields itself.
LoopbackHttpServer::Reply Answer(int status, std::string body) {
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class GeolocationRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages left over from an earlier test would otherwise be delivered by this test's
        // first Drain.
        engine::NativeMessageQueue::Clear();
        // This callback and the log listener below capture the fixture, so TearDown has to remove
        // both before the fixture is destroyed.
        observer = platform::InfoNotifications::AddObserver(
            VromGeolocationService::kGotGeolocation, [this](const nlohmann::json& info) { posted.push_back(info); });
        logListener = platform::SystemLog::AddListener([this](const std::string& line) {
            // Searching backwards from position 0 can match just at the start, which makes this a
            // prefix test.
            if (line.rfind("[Geolocation]", 0) == 0) logLines.push_back(line);
        });
    }
    void TearDown() override {
        platform::InfoNotifications::RemoveObserver(observer);
        platform::SystemLog::RemoveListener(logListener);
        // The timeout is shared by the whole process; without this the 300 ms of the failure test
        // would carry over to later tests.
        VromGeolocationService::SetTimeoutMs(game::HttpRequest::kDefaultTimeoutMs);
        engine::NativeMessageQueue::Clear();
    }
    // Drains the main queue until the request has its outcome.
    static bool Finish(const GeolocationRequest& request) {
        // Draining inside the condition lets each poll deliver what has arrived. Callers assert
        // the result before they read the outcome.
        return WaitUntil([&] {
            engine::NativeMessageQueue::Drain();
            return request.get_Reply().has_value() || request.get_Error().has_value();
        });
    }

    std::vector<nlohmann::json> posted;
    std::vector<std::string> logLines;
    platform::InfoNotifications::ObserverId observer = 0;
    int logListener = 0;
};

TEST_F(GeolocationRequestTest, RequestsAreNumberedAndOnlyStartedOnesAsk) {
    LoopbackHttpServer server;
    server.Route("/geo", Answer(200, R"({"ip":"1.2.3.4"})"));
    server.Start();
    const std::int32_t before = GeolocationClient::get_LastId();
    GeolocationRequest first(server.Url("/geo"));
    GeolocationRequest second(server.Url("/geo"));
    // Numbers are taken at construction, not at Start: with a last id of 7 these two get 8 and 9
    // although neither is started.
    EXPECT_EQ(first.get_Id(), before + 1);
    EXPECT_EQ(second.get_Id(), before + 2);

    std::vector<std::string> outcomes;
    GeolocationRequest third(server.Url("/geo"), [&](bool ok, const std::string& text) {
        outcomes.push_back((ok ? "ok " : "failed ") + text);
    });
    third.Start();
    ASSERT_TRUE(Finish(third));
    EXPECT_EQ(third.get_Reply(), R"({"ip":"1.2.3.4"})");
    EXPECT_FALSE(third.get_Error().has_value());
    // Comparing the whole list also proves that the callback ran once.
    EXPECT_EQ(outcomes, std::vector<std::string>{R"(ok {"ip":"1.2.3.4"})"});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["ServiceReply"], R"({"ip":"1.2.3.4"})");
    // Equal stamps are allowed, because a loopback answer can arrive within one clock tick.
    EXPECT_LE(posted[0]["req_ts"].get<std::uint64_t>(), posted[0]["resp_ts"].get<std::uint64_t>());
    EXPECT_EQ(server.RequestCount("/geo"), 1);  // the two never started sent nothing
    EXPECT_FALSE(first.get_Reply().has_value());
}

// A completed exchange counts as success whatever its status: the 500 gives the callback true and
// leaves the error empty.
TEST_F(GeolocationRequestTest, AnErrorStatusIsAReplyWhoseBodyIsPostedAsSent) {
    LoopbackHttpServer server;
    server.Route("/error", Answer(500, R"({"error":"busy"})"));
    server.Start();
    // Both counts are compared with their own earlier values, so entries left by other tests do
    // not matter.
    const int tableBefore = GeolocationClient::get_TableCount();
    const int nativeBefore = VromGeolocationService::PendingCount();
    std::vector<bool> outcomes;
    GeolocationRequest request(server.Url("/error"), [&](bool ok, const std::string&) { outcomes.push_back(ok); });
    request.Start();
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request.get_Reply(), R"({"error":"busy"})");
    EXPECT_FALSE(request.get_Error().has_value());
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["ServiceReply"], R"({"error":"busy"})");
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(GeolocationClient::get_TableCount(), tableBefore);
    EXPECT_EQ(VromGeolocationService::PendingCount(), nativeBefore);
}

TEST_F(GeolocationRequestTest, FailuresAreReportedWithoutANotificationAndLeaveTheTables) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply stalled = Answer(200, "{}");
    // Ten times the 300 ms timeout set below, so the timeout decides this case and not the late
    // answer.
    stalled.delay = std::chrono::milliseconds(3000);
    server.Route("/stalled", stalled);
    LoopbackHttpServer::Reply endless;
    endless.endless = true;
    server.Route("/endless", endless);
    server.Start();
    VromGeolocationService::SetTimeoutMs(300);
    const struct {
        std::string url;
        const char* errorPart;
    } cases[] = {{server.Url("/stalled"), "timed out"},
                 {server.Url("/endless"), "longer than"},
                 // Nothing listens on port 1: no network to reach.
                 {"http://127.0.0.1:1/geo", "connect"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The cases share one fixture; clearing here makes the single log line expected below
        // belong to this case.
        posted.clear();
        logLines.clear();
        const int tableBefore = GeolocationClient::get_TableCount();
        const int nativeBefore = VromGeolocationService::PendingCount();
        GeolocationRequest request(c.url);
        request.Start();
        ASSERT_TRUE(Finish(request));
        EXPECT_FALSE(request.get_Reply().has_value());
        // Asserted rather than expected, because the next line dereferences the error.
        ASSERT_TRUE(request.get_Error().has_value());
        EXPECT_NE(request.get_Error()->find(c.errorPart), std::string::npos) << *request.get_Error();
        EXPECT_TRUE(posted.empty());
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0], "[Geolocation] Error connecting to the service: " + *request.get_Error());
        EXPECT_EQ(GeolocationClient::get_TableCount(), tableBefore);
        EXPECT_EQ(VromGeolocationService::PendingCount(), nativeBefore);
    }
}

TEST_F(GeolocationRequestTest, AnOutcomeForADestroyedRequestIsDroppedButStillPosted) {
    LoopbackHttpServer server;
    server.Route("/geo", Answer(200, R"({"cc":"US"})"));
    server.Start();
    auto request = std::make_unique<GeolocationRequest>(server.Url("/geo"));
    request->Start();
    // The request goes away before the queue is drained, so an outcome delivered there no longer
    // finds its object. The wait below therefore watches the notification instead of using Finish.
    request.reset();
    ASSERT_TRUE(WaitUntil([&] {
        engine::NativeMessageQueue::Drain();
        return !posted.empty();
    }));
    EXPECT_EQ(posted[0]["ServiceReply"], R"({"cc":"US"})");
    EXPECT_THROW(GeolocationClient::StartRequest(nullptr), engine::ArgumentNullException);
}

}  // namespace
