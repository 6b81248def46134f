/*
 * Exercises the cache behind WWW::LoadFromCacheOrDownload against a local HTTP server. SetUp
 * publishes the routes and starts the server, and Load runs one request to its end. The tests then
 * read the outcome from the request itself, from the Caching queries and from the server's request
 * counts. A held route keeps a load in flight, so that cleaning can be tried in the middle of one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/WaitUntil.h"
#include "engine/Caching.h"
#include "engine/WWW.h"

namespace {

using engine::Caching;
using engine::WWW;

// The result says whether the request finished, so callers check it before they read the request.
bool WaitDone(WWW& request) {
    return WaitUntil([&request] { return request.get_isDone(); });
}

class CachingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LoopbackHttpServer::Reply reply;
        // The two Weapons bodies differ in their last character but are both 15 bytes long. The
        // text shows which copy answered, while size sums need not care which one was stored.
        reply.body = "bundle bytes v1";
        server.Route("/v1/Weapons.bundle", reply);
        reply.body = "bundle bytes v2";
        server.Route("/v2/Weapons.bundle", reply);
        LoopbackHttpServer::Reply missing;
        missing.status = 404;
        missing.body = "gone";
        server.Route("/v1/Missing.bundle", missing);
        // A default reply will do: the tests ask whether this load is running or stored, not what
        // it brought.
        server.Route("/held/Slow.bundle", LoopbackHttpServer::Reply{});
        server.Start();
    }

    // Runs one cached load to its end and returns it.
    std::shared_ptr<WWW> Load(const std::string& path, int version, const std::string& entryName = {}) {
        auto request = WWW::LoadFromCacheOrDownload(server.Url(path), version, entryName);
        // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WaitDone(*request));
        return request;
    }

    LoopbackHttpServer server;
};

TEST_F(CachingTest, TheCacheIsReadyInTheDataFolder) {
    EXPECT_TRUE(Caching::get_ready());
    // Both paths are made canonical first, so that a symlink or a differently spelled temp folder
    // does not break the prefix comparison.
    const std::string data = std::filesystem::weakly_canonical(dataFolder->get_path()).string();
    // rfind with position 0 can match at the very start alone, so this reads as "begins with".
    EXPECT_EQ(std::filesystem::weakly_canonical(Caching::get_folder()).string().rfind(data, 0), 0u);
}

TEST_F(CachingTest, ADownloadedVersionIsServedFromTheCacheNextTime) {
    const std::string url = server.Url("/v1/Weapons.bundle");
    EXPECT_FALSE(Caching::IsVersionCached(url, 3));
    auto first = Load("/v1/Weapons.bundle", 3);
    EXPECT_EQ(first->get_error(), "");
    EXPECT_FALSE(first->get_fromCache());
    EXPECT_TRUE(Caching::IsVersionCached(url, 3));
    // Occupied space counts the payload: 15 bytes for this one entry, with nothing added for
    // bookkeeping.
    EXPECT_EQ(Caching::get_spaceOccupied(), static_cast<std::int64_t>(first->get_bytes().size()));

    auto second = Load("/v1/Weapons.bundle", 3);
    EXPECT_TRUE(second->get_fromCache());
    EXPECT_EQ(second->get_text(), "bundle bytes v1");
    // Still one request after two loads, which proves that the second never reached the server.
    EXPECT_EQ(server.RequestCount("/v1/Weapons.bundle"), 1);
}

TEST_F(CachingTest, EntriesAreKeyedByFileNameAndANewVersionReplacesTheOld) {
    (void)Load("/v1/Weapons.bundle", 3);
    // Another folder, the same file name and version: the cached copy answers.
    auto sameVersion = Load("/v2/Weapons.bundle", 3);
    EXPECT_TRUE(sameVersion->get_fromCache());
    EXPECT_EQ(sameVersion->get_text(), "bundle bytes v1");
    EXPECT_EQ(server.RequestCount("/v2/Weapons.bundle"), 0);

    auto newVersion = Load("/v2/Weapons.bundle", 4);
    EXPECT_FALSE(newVersion->get_fromCache());
    EXPECT_EQ(newVersion->get_text(), "bundle bytes v2");
    // The version loaded from /v2 is found through a /v1 URL, and the query string is not part of
    // the key.
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle?cb=12"), 4));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3));
}

TEST_F(CachingTest, NamedEntriesKeepFilesOfOneNameApart) {
    (void)Load("/v1/Weapons.bundle", 3, "hd/Weapons.bundle");
    // File name and version equal those of the load before. Without an entry name of its own this
    // would be a cache hit with the v1 text.
    auto other = Load("/v2/Weapons.bundle", 3, "sd/Weapons.bundle");
    EXPECT_FALSE(other->get_fromCache());
    EXPECT_EQ(other->get_text(), "bundle bytes v2");
    auto again = Load("/v1/Weapons.bundle", 3, "hd/Weapons.bundle");
    EXPECT_TRUE(again->get_fromCache());
    EXPECT_EQ(again->get_text(), "bundle bytes v1");

    const std::string url = server.Url("/v2/Weapons.bundle");
    EXPECT_TRUE(Caching::IsVersionCached(url, 3, "hd/Weapons.bundle"));
    EXPECT_TRUE(Caching::IsVersionCached(url, 3, "sd/Weapons.bundle"));
    EXPECT_FALSE(Caching::IsVersionCached(url, 3));  // nothing was kept under the bare file name
    // An entry name may hold slashes and dots, yet its folder stays a direct child of the cache
    // folder.
    const std::filesystem::path entry = Caching::EntryFolder(url, "../../x");
    EXPECT_EQ(entry.parent_path(), std::filesystem::path(Caching::get_folder()));
}

TEST_F(CachingTest, AFailedDownloadIsNotCached) {
    auto request = Load("/v1/Missing.bundle", 1);
    EXPECT_EQ(request->get_error(), "404 Not Found");
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/v1/Missing.bundle"), 1));
    // The 404 body "gone" must not be counted either.
    EXPECT_EQ(Caching::get_spaceOccupied(), 0);
}

TEST_F(CachingTest, CleanCacheEmptiesTheCacheButNotWhileALoadRuns) {
    (void)Load("/v1/Weapons.bundle", 3);
    // The hold has to be in place before the load starts, or the request could finish before
    // CleanCache is tried.
    server.Hold("/held/Slow.bundle");
    auto running = WWW::LoadFromCacheOrDownload(server.Url("/held/Slow.bundle"), 1);
    // One running load refuses the whole clean: the finished Weapons entry, which has nothing to
    // do with that load, survives too.
    EXPECT_FALSE(Caching::CleanCache());
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3));
    server.Release("/held/Slow.bundle");
    // Fatal on failure, since the clean below would be refused while the load still runs.
    ASSERT_TRUE(WaitDone(*running));

    EXPECT_TRUE(Caching::CleanCache());
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/held/Slow.bundle"), 1));
    EXPECT_EQ(Caching::get_spaceOccupied(), 0);
    EXPECT_TRUE(Caching::get_ready());
}

TEST_F(CachingTest, CleaningAllButKeptVersionsLeavesExactlyThoseAndNotWhileALoadRuns) {
    (void)Load("/v1/Weapons.bundle", 3);
    (void)Load("/v2/Weapons.bundle", 4, "hd/Weapons.bundle");
    (void)Load("/v1/Weapons.bundle", 3, "sd/Weapons.bundle");
    (void)Load("/held/Slow.bundle", 1);
    // Against the four loads above: Weapons.bundle is stored at 3 but kept at 4, so it goes; the
    // hd and sd entries match and stay; Slow.bundle is not listed and goes; "Gone" was never
    // stored.
    const std::vector<Caching::StoredVersion> kept = {
        {"Weapons.bundle", 4}, {"hd/Weapons.bundle", 4}, {"sd/Weapons.bundle", 3}, {"Gone", 2}};

    server.Hold("/held/Slow.bundle");
    // Version 2 loads while version 1 is stored. The refused clean must leave version 1 usable
    // although the list does not name it.
    auto running = WWW::LoadFromCacheOrDownload(server.Url("/held/Slow.bundle"), 2);
    EXPECT_FALSE(Caching::CleanCacheExcept(kept));
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3));
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/held/Slow.bundle"), 1));
    server.Release("/held/Slow.bundle");
    ASSERT_TRUE(WaitDone(*running));
    running.reset();

    EXPECT_TRUE(Caching::CleanCacheExcept(kept));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3)) << "not the kept version";
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/v2/Weapons.bundle"), 4, "hd/Weapons.bundle"));
    EXPECT_TRUE(Caching::IsVersionCached(server.Url("/v1/Weapons.bundle"), 3, "sd/Weapons.bundle"));
    EXPECT_FALSE(Caching::IsVersionCached(server.Url("/held/Slow.bundle"), 2));
    EXPECT_FALSE(std::filesystem::exists(Caching::EntryFolder(server.Url("/v1/Weapons.bundle"))))
        << "an entry left with no version goes";
    EXPECT_FALSE(std::filesystem::exists(Caching::EntryFolder(server.Url("/held/Slow.bundle"))));
    // Naming an absent entry in the kept list must not create a folder for it.
    EXPECT_FALSE(std::filesystem::exists(Caching::EntryFolder({}, "Gone")));
    // The hd entry holds the v2 text and the sd entry the v1 text, 15 bytes each, so 30 in total.
    EXPECT_EQ(Caching::get_spaceOccupied(), static_cast<std::int64_t>(2 * std::string("bundle bytes v1").size()));

    // An empty list keeps nothing, which makes the call equal to a full clean. The cache stays
    // ready afterwards.
    EXPECT_TRUE(Caching::CleanCacheExcept({}));
    EXPECT_EQ(Caching::get_spaceOccupied(), 0);
    EXPECT_TRUE(Caching::get_ready());
}

TEST_F(CachingTest, NoUrlNamesAnEntryOutsideTheCache) {
    // Last segments that are dots, empty, percent-encoded or hold backslashes, and a query with
    // slashes in it: each is a way in which a file name cut from a URL could turn into a path.
    const std::string cases[] = {
        "http://host/..",      "http://host/a/../..", "http://host/.",         "http://host/",
        "http://host/%2e%2e",  "file:///etc/passwd",  "http://host/a\\..\\b", "http://host/x?y=/../../z",
        "..",                  "",
    };
    const std::filesystem::path folder = std::filesystem::path(Caching::get_folder());
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        const std::filesystem::path entry = Caching::EntryFolder(url);
        // Equality with the parent means exactly one level below the cache folder, which is
        // stricter than merely being somewhere inside it.
        EXPECT_EQ(entry.parent_path(), folder);
        const std::string name = entry.filename().string();
        EXPECT_NE(name, "..");
        EXPECT_NE(name, ".");
        EXPECT_FALSE(name.empty());
        // The backslash is checked as well because it separates path parts on Windows.
        EXPECT_EQ(name.find_first_of("/\\"), std::string::npos);
    }
    // Escaping must keep different names apart. Simply turning "%" into "_" would make "a%2Fb"
    // into "a_2Fb", and two files would share one entry.
    EXPECT_NE(Caching::EntryFolder("http://host/a%2Fb"), Caching::EntryFolder("http://host/a_2Fb"));
}

}  // namespace
