/*
 * Exercises CloudFileStore's load, save and find requests on a simulated device with a temporary
 * data folder. With the cloud available, a request waits in NativeMessageQueue until Drain
 * delivers one answer to the callbacks merged into it; without the cloud the callback runs before
 * the call returns. Record turns each answer into a Call in `calls`, which is what the tests
 * compare. Store, queue and device profile are shared static state, so the fixture clears them
 * between tests, and a change of device goes together with a store reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"
#include "storage/CloudFileStore.h"

namespace fs = std::filesystem;

namespace {

using game::CloudFileRequest;
using game::CloudFileStore;
using Bytes = std::vector<std::uint8_t>;

struct Call {
    std::string caller;
    // Kept to compare identity only: equal addresses show that merged callers were handed the same
    // request object. The request may be gone by the time a test looks, so don't dereference it.
    const CloudFileRequest* request;
    bool succeeded;
    // Path and data are copied during the callback, so they stay readable whatever happens to the
    // request afterwards.
    std::string path;
    Bytes data;
};

class CloudFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NativeMessageQueue::Clear();
        CloudFileStore::Reset();
    }
    void TearDown() override {
        engine::NativeMessageQueue::Clear();
        CloudFileStore::Reset();
        // Applies a default profile so that a device chosen through UseDevice does not carry over
        // into the next test.
        platform::DeviceProfile().ApplyToEngine();
    }
    // Both arguments are JSON objects spliced into the profile as they are, so they must be valid
    // JSON themselves. The reset comes after the profile is applied, so the store starts afresh on
    // the new device.
    static void UseDevice(const std::string& device, const std::string& cloud = "{}") {
        platform::DeviceProfile::Parse(R"({"device": )" + device + R"(, "services": {"cloud": )" + cloud + "}}",
                                       "device.json")
            .ApplyToEngine();
        CloudFileStore::Reset();
    }
    game::CloudFileCallback Record(const std::string& caller) {
        // The callback holds a pointer to the fixture, so a request that is still unanswered must
        // not be delivered after the test has ended.
        return [this, caller](const CloudFileRequest& request) {
            calls.push_back({caller, &request, request.succeeded, request.path, request.data});
        };
    }
    [[nodiscard]] std::string CloudFile(const std::string& name) const {
        // Dereferences the documents path without a check: the device in use must have both the
        // cloud and an account.
        return (fs::path(*CloudFileStore::GetDocumentsPath()) / name).string();
    }
    static void Put(const std::string& path, const std::string& text) {
        // An ofstream does not create folders; without this the open would fail and the text would
        // be lost without an error.
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDataFolder folder;
    std::vector<Call> calls;
};

TEST_F(CloudFileStoreTest, AvailabilityFollowsThePlatformAndTheSystemsMajorVersion) {
    struct Case {
        const char* device;
        bool available;
    };
    // The first two rows set the boundary between major versions 4 and 5. The 10.2.1 row guards
    // against comparing versions as text, where "10" sorts before "5". The last row shows that a
    // sufficient version does not help on another platform.
    const Case cases[] = {
        {R"({"operatingSystem": "iPhone OS 5.0"})", true},
        {R"({"operatingSystem": "iPhone OS 4.3"})", false},
        {R"({"operatingSystem": "iPhone OS 10.2.1"})", true},
        // The device profile reads an unreadable version as its default phone's, 8.1.
        {R"({"operatingSystem": "iPhone OS beta"})", true},
        {R"({"operatingSystem": "iPhone OS 8.1", "platform": "Android"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        UseDevice(c.device);
        EXPECT_EQ(CloudFileStore::get_IsAvailable(), c.available);
        EXPECT_EQ(CloudFileStore::get_IsEnabled(), c.available);
        EXPECT_EQ(CloudFileStore::GetDocumentsPath().has_value(), c.available);
    }
    // Available but without an account: no documents folder, so not enabled.
    UseDevice(R"({"operatingSystem": "iPhone OS 8.1"})", R"({"account": false})");
    EXPECT_TRUE(CloudFileStore::get_IsAvailable());
    EXPECT_FALSE(CloudFileStore::get_IsEnabled());
    EXPECT_EQ(CloudFileStore::GetCloudPath("/any"), std::nullopt);
}

TEST_F(CloudFileStoreTest, OverlappingLoadsOfOnePathAreAskedOnceAndAnswerEveryCaller) {
    const std::string path = CloudFile("profile.dat");
    Put(path, "saved");
    CloudFileStore::LoadFile(path, Record("first"));
    CloudFileStore::LoadFile(path, Record("second"));
    CloudFileStore::LoadFile(path);  // a caller without a callback still merges
    // Three loads make one queued message and one pending request, and no callback has run yet:
    // the answer arrives only through Drain.
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 1u);
    EXPECT_EQ(CloudFileStore::PendingCount(), 1);
    EXPECT_TRUE(calls.empty());

    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].caller, "first");
    EXPECT_EQ(calls[1].caller, "second");
    // Both callers see the same request object, not two equal ones.
    EXPECT_EQ(calls[0].request, calls[1].request);
    EXPECT_TRUE(calls[1].succeeded);
    EXPECT_EQ(calls[1].data, (Bytes{'s', 'a', 'v', 'e', 'd'}));
    EXPECT_EQ(CloudFileStore::PendingCount(), 0);

    // Once answered, the next load of the path is sent again.
    CloudFileStore::LoadFile(path, Record("third"));
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 1u);
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].caller, "third");
}

TEST_F(CloudFileStoreTest, SavesAndFindsGoThroughTheCloudAndMergeByPath) {
    // The test does not create the slot folder itself, so a successful save also shows that
    // missing parent folders are made.
    const std::string path = CloudFile("slot/save.bin");
    CloudFileStore::SaveFile(path, {1, 2, 3}, Record("save"));
    CloudFileStore::SaveFile(path, {9}, Record("again"));  // merged: the first request's bytes are written
    CloudFileStore::SaveFile("", {4}, Record("unnamed"));  // neither merged nor sent
    engine::NativeMessageQueue::Drain();
    // Two answers for three saves: the one with the empty path never reaches its callback.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].succeeded);
    EXPECT_EQ(calls[1].request, calls[0].request);
    EXPECT_EQ(Contents(path), std::string("\1\2\3"));

    calls.clear();
    // The find is given a bare name, yet the answer carries the full path below slot, so the
    // search goes down into folders. A find that fails hands back the name it was asked for.
    CloudFileStore::FindFile("save.bin", Record("found"));
    CloudFileStore::FindFile("missing.bin", Record("missing"));
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].succeeded);
    EXPECT_EQ(calls[0].path, path);
    EXPECT_FALSE(calls[1].succeeded);
    EXPECT_EQ(calls[1].path, "missing.bin");
}

TEST_F(CloudFileStoreTest, AFindWithoutAnAccountIsAnsweredUnsucceededAndLeavesNothingPending) {
    UseDevice(R"({"operatingSystem": "iPhone OS 8.1"})", R"({"account": false})");
    ASSERT_TRUE(CloudFileStore::get_IsAvailable());
    CloudFileStore::FindFile("save.bin", Record("first"));
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].succeeded);
    EXPECT_EQ(calls[0].path, "save.bin");
    // A request left pending would absorb the later find of the same name by merging it, and the
    // second caller would then never be answered.
    EXPECT_EQ(CloudFileStore::PendingCount(), 0);
    // A later find of the same name is asked and answered in its own right.
    CloudFileStore::FindFile("save.bin", Record("second"));
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].caller, "second");
}

TEST_F(CloudFileStoreTest, FailedAnswersCompleteUnsucceededAndStrayOnesAreDropped) {
    // The file exists but holds zero bytes. It is answered like an absent one, unsucceeded and
    // without data, so a caller cannot tell the two apart.
    const std::string empty = CloudFile("empty.bin");
    Put(empty, "");
    CloudFileStore::LoadFile(empty, Record("empty"));
    CloudFileStore::LoadFile(CloudFile("absent.bin"), Record("absent"));
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(calls.size(), 2u);
    for (const Call& call : calls) {
        SCOPED_TRACE(call.caller);
        EXPECT_FALSE(call.succeeded);
        EXPECT_TRUE(call.data.empty());
    }

    // Three answers nobody waits for: a path already completed, a path never requested and a null
    // name. The count staying at 2 shows that none reaches a callback.
    CloudFileStore::OnLoadComplete(empty.c_str(), reinterpret_cast<const std::uint8_t*>("x"), 1);
    CloudFileStore::OnSaveComplete("never asked", true);
    CloudFileStore::OnFindComplete(nullptr, "somewhere");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CloudFileStoreTest, WithoutTheCloudTheLocalFileIsUsedAtOnce) {
    UseDevice(R"({"operatingSystem": "iPhone OS 4.3"})");
    const std::string path = (fs::path(engine::Application::get_persistentDataPath()) / "local.bin").string();
    fs::create_directories(fs::path(path).parent_path());
    // Longer than the bytes saved next, so a save that did not truncate the file would leave a
    // tail behind "new".
    Put(path, "old and longer");
    CloudFileStore::SaveFile(path, {'n', 'e', 'w'}, Record("save"));
    // Nothing is drained in this test: the callback has already run when SaveFile returns.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].succeeded);
    EXPECT_EQ(Contents(path), "new");

    CloudFileStore::LoadFile(path, Record("load"));
    CloudFileStore::FindFile("local.bin", Record("find"));
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].data, (Bytes{'n', 'e', 'w'}));
    EXPECT_TRUE(calls[1].succeeded);
    // Finding has no local counterpart. The file does exist in the data folder, yet the answer is
    // unsucceeded.
    EXPECT_FALSE(calls[2].succeeded);
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
    EXPECT_EQ(CloudFileStore::GetDocumentsPath(), std::nullopt);

    // Local failures throw instead of being answered, and the callback is not run, so the count
    // stays at 3. The second path lies below a regular file, which cannot serve as a folder.
    EXPECT_THROW(CloudFileStore::LoadFile(path + ".absent", Record("absent")), engine::IOException);
    EXPECT_THROW(CloudFileStore::SaveFile(path + "/below", {1}, Record("below")), engine::IOException);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CloudFileStoreTest, ACloudPathKeepsTheLocalPathBelowTheHome) {
    // The part below Documents is what is kept: "Documents/save" in the data folder becomes "save"
    // in the cloud's documents folder.
    const std::string local = (fs::path(engine::Application::get_dataFolder()) / "Documents" / "save").string();
    const fs::path documents = *CloudFileStore::GetDocumentsPath();
    EXPECT_EQ(CloudFileStore::GetCloudPath(local), (documents / "save").string());
}

TEST_F(CloudFileStoreTest, RunPreservingDirectoryRestoresTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    const std::function<int()> moves = [] {
        fs::current_path(engine::Application::get_dataFolder());
        return 42;
    };
    EXPECT_EQ(CloudFileStore::RunPreservingDirectory(moves), 42);
    EXPECT_EQ(fs::current_path(), before);

    // Changes the directory before it throws, so the old one must be restored while the exception
    // passes through as well as on a normal return.
    const std::function<int()> throws = []() -> int {
        fs::current_path(engine::Application::get_dataFolder());
        throw engine::IOException("failed");
    };
    EXPECT_THROW((void)CloudFileStore::RunPreservingDirectory(throws), engine::IOException);
    EXPECT_EQ(fs::current_path(), before);
    // An empty function gives no value; invoking it would throw std::bad_function_call.
    EXPECT_EQ(CloudFileStore::RunPreservingDirectory(std::function<int()>()), std::nullopt);
}

TEST_F(CloudFileStoreTest, ResourcePathOfCutsTheFolderMarkerAndTheExtension) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // In the v1.2 row, cutting the marker leaves "v1.2/Intro". Its last '.' lies in the folder
    // name, so everything from ".2" onward goes and "v1" remains.
    const Case cases[] = {
        {"/app/Data/Resources/UI/Intro.prefab", "UI/Intro"},
        {"/a/Resources/b/Resources/c.txt", "b/Resources/c"},  // the first marker only
        {"UI/Intro.prefab", "UI/Intro"},                      // no marker: nothing cut at the start
        {"/app/Resources/UI/Intro", "UI/Intro"},              // no '.': nothing cut at the end
        {"/app/Resources/v1.2/Intro", "v1"},                  // the last '.', wherever it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CloudFileStore::ResourcePathOf(c.path), c.expected);
    }
}

}  // namespace
