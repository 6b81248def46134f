/*
 * Drives the C entry points for cloud documents: container paths, the mapping from local to cloud
 * paths, and the find, save and load calls that answer through callbacks. The callbacks append
 * what they receive to one shared list, so a test makes its requests, drains NativeMessageQueue
 * itself and then reads the answers by index, in request order. The device profile, which a test
 * may replace midway, decides which containers exist. Refusals show up as a 0 result or an answer
 * without bytes or path, and in several tests also as a logged warning.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VromCloud.h"
#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"

namespace fs = std::filesystem;

namespace {

// One record serves the three callbacks. A callback fills its own fields and leaves the rest at
// their defaults, so a success of -1 means that the answer did not come from a save, while 0 and 1
// are real results.
struct Answer {
    std::string path;
    std::optional<std::string> found;  // find
    int success = -1;                  // save
    std::optional<std::string> bytes;  // load; none for a null pointer
    unsigned long long length = 0;
};

// Global because the callbacks are plain functions with no context argument. The order of arrival
// matters, since the tests match answers to requests by index.
std::vector<Answer> answers;

void OnFind(const char* name, const char* found) {
    Answer answer;
    answer.path = name;
    // The check keeps "no path" apart from an empty path, and building a std::string from a null
    // pointer would be undefined.
    if (found != nullptr) answer.found = found;
    answers.push_back(answer);
}
void OnSave(const char* path, int32_t success) {
    Answer answer;
    answer.path = path;
    answer.success = success;
    answers.push_back(answer);
}
void OnLoad(const char* path, const uint8_t* bytes, uint64_t length) {
    Answer answer;
    answer.path = path;
    // The explicit length keeps zero bytes inside the contents. A null pointer leaves the field
    // empty, which differs from an empty string.
    if (bytes != nullptr) answer.bytes = std::string(reinterpret_cast<const char*>(bytes), length);
    answer.length = length;
    answers.push_back(answer);
}

class VromCloudTest : public ::testing::Test {
protected:
    void SetUp() override {
        answers.clear();
        engine::NativeMessageQueue::Clear();
    }
    // A test that stops at a failed ASSERT may leave answers queued, so the queue is emptied
    // before the next test can receive them. The profile is engine-wide state, and a default one
    // is applied to undo UseProfile.
    void TearDown() override {
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile().ApplyToEngine();
        answers.clear();
    }
    // The argument is spliced in as a JSON value: {"account": false} becomes {"services":
    // {"cloud": {"account": false}}}. The second argument of Parse is the source name that
    // warnings about the profile quote.
    static void UseProfile(const std::string& cloud) {
        platform::DeviceProfile::Parse(R"({"services": {"cloud": )" + cloud + "}}", "cloud.json").ApplyToEngine();
    }
    // Turns a 0 result into nullopt. A path that does not fit 256 bytes with its terminator also
    // gives 0, so a very long data folder would look like a missing container.
    static std::optional<std::string> Documents(const char* container) {
        char buffer[256];
        if (VromCloud_GetDocumentsPath(container, buffer, sizeof buffer) == 0) return std::nullopt;
        return std::string(buffer);
    }
    static void Put(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is written out
        // before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so it outlives
    // both.
    TempDataFolder folder;
};

// With no containers listed the folder is named "default". With a list, null picks the first entry
// and a name must be one of the entries. With the account off there is no container at all.
TEST_F(VromCloudTest, ContainersFollowTheAccountAndTheApplicationsIdentifiers) {
    const fs::path data = engine::Application::get_dataFolder();
    EXPECT_EQ(Documents(nullptr), (data / "Cloud" / "default" / "Documents").string());

    UseProfile(R"({"containers": ["iCloud.main", "iCloud.shared"]})");
    EXPECT_EQ(Documents(nullptr), (data / "Cloud" / "iCloud.main" / "Documents").string());
    EXPECT_EQ(Documents("iCloud.shared"), (data / "Cloud" / "iCloud.shared" / "Documents").string());
    EXPECT_EQ(Documents("iCloud.other"), std::nullopt);

    UseProfile(R"({"account": false})");
    // The preset text shows that a refused call leaves the caller's buffer as it was.
    char buffer[256] = "untouched";
    EXPECT_EQ(VromCloud_GetDocumentsPath(nullptr, buffer, sizeof buffer), 0);
    EXPECT_EQ(VromCloud_GetFilePath(nullptr, "/a/b", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
}

TEST_F(VromCloudTest, ABufferOneByteShortOfThePathAndItsTerminatorIsRefused) {
    const std::string path = *Documents(nullptr);
    // One byte more than the path, for the terminator: a path of 40 characters is refused with a
    // size of 40 and accepted with 41.
    std::vector<char> buffer(path.size() + 1);
    EXPECT_EQ(VromCloud_GetDocumentsPath(nullptr, buffer.data(), static_cast<int32_t>(buffer.size() - 1)), 0);
    EXPECT_EQ(VromCloud_GetDocumentsPath(nullptr, buffer.data(), static_cast<int32_t>(buffer.size())), 1);
    EXPECT_EQ(std::string(buffer.data()), path);
}

// For a home of /tmp/h the components are "/", "tmp" and "h", so three are dropped from
// /tmp/h/Documents/save and Documents/save is appended to the container folder, not to its
// Documents folder.
TEST_F(VromCloudTest, AFilePathDropsAsManyLeadingComponentsAsTheHomeHas) {
    const fs::path data = engine::Application::get_dataFolder();
    const fs::path container = data / "Cloud" / "default";
    char buffer[256];
    ASSERT_EQ(VromCloud_GetFilePath(nullptr, (data / "Documents" / "save").c_str(), buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), (container / "Documents" / "save").string());
    // Whether the path lies under the home plays no part: only the count of components does.
    const std::size_t depth = std::distance(data.begin(), data.end());
    // The root already counts as one component, so the loop starts at 1: a depth of 3 gives /x/x,
    // which has as many components as the home but lies elsewhere.
    fs::path elsewhere = "/";
    for (std::size_t i = 1; i < depth; ++i) elsewhere /= "x";
    ASSERT_EQ(VromCloud_GetFilePath(nullptr, (elsewhere / "Library" / "prefs").c_str(), buffer, sizeof buffer), 1);
    EXPECT_EQ(std::string(buffer), (container / "Library" / "prefs").string());
}

TEST_F(VromCloudTest, FindAnswersOnTheMainQueueWithTheSingleHitOnly) {
    UseProfile(R"({"containers": ["iCloud.main", "iCloud.shared"]})");
    const fs::path main = *Documents("iCloud.main");
    Put(main / "one.dat", "1");
    // Together with the copy in the shared container this makes two hits. The search has to go
    // into subfolders to see this one; otherwise it would report the other copy as a single hit.
    Put(main / "deep" / "twice.dat", "2");
    Put(fs::path(*Documents("iCloud.shared")) / "twice.dat", "2");

    // The identifier does not narrow the search: the shared container's file is found through the main one.
    VromCloud_FindFile("iCloud.shared", "one.dat", &OnFind);
    VromCloud_FindFile(nullptr, "twice.dat", &OnFind);
    VromCloud_FindFile(nullptr, "none.dat", &OnFind);
    // The calls only queue their answers; no callback runs until Drain.
    EXPECT_TRUE(answers.empty());
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].path, "one.dat");
    EXPECT_EQ(answers[0].found, (main / "one.dat").string());
    // Two hits are answered like none at all, with a null path.
    EXPECT_EQ(answers[1].found, std::nullopt);
    EXPECT_EQ(answers[2].found, std::nullopt);

    // Without an account the search covers no container, but it is still answered, with no path.
    UseProfile(R"({"account": false})");
    answers.clear();
    VromCloud_FindFile(nullptr, "one.dat", &OnFind);
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].path, "one.dat");
    EXPECT_EQ(answers[0].found, std::nullopt);
}

TEST_F(VromCloudTest, SavedBytesLoadBackAndFailuresReportNoBytes) {
    const std::string path = (fs::path(*Documents(nullptr)) / "slot" / "save.bin").string();
    const std::string empty = (fs::path(*Documents(nullptr)) / "empty.bin").string();
    const uint8_t bytes[] = {0, 1, 2, 250};
    // The "slot" folder does not exist yet, so the save has to create it.
    VromCloud_SaveFile(path.c_str(), bytes, sizeof bytes, &OnSave);
    // A null pointer with length 0 is a valid save and leaves an empty file.
    VromCloud_SaveFile(empty.c_str(), nullptr, 0, &OnSave);
    engine::NativeMessageQueue::Drain();
    VromCloud_LoadFile(path.c_str(), &OnLoad);
    VromCloud_LoadFile(empty.c_str(), &OnLoad);
    {
        LogCapture log;
        // The capture covers this call alone, so the warning must be logged during the call and
        // not when the answer is delivered by Drain.
        VromCloud_LoadFile((path + ".missing").c_str(), &OnLoad);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, path + ".missing"));
    }
    engine::NativeMessageQueue::Drain();

    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0].success, 1);
    EXPECT_EQ(answers[1].success, 1);
    EXPECT_TRUE(fs::exists(empty));
    EXPECT_EQ(answers[2].path, path);
    // The length is given because the literal starts with a zero byte, at which a plain C string
    // would end. \xfa is 250, the last byte saved.
    EXPECT_EQ(answers[2].bytes, std::string("\0\1\2\xfa", 4));
    EXPECT_EQ(answers[3].length, 0u);
    EXPECT_EQ(answers[4].bytes, std::nullopt);
    EXPECT_EQ(answers[4].length, 0u);
}

TEST_F(VromCloudTest, ASaveThatCannotBeWrittenReportsFailureAndNamesThePath) {
    // A regular file stands where the save needs a folder, so the folder cannot be created
    // whatever permissions the test runs with.
    const fs::path blocker = fs::path(*Documents(nullptr)) / "file";
    Put(blocker, "x");
    const std::string path = (blocker / "below.bin").string();
    const uint8_t byte = 7;
    LogCapture log;
    VromCloud_SaveFile(path.c_str(), &byte, 1, &OnSave);
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].success, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, path));
}

// Saving and loading must both refuse each path, with a warning that quotes the path as it was
// passed in. That includes paths that would resolve to a place inside the container.
TEST_F(VromCloudTest, FilePathsThatLeaveTheContainerAreRefused) {
    const fs::path data = engine::Application::get_dataFolder();
    const fs::path documents = *Documents(nullptr);
    const fs::path outside = data / "outside";
    Put(outside / "secret.bin", "secret");
    fs::create_directories(documents);
    // Both links sit inside the container and lead to something that exists, so a refused load
    // cannot be put down to a missing target.
    fs::create_directory_symlink(outside, documents / "linked");
    fs::create_symlink(outside / "secret.bin", documents / "alias.bin");
    // A real document in a folder beside the container. No profile is applied here, so "default"
    // is the container and "stranger" is not one.
    Put(data / "Cloud" / "stranger" / "Documents" / "kept.bin", "kept");

    struct Case {
        const char* name;
        std::string path;
    };
    // Joining with / keeps '.' and '..' as written, so they reach the entry points. In the first
    // case the three '..' climb from Documents to default, to Cloud and to the data folder, from
    // where outside/secret.bin is a real file.
    const std::vector<Case> cases = {
        {"climbs out with '..'", (documents / ".." / ".." / ".." / "outside" / "secret.bin").string()},
        {"stays inside through '..'", (documents / "sub" / ".." / "save.bin").string()},
        {"a '.' component", (documents / "." / "save.bin").string()},
        {"relative", "Documents/save.bin"},
        {"absolute elsewhere", (outside / "secret.bin").string()},
        {"the cloud folder itself", (data / "Cloud" / "loose.bin").string()},
        {"a folder that is no container of the application", (data / "Cloud" / "stranger" / "Documents" / "kept.bin").string()},
        {"the container folder itself", (data / "Cloud" / "default").string()},
        {"through a linked folder", (documents / "linked" / "secret.bin").string()},
        {"a linked file", (documents / "alias.bin").string()},
    };
    const uint8_t byte = 'x';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty list, so that index 0 is the save and index 1 the load.
        answers.clear();
        LogCapture log;
        VromCloud_SaveFile(c.path.c_str(), &byte, 1, &OnSave);
        VromCloud_LoadFile(c.path.c_str(), &OnLoad);
        engine::NativeMessageQueue::Drain();
        ASSERT_EQ(answers.size(), 2u);
        EXPECT_EQ(answers[0].success, 0);
        EXPECT_EQ(answers[1].bytes, std::nullopt);
        EXPECT_EQ(answers[1].length, 0u);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Cloud document '" + c.path + "' was not saved"));
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Cloud document '" + c.path + "' was not loaded"));
    }
    // Nothing outside the container was read or written.
    std::ifstream secret(outside / "secret.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "secret");
    // One entry means that secret.bin is still alone, so no save added a file through the linked
    // folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(data / "Cloud" / "loose.bin"));
    EXPECT_FALSE(fs::exists(documents / "save.bin"));
    // The save neither followed the link nor replaced it with a regular file.
    EXPECT_TRUE(fs::is_symlink(documents / "alias.bin"));

    // A link is no document for the search either.
    VromCloud_FindFile(nullptr, "alias.bin", &OnFind);
    // Below the container this name can be reached only through the linked folder, so no hit means
    // that the search does not enter linked folders.
    VromCloud_FindFile(nullptr, "secret.bin", &OnFind);
    answers.clear();
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].found, std::nullopt);
    EXPECT_EQ(answers[1].found, std::nullopt);
}

TEST_F(VromCloudTest, ALocalPathWhoseKeptComponentsClimbHasNoCloudPath) {
    const fs::path data = engine::Application::get_dataFolder();
    char buffer[256] = "untouched";
    LogCapture log;
    // Dropping the home's components leaves Documents/../../etc/passwd, which would climb out of
    // the container folder. The '.' in the second call is refused as well, though it climbs
    // nowhere.
    const std::string climbing = (data / "Documents" / ".." / ".." / "etc" / "passwd").string();
    EXPECT_EQ(VromCloud_GetFilePath(nullptr, climbing.c_str(), buffer, sizeof buffer), 0);
    EXPECT_EQ(VromCloud_GetFilePath(nullptr, (data / "." / "save").c_str(), buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "untouched");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, climbing));
}

TEST_F(VromCloudTest, ADamagedCloudSectionIsReportedAndReadSafely) {
    LogCapture log;
    // Both values are of the wrong type in part: "yes" is no boolean and 5 is no string. Each
    // gives a warning, but the account still counts as present and the valid identifier is kept.
    UseProfile(R"({"account": "yes", "containers": ["iCloud.main", 5]})");
    EXPECT_EQ(Documents(nullptr), (fs::path(engine::Application::get_dataFolder()) / "Cloud" / "iCloud.main" /
                                   "Documents").string());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "cloud.json': services.cloud.account"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "cloud.json': services.cloud.containers"));
    // An identifier that would leave the cloud folder is no container.
    UseProfile(R"({"containers": [".."]})");
    EXPECT_EQ(Documents(nullptr), std::nullopt);
}

}  // namespace
