/*
 * Runs the asset cache's operations against a web server on the loopback interface and real
 * folders on disk, and checks what they ask for, what they write and how they report failure. A
 * test lays out routes and lists first, then starts the server, then runs an operation as a
 * coroutine while it steps engine frames, and last reads the outcome from the cache instance, the
 * request counts and the files. An empty result means success, and a failed update leaves no new
 * local list behind. The cache instance, the content server address and the engine settings are
 * shared by the whole process, so the fixture sets them up and puts the address back around each
 * test.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include "engine/Random.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/TempAssets.h"
#include "content/AssetCacheList.h"
#include "content/BundleList.h"
#include "content/ContentStore.h"
#include "content/ContentUtility.h"
#include "engine/Application.h"
#include "engine/AssetBundleWriter.h"
#include "engine/Caching.h"
#include "engine/LocalWebHost.h"
#include "engine/RuntimePlatform.h"
#include "engine/Time.h"
#include "engine/WWW.h"
#include "platform/DeviceProfile.h"
#include "platform/FileAttributes.h"
#include "services/PersistentCoroutineHost.h"
#include "storage/FileLocations.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using game::AssetCacheList;
using game::BundleList;
using game::DeviceClass;
using game::DownloadStatus;
using game::FileLocations;
using Reply = LoopbackHttpServer::Reply;

// The version answered by the route that SetUp installs. It is also the folder name in the routes
// of the list, the bundles and the data files, so both uses have to stay the same text.
constexpr const char* kVersion = "v7";

// A file that cannot be opened gives an empty string and no error. Comparing the result with a
// text that is not empty therefore also proves that the file exists. Binary mode keeps line ends
// and bundle bytes as they are on disk.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Sets just the status and the body. Tests that need a delay, a stall or an endless body change
// those fields on the returned value before they route it.
Reply Answer(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

// The bytes of a real one-asset bundle.
std::string BundleBytes(const std::string& assetName, const std::string& scratch) {
    // The writer produces a file, not a buffer, so the bytes take a detour through the scratch
    // path. Calls share that one path, so the content is read back at once, before the next call
    // writes there.
    engine::AssetBundleWriter::Write(scratch, {{assetName, "engine.TextAsset", "text of " + assetName}}, false);
    return ReadText(scratch);
}

// Gives each test an engine, a data folder and a web server that is not started yet, so that the
// test can add its routes first.
class AssetCacheListTest : public EngineFixture {
protected:
    // The base set-up comes first because the calls below need a running engine environment. The
    // data folder is made here so that a test can put files straight into it, while the scratch
    // file sits beside it and cannot be mistaken for cache content. The version route is a
    // default: a test that routes the same path again replaces it.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        engine::Application::SetPlaying(true);
        language = game::ContentUtility::GetContentLanguage();
        dataFolder = FileLocations::get_DataFolder();
        fs::create_directories(dataFolder);
        scratch = dataFolder + "/../scratch.bundle";
        server.Route("/" + FileLocations::get_ContentVersionFile(), Answer(200, kVersion));
    }
    // Stops the server before the engine goes down, so no request is still being answered by then.
    // The local web host and the server address outlive a fixture object and have to be cleared by
    // hand, or the next test would start with them. The assets are released last, after the base
    // has finished with them.
    void TearDown() override {
        server.Stop();
        engine::LocalWebHost::Clear();
        FileLocations::set_ContentServerUrl("");
        EngineFixture::TearDown();
        assets.reset();
    }

    // Call it after adding the routes. It points the client at the server root with a final slash;
    // tests that give each case a root of its own set the address again afterwards.
    void StartServer() {
        server.Start();
        FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/");
    }
    // Goes through Save, so the served text has exactly the form that the client's own list file
    // has. The test of an unchanged list depends on this, since it writes the same text to both
    // sides.
    static std::string ListText(const BundleList& list) {
        const std::string path = FileLocations::get_DataFolder() + "/../list.tmp";
        list.Save(path);
        return ReadText(path);
    }
    // Puts the list inside the version folder, where the client looks only after it has read the
    // version file.
    void ServeList(const BundleList& list) {
        server.Route(std::string("/") + kVersion + "/" + FileLocations::get_BundleListFile(),
                     Answer(200, ListText(list)));
    }
    // The asset inside the bundle gets the same name as the bundle itself, so bundles with
    // different names also differ in content.
    void ServeBundle(const std::string& name) {
        server.Route(std::string("/") + kVersion + "/" + name, Answer(200, BundleBytes(name, scratch)));
    }
    // For a data file the name is passed with its language folder in front, such as language + "/"
    // + dataFile, because the server keeps those files one folder deeper than the bundles.
    [[nodiscard]] std::string BundleRoute(const std::string& name) const {
        return std::string("/") + kVersion + "/" + name;
    }

    // Runs the operation on the coroutine host until it ends.
    bool Run(engine::IEnumerator operation, AssetCacheList& cache, bool restore = false) {
        engine::Coroutine running = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(std::move(operation));
        // The deadline is in real time, not in frames, because the answers come from a server
        // outside the frame loop. An operation that hangs makes the helper return false after ten
        // seconds instead of blocking the whole test run.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (running.IsRunning()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // One frame lets the coroutine look at its requests again, and the short sleep below
            // leaves the processor to the threads that answer them.
            Step(1);
            std::this_thread::sleep_for(1ms);
        }
        // A restore reports its end through a flag of its own. Passing the wrong value for restore
        // would read the flag of the other kind of operation, so callers of RestoreBuiltIn pass
        // true.
        return restore ? cache.get_RestoreFinished() : cache.get_OperationFinished();
    }
    static AssetCacheList& Cache() { return *AssetCacheList::get_Instance(); }

    std::unique_ptr<TempAssets> assets;
    LoopbackHttpServer server;
    std::string language;
    std::string dataFolder;
    std::string scratch;
};

// Halting takes both the exact body and a good status. A marker in lower case, one with a line
// break after it and one sent with status 503 all leave the result empty, as if the server had
// nothing to say.
TEST_F(AssetCacheListTest, OnlyTheExactHaltMarkerStopsTheClient) {
    struct Case {
        const char* label;
        int status;
        std::string body;
        bool halts;
    };
    const std::string marker = FileLocations::get_ServerHaltMarker();
    std::string lower = marker;
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char can hold. The marker needs at least one capital letter, or this copy would equal
    // it and the second case would halt as well.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"the marker", 200, marker, true},
        {"other case", 200, lower, false},
        {"trailing line break", 200, marker + "\n", false},
        {"the marker with an error status", 503, marker, false},
    };
    int index = 0;
    // Each case has a numbered root of its own, "/0/" to "/3/", so a single running server can
    // give a different probe answer to each.
    for (const Case& c : cases) server.Route("/" + std::to_string(index++) + "/" + FileLocations::get_ServerProbeFile(),
                                             Answer(c.status, c.body));
    StartServer();
    index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Selects the case by its root. The index was set back to 0 above, so it counts in the
        // same order as when the routes were added.
        FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/" + std::to_string(index++) + "/");
        ASSERT_TRUE(Run(Cache().ProbeServer(), Cache()));
        EXPECT_EQ(Cache().get_Result().has_value(), c.halts);
        if (c.halts) {
            EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::ServerHalt);
        }
    }
}

// The two spellings of the root have to lead to identical request paths. The same cache state is
// used for both, so the second round also shows that an unchanged list fetches no bundle.
TEST_F(AssetCacheListTest, ARootWithOrWithoutItsFinalSlashAsksTheSamePaths) {
    const std::string folder = "/sub/";
    BundleList remote;
    remote.Add("one", "c1", 0, 1, DeviceClass::None, DeviceClass::None);
    server.Route(folder + FileLocations::get_ServerProbeFile(), Answer(200, "running"));
    server.Route(folder + FileLocations::get_ContentVersionFile(), Answer(200, kVersion));
    const std::string list = folder + kVersion + "/" + FileLocations::get_BundleListFile();
    server.Route(list, Answer(200, ListText(remote)));
    const std::string bundle = folder + kVersion + "/one";
    server.Route(bundle, Answer(200, BundleBytes("one", scratch)));
    server.Start();

    // Counts the rounds, since the server's request counters keep adding up over both of them:
    // after round two the probe, the version file and the list have each been asked for twice.
    int runs = 0;
    for (const std::string& root : {server.Url("/sub"), server.Url("/sub/")}) {
        SCOPED_TRACE(root);
        ++runs;
        FileLocations::set_ContentServerUrl(root);
        ASSERT_TRUE(Run(Cache().ProbeServer(), Cache()));
        EXPECT_FALSE(Cache().get_Result().has_value());
        EXPECT_EQ(server.RequestCount(folder + FileLocations::get_ServerProbeFile()), runs);

        ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
        // The streamed message is evaluated only when the assertion fails, which is exactly when
        // the result holds a value, so the dereference is never reached on an empty one.
        ASSERT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
        // After an update the base address includes the version folder, here "/sub/v7/" behind the
        // host. Bundle and data file addresses continue from there.
        EXPECT_EQ(Cache().get_ServerBaseAddress(), server.Url(folder + kVersion + "/"));
        EXPECT_EQ(server.RequestCount(folder + FileLocations::get_ContentVersionFile()), runs);
        EXPECT_EQ(server.RequestCount(list), runs);
    }
    EXPECT_EQ(server.RequestCount(bundle), 1) << "the second update finds the list it saved";
    EXPECT_TRUE(engine::Caching::IsVersionCached("one", 1));
    // Two rounds of probe, version file and list make six requests, and the one bundle makes
    // seven. A missing or doubled slash would show up as an extra request at a path without a
    // route.
    EXPECT_EQ(server.get_TotalRequests(), 2 * 3 + 1) << "nothing asked at another path";
}

TEST_F(AssetCacheListTest, AnUnreachableVersionFileFailsTheUpdateAndChangesNothing) {
    // Replaces the version route from SetUp. With no version there is no folder to ask for the
    // list, so the update has to end here.
    server.Route("/" + FileLocations::get_ContentVersionFile(), Answer(503, "down"));
    StartServer();
    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::RequestFailed);
    // The failure belongs to the update as a whole and not to a listed file, so it carries no
    // name.
    EXPECT_TRUE(Cache().get_Result()->name.empty());
    EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath()));
}

// Covers the three ways a bundle can compare with the local list: same checksum, other checksum,
// and not listed locally. The checksum decides about the download and the local version numbers
// are carried on, whatever number the server gives a bundle that is already known.
TEST_F(AssetCacheListTest, AnUpdateDownloadsWhatChangedAndSavesTheServerList) {
    const std::string defaultVariant(game::ContentStore::DefaultVariant);
    BundleList local;
    local.Add("same", "c1", 0, 3, DeviceClass::None, DeviceClass::None);
    local.Add("changed", "old", 0, 5, DeviceClass::None, DeviceClass::None);
    local.Save(AssetCacheList::GetLocalListPath());

    BundleList remote;
    // The checksum equals the local one while the version jumps from 3 to 9. The bundle must not
    // be fetched for that, and the saved list must still say 3.
    remote.Add("same", "c1", 0, 9, DeviceClass::None, DeviceClass::None);
    // A new checksum with a lower version, 1 against the local 5. The new copy is stored as 5 + 1
    // = 6, which keeps it apart from the version 5 that may already be in the cache.
    remote.Add("changed", "new", 0, 1, DeviceClass::None, DeviceClass::None);
    remote.Add("added", "a1", 0, 2, DeviceClass::None, DeviceClass::None);
    const std::string dataFile = FileLocations::get_ContentIndexFile();
    // Data files are checked against their checksum after the download, so the listed digest has
    // to be computed from the very text that the route below answers.
    remote.Add(dataFile, game::ContentUtility::GetTextDigest("index bytes", false), 0, 1, DeviceClass::None,
               DeviceClass::None, language);
    ServeList(remote);
    ServeBundle("same");
    ServeBundle("changed");
    ServeBundle("added");
    server.Route(BundleRoute(language + "/" + dataFile), Answer(200, "index bytes"));
    StartServer();

    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
    EXPECT_EQ(Cache().get_ServerContentVersion(), kVersion);
    EXPECT_EQ(server.RequestCount(BundleRoute("same")), 0);
    EXPECT_EQ(server.RequestCount(BundleRoute("changed")), 1);
    EXPECT_EQ(server.RequestCount(BundleRoute("added")), 1);
    EXPECT_TRUE(engine::Caching::IsVersionCached("changed", 6)) << "the local version + 1";
    EXPECT_TRUE(engine::Caching::IsVersionCached("added", 2)) << "the server's own version";
    EXPECT_TRUE(Cache().get_FilesDownloaded());
    EXPECT_EQ(ReadText(dataFolder + "/" + language + "/" + dataFile), "index bytes");

    const BundleList saved = BundleList::LoadFromFile(AssetCacheList::GetLocalListPath());
    // Two bundles known before, one added and the data file make four entries. The saved list
    // follows the server in what it names, but holds the device's own version numbers.
    ASSERT_EQ(saved.get_Count(), 4);
    EXPECT_EQ(saved.GetVersion("same"), 3);
    EXPECT_EQ(saved.GetVersion("changed"), 6);
    EXPECT_EQ(saved.GetVersion("added"), 2);
}

// When both lists say the same, no bundle is fetched and the local list file is not written again,
// which its time stamp shows.
TEST_F(AssetCacheListTest, AnUnchangedServerListDownloadsNothingAndKeepsTheLocalFile) {
    BundleList list;
    list.Add("same", "c1", 0, 3, DeviceClass::None, DeviceClass::None);
    const std::string text = ListText(list);
    {
        // Written as raw text in a block of its own, so that the stream is closed and the file
        // complete before its time stamp is read.
        std::ofstream file(AssetCacheList::GetLocalListPath(), std::ios::binary);
        file << text;
    }
    const auto written = fs::last_write_time(AssetCacheList::GetLocalListPath());
    ServeList(list);
    ServeBundle("same");
    StartServer();
    // Puts some time between the recorded stamp and the update. Without it a rewrite could get the
    // same stamp on a coarse clock and go unnoticed.
    std::this_thread::sleep_for(20ms);

    ASSERT_TRUE(Run(Cache().UpdateCache(false), Cache()));
    EXPECT_FALSE(Cache().get_Result().has_value());
    EXPECT_EQ(server.RequestCount(BundleRoute("same")), 0);
    EXPECT_EQ(fs::last_write_time(AssetCacheList::GetLocalListPath()), written);
}

// A download that keeps failing is tried four times in all, and then its name and listed version
// go into the result so the caller can tell which file broke the update.
TEST_F(AssetCacheListTest, AFileThatFailsEveryRetryFailsTheUpdateWithItsName) {
    BundleList remote;
    const std::string dataFile = FileLocations::get_DependencyFile();
    remote.Add(dataFile, "d1", 0, 4, DeviceClass::None, DeviceClass::None, language);
    ServeList(remote);
    server.Route(BundleRoute(language + "/" + dataFile), Answer(500, ""));
    StartServer();

    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::UpdateDownloadFailed);
    EXPECT_EQ(Cache().get_Result()->name, dataFile);
    // The version is the one in the server's list, given as text. It has nothing to do with the
    // four requests counted below.
    EXPECT_EQ(Cache().get_Result()->version, "4");
    EXPECT_EQ(server.RequestCount(BundleRoute(language + "/" + dataFile)), 4) << "first try and three restarts";
    // No list may be saved after a failure: it would claim a file that the device does not have,
    // and the next update would take that file for current.
    EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath()));
}

// Both entries are refused, but at different points. The first downloads with a matching checksum
// and is then not found in the language folder, which gives FileMissing; the second has a name
// that climbs out of its folder and ends as a failed download.
TEST_F(AssetCacheListTest, DataFilesOutsideTheLanguageFolderOrWithUnsafeNamesFailTheUpdate) {
    const std::string defaultVariant(game::ContentStore::DefaultVariant);
    const std::string dataFile = FileLocations::get_ContentStringsFile();
    struct Case {
        const char* label;
        std::string name;
        std::string variant;
        std::string route;
        DownloadStatus status;
    };
    const Case cases[] = {
        // Written into the data folder itself, where no reader looks.
        {"default variant", dataFile, defaultVariant, BundleRoute(dataFile), DownloadStatus::FileMissing},
        {"climbing name", "../outside/" + dataFile, language, "", DownloadStatus::UpdateDownloadFailed},
    };
    // The climbing name has an empty route and so gets no answer from the server.
    for (const Case& c : cases)
        if (!c.route.empty()) server.Route(c.route, Answer(200, "strings"));
    // The route below holds a reference to this string and reads it at the time of the request. It
    // has to be filled before an update starts and must live as long as the server may still be
    // asked.
    std::string listText;
    server.Route(BundleRoute(FileLocations::get_BundleListFile()),
                 [&listText](const httplib::Request&, int) { return Answer(200, listText); });
    StartServer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BundleList remote;
        remote.Add(c.name, game::ContentUtility::GetTextDigest("strings", false), 0, 1, DeviceClass::None,
                   DeviceClass::None, c.variant);
        listText = ListText(remote);
        ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
        ASSERT_TRUE(Cache().get_Result().has_value());
        EXPECT_EQ(Cache().get_Result()->status, c.status);
        // The result repeats the name as the list has it, with the "../outside/" part still in
        // front.
        EXPECT_EQ(Cache().get_Result()->name, c.name);
    }
    EXPECT_FALSE(fs::exists(fs::path(dataFolder).parent_path() / "outside"));
}

// A bad body with status 200 looks like success to the transport, so only the checksum can reject
// it. It must be rejected before anything is written, or the working file from an earlier update
// would be lost.
TEST_F(AssetCacheListTest, ADataFileThatDoesNotMatchItsChecksumIsRetriedAndNeverWritten) {
    const std::string dataFile = FileLocations::get_ContentIndexFile();
    const std::string target = dataFolder + "/" + language + "/" + dataFile;
    fs::create_directories(fs::path(target).parent_path());
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the update starts.
    std::ofstream(target, std::ios::binary) << "previous index";
    BundleList remote;
    remote.Add(dataFile, game::ContentUtility::GetTextDigest("index bytes", false), 0, 2, DeviceClass::None,
               DeviceClass::None, language);
    ServeList(remote);
    // The status is 200 on purpose. With an error status the download would fail before the
    // checksum came into play.
    server.Route(BundleRoute(language + "/" + dataFile), Answer(200, "<html>a proxy's error page</html>"));
    StartServer();

    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::UpdateDownloadFailed);
    EXPECT_EQ(Cache().get_Result()->name, dataFile);
    EXPECT_EQ(server.RequestCount(BundleRoute(language + "/" + dataFile)), 4) << "first try and three restarts";
    // After four bad answers the earlier file is untouched, so the client can go on with the data
    // it had.
    EXPECT_EQ(ReadText(target), "previous index");
    EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath()));
}

// An endless or oversized answer to any of the update's downloads fails that
// download within the kind's byte limit, as any failed download does.
TEST_F(AssetCacheListTest, EndlessAnswersFailTheirDownloadWithinItsByteLimit) {
    // Names the one download that does not end in a case. The other answers of that case are good
    // ones, so the failure can only come from this download.
    enum class Endless { Probe, Version, List, DataFile, Bundle };
    struct Case {
        const char* label;
        Endless endless;
        // Chooses the operation: ProbeServer when true, UpdateCache when false.
        bool probe;
        // Empty means that the operation ends without a result. This holds for the probe, which
        // lets the client go on when its answer is unusable.
        std::optional<DownloadStatus> status;
        std::string name;
    };
    const std::string dataFile = FileLocations::get_DependencyFile();
    const Case cases[] = {
        {"probe", Endless::Probe, true, std::nullopt, ""},
        {"version file", Endless::Version, false, DownloadStatus::RequestFailed, ""},
        {"bundle list", Endless::List, false, DownloadStatus::RequestFailed, ""},
        {"data file", Endless::DataFile, false, DownloadStatus::UpdateDownloadFailed, dataFile},
        {"bundle claiming ten gigabytes", Endless::Bundle, false, DownloadStatus::UpdateDownloadFailed, "big"},
    };
    Reply endless;
    endless.endless = true;
    Reply claimed = endless;
    // Announces 10 * 2^30 = 10,737,418,240 bytes. The shift is done in std::size_t because the
    // value does not fit into a 32-bit int.
    claimed.declaredLength = std::size_t{10} << 30;
    // The bundle case lists only its bundle, the others only the data file.
    BundleList withDataFile;
    withDataFile.Add(dataFile, game::ContentUtility::GetTextDigest("deps", false), 0, 4, DeviceClass::None,
                     DeviceClass::None, language);
    BundleList withBundle;
    withBundle.Add("big", "b1", 0, 1, DeviceClass::None, DeviceClass::None);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A root per case again, so the client runs through the complete chain of probe, version,
        // list and files for each one without the server being restarted.
        const std::string root = "/" + std::to_string(i) + "/";
        const Endless kind = cases[i].endless;
        const std::string list = ListText(kind == Endless::Bundle ? withBundle : withDataFile);
        server.Route(root + FileLocations::get_ServerProbeFile(), kind == Endless::Probe ? endless : Answer(200, "go"));
        server.Route(root + FileLocations::get_ContentVersionFile(),
                     kind == Endless::Version ? endless : Answer(200, kVersion));
        // The list uses the reply that also announces a length, while the probe, the version file
        // and the data file are endless without one. Both ways of being too large are covered like
        // this.
        server.Route(root + kVersion + "/" + FileLocations::get_BundleListFile(),
                     kind == Endless::List ? claimed : Answer(200, list));
        server.Route(root + kVersion + "/" + language + "/" + dataFile,
                     kind == Endless::DataFile ? endless : Answer(200, "deps"));
        server.Route(root + kVersion + "/big", kind == Endless::Bundle ? claimed : Answer(200, "bundle"));
    }
    const std::string target = dataFolder + "/" + language + "/" + dataFile;
    fs::create_directories(fs::path(target).parent_path());
    // An earlier data file stands in the target place for all cases. Its content differs from the
    // listed checksum, so the update has a reason to fetch the file and could overwrite it.
    std::ofstream(target, std::ios::binary) << "previous deps";
    StartServer();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/" + std::to_string(i) + "/");
        ASSERT_TRUE(Run(c.probe ? Cache().ProbeServer() : Cache().UpdateCache(true), Cache()));
        ASSERT_EQ(Cache().get_Result().has_value(), c.status.has_value());
        // The checks below read the result, which a probe that gave up on its answer does not
        // have.
        if (!c.status) continue;
        EXPECT_EQ(Cache().get_Result()->status, *c.status) << Cache().get_Result()->ToString();
        EXPECT_EQ(Cache().get_Result()->name, c.name);
        // A failed result keeps its request, so the reason can still be read after the update has
        // ended.
        ASSERT_NE(Cache().get_Result()->request, nullptr);
        // The word in the error text tells a stop at the byte limit from a time-out or a refused
        // connection, which would give the same status.
        EXPECT_NE(Cache().get_Result()->request->get_error().find("limit"), std::string::npos)
            << Cache().get_Result()->request->get_error();
        EXPECT_EQ(ReadText(target), "previous deps");
        EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath()));
    }
}

// The version names the folder of the list and the bundles: surrounding white
// space is dropped, anything but one plain folder name fails the update.
TEST_F(AssetCacheListTest, TheVersionTextNamesOneFolderOrTheUpdateFails) {
    struct Case {
        const char* text;
        std::optional<std::string> version;
    };
    // Only the ends are trimmed. " 12.3-b_4\r\n" becomes "12.3-b_4", but the inner space of "v 7"
    // and the inner line break of the last entry make the text invalid. Slashes and ".." are
    // refused because the text becomes part of each later address.
    const Case cases[] = {
        {"v7", "v7"},
        {" 12.3-b_4\r\n", "12.3-b_4"},
        {"", std::nullopt},
        {" \n", std::nullopt},
        {"..", std::nullopt},
        {"../v7", std::nullopt},
        {"v7/sub", std::nullopt},
        {"http://elsewhere", std::nullopt},
        {"v 7", std::nullopt},
        {"v7\nHost: x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AssetCacheList::ReadContentVersion(c.text), c.version);
    }
    // Checks both sides of the length limit: a text of exactly kMaxVersionLength characters comes
    // back whole, and one more character gives no version at all instead of a shortened one.
    EXPECT_EQ(AssetCacheList::ReadContentVersion(std::string(AssetCacheList::kMaxVersionLength, '7')),
              std::string(AssetCacheList::kMaxVersionLength, '7'));
    EXPECT_EQ(AssetCacheList::ReadContentVersion(std::string(AssetCacheList::kMaxVersionLength + 1, '7')),
              std::nullopt);

    BundleList remote;
    remote.Add("same", "c1", 0, 3, DeviceClass::None, DeviceClass::None);
    // From here the same rule is checked through a real update. Root "/0/" answers "v7" with a
    // line end behind it, and the list and bundle are routed under the trimmed name.
    server.Route("/0/" + FileLocations::get_ContentVersionFile(), Answer(200, std::string(kVersion) + "\r\n"));
    server.Route("/0/" + std::string(kVersion) + "/" + FileLocations::get_BundleListFile(),
                 Answer(200, ListText(remote)));
    server.Route("/0/" + std::string(kVersion) + "/same", Answer(200, BundleBytes("same", scratch)));
    server.Route("/1/" + FileLocations::get_ContentVersionFile(), Answer(200, std::string("../") + kVersion));
    // The place where "/1/" followed by "../v7/" would end up if the path were resolved. The route
    // exists so that the count at the end can show that nobody asked there.
    server.Route("/" + std::string(kVersion) + "/" + FileLocations::get_BundleListFile(), Answer(200, ""));
    StartServer();
    FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/0/");
    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
    EXPECT_EQ(Cache().get_ServerContentVersion(), kVersion);

    // The version text is now "../v7". The update has to fail the same way as with an unreachable
    // version file, before any request for a list.
    FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/1/");
    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::RequestFailed);
    EXPECT_EQ(server.RequestCount("/" + std::string(kVersion) + "/" + FileLocations::get_BundleListFile()), 0);
}

// A content server that accepts and then says nothing, stops after a few
// bytes or trickles holds neither the probe nor the update past the request
// time-out: the probe goes on, the update fails as for an unreachable server.
TEST_F(AssetCacheListTest, AFrozenServerEndsTheProbeAndTheUpdateWithinTheRequestTimeOut) {
    // Each case pairs a label with one way of freezing. The same reply serves both the probe and
    // the version file.
    struct Case {
        const char* label;
        Reply reply;
    };
    Reply silent = Answer(200, kVersion);
    silent.delay = 5s;
    // The first two bytes already spell "v7". A client that accepted the part it had received
    // would therefore take it for a valid version, although the body was cut off.
    Reply stalls = Answer(200, std::string(kVersion) + std::string(100, ' '));
    stalls.stallAfter = 2;
    stalls.stall = 5s;
    // Sends a space every 20 ms, about 15 of them within the 300 ms allowed. Since data keeps
    // arriving, a limit on the pause between bytes would never fire; only one on the whole request
    // ends this.
    Reply trickles;
    trickles.endless = true;
    trickles.body = " ";
    trickles.interval = 20ms;
    const Case cases[] = {{"silent", silent}, {"stalls after a few bytes", stalls}, {"trickles", trickles}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string root = "/" + std::to_string(i) + "/";
        server.Route(root + FileLocations::get_ServerProbeFile(), cases[i].reply);
        server.Route(root + FileLocations::get_ContentVersionFile(), cases[i].reply);
    }
    StartServer();
    // The default has to be read before the next setter call changes it. The following check pins
    // its value, so a changed default is noticed even though the test runs with a shorter one.
    EXPECT_EQ(Cache().get_RequestTimeout(), AssetCacheList::kDefaultRequestTimeout);
    EXPECT_EQ(AssetCacheList::kDefaultRequestTimeout, 15000ms);
    Cache().set_RequestTimeout(300ms);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/" + std::to_string(i) + "/");
        auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(Run(Cache().ProbeServer(), Cache()));
        // Two seconds leave plenty of room above the 300 ms time-out and still lie well below the
        // 5 s that the server would hold the request.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        // A probe that times out leaves no result, so the update may follow. The update itself
        // cannot do without the version and fails below.
        EXPECT_FALSE(Cache().get_Result().has_value());

        started = std::chrono::steady_clock::now();
        ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
        ASSERT_TRUE(Cache().get_Result().has_value());
        EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::RequestFailed);
    }
}

// A data file whose body stalls is retried and then fails the update, each
// try ending within the request time-out.
TEST_F(AssetCacheListTest, AStalledDataFileFailsTheUpdateAfterItsRetries) {
    const std::string dataFile = FileLocations::get_ContentIndexFile();
    BundleList remote;
    remote.Add(dataFile, game::ContentUtility::GetTextDigest("index bytes", false), 0, 2, DeviceClass::None,
               DeviceClass::None, language);
    ServeList(remote);
    Reply stalls = Answer(200, "index bytes");
    // Stops after 3 of the 11 bytes of "index bytes". The complete body would match the checksum,
    // so the stall is the only reason for the failure.
    stalls.stallAfter = 3;
    stalls.stall = 5s;
    server.Route(BundleRoute(language + "/" + dataFile), stalls);
    StartServer();
    Cache().set_RequestTimeout(200ms);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    // Four tries of 200 ms each take about 0.8 s. The bound of 4 s would already be broken by
    // waiting out a single stall of 5 s.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::UpdateDownloadFailed);
    EXPECT_EQ(server.RequestCount(BundleRoute(language + "/" + dataFile)), 4) << "first try and three restarts";
}

// The download itself succeeds here, and the failure is found only when the file is looked for in
// the language folder. No list is saved, so a second update starts from the same point and asks
// the server again.
TEST_F(AssetCacheListTest, AMissingDataFileIsFetchedAgainByTheNextUpdate) {
    // Listed with the default variant, the file lands outside the language folder.
    const std::string dataFile = FileLocations::get_ContentStringsFile();
    BundleList remote;
    remote.Add(dataFile, game::ContentUtility::GetTextDigest("strings", false), 0, 1, DeviceClass::None,
               DeviceClass::None, std::string(game::ContentStore::DefaultVariant));
    ServeList(remote);
    server.Route(BundleRoute(dataFile), Answer(200, "strings"));
    StartServer();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
        ASSERT_TRUE(Cache().get_Result().has_value());
        EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::FileMissing);
        EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath())) << "no list claims the missing file";
        // Equal to the number of the run: one request after the first update and two after the
        // second. The file is fetched once per update, because a missing file is no failed
        // download and starts no retries.
        EXPECT_EQ(server.RequestCount(BundleRoute(dataFile)), run);
    }
}

// A matching checksum in both lists is not enough for a data file; it also has to be on the disk.
// Here the local list names the file but nothing was ever written, so the update has to fetch it.
TEST_F(AssetCacheListTest, AnUnchangedDataFileThatTheDeviceLostIsFetchedAgain) {
    const std::string dataFile = FileLocations::get_DependencyFile();
    const std::string checksum = game::ContentUtility::GetTextDigest("dependencies", false);
    BundleList local;
    local.Add(dataFile, checksum, 0, 3, DeviceClass::None, DeviceClass::None, language);
    // Its checksum differs from the server's, so the two lists are not the same and the update has
    // a bundle to fetch besides the lost file.
    local.Add("terrain", "old", 0, 1, DeviceClass::None, DeviceClass::None);
    local.Save(AssetCacheList::GetLocalListPath());
    BundleList remote;
    remote.Add(dataFile, checksum, 0, 3, DeviceClass::None, DeviceClass::None, language);
    remote.Add("terrain", "new", 0, 1, DeviceClass::None, DeviceClass::None);
    ServeList(remote);
    ServeBundle("terrain");
    server.Route(BundleRoute(language + "/" + dataFile), Answer(200, "dependencies"));
    StartServer();

    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    ASSERT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
    EXPECT_EQ(server.RequestCount(BundleRoute(language + "/" + dataFile)), 1);
    EXPECT_EQ(ReadText(dataFolder + "/" + language + "/" + dataFile), "dependencies");
    // Replacing a lost file is no new version: the number stays at 3 and does not become 4,
    // because the checksum did not change.
    EXPECT_EQ(BundleList::LoadFromFile(AssetCacheList::GetLocalListPath()).GetVersion(dataFile), 3);
}

TEST_F(AssetCacheListTest, NoMoreThanTheBatchSizeOfDownloadsRunAtOnce) {
    BundleList remote;
    for (int i = 0; i < 7; ++i) {
        const std::string name = "bundle" + std::to_string(i);
        remote.Add(name, "c", 0, 1, DeviceClass::None, DeviceClass::None);
        Reply reply = Answer(200, BundleBytes(name, scratch));
        // Keeps each answer open for a while, so that downloads started together really overlap.
        // With instant answers the highest number in flight could stay at one and the checks would
        // prove nothing.
        reply.delay = 30ms;
        server.Route(BundleRoute(name), reply);
    }
    ServeList(remote);
    StartServer();
    Cache().set_DownloadBatchSize(3);

    ASSERT_TRUE(Run(Cache().UpdateCache(true), Cache()));
    EXPECT_FALSE(Cache().get_Result().has_value());
    // The limit is checked from the server's side, by the highest number of requests it was
    // answering at one time.
    EXPECT_LE(server.get_MaxInFlight(), 3);
    EXPECT_GE(server.get_MaxInFlight(), 2) << "the queued downloads run side by side";
    EXPECT_EQ(Cache().get_Progress(), 7);
    // For seven bundles the progress ends at 7 while the total reads 6, so a display must not
    // expect the two to be equal at the end.
    EXPECT_EQ(Cache().get_ProgressTotal(), 6);
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(engine::Caching::IsVersionCached("bundle" + std::to_string(i), 1));
}

// The version wipe: a restore empties the asset cache and refills it from the shipped list.
// What a launch's clean-up leaves: the versions the local list names, under the
// cache names the loader and the update use; nothing of an unlisted bundle.
TEST_F(AssetCacheListTest, TheLaunchCleanUpKeepsTheBundleVersionsTheLocalListNamesAndNothingElse) {
    const std::string shipped = game::ContentUtility::GetStreamingBundleFolder();
    fs::create_directories(shipped);
    BundleList local;
    const BundleList::EntryPtr plain = local.Add("sample", "c", 0, 3, DeviceClass::None, DeviceClass::None);
    // An entry for a device class is cached under a name of its own. The returned entry is kept
    // because that name is needed below, both for filling the cache and for looking into it.
    const BundleList::EntryPtr high = local.Add("terrain", "c", 0, 5, DeviceClass::High, DeviceClass::None);
    // A data file is listed too, though it has no place in the bundle cache. The clean-up has to
    // get past such an entry.
    local.Add(FileLocations::get_ContentIndexFile(), "i", 0, 1, DeviceClass::None, DeviceClass::None, language);
    local.Save(AssetCacheList::GetLocalListPath());
    ASSERT_FALSE(high->GetCacheName().empty());
    // The test needs the two cache names to differ. If they were equal, the copy to keep and the
    // copy to remove would be the same one.
    ASSERT_NE(high->GetCacheName(), "terrain");
    // Writes a bundle to the shipped folder and loads it through a file address, which stores it
    // in the cache under the given version and name. An assertion that fails in here leaves only
    // this function; the test is marked as failed but goes on.
    const auto cacheFrom = [&shipped](const std::string& name, int version, const std::string& cacheName) {
        engine::AssetBundleWriter::Write(shipped + "/" + name, {{name, "engine.TextAsset", name}}, false);
        const auto load = engine::WWW::LoadFromCacheOrDownload("file://" + shipped + "/" + name, version, cacheName);
        while (!load->get_isDone()) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(load->get_error().empty()) << load->get_error();
    };
    cacheFrom("sample", 3, plain->GetCacheName());
    cacheFrom("older", 2, "older");
    cacheFrom("terrain", 5, high->GetCacheName());
    // The same bundle and version as the line before, but under the plain name. It shows that the
    // clean-up compares cache names and not just bundle names.
    cacheFrom("terrain", 5, "terrain");
    cacheFrom("dropped", 1, "dropped");
    // Listed with version 3 while the cache holds version 2. The bundle name is known, so only the
    // comparison of versions can remove the old copy.
    local.Add("older", "c", 0, 3, DeviceClass::None, DeviceClass::None);
    local.Save(AssetCacheList::GetLocalListPath());

    EXPECT_TRUE(AssetCacheList::CleanUnlistedVersions());
    EXPECT_TRUE(engine::Caching::IsVersionCached("sample", 3, plain->GetCacheName()));
    EXPECT_TRUE(engine::Caching::IsVersionCached("terrain", 5, high->GetCacheName()));
    EXPECT_FALSE(engine::Caching::IsVersionCached("older", 2, "older")) << "a version the list left";
    EXPECT_FALSE(engine::Caching::IsVersionCached("terrain", 5, "terrain")) << "not the variant the list names";
    EXPECT_FALSE(engine::Caching::IsVersionCached("dropped", 1, "dropped"));

    // With the list gone no cached version is named any more. The two bundles that survived the
    // first clean-up are removed as well, and the occupied space drops to zero.
    fs::remove(AssetCacheList::GetLocalListPath());
    EXPECT_TRUE(AssetCacheList::CleanUnlistedVersions());
    EXPECT_EQ(engine::Caching::get_spaceOccupied(), 0) << "without a list nothing is kept";
}

TEST_F(AssetCacheListTest, ARestoreWipesTheCacheAndRefillsItFromTheShippedList) {
    const std::string shipped = game::ContentUtility::GetStreamingBundleFolder();
    fs::create_directories(shipped);
    engine::AssetBundleWriter::Write(shipped + "/old", {{"x", "engine.TextAsset", "x"}}, false);
    {
        // Loading through a file address fills the cache without a server. The block gives up this
        // handle on the request before the restore wipes the cache.
        const auto stale = engine::WWW::LoadFromCacheOrDownload("file://" + shipped + "/old", 1);
        while (!stale->get_isDone()) std::this_thread::sleep_for(1ms);
        ASSERT_TRUE(stale->get_error().empty()) << stale->get_error();
    }
    // Confirms the starting point. If the old bundle had never been cached, its absence after the
    // restore would mean nothing.
    ASSERT_TRUE(engine::Caching::IsVersionCached("old", 1));

    BundleList list;
    for (const char* name : {"terrain", "animals"}) {
        engine::AssetBundleWriter::Write(shipped + "/" + name, {{name, "engine.TextAsset", name}}, false);
        list.Add(name, "c", 0, 4, DeviceClass::None, DeviceClass::None);
    }
    list.Add(FileLocations::get_ContentIndexFile(), "i", 0, 1, DeviceClass::None, DeviceClass::None, language);
    // The restore takes this file as its source, so it has to lie in the shipped folder under the
    // usual list name, next to the bundles.
    list.Save(shipped + "/" + FileLocations::get_BundleListFile());

    ASSERT_TRUE(Run(Cache().RestoreBuiltIn(true), Cache(), true));
    ASSERT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
    EXPECT_FALSE(engine::Caching::IsVersionCached("old", 1));
    EXPECT_TRUE(engine::Caching::IsVersionCached("terrain", 4));
    EXPECT_TRUE(engine::Caching::IsVersionCached("animals", 4));
    EXPECT_EQ(Cache().get_Progress(), 2) << "the data file is not queued";
    // Both bundles and the data file are in the saved list, so the entry that was not queued is
    // still kept.
    EXPECT_EQ(BundleList::LoadFromFile(AssetCacheList::GetLocalListPath()).get_Count(), 3);
}

TEST_F(AssetCacheListTest, ARestoreOfAMissingShippedBundleFailsAndSavesNoList) {
    const std::string shipped = game::ContentUtility::GetStreamingBundleFolder();
    // The list names a bundle for which no file is written, so the load from the shipped folder is
    // bound to fail.
    BundleList list;
    list.Add("absent", "c", 0, 2, DeviceClass::None, DeviceClass::None);
    list.Save(shipped + "/" + FileLocations::get_BundleListFile());

    ASSERT_TRUE(Run(Cache().RestoreBuiltIn(true), Cache(), true));
    ASSERT_TRUE(Cache().get_Result().has_value());
    EXPECT_EQ(Cache().get_Result()->status, DownloadStatus::RestoreDownloadFailed);
    EXPECT_EQ(Cache().get_Result()->name, "absent");
    // As with an update, a failed restore leaves no local list that would claim bundles missing
    // from the cache.
    EXPECT_FALSE(fs::exists(AssetCacheList::GetLocalListPath()));
}

}  // namespace

namespace {

// Steps the routine on the coroutine host until it ends; false past the deadline.
bool RunToEnd(engine::IEnumerator routine, const std::function<void()>& step) {
    // Unlike the fixture's Run, this looks at no flag of the cache and only tells whether the
    // routine came to its end. It can thus drive an inner routine such as DrainDownloads. The step
    // is passed in because a free function cannot call the fixture's own.
    engine::Coroutine running = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(std::move(routine));
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (running.IsRunning()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

}  // namespace

// Drives the queue directly, without an update around it, to pin how finished downloads leave it.
// A successful one is removed, a failed one is restarted up to its limit and then reported. Many
// checks rely on a pass that ends without waiting for a frame, shown by a coroutine that is no
// longer running when StartCoroutine returns.
TEST_F(AssetCacheListTest, TheBundlePassRetiresRestartsAndReportsItsDownloads) {
    struct Case {
        const char* name;
        std::vector<int> statuses;  // one bundle per status, queued in order
        // How often a download that failed with an ordinary error is started again before it is
        // reported.
        int retryLimit;
        // The separate limit for failures whose error text matches the restart text; the retry
        // limit does not count for those.
        int restartLimit;
        bool restartOnServerErrors;  // the restart text matches the 500 answers
        // Requests the server should have seen, in the same order as the statuses. The first try
        // is included, so the value is one more than the restarts.
        std::vector<int> expectedRequests;
        const char* reportedBundle;  // index in the case's bundles; nullptr: nothing reported
    };
    // With a retry limit of 2 a failing bundle is asked for 1 + 2 = 3 times. In the last case the
    // retry limit is 0 but the error text matches, so the restart limit of 3 counts and gives 1 +
    // 3 = 4 requests.
    const Case cases[] = {
        {"empty list", {}, 2, 10, false, {}, nullptr},
        {"limit 2: restarted twice, reported the third time", {500}, 2, 10, false, {3}, "0"},
        {"successes removed in one pass", {200, 200}, 2, 10, false, {1, 1}, nullptr},
        {"restart text: restarts stop at their own limit", {500}, 0, 3, true, {4}, "0"},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Names of their own per case: a bundle stored in the cache is not downloaded again.
        const std::string prefix = "case" + std::to_string(++caseNumber) + "-";
        LoopbackHttpServer bundles;
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            const std::string name = prefix + std::to_string(i);
            bundles.Route("/" + name, c.statuses[i] == 200 ? Answer(200, BundleBytes(name, scratch)) : Answer(500, ""));
        }
        bundles.Start();
        AssetCacheList& cache = Cache();
        // The cache instance is the same in each round. The result and all three settings are set
        // anew, or a failure reported by one case would show up in the next.
        cache.set_Result(std::nullopt);
        cache.set_RetryLimit(c.retryLimit);
        cache.set_RestartLimit(c.restartLimit);
        // "Internal Server Error" is the standard HTTP phrase for status 500. With it as the
        // restart text, the failing answers of this test fall under the restart limit instead of
        // the retry limit.
        cache.set_RestartErrorText(c.restartOnServerErrors ? "Internal Server Error" : AssetCacheList::kRestartErrorText);

        BundleList list;
        // Keeps a handle on each queued request, so the test can wait for the downloads before it
        // starts a pass.
        std::vector<std::shared_ptr<engine::WWW>> requests;
        for (std::size_t i = 0; i < c.statuses.size(); ++i) {
            const std::string name = prefix + std::to_string(i);
            requests.push_back(
                cache.QueueBundle(list.Add(name, "x", 0, 1, DeviceClass::None, DeviceClass::None), bundles.Url("/" + name)));
        }
        if (c.statuses.empty()) {
            // Nothing pending: the pass ends at once, without a frame's wait.
            engine::Coroutine pass = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(
                cache.BundlePass(DownloadStatus::UpdateDownloadFailed));
            EXPECT_FALSE(pass.IsRunning());
            // There is no request to count and nothing to drain, so the remaining checks do not
            // apply.
            continue;
        }
        // Applies only to a failing bundle that falls under the retry limit, because the case with
        // the restart text has a retry limit of 0.
        if (c.reportedBundle != nullptr && c.retryLimit > 0) {
            // A failed download is restarted, and the restart alone makes the pass wait no frame.
            const auto end = std::chrono::steady_clock::now() + 10s;
            while (!requests[0]->get_isDone() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(1ms);
            engine::Coroutine pass = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(
                cache.BundlePass(DownloadStatus::UpdateDownloadFailed));
            EXPECT_FALSE(pass.IsRunning());
            // The failed download is back in the queue and still counts as pending. Nothing is
            // reported yet, since only one of its two restarts has been used.
            EXPECT_EQ(cache.get_PendingCount(), 1);
            EXPECT_FALSE(cache.get_Result().has_value());
        }
        if (c.reportedBundle == nullptr) {
            // Every download done before one pass: the pass retires all of them,
            // the lower indices after the higher ones, and waits no frame.
            const auto end = std::chrono::steady_clock::now() + 10s;
            // The deadline is shared by all requests and is not renewed for each, so the wait is
            // at most ten seconds in total.
            for (const auto& request : requests)
                while (!request->get_isDone() && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(1ms);
            engine::Coroutine pass = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(
                cache.BundlePass(DownloadStatus::UpdateDownloadFailed));
            EXPECT_FALSE(pass.IsRunning());
            EXPECT_EQ(cache.get_PendingCount(), 0);
        } else {
            // Goes on from where the single pass above left off. For the retry limit of 2 that
            // pass used one restart and the drain uses the other, which brings the server to three
            // requests before the failure is reported.
            ASSERT_TRUE(RunToEnd(cache.DrainDownloads(DownloadStatus::UpdateDownloadFailed, 0), [this] { Step(1); }))
                << "the failing download must not hold the drain for ever";
            ASSERT_TRUE(cache.get_Result().has_value());
            EXPECT_EQ(cache.get_Result()->name, prefix + c.reportedBundle);
            EXPECT_EQ(cache.get_Result()->status, DownloadStatus::UpdateDownloadFailed);
        }
        // Checked after the queue has come to rest, so a restart beyond the limit would be
        // included in the count.
        for (std::size_t i = 0; i < c.expectedRequests.size(); ++i)
            EXPECT_EQ(bundles.RequestCount("/" + prefix + std::to_string(i)), c.expectedRequests[i]) << "bundle " << i;
        if (c.reportedBundle == nullptr) {
            EXPECT_FALSE(cache.get_Result().has_value());
        }
    }
}

// What decides is whether a file exists, not how old it is. A file missing from the data folder is
// filled in from the shipped folder, while one that is there may come from an update and must
// survive.
TEST_F(AssetCacheListTest, ShippedDataFilesAreCopiedWhereMissingAndNeverOverAFileThere) {
    const fs::path shipped = fs::path(dataFolder) / ".." / "shipped";
    fs::create_directories(shipped / language);
    const std::string index = FileLocations::get_ContentIndexFile();
    const std::string strings = FileLocations::get_ContentStringsFile();
    const fs::path target = fs::path(dataFolder) / language;
    // Removes the language folder, so the copy has to create it by itself.
    fs::remove_all(target);
    auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };

    write(shipped / language / index, "shipped index");
    AssetCacheList::CopyShippedDataFiles(shipped.string());
    // The folder is made; a file missing from the shipped folder is skipped.
    EXPECT_EQ(ReadText((target / index).string()), "shipped index");
    EXPECT_FALSE(fs::exists(target / strings));

    // A downloaded file stays, even under a newer shipped one.
    write(target / index, "downloaded index");
    // Dates the downloaded file an hour back, so the shipped file written next is clearly the
    // newer one. A copy that went by time stamps would overwrite the download and fail the check.
    fs::last_write_time(target / index, fs::file_time_type::clock::now() - 1h);
    write(shipped / language / index, "newer shipped index");
    write(shipped / language / strings, "shipped strings");
    AssetCacheList::CopyShippedDataFiles(shipped.string());
    EXPECT_EQ(ReadText((target / index).string()), "downloaded index");
    EXPECT_EQ(ReadText((target / strings).string()), "shipped strings");

    // A missing source gives false, and no empty file is left in the target place that a later
    // call would take for an existing one.
    EXPECT_FALSE(AssetCacheList::CopyIfMissing((shipped / "absent").string(), (target / "absent").string()));
    EXPECT_FALSE(fs::exists(target / "absent"));
}

// On an iPhone the files that were copied are marked to stay out of backups. The mark goes to
// fresh copies alone: neither the file that was already there nor the shipped source may get it.
TEST_F(AssetCacheListTest, OnTheDeviceAShippedCopyIsKeptOutOfBackupsAndAFileThereIsLeftAlone) {
    const fs::path shipped = fs::path(dataFolder) / ".." / "shipped";
    fs::create_directories(shipped / language);
    const fs::path target = fs::path(dataFolder) / language;
    fs::create_directories(target);
    const unsigned char probe = 0;
    // Tries a harmless attribute on the target folder first. Some file systems do not support user
    // attributes, and the test is skipped there because the mark could not be read back.
    if (setxattr(target.c_str(), "user.probe", &probe, 1, 0) != 0) GTEST_SKIP() << "no user attributes here";
    const std::string copied = FileLocations::get_ContentIndexFile();
    const std::string kept = FileLocations::get_ContentStringsFile();
    std::ofstream(shipped / language / copied, std::ios::binary) << "shipped index";
    std::ofstream(shipped / language / kept, std::ios::binary) << "shipped strings";
    // Already in place before the copy runs, so it has to keep both its text and its lack of a
    // mark.
    std::ofstream(target / kept, std::ios::binary) << "downloaded strings";

    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    platform::DeviceProfile::Parse(R"({"device": {"operatingSystem": "iPhone OS 8.1"}})", "<test>").ApplyToEngine();
    AssetCacheList::CopyShippedDataFiles(shipped.string());
    // An empty profile is applied as soon as the copy is done, so the iPhone's system version is
    // in force for the copy and not for the checks.
    platform::DeviceProfile::Parse("{}", "<test>").ApplyToEngine();

    EXPECT_TRUE(platform::FileAttributes::IsExcludedFromBackup((target / copied).string()));
    EXPECT_FALSE(platform::FileAttributes::IsExcludedFromBackup((target / kept).string()));
    EXPECT_FALSE(platform::FileAttributes::IsExcludedFromBackup((shipped / language / copied).string()));
    EXPECT_EQ(ReadText((target / kept).string()), "downloaded strings");
}

TEST_F(AssetCacheListTest, TheFourMigratedFilesAreCopiedFromTheShippedFolderAndKeptAsPlainData) {
    const fs::path shipped = fs::path(dataFolder) / ".." / "shipped";
    fs::create_directories(shipped / language);
    const fs::path target = fs::path(dataFolder) / language;
    fs::remove_all(target);
    const std::string names[] = {FileLocations::get_MigratedFileName1(), FileLocations::get_MigratedFileName2(),
                                 FileLocations::get_MigratedFileName3(), FileLocations::get_MigratedFileName4()};
    for (const std::string& name : names) std::ofstream(shipped / language / name, std::ios::binary) << "shipped " << name;
    // Lies in the same shipped folder but is none of the known names. The copy works from fixed
    // names and not from the folder's content, so this one must stay behind.
    std::ofstream(shipped / language / "other.file", std::ios::binary) << "not migrated";

    AssetCacheList::CopyShippedDataFiles(shipped.string());
    for (const std::string& name : names) {
        EXPECT_EQ(ReadText((target / name).string()), "shipped " + name) << name;
        EXPECT_TRUE(AssetCacheList::IsPlainDataFile((target / name).string())) << name;
    }
    EXPECT_FALSE(fs::exists(target / "other.file"));
    // Four equal or partly equal names would pass the loops above while covering fewer files. The
    // set drops duplicates, so a size of 4 proves that the names differ.
    EXPECT_EQ(std::set<std::string>(std::begin(names), std::end(names)).size(), 4u);
}

TEST_F(AssetCacheListTest, TheCacheBusterAppendsAFreshNumberToTheAddress) {
    const std::string address = "http://host/list.txt";
    const std::string busted = AssetCacheList::AddCacheBuster(address);
    ASSERT_TRUE(busted.starts_with(address + AssetCacheList::kCacheBusterQuery)) << busted;
    // What is left after the address and the query text has to be the number and nothing else.
    const std::string digits = busted.substr(address.size() + std::string(AssetCacheList::kCacheBusterQuery).size());
    // Needed before the next checks: all_of is true for an empty range, and stol throws when there
    // is no digit to read.
    ASSERT_FALSE(digits.empty());
    EXPECT_TRUE(std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) << busted;
    EXPECT_LE(std::stol(digits), 999999);
    // The number is the engine's random draw.
    engine::Random::InitState(7);
    const std::string seeded = AssetCacheList::AddCacheBuster(address);
    engine::Random::InitState(7);
    EXPECT_EQ(seeded, address + AssetCacheList::kCacheBusterQuery + std::to_string(engine::Random::Range(0, 1000000)));
}

// A server that answers in-process (the shipped phone's): the probe and the
// update end in the frame they start, and a second update finds the same list.
TEST_F(AssetCacheListTest, AServerThatAnswersAtOnceIsCheckedAndUpdatedWithinOneFrame) {
    // This folder copies the layout of a content server: the version file and the probe at the
    // top, the list and the bundle in the version folder, and the data file one level deeper under
    // its language.
    const fs::path served = fs::path(dataFolder) / ".." / "served";
    fs::create_directories(served / kVersion / language);
    std::ofstream(served / FileLocations::get_ContentVersionFile()) << kVersion;
    std::ofstream(served / FileLocations::get_ServerProbeFile()) << "OK";
    const std::string index = "index bytes";
    std::ofstream(served / kVersion / language / FileLocations::get_ContentIndexFile(), std::ios::binary) << index;
    const std::string bundle = BundleBytes("Served", scratch);
    std::ofstream(served / kVersion / "Served.bundle", std::ios::binary) << bundle;
    BundleList list;
    list.Add(FileLocations::get_ContentIndexFile(),
             game::ContentUtility::GetDigest({reinterpret_cast<const std::uint8_t*>(index.data()), index.size()}, false),
             0, 1, DeviceClass::None, DeviceClass::None, language);
    // "b1" is no digest of the bundle's bytes, and the update still succeeds. For a bundle the
    // listed checksum serves to compare two lists, whereas the data file above needs its true
    // digest.
    list.Add("Served.bundle", "b1", 0, 1, DeviceClass::None, DeviceClass::None);
    std::ofstream(served / kVersion / FileLocations::get_BundleListFile(), std::ios::binary) << ListText(list);
    const std::string root = "http://served.invalid/";
    // Requests under this root are answered from the folder without a network. Names ending in
    // .invalid are reserved and never resolve, so a request that missed the local host could not
    // succeed by accident.
    engine::LocalWebHost::Register(root, served.string(), "");
    FileLocations::set_ContentServerUrl(root);

    game::PersistentCoroutineHost* host = game::PersistentCoroutineHost::get_Instance();
    // No frame is stepped in this test. Together with the later comparison this shows that the
    // operations did not advance the frame counter themselves.
    const int frame = engine::Time::get_frameCount();
    // StartCoroutine runs the routine up to its first wait. One that is already over when the call
    // returns has not waited for any frame.
    EXPECT_FALSE(host->StartCoroutine(Cache().ProbeServer()).IsRunning());
    EXPECT_TRUE(Cache().get_OperationFinished());
    EXPECT_FALSE(Cache().get_Result().has_value());

    EXPECT_FALSE(host->StartCoroutine(Cache().UpdateCache(true)).IsRunning()) << "the update waited for a frame";
    EXPECT_EQ(engine::Time::get_frameCount(), frame);
    ASSERT_TRUE(Cache().get_OperationFinished());
    EXPECT_FALSE(Cache().get_Result().has_value()) << Cache().get_Result()->ToString();
    EXPECT_EQ(Cache().get_ServerContentVersion(), kVersion);
    // The data file and the bundle. The version file and the list are not part of this count.
    EXPECT_EQ(Cache().get_DownloadCount(), 2);
    EXPECT_EQ(ReadText(dataFolder + "/" + language + "/" + FileLocations::get_ContentIndexFile()), index);
    EXPECT_TRUE(engine::Caching::IsVersionCached("Served.bundle", 1));

    // The same list again: nothing is fetched.
    const std::string saved = ReadText(AssetCacheList::GetLocalListPath());
    EXPECT_FALSE(host->StartCoroutine(Cache().UpdateCache(true)).IsRunning());
    EXPECT_FALSE(Cache().get_Result().has_value());
    // The count belongs to the latest update and starts again from zero; it does not add up over
    // several updates.
    EXPECT_EQ(Cache().get_DownloadCount(), 0);
    EXPECT_EQ(ReadText(AssetCacheList::GetLocalListPath()), saved);
}
