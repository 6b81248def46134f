/*
 * Drives the uploader against a local HTTP server and checks what arrives there and which path
 * stays pending in the player preferences. The hand-over between runs ties the tests together: a
 * run stores its log's path under the pending key, and the next run posts that file and stores its
 * own path instead. Uploads are coroutines that finish only while frames are stepped, so
 * FinishUploads comes before the checks on what was sent. The server's handler fills the uploads
 * list from outside the test's own flow, which is why both sides take the lock.
 */
#include "core/LogUploader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/LoopbackHttpServer.h"
#include "common/WaitUntil.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"
#include "storage/ConfigKeys.h"

using game::LogUploader;
namespace fs = std::filesystem;

namespace {

// What the server saw of one upload.
struct Upload {
    std::string app;
    std::string device;
    // Holds the whole path as the uploader sent it, not just its last part; the second-run test
    // compares it with the full path.
    std::string fileName;
    std::string contentType;
    std::string contents;
};

class LogUploaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // With the flag off the uploader does its work however the test program was built; with it
        // on, it would remove itself.
        LogUploader::set_BuildFlagOverride(false);
        server.Route("/upload", [this](const httplib::Request& request, int) {
            // Filling and storing the record happen under the lock that Uploads takes, so a test
            // does not read the list while it grows.
            std::lock_guard<std::mutex> guard(lock);
            Upload upload;
            upload.app = request.get_file_value(LogUploader::kAppField).content;
            upload.device = request.get_file_value(LogUploader::kDeviceField).content;
            const httplib::MultipartFormData file = request.get_file_value(LogUploader::kFileField);
            upload.fileName = file.filename;
            upload.contentType = file.content_type;
            upload.contents = file.content;
            uploads.push_back(upload);
            LoopbackHttpServer::Reply reply;
            // The reply uses the member's current value, so a test can turn the server to 404 or
            // 500 before it uploads.
            reply.status = status;
            return reply;
        });
        server.Start();
        uploader = LogUploader::get_Instance();
        ASSERT_NE(uploader, nullptr);
        // The uploader has no endpoint from the configuration and does nothing without one, so it
        // gets the local server's address here, after the server has started.
        uploader->set_Url(server.Url("/upload"));
        // Start would make the logging framework's file pending; these tests drive it themselves.
        uploader->set_Started(true);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The override is static and would carry over into later tests.
        LogUploader::set_BuildFlagOverride(std::nullopt);
    }

    // A log file of the configuration's folder with the text.
    static std::string CacheLog(const std::string& name, const std::string& text) {
        const fs::path path = fs::path(engine::Application::get_temporaryCachePath()) / name;
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before the path is handed out. Binary mode keeps the line breaks as they are for the
        // exact comparisons.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    static std::string ReadText(const std::string& path) {
        // A file that cannot be opened reads as an empty string, not as an error.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static std::string Pending() { return engine::PlayerPrefs::GetString(LogUploader::kPendingKey); }
    // Steps frames until no upload is under way (and at least one frame).
    void FinishUploads() {
        // The limit of five seconds keeps a stuck upload from hanging the test program. When it
        // runs out the loop just ends without a failure, and the checks that follow have to
        // notice.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do {
            // The frame moves the coroutine on, and the short sleep after it gives the server time
            // to answer between two frames.
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (!uploader->get_UploadingPath().empty() && std::chrono::steady_clock::now() < end);
    }
    // Returns a copy taken under the lock, so the caller can look at it while the handler goes on
    // adding.
    std::vector<Upload> Uploads() {
        std::lock_guard<std::mutex> guard(lock);
        return uploads;
    }

    LoopbackHttpServer server;
    std::mutex lock;
    std::vector<Upload> uploads;
    int status = 200;
    LogUploader* uploader = nullptr;
};

}  // namespace

TEST_F(LogUploaderTest, FirstRunMakesTheCurrentFilePendingAndSendsNothing) {
    const std::string current = CacheLog("Log_now.txt", "now");
    uploader->UploadPending(current);
    FinishUploads();
    // There was no earlier file to send, but the current one is noted, so that the next run has
    // something to post.
    EXPECT_EQ(Pending(), current);
    EXPECT_EQ(server.get_TotalRequests(), 0);
}

TEST_F(LogUploaderTest, SecondRunPostsThePreviousFileWithAppAndDeviceName) {
    const std::string previous = CacheLog("Log_before.txt", "line one\nline two\n");
    const std::string current = CacheLog("Log_now.txt", "now");
    // Writing the key by hand plays the part of the earlier run.
    engine::PlayerPrefs::SetString(LogUploader::kPendingKey, previous);
    uploader->UploadPending(current);
    // The upload is already under way when UploadPending returns, before a frame has been stepped;
    // FinishUploads relies on the same path becoming empty again.
    EXPECT_EQ(uploader->get_UploadingPath(), previous);
    FinishUploads();
    const std::vector<Upload> sent = Uploads();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(server.LastMethod("/upload"), "POST");
    EXPECT_EQ(sent[0].app, game::ConfigKeys::get_AppName());
    EXPECT_EQ(sent[0].device, engine::SystemInfo::get_deviceName());
    EXPECT_EQ(sent[0].fileName, previous);
    EXPECT_EQ(sent[0].contentType, LogUploader::kContentType);
    EXPECT_EQ(sent[0].contents, "line one\nline two\n");
    // The current file has taken the place of the one just sent, so the next start posts this
    // run's log and not the old one again.
    EXPECT_EQ(Pending(), current);
}

TEST_F(LogUploaderTest, OwnLogIsPostedWhenClosedAndCleared) {
    // The first message opens the uploader's own file. As the call comes from the main thread, the
    // path is made pending at once; a file opened by a worker has to wait for a frame.
    uploader->OnLogMessage("hello", "", engine::LogType::Log);
    const std::string own = uploader->get_LogPath();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(fs::path(own).parent_path(), fs::path(LogUploader::OwnLogFolder()));
    EXPECT_EQ(Pending(), own);
    uploader->CloseAndUpload();
    FinishUploads();
    ASSERT_EQ(Uploads().size(), 1u);
    // A plain message is written as its text and a line break, and closing has to bring it to the
    // file before the upload reads it.
    EXPECT_EQ(Uploads()[0].contents, "hello\n");
    // A file handed over for upload is no longer pending, otherwise the next start would send it a
    // second time.
    EXPECT_EQ(Pending(), "");
    EXPECT_TRUE(uploader->get_LogPath().empty());
}

TEST_F(LogUploaderTest, AFailedUploadIsNotRetried) {
    for (const int failure : {404, 500}) {
        SCOPED_TRACE(failure);
        status = failure;
        // The list keeps growing over both rounds, so a round counts from what it found at its
        // beginning.
        const std::size_t before = Uploads().size();
        uploader->OnLogMessage("hello", "", engine::LogType::Log);
        ASSERT_FALSE(uploader->get_LogPath().empty());
        uploader->CloseAndUpload();
        FinishUploads();
        EXPECT_EQ(Uploads().size(), before + 1);
        // The path is given up although the server refused the file, which is what rules out a
        // retry on the next start.
        EXPECT_EQ(Pending(), "");
        // The next start finds nothing pending and sends nothing again.
        uploader->UploadPending(CacheLog("Log_next.txt", "next"));
        FinishUploads();
        EXPECT_EQ(Uploads().size(), before + 1);
        // UploadPending has just made Log_next.txt pending; clearing the key lets the next round
        // begin with nothing pending, like the first.
        engine::PlayerPrefs::SetString(LogUploader::kPendingKey, "");
    }
}

TEST_F(LogUploaderTest, WithoutAnEndpointNothingIsReadWrittenOrSent) {
    // An empty address brings the whole uploader to a stop: it neither opens a log of its own,
    // even for an Error, nor consumes the pending path, which is kept for a run that has an
    // endpoint.
    uploader->set_Url("");
    const std::string previous = CacheLog("Log_before.txt", "old");
    engine::PlayerPrefs::SetString(LogUploader::kPendingKey, previous);
    uploader->UploadPending(CacheLog("Log_now.txt", "now"));
    uploader->OnLogMessage("hello", "", engine::LogType::Error);
    uploader->CloseAndUpload();
    FinishUploads();
    EXPECT_EQ(server.get_TotalRequests(), 0);
    EXPECT_EQ(Pending(), previous);
    EXPECT_TRUE(uploader->get_LogPath().empty());
    // Not even the folder may exist, so the address has to be checked before anything is created
    // on disk.
    EXPECT_FALSE(fs::exists(LogUploader::OwnLogFolder()));
}

TEST_F(LogUploaderTest, AConstructedUploaderTakesTheEndpointFromTheConfiguration) {
    // No configuration entry is shipped, so a new uploader has none.
    EXPECT_EQ(LogUploader().get_Url(), "");
}

TEST_F(LogUploaderTest, APendingPathOutsideTheLogFoldersIsRefused) {
    const fs::path outside = fs::path(engine::Application::get_persistentDataPath()) / "Save.dat";
    fs::create_directories(outside.parent_path());
    std::ofstream(outside) << "secret";
    // As plain text this path begins with the log folder, yet its ".." step leads out again. A
    // comparison of the beginnings alone would accept it, so the path has to be resolved before it
    // is compared.
    const std::string sneaky = (fs::path(LogUploader::OwnLogFolder()) / ".." / "Save.dat").string();
    const std::string current = CacheLog("Log_now.txt", "now");
    for (const std::string& pending : {outside.string(), sneaky, std::string("/etc/passwd")}) {
        SCOPED_TRACE(pending);
        // A new capture in each round makes sure that the warning found belongs to this round's
        // path.
        LogCapture log;
        engine::PlayerPrefs::SetString(LogUploader::kPendingKey, pending);
        uploader->UploadPending(current);
        FinishUploads();
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "outside the game's log folders")) << log.Dump();
        // The refused path is dropped and the current file takes its place, so the refusal does
        // not come back at the next start.
        EXPECT_EQ(Pending(), current);
    }
    // The server's counter covers the three rounds together, so one check after the loop is
    // enough.
    EXPECT_EQ(server.get_TotalRequests(), 0);
}

TEST_F(LogUploaderTest, UploadingThePathAlreadyUnderWayDoesNothing) {
    const std::string previous = CacheLog("Log_before.txt", "old");
    // Holding the reply keeps the first upload open, so the second coroutine surely meets a path
    // that is still under way.
    server.Hold("/upload");
    uploader->StartCoroutine(uploader->UploadRoutine(previous, {1, 2}));
    uploader->StartCoroutine(uploader->UploadRoutine(previous, {1, 2}));
    ASSERT_TRUE(WaitUntil([this] { return server.RequestCount("/upload") == 1; }));
    server.Release("/upload");
    FinishUploads();
    // Counted after the uploads are finished, when a second request for the same path would have
    // arrived too.
    EXPECT_EQ(server.RequestCount("/upload"), 1);
}

TEST_F(LogUploaderTest, StackTracesAreWrittenForEverythingButPlainMessages) {
    uploader->OnLogMessage("plain", "at Plain()", engine::LogType::Log);
    uploader->OnLogMessage("careful", "at Warn()", engine::LogType::Warning);
    // An Error could carry a trace, but this one has none, so the begin and end markers are left
    // out as well. In the expected text only "careful" is followed by a marked block.
    uploader->OnLogMessage("broken", "", engine::LogType::Error);
    // The log is still open for writing here; flushing brings the lines into the file before the
    // test reads it.
    uploader->Flush();
    const std::string expected = std::string("plain\ncareful\n") + LogUploader::kStackTraceBegin + "\nat Warn()\n" +
                                 LogUploader::kStackTraceEnd + "\nbroken\n";
    EXPECT_EQ(ReadText(uploader->get_LogPath()), expected);
}

TEST_F(LogUploaderTest, LinesFromWorkerThreadsAreAllWrittenWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([this, t] {
            for (int i = 0; i < kLines; ++i)
                uploader->OnLogMessage("worker " + std::to_string(t) + " line " + std::to_string(i), "",
                                       engine::LogType::Log);
        });
    for (std::thread& worker : workers) worker.join();
    const std::string own = uploader->get_LogPath();
    // A file opened off the main thread is made pending by the next frame.
    EXPECT_EQ(Pending(), "");
    Step();
    EXPECT_EQ(Pending(), own);
    std::ifstream in(own);
    int count = 0;
    // A line cut apart by another thread would not begin with "worker ", which the prefix check
    // catches. Two lines run together would lower the count below 4 * 200 = 800.
    for (std::string line; std::getline(in, line); ++count) EXPECT_EQ(line.rfind("worker ", 0), 0u) << line;
    EXPECT_EQ(count, kThreads * kLines);
}

TEST_F(LogUploaderTest, StartPostsThePendingFileAndMakesTheRunsLogPending) {
    const std::string previous = CacheLog("Log_before.txt", "old run");
    engine::PlayerPrefs::SetString(LogUploader::kPendingKey, previous);
    // SetUp marked the uploader as started. Taking the mark away lets the first Start do its work,
    // and the second one below must find it set again.
    uploader->set_Started(false);
    uploader->Start();
    FinishUploads();
    ASSERT_EQ(Uploads().size(), 1u);
    EXPECT_EQ(Uploads()[0].contents, "old run");
    EXPECT_EQ(Pending(), game::LogManager::get_LogFilePath());
    // Once only.
    uploader->Start();
    FinishUploads();
    // After the first Start the framework's own log is pending, so a second one that did any work
    // would have posted that file and raised the count to 2.
    EXPECT_EQ(Uploads().size(), 1u);
}

TEST_F(LogUploaderTest, WithTheBuildFlagSetItRemovesItselfAndTouchesNothing) {
    LogUploader::set_BuildFlagOverride(true);
    const std::string previous = CacheLog("Log_before.txt", "old");
    engine::PlayerPrefs::SetString(LogUploader::kPendingKey, previous);
    // This reference turns false once the engine has destroyed the object, which a plain pointer
    // could not show.
    engine::Ref<LogUploader> held = uploader;
    Step(2);
    EXPECT_FALSE(held);
    EXPECT_EQ(server.get_TotalRequests(), 0);
    // The flag is heeded before the pending file is looked at, so the path stays as the earlier
    // run left it.
    EXPECT_EQ(Pending(), previous);
}
