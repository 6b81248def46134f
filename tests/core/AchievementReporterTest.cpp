/*
 * Follows achievement progress from a player action through the goal tables and the profile to the
 * simulated platform. Progress is kept in the profile with a reported mark, and a report goes out
 * as a percentage of the goal's target. The platform's answers arrive through the native message
 * queue, so a test has to call Drain to receive them. What is posted while a Drain runs waits for
 * the next one, and an accepted report starts a load, so a full round takes several calls. Static
 * state is shared between tests and is reset before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "core/AchievementReporter.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Social.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "missions/PlayerActionRules.h"
#include "profile/PlayerProfile.h"

namespace {

using game::AchievementReporter;
using game::CountedGoalDefinition;
using game::PlayerProfile;

// A player action of one kind whose conditions pass while their kind is below `passBelow`.
class Action : public game::IPlayerAction {
public:
    Action(std::int32_t kind_, std::int32_t amount_, std::int32_t passBelow_)
        : kind(kind_), amount(amount_), passBelow(passBelow_) {}
    [[nodiscard]] std::int32_t GetKind() const override { return kind; }
    [[nodiscard]] std::int32_t GetAmount() const override { return amount; }
    // The value text is ignored and the kind alone decides. With passBelow 3, kinds 0, 1 and 2
    // pass and kind 3 fails.
    [[nodiscard]] bool Evaluate(std::int32_t valueKind, const std::string&) const override {
        return valueKind < passBelow;
    }

private:
    std::int32_t kind, amount, passBelow;
};

// Goals of target 10 ("ten"), 200 ("many") and, for actions of kind 4 with
// conditions of kinds 0, 1, 2 and 3, 10 ("strict").
class AchievementReporterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"CountedGoals", "CountedGoals"}}));
        assets->WriteResource("GameData/CountedGoals",
                              DataAssetDocument("CountedGoalDefinition",
                                                {{{"id", "ten"}, {"number", "3"}, {"target", "10"}},
                                                 {{"id", "many"}, {"number", "3"}, {"target", "200"}},
                                                 {{"id", "strict"}, {"number", "4"}, {"target", "10"},
                                                  {"stage1Value", "1"}, {"stage2Value", "2"}, {"stage3Value", "3"}}}));
        // Comes after the documents are written and before the tables are loaded, so that the load
        // picks up this test's documents.
        TempAssets::ForgetLoaded();
        {
            // Captures what is logged during the load, since the index lists a single table. The
            // inner scope ends the capture before the test itself begins.
            const LogCapture missingTables;
            game::GameDatabase::get_Instance().LoadAllTables();
        }
        // The registered pointer refers to a member of the fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        PlayerProfile::SetInstance(&profile);
        engine::Social::Reset();
        engine::Social::SetLocalUser(true);
        engine::Social::get_localUser()->set_authenticated(true);
        AchievementReporter::Reset();
    }
    void TearDown() override {
        // Goes first, so that answers a test left undelivered cannot reach the reporter once its
        // state has been reset.
        engine::NativeMessageQueue::Clear();
        AchievementReporter::Reset();
        engine::Social::Reset();
        PlayerProfile::SetInstance(nullptr);
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        EngineFixture::TearDown();
        // Goes last, after the engine teardown, so the files outlive whatever might still use
        // them.
        assets.reset();
    }
    static CountedGoalDefinition* Goal(const char* id) { return game::GameDatabase::get_Instance().GetCountedGoal(id); }
    static std::vector<std::string> Reports() {
        std::vector<std::string> reports;
        // The call list also holds loads, so it is filtered. rfind with position 0 matches at the
        // very start and acts as a prefix test.
        for (const std::string& call : engine::Social::get_Calls())
            if (call.rfind("ReportProgress", 0) == 0) reports.push_back(call);
        return reports;
    }

    std::unique_ptr<TempAssets> assets;
    PlayerProfile profile;
};

TEST_F(AchievementReporterTest, PercentagesOfTheTargetAreSentClampedAndSmallOnesOnlyMarked) {
    CountedGoalDefinition* ten = Goal("ten");
    ASSERT_NE(ten, nullptr);
    EXPECT_DOUBLE_EQ(ten->GetPercent(5), 50.0);
    // 20 of 10 would be 200 %, which is cut to 100. The report for 20 below is clamped in the same
    // way.
    EXPECT_DOUBLE_EQ(ten->GetPercent(20), 100.0);
    EXPECT_EQ(ten->GetProgressForPercent(50.0), 5);
    // The profile holds no progress for this goal, so the percentage comes from the progress
    // passed in.
    AchievementReporter::ReportAchievement(ten, 5, &profile);
    AchievementReporter::ReportAchievement(ten, 20, &profile);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress ten 50.0", "ReportProgress ten 100.0"}));

    (void)profile.AddAchievementProgress("many", 1);
    AchievementReporter::ReportAchievement(Goal("many"), 1, &profile);  // 0.5 %
    EXPECT_EQ(Reports().size(), 2u) << "below 1 % nothing is sent";
    EXPECT_TRUE(profile.IsAchievementReported("many"));
}

TEST_F(AchievementReporterTest, AReportIsSentOnlyWhenItGrewPastThePlatform) {
    // Sets the platform's known state to 60 %. Progress 6 of 10 equals that, so nothing is sent
    // and the goal is just marked as reported; 7 of 10 is 70 % and goes out.
    AchievementReporter::OnAchievementsLoaded({{"ten", 60.0}});
    (void)profile.AddAchievementProgress("ten", 6);
    AchievementReporter::ReportAchievement(Goal("ten"), 6, &profile);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(profile.IsAchievementReported("ten"));
    (void)profile.AddAchievementProgress("ten", 1);
    EXPECT_FALSE(profile.IsAchievementReported("ten")) << "new progress is unreported again";
    AchievementReporter::ReportAchievement(Goal("ten"), 7, &profile);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress ten 70.0"}));
}

TEST_F(AchievementReporterTest, WithoutASignedInUserNothingIsSentOrMarked) {
    engine::Social::get_localUser()->set_authenticated(false);
    (void)profile.AddAchievementProgress("ten", 5);
    AchievementReporter::ReportAchievement(Goal("ten"), 5, &profile);
    EXPECT_TRUE(Reports().empty());
    // The mark must stay off, so that a later resync still finds this progress.
    EXPECT_FALSE(profile.IsAchievementReported("ten"));
}

TEST_F(AchievementReporterTest, AStatEventRaisesOnlyTheGoalsWhoseConditionsAllPass) {
    // Kind 3 matches two goals, and amount 4 is added to both: 4 of 10 is 40 % and 4 of 200 is 2
    // %. The temporary action lives until the end of the statement, so the raw pointer is valid
    // for the whole call.
    AchievementReporter::ReportStatProgress(std::make_unique<Action>(3, 4, 1).get(), &profile);
    EXPECT_EQ(profile.GetGoalProgress("ten"), 4);
    EXPECT_EQ(profile.GetGoalProgress("many"), 4);
    // The first two conditions have kinds 1 and 2, which pass, but one failure is enough to block
    // the whole amount.
    AchievementReporter::ReportStatProgress(std::make_unique<Action>(4, 4, 3).get(), &profile);  // third fails
    EXPECT_EQ(profile.GetGoalProgress("strict"), 0);
    AchievementReporter::ReportStatProgress(std::make_unique<Action>(4, 4, 4).get(), &profile);
    EXPECT_EQ(profile.GetGoalProgress("strict"), 4);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress ten 40.0", "ReportProgress many 2.0",
                                                   "ReportProgress strict 40.0"}));
}

TEST_F(AchievementReporterTest, AFailedReportStaysUnreportedAndTheResyncSendsItAgain) {
    engine::Social::set_reportsSucceed(false);
    (void)profile.AddAchievementProgress("ten", 5);
    AchievementReporter::ReportAchievement(Goal("ten"), 5, &profile);
    // The platform's refusal is delivered here; until then the outcome of the report is open.
    engine::NativeMessageQueue::Drain();
    EXPECT_FALSE(AchievementReporter::get_Loading()) << "a failure loads nothing";
    EXPECT_FALSE(profile.IsAchievementReported("ten"));
    EXPECT_TRUE(engine::Social::get_AcceptedPercents().empty());

    engine::Social::set_reportsSucceed(true);
    AchievementReporter::ResyncUnreported(&profile);
    engine::NativeMessageQueue::Drain();  // the report's answer: a load follows
    EXPECT_TRUE(AchievementReporter::get_Loading());
    engine::NativeMessageQueue::Drain();  // the load's answer
    EXPECT_FALSE(AchievementReporter::get_Loading());
    // The list records attempts, so the refused report and the repeated one both appear.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress ten 50.0", "ReportProgress ten 50.0"}));
    EXPECT_DOUBLE_EQ(AchievementReporter::get_PlatformAchievements().at("ten").percentCompleted, 50.0);
}

TEST_F(AchievementReporterTest, ASecondLoadWhileOneRunsIsDropped) {
    AchievementReporter::LoadAchievements(false);
    // Dropped entirely: neither a second request nor its wish for a resync is kept for later.
    AchievementReporter::LoadAchievements(true);
    int loads = 0;
    // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
    for (const std::string& call : engine::Social::get_Calls()) loads += call == "LoadAchievements";
    EXPECT_EQ(loads, 1);
    engine::NativeMessageQueue::Drain();
    EXPECT_FALSE(AchievementReporter::get_Loading());
}

TEST_F(AchievementReporterTest, TheSignInLoadAsksThePlatformOnlyOnceARun) {
    (void)profile.AddAchievementProgress("many", 100);
    AchievementReporter::LoadOnce(true);
    engine::NativeMessageQueue::Drain();  // loaded, then resynced: "many" is sent
    engine::NativeMessageQueue::Drain();  // accepted: loaded again by the report
    engine::NativeMessageQueue::Drain();
    const auto loads = [] {
        int count = 0;
        for (const std::string& call : engine::Social::get_Calls()) count += call == "LoadAchievements";
        return count;
    };
    // Taken as a baseline and not compared with 1, because the accepted report has caused a load
    // of its own.
    const int afterFirst = loads();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress many 50.0"}));
    ASSERT_FALSE(AchievementReporter::get_Loading());
    AchievementReporter::LoadOnce(true);
    // The argument makes no difference: once the sign-in load has been made, both values are
    // ignored.
    AchievementReporter::LoadOnce(false);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(loads(), afterFirst);
    // The plain load still asks each time.
    AchievementReporter::LoadAchievements(false);
    EXPECT_EQ(loads(), afterFirst + 1);
}

}  // namespace

namespace {

TEST_F(AchievementReporterTest, ALoadAfterSignInMarksWhatThePlatformHoldsAndSendsTheRest) {
    (void)profile.AddAchievementProgress("ten", 5);   // the platform holds 50 %
    (void)profile.AddAchievementProgress("many", 100);  // the platform holds nothing
    // Changes what the platform holds without telling the reporter, which learns of it through the
    // load.
    engine::Social::SetAcceptedPercent("ten", 50.0);
    AchievementReporter::LoadAchievements(true);
    engine::NativeMessageQueue::Drain();
    // The load brings 50 % for this goal, the same as 5 of 10, so it is marked without being sent.
    // The other goal stands at 100 of 200 with nothing on the platform, so the resync sends its 50
    // %.
    EXPECT_TRUE(profile.IsAchievementReported("ten"));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"ReportProgress many 50.0"}));
    engine::NativeMessageQueue::Drain();  // accepted: loaded again, without a resync
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(profile.IsAchievementReported("many"));
    // The follow-up load must not send anything again, or each accepted report would lead to
    // another.
    EXPECT_EQ(Reports().size(), 1u);
}

}  // namespace
