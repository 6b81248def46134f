/*
 * Runs VromAWSWrapper against a cloud service whose faults come from a device profile, and checks
 * which records were sent and which are still waiting. Sent records are read from the spool file
 * of their stream, saved but unsent ones from the pending file. The wrapper finishes its work in
 * the background, so a test calls WaitIdle before it reads either file. Login and identity
 * feedback takes one more step: it waits in the NativeMessageQueue until Drain delivers it. Time
 * is a fixture member that the wrapper reads through an injected clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VromAWSWrapper.h"
#include "common/TempDataFolder.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CloudLogger.h"
#include "platform/DeviceProfile.h"
#include "platform/SystemLog.h"

namespace {

// A file that does not exist gives an empty list, because the first getline on the unopened stream
// fails. Tests can therefore check for "nothing sent yet" without looking for the file first.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CountingFeedback : public VromAWSFeedback {
public:
    void CognitoLoggedIn() override { ++logins; }
    // A count rather than a flag, so that a second delivery of the same login would show.
    int logins = 0;
};

class VromAWSWrapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue, the submit time and the clock are static and outlive each wrapper, so they
        // are reset both here and in TearDown.
        engine::NativeMessageQueue::Clear();
        VromAWSWrapper::ResetSubmitTime();
        // The lambda reads the member at each call, so a test moves time by assigning to now. It
        // holds the fixture's this pointer, which is why TearDown replaces the clock before the
        // fixture is destroyed.
        VromAWSWrapper::SetClock([this] { return now; });
        listener = platform::SystemLog::AddListener([this](const std::string& line) {
            if (line.rfind("[VromAWSWrapper]", 0) == 0) logLines.push_back(line);
        });
    }
    void TearDown() override {
        platform::SystemLog::RemoveListener(listener);
        VromAWSWrapper::SetClock({});
        VromAWSWrapper::ResetSubmitTime();
        engine::NativeMessageQueue::Clear();
        // An empty profile takes back the faults a test switched on, which would otherwise reach
        // the next test.
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
    }
    // The argument is pasted in as raw JSON, so it must be a complete object: {"submitFailures":
    // 1} becomes {"services": {"cloudAnalytics": {"submitFailures": 1}}}.
    static void UseProfile(const std::string& cloudSection) {
        platform::DeviceProfile::Parse(R"({"services": {"cloudAnalytics": )" + cloudSection + "}}", "<test>")
            .ApplyToEngine();
    }
    static std::vector<std::string> Spool() { return ReadLines(platform::KinesisRecorder::SpoolPath("events")); }
    static std::vector<std::string> Pending() { return ReadLines(platform::KinesisRecorder::get_PendingPath()); }

    // Declared first, so it is constructed before the other members and destroyed after them.
    TempDataFolder folder;
    double now = 1'700'000'000.0;
    std::vector<std::string> logLines;
    int listener = 0;
    CountingFeedback feedback;
};

TEST_F(VromAWSWrapperTest, PutsSubmitOnlyWhenMoreThanThirtySecondsPassedSinceThePutThatSubmitted) {
    VromAWSWrapper aws(&feedback, VromAWSParameters{});
    const double start = now;
    const struct {
        double at;
        const char* record;
        bool explicitSubmitAfter;
        // The total number of lines in the spool after the step, not the number this step adds.
        std::size_t spooled;
    } steps[] = {
        {0.0, R"({"n":1})", false, 1},    // the first put of a process submits
        {10.0, R"({"n":2})", false, 1},
        {20.0, R"({"n":3})", true, 3},    // an explicit submission sends what is saved ...
        {30.0, R"({"n":4})", false, 3},   // ... and does not move the rule: exactly 30 s is not more
        {30.5, R"({"n":5})", false, 5},
        {40.0, R"({"n":6})", false, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.at);
        now = start + step.at;
        aws.PutRecord(step.record, "events");
        if (step.explicitSubmitAfter) aws.SubmitRecords();
        aws.WaitIdle();
        EXPECT_EQ(Spool().size(), step.spooled);
    }
    EXPECT_EQ(Spool(), (std::vector<std::string>{R"({"n":1})", R"({"n":2})", R"({"n":3})", R"({"n":4})",
                                                 R"({"n":5})"}));
    // Record 6 is left: it was put at 40.0, only 9.5 s after the put at 30.5 that submitted.
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(VromAWSWrapperTest, AnExpiredTokenRefreshesOnceAndTheRecordsGoWithTheNextSubmission) {
    UseProfile(R"({"expiredToken": true})");
    VromAWSParameters parameters;
    // The refusal of a submission is logged only with the switch on, so the line checked below
    // needs it.
    parameters.logging = true;
    VromAWSWrapper aws(&feedback, parameters);
    aws.PutRecord(R"({"a":1})", "events");
    aws.WaitIdle();
    EXPECT_EQ(aws.get_Credentials().get_RefreshCount(), 1);
    EXPECT_TRUE(Spool().empty());
    // The refresh does not resend by itself; the refused record stays pending until something
    // submits again.
    EXPECT_EQ(Pending().size(), 1u);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(),
                        "[VromAWSWrapper] Submitting Error: ExpiredTokenException: The security token has expired."),
              logLines.end());

    // An explicit submission does not wait for the thirty seconds. The refresh count staying at 1
    // shows that the renewed credentials were accepted.
    aws.SubmitRecords();
    aws.WaitIdle();
    EXPECT_EQ(aws.get_Credentials().get_RefreshCount(), 1);
    EXPECT_EQ(Spool(), std::vector<std::string>{R"({"a":1})"});
}

TEST_F(VromAWSWrapperTest, RecordsSurviveAFailedSubmissionAndARestartInTheirOrder) {
    UseProfile(R"({"submitFailures": 1})");
    {
        VromAWSWrapper aws(&feedback, VromAWSParameters{});
        aws.PutRecord(R"({"a":1})", "events");
        aws.WaitIdle();
        // An ordinary failure must not be taken for an expired token, so nothing is refreshed.
        EXPECT_EQ(aws.get_Credentials().get_RefreshCount(), 0);
    }
    EXPECT_TRUE(Spool().empty());
    UseProfile("{}");
    // Stands for a new process, whose first put submits although the clock has not moved. That one
    // submission carries the old record and the new one, oldest first.
    VromAWSWrapper::ResetSubmitTime();
    VromAWSWrapper aws(&feedback, VromAWSParameters{});
    aws.PutRecord(R"({"a":2})", "events");
    aws.WaitIdle();
    EXPECT_EQ(Spool(), (std::vector<std::string>{R"({"a":1})", R"({"a":2})"}));
    EXPECT_TRUE(Pending().empty());
}

TEST_F(VromAWSWrapperTest, ASlowSubmissionDoesNotBlockTheCallerNorReorderLaterSaves) {
    UseProfile(R"({"submitDelayMs": 200})");
    VromAWSWrapper aws(&feedback, VromAWSParameters{});
    const auto before = std::chrono::steady_clock::now();
    aws.PutRecord(R"({"a":1})", "events");  // submits, slowly
    aws.PutRecord(R"({"a":2})", "events");  // saved after that submission ended
    // Measured before WaitIdle, which would add the 200 ms of the submission. The limit of 150 ms
    // is below that delay, so a put that waited for the submission would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));
    aws.WaitIdle();
    // The second put comes 0 s after the first by the test clock and so submits nothing. Had its
    // save overtaken the running submission, both records would be in the spool.
    EXPECT_EQ(Spool(), std::vector<std::string>{R"({"a":1})"});
    EXPECT_EQ(Pending().size(), 1u);
    aws.SubmitRecords();
    aws.WaitIdle();
    EXPECT_EQ(Spool(), (std::vector<std::string>{R"({"a":1})", R"({"a":2})"}));
}

TEST_F(VromAWSWrapperTest, TheLoginFeedbackComesOnceOnTheMainQueueAndAFailedFetchLogsWhateverTheSwitch) {
    {
        VromAWSWrapper aws(&feedback, VromAWSParameters{});
        aws.WaitIdle();
        // The fetch is over by now, but its feedback is only queued and must not have run on the
        // worker.
        EXPECT_EQ(feedback.logins, 0);
        engine::NativeMessageQueue::Drain();
        EXPECT_EQ(feedback.logins, 1);
        EXPECT_EQ(aws.get_UserId(), "local:" + std::string("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));
        engine::NativeMessageQueue::Drain();
        EXPECT_EQ(feedback.logins, 1);
        EXPECT_TRUE(logLines.empty());
    }
    UseProfile(R"({"identityFails": true})");
    VromAWSWrapper aws(&feedback, VromAWSParameters{});
    aws.WaitIdle();
    engine::NativeMessageQueue::Drain();
    // Still the one login of the first wrapper; the failed fetch adds none.
    EXPECT_EQ(feedback.logins, 1);
    EXPECT_FALSE(aws.get_UserId().has_value());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("[VromAWSWrapper] Error acquiring user id: ", 0), 0u);
}

TEST_F(VromAWSWrapperTest, IdentityChangesAreLoggedFromTheLoginOnWhateverTheSwitchAndNotAfterTheEnd) {
    // A submission refused for an expired token renews the credentials, which moves the identity.
    const std::string previous = "local:" + std::string("3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    const std::string changed = "[VromAWSWrapper] Cognito identity changed from " + previous + " to us-east-1:renewed";
    // Each case is a wrapper with logging off and a refresh that changes the identity. What
    // differs is whether the login succeeded and whether the wrapper still exists when the change
    // is delivered.
    const struct {
        const char* name;
        const char* profile;
        bool destroyBeforeDelivery;
        std::vector<std::string> lines;
    } cases[] = {
        {"logged in", R"({"expiredToken": true, "refreshedIdentityId": "us-east-1:renewed"})", false, {changed}},
        {"gone before the change arrives", R"({"expiredToken": true, "refreshedIdentityId": "us-east-1:renewed"})",
         true, {}},
        {"login failed", R"({"identityFails": true, "expiredToken": true, "refreshedIdentityId": "us-east-1:renewed"})",
         false, {"[VromAWSWrapper] Error acquiring user id: The identity pool refused the request."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        engine::NativeMessageQueue::Clear();
        VromAWSWrapper::ResetSubmitTime();
        UseProfile(c.profile);
        auto aws = std::make_unique<VromAWSWrapper>(&feedback, VromAWSParameters{});  // logging off
        // The login has to be delivered before the put below, since identity changes are logged
        // only from the login on.
        aws->WaitIdle();
        engine::NativeMessageQueue::Drain();  // the login, when the fetch succeeded
        aws->PutRecord(R"({"a":1})", "events");
        aws->WaitIdle();
        EXPECT_EQ(aws->get_Credentials().get_RefreshCount(), 1);
        // The new identity is readable before the queue is drained, and also after a failed login;
        // only the log line depends on delivery and login.
        EXPECT_EQ(aws->get_UserId(), "us-east-1:renewed");
        // The change is still in the queue here, so the Drain that follows must cope with a
        // wrapper that is gone.
        if (c.destroyBeforeDelivery) aws.reset();
        engine::NativeMessageQueue::Drain();
        EXPECT_EQ(logLines, c.lines);
    }
}

TEST_F(VromAWSWrapperTest, TheLoggingSwitchSetsTheClientLibrariesLevelToVerboseOrWarnings) {
    std::vector<std::string> libraryLines;
    const int libraryListener = platform::SystemLog::AddListener([&libraryLines](const std::string& line) {
        if (line.rfind(platform::CloudLogger::kPrefix, 0) == 0) libraryLines.push_back(line);
    });
    // True comes first, so the second pass also shows that a new wrapper lowers a level left at
    // verbose.
    for (const bool logging : {true, false}) {
        SCOPED_TRACE(logging);
        libraryLines.clear();
        logLines.clear();
        // Both passes run at the same clock time. Without the reset the second put would not
        // submit, and its silence would prove nothing about submission lines.
        VromAWSWrapper::ResetSubmitTime();
        VromAWSParameters parameters;
        parameters.logging = logging;
        VromAWSWrapper aws(&feedback, parameters);
        EXPECT_EQ(platform::CloudLogger::GetLogLevel(),
                  logging ? platform::CloudLogger::kVerbose : platform::CloudLogger::kWarning);
        aws.PutRecord(R"({"a":1})", "events");  // the first put of a process submits
        aws.WaitIdle();
        // Verbose: the library's save and submission lines, and this class's own lines.
        EXPECT_EQ(libraryLines.size(), logging ? 2u : 0u);
        EXPECT_EQ(!logLines.empty(), logging);
    }
    // The listener writes to a local vector by reference, so it must go before the vector does.
    platform::SystemLog::RemoveListener(libraryListener);
    platform::CloudLogger::SetLogLevel(platform::CloudLogger::kWarning);
}

}  // namespace
