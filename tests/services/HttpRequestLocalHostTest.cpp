/*
 * Sends HTTP requests to a host that is answered inside the process from a folder. The fixture
 * writes one file and registers the folder under a root URL together with a server name. With such
 * a host a query or download has already finished when the call returns, so the tests assert that
 * the request is idle instead of polling. Otherwise the rules of a networked request hold: the
 * entity tag loses its quotes, a missing file is a 404 and a wrong server name is refused.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/TempDataFolder.h"
#include "engine/LocalWebHost.h"
#include "services/HttpRequest.h"

namespace {

namespace fs = std::filesystem;
using game::HttpRequest;

// The top-level domain "invalid" is reserved and never resolves, so a request that missed the
// registered host would fail instead of reaching a real server.
constexpr const char* kRoot = "http://content.invalid/";
// MD5 of "data file" and of "other data".
constexpr const char* kDigest = "13f20cab28787a18790e058ce5361847";
constexpr const char* kOtherDigest = "c7d681312342eb41005e286d676ee1ad";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A content server answered in-process from a folder, as the shipped phone's is.
class HttpRequestLocalHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        served = fs::path(folder.get_path()) / "served";
        fs::create_directories(served);
        std::ofstream(served / "data.txt", std::ios::binary) << "data file";
        engine::LocalWebHost::Register(kRoot, served.string(), HttpRequest::kExpectedServer);
    }
    // The registration is static and would otherwise outlive the test and its temporary folder.
    void TearDown() override { engine::LocalWebHost::Clear(); }

    TempDataFolder folder;
    fs::path served;
};

TEST_F(HttpRequestLocalHostTest, TheEntityTagQueryEndsAtOnceWithTheFilesDigest) {
    HttpRequest request;
    request.QueryEntityTag(std::string(kRoot) + "data.txt", 2000);
    ASSERT_FALSE(request.get_IsBusy()) << "a local host's answer is there when the query returns";
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(request.get_EntityTag(), kDigest) << "the quotes are stripped";

    // The digest follows the file's bytes.
    std::ofstream(served / "data.txt", std::ios::binary | std::ios::trunc) << "other data";
    // The stream above is a temporary that closes at the end of its statement, so the new bytes
    // are on disk before this query reads them. The same request object is used again and must
    // replace the tag it holds.
    request.QueryEntityTag(std::string(kRoot) + "data.txt", 2000);
    ASSERT_FALSE(request.get_IsBusy());
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(request.get_EntityTag(), kOtherDigest);
}

TEST_F(HttpRequestLocalHostTest, ADownloadWritesTheFileAndReportsItsLengthAndProgress) {
    HttpRequest request;
    std::atomic<int> completions{0};
    const fs::path target = fs::path(folder.get_path()) / "copy.txt";
    request.Download(
        std::string(kRoot) + "data.txt", target.string(),
        [&](const game::BackgroundWorker::RunWorkerCompletedEventArgs&) { ++completions; }, {}, 2000);
    ASSERT_FALSE(request.get_IsBusy());
    EXPECT_EQ(completions.load(), 1);
    EXPECT_EQ(request.get_Error(), "");
    EXPECT_EQ(ReadFile(target), "data file");
    // "data file" has 9 bytes.
    EXPECT_EQ(request.get_ContentLength(), 9);
    EXPECT_FLOAT_EQ(request.get_Progress(), 1.0f);
    EXPECT_EQ(request.get_EntityTag(), kDigest);
}

TEST_F(HttpRequestLocalHostTest, AFileTheFolderLacksFailsAtOnceWithoutAFileOrRetries) {
    HttpRequest request;
    // With three retries allowed, the failure still has to be final when Download returns.
    request.set_Retries(3);
    const fs::path target = fs::path(folder.get_path()) / "missing.txt";
    request.Download(std::string(kRoot) + "missing.txt", target.string(), 2000);
    ASSERT_FALSE(request.get_IsBusy());
    EXPECT_NE(request.get_Error().find("(404) Not Found"), std::string::npos) << request.get_Error();
    EXPECT_FALSE(fs::exists(target));

    request.QueryEntityTag(std::string(kRoot) + "missing.txt", 2000);
    ASSERT_FALSE(request.get_IsBusy());
    EXPECT_NE(request.get_Error().find("(404) Not Found"), std::string::npos) << request.get_Error();
    EXPECT_EQ(request.get_EntityTag(), "");
}

TEST_F(HttpRequestLocalHostTest, AHostThatDoesNotNameTheContentServerIsRefused) {
    // Registering the same root again replaces the host that SetUp put there, so only the server
    // name differs from the working case.
    engine::LocalWebHost::Register(kRoot, served.string(), "SomeOtherServer");
    HttpRequest request;
    request.QueryEntityTag(std::string(kRoot) + "data.txt", 2000);
    ASSERT_FALSE(request.get_IsBusy());
    EXPECT_NE(request.get_Error().find("Unexpected server \"SomeOtherServer\""), std::string::npos)
        << request.get_Error();
}

}  // namespace
