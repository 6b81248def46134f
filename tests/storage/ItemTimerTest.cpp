/*
 * Tests a countdown that holds an item, and the manager that keeps such timers in a running and a
 * finished list. A timer goes from idle to running to finished to claimed, and the item leaves it
 * at the last step. Elapsed time comes from a trusted clock that the tests move by hand, while a
 * skip plays out over engine time, so the two kinds of time are advanced separately. The usual
 * order is to sync the clock, start the timer, advance the clock, and then call Update, or Step
 * for the manager, before reading results. The fixture also installs a player profile, whose dirty
 * flag shows when a timer change has to be saved.
 */
#include "storage/ItemTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/ManualTrustedClock.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "profile/PlayerProfile.h"
#include "storage/ItemTimerData.h"
#include "storage/ItemTimerManager.h"

namespace {

using game::DateTime;
using game::ItemTimer;
using game::ItemTimerState;
using game::TimeSpan;

// The item a timer hands out.
class Prize : public game::Ser::SerializableObject {
public:
    // A default-constructed PrizeTimer already holds an item, as one test asserts, so Prize has to
    // be constructible without arguments.
    Prize() = default;
    Prize(std::string id_, std::int32_t count_) : id(std::move(id_)), count(count_) {}
    // The same method serves writing and reading, so the field names and their order here define
    // the saved form for both directions.
    void Serialize() override {
        SerializeString("id", id, "");
        SerializeInt("count", count, 0);
        SerializableObject::Serialize();
    }
    std::string id;
    std::int32_t count = 0;
};

using PrizeTimer = ItemTimer<Prize>;

class ItemTimerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::PlayerProfile::SetInstance(&profile);
    }
    // The static instance points at a member of this fixture, so it is cleared before that member
    // is destroyed. Otherwise the next user of the profile would follow a dangling pointer.
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        EngineFixture::TearDown();
    }

    // A running timer of `minutes` started at the clock's noon.
    std::unique_ptr<PrizeTimer> StartedTimer(float minutes) {
        clock.Sync(ManualTrustedClock::Noon());
        auto timer = std::make_unique<PrizeTimer>(std::make_unique<Prize>("rifle", 1));
        // Collects the skipped span in minutes for each report, so a test can check both how often
        // the callback ran and with what amount.
        timer->callback = [this](PrizeTimer&, TimeSpan span) { reported.push_back(span.get_TotalMinutes()); };
        EXPECT_TRUE(timer->Start(minutes));
        return timer;
    }

    // Starts without a known time. A test that wants a timer to count from the start has to call
    // Sync before Start, as StartedTimer does.
    ManualTrustedClock clock;
    game::PlayerProfile profile;
    std::vector<double> reported;
};

TEST_F(ItemTimerTest, CountsDownOnTheTrustedClockAndRunsOutWithoutCallback) {
    auto timer = StartedTimer(30.0f);
    EXPECT_EQ(timer->get_StartTime(), ManualTrustedClock::Noon());
    // Each advance adds to the ones before: 10 minutes leave 20 of 30, 19.5 more leave 0.5, and
    // the last 0.5 brings the remaining time to exactly zero, which already counts as finished.
    struct Case {
        double advanceMinutes;
        float remaining;
        ItemTimerState state;
    } cases[] = {{10.0, 20.0f, ItemTimerState::Running},
                 {19.5, 0.5f, ItemTimerState::Running},
                 {0.5, 0.0f, ItemTimerState::Finished}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remaining);
        clock.AdvanceMinutes(c.advanceMinutes);
        timer->Update();
        EXPECT_FLOAT_EQ(timer->get_RemainingMinutes(), c.remaining);
        EXPECT_EQ(timer->get_State(), c.state);
    }
    // Running out by itself is kept apart from Finish or a long skip: the flag stays false and no
    // span is reported.
    EXPECT_FALSE(timer->get_FinishedByCall());
    EXPECT_TRUE(reported.empty());
}

TEST_F(ItemTimerTest, RunsOnWhileTheGameIsClosedAndFinishesAfterALongGap) {
    auto timer = StartedTimer(30.0f);
    clock.AdvanceMinutes(2 * 24 * 60);
    timer->Update();
    EXPECT_TRUE(timer->get_IsFinished());
    EXPECT_EQ(timer->get_RemainingMinutes(), 0.0f);
}

TEST_F(ItemTimerTest, AClockThatGoesBackMovesTheStartToNowAndNeverLengthensTheTimer) {
    auto timer = StartedTimer(30.0f);
    clock.AdvanceMinutes(10.0);
    timer->Update();
    // The clock stood at 12:10 and now reads 10:10, which is before the recorded start. Without a
    // correction the elapsed time would be minus 110 minutes and the timer would show 140 minutes
    // left.
    clock.Sync(ManualTrustedClock::Noon() - TimeSpan::FromMinutes(110.0));
    timer->Update();
    EXPECT_EQ(timer->get_StartTime(), ManualTrustedClock::Now());
    EXPECT_LE(timer->get_RemainingMinutes(), timer->get_DurationMinutes());
    // The ten minutes already served are lost with the move: the timer begins again at its full 30
    // minutes, and five minutes later it shows 25.
    EXPECT_FLOAT_EQ(timer->get_RemainingMinutes(), 30.0f);
    clock.AdvanceMinutes(5.0);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->get_RemainingMinutes(), 25.0f);
}

TEST_F(ItemTimerTest, StartedWithoutTrustedTimeItWaitsFullLengthUntilTheTimeIsKnown) {
    PrizeTimer timer;
    ASSERT_NE(timer.get_Item(), nullptr);
    ASSERT_TRUE(timer.Start(30.0f));
    // MinValue marks a start time that is not known yet. Until a trusted time arrives, advancing
    // the clock takes nothing off the timer and the profile has nothing new to save.
    EXPECT_EQ(timer.get_StartTime(), DateTime::MinValue());
    clock.AdvanceMinutes(60.0);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.get_RemainingMinutes(), 30.0f);
    EXPECT_FALSE(profile.get_IsDirty());

    clock.Sync(ManualTrustedClock::Noon());
    timer.Update();
    // The first Update with a known time sets the start to that moment. The 60 minutes advanced
    // before the sync are not counted, so ten further minutes leave 20.
    EXPECT_EQ(timer.get_StartTime(), ManualTrustedClock::Noon());
    EXPECT_TRUE(profile.get_IsDirty());
    clock.AdvanceMinutes(10.0);
    timer.Update();
    EXPECT_FLOAT_EQ(timer.get_RemainingMinutes(), 20.0f);
}

TEST_F(ItemTimerTest, ASmallSkipIsReportedAtOnceAndAppliedOverTheNextSecondAndAHalf) {
    auto timer = StartedTimer(30.0f);
    clock.AdvanceMinutes(10.0);
    timer->Update();
    // False here means that the skip did not finish the timer, not that it was refused. The report
    // and get_IsSkipping show that it was accepted.
    EXPECT_FALSE(timer->Skip(TimeSpan::FromMinutes(5.0)));
    EXPECT_EQ(reported, std::vector<double>{5.0});
    EXPECT_TRUE(timer->get_IsSkipping());

    // The skip waits half a second, then runs for a second.
    StepSeconds(0.4f);
    timer->Update();
    EXPECT_FLOAT_EQ(timer->get_RemainingMinutes(), 20.0f);
    // Only engine time moves in this loop, since the trusted clock is not advanced. The limit of
    // 120 frames keeps a skip that does not end from hanging the test.
    for (int frame = 0; frame < 120 && timer->get_IsSkipping(); ++frame) {
        Step();
        timer->Update();
    }
    EXPECT_FALSE(timer->get_IsSkipping());
    EXPECT_NEAR(timer->get_RemainingMinutes(), 15.0f, 1e-4f);
    // The skip shortens the duration and leaves the elapsed time alone: 30 minus 5 gives a
    // duration of 25, and with 10 minutes elapsed 15 remain.
    EXPECT_NEAR(timer->get_DurationMinutes(), 25.0f, 1e-4f);
    EXPECT_NEAR(engine::Time::get_time(), 1.5f + 0.4f, 0.1f);
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(timer->get_State() == ItemTimerState::Running);
}

TEST_F(ItemTimerTest, ASkipLongerThanTheRemainingTimeFinishesAtOnceReportingWhatWasLeft) {
    auto timer = StartedTimer(30.0f);
    clock.AdvanceMinutes(10.0);
    timer->Update();
    // Only 20 minutes are left, so a skip of 25 is cut to 20. It takes effect without the delay of
    // a smaller skip, returns true and counts as finished by a call.
    EXPECT_TRUE(timer->Skip(TimeSpan::FromMinutes(25.0)));
    EXPECT_TRUE(timer->get_IsFinished());
    EXPECT_TRUE(timer->get_FinishedByCall());
    EXPECT_EQ(timer->get_RemainingMinutes(), 0.0f);
    EXPECT_EQ(reported, std::vector<double>{20.0});
}

TEST_F(ItemTimerTest, AddedHandlersHearSkipsAndFinishAfterTheCallbackUntilRemoved) {
    auto timer = StartedTimer(30.0f);
    std::vector<std::string> heard;
    // Replaces the callback set by StartedTimer, so this test records into `heard` and `reported`
    // stays empty.
    timer->callback = [&heard](PrizeTimer&, TimeSpan) { heard.emplace_back("callback"); };
    const auto first = timer->add_Callback([&heard](PrizeTimer&, TimeSpan span) {
        heard.push_back("first " + std::to_string(static_cast<int>(span.get_TotalMinutes())));
    });
    (void)timer->add_Callback([&heard](PrizeTimer&, TimeSpan) { heard.emplace_back("second"); });
    // The count covers the handlers added through add_Callback and leaves out the `callback`
    // member.
    EXPECT_EQ(timer->get_CallbackCount(), 2);
    (void)timer->Skip(TimeSpan::FromMinutes(5.0));
    EXPECT_TRUE(timer->remove_Callback(first));
    EXPECT_FALSE(timer->remove_Callback(first));
    (void)timer->Finish();
    // Skip produces the first three entries and Finish the last two, which also shows that a timer
    // can be finished while a skip is still pending. Removing the first handler leaves the order
    // of the others unchanged.
    EXPECT_EQ(heard, (std::vector<std::string>{"callback", "first 5", "second", "callback", "second"}));
}

TEST_F(ItemTimerTest, CallsThatDoNotFitTheStateReturnFalseAndChangeNothing) {
    struct Case {
        const char* name;
        ItemTimerState state;
        bool start, finish, skip, claim;
    } cases[] = {
        {"idle", ItemTimerState::Idle, true, false, false, false},
        {"running", ItemTimerState::Running, false, true, true, false},
        {"finished", ItemTimerState::Finished, false, false, false, true},
        {"claimed", ItemTimerState::Claimed, false, false, false, false},
    };
    clock.Sync(ManualTrustedClock::Noon());
    // Builds a new timer for each call under test, because a call that succeeds changes the state.
    // A claimed timer has to pass through Start and Finish first, and its item is dropped with the
    // local pointer.
    const auto makeIn = [](ItemTimerState state) {
        auto timer = std::make_unique<PrizeTimer>();
        if (state != ItemTimerState::Idle) (void)timer->Start(10.0f);
        if (state == ItemTimerState::Finished || state == ItemTimerState::Claimed) (void)timer->Finish();
        std::unique_ptr<Prize> item;
        if (state == ItemTimerState::Claimed) (void)timer->Claim(item);
        return timer;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Prize> item;
        EXPECT_EQ(makeIn(c.state)->Start(5.0f), c.start);
        EXPECT_EQ(makeIn(c.state)->Finish(), c.finish);
        auto skipped = makeIn(c.state);
        (void)skipped->Skip(TimeSpan::FromMinutes(1.0));
        // Skip returns false both when it is refused and when it merely starts, so acceptance is
        // read from get_IsSkipping. One minute out of ten is short enough not to finish the timer
        // at once.
        EXPECT_EQ(skipped->get_IsSkipping(), c.skip);
        auto claimed = makeIn(c.state);
        EXPECT_EQ(claimed->Claim(item), c.claim);
        EXPECT_EQ(item != nullptr, c.claim);
        // Makes only the Start and Finish calls that the table marks as refused, then checks that
        // the state is still the one it was built in.
        auto untouched = makeIn(c.state);
        if (!c.start) (void)untouched->Start(5.0f);
        if (!c.finish) (void)untouched->Finish();
        EXPECT_EQ(untouched->get_State(), c.state);
    }
}

TEST_F(ItemTimerTest, AFinishedTimerHandsOutItsItemExactlyOnce) {
    auto timer = StartedTimer(30.0f);
    ASSERT_TRUE(timer->Finish());
    std::unique_ptr<Prize> item;
    ASSERT_TRUE(timer->Claim(item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, "rifle");
    EXPECT_TRUE(timer->get_IsClaimed());
    EXPECT_EQ(timer->get_Item(), nullptr);
    EXPECT_FALSE(timer->Claim(item));
    // A refused claim also resets the caller's pointer, so the prize received from the first claim
    // is destroyed here. Callers must move a claimed item elsewhere before they reuse the
    // variable.
    EXPECT_EQ(item, nullptr);
}

TEST_F(ItemTimerTest, ATimerSavesAndLoadsItsStateAndItem) {
    auto timer = StartedTimer(30.0f);
    clock.AdvanceMinutes(12.0);
    timer->Update();
    const std::string text = timer->WriteText(false);

    PrizeTimer loaded(std::make_unique<Prize>());
    loaded.ReadText(text);
    EXPECT_EQ(loaded.get_State(), ItemTimerState::Running);
    EXPECT_EQ(loaded.get_Item()->id, "rifle");
    EXPECT_EQ(loaded.get_Item()->count, 1);
    EXPECT_EQ(loaded.get_DurationMinutes(), 30.0f);
    EXPECT_EQ(loaded.get_StartTime().get_Ticks(), ManualTrustedClock::Noon().get_Ticks());
    // Twelve of the 30 minutes had passed at saving, and the loaded timer shows 18 left without an
    // Update of its own.
    EXPECT_FLOAT_EQ(loaded.get_RemainingMinutes(), 18.0f);
    EXPECT_FALSE(loaded.get_FinishedByCall());
}

TEST_F(ItemTimerTest, AClaimedTimerSavesAndLoadsWithoutAnItem) {
    auto timer = StartedTimer(30.0f);
    ASSERT_TRUE(timer->Finish());
    std::unique_ptr<Prize> item;
    ASSERT_TRUE(timer->Claim(item));
    const std::string text = timer->WriteText(false);
    EXPECT_NE(text.find("item=()"), std::string::npos) << text;
    const std::vector<std::uint8_t> bytes = timer->WriteBytes();

    // Both targets begin with a default item, so a null item after loading shows that reading
    // removed it and did not simply leave the field alone.
    PrizeTimer fromText;
    fromText.ReadText(text);
    PrizeTimer fromBytes;
    fromBytes.ReadBytes(bytes, true);
    for (PrizeTimer* loaded : {&fromText, &fromBytes}) {
        EXPECT_TRUE(loaded->get_IsClaimed());
        EXPECT_TRUE(loaded->get_FinishedByCall());
        EXPECT_EQ(loaded->get_Item(), nullptr);
    }
}

class ItemTimerManagerTest : public ItemTimerTest {
protected:
    // The base setup comes first because the component needs the engine. The clock is synced here
    // so that timers started through the manager have a known start time.
    void SetUp() override {
        ItemTimerTest::SetUp();
        manager = engine::GameObject::Create("timers")->AddComponent<game::ItemTimerManager<Prize>>();
        manager->SetData(&data);
        clock.Sync(ManualTrustedClock::Noon());
    }
    // Returns the last running entry, which relies on StartTimer appending to the list. The
    // manager owns the timer, so the pointer is valid only until the manager drops it.
    PrizeTimer* Add(float minutes) {
        EXPECT_TRUE(manager->StartTimer(std::make_unique<PrizeTimer>(), minutes));
        return manager->GetRunning(manager->get_RunningCount() - 1);
    }

    // The manager works on this object through the pointer given to SetData, so tests can read or
    // change the lists behind its back.
    game::ItemTimerData<Prize> data;
    game::ItemTimerManager<Prize>* manager = nullptr;
};

TEST_F(ItemTimerManagerTest, MovesFinishedTimersToTheFinishedListAndDropsClaimedOnes) {
    PrizeTimer* finishedByCall = Add(30.0f);
    PrizeTimer* claimedEarly = Add(30.0f);
    PrizeTimer* runsOut = Add(5.0f);
    PrizeTimer* keepsRunning = Add(60.0f);
    ASSERT_TRUE(finishedByCall->Finish());
    // Finish alone does not move a timer; it stays in the running list until the manager's next
    // update. Claimed within that gap, this one is dropped without reaching the finished list, and
    // its pointer must not be used after Step.
    ASSERT_TRUE(claimedEarly->Finish());
    std::unique_ptr<Prize> item;
    ASSERT_TRUE(claimedEarly->Claim(item));
    clock.AdvanceMinutes(5.0);
    Step();
    EXPECT_EQ(manager->get_RunningCount(), 1);
    EXPECT_EQ(manager->GetRunning(0), keepsRunning);
    ASSERT_EQ(manager->get_FinishedCount(), 2);
    // Finished timers keep their order from the running list, and they are the same objects as
    // before, so pointers taken while they ran still match.
    EXPECT_EQ(manager->GetFinished(0), finishedByCall);
    EXPECT_EQ(manager->GetFinished(1), runsOut);
    // The indexes lie just outside the finished list of two on either side, and both are outside
    // the running list as well.
    for (int index : {-1, 2}) {
        EXPECT_EQ(manager->GetFinished(index), nullptr);
        EXPECT_EQ(manager->GetRunning(index), nullptr);
    }
}

TEST_F(ItemTimerManagerTest, StartsOnlyNewTimers) {
    EXPECT_FALSE(manager->StartTimer(nullptr, 5.0f));
    auto started = std::make_unique<PrizeTimer>();
    ASSERT_TRUE(started->Start(1.0f));
    // A timer that is already running is refused and not restarted with the new length. The
    // running list stays empty after both refusals.
    EXPECT_FALSE(manager->StartTimer(std::move(started), 5.0f));
    EXPECT_EQ(manager->get_RunningCount(), 0);
    PrizeTimer* timer = Add(7.0f);
    EXPECT_EQ(timer->get_DurationMinutes(), 7.0f);
    EXPECT_EQ(timer->get_StartTime(), ManualTrustedClock::Noon());
}

TEST_F(ItemTimerManagerTest, ClaimAllHandsEachFinishedTimerOnOrClaimsItThenEmptiesTheList) {
    for (bool withAction : {true, false}) {
        SCOPED_TRACE(withAction);
        PrizeTimer* first = Add(1.0f);
        PrizeTimer* second = Add(2.0f);
        // Two minutes finish both timers within one Step. The second pass starts from the later
        // clock time, which works because each timer records its own start.
        clock.AdvanceMinutes(2.0);
        Step();
        ASSERT_EQ(manager->get_FinishedCount(), 2);
        std::vector<PrizeTimer*> handed;
        if (withAction) {
            // The action only notes the addresses and claims nothing, yet the list is emptied
            // afterwards. The pointers are therefore only compared, not followed.
            manager->ClaimAll([&](PrizeTimer& timer) { handed.push_back(&timer); });
            EXPECT_EQ(handed, (std::vector<PrizeTimer*>{first, second}));
        } else {
            manager->ClaimAll();
        }
        EXPECT_EQ(manager->get_FinishedCount(), 0);
    }
}

TEST_F(ItemTimerManagerTest, ATimerThatWasNeverStartedInTheRunningListIsAnError) {
    PrizeTimer* first = Add(1.0f);
    // StartTimer would start the timer, so an idle one can get into the running list only by going
    // around the manager.
    data.get_Running().get_Items().push_back(std::make_unique<PrizeTimer>());
    clock.AdvanceMinutes(1.0);
    EXPECT_THROW(manager->Update(), engine::InvalidOperationException);
    // The timer ahead of the idle one had run out and was already moved when the exception came,
    // and that move is kept.
    EXPECT_EQ(manager->get_FinishedCount(), 1);
    EXPECT_EQ(manager->GetFinished(0), first);
}

TEST_F(ItemTimerManagerTest, TheTimerListsSaveAndLoadWithTheirTimers) {
    (void)Add(30.0f);
    PrizeTimer* done = Add(30.0f);
    ASSERT_TRUE(done->Finish());
    // Lets the manager move the finished timer, so that the saved text holds one entry in each
    // list.
    Step();
    ASSERT_EQ(manager->get_RunningCount(), 1);
    const std::string text = data.WriteText(false);

    game::ItemTimerData<Prize> loaded;
    loaded.ReadText(text);
    ASSERT_EQ(loaded.get_Running().get_Items().size(), 1u);
    ASSERT_EQ(loaded.get_Finished().get_Items().size(), 1u);
    EXPECT_EQ(loaded.get_Running().get_Items()[0]->get_State(), ItemTimerState::Running);
    EXPECT_TRUE(loaded.get_Finished().get_Items()[0]->get_FinishedByCall());
}

}  // namespace
