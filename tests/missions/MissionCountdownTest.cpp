/*
 * Steps the mission countdown frame by frame and checks its states, remaining time, beeps and
 * effects on the player shooter. Start sets the time and begins a lead-in, set_State jumps past
 * the lead-in, and Finish and Stop lead to the closing sequence and to the done state. The first
 * fixture has a bare shooter rig and no content store. The second builds the application root with
 * a real shooter and a beep theme, so that sounds, aim controls and the shooter's block can be
 * observed. The switch that freezes the time is static, so the first fixture turns it on again
 * after each test.
 */
#include "missions/MissionCountdown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentIndex.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/DeviceResourceCache.h"
#include "services/TextLocale.h"
#include "presentation/SoundTheme.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"
#include "weapons/AimController.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::MissionCountdown;

class MissionCountdownTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // No content store: the lead-in text comes from the native text lookup,
        // whatever store an earlier test left.
        game::ContentStore::Shutdown();
        // The time runs only at a shooter rig, which needs a camera.
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        countdown = engine::GameObject::Create("Countdown")->AddComponent<MissionCountdown>();
    }
    void TearDown() override {
        // The switch is static: left off by one test, it would keep the time from running in the
        // next.
        MissionCountdown::get_CountdownSwitch().SetValue(true, false);
        EngineFixture::TearDown();
    }
    // Steps frames until the state changes; the states seen, in order.
    std::vector<int> StatesUntil(int last, int maxFrames = 2000) {
        // The list begins with the state at the call, so the expected lists below name that one
        // too.
        std::vector<int> states = {countdown->get_State()};
        // The frame limit keeps a countdown that never arrives from hanging the test. The list
        // then lacks the last state and the caller's comparison fails.
        for (int frame = 0; frame < maxFrames && states.back() != last; ++frame) {
            Step();
            // Looks once a frame, so a state entered and left within a single step would not be
            // listed.
            if (countdown->get_State() != states.back()) states.push_back(countdown->get_State());
        }
        return states;
    }
    game::ShooterRig* rig = nullptr;
    MissionCountdown* countdown = nullptr;
};

TEST_F(MissionCountdownTest, TheFirstStartRunsItsLeadInThenCountsDownToTimeUp) {
    // The first argument picks the lead-in, 0 for the first and 1 for the second, and the other is
    // the time in seconds.
    ASSERT_TRUE(countdown->Start(0, 3.0f));
    EXPECT_TRUE(countdown->get_IsStarting());
    Step();
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstDelay);
    // The hold belongs to the lead-in and has not begun during the delay.
    EXPECT_EQ(countdown->get_HoldTime(), 0.0f);
    // 0.7 s outlasts the first delay and still falls within the lead-in that follows.
    StepSeconds(0.7f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstLeadIn);
    EXPECT_TRUE(countdown->get_IsFirstLeadInHolding());
    EXPECT_TRUE(countdown->get_MainIndicator());
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 3.0f) << "the lead-in does not spend the time";
    EXPECT_EQ(StatesUntil(MissionCountdown::kStateDone),
              (std::vector<int>{MissionCountdown::kStateFirstLeadIn, MissionCountdown::kStateFirstCountdown,
                                MissionCountdown::kStateDone}));
    EXPECT_TRUE(countdown->get_TimeUp());
    // The remaining time ends at exactly zero, while the duration keeps the 3 s it was given.
    EXPECT_EQ(countdown->get_Remaining(), 0.0f);
    EXPECT_FLOAT_EQ(countdown->get_Duration(), 3.0f);
}

TEST_F(MissionCountdownTest, BeepsSoundOnceForEachWholeSecondFromSixDownToOne) {
    // Starting at 6.5 puts all six marks ahead: 6.0, 5.0, 4.0, 3.0, 2.0 and 1.0 are each passed
    // once.
    countdown->Start(0, 6.5f);
    // Skips the delay and the lead-in, so the next step already spends time. Start has to come
    // first, since it sets the remaining time.
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    int beepsAtFive = -1;
    for (int frame = 0; frame < 2000 && !countdown->get_IsDone(); ++frame) {
        Step();
        // Keeps the beep count of the first frame that reports the cue. The test for a negative
        // value stops later frames from overwriting it.
        if (countdown->get_FiveSecondCuePlayed() && beepsAtFive < 0) beepsAtFive = countdown->get_BeepCount();
    }
    EXPECT_EQ(countdown->get_BeepCount(), 6) << "6.0 to 1.0, none at zero";
    EXPECT_EQ(beepsAtFive, 1) << "the five-second cue comes with the first beep";
    EXPECT_TRUE(countdown->get_TimeUp());
}

TEST_F(MissionCountdownTest, ASecondLeadInContinuesTheSameCountdown) {
    countdown->Start(0, 20.0f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    StepSeconds(1.0f);
    // Taken before the second start, to show that its 10 s do not replace what is left of the 20
    // s.
    const float left = countdown->get_Remaining();
    ASSERT_LT(left, 20.0f);
    EXPECT_TRUE(countdown->Start(1, 10.0f));
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), left) << "only the first start sets the times";
    // The list opens with the second start's own state, because Start(1) switches to it at once,
    // without waiting for a frame.
    EXPECT_EQ(StatesUntil(MissionCountdown::kStateSecondCountdown),
              (std::vector<int>{MissionCountdown::kStateSecondStart, MissionCountdown::kStateSecondDelay,
                                MissionCountdown::kStateSecondLeadIn, MissionCountdown::kStateSecondCountdown}));
    EXPECT_FALSE(countdown->get_LeadInText().empty());
    EXPECT_FALSE(countdown->get_SecondIndicator());
    // A second lead-in was accepted during the first countdown but is refused once the second
    // countdown runs.
    EXPECT_FALSE(countdown->Start(1, 10.0f)) << "too late for another lead-in";
    EXPECT_FALSE(countdown->Start(0, 10.0f)) << "not idle";
}

// The second lead-in's text is in the shipped string tables of each language.
TEST_F(MissionCountdownTest, TheSecondLeadInReadsItsTextFromTheShippedTables) {
    TempAssets shipped;
    ASSERT_TRUE(shipped.CopyShippedTexts());
    // The fixture left no content store, in which case the text comes from the native lookup.
    // Opening one here lets it come from the copied tables.
    game::ContentStore::InitializeWith({});
    // One countdown per language: the fixture's goes first.
    engine::Object::DestroyImmediate(countdown->get_gameObject());
    countdown = nullptr;
    std::string english;
    for (const char* language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        game::ContentStringTables::set_Language(language);
        // Cleared after each change of language, so that a text cached for the first cannot answer
        // for the second.
        game::TextLocale::ClearCache();
        MissionCountdown* timer = engine::GameObject::Create("Timer")->AddComponent<MissionCountdown>();
        ASSERT_NE(timer, nullptr);
        timer->Start(0, 20.0f);
        // The second lead-in is asked for from the first countdown, so each timer is put there
        // before Start(1).
        timer->set_State(MissionCountdown::kStateFirstCountdown);
        ASSERT_TRUE(timer->Start(1, 10.0f));
        Step();
        EXPECT_FALSE(timer->get_LeadInText().empty());
        // The first pass stores the English text and the second compares the French one with it.
        if (english.empty()) english = timer->get_LeadInText();
        else EXPECT_NE(timer->get_LeadInText(), english) << "each language has its own";
        engine::Object::DestroyImmediate(timer->get_gameObject());
    }
    // Language, text cache and content store are static and outlive the test, so they are put back
    // here.
    game::ContentStringTables::Reset();
    game::TextLocale::ClearCache();
    game::ContentStore::Shutdown();
}

TEST_F(MissionCountdownTest, TheSwitchFreezesTheTimeAndItsBeeps) {
    // If the switch had no effect, the 6 s stepped below would use up these 4.5 s and beep at 4.0,
    // 3.0, 2.0 and 1.0.
    countdown->Start(0, 4.5f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    MissionCountdown::get_CountdownSwitch().SetValue(false, false);
    StepSeconds(6.0f);
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 4.5f);
    EXPECT_EQ(countdown->get_BeepCount(), 0);
    // Frozen is not finished: the state still counts as counting down, so the time can go on when
    // the switch returns.
    EXPECT_TRUE(countdown->get_IsCountingDown());
}

TEST_F(MissionCountdownTest, WithoutAShooterRigNeitherTheLeadInNorTheTimeRuns) {
    // Removed at once, so that not even the first frame finds a rig.
    engine::Object::DestroyImmediate(rig->get_gameObject());
    countdown->Start(0, 4.5f);
    StepSeconds(3.0f);
    // The delay passes without a rig, but the lead-in then waits: after 3 s its hold time is still
    // zero.
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstLeadIn);
    EXPECT_EQ(countdown->get_HoldTime(), 0.0f);
    // The lead-in would never end by itself here, so the countdown state is set directly to test
    // the time.
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 4.5f);
    EXPECT_EQ(countdown->get_BeepCount(), 0);
}

TEST_F(MissionCountdownTest, AComponentAddedToTheRigHoldsTheLeadInAndTheTime) {
    // The rig's own transform will do as the added component, since what matters here is that the
    // value is not null.
    rig->set_AddedComponent(rig->get_transform());
    countdown->Start(0, 4.5f);
    StepSeconds(3.0f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateFirstLeadIn);
    EXPECT_EQ(countdown->get_HoldTime(), 0.0f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(countdown->get_Remaining(), 4.5f);
    EXPECT_EQ(countdown->get_BeepCount(), 0);
    // Clearing the component is enough: the same countdown goes on from 4.5 s without a new start.
    rig->set_AddedComponent(nullptr);
    StepSeconds(1.0f);
    EXPECT_LT(countdown->get_Remaining(), 4.5f) << "the time runs again once the rig lets go";
}

TEST_F(MissionCountdownTest, ExpiringEndsTheCountdownInTheNextFrame) {
    struct Case {
        bool switchOn;
        bool timeUp;
        int beeps;
    };
    // With the switch on, expiring reports time up. With it off, the countdown still ends but
    // without time up. Both cases sound one beep.
    for (const Case& c : {Case{true, true, 1}, Case{false, false, 1}}) {
        SCOPED_TRACE(c.switchOn);
        auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<MissionCountdown>();
        MissionCountdown::get_CountdownSwitch().SetValue(c.switchOn, false);
        fresh->Start(0, 3.5f);
        fresh->set_State(MissionCountdown::kStateFirstCountdown);
        Step();
        // Counted after one ordinary step, so the difference below holds the beeps of the expiry
        // alone. The marks 3.0, 2.0 and 1.0 are skipped together and give one beep, not three.
        const int before = fresh->get_BeepCount();
        fresh->ExpireNow();
        Step();
        EXPECT_EQ(fresh->get_State(), MissionCountdown::kStateDone);
        EXPECT_EQ(fresh->get_TimeUp(), c.timeUp);
        EXPECT_EQ(fresh->get_BeepCount() - before, c.beeps);
        // Destroy takes effect during the following step, so the next case starts without this
        // countdown.
        engine::Object::Destroy(fresh->get_gameObject());
        Step();
    }
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<MissionCountdown>();
    // An idle countdown is done within the call itself. No frame is stepped before the check.
    idle->ExpireNow();
    EXPECT_TRUE(idle->get_IsDone());
}

TEST_F(MissionCountdownTest, TheClosingSequenceShowsItsObjectAndEndsAfterItHides) {
    engine::GameObject* prefab = engine::GameObject::Create("ClosingPrefab");
    countdown->set_ClosingPrefab(prefab);
    countdown->Start(0, 30.0f);
    // Finish goes straight to the closing sequence, although the first lead-in has not run and the
    // 30 s are untouched.
    countdown->Finish();
    EXPECT_TRUE(countdown->get_IsClosing());
    Step();
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingDelay);
    // 1.6 s outlasts the closing delay, after which the object made from the prefab is shown.
    StepSeconds(1.6f);
    ASSERT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject);
    engine::GameObject* shown = countdown->get_ClosingObject();
    ASSERT_NE(shown, nullptr);
    StepSeconds(3.0f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject) << "waits while the object shows";
    // Hiding the object starts a last wait. It is still running after 1.0 s and over after 2.1 s,
    // so the two steps below enclose its length.
    shown->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject);
    StepSeconds(1.1f);
    EXPECT_TRUE(countdown->get_IsDone());
    EXPECT_EQ(countdown->get_ClosingObject(), nullptr);
    countdown->Finish();
    EXPECT_TRUE(countdown->get_IsDone()) << "done is final";
}

TEST_F(MissionCountdownTest, AClosingObjectStillShownGoesWithTheCountdown) {
    countdown->set_ClosingPrefab(engine::GameObject::Create("ClosingPrefab"));
    countdown->Start(0, 30.0f);
    countdown->Finish();
    StepSeconds(2.0f);
    ASSERT_EQ(countdown->get_State(), MissionCountdown::kStateClosingObject);
    // The Ref reads as null once the object is destroyed, so it can still be asked after the
    // countdown has gone.
    const engine::Ref<engine::GameObject> shown(countdown->get_ClosingObject());
    ASSERT_NE(shown.get(), nullptr);
    engine::Object::Destroy(countdown->get_gameObject());
    // The step below destroys the component, so the fixture's pointer is cleared before it
    // dangles.
    countdown = nullptr;
    Step();
    EXPECT_EQ(shown.get(), nullptr);
}

}  // namespace

namespace {

// The application root's player shooter, with the countdown's beep theme in
// the content store, and a countdown in the scene.
class MissionCountdownShooterTest : public WeaponFixture {
protected:
    // Index paths form a chain: the Countdown theme names the event group CountdownEvents, its
    // CountdownBeep event names the clip group BeepClips, and clip A there names Audio/Beep with
    // weight 1. A name changed in one row has to change in the row that refers to it, or the beep
    // is not found.
    static std::vector<game::ContentIndexPath> BeepTheme() {
        return {
            game::ContentIndexPath("TSoundTheme.Sounds.Countdown.Key", "Countdown"),
            game::ContentIndexPath("TSoundTheme.Sounds.Countdown.Events", "CountdownEvents"),
            game::ContentIndexPath("TSoundThemeEvent.CountdownEvents.CountdownBeep.Key", "CountdownEvents.CountdownBeep"),
            game::ContentIndexPath("TSoundThemeEvent.CountdownEvents.CountdownBeep.Clips", "BeepClips"),
            game::ContentIndexPath("TSoundThemeClip.BeepClips.A.Clip", "Audio/Beep"),
            game::ContentIndexPath("TSoundThemeClip.BeepClips.A.Weight", "1"),
        };
    }
    // The order matters. The sound file is written before the loader starts, the root exists
    // before the session and shooter are handed to it, and the content store with the beep theme
    // comes last, because the root's start sets up one of its own.
    void SetUp() override {
        WeaponFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->Write("Resources/Audio/Beep.wav", WaveBytes(1, 1000, 3000));  // 3 s: still sounding at the end
        engine::Application::SetPlaying(true);
        game::ContentLoader::Initialize();
        game::DeviceResourceCache::Reset();
        engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
        // A mission is set up: the boot's first level does not replace this scene.
        game::AppRoot::get_Instance()->get_MissionSession()->set_IsMissionSetUp(true);
        MakeRig();
        shooter = MakeShooter({MakeGun(MakeRecord(MakeGunDefinition("rifle")))});
        ASSERT_NE(shooter->get_SoundPlayer(), nullptr);
        game::AppRoot::get_Instance()->set_Shooter(shooter);
        countdown = engine::GameObject::Create("Countdown")->AddComponent<MissionCountdown>();
        // Lets the root start now, so that the store it creates can be replaced below.
        Step(1);
        // After the root's start, which sets up a content store of its own.
        game::ContentStore::Shutdown();
        const auto types = game::ContentIndexFiles::DescribeTypes(
            {&engine::TypeRegistry::Get<game::TSoundTheme>(), &engine::TypeRegistry::Get<game::TSoundThemeEvent>(),
             &engine::TypeRegistry::Get<game::TSoundThemeClip>()});
        // The index is filled against this string table, so both calls must get the same paths and
        // types.
        const std::vector<std::string> strings = game::ContentIndexFiles::BuildStringTable(BeepTheme(), types);
        game::ContentIndexKeys keys;
        ASSERT_TRUE(game::ContentIndexFiles::FillIndex(keys, BeepTheme(), types, strings));
        game::ContentStore::InitializeWith({}, std::make_shared<game::ContentIndex>(strings, std::move(keys)));
    }
    // Scene and stores go before the temporary files they were loaded from, and the base fixture
    // goes last.
    void TearDown() override {
        ShutDown();
        game::ContentStore::Shutdown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        game::DeviceResourceCache::Reset();
        assets.reset();
        WeaponFixture::TearDown();
    }
    // Counts the sounds the shooter's player holds. Tests compare it with an earlier count, so
    // other sounds already there do not matter.
    [[nodiscard]] std::size_t Sounds() const { return shooter->get_SoundPlayer()->get_Instances().size(); }

    std::unique_ptr<TempAssets> assets;
    game::PlayerShooter* shooter = nullptr;
    MissionCountdown* countdown = nullptr;
};

TEST_F(MissionCountdownShooterTest, BeepsPlayOnTheShootersSoundPlayerAndTheLastStopsWithTheCountdown) {
    const std::size_t before = Sounds();
    // From 2.5 s two whole seconds are passed, 2.0 and 1.0, which gives two beeps.
    countdown->Start(0, 2.5f);
    countdown->set_State(MissionCountdown::kStateFirstCountdown);
    for (int frame = 0; frame < 600 && !countdown->get_IsDone(); ++frame) Step(1);
    ASSERT_TRUE(countdown->get_IsDone());
    EXPECT_EQ(countdown->get_BeepCount(), 2) << "2.0 and 1.0";
    // Each clip lasts 3 s, so the beep from 2.0 is still held when the time runs out.
    EXPECT_EQ(Sounds() - before, 2u);
    // Shared ownership lets the test ask the sound for its state after the countdown is destroyed.
    const std::shared_ptr<game::TSoundThemeEventClip> last = countdown->get_BeepSound();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->get_Event()->Key.ToString(), "CountdownEvents.CountdownBeep");
    // Still sounding at time up, so the stop seen below comes from destroying the countdown and
    // not from the clip's end.
    EXPECT_FALSE(last->get_IsFinished());
    engine::Object::Destroy(countdown->get_gameObject());
    Step(2);
    EXPECT_TRUE(last->get_IsFinished());
}

TEST_F(MissionCountdownShooterTest, TheClosingSequenceWithdrawsTheAimControlsAndSoDoesTheEndOfAFinishedMission) {
    game::AimController* aim = shooter->get_AimController();
    // The scope is held first, so that the closing sequence has something to take away.
    aim->set_ScopeHeld(true);
    ASSERT_TRUE(aim->get_ControlsOffered());
    countdown->Start(0, 30.0f);
    countdown->Finish();
    Step(1);
    EXPECT_EQ(countdown->get_State(), MissionCountdown::kStateClosingDelay);
    EXPECT_FALSE(aim->get_ScopeHeld());
    EXPECT_FALSE(aim->get_ControlsOffered());
    EXPECT_TRUE(shooter->get_HoldByScript()) << "the closing sequence blocks the shooter";

    game::MissionSession* session = game::AppRoot::get_Instance()->get_MissionSession();
    session->set_Progress(std::make_unique<game::MissionProgress>());
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // This flag alone differs between the passes. While it is false, the end of the countdown
        // leaves scope and controls as they are; when it is true, both are withdrawn.
        session->get_Progress()->hintSuppressed = finished;
        aim->ExitAlternateMode();  // offers the controls again
        aim->set_ScopeHeld(true);
        // On the second pass the countdown has been stopped before, and the next frame still acts
        // on the flag as it now stands.
        countdown->Stop();
        Step(1);
        EXPECT_EQ(aim->get_ScopeHeld(), !finished);
        EXPECT_EQ(aim->get_ControlsOffered(), !finished);
    }
}

// The shooter outlives the mission scene: the block the countdown set ends
// with it, and a block that another script set first is left alone.
TEST_F(MissionCountdownShooterTest, TheBlockOnTheShooterEndsWithTheCountdownThatSetIt) {
    // One countdown at a time: the fixture's goes first.
    engine::Object::Destroy(countdown->get_gameObject());
    countdown = nullptr;
    Step(1);
    for (const bool heldBefore : {false, true}) {
        SCOPED_TRACE(heldBefore);
        shooter->set_HoldByScript(heldBefore);
        auto* timer = engine::GameObject::Create("Timer")->AddComponent<MissionCountdown>();
        // Stop works on a countdown that was never started. The block on the shooter is there
        // after the next frame.
        timer->Stop();
        Step(1);
        EXPECT_TRUE(shooter->get_HoldByScript()) << "done blocks the shooter";
        engine::Object::Destroy(timer->get_gameObject());
        Step(1);
        // With no earlier block the shooter is released, so the result is false. With one it stays
        // held, so the result is true.
        EXPECT_EQ(shooter->get_HoldByScript(), heldBefore);
    }
}

TEST_F(MissionCountdownShooterTest, AStruckOrDyingPlayerCountsTheResultDownWhileTheWrapUpRuns) {
    game::MissionSession* session = game::AppRoot::get_Instance()->get_MissionSession();
    session->set_Progress(std::make_unique<game::MissionProgress>());
    countdown->Start(0, 30.0f);
    // Any wrap-up state would hold the result back. The second start is set directly, so no frames
    // need to run.
    countdown->set_State(MissionCountdown::kStateSecondStart);
    session->set_ResultDelay(1.0f);
    EXPECT_FALSE(session->ShouldCountDownResult()) << "the wrap-up holds the result back";
    // Being struck overrides the wrap-up, and so does the end sequence below. Each is tried alone,
    // with the other off.
    shooter->isStruck = true;
    EXPECT_TRUE(session->ShouldCountDownResult());
    shooter->isStruck = false;
    shooter->set_InEndSequence(true);
    EXPECT_TRUE(session->ShouldCountDownResult());
    // A delay of zero means no result is pending, so there is nothing to count down even in the
    // end sequence.
    session->set_ResultDelay(0.0f);
    EXPECT_FALSE(session->ShouldCountDownResult()) << "no end pending";
    // Puts the shooter back before the fixture is torn down.
    shooter->set_InEndSequence(false);
}

}  // namespace
