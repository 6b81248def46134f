/*
 * Exercises HTTP downloads and entity tag queries against a loopback server whose replies can be
 * delayed, cut off, held or made endless. A request runs in the background once Download or
 * QueryEntityTag has accepted it; the tests wait until it is idle and then read its error, tag,
 * progress and file. A transient failure is repeated up to the retry allowance, other failures end
 * at once, and a failed or cancelled download leaves no file. All requests share a gate that lets
 * two attempts through at a time. The last tests cover URL handling and request signing, which use
 * static configuration that must be put back.
 */
#include "services/HttpRequest.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/LoopbackHttpServer.h"
#include "common/ManualTrustedClock.h"
#include "common/TempDataFolder.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"
#include "services/WebException.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using game::HttpRequest;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

// An answer as the content server gives it.
Reply FromContentServer(std::string body, std::string etag = "") {
    Reply reply;
    reply.body = std::move(body);
    // A request refuses an answer that does not carry this server name, so replies built without
    // it fail.
    reply.headers["Server"] = HttpRequest::kExpectedServer;
    // An empty tag means that the header is left out, not sent empty.
    if (!etag.empty()) reply.headers["ETag"] = etag;
    return reply;
}

// Gives the same text for the same size, so a test can build the expected body again instead of
// keeping it. The i / 13 term shifts the letters every 13 bytes, which lengthens the repeat: index
// 1 is 'h', index 13 is (91 + 1) % 26 = 14, so 'o'.
std::string Pattern(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return text;
}

// A file that does not exist reads as an empty string, so the tests check existence separately
// where that matters.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Polls until the request is idle; false after the deadline.
bool WaitIdle(const HttpRequest& request, std::chrono::milliseconds deadline = 5000ms) {
    // The steady clock is not affected by changes to the system time. The state is tested before
    // the deadline, so a request that is already idle succeeds whatever the deadline.
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (request.get_IsBusy()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Serves conditions that being idle does not cover, such as a completion callback that has run or
// a request that has reached the server.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds deadline = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Each test gets its own folder and server. Requests are locals of the test body, so they are
// destroyed before the server and the folder they use.
class HttpRequestTest : public ::testing::Test {
protected:
    [[nodiscard]] std::string Target(const std::string& name) const { return folder.get_path() + "/" + name; }
    // A loopback port that was just closed: connecting to it fails.
    [[nodiscard]] static int ClosedPort() {
        // The port number is copied out before the probe is destroyed, and its destruction closes
        // the port.
        LoopbackHttpServer probe;
        probe.Start();
        return probe.get_Port();
    }

    TempDataFolder folder;
    LoopbackHttpServer server;
};

// downloads ----------------------------------------------------------------

TEST_F(HttpRequestTest, DownloadWritesEveryDeclaredByteAndReportsProgressToTheEnd) {
    const std::string body = Pattern(500000);
    server.Route("/files/a.bin", FromContentServer(body, "\"v1\""));
    server.Route("/old/a.bin", LoopbackHttpServer::Redirect("/files/a.bin"));
    server.Start();

    for (const char* path : {"/files/a.bin", "/old/a.bin"}) {
        SCOPED_TRACE(path);
        // The hold has to be in place before the download starts; otherwise the answer could
        // arrive before the busy check below.
        server.Hold("/files/a.bin");
        HttpRequest request;
        // The progress callback runs on another thread than the test, so the vector needs a lock.
        std::mutex mutex;
        std::vector<int> percentages;
        std::atomic<int> completions{0};
        // Starts as true, so the check for false passes only if the completion callback really
        // stored its argument.
        std::atomic<bool> cancelled{true};
        request.Download(
            server.Url(path), Target("a.bin"),
            [&](const game::BackgroundWorker::RunWorkerCompletedEventArgs& args) {
                cancelled = args.cancelled;
                ++completions;
            },
            [&](int percentage) {
                std::lock_guard lock(mutex);
                percentages.push_back(percentage);
            },
            2000);
        // held by the server, so the request is certainly still running
        EXPECT_TRUE(request.get_IsBusy());
        server.Release("/files/a.bin");
        ASSERT_TRUE(WaitIdle(request));
        // The callbacks refer to locals of this loop pass, and the completion may arrive after the
        // request has turned idle. Going on without this wait would risk reading the results too
        // early.
        ASSERT_TRUE(WaitFor([&] { return completions.load() == 1; }));

        EXPECT_EQ(request.get_Error(), "");
        EXPECT_EQ(ReadFile(Target("a.bin")), body);
        EXPECT_EQ(request.get_ContentLength(), 500000);
        EXPECT_EQ(request.get_EntityTag(), "v1");
        EXPECT_FLOAT_EQ(request.get_Progress(), 1.0f);
        EXPECT_FALSE(cancelled.load());
        // For 500000 bytes the bound below is (500000 + 1023) / 1024, so 489 reports.
        std::lock_guard lock(mutex);
        // One report per copied block of at most 1024 bytes, repeated percentages included.
        EXPECT_GE(percentages.size(), (body.size() + 1023) / 1024);
        EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
        EXPECT_EQ(percentages.back(), 100);
    }
    // One request came directly and one through the redirect from the old path.
    EXPECT_EQ(server.RequestCount("/files/a.bin"), 2);
    EXPECT_EQ(server.LastMethod("/files/a.bin"), "GET");
}

// A response that does not carry its whole declared body is a failure, never
// an empty or partial file reported as success, and never an endless wait.
TEST_F(HttpRequestTest, AnIncompleteResponseFailsTheDownloadAndLeavesNoFile) {
    struct Case {
        const char* name;
        Reply reply;
        // Matched as a part of the error, since the full text also names the URL.
        const char* errorPart;
        int requests;  // a cut-off body is a closed connection: retried
    };
    Reply missingLength = FromContentServer(Pattern(3000));
    // The body is sent in full here, but without a declared length nothing shows that it is
    // complete.
    missingLength.omitLength = true;
    Reply truncated = FromContentServer(Pattern(3000));
    // 3000 bytes are declared and the connection closes after 1000 of them.
    truncated.closeAfter = 1000;
    Reply truncatedAtOnce = FromContentServer(Pattern(3000));
    truncatedAtOnce.closeAfter = 0;
    const Case cases[] = {
        {"missing length", missingLength, "DownloadThe response declared no content length", 1},
        {"truncated body", truncated, "Download - ConnectionClosed - The response ended", 4},
        {"truncated before the body", truncatedAtOnce, "Download - ConnectionClosed - The response ended", 4},
    };
    for (const Case& c : cases) server.Route(std::string("/") + c.name, c.reply);
    server.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        // Three retries make up to four requests. The two replies that are cut off use all of
        // them, while a missing length is final after the first.
        request.set_Retries(3);
        request.Download(server.Url(std::string("/") + c.name), Target("part.bin"), 2000);
        ASSERT_TRUE(WaitIdle(request));
        EXPECT_NE(request.get_Error().find(c.errorPart), std::string::npos) << request.get_Error();
        EXPECT_NE(request.get_Error().find("Download"), std::string::npos);
        // Both later cases have a file under way when they fail, and all cases share one target,
        // so a remnant of any of them would show here.
        EXPECT_FALSE(fs::exists(Target("part.bin")));
        EXPECT_EQ(server.RequestCount(std::string("/") + c.name), c.requests);
    }
}

// A download declaring more than the request's limit fails before a byte is
// written and is not retried; one of exactly the limit is written whole.
TEST_F(HttpRequestTest, ADownloadDeclaringMoreThanItsLimitFailsWithoutAFileOrRetry) {
    struct Case {
        const char* name;
        Reply reply;
        std::int64_t limit;
        bool fails;
    };
    Reply endless = FromContentServer("");
    endless.endless = true;
    // The shift is done in std::size_t because 10 << 30 does not fit into a 32-bit int.
    endless.declaredLength = std::size_t{10} << 30;
    const Case cases[] = {
        {"ten gigabytes under the default limit", endless, HttpRequest::kDefaultMaxBytes, true},
        {"one byte over", FromContentServer(Pattern(3001)), 3000, true},
        {"exactly the limit", FromContentServer(Pattern(3000)), 3000, false},
    };
    for (const Case& c : cases) server.Route(std::string("/") + c.name, c.reply);
    server.Start();
    EXPECT_EQ(HttpRequest().get_MaxBytes(), HttpRequest::kDefaultMaxBytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        // Retries are allowed, so the single request counted below shows that exceeding the limit
        // is not treated as transient.
        request.set_Retries(3);
        // The limit is inclusive: a declared length of 3000 passes a limit of 3000, and 3001 fails
        // it.
        request.set_MaxBytes(c.limit);
        request.Download(server.Url(std::string("/") + c.name), Target("big.bin"), 2000);
        ASSERT_TRUE(WaitIdle(request));
        EXPECT_EQ(server.RequestCount(std::string("/") + c.name), 1);
        if (c.fails) {
            EXPECT_NE(request.get_Error().find("MessageLengthLimitExceeded"), std::string::npos) << request.get_Error();
            EXPECT_NE(request.get_Error().find("limit of " + std::to_string(c.limit)), std::string::npos);
            EXPECT_FALSE(fs::exists(Target("big.bin")));
        } else {
            EXPECT_EQ(request.get_Error(), "");
            EXPECT_EQ(ReadFile(Target("big.bin")), Pattern(3000));
        }
    }
}

// A text answer or a header block past its limit fails the exchange instead of
// growing without end.
TEST_F(HttpRequestTest, AnEndlessTextAnswerOrHeaderBlockFailsTheExchange) {
    // Neither reply names the content server; the failure expected from both is the length limit.
    Reply endless;
    endless.endless = true;
    Reply manyHeaders;
    manyHeaders.body = "short";
    // 300 headers of 1000 characters make more than 300000 bytes of header block, while the body
    // stays tiny.
    for (int i = 0; i < 300; ++i) manyHeaders.headers["X-Padding-" + std::to_string(i)] = std::string(1000, 'h');
    server.Route("/endless", endless);
    server.Route("/headers", manyHeaders);
    server.Start();
    for (const char* path : {"/endless", "/headers"}) {
        SCOPED_TRACE(path);
        HttpRequest::PreparedRequest request;
        request.url = server.Url(path);
        request.method = "GET";
        // Only a WebException is caught. Any other exception leaves the test body and is reported
        // by the test framework as a failure.
        try {
            (void)HttpRequest::SendText(request);
            ADD_FAILURE() << "the answer was taken";
        } catch (const game::WebException& failure) {
            EXPECT_EQ(failure.get_Status(), game::WebExceptionStatus::MessageLengthLimitExceeded) << failure.what();
        }
    }
}

// The connection closing mid-body is transient: a retry starts the file afresh.
TEST_F(HttpRequestTest, ABodyCutOffMidTransferIsRetriedIntoAWholeFile) {
    const std::string body = Pattern(3000);
    server.Route("/cut", [body](const httplib::Request&, int number) {
        // The handler works on its own copy of the body, and its request number starts at 1, so
        // only the first answer is cut off.
        Reply reply = FromContentServer(body);
        if (number == 1) reply.closeAfter = 1000;
        return reply;
    });
    server.Start();
    HttpRequest request;
    request.set_Retries(1);
    request.Download(server.Url("/cut"), Target("cut.bin"), 2000);
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(server.RequestCount("/cut"), 2);
    // Had the 1000 bytes of the first attempt been kept, the file would be 4000 bytes long and
    // would not match.
    EXPECT_EQ(ReadFile(Target("cut.bin")), body);
}

TEST_F(HttpRequestTest, AnEmptyDeclaredBodyIsAnEmptyFile) {
    server.Route("/empty", FromContentServer(""));
    server.Start();
    HttpRequest request;
    request.Download(server.Url("/empty"), Target("empty.bin"));
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
    // A declared length of zero is a valid answer, unlike a missing length, which fails the
    // download.
    EXPECT_EQ(request.get_ContentLength(), 0);
    // Reading the file would give an empty string even if it were missing, so existence and size
    // are checked directly.
    ASSERT_TRUE(fs::exists(Target("empty.bin")));
    EXPECT_EQ(fs::file_size(Target("empty.bin")), 0u);
}

TEST_F(HttpRequestTest, ErrorStatusesAndForeignServersFailAtOnceWithoutRetry) {
    struct Case {
        const char* path;
        Reply reply;
        const char* errorPart;
    };
    Reply notFound = FromContentServer("missing");
    notFound.status = 404;
    Reply serverError = FromContentServer("oops");
    serverError.status = 500;
    Reply notModified = FromContentServer("");
    // The requests here ask for nothing conditional, so "not modified" brings no usable body and
    // counts as a failure.
    notModified.status = 304;
    Reply foreign = FromContentServer("body");
    foreign.headers["Server"] = "nginx";
    Reply anonymous = FromContentServer("body");
    // A missing server name is reported like a foreign one, with empty quotes in the message.
    anonymous.headers.erase("Server");
    const Case cases[] = {
        {"/not-found", notFound, "ProtocolError - Not Found"},
        {"/server-error", serverError, "ProtocolError - Internal Server Error"},
        {"/not-modified", notModified, "ProtocolError - Not Modified"},
        {"/foreign", foreign, "UnknownError - Unexpected server \"nginx\""},
        {"/anonymous", anonymous, "UnknownError - Unexpected server \"\""},
    };
    for (const Case& c : cases) server.Route(c.path, c.reply);
    server.Start();

    for (const Case& c : cases) {
        for (bool query : {false, true}) {
            SCOPED_TRACE(std::string(c.path) + (query ? " query" : " download"));
            HttpRequest request;
            // Unlimited retries make the check strict: an error wrongly taken for transient would
            // be repeated until the wait runs out.
            request.set_Retries(-1);
            // Each path is requested twice, by a download and by a query, so the count is compared
            // with its value before this request.
            const int before = server.RequestCount(c.path);
            if (query) request.QueryEntityTag(server.Url(c.path), 2000);
            else request.Download(server.Url(c.path), Target("x.bin"), 2000);
            ASSERT_TRUE(WaitIdle(request));
            EXPECT_NE(request.get_Error().find(c.errorPart), std::string::npos) << request.get_Error();
            EXPECT_NE(request.get_Error().find(server.Url(c.path)), std::string::npos);
            EXPECT_EQ(server.RequestCount(c.path), before + 1);
            EXPECT_FALSE(fs::exists(Target("x.bin")));
        }
    }
}

// entity tags ------------------------------------------------------------------

TEST_F(HttpRequestTest, EntityTagQueryAsksForHeadersOnlyAndStripsQuotes) {
    struct Case {
        const char* path;
        const char* header;  // nullptr: no ETag header
        const char* expected;
    };
    const Case cases[] = {
        {"/quoted", "\"9b2cf535f27731c974343645a3985328\"", "9b2cf535f27731c974343645a3985328"},
        {"/weak", "W/\"v2\"", "W/v2"},
        {"/bare", "v3", "v3"},
        {"/none", nullptr, ""},
    };
    // A null header becomes an empty tag, for which the reply has no ETag header.
    for (const Case& c : cases) server.Route(c.path, FromContentServer(Pattern(100), c.header ? c.header : ""));
    server.Start();

    // Reuse matters for the last case: the tag "v3" of the query before must be cleared when an
    // answer carries no tag. In the weak tag only the quotes go, so W/"v2" becomes W/v2.
    HttpRequest request;  // one object, reused
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        request.QueryEntityTag(server.Url(c.path), 2000);
        ASSERT_TRUE(WaitIdle(request));
        EXPECT_EQ(request.get_Error(), "");
        EXPECT_EQ(request.get_EntityTag(), c.expected);
        EXPECT_EQ(server.LastMethod(c.path), "HEAD");
    }
}

TEST_F(HttpRequestTest, EntityTagOfAQueryMatchesTheDownloadAndTheServerHonoursIt) {
    Reply reply = FromContentServer(Pattern(4000), "\"rev-7\"");
    // Makes the server compare the If-None-Match header with its tag and answer 304 if they agree.
    reply.honourIfNoneMatch = true;
    server.Route("/files/data.xml", reply);
    server.Start();

    HttpRequest request;
    request.QueryEntityTag(server.Url("/files/data.xml"), 2000);
    ASSERT_TRUE(WaitIdle(request));
    const std::string queried = request.get_EntityTag();
    request.Download(server.Url("/files/data.xml"), Target("data.xml"), 2000);
    EXPECT_EQ(request.get_EntityTag(), "");  // cleared as the download starts
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(queried, "rev-7");
    EXPECT_EQ(request.get_EntityTag(), queried);

    // The tag, sent back quoted, is what the server answers "not modified" to.
    httplib::Client client("127.0.0.1", server.get_Port());
    // The stripped tag needs its quotes back, because the server's own tag is the quoted form.
    const auto answer = client.Get("/files/data.xml", {{"If-None-Match", "\"" + queried + "\""}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 304);
}

// retries, time-outs and the gate ---------------------------------------------

TEST_F(HttpRequestTest, TimeOutsAreRetriedUpToTheAllowance) {
    struct Case {
        const char* path;
        int retries;
        int slowAnswers;  // the first answers come after the time-out
        bool succeeds;
        int requests;
    };
    const Case cases[] = {
        {"/no-retry", 0, 1, false, 1},
        {"/two-retries", 2, 2, true, 3},
        {"/unlimited", -1, 3, true, 4},
        {"/too-few", 1, 3, false, 2},
    };
    const std::string body = Pattern(2000);
    for (const Case& c : cases) {
        // The lambda copies the body and the number of slow answers, since the server calls it
        // later on a thread of its own.
        server.Route(c.path, [body, slow = c.slowAnswers](const httplib::Request&, int number) {
            Reply reply = FromContentServer(body);
            // The 600 ms delay lies far beyond the 80 ms time-out used below, so a slow answer
            // cannot slip through.
            if (number <= slow) reply.delay = 600ms;
            return reply;
        });
    }
    server.Start();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request;
        request.set_Retries(c.retries);
        request.Download(server.Url(c.path), Target("r.bin"), 80);
        ASSERT_TRUE(WaitIdle(request));
        // Attempts stop at the first prompt answer or when the allowance is used up. Two slow
        // answers with two retries give 3 requests and success; three slow answers with one retry
        // give 2 requests and a time-out.
        EXPECT_EQ(server.RequestCount(c.path), c.requests);
        if (c.succeeds) {
            EXPECT_EQ(request.get_Error(), "");
            EXPECT_EQ(ReadFile(Target("r.bin")), body);
        } else {
            EXPECT_NE(request.get_Error().find("Download - Timeout"), std::string::npos) << request.get_Error();
            EXPECT_FALSE(fs::exists(Target("r.bin")));
        }
        // All cases write to the same path, so a file left by a success would break the check for
        // no file in the failing case after it. Removing a file that does not exist is no error.
        fs::remove(Target("r.bin"));
    }
}

TEST_F(HttpRequestTest, TimeOutCoversTheAnswerAndEveryStalledRead) {
    Reply slowHeaders = FromContentServer(Pattern(5000));
    slowHeaders.delay = 1500ms;
    Reply stalledBody = FromContentServer(Pattern(5000));
    stalledBody.stall = 1500ms;
    // The headers and the first 1000 bytes arrive in time, so only a time-out that also covers
    // reads of the body can end this download early.
    stalledBody.stallAfter = 1000;
    server.Route("/slow-headers", slowHeaders);
    server.Route("/stalled-body", stalledBody);
    server.Start();

    for (const char* path : {"/slow-headers", "/stalled-body"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        const auto start = std::chrono::steady_clock::now();
        request.Download(server.Url(path), Target("t.bin"), 150);
        ASSERT_TRUE(WaitIdle(request));
        // The server pauses for 1500 ms, so finishing within a second shows that the 150 ms
        // time-out ended the wait and not the server.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
        EXPECT_NE(request.get_Error().find("Download - Timeout"), std::string::npos) << request.get_Error();
        EXPECT_FALSE(fs::exists(Target("t.bin")));
    }
}

TEST_F(HttpRequestTest, AConnectFailureIsRetriedThenReported) {
    // Nothing listens on this port any more, so connecting fails at once without leaving the
    // machine.
    const int closedPort = ClosedPort();
    HttpRequest request;
    request.set_Retries(2);
    request.Download("http://127.0.0.1:" + std::to_string(closedPort) + "/x", Target("c.bin"), 500);
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_NE(request.get_Error().find("Download - ConnectFailure"), std::string::npos) << request.get_Error();
}

TEST_F(HttpRequestTest, CancelEndsUnlimitedRetriesWithoutAnError) {
    const int closedPort = ClosedPort();
    HttpRequest request;
    request.set_Retries(-1);
    request.Download("http://127.0.0.1:" + std::to_string(closedPort) + "/x", Target("c.bin"), 200);
    // Gives the request time to fail and start again. If it gave up after some failures, it would
    // be idle by the check below.
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(request.get_IsBusy()) << "transient failures are retried without limit";
    request.Cancel();
    ASSERT_TRUE(WaitIdle(request, 2000ms));
    // The attempts before the cancellation all failed, yet their failure is not left behind as the
    // request's error.
    EXPECT_EQ(request.get_Error(), "");
}

TEST_F(HttpRequestTest, AtMostTwoAttemptsRunAtOnceAcrossAllRequests) {
    const std::string body = Pattern(1000);
    server.Route("/held", FromContentServer(body));
    // Held answers keep their attempts open, so the number of requests seen by the server equals
    // the number let through the gate.
    server.Hold("/held");
    server.Start();

    std::vector<std::unique_ptr<HttpRequest>> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(std::make_unique<HttpRequest>());
        requests.back()->Download(server.Url("/held"), Target("g" + std::to_string(i) + ".bin"));
    }
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("/held") == 2; }));
    // Allows time for a third request to arrive if the gate let it through; the count by itself
    // would only show that two were the first to get there.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(server.RequestCount("/held"), 2);  // the third waits at the gate
    for (const auto& request : requests) EXPECT_TRUE(request->get_IsBusy());

    server.Release("/held");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(WaitIdle(*requests[i]));
        EXPECT_EQ(requests[i]->get_Error(), "");
        EXPECT_EQ(ReadFile(Target("g" + std::to_string(i) + ".bin")), body);
    }
    EXPECT_EQ(server.RequestCount("/held"), 3);
    // The highest number of requests the server handled at once, which also covers the time after
    // the release, when the third one gets its turn.
    EXPECT_EQ(server.get_MaxInFlight(), 2);
}

// cancellation ---------------------------------------------------------------

TEST_F(HttpRequestTest, CancelEndsAReadingDownloadWithoutAnErrorOrAFile) {
    Reply stalled = FromContentServer(Pattern(20000));
    stalled.stall = 3000ms;
    // The download reads 4000 of 20000 bytes and then blocks on the stalled connection, which is
    // where the cancellation has to reach it.
    stalled.stallAfter = 4000;
    server.Route("/stalled", stalled);
    server.Start();

    HttpRequest request;
    std::atomic<bool> cancelled{false};
    request.Download(
        server.Url("/stalled"), Target("s.bin"),
        [&](const game::BackgroundWorker::RunWorkerCompletedEventArgs& args) { cancelled = args.cancelled; }, {},
        5000);
    ASSERT_TRUE(WaitFor([&] { return request.get_Progress() > 0.0f; }));
    const auto start = std::chrono::steady_clock::now();
    request.Cancel();
    // Progress drops to zero as part of the Cancel call itself and not only when the worker has
    // stopped.
    EXPECT_EQ(request.get_Progress(), 0.0f);
    ASSERT_TRUE(WaitIdle(request));
    // Less than both the 3 second stall and the 5 second time-out, so the cancellation must have
    // interrupted the blocked read.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    EXPECT_EQ(request.get_Error(), "");
    // The completion callback may run after the request has turned idle, so its result is waited
    // for.
    EXPECT_TRUE(WaitFor([&] { return cancelled.load(); }));
    EXPECT_FALSE(fs::exists(Target("s.bin")));
}

TEST_F(HttpRequestTest, CancelReachesARequestWaitingAtTheGate) {
    server.Route("/held", FromContentServer(Pattern(100)));
    server.Hold("/held");
    server.Start();
    HttpRequest first;
    HttpRequest second;
    HttpRequest waiting;
    first.Download(server.Url("/held"), Target("1.bin"));
    second.Download(server.Url("/held"), Target("2.bin"));
    // Both places at the gate must be taken before the third request starts, or it would go
    // straight to the server.
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("/held") == 2; }));
    waiting.QueryEntityTag(server.Url("/held"), 5000);

    waiting.Cancel();
    // The deadline of 1000 ms is shorter than the query's time-out of 5000 ms, so a pass cannot
    // come from the query timing out.
    ASSERT_TRUE(WaitIdle(waiting, 1000ms));
    EXPECT_EQ(waiting.get_Error(), "");
    server.Release("/held");
    ASSERT_TRUE(WaitIdle(first));
    ASSERT_TRUE(WaitIdle(second));
    // The count stays at 2 after the release, so the cancelled query never reached the server.
    EXPECT_EQ(server.RequestCount("/held"), 2);
}

// starting -----------------------------------------------------------------------

TEST_F(HttpRequestTest, StartingWhileBusyOnlySetsTheBusyMessage) {
    server.Route("/held", FromContentServer(Pattern(500), "\"t\""));
    server.Route("/other", FromContentServer(Pattern(10)));
    server.Hold("/held");
    server.Start();

    HttpRequest request;
    // An empty URL is refused with false and does not make the request busy.
    EXPECT_FALSE(request.Download("", Target("none.bin")));
    EXPECT_FALSE(request.QueryEntityTag("", 1000));
    EXPECT_FALSE(request.get_IsBusy());
    EXPECT_TRUE(request.Download(server.Url("/held"), Target("held.bin")));
    // Makes sure that the first download is really under way before the others are tried.
    ASSERT_TRUE(WaitFor([&] { return server.RequestCount("/held") == 1; }));
    EXPECT_FALSE(request.QueryEntityTag(server.Url("/other"), 1000));
    EXPECT_EQ(request.get_Error(), HttpRequest::kBusyMessage);
    EXPECT_FALSE(request.Download(server.Url("/other"), Target("other.bin")));
    // The refused download must not overwrite the state of the running one, whose worker still
    // needs its own target path.
    EXPECT_EQ(request.get_RequestState().destinationPath, Target("held.bin"));

    server.Release("/held");
    ASSERT_TRUE(WaitIdle(request));
    // The refused calls are dropped, not queued: nothing is sent for them even after the first
    // download has ended.
    EXPECT_EQ(server.RequestCount("/other"), 0);
    EXPECT_EQ(ReadFile(Target("held.bin")), Pattern(500));
    // A download that succeeds sets no error: the busy message stays until the next start.
    EXPECT_EQ(request.get_Error(), HttpRequest::kBusyMessage);
    EXPECT_TRUE(request.Download(server.Url("/other"), Target("other.bin")));
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_TRUE(request.QueryEntityTag(server.Url("/other"), 1000));
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
}

TEST_F(HttpRequestTest, EveryOperationGetsAFreshCacheBusterUnlessTheUrlHasOne) {
    server.Route("/c", FromContentServer(Pattern(10)));
    server.Start();
    HttpRequest request;
    std::vector<std::string> targets;
    // The first two URLs are the same, so any difference between their targets comes from the
    // added number. The third already carries the marker and must be sent as it stands.
    for (const std::string& url : {server.Url("/c"), server.Url("/c"), server.Url("/c?__cb=42")}) {
        request.Download(url, Target("c.bin"));
        ASSERT_TRUE(WaitIdle(request));
        ASSERT_EQ(request.get_Error(), "");
        // The target includes the query part, which the route itself does not.
        targets.push_back(server.LastTarget("/c"));
    }
    EXPECT_TRUE(targets[0].starts_with("/c?__cb="));
    EXPECT_TRUE(targets[1].starts_with("/c?__cb="));
    EXPECT_NE(targets[0], targets[1]);
    EXPECT_EQ(targets[2], "/c?__cb=42");
}

// helpers ------------------------------------------------------------------------

TEST(HttpRequestHelpers, AddCacheBusterAppendsTheMarkerAndANumber) {
    HttpRequest request;
    // A generator with a fixed seed gives the same numbers in each run.
    request.set_Random(std::make_shared<std::mt19937>(7));
    struct Case {
        const char* url;
        const char* prefix;  // nullptr: unchanged
    };
    const Case cases[] = {
        {"", nullptr},
        {"http://h/a.bin", "http://h/a.bin?__cb="},
        {"http://h/a.bin?lang=en", "http://h/a.bin?lang=en&__cb="},
        {"http://h/a.bin?__cb=5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string busted = request.AddCacheBuster(c.url);
        if (c.prefix == nullptr) {
            // An empty URL and one that already has the marker come back unchanged.
            EXPECT_EQ(busted, c.url);
            continue;
        }
        ASSERT_TRUE(busted.starts_with(c.prefix)) << busted;
        // What follows the prefix must be the number alone. The prefix also settles the separator:
        // '?' for a URL without a query, '&' for one that has a query already.
        const std::string number = busted.substr(std::string(c.prefix).size());
        ASSERT_FALSE(number.empty());
        EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    }
}

TEST(HttpRequestHelpers, NormalizeUrlEscapesOnlyMalformedUrls) {
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/a%20b.bin?x=1&y=2#top", "http://h/a%20b.bin?x=1&y=2#top"},
        {"files/relative.bin", "files/relative.bin"},
        {"http://h/a b.bin", "http://h/a%20b.bin"},
        {"http://h/\xC3\xA4.bin", "http://h/%C3%A4.bin"},
        {"http://h/50%", "http://h/50%25"},
        {"http://h/{x}", "http://h/%7Bx%7D"},
    };
    // A URL that is well formed, relative ones included, is returned as it is, so "%20" does not
    // turn into "%2520". In the others each offending byte is escaped by itself: the two UTF-8
    // bytes of one letter become "%C3%A4", and a percent sign without digits becomes "%25".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpRequest::NormalizeUrl(c.url), c.expected);
    }
}

TEST(HttpRequestHelpers, OnlyTransientWebFailuresAreRetryable) {
    using game::WebExceptionStatus;
    for (int value = 0; value <= 17; ++value) {
        const auto status = static_cast<WebExceptionStatus>(value);
        SCOPED_TRACE(game::WebExceptionStatusName(status));
        // The retryable statuses are listed by number, so renumbering the enumeration changes what
        // this test expects.
        const bool expected = value == 1 || value == 2 || value == 8 || value == 14 || value == 15;
        EXPECT_EQ(HttpRequest::IsRetryable(game::WebException(status, "x")), expected);
    }
    // An exception that is not a web failure, such as one from the disk, is never repeated.
    EXPECT_FALSE(HttpRequest::IsRetryable(engine::IOException("disk")));
}

TEST(HttpRequestHelpers, SignIsBase64OfTheHmacSha1KeyedWithTheSecret) {
    // The published example of the storage service's request authentication.
    HttpRequest request;
    // The text is signed exactly as given, so its blank lines count. The 20-byte SHA-1 digest
    // becomes 28 characters of Base64, the last of them padding.
    request.set_Secret("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
    EXPECT_EQ(request.Sign("GET\n\n\nTue, 27 Mar 2007 19:36:42 +0000\n/johnsmith/photos/puppy.jpg"),
              "bWq2s1WEIj+Ydj0vQ697zp+IXMU=");
}

TEST(HttpRequestHelpers, CreateSignedRequestSignsOnlyWithAnAccessKey) {
    ManualTrustedClock clock;
    // The date header of a signed request comes from this clock, so fixing it makes both the date
    // and the signature predictable.
    clock.Sync(ManualTrustedClock::Noon());
    HttpRequest request;
    request.set_Secret("test-secret");

    // The secret is set but the key id is not, which must leave the request without any signature
    // headers. A time-out of -1 stands for the default, while the 900 of the signed request is
    // kept.
    const auto unsigned_ = request.CreateSignedRequest("http://h/files/a.bin", "HEAD", "", {}, "files/a.bin", -1, -1);
    EXPECT_EQ(unsigned_.method, "HEAD");
    EXPECT_EQ(unsigned_.timeoutMs, HttpRequest::kDefaultTimeoutMs);
    EXPECT_TRUE(unsigned_.headers.empty());

    request.set_AccessKeyId("AKIDTEST");
    const auto signed_ = request.CreateSignedRequest("http://h/files/a.bin", "HEAD", "", {}, "files/a.bin", -1, 900);
    EXPECT_EQ(signed_.timeoutMs, 900);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"x-amz-date", "Sat, 14 Mar 2026 12:00:00 GMT"},
        // Known answer for "HEAD\n\n\n\nx-amz-date:<date>\n/marksman-content/files/a.bin".
        {"Authorization", "AWS AKIDTEST:hbt42JyxhmLfj33xSIppLOW6lAg="},
    };
    // The headers are compared as an ordered list, so the date has to come before the
    // authorization.
    EXPECT_EQ(signed_.headers, expected);
}

// Works out the expected signature with OpenSSL directly, so that the tests do not check Sign
// against itself.
std::string HmacBase64(const std::string& key, const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &size);
    // 20 digest bytes encode to 28 characters, and EVP_EncodeBlock adds a terminating zero, so 64
    // bytes are enough and the result can be returned as a C string.
    unsigned char out[64] = {};
    EVP_EncodeBlock(out, digest, static_cast<int>(size));
    return reinterpret_cast<const char*>(out);
}

TEST_F(HttpRequestTest, ConfiguredCredentialsSignTheQueryAndStayOutOfItsText) {
    const std::string keyId = "AKIDCONFIGURED";
    const std::string secret = "configured-secret/with+chars";
    // Content and cached keys from earlier tests are dropped before the new configuration goes in;
    // otherwise old credentials could be read.
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    game::ContentStore::InitializeWith(
        {{"Content", "<Configuration><Entry name=\"ContentServer.AccessKeyId\">" + keyId +
                         "</Entry><Entry name=\"ContentServer.Secret\">" + secret + "</Entry></Configuration>"}});
    server.Route("/files/a.bin", FromContentServer(Pattern(10), "\"s\""));
    server.Start();
    // The signed resource is the part of the URL below this root, so the root must point at the
    // loopback server before the query is made.
    game::FileLocations::set_ContentServerUrl(server.Url("/"));

    HttpRequest request;
    EXPECT_TRUE(request.UseConfiguredCredentials());
    request.QueryEntityTag(server.Url("/files/a.bin"), 2000);
    // Taken right after the start; the text is taken again once the request has finished, and both
    // versions must be free of the credentials.
    const std::string busyText = request.ToString();
    ASSERT_TRUE(WaitIdle(request));
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(request.get_EntityTag(), "s");

    const httplib::Headers headers = server.LastHeaders("/files/a.bin");
    // The lookups below dereference the iterators they find, so the headers must be known to
    // exist. Exactly one of each also rules out a header added twice.
    ASSERT_EQ(headers.count("x-amz-date"), 1u);
    ASSERT_EQ(headers.count("Authorization"), 1u);
    // The signature covers the date that was sent, so the expected value is built from the
    // received header and not from a fixed time.
    const std::string date = headers.find("x-amz-date")->second;
    // The cache-buster query is no part of the signed resource.
    const std::string toSign = "HEAD\n\n\n\nx-amz-date:" + date + "\n/" + game::FileLocations::get_ContentBucket() +
                               "/files/a.bin";
    EXPECT_EQ(headers.find("Authorization")->second, "AWS " + keyId + ":" + HmacBase64(secret, toSign));

    for (const std::string& text : {busyText, request.ToString()}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
        EXPECT_EQ(text.find(keyId), std::string::npos) << text;
    }
    EXPECT_NE(busyText.find("url=" + server.Url("/files/a.bin?__cb=")), std::string::npos) << busyText;

    // The address, the content and the keys are static and would reach later tests; an empty URL
    // brings back the built-in address.
    game::FileLocations::set_ContentServerUrl("");
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

TEST_F(HttpRequestTest, TheSignedResourceIsThePathBelowTheContentServerRootWithOrWithoutItsFinalSlash) {
    const std::string keyId = "AKIDCONFIGURED";
    const std::string secret = "configured-secret";
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    game::ContentStore::InitializeWith(
        {{"Content", "<Configuration><Entry name=\"ContentServer.AccessKeyId\">" + keyId +
                         "</Entry><Entry name=\"ContentServer.Secret\">" + secret + "</Entry></Configuration>"}});
    server.Route("/files/a.bin", FromContentServer(Pattern(10), "\"s\""));
    server.Start();
    // The first root has no final slash and the second has one. Both must give the same resource,
    // the bucket followed by "/files/a.bin", with the slash neither doubled nor lost.
    for (const std::string& root : {server.get_BaseUrl(), server.Url("/")}) {
        SCOPED_TRACE(root);
        game::FileLocations::set_ContentServerUrl(root);
        HttpRequest request;
        ASSERT_TRUE(request.UseConfiguredCredentials());
        request.QueryEntityTag(server.Url("/files/a.bin"), 2000);
        ASSERT_TRUE(WaitIdle(request));
        EXPECT_EQ(request.get_Error(), "");
        // The same route is asked in both passes, and the last headers received are those of the
        // current pass because the request is already idle.
        const httplib::Headers headers = server.LastHeaders("/files/a.bin");
        ASSERT_EQ(headers.count("x-amz-date"), 1u);
        ASSERT_EQ(headers.count("Authorization"), 1u);
        const std::string toSign = "HEAD\n\n\n\nx-amz-date:" + headers.find("x-amz-date")->second + "\n/" +
                                   game::FileLocations::get_ContentBucket() + "/files/a.bin";
        EXPECT_EQ(headers.find("Authorization")->second, "AWS " + keyId + ":" + HmacBase64(secret, toSign));
    }
    game::FileLocations::set_ContentServerUrl("");
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}

TEST(HttpRequestHelpers, TheContentServerUrlIsBuiltFromTheBucketUntilPointedElsewhere) {
    // Kept for the last check: setting an empty URL has to bring back exactly this address.
    const std::string built = game::FileLocations::get_ContentServerUrl();
    EXPECT_TRUE(built.starts_with("https://" + game::FileLocations::get_ContentBucket())) << built;
    EXPECT_TRUE(built.ends_with("/")) << built;
    game::FileLocations::set_ContentServerUrl("http://127.0.0.1:1/");
    EXPECT_EQ(game::FileLocations::get_ContentServerUrl(), "http://127.0.0.1:1/");
    game::FileLocations::set_ContentServerUrl("");
    EXPECT_EQ(game::FileLocations::get_ContentServerUrl(), built);
}

TEST(HttpRequestHelpers, WithoutConfiguredCredentialsRequestsStayUnsigned) {
    // Clears any configuration loaded by other tests, so that there are no credentials to find.
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
    HttpRequest request;
    // The false result tells the caller that requests will go out unsigned; the key id and the
    // secret both stay empty.
    EXPECT_FALSE(request.UseConfiguredCredentials());
    EXPECT_EQ(request.get_AccessKeyId(), "");
    EXPECT_EQ(request.get_Secret(), "");
}

}  // namespace
