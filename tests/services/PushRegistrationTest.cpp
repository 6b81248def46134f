/*
 * Drives push registration and the related text requests against a local HTTP server and checks
 * what goes over the wire. A registration needs credentials and a device token: the tests
 * configure the first through the content store and the second through a device profile, then step
 * time so that the waiting routine can poll. Requests finish in the background, so each test waits
 * for them to end before it counts requests or reads results. The remaining tests check the body
 * text, the path and list escaping, and the binding of the loggers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/LoopbackHttpServer.h"
#include "content/ContentStore.h"
#include "engine/Base64.h"
#include "platform/DeviceProfile.h"
#include "platform/RemoteNotifications.h"
#include "services/NotificationManager.h"
#include "services/PushRegistration.h"
#include "storage/ConfigKeys.h"

using game::NotificationManager;
using game::NotificationTypes;
using game::PushRegistration;
using game::PushRegistrationValues;

namespace {

constexpr auto kWait = std::chrono::seconds(10);
constexpr const char* kToken = "0AFF10";

// Builds a canned reply for a route; the body is empty unless a test needs to read it.
LoopbackHttpServer::Reply Answer(int status, std::string body = {}) {
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

class PushRegistrationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The value is copied because setenv may invalidate the pointer from getenv. The optional
        // keeps an unset variable apart from one set to an empty text, so the teardown can restore
        // either.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        // A fixed zone makes the "tz" field of the registration the same on every machine.
        setenv("TZ", "Europe/Berlin", 1);
        platform::RemoteNotifications::Reset();
        PushRegistration::Install();
    }
    void TearDown() override {
        // Requests may still be running here and they talk to the server held by this fixture, so
        // they have to end before anything is reset or destroyed.
        EXPECT_TRUE(PushRegistration::WaitForIdle(kWait));
        NotificationManager::set_RegistrationStarter({});
        platform::RemoteNotifications::Reset();
        // Applying a default profile takes back the token or registration error that the test had
        // set.
        platform::DeviceProfile().ApplyToEngine();
        if (savedTz) setenv("TZ", savedTz->c_str(), 1);
        else unsetenv("TZ");
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        EngineFixture::TearDown();
    }
    // Replaces the whole configuration. Without credentials the content is still valid but has no
    // push entries, so the lookup finds nothing configured.
    void Configure(bool withCredentials) {
        // The old content and the keys read from it are dropped first, so that values from an
        // earlier configuration cannot remain in use.
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        std::string entries;
        if (withCredentials)
            entries = "<Entry name=\"Push.RegistrationUrl\">" + server.Url("/api/device_tokens/") +
                      "</Entry><Entry name=\"Push.Key\">app-key</Entry>"
                      "<Entry name=\"Push.Secret\">app-secret</Entry>";
        game::ContentStore::InitializeWith({{"Content", "<Configuration>" + entries + "</Configuration>"}});
    }
    // Takes the notification section as raw JSON. For example "{}" describes a device that has
    // neither a token nor an error to report.
    static void UseProfile(const std::string& section) {
        platform::DeviceProfile::Parse(R"({"services": {"remoteNotifications": )" + section + "}}", "test")
            .ApplyToEngine();
    }
    // Registers with credentials, tags and values; the device hands out a token
    // only once the profile has one and the kinds are registered again.
    void RegisterWithTags() {
        manager.RegisterForRemoteNotifications(NotificationTypes::All, std::string("app-key"),
                                               std::string("app-secret"), std::string("22:00"),
                                               std::string("07:00"), &tags);
    }

    LoopbackHttpServer server;
    std::optional<std::string> savedTz;
    // The ampersand, the space and the quotes would break the body or change the tags if they were
    // not escaped properly.
    std::vector<std::string> tags{"hunters & friends", "level \"5\""};
    // The manager is shared by all tests in the process, unlike the server and tags, which are new
    // for each test.
    NotificationManager& manager = NotificationManager::get_Instance();
};

TEST_F(PushRegistrationTest, NothingIsSentUntilTheTokenArrivesThenOneEscapedRegistration) {
    server.Route("/api/device_tokens/" + std::string(kToken), Answer(201));
    server.Start();
    Configure(true);
    UseProfile("{}");
    RegisterWithTags();
    // This covers more than one poll, as 5.5 seconds are enough for one below. The routine must
    // keep waiting without sending anything while there is no token.
    StepSeconds(11.0f);
    EXPECT_EQ(server.get_TotalRequests(), 0);

    // The token comes in: the next poll sends the registration.
    UseProfile(std::string(R"({"deviceToken": ")") + kToken + "\"}");
    platform::RemoteNotifications::Register(7);
    StepSeconds(5.5f);
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));
    // Another 11 seconds give the routine time to send again if it were still running; the count
    // of one below shows that it ended after the first registration.
    StepSeconds(11.0f);
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));

    const std::string path = "/api/device_tokens/" + std::string(kToken);
    // The count ends the test on a mismatch, because the method, headers and body below exist only
    // if a request came in.
    ASSERT_EQ(server.RequestCount(path), 1);
    EXPECT_EQ(server.LastMethod(path), "PUT");
    const httplib::Headers headers = server.LastHeaders(path);
    ASSERT_EQ(headers.count("Authorization"), 1U);
    EXPECT_EQ(headers.find("Authorization")->second, "Basic " + engine::Base64::Encode(std::string_view("app-key:app-secret")));
    ASSERT_EQ(headers.count("Content-Type"), 1U);
    EXPECT_EQ(headers.find("Content-Type")->second, "application/json");

    const nlohmann::json body = nlohmann::json::parse(server.LastBody(path));
    // Parsing the body and comparing the values shows that the quotes and the ampersand survive
    // the trip, whichever way they were escaped.
    EXPECT_EQ(body["tags"], nlohmann::json(tags));
    EXPECT_EQ(body["quiettime"]["start"], "22:00");
    EXPECT_EQ(body["quiettime"]["end"], "07:00");
    EXPECT_EQ(body["tz"], "Europe/Berlin");
}

TEST_F(PushRegistrationTest, AFailedRegistrationIsDroppedWithoutAMessage) {
    server.Route("/api/device_tokens/" + std::string(kToken), Answer(401));
    server.Start();
    Configure(true);
    UseProfile(std::string(R"({"deviceToken": ")") + kToken + "\"}");
    LogCapture log;
    // The counter belongs to the class and may already be above zero, so the test compares it with
    // its earlier value.
    const int sentBefore = PushRegistration::get_SentRegistrations();
    // The token is already in the profile, so the registration goes out at once and no time has to
    // be stepped.
    RegisterWithTags();
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));
    EXPECT_EQ(server.get_TotalRequests(), 1);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Push registration failed")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "401")) << log.Dump();
    // Only accepted registrations are counted; the 401 reached the server but leaves the number as
    // it was.
    EXPECT_EQ(PushRegistration::get_SentRegistrations(), sentBefore);
}

TEST_F(PushRegistrationTest, ARegistrationErrorStopsTheWaitingRoutine) {
    server.Start();
    Configure(true);
    UseProfile(R"({"registrationError": "no entitlement"})");
    RegisterWithTags();
    // Time for several polls passes, and the reported error must keep all of them from sending.
    StepSeconds(11.0f);
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));
    EXPECT_EQ(server.get_TotalRequests(), 0);
}

TEST_F(PushRegistrationTest, WithoutConfiguredCredentialsNothingIsRequestedAndOneLineIsLogged) {
    server.Start();
    Configure(false);
    // A token is available, so the missing credentials are the only thing that can hold the
    // request back.
    UseProfile(std::string(R"({"deviceToken": ")") + kToken + "\"}");
    LogCapture log;
    PushRegistration::RegisterWithConfiguredCredentials(manager);
    StepSeconds(6.0f);
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));
    EXPECT_EQ(server.get_TotalRequests(), 0);
    EXPECT_EQ(log.Messages().size(), 1U) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Push registration skipped")) << log.Dump();
    // Only the registration with the server is skipped; the notification kinds are still enabled
    // on the device.
    EXPECT_EQ(manager.GetEnabledRemoteTypes(), NotificationTypes::All);
}

TEST_F(PushRegistrationTest, TheConfiguredPushKeyPairAuthenticatesTheRegistration) {
    const std::string path = "/api/device_tokens/" + std::string(kToken);
    server.Route(path, Answer(201));
    server.Start();
    Configure(true);
    UseProfile(std::string(R"({"deviceToken": ")") + kToken + "\"}");
    // The key and secret come from the content set up by Configure, not from arguments as in
    // RegisterWithTags.
    PushRegistration::RegisterWithConfiguredCredentials(manager);
    platform::RemoteNotifications::Register(7);
    StepSeconds(5.5f);
    ASSERT_TRUE(PushRegistration::WaitForIdle(kWait));
    ASSERT_EQ(server.RequestCount(path), 1);
    const httplib::Headers headers = server.LastHeaders(path);
    ASSERT_EQ(headers.count("Authorization"), 1U);
    // Basic authentication sends the key and the secret joined by a colon and encoded as Base64.
    EXPECT_EQ(headers.find("Authorization")->second, "Basic " + engine::Base64::Encode(std::string_view("app-key:app-secret")));
}

TEST(PushRegistrationBody, PiecesFollowTheTagsAndValuesPresent) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> tags;
        bool values;
        const char* timeZone;
        const char* expected;
        const char* contentType;
    };
    // A missing tag list and an empty one both give "{}". The content type is filled in only for
    // the case that has both the quiet times and a time zone.
    const Case cases[] = {
        {"nothing", std::nullopt, false, "UTC", "{}", ""},
        {"empty tag list", std::vector<std::string>{}, false, "UTC", "{}", ""},
        {"tags only", std::vector<std::string>{"a b", "x&y"}, false, "UTC", R"({"tags":["a b","x&y"]})", ""},
        {"tags and values, no zone", std::vector<std::string>{"a"}, true, "", R"({"tags":["a"],})", ""},
        {"values only", std::nullopt, true, "Europe/Berlin",
         R"({"quiettime":{"start":"22:00","end":"07:00"},"tz":"Europe/Berlin"})", "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PushRegistrationValues values;
        values.tags = c.tags;
        if (c.values) {
            values.firstValue = "22:00";
            values.secondValue = "07:00";
        }
        // BuildBody reports the content type through this argument, so a new empty text per case
        // keeps an earlier result from showing through.
        std::string contentType;
        EXPECT_EQ(PushRegistration::BuildBody(values, c.timeZone, contentType), c.expected);
        EXPECT_EQ(contentType, c.contentType);
    }
}

// Runs the text requests without the engine fixture. The handler may be called from another
// thread, so the received texts are guarded by a mutex.
class PushTextRequestTest : public ::testing::Test {
protected:
    // The handlers write to members of this fixture, so no request may outlive it.
    void TearDown() override { EXPECT_TRUE(PushRegistration::WaitForIdle(kWait)); }
    // The texts the handler was called with, once the requests have ended.
    std::vector<std::string> Received() {
        // The wait comes before the lock: a handler needs the same mutex to store its text, so
        // waiting with the lock held would keep the requests from ending.
        EXPECT_TRUE(PushRegistration::WaitForIdle(kWait));
        std::lock_guard lock(mutex);
        return received;
    }
    game::TextRequestHandler Handler() {
        return [this](const game::TextRequestEventArgs& args) {
            std::lock_guard lock(mutex);
            received.push_back(args.text);
        };
    }

    LoopbackHttpServer server;
    std::mutex mutex;
    std::vector<std::string> received;
};

TEST_F(PushTextRequestTest, ThePathIsEscapedAndTrailingSlashesOfTheBaseGo) {
    // The server routes by the decoded path.
    server.Route("/a b/c&d/e/f", Answer(200, "answer"));
    server.Start();
    NotificationManager::get_Instance().RequestWithPath(server.Url("///"), std::string("a b"), std::string("c&d"),
                                         std::string("e/f"), Handler());
    EXPECT_EQ(Received(), std::vector<std::string>{"answer"});
    // The three slashes of the base become one, and each part is escaped by itself. The slash
    // inside "e/f" therefore becomes %2F, while those that join the parts stay as they are.
    EXPECT_EQ(server.LastTarget("/a b/c&d/e/f"), "/a%20b/c%26d/e%2Ff");
}

TEST_F(PushTextRequestTest, AnEmptyPartSendsNothingAndAFailureReportsTheErrorText) {
    server.Route("/x/y/z", Answer(500));
    server.Start();
    NotificationManager::get_Instance().RequestWithPath(server.Url("/"), std::string("x"), std::string("y"), std::string(""),
                                         Handler());
    // The handler is not called with an error either; a request that is never started ends
    // silently.
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(server.get_TotalRequests(), 0);

    LogCapture log;
    NotificationManager::get_Instance().RequestWithPath(server.Url("/"), std::string("x"), std::string("y"), std::string("z"),
                                         Handler());
    // A failed request still calls the handler, with a fixed text in place of the answer, and the
    // status goes to the error log.
    EXPECT_EQ(Received(), std::vector<std::string>{PushRegistration::kErrorText});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "500")) << log.Dump();
}

TEST_F(PushTextRequestTest, AUrlThatIsNotHttpIsDroppedWithoutCallingTheHandler) {
    server.Route("/x", Answer(200, "answer"));
    server.Start();
    const std::string http = server.Url("/x");
    // Keeps everything from "://" on, so the "ftp" and "x" variants point to the very resource
    // that exists on the server and differ in the scheme alone.
    const std::string rest = http.substr(http.find("://"));
    for (const std::string& url : std::vector<std::string>{"ftp" + rest, "file:///x", "x" + rest, "not a url"})
        PushRegistration::StartTextRequest(url, Handler());
    // Received waits for running requests first, so an empty list means that nothing was answered,
    // not that the answer is still on its way.
    EXPECT_TRUE(Received().empty());
    // The same resource over HTTP, the scheme in capitals, is answered.
    PushRegistration::StartTextRequest("HTTP" + rest, Handler());
    EXPECT_EQ(Received(), std::vector<std::string>{"answer"});
}

// Each part's logger is bound to its fixed name by the part's own holder.
template <class Holder>
void ExpectBoundLogger() {
    // The holder is created before the logger is asked for and lives until the checks are done.
    const Holder holder;
    const auto logger = Holder::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), Holder::kLoggerName);
    // Compares the logger objects themselves: looking up the name must give the same logger, not
    // another one with an equal name.
    EXPECT_EQ(logger, game::LogManager::GetLogger(Holder::kLoggerName));
}

TEST(PushServiceLoggers, EachPartBindsItsClassLoggerToItsFixedName) {
    ExpectBoundLogger<game::PushRegistrationLog>();
    ExpectBoundLogger<game::PushDeviceRequestLog>();
    ExpectBoundLogger<game::PushTextRequestLog>();
    // Turning one side into a string makes this a comparison of the text and not of two addresses.
    EXPECT_NE(std::string(game::PushRegistrationLog::kLoggerName), game::PushTextRequestLog::kLoggerName);
    // Drops the loggers created here, so that later tests do not find them already registered.
    game::LogManager::Shutdown();
}

TEST_F(PushTextRequestTest, TheListRequestNeedsATokenAndEscapesItsItems) {
    server.Route("/tags", Answer(200, "ok"));
    server.Start();
    // Removes any token left from earlier, so the first request must be held back for lack of one.
    // The same call is repeated below once a token exists.
    platform::RemoteNotifications::Reset();
    NotificationManager& manager = NotificationManager::get_Instance();
    const std::vector<std::string> items{"deer hunt", "a&b"};
    manager.RequestWithList(server.Url("/"), &items, true, Handler());
    EXPECT_TRUE(Received().empty());

    platform::DeviceProfile::Parse(R"({"services": {"remoteNotifications": {"deviceToken": "0A"}}})", "test")
        .ApplyToEngine();
    // Having the token in the profile is not enough; the device hands it out when the kinds are
    // registered.
    platform::RemoteNotifications::Register(7);
    manager.RequestWithList(server.Url("/"), &items, true, Handler());
    EXPECT_EQ(Received(), std::vector<std::string>{"ok"});
    // Each item is escaped before they are joined, so the separating comma stays plain while the
    // ampersand in "a&b" becomes %26. The flag is written as "True" with a capital.
    EXPECT_EQ(server.LastTarget("/tags"), "/tags?names=deer%20hunt,a%26b&active=True");
    // This fixture does not reset the device itself, so the token and the profile are taken back
    // here.
    platform::RemoteNotifications::Reset();
    platform::DeviceProfile().ApplyToEngine();
}

}  // namespace
