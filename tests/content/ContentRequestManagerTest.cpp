#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "content/BundleEntry.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentRequestManager.h"
#include "content/TextEntry.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "services/CompressionUtil.h"
#include "storage/FileLocations.h"

using game::ContentRequest;
using game::ContentRequestManager;
using game::ContentRequestStatus;

namespace {

namespace fs = std::filesystem;

// What the callbacks of one key saw, with the frame of each call.
struct Calls {
    std::vector<int> startedFrames;
    std::vector<int> completedFrames;
    std::vector<ContentRequestStatus> statuses;
    std::string localPath;
};

class ContentRequestManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentRequestManager::ResetState();
        ASSERT_NE(ContentRequestManager::get_Instance(), nullptr);
    }
    void TearDown() override {
        ContentRequestManager::ResetState();
        server.Stop();
        game::FileLocations::set_ContentServerUrl("");
        ContentRequestManager::RefreshServerRoot();
        EngineFixture::TearDown();
    }

    // The content server only answers as itself.
    static LoopbackHttpServer::Reply File(std::string body) {
        LoopbackHttpServer::Reply reply;
        reply.body = std::move(body);
        reply.headers["Server"] = "AmazonS3";
        return reply;
    }
    void Serve(const std::string& path, std::string body) { server.Route(path, File(std::move(body))); }
    void Start() {
        server.Start();
        game::FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/");
        ContentRequestManager::RefreshServerRoot();
    }

    static std::string Local(const std::string& name) { return ContentRequestManager::CacheFolder() + "/" + name; }

    void Request(const std::string& key, const std::string& path, std::int64_t size = 0, bool toFront = false) {
        Calls& seen = calls[key];
        ContentRequestManager::Request(
            server.Url(path), Local(key), key, nullptr, size, static_cast<int>(game::ContentKind::Text),
            [&seen](ContentRequest& request) {
                seen.completedFrames.push_back(engine::Time::get_frameCount());
                seen.statuses.push_back(request.get_Status());
                seen.localPath = request.get_LocalPath();
            },
            [&seen](ContentRequest&) { seen.startedFrames.push_back(engine::Time::get_frameCount()); }, 0, toFront);
    }

    // Steps frames until the condition holds; false after the deadline.
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Ended(const std::string& key) { return !calls[key].completedFrames.empty(); }

    LoopbackHttpServer server;
    std::map<std::string, Calls> calls;
};

}  // namespace

TEST_F(ContentRequestManagerTest, OneRequestStartsPerFrameAndAtMostTwoRun) {
    for (const char* path : {"/a", "/b", "/c"}) {
        Serve(path, std::string("body of ") + path);
        server.Hold(path);
    }
    Start();
    Request("a", "/a");
    Request("b", "/b");
    Request("c", "/c");
    EXPECT_EQ(ContentRequestManager::PendingCount(), 3);

    Step();
    EXPECT_EQ(calls["a"].startedFrames.size(), 1u);
    EXPECT_TRUE(calls["b"].startedFrames.empty());
    Step();
    EXPECT_EQ(calls["b"].startedFrames.size(), 1u);
    EXPECT_EQ(calls["b"].startedFrames[0], calls["a"].startedFrames[0] + 1);
    Step(3);
    EXPECT_TRUE(calls["c"].startedFrames.empty()) << "two downloads run already";
    EXPECT_EQ(ContentRequestManager::ActiveCount(), 2);

    server.Release("/a");
    ASSERT_TRUE(StepUntil([&] { return Ended("a"); }));
    EXPECT_TRUE(calls["c"].startedFrames.empty());
    Step();
    ASSERT_EQ(calls["c"].startedFrames.size(), 1u);
    EXPECT_EQ(calls["c"].startedFrames[0], calls["a"].completedFrames[0] + 1);

    server.Release("/b");
    server.Release("/c");
    ASSERT_TRUE(StepUntil([&] { return Ended("b") && Ended("c"); }));
    for (const char* key : {"a", "b", "c"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(calls[key].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
        std::ifstream file(Local(key));
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str(), std::string("body of /") + key);
    }
    EXPECT_EQ(ContentRequestManager::ActiveCount(), 0);
    EXPECT_LE(server.get_MaxInFlight(), 2);
}

TEST_F(ContentRequestManagerTest, ASecondRequestForAQueuedKeyJoinsItAndCanMoveItToTheFront) {
    for (const char* path : {"/a", "/b", "/c"}) {
        Serve(path, "x");
        server.Hold(path);
    }
    Start();
    Request("a", "/a");
    Request("b", "/b");
    Request("c", "/c");
    Calls joined;
    ContentRequestManager::Request(
        server.Url("/c"), Local("c"), "c", nullptr, 0, 4,
        [&joined](ContentRequest& request) { joined.statuses.push_back(request.get_Status()); },
        [&joined](ContentRequest&) { joined.startedFrames.push_back(engine::Time::get_frameCount()); }, 0, true);
    EXPECT_EQ(ContentRequestManager::PendingCount(), 3);
    EXPECT_EQ(ContentRequestManager::PendingKeys(), (std::vector<std::string>{"c", "a", "b"}));

    Step();
    ASSERT_EQ(calls["c"].startedFrames.size(), 1u);
    EXPECT_EQ(joined.startedFrames, calls["c"].startedFrames);
    EXPECT_TRUE(calls["a"].startedFrames.empty());

    // Joining a running download: started at once, completed when it ends.
    Calls running;
    ContentRequestManager::Request(
        server.Url("/c"), Local("c"), "c", nullptr, 0, 4,
        [&running](ContentRequest& request) { running.statuses.push_back(request.get_Status()); },
        [&running](ContentRequest&) { running.startedFrames.push_back(engine::Time::get_frameCount()); }, 0, false);
    EXPECT_EQ(running.startedFrames.size(), 1u);
    EXPECT_TRUE(running.statuses.empty());

    server.Release("/c");
    ASSERT_TRUE(StepUntil([&] { return Ended("c"); }));
    EXPECT_EQ(calls["c"].statuses.size(), 1u);
    EXPECT_EQ(joined.statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
    EXPECT_EQ(running.statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
    EXPECT_EQ(server.RequestCount("/c"), 1);
    server.Release("/a");
    server.Release("/b");
}

TEST_F(ContentRequestManagerTest, CancelledRequestsCallBackAsCancelledWhetherQueuedOrRunning) {
    Serve("/run", "running body");
    Serve("/queued", "queued body");
    Serve("/all", "all body");
    server.Hold("/run");
    Start();
    Request("run", "/run");
    Request("queued", "/queued");
    Request("all", "/all");
    Step();
    ASSERT_EQ(calls["run"].startedFrames.size(), 1u);

    ContentRequestManager::Cancel("queued");
    EXPECT_EQ(calls["queued"].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Cancelled});
    EXPECT_TRUE(calls["queued"].startedFrames.empty());
    EXPECT_EQ(ContentRequestManager::PendingCount(), 1);

    ContentRequestManager::CancelAll();
    EXPECT_EQ(calls["all"].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Cancelled});
    EXPECT_EQ(ContentRequestManager::PendingCount(), 0);
    ASSERT_TRUE(StepUntil([&] { return Ended("run"); }));
    server.Release("/run");
    EXPECT_EQ(calls["run"].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Cancelled});
    Step(3);
    for (const char* key : {"run", "queued", "all"}) EXPECT_EQ(calls[key].statuses.size(), 1u) << key;
    EXPECT_EQ(server.RequestCount("/queued"), 0);
    EXPECT_EQ(ContentRequestManager::ActiveCount(), 0);
}

// The engine that runs the downloads ends with two of them running and one queued: they end
// with it, and the next engine's request for a key that was running fetches it afresh.
TEST_F(ContentRequestManagerTest, RequestsLeftWhenTheEngineEndsGoWithItAndTheNextEngineFetchesTheirKeysAfresh) {
    Serve("/a", "body of a");
    Serve("/b", "body of b");
    Serve("/c", "body of c");
    server.Hold("/a");
    server.Hold("/b");
    Start();
    Request("a", "/a");
    Request("b", "/b");
    Request("c", "/c");
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/a") == 1 && server.RequestCount("/b") == 1; }));
    ASSERT_EQ(ContentRequestManager::ActiveCount(), 2);
    ASSERT_EQ(ContentRequestManager::PendingCount(), 1);

    ShutDown();
    EXPECT_EQ(ContentRequestManager::ActiveCount(), 0);
    EXPECT_EQ(ContentRequestManager::PendingCount(), 0);
    server.Release("/a");
    server.Release("/b");

    world = std::make_unique<engine::Engine>();
    ASSERT_NE(ContentRequestManager::get_Instance(), nullptr);
    Calls again;
    ContentRequestManager::Request(
        server.Url("/a"), Local("a"), "a", nullptr, 0, static_cast<int>(game::ContentKind::Text),
        [&again](ContentRequest& request) { again.statuses.push_back(request.get_Status()); },
        [&again](ContentRequest&) { again.startedFrames.push_back(engine::Time::get_frameCount()); }, 0, false);
    ASSERT_TRUE(StepUntil([&] { return !again.statuses.empty(); }));
    EXPECT_EQ(again.startedFrames.size(), 1u);
    EXPECT_EQ(again.statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
    EXPECT_EQ(server.RequestCount("/a"), 2);
    std::ifstream file(Local("a"));
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "body of a");
    // The old engine's callers heard nothing more: their engine and they are gone.
    Step(3);
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(calls[key].completedFrames.empty()) << key;
    EXPECT_EQ(ContentRequestManager::ActiveCount(), 0);
}

TEST_F(ContentRequestManagerTest, ARunningDownloadCancelledLeavesNoFileToCountAsContent) {
    Serve("/Text/texts/intro.txt", "the whole text");
    server.Hold("/Text/texts/intro.txt");
    Start();
    auto entry = std::make_shared<game::TextEntry>();
    entry->set_Kind(game::ContentKind::Text);
    entry->set_Name("texts/intro.txt");
    entry->Initialize();
    bool completed = false;
    ContentRequestStatus status = ContentRequestStatus::Ok;
    entry->Download([&](game::ContentEntry&, ContentRequest& request) {
        completed = true;
        status = request.get_Status();
    }, {}, 0, false);
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/Text/texts/intro.txt") == 1; }));
    ASSERT_TRUE(entry->get_IsDownloading());
    // What the transfer left at the entry's path so far.
    fs::create_directories(fs::path(entry->get_LocalPath()).parent_path());
    std::ofstream(entry->get_LocalPath(), std::ios::binary) << "the who";

    entry->Cancel();
    ASSERT_TRUE(StepUntil([&] { return completed; }));
    server.Release("/Text/texts/intro.txt");
    EXPECT_EQ(status, ContentRequestStatus::Cancelled);
    EXPECT_FALSE(fs::exists(entry->get_LocalPath()));
    EXPECT_FALSE(entry->get_IsAvailable());
}

TEST_F(ContentRequestManagerTest, HttpFailuresCompleteAsFailedAndLeaveNoFile) {
    LoopbackHttpServer::Reply missing = File("no such file");
    missing.status = 404;
    LoopbackHttpServer::Reply forbidden = File("denied");
    forbidden.status = 403;
    server.Route("/missing", missing);
    server.Route("/forbidden", forbidden);
    Start();
    Request("missing", "/missing");
    Request("forbidden", "/forbidden");
    ASSERT_TRUE(StepUntil([&] { return Ended("missing") && Ended("forbidden"); }));
    EXPECT_EQ(calls["missing"].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Failed});
    EXPECT_EQ(calls["forbidden"].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::FailedMarked});
    EXPECT_FALSE(fs::exists(Local("missing")));
    EXPECT_FALSE(fs::exists(Local("forbidden")));
}

// A download may bring the expected size with some room, never gigabytes more;
// without an expected size the request's default limit holds.
TEST_F(ContentRequestManagerTest, ADownloadFarLargerThanItsExpectedSizeFailsAndLeavesNoFile) {
    struct Case {
        const char* key;
        std::int64_t size;
        LoopbackHttpServer::Reply reply;
        ContentRequestStatus status;
    };
    LoopbackHttpServer::Reply endless = File("");
    endless.endless = true;
    endless.declaredLength = std::size_t{10} << 30;
    const Case cases[] = {
        {"expected", 1000, File(std::string(1000, 'e')), ContentRequestStatus::Ok},
        {"slightly-larger", 1000, File(std::string(1100, 'e')), ContentRequestStatus::Ok},
        {"ten-gigabytes", 1000, endless, ContentRequestStatus::Failed},
        {"ten-gigabytes-unknown-size", 0, endless, ContentRequestStatus::Failed},
        {"four-times-the-size", 100 * 1024, File(std::string(400 * 1024, 'e')), ContentRequestStatus::Failed},
    };
    for (const Case& c : cases) server.Route(std::string("/") + c.key, c.reply);
    Start();
    for (const Case& c : cases) Request(c.key, std::string("/") + c.key, c.size);
    ASSERT_TRUE(StepUntil([&] {
        for (const Case& c : cases)
            if (!Ended(c.key)) return false;
        return true;
    }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(calls[c.key].statuses, std::vector<ContentRequestStatus>{c.status});
        EXPECT_EQ(fs::exists(Local(c.key)), c.status == ContentRequestStatus::Ok);
        EXPECT_EQ(server.RequestCount(std::string("/") + c.key), 1);
    }
}

TEST_F(ContentRequestManagerTest, AKeyWithoutUrlIsAskedOneSlashBelowTheServerRootWithOrWithoutItsFinalSlash) {
    const struct {
        const char* root;
        const char* key;
    } cases[] = {{"/sub", "a.txt"}, {"/sub/", "b.txt"}};
    for (const auto& c : cases) Serve(std::string("/sub/Text/") + c.key, std::string("text of ") + c.key);
    server.Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        game::FileLocations::set_ContentServerUrl(server.Url(c.root));
        ContentRequestManager::RefreshServerRoot();
        Calls& seen = calls[c.key];
        // A URL without a scheme is built from the server root, the kind and the key.
        ContentRequestManager::Request(
            c.key, Local(c.key), c.key, nullptr, 0, static_cast<int>(game::ContentKind::Text),
            [&seen](ContentRequest& request) {
                seen.completedFrames.push_back(engine::Time::get_frameCount());
                seen.statuses.push_back(request.get_Status());
            },
            {}, 0, false);
        ASSERT_TRUE(StepUntil([&] { return Ended(c.key); }));
        EXPECT_EQ(seen.statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
        EXPECT_EQ(server.RequestCount(std::string("/sub/Text/") + c.key), 1);
        std::ifstream file(Local(c.key));
        std::stringstream text;
        text << file.rdbuf();
        EXPECT_EQ(text.str(), std::string("text of ") + c.key);
    }
    EXPECT_EQ(server.get_TotalRequests(), 2) << "nothing asked at another path";
}

TEST_F(ContentRequestManagerTest, CompressedBundlesInflateToTheTargetOnlyWithTheExpectedSize) {
    const std::string plain(5000, 'b');
    const std::vector<std::uint8_t> packed =
        game::CompressionUtil::Compress({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
    const std::string body(packed.begin(), packed.end());
    Serve("/Bundle/good_v001.gz", body);
    Serve("/Bundle/bad_v001.gz", body);
    Serve("/Bundle/corrupt_v001.gz", body.substr(0, body.size() / 2) + std::string(64, 'z'));
    Start();
    const struct {
        const char* key;
        std::int64_t size;
        ContentRequestStatus status;
    } cases[] = {
        {"good", 5000, ContentRequestStatus::Ok},
        {"bad", 4999, ContentRequestStatus::Failed},
        {"corrupt", 5000, ContentRequestStatus::Failed},
    };
    for (const auto& c : cases)
        Request(std::string("Bundle/") + c.key + "_v001", std::string("/Bundle/") + c.key + "_v001.gz", c.size);
    ASSERT_TRUE(StepUntil([&] {
        return Ended("Bundle/good_v001") && Ended("Bundle/bad_v001") && Ended("Bundle/corrupt_v001");
    }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string key = std::string("Bundle/") + c.key + "_v001";
        const std::string target = Local(key);
        EXPECT_EQ(calls[key].statuses, std::vector<ContentRequestStatus>{c.status});
        EXPECT_FALSE(fs::exists(target + game::FileLocations::get_BundleExtension())) << "the download is gone";
        EXPECT_FALSE(fs::exists(target + game::FileLocations::get_TempFileSuffix()));
        if (c.status == ContentRequestStatus::Ok) {
            EXPECT_EQ(calls[key].localPath, target);
            EXPECT_EQ(fs::file_size(target), plain.size());
        } else {
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

// A small download that inflates far past its expected size is stopped as
// soon as it passes it, never filling the disk.
TEST_F(ContentRequestManagerTest, ABundleInflatingPastItsExpectedSizeStopsAtOnce) {
    const std::vector<std::uint8_t> zeros(std::size_t{64} << 20, 0);
    const std::vector<std::uint8_t> packed = game::CompressionUtil::Compress(zeros);
    Serve("/Bundle/bomb_v001.gz", std::string(packed.begin(), packed.end()));
    Start();
    const std::string key = "Bundle/bomb_v001";
    Request(key, "/Bundle/bomb_v001.gz", 5000);
    const std::string temporary = Local(key) + game::FileLocations::get_TempFileSuffix();
    std::uintmax_t largest = 0;
    ASSERT_TRUE(StepUntil([&] {
        std::error_code ignored;
        const std::uintmax_t size = fs::file_size(temporary, ignored);
        if (!ignored) largest = std::max(largest, size);
        return Ended(key);
    }));
    EXPECT_EQ(calls[key].statuses, std::vector<ContentRequestStatus>{ContentRequestStatus::Failed});
    EXPECT_LT(largest, std::uintmax_t{1} << 20);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(Local(key)));
}

TEST_F(ContentRequestManagerTest, PathsInTheStreamingAssetsAreRewrittenIntoTheTemporaryCache) {
    Serve("/s", "streamed");
    Start();
    const std::string streaming = engine::Application::get_streamingAssetsPath() + "/Text/s.txt";
    std::string written;
    ContentRequestManager::Request(
        server.Url("/s"), streaming, "s", nullptr, 0, 4,
        [&written](ContentRequest& request) { written = request.get_LocalPath(); }, {}, 0, false);
    ASSERT_TRUE(StepUntil([&] { return !written.empty(); }));
    EXPECT_EQ(written, engine::Application::get_temporaryCachePath() + "/Text/s.txt");
    EXPECT_TRUE(fs::exists(written));
    EXPECT_FALSE(fs::exists(streaming));
}

TEST_F(ContentRequestManagerTest, AnEntryDownloadsBecomesAvailableAndLoads) {
    Serve("/Text/texts/intro.txt", "Welcome");
    Start();
    auto entry = std::static_pointer_cast<game::TextEntry>(game::ContentEntry::CreateForKind(4));
    entry->set_Kind(game::ContentKind::Text);
    entry->set_Name("texts/intro.txt");
    entry->Initialize();
    std::vector<std::string> told;
    game::ContentEntry::set_AvailableHandler([&told](game::ContentEntry& e) { told.push_back(e.get_Name()); });
    int started = 0;
    std::vector<ContentRequestStatus> completed;
    entry->Download([&completed](game::ContentEntry&, ContentRequest& r) { completed.push_back(r.get_Status()); },
                    [&started](game::ContentEntry&) { ++started; }, 0, false);
    EXPECT_FALSE(entry->get_IsAvailable());
    Step();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(entry->get_IsDownloading());
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    game::ContentEntry::set_AvailableHandler({});
    EXPECT_EQ(completed, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
    EXPECT_FALSE(entry->get_IsDownloading());
    EXPECT_TRUE(entry->get_IsAvailable());
    EXPECT_EQ(told, std::vector<std::string>{"texts/intro.txt"});
    ASSERT_TRUE(entry->BeginLoad({}));
    EXPECT_EQ(*entry->get_Text(), "Welcome");
}

TEST_F(ContentRequestManagerTest, ABundleEntryDownloadsCompressedAndIsAvailableAtItsLocalPath) {
    const std::string plain(3000, 'q');
    const std::vector<std::uint8_t> packed =
        game::CompressionUtil::Compress({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
    Serve("/Bundle/weapons/rifle_v003.gz", std::string(packed.begin(), packed.end()));
    Start();
    auto entry = game::ContentEntry::CreateForKind(1);
    entry->set_Kind(game::ContentKind::Bundle);
    entry->set_Name("weapons/rifle");
    entry->set_Version(3);
    entry->set_Size(static_cast<std::int64_t>(plain.size()));
    entry->Initialize();
    std::vector<ContentRequestStatus> completed;
    entry->Download([&completed](game::ContentEntry&, ContentRequest& r) { completed.push_back(r.get_Status()); }, {},
                    0, false);
    ASSERT_TRUE(StepUntil([&] { return !completed.empty(); }));
    EXPECT_EQ(completed, std::vector<ContentRequestStatus>{ContentRequestStatus::Ok});
    EXPECT_TRUE(entry->get_IsAvailable());
    EXPECT_EQ(fs::file_size(entry->get_LocalPath()), plain.size());
    EXPECT_FALSE(fs::exists(entry->get_LocalPath() + game::FileLocations::get_BundleExtension()));
    EXPECT_EQ(server.RequestCount("/Bundle/weapons/rifle_v003.gz"), 1);
}
