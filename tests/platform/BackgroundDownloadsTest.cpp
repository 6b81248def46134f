/*
 * Runs the VromDownload calls against a loopback HTTP server and checks what can be seen of each
 * download: state, progress, size, error text, destination file, temporary folder, log and
 * user-defaults entry. The base fixture registers one route per kind of server behaviour, and the
 * iOS version applied afterwards selects the session or the connection mechanism. Most checks run
 * once under each mechanism; two smaller groups cover what differs. A test usually starts a
 * download, blocks in WaitForAll and then queries by URL, the key that ties all calls together.
 * The version has to be applied before the first download call.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Libraries/VromDownload.h"
#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/WaitUntil.h"
#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "engine/TransferLoop.h"
#include "platform/CustomAppController.h"
#include "platform/BackgroundDownloads.h"
#include "platform/DeviceProfile.h"
#include "platform/DownloadTransfer.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"

namespace fs = std::filesystem;
using platform::BackgroundDownloads;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened also reads as an empty
// string, so a test that expects an empty file must check separately that it exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the parent folder first, because an ofstream does not. The stream is a temporary that
// closes at the end of its statement, so the text is in the file when the call returns.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Stepping by 7 through 26 letters gives a, h, o, v, c and so on, and repeats after 26 bytes
// because 7 and 26 share no factor. Neighbouring bytes differ, so a piece that is lost, doubled or
// shifted shows up in a comparison unless the shift is a multiple of 26.
std::string Body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + (i * 7) % 26);
    return body;
}

// Leaves the other fields of the reply at their defaults; the set-up code then changes just the
// field that makes a route misbehave.
LoopbackHttpServer::Reply Answer(int status, std::string body) {
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// Turns a null pointer into nullopt, which keeps "no error" apart from an empty error text.
// Copying into a string also makes EXPECT_EQ compare characters instead of addresses.
std::optional<std::string> ErrorOf(const std::string& url) {
    const char* text = VromDownload_GetError(url.c_str());
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Runs on the iOS version that selects the mechanism; records the system log.
class DownloadTest : public EngineFixture {
protected:
    // Splices the version into a one-entry profile: "8.1" gives an operatingSystem of "iPhone OS
    // 8.1". The setting reaches beyond the fixture object, so TearDown applies an empty profile to
    // undo it.
    void UseSystem(const std::string& version) {
        platform::DeviceProfile::Parse(R"({"device": {"operatingSystem": "iPhone OS )" + version + R"("}})", "<test>")
            .ApplyToEngine();
    }
    // The base fixture comes first because Destination asks the engine for its data path. Shutdown
    // and Clear then drop downloads and messages left by an earlier test. The server is not
    // started here: derived fixtures do that once the routes stand and the system version is
    // chosen.
    void SetUp() override {
        EngineFixture::SetUp();
        BackgroundDownloads::Shutdown();
        engine::NativeMessageQueue::Clear();
        // The name "any" is irrelevant, as the parent folder is what gets created. Downloads do
        // not create it themselves, which the test with a missing folder relies on.
        fs::create_directories(Destination("any").parent_path());
        platform::SystemLog::SetConsoleEcho(false);
        // The lambda captures the fixture, so the returned id must be kept and the listener
        // removed before the fixture is destroyed.
        listener = platform::SystemLog::AddListener([this](const std::string& line) {
            std::lock_guard guard(logLock);
            log.push_back(line);
        });
        server.Route("/files/a.bin", Answer(200, Body(5000)));
        server.Route("/files/missing.bin", Answer(404, "not here"));
        LoopbackHttpServer::Reply truncated = Answer(200, Body(4000));
        // Announces 4000 bytes but closes the connection after 1000, which gives a body shorter
        // than its length.
        truncated.closeAfter = 1000;
        server.Route("/files/truncated.bin", truncated);
        LoopbackHttpServer::Reply unsized = Answer(200, Body(3000));
        unsized.omitLength = true;
        server.Route("/files/unsized.bin", unsized);
        server.Route("/files/held.bin", Answer(200, Body(2000)));
        server.Route("/files/empty.bin", Answer(200, ""));
        LoopbackHttpServer::Reply endless = Answer(200, "");
        endless.endless = true;
        server.Route("/files/endless.bin", endless);
        LoopbackHttpServer::Reply claimed = endless;
        // Ten shifted left by 30 is 10,737,418,240 bytes. The operand is a size_t because the
        // value does not fit in a 32-bit int.
        claimed.declaredLength = std::size_t{10} << 30;
        server.Route("/files/claimed.bin", claimed);
        // Both routes send 1000 of 5000 bytes and then pause. The 3000 ms pause far outlasts the
        // 200 ms stall timeout a test sets, while 400 ms leaves time to tamper with the temporary
        // file before the transfer goes on to its end.
        for (const auto& [path, pause] : {std::pair{"/files/stalled.bin", 3000}, std::pair{"/files/paused.bin", 400}}) {
            LoopbackHttpServer::Reply paused = Answer(200, Body(5000));
            paused.stallAfter = 1000;
            paused.stall = std::chrono::milliseconds(pause);
            server.Route(path, paused);
        }
        // Both pause midway, so that their transfers overlap.
        for (const auto& [path, digit] : {std::pair{"/one/same.bin", '1'}, std::pair{"/two/same.bin", '2'}}) {
            // Each body repeats its own digit, so a single byte that strays into the other
            // download's file makes the comparison fail.
            LoopbackHttpServer::Reply half = Answer(200, std::string(3000, digit));
            half.stallAfter = 1000;
            half.stall = std::chrono::milliseconds(200);
            server.Route(path, half);
        }
    }
    // Releasing the held route first matters when a test stopped at an assertion before its own
    // release: otherwise that request would still be waiting during the shutdown. The stall
    // timeout and the byte limit are static settings, so they are put back for the tests that
    // follow. The base fixture goes last, as the steps before it still use the engine.
    void TearDown() override {
        server.Release("/files/held.bin");
        BackgroundDownloads::Shutdown();
        platform::DownloadTransfer::SetStallTimeout(engine::TransferLoop::kDefaultStallTimeout);
        platform::DownloadTransfer::SetMaxBytes(platform::DownloadTransfer::kDefaultMaxBytes);
        platform::SystemLog::RemoveListener(listener);
        platform::SystemLog::SetConsoleEcho(true);
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
        EngineFixture::TearDown();
    }
    // Builds the path without creating anything. The name may contain a folder of its own, as in
    // "no-such-folder/a.bin".
    [[nodiscard]] fs::path Destination(const std::string& name) const {
        return fs::path(engine::Application::get_persistentDataPath()) / "downloads" / name;
    }
    // Looks for the part anywhere within one recorded entry. An entry can contain line breaks, so
    // an expected text may end in one, but a match never spans two entries.
    [[nodiscard]] bool Logged(const std::string& part) {
        std::lock_guard guard(logLock);
        for (const std::string& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Leftover files of the download machinery.
    [[nodiscard]] std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> files;
        const fs::path folder = fs::path(engine::Application::get_dataFolder()) / "tmp";
        // A folder that does not exist counts as having no files; directory_iterator would throw
        // on it.
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path().filename().string());
        return files;
    }

    // The one file in the temporary folder, once there is one.
    [[nodiscard]] std::optional<fs::path> WaitForTemporaryFile() const {
        std::optional<fs::path> found;
        const fs::path folder = fs::path(engine::Application::get_dataFolder()) / "tmp";
        // Waits for exactly one file. With two or more the caller could not tell which belongs to
        // its download, so that counts as not found yet, and running out of time gives nullopt.
        const bool seen = WaitUntil([&] {
            const std::vector<std::string> files = TemporaryFiles();
            if (files.size() == 1) found = folder / files[0];
            return files.size() == 1;
        });
        return seen ? found : std::nullopt;
    }

    LoopbackHttpServer server;
    // Held both by the listener when it appends to log and by Logged when it searches, since a
    // line may be written while a test is reading.
    std::mutex logLock;
    std::vector<std::string> log;
    int listener = 0;
};

// Both mechanisms: true = the background session (iOS 7 and later).
class BothMechanisms : public DownloadTest, public ::testing::WithParamInterface<bool> {
protected:
    // Checks that the version really selected the wanted mechanism: 8.1 must give the session and
    // 6.1 the connection. A failed ASSERT in SetUp keeps the test body from running, so no result
    // is reported for the wrong mechanism.
    void SetUp() override {
        DownloadTest::SetUp();
        UseSystem(GetParam() ? "8.1" : "6.1");
        ASSERT_EQ(BackgroundDownloads::UsesSession(), GetParam());
        server.Start();
    }
};

TEST_P(BothMechanisms, SuccessfulDownloadReplacesTheDestinationAndReportsItsBytes) {
    const std::string url = server.Url("/files/a.bin");
    const fs::path destination = Destination("a.bin");
    // The older text differs from the served body in length and content, so a destination that was
    // never replaced cannot pass.
    WriteFile(destination, "an older copy");
    VromDownload_Start(url.c_str(), destination.c_str());
    // The tests read the states as numbers: 0 is running, 1 suspended, 2 being cancelled, 3 ended
    // and -1 no download. State 3 says nothing about success, which is why the error text is
    // checked next to it.
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 0);
    BackgroundDownloads::WaitForAll();

    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(VromDownload_GetProgress(url.c_str()), 5000);
    EXPECT_EQ(VromDownload_GetSize(url.c_str()), 5000);
    EXPECT_EQ(ErrorOf(url), std::nullopt);
    EXPECT_EQ(ReadFile(destination), Body(5000));
    EXPECT_TRUE(TemporaryFiles().empty());
    // The entry stored under the URL marks an outstanding download, so it has to be gone once the
    // download is over.
    EXPECT_FALSE(platform::UserDefaults::Standard().StringForKey(url).has_value());
}

// Each case fails at a different point: in the status, in the middle of the body, at the
// connection and on a local file. All share one destination, which is written anew for each case
// so that an earlier one cannot influence the next.
TEST_P(BothMechanisms, FailedDownloadEndsFailedWithItsErrorAndLeavesTheDestination) {
    struct Case {
        const char* name;
        std::function<std::string()> url;
    };
    const Case cases[] = {
        {"server error status", [&] { return server.Url("/files/missing.bin"); }},
        {"body shorter than its length", [&] { return server.Url("/files/truncated.bin"); }},
        {"nothing listening", [] { return std::string("http://127.0.0.1:1/files/a.bin"); }},
        {"missing local file",
         [] { return "file://" + (fs::path(engine::Application::get_dataFolder()) / "no-such.bin").string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = c.url();
        const fs::path destination = Destination("kept.bin");
        WriteFile(destination, "the copy in use");
        VromDownload_Start(url.c_str(), destination.c_str());
        BackgroundDownloads::WaitForAll();

        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        // An ASSERT rather than an EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(ErrorOf(url).has_value());
        EXPECT_FALSE(ErrorOf(url)->empty());
        EXPECT_EQ(ReadFile(destination), "the copy in use");
        EXPECT_TRUE(TemporaryFiles().empty());
        EXPECT_TRUE(Logged("[Platform] Download task for " + url + " failed with error:\n"));
        // Over: the same URL can be started again.
        EXPECT_FALSE(platform::UserDefaults::Standard().StringForKey(url).has_value());
    }
}

TEST_P(BothMechanisms, EmptyBodyDeliversAnEmptyFile) {
    const std::string url = server.Url("/files/empty.bin");
    const fs::path destination = Destination("empty.bin");
    WriteFile(destination, "an older copy");
    VromDownload_Start(url.c_str(), destination.c_str());
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(ErrorOf(url), std::nullopt);
    // Needed before the comparison, as ReadFile returns an empty string for a missing file too.
    // The older copy written above shows that an empty body still replaces what was there.
    ASSERT_TRUE(fs::exists(destination));
    EXPECT_EQ(ReadFile(destination), "");
}

TEST_P(BothMechanisms, ServerWithoutLengthGivesSizeMinusOne) {
    // A chunked answer carries no length.
    httplib::Server chunked;
    chunked.Get("/unsized.bin", [](const httplib::Request&, httplib::Response& response) {
        // Called repeatedly with the offset reached so far: 0, 1000 and 2000 each send 1000 bytes,
        // and 3000 ends the body. The temporary string from Body lives until the end of the full
        // expression, so the pointer into it stays valid during the write.
        response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
            if (offset < 3000) sink.write(Body(3000).data() + offset, 1000);
            else sink.done();
            return true;
        });
    });
    // Binding before the thread starts yields the port at once, so the URL can be built without
    // asking the serving thread.
    const int port = chunked.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { chunked.listen_after_bind(); });
    ASSERT_TRUE(WaitUntil([&] { return chunked.is_running(); }));
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/unsized.bin";
    const fs::path destination = Destination("unsized.bin");
    VromDownload_Start(url.c_str(), destination.c_str());
    BackgroundDownloads::WaitForAll();
    // The order matters: the download must be over before the server stops, and listen_after_bind
    // does not return until stop is called, so joining first would block for good.
    chunked.stop();
    serving.join();
    // Without an announced length the size stays at -1 even after the end, while progress still
    // counts the 3000 bytes received.
    EXPECT_EQ(VromDownload_GetSize(url.c_str()), -1);
    EXPECT_EQ(VromDownload_GetProgress(url.c_str()), 3000);
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(ReadFile(destination), Body(3000));
}

TEST_P(BothMechanisms, UnknownUrlsAndUnparsableTextsHaveNoDownload) {
    // Progress and size of an unknown URL differ by mechanism, -1 for the session and 0 for the
    // connection. The state is -1 in both, so it is the one to ask whether a download exists.
    const std::int64_t none = GetParam() ? -1 : 0;
    struct Case {
        const char* url;
        bool start;
    };
    const Case cases[] = {{"http://127.0.0.1:1/never-started", false}, {"not a url", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.start) VromDownload_Start(c.url, Destination("x.bin").c_str());
        EXPECT_EQ(VromDownload_GetProgress(c.url), none);
        EXPECT_EQ(VromDownload_GetSize(c.url), none);
        EXPECT_EQ(VromDownload_GetState(c.url), -1);
        EXPECT_EQ(VromDownload_GetError(c.url), nullptr);
        // Cancelling a URL without a download must neither fail nor create a record, hence the
        // second look at the state.
        VromDownload_Cancel(c.url);
        EXPECT_EQ(VromDownload_GetState(c.url), -1);
    }
    // Every call is on record, an unparsable text's too.
    const std::vector<BackgroundDownloads::Call> calls = BackgroundDownloads::get_calls();
    // The first case makes six calls: four queries, the cancel and one more state query. The other
    // two add a Start each, so 6 + 7 + 7 = 20. Index 6 is therefore the Start of the second case
    // and index 11 its Cancel.
    ASSERT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls[0].operation, "GetProgress");
    EXPECT_EQ(calls[6].operation, "Start");
    EXPECT_EQ(calls[6].url, "not a url");
    EXPECT_EQ(calls[6].destination, Destination("x.bin").string());
    EXPECT_EQ(calls[11].operation, "Cancel");
    EXPECT_FALSE(platform::UserDefaults::Standard().StringForKey("not a url").has_value());
}

TEST_P(BothMechanisms, StartingARunningUrlAgainDoesNothingAndARestartAfterTheEndDownloadsAgain) {
    const std::string url = server.Url("/files/held.bin");
    const fs::path destination = Destination("held.bin");
    // Holding the reply keeps the first download running for certain when the second start
    // arrives. Without it, the transfer might already be over and the second call would be a
    // genuine restart.
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), destination.c_str());
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/files/held.bin") == 1; }));
    VromDownload_Start(url.c_str(), Destination("elsewhere.bin").c_str());
    server.Release("/files/held.bin");
    BackgroundDownloads::WaitForAll();
    // One request and no file at the second destination show that the repeated start was dropped
    // whole; it did not redirect the running download either.
    EXPECT_EQ(server.RequestCount("/files/held.bin"), 1);
    EXPECT_EQ(ReadFile(destination), Body(2000));
    EXPECT_FALSE(fs::exists(Destination("elsewhere.bin")));

    VromDownload_Start(url.c_str(), Destination("again.bin").c_str());
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 0);
    EXPECT_EQ(ErrorOf(url), std::nullopt);
    BackgroundDownloads::WaitForAll();
    // The count rises to 2, so the restart fetched the body again instead of reusing the first
    // result.
    EXPECT_EQ(server.RequestCount("/files/held.bin"), 2);
    EXPECT_EQ(ReadFile(Destination("again.bin")), Body(2000));
}

TEST_P(BothMechanisms, CancelledDownloadEndsWithoutTouchingTheDestination) {
    const std::string url = server.Url("/files/held.bin");
    const fs::path destination = Destination("held.bin");
    WriteFile(destination, "the copy in use");
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), destination.c_str());
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/files/held.bin") == 1; }));
    VromDownload_Cancel(url.c_str());
    // The session passes through state 2 and ends with the error "cancelled". The connection is at
    // 3 as soon as the call returns and reports no error, so a caller cannot tell such a cancel
    // from a success by state and error alone.
    if (GetParam()) {
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 2);
        BackgroundDownloads::WaitForAll();
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        EXPECT_EQ(ErrorOf(url), "cancelled");
    } else {
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        BackgroundDownloads::WaitForAll();
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        EXPECT_EQ(ErrorOf(url), std::nullopt);
    }
    // Released after WaitForAll has returned, which shows that the cancel ended the download and
    // not the server's answer.
    server.Release("/files/held.bin");
    EXPECT_EQ(ReadFile(destination), "the copy in use");
    EXPECT_TRUE(TemporaryFiles().empty());
}

TEST_P(BothMechanisms, FileThatCannotBeMovedIntoPlaceIsLogged) {
    const std::string url = server.Url("/files/a.bin");
    const fs::path destination = Destination("no-such-folder/a.bin");
    VromDownload_Start(url.c_str(), destination.c_str());
    BackgroundDownloads::WaitForAll();
    if (GetParam()) {
        // The session's task still completes, without an error.
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        EXPECT_EQ(ErrorOf(url), std::nullopt);
    } else {
        // The connection reports the failed move as -1 together with an error text. An unknown URL
        // also has state -1 but no error, so the text separates the two.
        EXPECT_EQ(VromDownload_GetState(url.c_str()), -1);
        EXPECT_TRUE(ErrorOf(url).has_value());
    }
    EXPECT_TRUE(Logged("[Platform] Error while moving file to location file://" + destination.string() + " :\n"));
    EXPECT_FALSE(fs::exists(destination));
    EXPECT_TRUE(TemporaryFiles().empty());
}

// Both URLs end in same.bin and both bodies pause for 200 ms after 1000 bytes, so the transfers
// overlap. Temporary files named after the last part of the URL would collide here.
TEST_P(BothMechanisms, UrlsEndingInTheSameNameDownloadSideBySideIntoTheirOwnFiles) {
    const std::string first = server.Url("/one/same.bin");
    const std::string second = server.Url("/two/same.bin");
    VromDownload_Start(first.c_str(), Destination("first.bin").c_str());
    VromDownload_Start(second.c_str(), Destination("second.bin").c_str());
    BackgroundDownloads::WaitForAll();
    for (const std::string& url : {first, second}) {
        SCOPED_TRACE(url);
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        EXPECT_EQ(ErrorOf(url), std::nullopt);
    }
    EXPECT_EQ(ReadFile(Destination("first.bin")), std::string(3000, '1'));
    EXPECT_EQ(ReadFile(Destination("second.bin")), std::string(3000, '2'));
    EXPECT_TRUE(TemporaryFiles().empty());
}

// What reaches the destination is exactly the announced length: here another
// writer adds to the temporary file while the server pauses.
TEST_P(BothMechanisms, FinishedFileOfAnotherLengthThanAnnouncedIsAFailure) {
    const std::string url = server.Url("/files/paused.bin");
    const fs::path destination = Destination("paused.bin");
    WriteFile(destination, "the copy in use");
    VromDownload_Start(url.c_str(), destination.c_str());
    // The append must not happen before the transfer has created its file, and it must land before
    // the 400 ms pause is over.
    const std::optional<fs::path> temporary = WaitForTemporaryFile();
    ASSERT_TRUE(temporary.has_value());
    // Ten thousand extra bytes make the file longer than the announced 5000, whether the rest of
    // the transfer is written over them or after them.
    std::ofstream(*temporary, std::ios::binary | std::ios::app) << std::string(10000, '#');
    BackgroundDownloads::WaitForAll();

    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    ASSERT_TRUE(ErrorOf(url).has_value());
    EXPECT_NE(ErrorOf(url)->find("announced 5000"), std::string::npos) << *ErrorOf(url);
    EXPECT_EQ(ReadFile(destination), "the copy in use");
    EXPECT_TRUE(TemporaryFiles().empty());
    EXPECT_TRUE(Logged("[Platform] Download task for " + url + " failed with error:\n"));
}

TEST_P(BothMechanisms, ServerThatStopsSendingFailsTheDownloadAfterTheStallTimeOut) {
    platform::DownloadTransfer::SetStallTimeout(std::chrono::milliseconds(200));
    const std::string url = server.Url("/files/stalled.bin");
    const fs::path destination = Destination("stalled.bin");
    WriteFile(destination, "the copy in use");
    const auto started = std::chrono::steady_clock::now();
    VromDownload_Start(url.c_str(), destination.c_str());
    BackgroundDownloads::WaitForAll();
    // The bound lies between the 200 ms timeout and the server's 3000 ms pause, so the download
    // must have been ended by the timeout and not by the server sending again.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));

    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    ASSERT_TRUE(ErrorOf(url).has_value());
    EXPECT_NE(ErrorOf(url)->find("stalled"), std::string::npos) << *ErrorOf(url);
    // Progress keeps the 1000 bytes that arrived before the pause; failing does not set it back.
    EXPECT_EQ(VromDownload_GetProgress(url.c_str()), 1000);
    EXPECT_EQ(ReadFile(destination), "the copy in use");
    EXPECT_TRUE(TemporaryFiles().empty());
}

// An endless body, or one claiming more than the limit, fails the download
// at the limit and leaves the destination as it was.
TEST_P(BothMechanisms, ADownloadPastTheByteLimitFailsAndKeepsTheCopyInUse) {
    // Confirms that the default limit is in force, so a limit left over from another test would be
    // noticed here.
    ASSERT_EQ(platform::DownloadTransfer::GetMaxBytes(), platform::DownloadTransfer::kDefaultMaxBytes);
    // 64 * 1024 is 65536, the number the error text must name below.
    platform::DownloadTransfer::SetMaxBytes(64 * 1024);
    for (const char* name : {"endless.bin", "claimed.bin"}) {
        SCOPED_TRACE(name);
        const std::string url = server.Url(std::string("/files/") + name);
        const fs::path destination = Destination(name);
        WriteFile(destination, "the copy in use");
        VromDownload_Start(url.c_str(), destination.c_str());
        BackgroundDownloads::WaitForAll();
        EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
        ASSERT_TRUE(ErrorOf(url).has_value());
        EXPECT_NE(ErrorOf(url)->find("larger than 65536 bytes"), std::string::npos) << *ErrorOf(url);
        // An upper bound and not an exact value, because a download may fail before it has
        // received the full limit, for instance on the announced length.
        EXPECT_LE(VromDownload_GetProgress(url.c_str()), 64 * 1024);
        EXPECT_EQ(ReadFile(destination), "the copy in use");
        EXPECT_TRUE(TemporaryFiles().empty());
    }
}

// A killed process leaves its temporary file; the next one removes it when
// its downloads start, and leaves other files of the folder alone.
TEST_P(BothMechanisms, TemporaryFilesLeftByAnEndedProcessAreRemovedWhenTheDownloadsStartAgain) {
    const std::string url = server.Url("/files/stalled.bin");
    VromDownload_Start(url.c_str(), Destination("stalled.bin").c_str());
    const std::optional<fs::path> leftover = WaitForTemporaryFile();
    ASSERT_TRUE(leftover.has_value());
    const fs::path unrelated = leftover->parent_path() / "keep.txt";
    WriteFile(unrelated, "not a download");
    // Shutdown in the middle of the stalled transfer stands in for the killed process. It must
    // leave the temporary file behind, or the check of the clean-up below would prove nothing.
    BackgroundDownloads::Shutdown();
    ASSERT_TRUE(fs::exists(*leftover));

    // A plain state query is enough to bring the downloads up again and trigger the clean-up. The
    // state it returns is not what is tested, so it is discarded.
    static_cast<void>(VromDownload_GetState(url.c_str()));
    EXPECT_FALSE(fs::exists(*leftover));
    EXPECT_TRUE(fs::exists(unrelated));
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, BothMechanisms, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two runs readable endings, /Session for true and
                             // /Connection for false, in place of an index.
                             return info.param ? std::string("Session") : std::string("Connection");
                         });

// Fixes the version at 6.1, so these tests run on the connection mechanism alone.
class ConnectionDownloads : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        UseSystem("6.1");
        server.Start();
    }
};

TEST_F(ConnectionDownloads, RestartAfterAFailureReplacesTheRecord) {
    LoopbackHttpServer flaky;
    // The handler receives the number of the request, counted from 1: the first is answered with
    // 503 and later ones with 200, so the same URL fails once and then succeeds.
    flaky.Route("/flaky.bin", [](const httplib::Request&, int number) {
        return number == 1 ? Answer(503, "busy") : Answer(200, "fine");
    });
    flaky.Start();
    const std::string url = flaky.Url("/flaky.bin");
    VromDownload_Start(url.c_str(), Destination("flaky.bin").c_str());
    BackgroundDownloads::WaitForAll();
    ASSERT_EQ(VromDownload_GetState(url.c_str()), 3);
    ASSERT_TRUE(ErrorOf(url).has_value());

    VromDownload_Start(url.c_str(), Destination("flaky.bin").c_str());
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    // The error of the first attempt must not survive into the record of the second.
    EXPECT_EQ(ErrorOf(url), std::nullopt);
    EXPECT_EQ(ReadFile(Destination("flaky.bin")), "fine");
}

// Nothing is started here: both calls write their message even for a URL without a download, and
// neither creates a record, so the state stays -1.
TEST_F(ConnectionDownloads, SuspendAndResumeOnlyLog) {
    const std::string url = server.Url("/files/a.bin");
    VromDownload_Suspend(url.c_str());
    VromDownload_Resume(url.c_str());
    EXPECT_TRUE(Logged("[Platform] Download suspending not supported for iOS versions older than 7"));
    EXPECT_TRUE(Logged("[Platform] Manual download resuming not supported for iOS versions older than 7"));
    EXPECT_EQ(VromDownload_GetState(url.c_str()), -1);
}

// Fixes the version at 8.1, where suspending, resuming and taking up a download after a relaunch
// have a real effect.
class SessionDownloads : public DownloadTest {
protected:
    void SetUp() override {
        DownloadTest::SetUp();
        UseSystem("8.1");
        server.Start();
    }
};

TEST_F(SessionDownloads, SuspendedDownloadWaitsUntilResumed) {
    const std::string url = server.Url("/files/held.bin");
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), Destination("held.bin").c_str());
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/files/held.bin") == 1; }));
    VromDownload_Suspend(url.c_str());
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 1);
    server.Release("/files/held.bin");
    // Gives the released body time to arrive. If suspending did not hold the download back, the
    // state would leave 1 or the file would appear in this interval.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 1);
    EXPECT_FALSE(fs::exists(Destination("held.bin")));
    VromDownload_Resume(url.c_str());
    // Running again; the released body may already have arrived in full.
    const int resumed = VromDownload_GetState(url.c_str());
    EXPECT_TRUE(resumed == 0 || resumed == 3) << resumed;
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(ReadFile(Destination("held.bin")), Body(2000));
}

TEST_F(SessionDownloads, TimeSpentSuspendedIsNoStall) {
    platform::DownloadTransfer::SetStallTimeout(std::chrono::milliseconds(200));
    const std::string url = server.Url("/files/held.bin");
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), Destination("held.bin").c_str());
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/files/held.bin") == 1; }));
    VromDownload_Suspend(url.c_str());
    // The suspension alone lasts 500 ms against a timeout of 200 ms. If that time counted, the
    // download would fail; after the resumption just about 50 ms pass before the body is released.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    VromDownload_Resume(url.c_str());
    // The stall clock starts again at the resumption.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    server.Release("/files/held.bin");
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(ErrorOf(url), std::nullopt);
    EXPECT_EQ(ReadFile(Destination("held.bin")), Body(2000));
}

TEST_F(SessionDownloads, RelaunchedProcessReconnectsToItsOutstandingDownload) {
    const std::string url = server.Url("/files/held.bin");
    const fs::path destination = Destination("held.bin");
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), destination.c_str());
    ASSERT_TRUE(WaitUntil([&] { return server.RequestCount("/files/held.bin") == 1; }));
    // The process ends with the download outstanding; its user-defaults entry stays.
    BackgroundDownloads::Shutdown();
    // Reads the defaults again from storage, so the check sees what a new process would find and
    // not values still in memory.
    platform::UserDefaults::Standard().Reload();
    EXPECT_EQ(platform::UserDefaults::Standard().FileURLForKey(url), fs::absolute(destination).lexically_normal().string());
    server.Release("/files/held.bin");

    // The relaunch: the session takes the task up again, and a new start is ignored.
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 0);
    VromDownload_Start(url.c_str(), Destination("other.bin").c_str());
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(ReadFile(destination), Body(2000));
    EXPECT_FALSE(fs::exists(Destination("other.bin")));
    EXPECT_FALSE(platform::UserDefaults::Standard().StringForKey(url).has_value());
    // One request came from the first run and one from taking the task up again. A third would
    // mean that the ignored start had also reached the server.
    EXPECT_EQ(server.RequestCount("/files/held.bin"), 2);
}

TEST_F(SessionDownloads, BackgroundCompletionHandlerRunsOnceOnTheMainThreadAfterTheLastTask) {
    const std::string url = server.Url("/files/held.bin");
    server.Hold("/files/held.bin");
    VromDownload_Start(url.c_str(), Destination("held.bin").c_str());
    int calls = 0;
    std::thread::id thread;
    // The system hands the session's event to the application delegate.
    platform::CustomAppController::HandleEventsForBackgroundURLSession("any", [&] {
        ++calls;
        thread = std::this_thread::get_id();
    });
    // Drained while the reply is still held: the handler must not run as long as a task is
    // outstanding.
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(calls, 0);
    server.Release("/files/held.bin");
    BackgroundDownloads::WaitForAll();
    // The end of the last task only queues the handler, so the count is still 0 until the queue is
    // drained. The second drain then shows that it does not run again.
    EXPECT_EQ(calls, 0);
    engine::NativeMessageQueue::Drain();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(SessionDownloads, LocalFileUrlsDownloadToo) {
    // The source lies outside the downloads folder and its 777 bytes match no route's length, so
    // the reported size must come from this file.
    const fs::path source = fs::path(engine::Application::get_dataFolder()) / "source.bin";
    WriteFile(source, Body(777));
    const std::string url = "file://" + source.string();
    VromDownload_Start(url.c_str(), Destination("copy.bin").c_str());
    BackgroundDownloads::WaitForAll();
    EXPECT_EQ(VromDownload_GetState(url.c_str()), 3);
    EXPECT_EQ(VromDownload_GetSize(url.c_str()), 777);
    EXPECT_EQ(ReadFile(Destination("copy.bin")), Body(777));
}

}  // namespace
