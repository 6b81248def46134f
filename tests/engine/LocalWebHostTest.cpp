/*
 * Serves a temporary folder under made-up web addresses and checks the answers without a network.
 * Register ties a URL root to a folder, Answer turns a URL and method into status, headers and
 * body, and WWW requests to such a root are complete as soon as they are made. Cached loads then
 * go through the engine's version cache. A second kind of host only receives uploads and counts
 * them. Registrations are static, so the fixture clears them after each test.
 */
#include "engine/LocalWebHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempDataFolder.h"
#include "engine/Caching.h"
#include "engine/WWW.h"

namespace {

namespace fs = std::filesystem;
using engine::LocalWebAnswer;
using engine::LocalWebHost;
using engine::WWW;

constexpr const char* kRoot = "http://served.invalid/content/";
// MD5 of "hello".
constexpr const char* kHelloDigest = "5d41402abc4b2a76b9719d911017c592";

// Names are compared exactly, including case. An empty optional means that the header is absent,
// which differs from a header with an empty value.
std::optional<std::string> HeaderOf(const LocalWebAnswer& answer, const std::string& name) {
    for (const auto& [key, value] : answer.headers)
        if (key == name) return value;
    return std::nullopt;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A served folder (hello.txt, sub/space name.txt, a folder "dir") under a fresh root.
class LocalWebHostTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        served = fs::path(files.get_path()) / "served";
        fs::create_directories(served / "sub");
        fs::create_directories(served / "dir");
        // Binary mode keeps the content at exactly the bytes written, which the length and digest
        // checks rely on.
        std::ofstream(served / "hello.txt", std::ios::binary) << "hello";
        std::ofstream(served / "sub" / "space name.txt", std::ios::binary) << "spaced";
        // This file really exists next to the served folder. A path that climbed out would
        // therefore find it and return its text, so the 403 answers come from the path rule and
        // not from a missing file.
        std::ofstream(fs::path(files.get_path()) / "outside.txt", std::ios::binary) << "secret";
        // The root is given here without its closing slash, while kRoot has one; both name the
        // same host.
        LocalWebHost::Register("http://served.invalid/content", served.string(), "TestServer");
    }
    void TearDown() override {
        LocalWebHost::Clear();
        EngineFixture::TearDown();
    }

    TempDataFolder files;
    fs::path served;
};

TEST_F(LocalWebHostTest, AnswersEachRequestByWhatTheFolderHolds) {
    struct Case {
        const char* name;
        std::string url;
        const char* method;
        int status;
        std::string body;
    };
    const std::string root = kRoot;
    // Query and fragment are cut off and escapes are decoded, and the path rules hold for the
    // decoded text: %2E%2E counts as a parent step and %5C as a backslash. A forbidden path gives
    // 403, whereas a well-formed one without a file behind it gives 404. The empty segment is
    // refused even though the path would name an existing file with the slashes merged.
    const Case cases[] = {
        {"file", root + "hello.txt", "GET", 200, "hello"},
        {"query cut off", root + "hello.txt?nocache=12#top", "GET", 200, "hello"},
        {"escapes decoded", root + "sub/space%20name.txt", "GET", 200, "spaced"},
        {"headers only", root + "hello.txt", "HEAD", 200, ""},
        {"missing", root + "missing.txt", "GET", 404, ""},
        {"a folder", root + "dir", "GET", 404, ""},
        {"the root itself", root, "GET", 403, ""},
        {"parent", root + "../outside.txt", "GET", 403, ""},
        {"escaped parent", root + "sub/%2E%2E/../outside.txt", "GET", 403, ""},
        {"empty segment", root + "sub//space%20name.txt", "GET", 403, ""},
        {"backslash", root + "sub%5C..%5C..%5Coutside.txt", "GET", 403, ""},
        {"escaped nul", root + "hello.txt%00.png", "GET", 403, ""},
        {"post", root + "hello.txt", "POST", 405, ""},
    };
    for (const Case& c : cases) {
        const std::optional<LocalWebAnswer> answer = LocalWebHost::Answer(c.url, c.method);
        ASSERT_TRUE(answer.has_value()) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        EXPECT_EQ(Text(answer->body), c.body) << c.name;
        // Refusals and errors carry the server name too, not just successful answers.
        EXPECT_EQ(HeaderOf(*answer, "Server"), std::optional<std::string>("TestServer")) << c.name;
    }
}

TEST_F(LocalWebHostTest, AFileCarriesItsLengthAndDigestAlsoWithoutItsBody) {
    for (const char* method : {"GET", "HEAD"}) {
        const std::optional<LocalWebAnswer> answer = LocalWebHost::Answer(std::string(kRoot) + "hello.txt", method);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->StatusLine(), "HTTP/1.1 200 OK");
        // HEAD reports the 5 bytes that GET would send although its own body is empty, so a client
        // can learn the size and digest without loading the file.
        EXPECT_EQ(HeaderOf(*answer, "Content-Length"), std::optional<std::string>("5")) << method;
        EXPECT_EQ(HeaderOf(*answer, "ETag"), std::optional<std::string>(std::string("\"") + kHelloDigest + "\""))
            << method;
    }
    const std::optional<LocalWebAnswer> missing = LocalWebHost::Answer(std::string(kRoot) + "gone.txt", "GET");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->StatusLine(), "HTTP/1.1 404 Not Found");
    EXPECT_FALSE(HeaderOf(*missing, "ETag").has_value());
}

TEST_F(LocalWebHostTest, OnlyUrlsBelowARegisteredRootAreServed) {
    EXPECT_TRUE(LocalWebHost::Serves(std::string(kRoot) + "hello.txt"));
    // A plain prefix comparison would accept this one, since "contented" starts with "content".
    // The root has to end at a slash.
    EXPECT_FALSE(LocalWebHost::Serves("http://served.invalid/contented/hello.txt"));
    EXPECT_FALSE(LocalWebHost::Serves("http://other.invalid/content/hello.txt"));
    // Outside the registered roots there is no answer at all, which callers can tell apart from
    // the 404 of a served root that lacks the file.
    EXPECT_FALSE(LocalWebHost::Answer("http://other.invalid/content/hello.txt", "GET").has_value());

    // Registering the root again replaces its folder; unregistering ends it.
    const fs::path other = fs::path(files.get_path()) / "other";
    fs::create_directories(other);
    std::ofstream(other / "hello.txt", std::ios::binary) << "other";
    // The closing slash makes no difference, so this replaces the first entry and does not add a
    // second. The server name is replaced along with the folder.
    LocalWebHost::Register(kRoot, other.string(), "");
    const std::optional<LocalWebAnswer> answer = LocalWebHost::Answer(std::string(kRoot) + "hello.txt", "GET");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(Text(answer->body), "other");
    EXPECT_FALSE(HeaderOf(*answer, "Server").has_value()) << "a host without a server name sends none";
    LocalWebHost::Unregister("http://served.invalid/content");
    EXPECT_FALSE(LocalWebHost::Serves(std::string(kRoot) + "hello.txt"));
}

TEST_F(LocalWebHostTest, AWebRequestToALocalHostIsDoneWhenMade) {
    // No Step is needed before reading the result: the host answers while the request is being
    // constructed.
    WWW ok(std::string(kRoot) + "hello.txt?nocache=5");
    ASSERT_TRUE(ok.get_isDone());
    EXPECT_EQ(ok.get_error(), "");
    EXPECT_EQ(ok.get_text(), "hello");

    WWW missing(std::string(kRoot) + "gone.txt");
    ASSERT_TRUE(missing.get_isDone());
    EXPECT_EQ(missing.get_error(), "404 Not Found");

    WWW tooLarge(std::string(kRoot) + "hello.txt", engine::WWWLimits{.byteLimit = 4});
    // The file has 5 bytes and the limit is 4. The request fails as a whole and leaves no bytes,
    // so a caller never gets a cut-off file.
    ASSERT_TRUE(tooLarge.get_isDone());
    EXPECT_NE(tooLarge.get_error().find("limit of 4 bytes"), std::string::npos) << tooLarge.get_error();
    EXPECT_TRUE(tooLarge.get_bytes().empty());
}

TEST_F(LocalWebHostTest, ACachedLoadFromALocalHostIsKeptAndThenReadFromTheCache) {
    const std::string url = std::string(kRoot) + "hello.txt";
    // The first load comes from the host and stores the content under the URL and version 2.
    const std::shared_ptr<WWW> first = WWW::LoadFromCacheOrDownload(url, 2);
    ASSERT_TRUE(first->get_isDone());
    EXPECT_EQ(first->get_error(), "");
    EXPECT_FALSE(first->get_fromCache());
    EXPECT_TRUE(engine::Caching::IsVersionCached(url, 2));

    // The served file changes; the kept version is what a second load reads.
    std::ofstream(served / "hello.txt", std::ios::binary | std::ios::trunc) << "changed";
    const std::shared_ptr<WWW> second = WWW::LoadFromCacheOrDownload(url, 2);
    ASSERT_TRUE(second->get_isDone());
    EXPECT_TRUE(second->get_fromCache());
    // The old text proves that the host was not asked again. The same URL and version give the
    // kept bytes, so changed content needs a new version number to be seen.
    EXPECT_EQ(second->get_text(), "hello");

    // A missing file is an error and keeps nothing.
    const std::shared_ptr<WWW> missing = WWW::LoadFromCacheOrDownload(std::string(kRoot) + "gone.bundle", 1);
    ASSERT_TRUE(missing->get_isDone());
    EXPECT_EQ(missing->get_error(), "404 Not Found");
    EXPECT_FALSE(engine::Caching::IsVersionCached(std::string(kRoot) + "gone.bundle", 1));
}

}  // namespace

TEST_F(LocalWebHostTest, AReceivingHostTakesUploadsAndCountsThem) {
    const std::string root = "http://receiver.invalid/api";
    // A receiver has no folder behind it, so the path below its root need not exist anywhere for
    // an upload to succeed.
    LocalWebHost::RegisterReceiver(root, "Receiver");
    struct Case {
        const char* method;
        int status;
        int receivedAfter;
    };
    // The last column is a running total across the rows, so their order matters: PUT makes it 1,
    // POST makes it 2, and the other methods leave it there. GET and HEAD find nothing to read and
    // give 404, while DELETE is refused as a method with 405.
    const Case cases[] = {{"PUT", 200, 1}, {"POST", 200, 2}, {"GET", 404, 2}, {"HEAD", 404, 2}, {"DELETE", 405, 2}};
    for (const Case& c : cases) {
        const std::optional<LocalWebAnswer> answer = LocalWebHost::Answer(root + "/device_tokens/0AFF", c.method);
        ASSERT_TRUE(answer.has_value()) << c.method;
        EXPECT_EQ(answer->status, c.status) << c.method;
        EXPECT_TRUE(answer->body.empty()) << c.method;
        EXPECT_EQ(HeaderOf(*answer, "Content-Length"), std::optional<std::string>("0")) << c.method;
        EXPECT_EQ(HeaderOf(*answer, "Server"), std::optional<std::string>("Receiver")) << c.method;
        EXPECT_EQ(LocalWebHost::get_Received(root), c.receivedAfter) << c.method;
    }
    // A folder host counts nothing, and registering the receiver again starts its count over.
    EXPECT_EQ(LocalWebHost::Answer(std::string(kRoot) + "hello.txt", "PUT")->status, 405);
    EXPECT_EQ(LocalWebHost::get_Received(kRoot), 0);
    // The root with a closing slash is the same receiver, so the count of 2 under the plain root
    // drops to 0.
    LocalWebHost::RegisterReceiver(root + "/", "Receiver");
    EXPECT_EQ(LocalWebHost::get_Received(root), 0);
    LocalWebHost::Unregister(root);
    EXPECT_FALSE(LocalWebHost::Serves(root + "/device_tokens/0AFF"));
}
