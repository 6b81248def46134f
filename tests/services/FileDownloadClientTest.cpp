/*
 * Downloads files from a loopback HTTP server to a temporary folder and checks the client's
 * counters, callbacks, error text and files. The transfer runs in the background after
 * StartDownload, so each test polls for Complete and then calls Wait before it looks at the
 * outcome. Success, failure and cancellation all end in Complete; Error and Cancelled tell them
 * apart. The bytes go to a file with a temporary suffix first, and the target is replaced only
 * after a whole download.
 */
#include "services/FileDownloadClient.h"

#include <gtest/gtest.h>

#include <any>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/LoopbackHttpServer.h"
#include "common/TempDataFolder.h"
#include "common/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using game::FileDownloadClient;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class FileDownloadClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        body = std::string(200000, 'x');
        // Every seventh byte gets a letter that depends on its position (index 7 gives 'h'), so a
        // lost or misplaced block shows up in the comparison, which plain 'x' bytes would hide.
        for (std::size_t i = 0; i < body.size(); i += 7) body[i] = static_cast<char>('a' + i % 26);
        Reply file;
        file.body = body;
        server.Route("/file.bin", file);
        Reply missing;
        missing.status = 404;
        missing.body = "no such file";
        server.Route("/missing.bin", missing);
        Reply slow;
        slow.body = body;
        // After 1000 bytes the server falls silent for five seconds, which keeps the download
        // running long enough to be cancelled.
        slow.stall = 5s;
        slow.stallAfter = 1000;
        server.Route("/slow.bin", slow);
        server.Start();
        // SetUp itself does not create the "downloads" folder.
        target = fs::path(folder.get_path()) / "downloads" / "file.bin";
    }

    LoopbackHttpServer server;
    TempDataFolder folder;
    std::string body;
    fs::path target;
};

TEST_F(FileDownloadClientTest, BeforeAnyNotificationNothingIsCounted) {
    const FileDownloadClient client(server.Url("/file.bin"), target.string());
    EXPECT_EQ(client.get_BytesReceived(), 0);
    EXPECT_EQ(client.get_TotalBytes(), 0);
    EXPECT_EQ(client.get_Progress(), 0.0f);
    EXPECT_FALSE(client.get_Complete());
    EXPECT_FALSE(client.get_Cancelled());
    EXPECT_FALSE(client.get_Error().has_value());
    EXPECT_FALSE(client.get_IsBusy());
}

TEST_F(FileDownloadClientTest, ADownloadReportsProgressAndEndsWithTheWholeFile) {
    FileDownloadClient client(server.Url("/file.bin"), target.string());
    // Atomic, because the callbacks may run on another thread while the test polls.
    std::atomic<int> reports{0};
    std::atomic<int> completions{0};
    std::atomic<int> tokenMismatches{0};
    const auto isToken = [](const std::any& token) {
        // The pointer form of any_cast gives null instead of throwing when the token holds another
        // type, so a wrong type counts as a mismatch.
        const auto* text = std::any_cast<std::string>(&token);
        return text != nullptr && *text == "bundle-7";
    };
    client.DownloadProgressChanged = [&](std::int64_t, std::int64_t total, int, const std::any& token) {
        ++reports;
        if (!isToken(token)) ++tokenMismatches;
        EXPECT_EQ(total, static_cast<std::int64_t>(200000));
    };
    client.DownloadFileCompleted = [&](bool, const std::optional<std::string>&, const std::any& token) {
        ++completions;
        if (!isToken(token)) ++tokenMismatches;
    };
    client.set_UserToken(std::string("bundle-7"));
    client.StartDownload();
    // The download keeps the token it was started with.
    client.set_UserToken(std::string("next"));
    ASSERT_TRUE(WaitUntil([&] { return client.get_Complete(); }));
    // Complete alone does not show that the completion callback has returned; the counters are
    // read only after this wait.
    client.Wait();
    EXPECT_GT(reports.load(), 0);
    EXPECT_EQ(completions.load(), 1);
    EXPECT_EQ(tokenMismatches.load(), 0);
    EXPECT_EQ(client.get_BytesReceived(), 200000);
    EXPECT_EQ(client.get_TotalBytes(), 200000);
    EXPECT_FLOAT_EQ(client.get_Progress(), 1.0f);
    EXPECT_FALSE(client.get_Error().has_value());
    EXPECT_EQ(ReadAll(target), body);
    EXPECT_FALSE(fs::exists(target.string() + FileDownloadClient::kTemporarySuffix));
}

TEST_F(FileDownloadClientTest, AFailedDownloadKeepsTheErrorAndLeavesNoFile) {
    FileDownloadClient client(server.Url("/missing.bin"), target.string());
    client.StartDownload();
    ASSERT_TRUE(WaitUntil([&] { return client.get_Complete(); }));
    client.Wait();
    ASSERT_TRUE(client.get_Error().has_value());
    EXPECT_NE(client.get_Error()->find("404"), std::string::npos);
    EXPECT_FALSE(client.get_Cancelled());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(fs::exists(target.string() + FileDownloadClient::kTemporarySuffix));
    EXPECT_NE(client.ToString().find(*client.get_Error()), std::string::npos);
}

TEST_F(FileDownloadClientTest, ACancelledDownloadEndsCompleteAndCancelled) {
    std::ofstream(fs::path(folder.get_path()) / "old.bin") << "old";
    const fs::path kept = fs::path(folder.get_path()) / "old.bin";
    FileDownloadClient client(server.Url("/slow.bin"), kept.string());
    client.StartDownload();
    // Waiting for the first bytes makes sure that the cancellation hits a transfer in progress and
    // not one still connecting.
    ASSERT_TRUE(WaitUntil([&] { return client.get_BytesReceived() > 0; }));
    EXPECT_TRUE(client.get_IsBusy());
    EXPECT_NE(client.ToString().find("bytes"), std::string::npos);
    client.CancelAsync();
    ASSERT_TRUE(WaitUntil([&] { return client.get_Complete(); }));
    client.Wait();
    EXPECT_TRUE(client.get_Cancelled());
    // The old content would be gone if the client wrote straight into the target, since some bytes
    // had already arrived.
    EXPECT_EQ(ReadAll(kept), "old") << "the file is replaced only by a whole download";
    EXPECT_NE(client.ToString().find(FileDownloadClient::kCancelledText), std::string::npos);
}

}  // namespace
