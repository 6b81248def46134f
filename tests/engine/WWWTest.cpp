/*
 * Runs web requests against a loopback HTTP server and against local files, and checks the error,
 * text, bytes and progress they end with. A typical test registers its routes, starts the server,
 * makes a request and polls it until it is done before reading the answer. Time-outs and size
 * limits are passed per request, with server delays chosen well above or below them so that
 * elapsed time tells which rule ended the transfer. The header parser is tested directly on lines
 * of text, and the last test waits for a request from a coroutine while stepping the engine.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/WaitUntil.h"
#include "engine/Caching.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/WWW.h"

namespace {

using engine::WWW;
using Clock = std::chrono::steady_clock;

// Polls the request as the main thread would, for at most five seconds.
bool WaitDone(WWW& request) {
    return WaitUntil([&request] { return request.get_isDone(); });
}

// A port nothing listens on: one a server had and gave back.
int ClosedPort() {
    LoopbackHttpServer server;
    server.Start();
    // The port is read while the server still holds it; stopping the server then leaves a number
    // on which a connection should fail.
    const int port = server.get_Port();
    server.Stop();
    return port;
}

// The dataFolder and Step used by the tests come from EngineFixture; this class only gives the
// suite its name.
class WWWTest : public EngineFixture {};

TEST_F(WWWTest, AnswersGiveBodyAndErrorByStatus) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string expectedError;
    };
    // An error status does not discard the body: the 404 case expects both the error "404 Not
    // Found" and the text "no such file". An empty body with status 200 is still a success.
    const Case cases[] = {
        {"ok", 200, "hello", ""},
        {"empty-ok", 200, "", ""},
        {"not-found", 404, "no such file", "404 Not Found"},
        {"server-error", 500, "broken", "500 Internal Server Error"},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        LoopbackHttpServer::Reply reply;
        reply.status = c.status;
        reply.body = c.body;
        reply.contentType = "text/plain";
        server.Route(std::string("/") + c.name, reply);
    }
    server.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WWW request(server.Url(std::string("/") + c.name));
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request.get_error(), c.expectedError);
        EXPECT_EQ(request.get_text(), c.body);
        EXPECT_EQ(request.get_bytes(), std::vector<std::uint8_t>(c.body.begin(), c.body.end()));
        EXPECT_FLOAT_EQ(request.get_progress(), 1.0f);
    }
}

// Header lines read into the table: upper-case names, repeats joined, a status
// line starting the table of a new answer, anything else ignored.
TEST(WWWHeaders, HeaderLinesFillTheTableOfTheLastAnswer) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        WWW::HeaderTable expected;
    };
    // Lines are given both with and without their CRLF, and with and without a space after the
    // colon, and must give the same clean values. In the repeated case "Via" and "VIA" become one
    // key, so the values a and b join as "a, b". In the redirect case the second status line drops
    // Location along with the first status. A line with an empty name adds no entry.
    const Case cases[] = {
        {"one answer",
         {"HTTP/1.1 200 OK\r\n", "Content-Length: 5\r\n", "x-content-version:v7\r\n", "\r\n"},
         {{"STATUS", "HTTP/1.1 200 OK"}, {"CONTENT-LENGTH", "5"}, {"X-CONTENT-VERSION", "v7"}}},
        {"repeated header", {"HTTP/1.1 200 OK", "Via: a", "VIA: b"}, {{"STATUS", "HTTP/1.1 200 OK"}, {"VIA", "a, b"}}},
        {"redirect then answer",
         {"HTTP/1.1 302 Found", "Location: /new", "HTTP/1.1 200 OK", "ETag: \"x\""},
         {{"STATUS", "HTTP/1.1 200 OK"}, {"ETAG", "\"x\""}}},
        {"malformed lines",
         {"HTTP/1.1 404 Not Found", "no colon here", ": no name"},
         {{"STATUS", "HTTP/1.1 404 Not Found"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WWW::HeaderTable table;
        for (const std::string& line : c.lines) WWW::ReadHeaderLine(table, line);
        EXPECT_EQ(table, c.expected);
    }
}

TEST_F(WWWTest, ARedirectIsFollowedAndTheFinalAnswerDecides) {
    LoopbackHttpServer server;
    server.Route("/old", LoopbackHttpServer::Redirect("/new"));
    // The status is left at its default, so the empty error expected below also relies on that
    // default being a success.
    LoopbackHttpServer::Reply reply;
    reply.body = "moved here";
    server.Route("/new", reply);
    server.Start();
    WWW request(server.Url("/old"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.get_error(), "");
    EXPECT_EQ(request.get_text(), "moved here");
}

TEST_F(WWWTest, AServerCannotRedirectARequestToALocalFile) {
    const std::filesystem::path secret = std::filesystem::path(dataFolder->get_path()) / "secret.txt";
    // The file really exists and holds known text, so a failure here comes from the redirect being
    // refused and not from a missing file.
    std::ofstream(secret) << "private";
    LoopbackHttpServer server;
    server.Route("/sneaky", LoopbackHttpServer::Redirect("file://" + secret.string()));
    server.Start();
    WWW request(server.Url("/sneaky"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_NE(request.get_error(), "");
    // Only the file's text is ruled out; the request may still carry some other body, such as one
    // sent with the redirect.
    EXPECT_EQ(request.get_text().find("private"), std::string::npos);
}

TEST_F(WWWTest, TransportFailuresEndDoneWithAnErrorAndNoBytes) {
    const std::string missingFile = "file://" + (std::filesystem::path(dataFolder->get_path()) / "absent.txt").string();
    // These fail for different reasons: no listener on the port, no such file, and URLs the
    // request is expected not to load. They must all end the same way, so a caller can wait for
    // done and then look at the error.
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/file",
        missingFile,
        "gopher://127.0.0.1/x",
        "",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        WWW request(url);
        ASSERT_TRUE(WaitDone(request));
        EXPECT_NE(request.get_error(), "");
        EXPECT_TRUE(request.get_bytes().empty());
        // Progress reaches one on failure too, so it signals the end of the request and not its
        // success.
        EXPECT_FLOAT_EQ(request.get_progress(), 1.0f);
    }
}

TEST_F(WWWTest, AFileUrlReadsTheFileAndTextDropsTheByteOrderMark) {
    const std::filesystem::path file = std::filesystem::path(dataFolder->get_path()) / "with bom.txt";
    // The first three bytes are the UTF-8 byte order mark. The \xBF escape ends before the v
    // because v is not a hexadecimal digit.
    const std::string contents = "\xEF\xBB\xBFversion=3\n";
    std::ofstream(file, std::ios::binary) << contents;
    std::string url = "file://" + file.string();
    // A space is not allowed in a URL, so "with bom.txt" is asked for as "with%20bom.txt" and has
    // to be decoded before the file is opened.
    url.replace(url.find(' '), 1, "%20");
    WWW request(url);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_EQ(request.get_error(), "");
    // The raw bytes keep the mark and the text does not: 13 bytes are read, and 10 characters
    // remain in the text.
    EXPECT_EQ(request.get_bytes().size(), contents.size());
    EXPECT_EQ(request.get_text(), "version=3\n");
}

TEST_F(WWWTest, AFileUrlIsDoneWhenMadeAndAMissingFileFailsAtOnce) {
    const std::filesystem::path file = std::filesystem::path(dataFolder->get_path()) / "at once.txt";
    std::ofstream(file, std::ios::binary) << "read in the frame that asked";
    // The upper-case scheme checks that it is matched without regard to case.
    std::string url = "FILE://" + file.string();
    url.replace(url.find(' '), 1, "%20");
    WWW request(url);
    // There is no wait before this check on purpose: the constructor itself must have finished
    // reading the file.
    EXPECT_TRUE(request.get_isDone());
    EXPECT_EQ(request.get_error(), "");
    EXPECT_EQ(request.get_text(), "read in the frame that asked");

    WWW missing("file://" + (std::filesystem::path(dataFolder->get_path()) / "never written.txt").string());
    EXPECT_TRUE(missing.get_isDone());
    EXPECT_NE(missing.get_error(), "");
    EXPECT_TRUE(missing.get_bytes().empty());
}

TEST_F(WWWTest, ProgressRisesWhileTheBodyArrivesAndIsOneWhenDone) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply;
    reply.body = std::string(4000, 'x');
    // The server sends 1000 of the 4000 bytes and then pauses for 600 ms. That leaves a window in
    // which the request has some progress, about a quarter if it counts received bytes, but is not
    // done. The two checks after the first wait must run inside that window.
    reply.stallAfter = 1000;
    reply.stall = std::chrono::milliseconds(600);
    server.Route("/slow", reply);
    server.Start();
    WWW request(server.Url("/slow"));
    ASSERT_TRUE(WaitUntil([&] { return request.get_progress() > 0.0f; }));
    EXPECT_FALSE(request.get_isDone());
    EXPECT_LT(request.get_progress(), 1.0f);
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FLOAT_EQ(request.get_progress(), 1.0f);
    EXPECT_EQ(request.get_bytes().size(), 4000u);
}

TEST_F(WWWTest, DisposingARunningRequestAbortsItPromptly) {
    LoopbackHttpServer server;
    server.Route("/held", LoopbackHttpServer::Reply{});
    server.Hold("/held");
    server.Start();
    WWW request(server.Url("/held"));
    // Waits until the request has reached the server, so that Dispose meets a transfer in flight
    // and not one that has yet to start.
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/held") == 1; }));
    const auto started = Clock::now();
    request.Dispose();
    // The route is still held, so Dispose can only return this soon if it does not wait for the
    // answer.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
    EXPECT_TRUE(request.get_isDone());
    EXPECT_EQ(request.get_error(), "Request aborted");
    // Lets the held answer go before the server is destroyed at the end of the scope.
    server.Release("/held");
}

// A server that goes quiet fails the request once nothing arrived for the
// stall time-out; one that keeps sending, however slowly, is waited for.
TEST_F(WWWTest, AServerThatStopsSendingFailsTheRequestAfterTheStallTimeOut) {
    struct Case {
        const char* path;
        std::chrono::milliseconds delay;
        std::chrono::milliseconds stall;
        bool fails;
    };
    // With the stall time-out of 200 ms used below, a silence of 3000 ms before the answer or in
    // the middle of the body must fail, while a pause of 50 ms after the first 1000 bytes must
    // not.
    const Case cases[] = {
        {"/no-answer", std::chrono::milliseconds(3000), std::chrono::milliseconds(0), true},
        {"/stalled-body", std::chrono::milliseconds(0), std::chrono::milliseconds(3000), true},
        {"/slow-body", std::chrono::milliseconds(0), std::chrono::milliseconds(50), false},
    };
    LoopbackHttpServer server;
    for (const Case& c : cases) {
        LoopbackHttpServer::Reply reply;
        reply.body = std::string(4000, 'x');
        reply.delay = c.delay;
        reply.stall = c.stall;
        reply.stallAfter = 1000;
        server.Route(c.path, reply);
    }
    server.Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = Clock::now();
        WWW request(server.Url(c.path), engine::WWWLimits{.stallTimeout = std::chrono::milliseconds(200)});
        ASSERT_TRUE(WaitDone(request));
        if (c.fails) {
            // The bound lies between the 200 ms time-out and the server's 3000 ms silence, so
            // passing it shows that the time-out ended the request and not the server.
            EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
            EXPECT_NE(request.get_error().find("stalled"), std::string::npos) << request.get_error();
        } else {
            EXPECT_EQ(request.get_error(), "");
            EXPECT_EQ(request.get_bytes().size(), 4000u);
        }
    }
}

// An answer past the request's byte limit fails at once, whether its length
// says so or its bytes just keep coming; one within the limit is read whole.
// Headers past their own limit fail it too.
TEST_F(WWWTest, AnAnswerLargerThanTheByteLimitFailsAndKeepsNoBytes) {
    struct Case {
        const char* path;
        LoopbackHttpServer::Reply reply;
        std::int64_t limit;
        bool fails;
    };
    LoopbackHttpServer::Reply endless;
    endless.endless = true;
    LoopbackHttpServer::Reply endlessClaimingTenGigabytes = endless;
    // This is 10,737,418,240 bytes. The shift is done in std::size_t because the value does not
    // fit a 32-bit int.
    endlessClaimingTenGigabytes.declaredLength = std::size_t{10} << 30;
    LoopbackHttpServer::Reply exact;
    exact.body = std::string(1000, 'x');
    LoopbackHttpServer::Reply oneOver = exact;
    oneOver.body += 'x';
    // These 1001 bytes come without a declared length, so only counting them as they arrive can
    // show that they pass the limit of 1000.
    LoopbackHttpServer::Reply oneOverWithoutLength = oneOver;
    oneOverWithoutLength.omitLength = true;
    // The limit is inclusive: 1000 bytes against a limit of 1000 succeed and 1001 fail. The
    // endless routes use 1 << 20, which is 1,048,576 bytes.
    const Case cases[] = {
        {"/endless", endless, 1 << 20, true},
        {"/endless-declared", endlessClaimingTenGigabytes, 1 << 20, true},
        {"/exact", exact, 1000, false},
        {"/one-over", oneOver, 1000, true},
        {"/one-over-without-length", oneOverWithoutLength, 1000, true},
    };
    LoopbackHttpServer::Reply manyHeaders;
    manyHeaders.body = "short";
    // The values alone come to 300,000 bytes, while the body is only five, so the headers must be
    // what fails the request.
    for (int i = 0; i < 300; ++i) manyHeaders.headers["X-Padding-" + std::to_string(i)] = std::string(1000, 'h');
    LoopbackHttpServer server;
    for (const Case& c : cases) server.Route(c.path, c.reply);
    server.Route("/many-headers", manyHeaders);
    server.Start();
    {
        // No limits are passed here, so the header limit has to apply by default.
        WWW request(server.Url("/many-headers"));
        ASSERT_TRUE(WaitDone(request));
        EXPECT_NE(request.get_error().find("headers are larger"), std::string::npos) << request.get_error();
        EXPECT_TRUE(request.get_bytes().empty());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        WWW request(server.Url(c.path), engine::WWWLimits{.byteLimit = c.limit});
        ASSERT_TRUE(WaitDone(request));
        if (c.fails) {
            EXPECT_NE(request.get_error().find("limit of " + std::to_string(c.limit) + " bytes"), std::string::npos)
                << request.get_error();
            EXPECT_TRUE(request.get_bytes().empty());
        } else {
            EXPECT_EQ(request.get_error(), "");
            EXPECT_EQ(request.get_bytes().size(), 1000u);
        }
    }
}

// The cache keeps nothing of an answer over the limit.
TEST_F(WWWTest, ACachedDownloadOverItsLimitStoresNothing) {
    LoopbackHttpServer::Reply endless;
    endless.endless = true;
    LoopbackHttpServer server;
    server.Route("/big.bundle", endless);
    server.Start();
    const std::string url = server.Url("/big.bundle");
    // The limit is 65,536 bytes and the version is 3. The cache is asked below for the same URL
    // and version, as any other pair would be absent anyway.
    std::shared_ptr<WWW> request = WWW::LoadFromCacheOrDownload(url, 3, {}, {.byteLimit = 64 * 1024});
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_NE(request->get_error().find("limit"), std::string::npos) << request->get_error();
    EXPECT_FALSE(engine::Caching::IsVersionCached(url, 3));
}

// A request's own limits hold whatever the process-wide stall time-out: its
// stall time-out, and the time-out of the whole transfer that ends a server
// trickling a byte at a time.
TEST_F(WWWTest, ARequestEndsWithinItsOwnStallTimeOutAndTimeOut) {
    struct Case {
        const char* path;
        engine::WWWLimits limits;
        const char* errorPart;
    };
    LoopbackHttpServer::Reply silent;
    silent.body = "late";
    silent.delay = std::chrono::milliseconds(4000);
    LoopbackHttpServer::Reply trickle;
    trickle.endless = true;
    trickle.body = "x";
    trickle.interval = std::chrono::milliseconds(20);
    LoopbackHttpServer server;
    server.Route("/silent", silent);
    server.Route("/trickle", trickle);
    server.Start();
    // The trickle sends a byte about every 20 ms, far more often than its stall time-out of 2000
    // ms, so only the 300 ms time-out for the whole transfer can end it. The silent route sends
    // nothing for 4000 ms and must end through its stall time-out of 200 ms.
    const Case cases[] = {
        {"/silent", {.stallTimeout = std::chrono::milliseconds(200)}, "stalled"},
        {"/trickle", {.stallTimeout = std::chrono::milliseconds(2000), .timeout = std::chrono::milliseconds(300)},
         "timed out"},
    };
    // If the process-wide time-out were short, it could end the silent request and hide that the
    // request's own limit was ignored.
    ASSERT_GE(WWW::get_stallTimeout(), std::chrono::milliseconds(4000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto started = Clock::now();
        WWW request(server.Url(c.path), c.limits);
        ASSERT_TRUE(WaitDone(request));
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
        EXPECT_NE(request.get_error().find(c.errorPart), std::string::npos) << request.get_error();
    }
}

TEST_F(WWWTest, APostSendsItsBytesAndHeaders) {
    // A plain httplib server is used because the handler has to look at the body and header it
    // receives.
    httplib::Server server;
    std::string seenBody;
    std::string seenHeader;
    server.Post("/echo", [&](const httplib::Request& request, httplib::Response& response) {
        seenBody = request.body;
        seenHeader = request.get_header_value("X-Token");
        response.set_content("got " + std::to_string(request.body.size()), "text/plain");
    });
    // Binding before the thread starts makes the port known here, in time to build the URL.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    {
        const std::string payload = "a=1&b=2";
        WWW request("http://127.0.0.1:" + std::to_string(port) + "/echo",
                    std::vector<std::uint8_t>(payload.begin(), payload.end()), {{"X-Token", "abc"}});
        // This must not be an ASSERT: that would return from the test and skip stop and join, and
        // destroying a thread that is still joinable ends the process.
        EXPECT_TRUE(WaitDone(request));
        EXPECT_EQ(request.get_error(), "");
        EXPECT_EQ(request.get_text(), "got 7");
    }
    server.stop();
    serving.join();
    // The handler writes these strings on the server's thread, so they are read only after the
    // join.
    EXPECT_EQ(seenBody, "a=1&b=2");
    EXPECT_EQ(seenHeader, "abc");
}

// Waits for a request in a coroutine and records what it saw on resuming.
class Fetcher : public engine::MonoBehaviour {
public:
    std::shared_ptr<WWW> request;
    bool resumed = false;
    bool doneOnResume = false;
    std::string text;

    // The URL is taken by value so that the coroutine frame owns a copy. A reference to the
    // caller's temporary string would dangle if it were used after the coroutine first suspends.
    engine::IEnumerator Fetch(std::string url) {
        request = std::make_shared<WWW>(url);
        co_yield request;
        resumed = true;
        // The state is recorded inside the coroutine, at the moment it resumes, because by the
        // time the test looks the request could have finished anyway.
        doneOnResume = request->get_isDone();
        text = request->get_text();
    }
};

TEST_F(WWWTest, ACoroutineYieldingARequestResumesOnceItIsDone) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply;
    reply.body = "payload";
    // The delay keeps the request unfinished over the single Step below, so the coroutine can be
    // seen still waiting.
    reply.delay = std::chrono::milliseconds(100);
    server.Route("/data", reply);
    server.Start();
    auto* fetcher = engine::GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartCoroutine(fetcher->Fetch(server.Url("/data")));
    Step();
    EXPECT_FALSE(fetcher->resumed);
    ASSERT_TRUE(WaitUntil([&] {
        // Steps the engine on every poll, since the coroutine is resumed by the engine's frames
        // and not by the request finishing.
        Step();
        return fetcher->resumed;
    }));
    EXPECT_TRUE(fetcher->doneOnResume);
    EXPECT_EQ(fetcher->text, "payload");
}

}  // namespace
