#include "platform/KinesisRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/TempDataFolder.h"
#include "platform/CognitoCredentials.h"

namespace {

namespace fs = std::filesystem;
using platform::KinesisRecorder;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KinesisRecorderTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    platform::CognitoCredentials credentials{0, "account", "pool", "unauth", "auth"};
    KinesisRecorder recorder{credentials};
};

// Each submission sends what was saved since the last one, once: the pending
// records are forgotten after they reach the spool, and a submission with
// nothing pending sends nothing and leaves the spool as it was.
TEST_F(KinesisRecorderTest, ASubmissionSendsEachSavedRecordOnce) {
    ASSERT_FALSE(recorder.SaveRecord("first", "events").faulted);
    ASSERT_FALSE(recorder.SaveRecord("second", "events").faulted);
    platform::CloudTaskResult sent = recorder.SubmitAllRecords();
    ASSERT_FALSE(sent.faulted);
    EXPECT_EQ(sent.result, "2");
    EXPECT_EQ(Contents(KinesisRecorder::SpoolPath("events")), "first\nsecond\n");
    EXPECT_EQ(Contents(KinesisRecorder::get_PendingPath()), "");

    sent = recorder.SubmitAllRecords();
    EXPECT_EQ(sent.result, "0");
    EXPECT_EQ(Contents(KinesisRecorder::SpoolPath("events")), "first\nsecond\n");
    EXPECT_EQ(Contents(KinesisRecorder::get_PendingPath()), "");

    ASSERT_FALSE(recorder.SaveRecord("third", "events").faulted);
    sent = recorder.SubmitAllRecords();
    EXPECT_EQ(sent.result, "1");
    EXPECT_EQ(Contents(KinesisRecorder::SpoolPath("events")), "first\nsecond\nthird\n");
    EXPECT_EQ(Contents(KinesisRecorder::get_PendingPath()), "");
}

// A line a crash cut short is dropped, and forgotten with the rest.
TEST_F(KinesisRecorderTest, ALineCutShortIsDroppedAndForgotten) {
    ASSERT_FALSE(recorder.SaveRecord("whole", "events").faulted);
    {
        std::ofstream out(KinesisRecorder::get_PendingPath(), std::ios::binary | std::ios::app);
        out << "{\"stream\":\"events\",\"da";
    }
    platform::CloudTaskResult sent = recorder.SubmitAllRecords();
    EXPECT_EQ(sent.result, "1");
    EXPECT_EQ(Contents(KinesisRecorder::SpoolPath("events")), "whole\n");
    EXPECT_EQ(Contents(KinesisRecorder::get_PendingPath()), "");
    EXPECT_EQ(recorder.SubmitAllRecords().result, "0");
    EXPECT_EQ(Contents(KinesisRecorder::SpoolPath("events")), "whole\n");
}

}  // namespace
