/*
 * Checks how a fleeing animal leaves the level, waits its turn, stands, watches the player or runs
 * to a move point. A test places an actor, calls AnimalActor::Flee with a destination and an
 * optional route, fetches the resulting FleeState through Flight and then steps simulated time.
 * Mode 1 is expected of an actor that is leaving along its route, mode 0 of one that stands or
 * runs to a move point within the level. FleeingActors is shared by all actors and makes a second
 * leaver wait, so it has to be emptied between tests. Many expectations depend on the step lengths
 * fitting the stand and cooldown times of the behaviour records.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/ActorHitRecord.h"
#include "actors/ActorKindComponents.h"
#include "actors/ActorMarker.h"
#include "actors/ActorMovePlanner.h"
#include "actors/ActorStates.h"
#include "actors/AnimatorHashes.h"
#include "actors/FleeAndHerdFixture.h"
#include "actors/PathMoveState.h"
#include "common/LogCapture.h"
#include "engine/Animator.h"
#include "engine/RuntimeAnimatorController.h"
#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "gamedata/AnimalDefinition.h"
#include "weapons/ActorMovePoint.h"

using engine::Vector3;
using game::AnimalActor;
using game::FleeingActors;
using game::FleeState;

namespace {

// Height is left out, so ground level does not count toward arrival: from (0, 0, 0) to (3, 5, 4)
// the result is 5.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class FleeStateTest : public FleeAndHerdFixture {
protected:
    void TearDown() override {
        // The list is reached through static calls and outlives the fixture; an entry left in it
        // would make the next test's leaver wait.
        FleeingActors::Clear();
        FleeAndHerdFixture::TearDown();
    }

    // Gives null when the actor is in some other state, which is why the tests assert the result
    // before they use it. The actor keeps ownership of the state.
    static FleeState* Flight(const AnimalActor* actor) { return dynamic_cast<FleeState*>(actor->get_CurrentState()); }

    // Stands of 10 s, and never a watch.
    static void StandLong(AnimalActor* actor) {
        // Replaces the actor's whole record, not just its times, so fields not set here take their
        // defaults. It has to be called before Flee for the first stand to last 10 s.
        game::SpawnBehaviourDefinition standing;
        standing.id = "stand";
        standing.standTime = 10.0f;
        standing.watchCooldown = 100.0f;
        game::ActorRecords::AddSpawnBehaviour(standing);
        actor->set_BehaviourRecord(game::ActorRecords::GetSpawnBehaviour("stand"));
    }

    // The "watcher" behaviour: stands of 5 s, the first watch after a 1 s cooldown.
    static void AddWatcherBehaviour() {
        game::SpawnBehaviourDefinition watcher;
        watcher.id = "watcher";
        watcher.standTime = 5.0f;
        watcher.watchCooldown = 1.0f;
        game::ActorRecords::AddSpawnBehaviour(watcher);
    }

    // A walking leaver whose stands last 10 s and who never watches.
    AnimalActor* LongStander() {
        // Built with the "leaver" record and switched to the long stand before any flight begins.
        AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "leaver");
        StandLong(actor);
        return actor;
    }

    // A flight takes its destination as a transform, so a bare position needs an object to carry
    // it.
    engine::GameObject* EndAt(const Vector3& at) {
        engine::GameObject* end = engine::GameObject::Create("End");
        end->get_transform()->set_position(at);
        return end;
    }

    // Steps until the actor is gone or switched off; the closest approach to each point is kept.
    void RunOut(const engine::Ref<AnimalActor>& actor, const std::vector<Vector3>& points, std::vector<int>& order,
                float seconds) {
        // One flag per point keeps first arrivals only: an index enters the order once, and
        // passing the same point again adds nothing.
        std::vector<bool> reached(points.size(), false);
        for (float t = 0.0f; t < seconds; t += 0.1f) {
            // Read anew each time round, because the step below may destroy the actor; the
            // reference then gives null and the loop ends.
            AnimalActor* live = actor.get();
            if (live == nullptr || !live->get_gameObject()->get_activeSelf()) return;
            // The distance is sampled before the step, so an actor removed on reaching its last
            // point must have counted as near it one step earlier. The limit of 2.6 leaves 0.6
            // beyond the arrival distance for that, while a run at 3.2 covers 0.32 in 0.1 s.
            for (std::size_t i = 0; i < points.size(); ++i)
                if (!reached[i] && Flat(live->get_Position(), points[i]) < 2.6f) {  // arrival counts within 2
                    reached[i] = true;
                    order.push_back(static_cast<int>(i));
                }
            StepSeconds(0.1f);
        }
    }
};

TEST_F(FleeStateTest, ALeaverRunsItsRouteToTheEndAndIsRemoved) {
    AnimalActor* actor = Walker("k3", Vector3(-14, 0, -12));
    // The actor is expected to be destroyed during the run, so its end is checked through this
    // reference and not through the raw pointer.
    const engine::Ref<AnimalActor> ref(actor);
    const std::vector<Vector3> route = {Vector3(-8, 0, -12), Vector3(-8, 0, -8)};
    AnimalActor::Flee(*actor, EndAt(Vector3(-3, 0, -8))->get_transform(), std::any(route));
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->get_Mode(), 1);
    // The flight appends the destination to the given route: two points and the end make three.
    EXPECT_EQ(flight->get_Route().size(), 3u);
    EXPECT_TRUE(FleeingActors::Contains(actor));
    std::vector<int> order;
    RunOut(ref, {route[0], route[1], Vector3(-3, 0, -8)}, order, 30.0f);
    // RunOut also stops at an actor that is only switched off, so one more frame passes before the
    // object is expected to be gone.
    Step();
    EXPECT_EQ(order, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(ref.get(), nullptr);  // not placed by the planner: destroyed
    EXPECT_EQ(FleeingActors::get_Count(), 0);
}

TEST_F(FleeStateTest, AFlightShowsTheActorsSpottedIndicator) {
    // With the indicator option off the last expectation would say nothing about the flight, so
    // the test stops here.
    ASSERT_TRUE(game::AppRoot::get_IndicatorOption().get_BoolValue());
    AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "leaver");
    engine::GameObject* label = engine::GameObject::Create("Label");
    auto* marker = label->AddComponent<game::ActorMarker>();
    marker->timedIndicator = engine::GameObject::Create("Timed");
    // Starts switched off, so that only the flight can account for its being active afterwards.
    marker->timedIndicator->SetActive(false);
    actor->AttachMarker(label);
    AnimalActor::Flee(*actor, EndAt(Vector3(-3, 0, -8))->get_transform(), std::any());
    ASSERT_NE(Flight(actor), nullptr);
    EXPECT_TRUE(marker->timedIndicator->get_activeSelf());
}

TEST_F(FleeStateTest, ASecondCandidateWaitsWhileTheFirstLeaves) {
    AnimalActor* first = Walker("k3", Vector3(-14, 0, -12));
    AnimalActor* second = Walker("k0", Vector3(10, 0, -12), "leaver");
    const engine::Ref<AnimalActor> firstRef(first);
    // The order of the two calls matters: the first actor has to be on the list before the second
    // asks to leave.
    AnimalActor::Flee(*first, EndAt(Vector3(-4, 0, -12))->get_transform(), std::any());
    AnimalActor::Flee(*second, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* waiting = Flight(second);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->get_Mode(), 0);  // no move point: it stands
    EXPECT_GT(waiting->get_StandTime(), 0.0f);
    StepSeconds(1.0f);  // its stand ends while the first is still leaving
    ASSERT_NE(firstRef.get(), nullptr);
    EXPECT_EQ(FleeingActors::get_Count(), 1);
    EXPECT_EQ(waiting->get_Mode(), 0);
    // A value above 1 cannot come from the original stand, which lasted 0.5 s in all.
    EXPECT_GT(waiting->get_StandTime(), 1.0f);  // the stand was extended
    // Waits at most 200 steps of 0.1 s, 20 s in all, so a flight that never ends fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && firstRef.get() != nullptr; ++i) StepSeconds(0.1f);
    ASSERT_EQ(firstRef.get(), nullptr);
    // The list is free now, but the second actor moves only when its extended stand runs out, so
    // 3.5 s are allowed for that.
    StepSeconds(3.5f);
    EXPECT_EQ(waiting->get_Mode(), 1);
    EXPECT_TRUE(FleeingActors::Contains(second));
}

TEST_F(FleeStateTest, AMissionsOwnLeaveAfterTimeReplacesTheGameWideOne) {
    // The third mission has no tuningFloat2 and falls back on the game-wide time. A "0" is a value
    // of its own and not an absent one.
    LoadMissions({{{"id", "own_zero"}, {"tuningFloat2", "0"}}, {{"id", "own_late"}, {"tuningFloat2", "100"}}, {{"id", "plain"}}});
    struct Case {
        const char* mission;
        float gameWide;
        int mode;  // after its first stand: 1, it leaves; 0, it stands on
    };
    // Both missions with their own value are paired with a game-wide time that would give the
    // opposite result. For "own_zero" the own 0 lets the actor leave although the game-wide time
    // is 100; for "own_late" the own 100 holds it although the game-wide time is 0.
    const Case cases[] = {{"plain", 100.0f, 0}, {"own_zero", 100.0f, 1}, {"own_late", 0.0f, 0}, {"plain", 0.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mission) + " " + std::to_string(c.gameWide));
        // The time and the mission are set before the flight starts, so its first decision to
        // leave already sees them.
        Settings().set_LeaveAfter(c.gameWide);
        Session().set_CurrentMissionId(c.mission);
        ASSERT_NE(Session().get_CurrentDefinition(), nullptr);
        AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "leaver");
        AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
        StepSeconds(1.0f);  // past its first stand
        ASSERT_NE(Flight(actor), nullptr);
        EXPECT_EQ(Flight(actor)->get_Mode(), c.mode);
        // Each case needs a fresh start: the actor goes at once, and the list is cleared so that a
        // leaver of the previous case does not hold up the next one.
        engine::Object::DestroyImmediate(actor->get_gameObject());
        FleeingActors::Clear();
    }
}

TEST_F(FleeStateTest, AHitDuringAStandRunsSoon) {
    AnimalActor* actor = LongStander();
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    EXPECT_TRUE(flight->get_IsBusy());
    actor->SendEvent(game::kHitEvent, {});
    // After 0.6 s the first stand still runs, with about 9.4 of its 10 s left. The reaction falls
    // within the next 0.3 s, so the two checks bracket it between 0.6 and 0.9 s after the hit.
    StepSeconds(0.6f);
    EXPECT_GT(flight->get_StandTime(), 8.0f);
    StepSeconds(0.3f);
    EXPECT_LE(flight->get_StandTime(), 3.0f);  // it ran: no point to run to, so a fresh short stand
}

TEST_F(FleeStateTest, AHitDuringAStandLeavesTheAnimalOfTheFixedNameStanding) {
    AnimalActor* actor = LongStander();
    auto tethered = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
    // The id alone marks this animal as the exception; in all else the set-up equals that of the
    // test above.
    tethered->set_Id(game::AnimalDefinition::kFixedNameId);
    actor->set_Definition(tethered.get());
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    actor->SendEvent(game::kHitEvent, {});
    // By this time the animal of the test above has already given up its first stand. Here about
    // 9.1 s of the 10 remain, well over the limit of 8.
    StepSeconds(0.9f);
    EXPECT_GT(flight->get_StandTime(), 8.0f) << "still its first stand";
    // The definition came in as a raw pointer from a local, so the actor is destroyed while that
    // local is still in scope.
    engine::Object::DestroyImmediate(actor->get_gameObject());
}

TEST_F(FleeStateTest, ASpareSwitchedOffAtTheEndLeavesTheListAndLaterWalksAFreshRoute) {
    AnimalActor* actor = Walker("k3", Vector3(-14, 0, -12));
    // This flag decides what happens at the end of the route: the actor is switched off and kept,
    // where the one in the first test was destroyed.
    actor->set_SpawnedOnPath(true);
    actor->set_MaxHealth(actor->get_Health());
    actor->MarkSpotted(false);  // spotted otherwise than by the aim
    const engine::Ref<AnimalActor> ref(actor);
    AnimalActor::Flee(*actor, EndAt(Vector3(-8, 0, -12))->get_transform(), std::any());
    std::vector<int> order;
    RunOut(ref, {Vector3(-8, 0, -12)}, order, 20.0f);
    // The object has to be alive here, since the raw pointer is used again from now on.
    ASSERT_NE(ref.get(), nullptr);
    EXPECT_FALSE(actor->get_gameObject()->get_activeSelf());  // kept for reuse
    EXPECT_EQ(FleeingActors::get_Count(), 0);                 // and no longer blocks the others
    EXPECT_FALSE(actor->get_IsSpotted()) << "a spare comes back unspotted";

    actor->get_gameObject()->SetActive(true);
    // The new start lies away from the first route, so points left over from the first flight
    // would show up in the route and in the order.
    actor->WarpTo(false, Vector3(-14, 0, -14));
    const std::vector<Vector3> fresh = {Vector3(-10, 0, -16)};
    AnimalActor::Flee(*actor, EndAt(Vector3(-6, 0, -16))->get_transform(), std::any(fresh));
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    // The index and the points must both start over: one fresh point plus the destination gives
    // two entries, with nothing kept from the first flight.
    EXPECT_EQ(flight->get_RouteIndex(), 0);
    EXPECT_EQ(flight->get_Route(), std::vector<Vector3>({Vector3(-10, 0, -16), Vector3(-6, 0, -16)}));
    // RunOut appends to the order, so the arrivals of the first run have to go.
    order.clear();
    RunOut(ref, {Vector3(-10, 0, -16), Vector3(-6, 0, -16)}, order, 20.0f);
    EXPECT_EQ(order, std::vector<int>({0, 1}));
    EXPECT_FALSE(actor->get_gameObject()->get_activeSelf());
}

}  // namespace

namespace {

TEST_F(FleeStateTest, AFlightStartsTheAnimatorsStartValueOnlyWhenItIsNotYetStarted) {
    const struct {
        // A start value of 0 is raised to 1 and the Trot value is reset to 0. A start value
        // already at 1 is left alone, and Trot keeps its 0.6.
        float start;
        float gaitAfter;
    } cases[] = {{0.0f, 0.0f}, {1.0f, 0.6f}};
    const int start = engine::Animator::StringToHash("FleeStart");
    for (const auto& c : cases) {
        AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "leaver");
        engine::Animator* animator = actor->get_Animator();
        // Set to something other than 0, as a reset could not be seen otherwise.
        animator->SetFloat(game::ActorAnimHashes::Trot, 0.6f);
        animator->SetFloat(start, c.start);
        AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
        ASSERT_NE(Flight(actor), nullptr);
        EXPECT_FLOAT_EQ(animator->GetFloat(start), 1.0f) << c.start;
        EXPECT_FLOAT_EQ(animator->GetFloat(game::ActorAnimHashes::Trot), c.gaitAfter) << c.start;
        engine::Object::Destroy(actor->get_gameObject());
        // Lets the destroyed actor go before the next case builds another at the same place.
        Step();
    }
}

TEST_F(FleeStateTest, AWatchingAnimalTurnsItsHeadToThePlayerUntilTheWatchEnds) {
    AddWatcherBehaviour();
    // Both records carry the name "Runner", which SetUp gave the controller, and the look record
    // names the Head and Neck objects made below. The names have to agree for the companion to
    // find its head.
    game::ActorRecords::AddAnimatorTuning({"Runner"});
    game::ActorRecords::AddAnimatorLook({"Runner", "Head", "Neck"});
    PlaceRig(Vector3(0, 1.5f, -30));
    // A body with a neck and a head in front of it.
    engine::GameObject* object = engine::GameObject::Create("k0");
    object->get_transform()->set_position(Vector3(10, 0, -12));
    engine::GameObject* neck = engine::GameObject::Create("Neck");
    neck->get_transform()->SetParent(object->get_transform(), false);
    neck->get_transform()->set_localPosition(Vector3(0, 1.2f, 0.5f));
    engine::GameObject* head = engine::GameObject::Create("Head");
    head->get_transform()->SetParent(neck->get_transform(), false);
    head->get_transform()->set_localPosition(Vector3(0, 0.2f, 0.4f));
    // Walker is no use here because it builds on a bare object; the neck and head have to hang on
    // the body before Build runs.
    object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
    AnimalActor* actor = Build("k0", "watcher", false, object);
    Step();
    game::DefaultActorCompanion* companion = actor->get_KindComponent();
    ASSERT_NE(companion, nullptr);
    ASSERT_NE(companion->get_Head(), nullptr);
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    // The cooldown is 1 s: at 0.8 s no watch may have begun, and at 1.2 s it must have.
    StepSeconds(0.8f);
    EXPECT_FALSE(companion->get_Looking());
    StepSeconds(0.4f);
    ASSERT_TRUE(flight->get_IsWatching());
    EXPECT_TRUE(companion->get_Looking());
    // The watch may take up to 4 s to end by itself; the cap keeps the loop finite.
    for (int i = 0; i < 40 && flight->get_IsWatching(); ++i) StepSeconds(0.1f);
    EXPECT_FALSE(flight->get_IsWatching());
    EXPECT_FALSE(companion->get_Looking());
}

TEST_F(FleeStateTest, AStandWatchesThePlayerOnceItsCooldownRunsOutThenRuns) {
    AddWatcherBehaviour();
    AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "watcher");
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->get_Mode(), 0);
    StepSeconds(0.8f);
    EXPECT_FALSE(flight->get_IsWatching());
    StepSeconds(0.4f);
    EXPECT_TRUE(flight->get_IsWatching());
    EXPECT_TRUE(actor->get_AnimParams()->GetBool(engine::Animator::StringToHash("Look")));
    // The hold flag may be set for only part of the watch, so it is sampled every 0.1 s and
    // remembered once seen.
    bool held = false;
    bool ended = false;
    for (int i = 0; i < 40 && !ended; ++i) {
        StepSeconds(0.1f);
        held = held || actor->get_AnimParams()->GetBool(game::ActorAnimHashes::Rest);
        ended = !flight->get_IsWatching();
    }
    EXPECT_TRUE(held);   // the watch state took the hold flag
    EXPECT_TRUE(ended);  // and the hold ran out
    EXPECT_FALSE(actor->get_AnimParams()->GetBool(engine::Animator::StringToHash("Look")));
    // The stand runs on; at its end there is no move point to run to, so it is extended.
    StepSeconds(6.0f);
    // The 6 s just stepped are longer than the whole 5 s stand, so an actor that is still busy
    // must have had its stand extended.
    EXPECT_TRUE(flight->get_IsBusy());
    EXPECT_EQ(flight->get_Mode(), 0);
}

}  // namespace

namespace {

// A gut hit sets the wounded flag, which is not the watch flag: the stand still watches.
TEST_F(FleeStateTest, AGutHitKeepsItsWoundedFlagAndStillLetsTheStandWatchThePlayer) {
    AddWatcherBehaviour();
    AnimalActor* actor = Walker("k0", Vector3(10, 0, -12), "watcher");
    // The record travels as a shared pointer inside std::any, and an any_cast matches the exact
    // type only, so the receiver has to ask for the same pointer type.
    auto gutHit = std::make_shared<game::ActorHitRecord>(actor);
    gutHit->info.killCode = 1;
    ASSERT_NE(actor->get_KindComponent(), nullptr);
    // Goes straight to the kind component and before the flight begins, so the flag is set without
    // a running flight reacting to the hit.
    actor->get_KindComponent()->HandleEvent(game::kHitEvent, {std::any(gutHit)});
    ASSERT_TRUE(actor->get_AnimParams()->GetBool(game::ActorAnimHashes::Wounded));
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    StepSeconds(1.2f);
    EXPECT_TRUE(flight->get_IsWatching()) << "the watch cooldown ran while the animal stood in its idle pose";
    EXPECT_TRUE(actor->get_AnimParams()->GetBool(game::ActorAnimHashes::Wounded));
}

// Fleeing within a level with no move point in reach, the actor stands where it
// is and turns to face the player.
TEST_F(FleeStateTest, WithNoPointToRunToTheStandFacesThePlayerFromWhereTheActorIs) {
    // The player stands 20 units from the actor along positive x, so facing the player means a
    // forward vector close to (1, 0, 0).
    PlaceRig(Vector3(30, 0, -12));
    AnimalActor* actor = LongStander();
    // The actor starts out facing positive z, so the later check can pass only after about a
    // quarter turn.
    ASSERT_GT(actor->get_transform()->get_forward().z, 0.9f);
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -30))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->get_Mode(), 0);
    ASSERT_EQ(flight->get_ClaimedPoint(), nullptr);
    // The agent must not steer the rotation while the stand turns the actor itself.
    EXPECT_FALSE(actor->get_Agent()->get_updateRotation());
    StepSeconds(0.5f);
    EXPECT_TRUE(flight->get_IsBusy());
    const Vector3 forward = actor->get_transform()->get_forward();
    // A value above 0.95 puts the actor within about 18 degrees of the player's direction.
    EXPECT_GT(forward.x, 0.95f) << forward.x << " " << forward.z;
    EXPECT_LT(Flat(actor->get_Position(), Vector3(10, 0, -12)), 0.3f);
}

// The shipped deer's controller holds both idle variants a stand without a
// point to run to cross-fades into, so the animal settles in one of them.
TEST_F(FleeStateTest, TheShippedDeerStandsInAnIdleVariantWhenNoPointIsInReach) {
    const auto deer = engine::RuntimeAnimatorController::Parse(Shipped("Animators/Deer.controller.json"), "Deer");
    ASSERT_NE(deer, nullptr);
    // FindState gives a negative index for an unknown state. Checking both names first separates a
    // state lacking in the controller from a flight that picks the wrong one.
    for (const char* name : {FleeState::kIdleVariantEarly, FleeState::kIdleVariantLate})
        EXPECT_GE(deer->FindState(engine::Animator::StringToHash(name)), 0) << name;
    PlaceRig(Vector3(30, 0, -12));
    engine::GameObject* object = engine::GameObject::Create("k0");
    object->get_transform()->set_position(Vector3(10, 0, -12));
    // Built by hand, since Walker would attach the small test controller in place of the shipped
    // one.
    auto* animator = object->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(deer.get());
    AnimalActor* actor = Build("k0", "leaver", false, object);
    Step();
    StandLong(actor);
    // Capturing starts before the flight, so a warning about a cross-fade to an unknown state is
    // caught from the first frame on.
    LogCapture log;
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -30))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    ASSERT_EQ(flight->get_Mode(), 0);
    ASSERT_EQ(flight->get_ClaimedPoint(), nullptr);
    StepSeconds(0.5f);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "could not be found")) << log.Dump();
    // Either variant will do, as the test does not fix which of the two the flight picks.
    const int shown = animator->GetCurrentAnimatorStateInfo(0).get_shortNameHash();
    EXPECT_TRUE(shown == engine::Animator::StringToHash(FleeState::kIdleVariantEarly) ||
                shown == engine::Animator::StringToHash(FleeState::kIdleVariantLate));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
}

}  // namespace

namespace {

// With the animator's slow-down distance the walk ends by its distance callbacks;
// without it, by the end of the agent's path.
class FleeToMovePointTest : public FleeStateTest, public ::testing::WithParamInterface<float> {};

TEST_P(FleeToMovePointTest, WithinTheLevelTheActorRunsToAMovePointInViewAndStandsThere) {
    game::AnimatorTuningDefinition tuning;
    // Matches the name of the fixture's controller, so the tuning applies to the walker built
    // below.
    tuning.name = "Runner";
    tuning.slowDownNear = tuning.slowDownFar = GetParam();
    game::ActorRecords::AddAnimatorTuning(tuning);
    game::SpawnBehaviourDefinition stander;
    stander.id = "stander";
    stander.standTime = 5.0f;
    stander.watchCooldown = 100.0f;
    game::ActorRecords::AddSpawnBehaviour(stander);
    PlaceRig(Vector3(0, 0, -18));
    auto planner = std::make_unique<game::ActorMovePlanner>();
    planner->Setup(level, 0);
    // Taken before the move, which leaves the unique pointer empty; the session owns the planner
    // from then on.
    game::ActorMovePlanner* movePlanner = planner.get();
    Session().set_MovePlanner(std::move(planner));
    Session().set_IsMissionSetUp(true);
    AnimalActor* actor = Walker("k0", Vector3(-8, 0, 4), "stander");
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -12))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    // The mode is 0 although the actor is running, because it stays within the level. The claimed
    // point is what tells this run from a plain stand.
    EXPECT_EQ(flight->get_Mode(), 0);
    ASSERT_NE(flight->get_ClaimedPoint(), nullptr);
    EXPECT_EQ(flight->get_ClaimedPoint()->get_gameObject()->get_name(), "Open");
    // The claim is also entered with the planner, so the point counts as taken while the actor is
    // still on its way.
    EXPECT_EQ(movePlanner->get_TakenPoints().size(), 1u);
    // Being busy marks the stand, so the loop ends on arrival, or after 10 s if the actor never
    // arrives. The way from z 4 to z 12 is 8 units.
    for (int i = 0; i < 100 && !flight->get_IsBusy(); ++i) StepSeconds(0.1f);
    EXPECT_TRUE(flight->get_IsBusy());  // arrived and standing
    EXPECT_LT(Flat(actor->get_Position(), Vector3(-8, 0, 12)), 1.5f);
    // Only actors that leave the level belong on the list, so a run to a move point must not hold
    // up other leavers.
    EXPECT_FALSE(FleeingActors::Contains(actor));
    const Vector3 stood = actor->get_Position();
    StepSeconds(0.5f);
    EXPECT_LT(Flat(actor->get_Position(), stood), 0.3f);  // it stays where it stands
}

INSTANTIATE_TEST_SUITE_P(SlowDown, FleeToMovePointTest, ::testing::Values(3.0f, 0.0f));

}  // namespace

namespace {

TEST_F(FleeStateTest, WithoutAGivenRouteTheSlotsWaypointsAndExitAreUsed) {
    AnimalActor* actor = Walker("k3", Vector3(14, 0, -14));
    // The list is split at the comma and the space after it is dropped; the two names become the
    // first two points of the route, in this order.
    actor->get_ObjectiveSlot()->waypointNames = "Way_North, Way_East";
    AnimalActor::Flee(*actor, nullptr, std::any(42));  // no route: a number is no list of points
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    // No source: the destination given is the origin.
    EXPECT_EQ(flight->get_Route(), std::vector<Vector3>({Vector3(0, 0, 10), Vector3(8, 0, 14), Vector3::zero}));

    AnimalActor* other = Walker("k3", Vector3(14, 0, -14));
    // Entering the state without arguments differs from passing a null destination to Flee: that
    // one ended at the origin, this one picks an exit. The route has a single point because the
    // names set above belong to the first actor's slot.
    other->ChangeState(4, {});  // no destination: the nearest exit
    ASSERT_NE(Flight(other), nullptr);
    EXPECT_EQ(Flight(other)->get_Route(), std::vector<Vector3>({Vector3(18, 0, -4)}));
}

// A long watch turns the actor toward the player step by step on all three
// angles: a body tilted forward rights itself gradually, not at once.
TEST_F(FleeStateTest, ALongWatchStepsATiltedBodyUprightTowardThePlayer) {
    game::SpawnBehaviourDefinition watcher;
    watcher.id = "long-watch";
    // The stand of 30 s outlasts all the steps below, so it cannot end the watch early.
    watcher.standTime = 30.0f;
    watcher.watchCooldown = 0.5f;
    game::ActorRecords::AddSpawnBehaviour(watcher);
    // No watch state: the watch flag stays set, so the watch goes on.
    const auto still = engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Walk", "type": "Bool"}, {"name": "Look", "type": "Bool"},
            {"name": "Rest", "type": "Bool"}, {"name": "Graze", "type": "Bool"}],
           "defaultState": "Stand", "states": [{"name": "Stand", "tag": "Idle", "length": 2, "loop": true}]})",
        "Still");
    ASSERT_NE(still, nullptr);
    PlaceRig(Vector3(30, 0, -12));
    engine::GameObject* object = engine::GameObject::Create("k0");
    object->get_transform()->set_position(Vector3(10, 0, -12));
    object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(still.get());
    AnimalActor* actor = Build("k0", "long-watch", false, object);
    Step();
    AnimalActor::Flee(*actor, EndAt(Vector3(16, 0, -30))->get_transform(), std::any());
    FleeState* flight = Flight(actor);
    ASSERT_NE(flight, nullptr);
    for (int i = 0; i < 30 && !flight->get_IsWatching(); ++i) StepSeconds(0.1f);
    ASSERT_TRUE(flight->get_IsWatching());
    // The loop above notices the watch up to 0.1 s late, so about 2.5 to 2.6 s of it have passed
    // here, just short of the 2.7 s at which the turning begins.
    StepSeconds(2.5f);  // not yet turning
    engine::Transform* transform = actor->get_transform();
    // Only the pitch is changed and the yaw is kept, so the later reading of x shows the righting
    // alone.
    transform->set_eulerAngles(Vector3(20.0f, transform->get_eulerAngles().y, 0.0f));
    StepSeconds(0.4f);  // past 2.7 s of watching
    ASSERT_TRUE(flight->get_IsWatching());
    const float tilt = transform->get_eulerAngles().x;
    // The two limits rule out both extremes: a body set upright at once would read 0 and fail the
    // first, and one never turned would still read 20 and fail the second.
    EXPECT_GT(tilt, 5.0f) << "the tilt is stepped away, not dropped";
    EXPECT_LT(tilt, 19.9f) << "the tilt is stepped toward upright";
}

}  // namespace
