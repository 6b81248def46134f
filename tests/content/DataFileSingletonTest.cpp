/*
 * Runs data file holders against a loopback HTTP server and temporary folders, to pin down which
 * local copy is used and when the server's copy replaces it. A load sends a HEAD request first and
 * compares the ETag with the digest of the text in use; only a different digest leads to a
 * download. A download that passes its checks ends up in the cache folder, and a rejected one
 * leaves the copy in use alone. The holders read their address and folders from one global, which
 * the fixture refills for each test. Requests finish over stepped frames, so tests wait with
 * StepUntil.
 */
#include "content/DataFileSingleton.h"
#include "storage/FileLocations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "content/CachedDataFileSingleton.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentLoader.h"
#include "content/ContentUtility.h"
#include "debug/GameSettingsData.h"
#include "storage/ConfigKeys.h"

namespace {

namespace fs = std::filesystem;
using game::ContentUtility;
using Reply = LoopbackHttpServer::Reply;
using namespace std::chrono_literals;

constexpr const char* kFileName = "schedule.txt";
// Must stay the file name with one slash in front: the holder builds its address from the name,
// while the server routes this path.
constexpr const char* kFilePath = "/schedule.txt";

// Where the test holders look; set by each fixture.
struct HolderPlaces {
    std::string baseUrl;
    std::string cacheFolder;
    std::string shippedFolder;
    // Makes TestDataFile::LoadFile throw, to play a parser that fails on a file which passed its
    // checks.
    bool throwOnLoad = false;
};
// A global, because get_Instance takes no arguments through which a test could pass these. The
// getters read it on each call, so a test can change the address while the holder lives.
HolderPlaces places;

std::string ReadAll(const std::string& path) {
    // Binary mode keeps line ends as stored, so digests of the text read here match those of the
    // text written. A missing file reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void WriteAll(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is on file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

// A data file whose valid form starts with "ok"; it records what it read.
class TestDataFile : public game::DataFileSingleton<TestDataFile> {
public:
    // One entry for each successful LoadFile, oldest first. Tests use its size to prove that a
    // file was not read again.
    std::vector<std::string> reads;

    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    [[nodiscard]] bool IsValidFile(const std::string& path) override {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "ok tampered" passes and "broken file" does not.
        return fs::exists(path) && ReadAll(path).rfind("ok", 0) == 0;
    }
    void LoadFile(const std::string& path) override {
        // Throws before anything is recorded, so a failed load leaves no entry in reads.
        if (places.throwOnLoad) throw std::runtime_error("parser broke");
        reads.push_back(ReadAll(path));
    }
    [[nodiscard]] std::string get_BaseUrl() const override { return places.baseUrl; }
    [[nodiscard]] std::string get_CacheFolder() const override { return places.cacheFolder; }
    [[nodiscard]] std::string get_ShippedFolder() const override { return places.shippedFolder; }

    // The two routines, started as the holder itself starts them.
    void StartCheck() { this->StartCoroutine(CheckRoutine()); }
    // Public so that a test can start a routine while another request is running, which Load
    // itself avoids by waiting for that request.
    void StartDownload() { this->StartCoroutine(DownloadRoutine()); }
};

// A holder that never checks again by itself.
class UncheckedDataFile : public game::DataFileSingleton<UncheckedDataFile> {
public:
    [[nodiscard]] std::string get_FileName() const override { return kFileName; }
    [[nodiscard]] bool IsValidFile(const std::string& path) override { return fs::exists(path); }
    void LoadFile(const std::string&) override {}
    [[nodiscard]] bool get_RefreshEnabled() const override { return false; }
    [[nodiscard]] std::string get_BaseUrl() const override { return places.baseUrl; }
    [[nodiscard]] std::string get_CacheFolder() const override { return places.cacheFolder; }
    [[nodiscard]] std::string get_ShippedFolder() const override { return places.shippedFolder; }
};

// A cached holder of the game-settings record.
class TestSettingsFile : public game::CachedDataFileSingleton<TestSettingsFile> {
public:
    [[nodiscard]] std::string get_FileKey() const override { return "settings.txt"; }
    [[nodiscard]] std::string get_BaseUrl() const override { return places.baseUrl; }
    [[nodiscard]] std::string get_CacheFolder() const override { return places.cacheFolder; }
    [[nodiscard]] std::string get_ShippedFolder() const override { return places.shippedFolder; }

protected:
    // The caller owns the record. It is made when the holder wakes, and LoadLocal later fills that
    // same object.
    [[nodiscard]] std::unique_ptr<game::Ser::SerializableObject> CreateDefaultData() const override {
        return std::make_unique<game::GameSettingsData>();
    }
};

// Builds a first line without its line end, which callers add. Header("other", "1.2") gives
// "<other>", the version key and "=1.2"; the comma and the timestamp follow only when a timestamp
// is given.
std::string Header(const std::string& tag, const std::string& version, const std::string& timestamp = "") {
    std::string line = "<" + tag + ">" + game::CachedDataFile::kVersionKey + "=" + version;
    if (!timestamp.empty()) line += std::string(",") + game::CachedDataFile::kTimestampKey + "=" + timestamp;
    return line;
}

class DataFileTest : public EngineFixture {
protected:
    void SetUp() override {
        // Must run first, since the data folder used below belongs to the base fixture.
        EngineFixture::SetUp();
        // The loading mode is static and one test switches it to asset bundles. It is reset here
        // and in TearDown so that it can't change how cached files are judged in another test.
        game::ContentLoader::ResetLoadingMode();
        root = fs::path(dataFolder->get_path());
        // Replaces the whole struct, so an address or a throwOnLoad set by an earlier test can't
        // carry over.
        places = HolderPlaces{};
        places.cacheFolder = (root / "cache").string();
        places.shippedFolder = (root / "shipped").string();
        // The handler looks at the fixture's fields on each request, so a test can change the
        // status, body or digest between two loads without routing again.
        server.Route(kFilePath, [this](const httplib::Request& request, int) {
            Reply reply;
            reply.headers["Server"] = game::HttpRequest::kExpectedServer;
            // HTTP puts an entity tag in quotes. The holder's digest comes out without them, as
            // the install test shows by comparing it with serverDigest.
            if (sendTag) reply.headers["ETag"] = "\"" + serverDigest + "\"";
            // HEAD and GET share the path but not the status, so a check can succeed while the
            // download after it fails. Body and stall apply to the download only.
            if (request.method == "HEAD") {
                reply.status = headStatus;
            } else {
                reply.status = getStatus;
                reply.body = serverBody;
                reply.stall = getStall;
                reply.stallAfter = getStallAfter;
            }
            return reply;
        });
        server.Start();
        places.baseUrl = server.get_BaseUrl();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        game::ContentLoader::ResetLoadingMode();
    }

    // Serves `body` with its true digest.
    void Serve(const std::string& body) {
        // Body and digest are set together here. A test that wants them to disagree assigns the
        // two fields itself.
        serverBody = body;
        serverDigest = ContentUtility::GetTextDigest(body, false);
    }
    // Steps frames until the condition holds; false after the deadline.
    bool StepUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = 5000ms) {
        // The steady clock is used because a change of the system time would otherwise shorten or
        // stretch the wait.
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Each round steps one frame to move the engine on, then sleeps a millisecond of real
            // time so that the network side can work. A condition that already holds costs no
            // frame.
            Step(1);
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Runs Load and waits for its callback; none when it never came.
    std::optional<bool> LoadAndWait(TestDataFile& holder) {
        std::optional<bool> outcome;
        holder.Load([&outcome](bool ok) { outcome = ok; });
        // No value means the callback never came. Tests that expect a failure compare with an
        // optional false, so a timeout can't pass for a reported failure.
        if (!StepUntil([&] { return outcome.has_value(); })) return std::nullopt;
        return outcome;
    }
    // Starts a load whose file request the server holds until released; the
    // outcomes of its callbacks gather in heldOutcomes.
    void StartHeldLoad(TestDataFile& holder) {
        Serve("ok held");
        // Held before Load is called; otherwise the check could be answered before the test looks
        // at the running request.
        server.Hold(kFilePath);
        // The callback runs after this method has returned, so it writes to a field and not to a
        // local.
        holder.Load([this](bool ok) { heldOutcomes.push_back(ok); });
    }
    [[nodiscard]] std::string CachePath() const { return (fs::path(places.cacheFolder) / kFileName).string(); }
    [[nodiscard]] std::string ShippedPath() const { return (fs::path(places.shippedFolder) / kFileName).string(); }
    // The download lies beside the cached file under a longer name, so an unfinished transfer
    // never sits at the cache path.
    [[nodiscard]] std::string TemporaryPath() const {
        return CachePath() + TestDataFile::kTemporarySuffix;
    }

    fs::path root;
    LoopbackHttpServer server;
    std::string serverBody;
    std::string serverDigest;
    int headStatus = 200;
    // Applies to GET alone; headStatus covers the check.
    int getStatus = 200;
    bool sendTag = true;
    std::chrono::milliseconds getStall{0};
    // Number of body bytes sent before the pause of getStall begins.
    std::size_t getStallAfter = 0;
    std::vector<bool> heldOutcomes;
};

TEST_F(DataFileTest, InstallsADownloadWhoseDigestMatchesTheServers) {
    WriteAll(ShippedPath(), "ok shipped");
    TestDataFile* holder = TestDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    std::vector<std::string> loadedPaths;
    (void)holder->add_Loaded([&](const std::string& path) { loadedPaths.push_back(path); });
    // Reads the shipped text first, so that the holder has a digest for the server's to differ
    // from.
    holder->LoadLocal();
    ASSERT_EQ(holder->reads, std::vector<std::string>{"ok shipped"});
    EXPECT_EQ(holder->get_LocalDigest(), ContentUtility::GetTextDigest("ok shipped", false));

    Serve("ok from the server");
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));

    EXPECT_EQ(holder->reads.back(), "ok from the server");
    EXPECT_EQ(ReadAll(CachePath()), "ok from the server");
    EXPECT_FALSE(fs::exists(TemporaryPath()));
    EXPECT_EQ(holder->get_LocalDigest(), serverDigest);
    EXPECT_EQ(holder->get_LoadedPath(), CachePath());
    // The event fires for a local read as well as for an installed download, each time with the
    // path of the copy that was read.
    EXPECT_EQ(loadedPaths, (std::vector<std::string>{ShippedPath(), CachePath()}));
    EXPECT_FALSE(holder->get_IsDownloading());
    EXPECT_FLOAT_EQ(holder->get_Progress(), 1.0f);
    EXPECT_EQ(server.RequestCount(kFilePath), 2) << "one check, one download";
}

TEST_F(DataFileTest, RejectedDownloadsAreReportedAsFailuresAndLeaveTheCopyInUse) {
    struct Case {
        const char* name;
        std::string body;
        std::string advertisedDigestOf;  // the text whose digest the server advertises
        int getStatus;
    };
    // Each row fails at another point: the first body passes the "ok" test but not the digest, the
    // second matches its digest but lacks the prefix, and the third is never delivered. The fourth
    // is 2 + 16777216 = 16777218 bytes long and right in every other way, so only its size can
    // reject it.
    const Case cases[] = {
        {"digest mismatch", "ok tampered", "ok genuine", 200},
        {"file check fails", "broken file", "broken file", 200},
        {"transfer fails", "ok unreachable", "ok unreachable", 404},
        {"larger than a data file may be", "ok" + std::string(std::size_t{16} << 20, 'x'),
         "ok" + std::string(std::size_t{16} << 20, 'x'), 200},
    };
    WriteAll(ShippedPath(), "ok shipped");
    TestDataFile* holder = TestDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    int loadedCount = 0;
    (void)holder->add_Loaded([&](const std::string&) { ++loadedCount; });
    holder->LoadLocal();
    const std::string shippedDigest = holder->get_LocalDigest();
    // One holder goes through all rows, which also shows that a rejected download doesn't block
    // the next load.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serverBody = c.body;
        // No advertised text equals "ok shipped". An equal digest would end the load after the
        // check, with no download to reject.
        serverDigest = ContentUtility::GetTextDigest(c.advertisedDigestOf, false);
        getStatus = c.getStatus;
        const int before = loadedCount;

        EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(false));

        EXPECT_EQ(holder->reads, std::vector<std::string>{"ok shipped"});
        EXPECT_EQ(holder->get_LocalDigest(), shippedDigest);
        EXPECT_EQ(holder->get_LoadedPath(), ShippedPath());
        EXPECT_FALSE(fs::exists(TemporaryPath()));
        EXPECT_FALSE(fs::exists(CachePath()));
        EXPECT_EQ(loadedCount, before);
        EXPECT_FALSE(holder->get_IsDownloading());
    }
}

TEST_F(DataFileTest, AnEqualServerDigestNeedsNoDownload) {
    WriteAll(ShippedPath(), "ok same");
    TestDataFile* holder = TestDataFile::get_Instance();
    holder->LoadLocal();
    Serve("ok same");

    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));

    // The load still reports true: a copy that is already current counts as success, and the
    // single request is the check.
    EXPECT_EQ(server.RequestCount(kFilePath), 1);
    EXPECT_EQ(server.LastMethod(kFilePath), "HEAD");
    EXPECT_EQ(holder->reads.size(), 1u);
}

TEST_F(DataFileTest, AResumeChecksAtOnceWhenTheNextCheckIsNearAndCountsAsTheLastCheck) {
    using game::DateTime;
    using game::TimeSpan;
    WriteAll(ShippedPath(), "ok same");
    TestDataFile* holder = TestDataFile::get_Instance();
    holder->OnApplicationPause(false);
    // MaxValue stands for no check scheduled. A resume must leave it alone until something has
    // been loaded.
    EXPECT_EQ(holder->get_NextCheck(), DateTime::MaxValue()) << "nothing loaded: no check is made due";
    EXPECT_EQ(holder->get_LastCheck(), DateTime::MaxValue());
    holder->LoadLocal();
    Serve("ok same");
    ASSERT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
    ASSERT_GT(holder->get_NextCheck(), DateTime::get_UtcNow());

    const TimeSpan window = TimeSpan::FromSeconds(TestDataFile::kMaxAgeSeconds);
    // Each offset is added to the current time, and a check due within the window is pulled
    // forward. Time passes between setting it and the resume, which could bring a far check inside
    // the window, so the last row has 60 seconds to spare.
    const struct {
        const char* name;
        TimeSpan nextCheckAhead;
        bool due;
    } cases[] = {
        {"overdue", TimeSpan::FromSeconds(-30), true},
        {"within the window", window - TimeSpan::FromSeconds(10), true},
        {"beyond the window", window + TimeSpan::FromSeconds(60), false},
    };
    for (const auto& c : cases) {
        const DateTime scheduled = DateTime::get_UtcNow() + c.nextCheckAhead;
        holder->set_NextCheck(scheduled);
        // An hour back, so a last check written by the resume can't be mistaken for this one.
        const DateTime old = DateTime::get_UtcNow() - TimeSpan::FromSeconds(3600);
        holder->set_LastCheck(old);
        holder->OnApplicationPause(true);
        EXPECT_EQ(holder->get_NextCheck(), scheduled) << c.name << ": pausing changes nothing";
        EXPECT_EQ(holder->get_LastCheck(), old) << c.name;

        // Together with the time read after the resume, this brackets the call: a check made due
        // must carry a time from inside that span.
        const DateTime before = DateTime::get_UtcNow();
        holder->OnApplicationPause(false);
        if (c.due) {
            EXPECT_GE(holder->get_NextCheck(), before) << c.name;
            EXPECT_LE(holder->get_NextCheck(), DateTime::get_UtcNow()) << c.name;
        } else {
            EXPECT_EQ(holder->get_NextCheck(), scheduled) << c.name;
        }
        EXPECT_GE(holder->get_LastCheck(), before) << c.name << ": the resume is the last check";
    }

    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
    // The loop steps no frames, so making a check due there sends nothing. The two requests are
    // the checks of the two LoadAndWait calls.
    EXPECT_EQ(server.RequestCount(kFilePath), 2);
}

TEST_F(DataFileTest, PathsAndTheUrlFollowTheFileName) {
    TestDataFile* holder = TestDataFile::get_Instance();
    EXPECT_EQ(holder->get_CachePath(), CachePath());
    EXPECT_EQ(holder->get_ShippedPath(), ShippedPath());
    // The suffix is spelled out here, while TemporaryPath takes it from the constant, so a changed
    // constant fails this line.
    EXPECT_EQ(holder->get_TemporaryPath(), CachePath() + ".download");
    EXPECT_EQ(holder->get_Url(), places.baseUrl + "/" + kFileName);
    EXPECT_EQ(TestDataFile::kRefreshSeconds, game::ConfigKeys::DataFileRefreshSeconds);
}

TEST_F(DataFileTest, TheFileIsAskedForOneSlashBelowTheBaseUrlWhateverSlashesItEndsWith) {
    TestDataFile* holder = TestDataFile::get_Instance();
    Serve("ok");
    int asked = 0;
    // The fixture's base has no final slash; these have one, then two.
    for (const std::string& base : {server.get_BaseUrl() + "/", server.get_BaseUrl() + "//"}) {
        SCOPED_TRACE(base);
        places.baseUrl = base;
        EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
        // All final slashes are dropped before one is added: a base ending in "//" still gives a
        // single slash before "schedule.txt".
        EXPECT_EQ(holder->get_Url(), server.Url(kFilePath));
        // The first round checks and downloads; the second finds an equal digest and only checks.
        // The count therefore has to grow, but by no fixed amount.
        EXPECT_GT(server.RequestCount(kFilePath), asked);
        asked = server.RequestCount(kFilePath);
    }
    // The total covers every path, so it would exceed this path's count if a wrongly joined
    // address had been asked.
    EXPECT_EQ(server.get_TotalRequests(), asked) << "nothing asked at another path";
}

TEST_F(DataFileTest, TheShippedCopyReplacesTheCachedOneOnlyWhenShipped) {
    TestDataFile* holder = TestDataFile::get_Instance();
    holder->CopyBundledFile();
    EXPECT_FALSE(fs::exists(CachePath())) << "nothing shipped, nothing copied";
    WriteAll(ShippedPath(), "ok shipped");
    holder->CopyBundledFile();
    EXPECT_EQ(ReadAll(CachePath()), "ok shipped");
    // This cached copy is valid, and yet the next copy replaces it: CopyBundledFile doesn't weigh
    // the two against each other.
    WriteAll(CachePath(), "ok cached");
    holder->CopyBundledFile();
    EXPECT_EQ(ReadAll(CachePath()), "ok shipped");
    EXPECT_FALSE(holder->get_HasData()) << "copying reads nothing in";
}

TEST_F(DataFileTest, DownloadProgressIsReportedInPercent) {
    TestDataFile* holder = TestDataFile::get_Instance();
    WriteAll(ShippedPath(), "ok shipped");
    holder->LoadLocal();
    Serve("ok newer");
    holder->Load();
    // Already true before any frame is stepped, so Load claims the request slot within the call
    // itself.
    ASSERT_TRUE(holder->get_IsDownloading());
    // Reports come in percent while get_Progress gives a fraction, so 40 becomes 0.4.
    holder->OnDownloadProgress(40.0f);
    EXPECT_FLOAT_EQ(holder->get_Progress(), 0.4f);
}

TEST_F(DataFileTest, ARunningDownloadsProgressFollowsItsReports) {
    TestDataFile* holder = TestDataFile::get_Instance();
    WriteAll(ShippedPath(), "ok shipped");
    holder->LoadLocal();
    // 2 + 998 = 1000 bytes with a pause after 500 gives a progress of exactly 0.5, which a float
    // holds without error, so the plain comparison below works.
    Serve("ok" + std::string(998, 'x'));
    // Long enough for a stepped frame to see the half-way value, and well under the 5 seconds
    // StepUntil allows.
    getStall = 1500ms;
    getStallAfter = 500;
    std::optional<bool> outcome;
    holder->Load([&outcome](bool ok) { outcome = ok; });
    ASSERT_TRUE(StepUntil([&] { return holder->get_Progress() == 0.5f; })) << holder->get_Progress();
    EXPECT_TRUE(holder->get_IsDownloading()) << "half the file is in, the rest is held";
    ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, std::optional<bool>(true));
    EXPECT_FLOAT_EQ(holder->get_Progress(), 1.0f);
}

TEST_F(DataFileTest, ACheckWithoutAServerDigestCompletesTheLoadWithoutADownload) {
    WriteAll(ShippedPath(), "ok shipped");
    TestDataFile* holder = TestDataFile::get_Instance();
    holder->LoadLocal();
    Serve("ok newer");
    sendTag = false;

    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));

    // An answer without a tag still sets the remote digest. After a failed check it has no value
    // at all, so the two outcomes can be told apart.
    EXPECT_EQ(holder->get_RemoteDigest(), std::optional<std::string>(""));
    EXPECT_EQ(server.RequestCount(kFilePath), 1);
    EXPECT_EQ(server.LastMethod(kFilePath), "HEAD");
    EXPECT_EQ(holder->reads, std::vector<std::string>{"ok shipped"});
}

TEST_F(DataFileTest, WithoutRefreshesAFinishedCheckSchedulesNoOther) {
    UncheckedDataFile* holder = UncheckedDataFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    Serve("ok");
    // The same holder fails first and succeeds second, as both endings of a check are places where
    // the next one could be scheduled.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "failed check" : "good check");
        headStatus = fails ? 500 : 200;
        std::optional<bool> outcome;
        holder->Load([&outcome](bool ok) { outcome = ok; });
        ASSERT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(holder->get_NextCheck(), game::DateTime::MaxValue());
    }
}

TEST_F(DataFileTest, ARoutineStartedWhileARequestRunsEndsAtOnce) {
    TestDataFile* holder = TestDataFile::get_Instance();
    StartHeldLoad(*holder);
    const std::vector<bool>& outcomes = heldOutcomes;
    ASSERT_TRUE(holder->get_IsDownloading());
    // Waits until the check has reached the server, so that the count below starts from 1 and a
    // further request would show.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount(kFilePath) == 1; }));
    // Both routines find the request slot taken and end. Were they to go on, a second request
    // would compete for the same temporary file and callbacks.
    holder->StartDownload();
    holder->StartCheck();
    Step(3);
    EXPECT_EQ(server.RequestCount(kFilePath), 1) << "no second request";
    EXPECT_FLOAT_EQ(holder->get_Progress(), 0.0f);
    EXPECT_TRUE(outcomes.empty());
    server.Release(kFilePath);
    ASSERT_TRUE(StepUntil([&] { return !outcomes.empty(); }));
    // A single outcome: the two extra routines neither completed the waiting load early nor
    // reported a result of their own.
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(DataFileTest, AFailedCheckReportsFalseAndSchedulesTheNextCheck) {
    WriteAll(ShippedPath(), "ok shipped");
    TestDataFile* holder = TestDataFile::get_Instance();
    holder->LoadLocal();
    Serve("ok newer");
    headStatus = 500;
    // Taken before the load, so the delay measured from here can't come out shorter than the one
    // the holder set. The second taken off below is additional slack.
    const game::DateTime before = game::DateTime::get_UtcNow();

    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(false));

    EXPECT_FALSE(holder->get_RemoteDigest().has_value());
    EXPECT_GE(holder->get_NextCheck() - before, game::TimeSpan::FromSeconds(TestDataFile::kRefreshSeconds - 1));
    EXPECT_EQ(holder->reads.size(), 1u);
    EXPECT_FALSE(holder->get_IsDownloading());
}

TEST_F(DataFileTest, AThrowingLoadReleasesTheRequestSlotSoTheFileIsCheckedAgain) {
    TestDataFile* holder = TestDataFile::get_Instance();
    Serve("ok newer");
    places.throwOnLoad = true;

    // The exception from LoadFile ends as a false outcome for the caller and doesn't escape from
    // the stepped frame.
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(false));
    EXPECT_FALSE(holder->get_IsDownloading());
    // The digest of a text that could not be loaded is not kept. If it were, the next check would
    // find it equal to the server's and skip the download that the second load needs.
    EXPECT_TRUE(holder->get_LocalDigest().empty());
    EXPECT_FALSE(fs::exists(TemporaryPath()));

    places.throwOnLoad = false;
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
    EXPECT_EQ(holder->reads, std::vector<std::string>{"ok newer"});
    EXPECT_EQ(server.RequestCount(kFilePath), 4) << "check and download, twice";
}

TEST_F(DataFileTest, ALoadDuringARunningRequestWaitsForItInsteadOfStartingAnother) {
    TestDataFile* holder = TestDataFile::get_Instance();
    StartHeldLoad(*holder);
    const std::vector<bool>& outcomes = heldOutcomes;
    ASSERT_TRUE(holder->get_IsDownloading());
    EXPECT_FLOAT_EQ(holder->get_Progress(), 0.0f);
    // Joins the running request: its callback is kept and answered with the first one when that
    // request ends.
    holder->Load([this](bool ok) { heldOutcomes.push_back(ok); });
    Step(3);
    EXPECT_TRUE(outcomes.empty());
    server.Release(kFilePath);

    ASSERT_TRUE(StepUntil([&] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(server.RequestCount(kFilePath), 2) << "one check, one download";
}

TEST_F(DataFileTest, LoadLocalPicksTheBestLocalCopy) {
    struct Case {
        const char* name;
        std::optional<std::string> cache;
        std::optional<std::string> leftOverDownload;
        std::string expectedRead;
        bool cacheKept;
    };
    // A left-over download wins even over a valid cache and is moved into its place, so the cache
    // path is then the one loaded. Text without "ok", such as "garbage", is deleted. With no
    // usable cache the shipped file is read where it lies and not copied, so the cache stays
    // absent.
    const Case cases[] = {
        {"valid cache", "ok cached", std::nullopt, "ok cached", true},
        {"invalid cache is deleted", "garbage", std::nullopt, "ok shipped", false},
        {"left-over download is committed", "ok cached", "ok downloaded", "ok downloaded", true},
        {"no cache", std::nullopt, std::nullopt, "ok shipped", false},
    };
    WriteAll(ShippedPath(), "ok shipped");
    TestDataFile* holder = TestDataFile::get_Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that isn't there is no error, so each row starts from the same state
        // whatever the row before left.
        fs::remove(CachePath());
        fs::remove(TemporaryPath());
        if (c.cache) WriteAll(CachePath(), *c.cache);
        if (c.leftOverDownload) WriteAll(TemporaryPath(), *c.leftOverDownload);
        holder->reads.clear();

        holder->LoadLocal();

        EXPECT_EQ(holder->reads, std::vector<std::string>{c.expectedRead});
        EXPECT_EQ(holder->get_LocalDigest(), ContentUtility::GetTextDigest(c.expectedRead, false));
        EXPECT_EQ(holder->get_LoadedPath(), c.cacheKept ? CachePath() : ShippedPath());
        EXPECT_EQ(fs::exists(CachePath()), c.cacheKept);
        // LoadLocal sets the next check to the present or earlier, so stepping frames after it is
        // enough to start one. No frame is stepped in this loop, which keeps the server out of it.
        EXPECT_LE(holder->get_NextCheck(), game::DateTime::get_UtcNow()) << "a check is due at once";
    }
}

TEST_F(DataFileTest, NoCheckRunsBeforeTheHolderIsAskedToLoad) {
    TestDataFile* holder = TestDataFile::get_Instance();
    Serve("ok");
    Step(5);
    EXPECT_EQ(server.get_TotalRequests(), 0);
    EXPECT_FALSE(holder->get_IsDownloading());

    holder->LoadLocal();
    // No Load call is needed, because the check due after LoadLocal starts by itself. The count
    // may pass 1, since with no local copy a download follows the check.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount(kFilePath) >= 1; }));
}

TEST_F(DataFileTest, TheDefaultContentServerIsAskedOnlyOnceOneIsGiven) {
    TestDataFile* holder = TestDataFile::get_Instance();
    Serve("ok");
    // None given: a holder on the default server keeps its local copy and asks nothing.
    game::FileLocations::set_ContentServerUrl("");
    // The fixture's own address is replaced by the default root, because a holder with an address
    // of its own would not depend on this setting.
    places.baseUrl = game::FileLocations::get_ContentServerRoot();
    std::optional<bool> outcome;
    holder->Load([&outcome](bool ok) { outcome = ok; });
    // The outcome is there before any frame is stepped, so without a server Load answers the
    // callback before it returns.
    EXPECT_EQ(outcome, std::optional<bool>(false));
    EXPECT_FALSE(holder->get_IsDownloading());
    EXPECT_EQ(holder->get_NextCheck(), game::DateTime::MaxValue());
    // Elsewhere this makes a check due at once, which the next frames would start. Here the frames
    // must pass without a request.
    holder->LoadLocal();
    Step(5);
    EXPECT_FALSE(holder->get_IsDownloading());

    // Given: the same holder asks it.
    game::FileLocations::set_ContentServerUrl(server.get_BaseUrl());
    // Read again because places holds a copy of the text, which doesn't follow the setting.
    places.baseUrl = game::FileLocations::get_ContentServerRoot();
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
    EXPECT_GE(server.RequestCount(kFilePath), 1);
    // The setting lives outside the fixture and would otherwise reach later tests, pointing at a
    // server that is gone.
    game::FileLocations::set_ContentServerUrl("");
}

TEST_F(DataFileTest, AChangedBaseUrlIsUsedByTheNextLoad) {
    TestDataFile* holder = TestDataFile::get_Instance();
    Serve("ok");
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(true));
    EXPECT_EQ(holder->get_Url(), server.Url(kFilePath));

    // The server has no route below "/mirror", so the check made there fails. The copy already
    // loaded doesn't turn that into a success.
    places.baseUrl = server.Url("/mirror");
    EXPECT_EQ(LoadAndWait(*holder), std::optional<bool>(false)) << "the mirror has no such file";
    EXPECT_EQ(holder->get_Url(), server.Url(std::string("/mirror") + kFilePath));
    // Still the check and the download of the first load.
    EXPECT_EQ(server.RequestCount(kFilePath), 2) << "nothing more asked at the old address";
}

TEST_F(DataFileTest, CachedFileHeadersDecideWhetherACopyMayBeUsed) {
    // Taken from the running configuration, so the rows hold for whatever version is built. Adding
    // ".9" gives a different one in every case.
    const std::string version = game::ConfigKeys::get_AppVersion();
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no file
        bool valid;
    };
    // Only the first line counts, so a good header on the second line doesn't help. Tag and
    // version are required, while the timestamp may be absent; one that is present but can't be
    // parsed rejects the file.
    const Case cases[] = {
        {"current header", Header(game::CachedDataFile::kHeaderTag, version) + "\nsaleOffersOff=1\n", true},
        {"with a timestamp", Header(game::CachedDataFile::kHeaderTag, version, "2026-01-02 03:04:05") + "\n", true},
        {"other tag", Header("other", version) + "\n", false},
        {"other version", Header(game::CachedDataFile::kHeaderTag, version + ".9") + "\n", false},
        {"no version", std::string("<") + game::CachedDataFile::kHeaderTag + ">\n", false},
        {"bad timestamp", Header(game::CachedDataFile::kHeaderTag, version, "yesterday") + "\n", false},
        {"empty first line", "\n" + Header(game::CachedDataFile::kHeaderTag, version), false},
        {"empty file", "", false},
        {"no file", std::nullopt, false},
    };
    const std::string path = (root / "header.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path serves each row, so the last file has to go before the row that expects
        // none.
        fs::remove(path);
        if (c.text) WriteAll(path, *c.text);
        EXPECT_EQ(game::CachedDataFile::IsValidFile(path), c.valid);
    }
}

TEST_F(DataFileTest, InAssetBundleModeACachedFileMayNotBeNewerThanTheCatalogue) {
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kAssetBundles);
    const std::string version = game::ConfigKeys::get_AppVersion();
    const std::string path = (root / "stamped.txt").string();
    WriteAll(path, Header(game::CachedDataFile::kHeaderTag, version, "2026-05-01 00:00:00") + "\n");
    // In this mode a timestamp is judged against the catalogue, and with none to compare the file
    // is refused.
    EXPECT_FALSE(game::CachedDataFile::IsValidFile(path)) << "no catalogue loaded";

    game::ContentCatalogLoader* loader = game::ContentCatalogLoader::get_Instance();
    ASSERT_NE(loader, nullptr);
    struct Case {
        int year, month;
        bool valid;
    };
    // The file is stamped 1 May. A catalogue of 1 April is older and refuses it, one of 1 May is
    // equal and accepts it, and one of 1 June accepts it too.
    const Case cases[] = {{2026, 4, false}, {2026, 5, true}, {2026, 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        auto catalog = std::make_shared<game::ContentCatalog>();
        catalog->set_Timestamp(game::DateTime::FromCivil(c.year, c.month, 1, 0, 0, 0));
        loader->set_Catalog(catalog);
        EXPECT_EQ(game::CachedDataFile::IsValidFile(path), c.valid);
    }
}

TEST_F(DataFileTest, ACachedHolderHasItsDefaultRecordAtOnceAndReadsTheFilesPairsIntoIt) {
    const std::string version = game::ConfigKeys::get_AppVersion();
    // Written before the holder exists, so the default values found right after waking prove that
    // waking reads no file.
    WriteAll((fs::path(places.shippedFolder) / "settings.txt").string(),
             Header(game::CachedDataFile::kHeaderTag, version) +
                 "\n saleOffersOff = 1 \nnot a pair\nexperimentsOff=1\n=0\n");
    TestSettingsFile* holder = TestSettingsFile::get_Instance();
    ASSERT_NE(holder, nullptr);
    const auto* fresh = dynamic_cast<const game::GameSettingsData*>(holder->get_Data());
    ASSERT_NE(fresh, nullptr) << "the awake step makes the default record before any file is read";
    EXPECT_FALSE(fresh->get_Base64Strings());
    EXPECT_FALSE(fresh->saleOffersOff);

    holder->LoadLocal();

    const auto* record = dynamic_cast<const game::GameSettingsData*>(holder->get_Data());
    ASSERT_NE(record, nullptr);
    // The object stays the same across a load, so a pointer taken from get_Data earlier sees the
    // new values.
    EXPECT_EQ(record, fresh) << "the file is read into the record made on waking";
    EXPECT_FALSE(record->get_Base64Strings()) << "the holder's files keep plain text";
    // The pair is written with spaces around name and value, which are trimmed.
    EXPECT_TRUE(record->saleOffersOff);
    // This pair stands after the line "not a pair", so a line that can't be split is skipped and
    // doesn't end the reading.
    EXPECT_TRUE(record->experimentsOff);
    // No pair names this field, so it keeps its default.
    EXPECT_FALSE(record->datedEntriesOff);
}

TEST(DataFileHeader, ParsesTagAndKnownAttributes) {
    struct Case {
        const char* line;
        const char* tag;
        std::optional<std::string> version;
        std::optional<std::string> timestamp;
    };
    // Spaces around the tag, names and values are trimmed, and unknown names such as "other" are
    // ignored. When a name repeats, the last value wins, so version=1,version=2 gives "2". A name
    // with nothing after its equals sign, or with no equals sign, leaves the attribute unset. An
    // empty line parses to an empty tag and doesn't raise.
    const Case cases[] = {
        {"<datafile>version=1.2,timestamp=2026-01-01", "datafile", "1.2", "2026-01-01"},
        {"< datafile >  version = 1.2 , other=x", "datafile", "1.2", std::nullopt},
        {"<datafile>version=1,version=2", "datafile", "2", std::nullopt},
        {"<datafile>version=,timestamp", "datafile", std::nullopt, std::nullopt},
        {"<datafile>", "datafile", std::nullopt, std::nullopt},
        {"", "", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const game::DataFileHeader header = game::DataFileHeader::Parse(c.line);
        EXPECT_EQ(header.tag, c.tag);
        EXPECT_EQ(header.version, c.version);
        EXPECT_EQ(header.timestamp, c.timestamp);
    }
}

}  // namespace
