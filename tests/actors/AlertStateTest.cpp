/*
 * Checks when an actor leaves the alert state for the flee state, and what happens on entering
 * alert. Most cases use Alerted, which registers a behaviour with a chosen alert time, builds the
 * actor from it and forces state 3; then time, an event or a release moves it to state 4. The last
 * two watch side effects of the alert: the marker's timed indicator and the requested music.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorMarker.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/MusicManager.h"

namespace {

using game::AnimalActor;

// A kind-0 actor (the plain default slots: alert 3, flee 4) held in the alert state.
class AlertStateTest : public ActorDatabaseFixture {
protected:
    AnimalActor* Alerted(float alertTime) {
        // Registered before Build, which refers to the behaviour by the name "wary".
        game::ActorRecords::AddSpawnBehaviour({"wary", "", 1.0f, "", alertTime});
        engine::GameObject* object = engine::GameObject::Create("Actor");
        object->AddComponent<engine::Animator>();
        AnimalActor* actor = Build("k0", "wary", false, object);
        Step();
        actor->ChangeState(3, {});
        // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns
        // a value. On failure the test continues with the actor in the wrong state.
        EXPECT_EQ(actor->get_CurrentStateId(), 3);
        return actor;
    }
};

TEST_F(AlertStateTest, StaysAlertForTheBehavioursTimeThenFlees) {
    AnimalActor* actor = Alerted(0.5f);
    ASSERT_NE(actor->get_AnimParams(), nullptr);
    // The controller-less animator keeps no value: the remembered bools show the switch.
    const auto remembered = [actor] {
        const auto& hashes = actor->get_AnimParams()->get_RememberedHashes();
        return std::count(hashes.begin(), hashes.end(), game::ActorAnimHashes::Alert);
    };
    EXPECT_EQ(remembered(), 1);
    // 0.4 s is short of the 0.5 s alert time; another 0.2 s makes 0.6 s and passes it.
    StepSeconds(0.4f);
    EXPECT_EQ(actor->get_CurrentStateId(), 3);
    StepSeconds(0.2f);
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
    EXPECT_EQ(remembered(), 0) << "switched off on leaving";
}

TEST_F(AlertStateTest, NoAlertTimeFleesOnTheFirstUpdate) {
    AnimalActor* actor = Alerted(0.0f);
    // An alert time of 0 means no wait, not an endless alert.
    Step();
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
}

TEST_F(AlertStateTest, AHitFleesAtOnce) {
    // 30 s keeps the timer from ending the alert, and no Step follows the event, so the state has
    // to change inside SendEvent.
    AnimalActor* actor = Alerted(30.0f);
    actor->SendEvent(game::kShotFiredEvent, {});
    EXPECT_EQ(actor->get_CurrentStateId(), 3) << "other events do nothing";
    actor->SendEvent(game::kHitEvent, {});
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
}

TEST_F(AlertStateTest, ACarriedActorStaysAlertUntilReleased) {
    AnimalActor* actor = Alerted(0.1f);
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    actor->set_RootMotionOverride(carrier);
    // The 0.1 s alert time runs out while the actor is carried, and a hit comes on top, yet
    // neither moves it. After the release a single Step is enough.
    StepSeconds(0.5f);
    actor->SendEvent(game::kHitEvent, {});
    EXPECT_EQ(actor->get_CurrentStateId(), 3);
    actor->set_RootMotionOverride(nullptr);
    Step();
    EXPECT_EQ(actor->get_CurrentStateId(), 4);
}

TEST_F(AlertStateTest, TheFirstAlertShowsTheMarkersTimedIndicatorOnce) {
    StartMission("none");
    auto settings = std::make_shared<game::GlobalSettings>();
    settings->set_TimedIndicatorDuration(2.0f);
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    game::ActorRecords::AddSpawnBehaviour({"wary", "", 1.0f, "", 30.0f});
    // A fresh actor is built for each option value, because an actor that has alerted once would
    // not show the indicator again.
    for (bool on : {true, false}) {
        game::AppRoot::get_IndicatorOption().set_Value(on);
        engine::GameObject* object = engine::GameObject::Create("Actor");
        object->AddComponent<engine::Animator>();
        AnimalActor* actor = Build("k0", "wary", false, object);
        engine::GameObject* label = engine::GameObject::Create("Label");
        auto* marker = label->AddComponent<game::ActorMarker>();
        marker->timedIndicator = engine::GameObject::Create("Timed");
        marker->timedIndicator->SetActive(false);
        actor->AttachMarker(label);
        Step();
        actor->ChangeState(3, {});
        EXPECT_EQ(marker->timedIndicator->get_activeSelf(), on) << on;
        // Hidden by hand, so that a second showing on the next alert could be noticed.
        marker->timedIndicator->SetActive(false);
        actor->ChangeState(4, {});
        actor->ChangeState(3, {});
        EXPECT_FALSE(marker->timedIndicator->get_activeSelf()) << "once per actor";
    }
    // Left on for later tests, since the option belongs to the application and not to this
    // fixture.
    game::AppRoot::get_IndicatorOption().set_Value(true);
}

TEST_F(AlertStateTest, TheAlertAsksForTheCalmMusicWhileNoTargetsAreStillToCome) {
    StartMission("none");
    // The music manager is made on first use while the game plays.
    const bool playing = engine::Application::get_isPlaying();
    // Changed only around the first access and then put back, so the alert itself runs with the
    // flag as it was before.
    engine::Application::SetPlaying(true);
    game::MusicManager* music = game::MusicManager::get_Instance();
    engine::Application::SetPlaying(playing);
    ASSERT_NE(music, nullptr);
    // Without pending planner entries the alarm keeps to the calm music, as every alerted target does.
    Alerted(30.0f);
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.calm");
}

}  // namespace
