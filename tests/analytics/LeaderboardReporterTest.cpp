/*
 * Follows a score from its submission through the profile's unconfirmed list to the scripted
 * social service and back. SubmitScore records the score in the profile and, for a signed-in user,
 * makes a post at once; the answer waits in the native message queue until Deliver drains it, so a
 * test can look at the state on both sides of the answer. The social service and the queue are
 * shared by the whole process, which is why the fixture clears them before and after a test. A
 * scripted outcome has to be queued before the submission it answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/LeaderboardReporter.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Social.h"
#include "profile/PlayerProfile.h"

namespace {

using game::LeaderboardReporter;
using Scores = std::map<std::string, std::int64_t>;

constexpr const char* kBoard = LeaderboardReporter::kFirstBoardId;
constexpr const char* kOther = LeaderboardReporter::kSecondBoardId;

// A signed-in local user whose posts succeed unless scripted otherwise; the
// completions arrive when the native queue is drained.
class LeaderboardReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Social::Reset();
        engine::NativeMessageQueue::Clear();
        // The local user has to be set before the next line reaches through get_localUser.
        engine::Social::SetLocalUser(true);
        engine::Social::get_localUser()->set_authenticated(true);
    }
    void TearDown() override {
        // An answer that a test left undelivered is dropped here, so it cannot run during a later
        // test.
        engine::NativeMessageQueue::Clear();
        engine::Social::Reset();
    }
    // Lists the scores in the order of the requests, for both boards together; a post that is
    // answered with a failure is listed too.
    static std::vector<std::int64_t> Posted() {
        std::vector<std::int64_t> scores;
        for (const auto& post : engine::Social::get_ScorePosts()) scores.push_back(post.score);
        return scores;
    }
    static void Deliver() { engine::NativeMessageQueue::Drain(); }

    // Held by pointer so that a test can replace the profile while an answer is still queued.
    std::unique_ptr<game::PlayerProfile> profile = std::make_unique<game::PlayerProfile>();
};

TEST_F(LeaderboardReporterTest, ASuccessfulPostConfirmsAndAFailedOneStaysPending) {
    LeaderboardReporter::SubmitScore(40, kBoard, profile.get());
    EXPECT_EQ(profile->GetUnconfirmedScores(), (Scores{{kBoard, 40}})) << "pending until the answer comes";
    Deliver();
    EXPECT_TRUE(profile->GetUnconfirmedScores().empty());
    // The script applies to the next post; the one above had none and succeeded by default.
    engine::Social::QueueScoreOutcome(false);
    LeaderboardReporter::SubmitScore(7, kOther, profile.get());
    Deliver();
    EXPECT_EQ(profile->GetUnconfirmedScores(), (Scores{{kOther, 7}}));
    ASSERT_EQ(engine::Social::get_ScorePosts().size(), 2U);
    EXPECT_EQ(engine::Social::get_ScorePosts()[1].boardId, kOther);
}

TEST_F(LeaderboardReporterTest, TheSameScoreTwiceIsRecordedOnceAndStillPosted) {
    LeaderboardReporter::SubmitScore(40, kBoard, profile.get());
    Deliver();
    // With the flag cleared after the first confirmation, a write caused by the repeated score
    // would show as dirty again.
    profile->set_IsDirty(false);
    engine::Social::QueueScoreOutcome(true);
    LeaderboardReporter::SubmitScore(40, kBoard, profile.get());
    EXPECT_FALSE(profile->get_IsDirty()) << "the recorded score stays as it is, confirmed";
    EXPECT_TRUE(profile->GetUnconfirmedScores().empty());
    Deliver();
    EXPECT_FALSE(profile->get_IsDirty()) << "its confirmation changes nothing";
    EXPECT_EQ(Posted(), (std::vector<std::int64_t>{40, 40}));
}

TEST_F(LeaderboardReporterTest, NewerScoresWinOverPendingAndLateConfirmationsOfOlderOnes) {
    engine::Social::get_localUser()->set_authenticated(false);
    LeaderboardReporter::SubmitScore(10, kBoard, profile.get());
    LeaderboardReporter::SubmitScore(20, kBoard, profile.get());
    EXPECT_TRUE(Posted().empty()) << "not signed in: stored, no request";
    EXPECT_EQ(profile->GetUnconfirmedScores(), (Scores{{kBoard, 20}}));

    engine::Social::get_localUser()->set_authenticated(true);
    engine::Social::QueueScoreOutcome(true);   // the post of 30
    engine::Social::QueueScoreOutcome(false);  // the post of 31
    // Both posts are under way before the drain. When the success of 30 arrives the profile
    // already holds 31, so a confirmation counts only if its score is still the recorded one; the
    // failure of 31 then leaves 31 pending.
    LeaderboardReporter::SubmitScore(30, kBoard, profile.get());
    LeaderboardReporter::SubmitScore(31, kBoard, profile.get());
    Deliver();
    EXPECT_EQ(profile->GetUnconfirmedScores(), (Scores{{kBoard, 31}})) << "the late success of 30 confirms nothing";
}

TEST_F(LeaderboardReporterTest, ResubmittingPostsOnlyTheUnconfirmedScores) {
    LeaderboardReporter::SubmitScore(5, kBoard, profile.get());
    Deliver();
    engine::Social::get_localUser()->set_authenticated(false);
    // Submitted while signed out, 9 is stored without a post, so the profile now has one confirmed
    // board and one unconfirmed board.
    LeaderboardReporter::SubmitScore(9, kOther, profile.get());
    engine::Social::get_localUser()->set_authenticated(true);
    LeaderboardReporter::ResubmitPendingScores(profile.get());
    ASSERT_EQ(engine::Social::get_ScorePosts().size(), 2U);
    EXPECT_EQ(engine::Social::get_ScorePosts()[1].boardId, kOther);
    EXPECT_EQ(engine::Social::get_ScorePosts()[1].score, 9);
    Deliver();
    // The answer delivered above confirmed 9, so this pass finds nothing to post. A null profile
    // is accepted and posts nothing either.
    LeaderboardReporter::ResubmitPendingScores(profile.get());
    LeaderboardReporter::ResubmitPendingScores(nullptr);
    EXPECT_EQ(engine::Social::get_ScorePosts().size(), 2U) << "nothing pending, no request";
}

TEST_F(LeaderboardReporterTest, ACompletionAfterItsProfileIsGoneChangesNothing) {
    LeaderboardReporter::SubmitScore(12, kBoard, profile.get());
    // the player's profile is replaced before the platform answers
    profile = std::make_unique<game::PlayerProfile>();
    // The new profile holds the same board and score as the answer still under way. A completion
    // that matched by value alone, or took whatever profile is current, would wrongly confirm it.
    profile->SetSubmittedScore(kBoard, 12);
    Deliver();
    EXPECT_EQ(profile->GetUnconfirmedScores(), (Scores{{kBoard, 12}}));
}

TEST_F(LeaderboardReporterTest, WithoutBoardProfileOrRootNothingIsRecordedOrPosted) {
    LeaderboardReporter::SubmitScore(3, "", profile.get());
    LeaderboardReporter::SubmitScore(3, kBoard, nullptr);
    LeaderboardReporter::ReportFirstBoard(3);
    LeaderboardReporter::ReportMissionEnd(true);
    EXPECT_TRUE(profile->GetUnconfirmedScores().empty());
    EXPECT_TRUE(Posted().empty());
}

}  // namespace
