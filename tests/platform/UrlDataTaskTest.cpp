/*
 * Fetches URLs under a root registered with an in-process host and checks the status, body and
 * failure flag that come back. The fixture registers a temporary folder for the root, a test
 * writes files into it, and Fetch turns the task's callback into a plain return value. The
 * registration is made through static calls, so it outlasts a test object unless it is undone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "common/TempDataFolder.h"
#include "engine/LocalWebHost.h"
#include "platform/UrlDataTask.h"

namespace {

namespace fs = std::filesystem;
using platform::UrlDataTask;

constexpr const char* kRoot = "http://lookup.invalid/";

// A service answered in-process from a folder, as the shipped phone's geolocation service is.
class UrlDataTaskLocalHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        served = fs::path(folder.get_path()) / "served";
        fs::create_directories(served);
        engine::LocalWebHost::Register(kRoot, served.string(), "");
    }
    // The last test has already unregistered the root when this runs, so a second Unregister for
    // the same root has to be harmless.
    void TearDown() override { engine::LocalWebHost::Unregister(kRoot); }

    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a fetch starts. Truncation lets a test replace a file it wrote earlier.
        std::ofstream(served / name, std::ios::binary | std::ios::trunc) << bytes;
    }

    // Runs one task to its completion (on the task's own thread) and returns its result.
    static UrlDataTask::Result Fetch(const std::string& url) {
        std::promise<UrlDataTask::Result> done;
        std::future<UrlDataTask::Result> answer = done.get_future();
        // The callback holds a reference to the promise, so the promise is declared before the
        // task and outlives it.
        UrlDataTask task(url, 2000, [&done](const UrlDataTask::Result& result) { done.set_value(result); });
        task.Resume();
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(5)), std::future_status::ready) << url;
        return answer.get();
    }

    TempDataFolder folder;
    fs::path served;
};

TEST_F(UrlDataTaskLocalHostTest, AFileBelowTheRootIsTheAnswerAndTheQueryIsIgnored) {
    Write("lookup.json", R"({"ip":"203.0.113.5"})");
    // No file is named with "?v=3", so a 200 shows that the query was dropped before the lookup.
    const UrlDataTask::Result result = Fetch(std::string(kRoot) + "lookup.json?v=3");
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"ip":"203.0.113.5"})");
}

TEST_F(UrlDataTaskLocalHostTest, AMissingFileIsAnAnswerWithItsStatusNotAFailure) {
    const UrlDataTask::Result result = Fetch(std::string(kRoot) + "absent.json");
    EXPECT_FALSE(result.failed) << result.error;
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.body, "");
}

TEST_F(UrlDataTaskLocalHostTest, ABodyOverTheLimitFailsAndHandsNothingOn) {
    // One byte over the limit; the body must come back empty, not cut to the allowed length.
    Write("large.json", std::string(UrlDataTask::kMaxBodyBytes + 1, 'x'));
    const UrlDataTask::Result result = Fetch(std::string(kRoot) + "large.json");
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.body, "");
    EXPECT_NE(result.error.find(std::to_string(UrlDataTask::kMaxBodyBytes)), std::string::npos) << result.error;

    // Exactly at the limit is an answer.
    Write("large.json", std::string(UrlDataTask::kMaxBodyBytes, 'x'));
    const UrlDataTask::Result whole = Fetch(std::string(kRoot) + "large.json");
    EXPECT_FALSE(whole.failed) << whole.error;
    EXPECT_EQ(whole.body.size(), UrlDataTask::kMaxBodyBytes);
}

TEST_F(UrlDataTaskLocalHostTest, AfterTheHostIsGoneTheUrlGoesToTheNetwork) {
    Write("lookup.json", "{}");
    engine::LocalWebHost::Unregister(kRoot);
    // Names under "invalid" never resolve: the transfer fails instead of reading the folder.
    const UrlDataTask::Result result = Fetch(std::string(kRoot) + "lookup.json");
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.body, "");
}

}  // namespace
