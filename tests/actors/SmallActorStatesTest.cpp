/*
 * Runs decoys and vehicles through their states step by step and checks the mode, timer and state
 * id they end up in. What an actor is to do is settled beforehand: spawn behaviours go into the
 * actor records, and a vehicle gets its slot before its definition is applied. The step that
 * follows then puts the actor into its state. Standing decoys need an animator with a controller
 * as well, because part of what is checked is the animation that the state's trigger sets off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "actors/ActorRecords.h"
#include "actors/ActorStates.h"
#include "actors/CurveMover.h"
#include "actors/ExplosiveActor.h"
#include "actors/PlannerLevelFixture.h"
#include "actors/RoamState.h"
#include "engine/Animator.h"
#include "engine/RuntimeAnimatorController.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::StandState;

// The sample level in a mission, with the shipped deer controller for the
// standing decoys.
class SmallActorStatesTest : public PlannerLevelFixture {
protected:
    // The base set-up comes first; the controller is then parsed once for each test and shared by
    // the decoys it builds.
    void SetUp() override {
        PlannerLevelFixture::SetUp();
        controller = engine::RuntimeAnimatorController::Parse(Shipped("Animators/Deer.controller.json"), "Deer");
    }

    // The animator is on the object before the actor is built, and the closing step lets the actor
    // enter its first state. A behaviour has to be in the records before this call. An empty id
    // leaves the actor without a behaviour record.
    AnimalActor* Decoy(const std::string& behaviourId) {
        GameObject* object = GameObject::Create("Decoy");
        object->get_transform()->set_position(engine::Vector3(-10, 0, -10));
        object->AddComponent<engine::Animator>()->set_runtimeAnimatorController(controller.get());
        AnimalActor* actor = Build("decoy_duck", behaviourId, false, object);
        Step();
        return actor;
    }
    // Gives null when the actor is in another state, so the tests assert on it once before they
    // read through it.
    static StandState* Stand(const AnimalActor* actor) { return dynamic_cast<StandState*>(actor->get_CurrentState()); }

    // Animators get the bare pointer, so the fixture owns the controller for the whole test.
    std::unique_ptr<engine::RuntimeAnimatorController> controller;
};

// With no standing time the idle action starts on the first update, and again
// as soon as the animator has left it and the trigger is used up.
TEST_F(SmallActorStatesTest, ADecoyWithoutStandingTimeActsAtOnceAndAgainAfterEachAction) {
    game::SpawnBehaviourDefinition behaviour;
    behaviour.id = "stand";
    behaviour.idleTime = 0.0f;
    game::ActorRecords::AddSpawnBehaviour(behaviour);
    AnimalActor* actor = Decoy("stand");
    ASSERT_NE(Stand(actor), nullptr);
    EXPECT_EQ(Stand(actor)->get_Mode(), 1);
    const auto& remembered = actor->get_AnimParams()->get_RememberedHashes();
    EXPECT_NE(std::find(remembered.begin(), remembered.end(), game::RoamState::kIdleActionTrigger), remembered.end());
    // The action seen after the first update already counts, which is why the count starts at one
    // and the last mode is 1.
    int actions = 1;
    int lastMode = 1;
    bool seenActing = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        const int mode = Stand(actor)->get_Mode();
        // Counts the change from 0 to 1 and not the frames in mode 1: the modes 1, 1, 0, 1 make
        // two actions.
        if (mode == 1 && lastMode == 0) ++actions;
        // Mode 1 alone shows what the state wants; the tag shows that the animator really got
        // there.
        if (mode == 1 && actor->get_AnimParams()->IsInState(game::RoamState::kIdleActionTag)) seenActing = true;
        lastMode = mode;
    }
    EXPECT_TRUE(seenActing);
    EXPECT_GE(actions, 2);
    EXPECT_EQ(actor->get_CurrentStateId(), 2);
}

TEST_F(SmallActorStatesTest, ADecoyWithoutABehaviourStandsForTheDefaultIdleTime) {
    AnimalActor* actor = Decoy("");
    ASSERT_EQ(actor->get_BehaviourRecord(), nullptr);
    ASSERT_NE(Stand(actor), nullptr);
    EXPECT_EQ(Stand(actor)->get_Mode(), 0);
    // The tolerance leaves room for time that the step in Decoy may already have taken off the
    // timer.
    EXPECT_NEAR(Stand(actor)->get_Timer(), game::SpawnBehaviourDefinition{}.idleTime, 0.05f);
}

// The kind-5 path state starts the vehicle on the path its slot names, at its
// start distance, unless it stays in place or the path cannot be found.
TEST_F(SmallActorStatesTest, AVehicleSetsOffOnItsNamedPathOnce) {
    game::SpawnBehaviourDefinition still;
    still.id = "still";
    still.stayInPlace = true;
    game::ActorRecords::AddSpawnBehaviour(still);
    struct Case {
        const char* placement;
        const char* behaviour;
        std::optional<float> start;
        bool starts;
        float distance;
    };
    const Case cases[] = {
        {"Road", "", std::nullopt, true, 0.0f},
        {"Road", "", 3.0f, true, 3.0f},
        {"Road", "still", std::nullopt, false, 0.0f},
        {"", "", std::nullopt, false, 0.0f},
        {"NoSuchRoad", "", std::nullopt, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + "/" + c.behaviour);
        auto slot = std::make_shared<game::ObjectiveSlot>();
        slot->animalId = "k5";
        slot->placementName = c.placement;
        slot->behaviourId = c.behaviour;
        GameObject* object = GameObject::Create("Vehicle");
        auto* actor = object->AddComponent<AnimalActor>();
        actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(slot));
        actor->ApplyDefinition("k5");
        // Set before the step, since the state reads it when it starts the vehicle.
        actor->get_Explosive()->pathStartDistance = c.start;
        Step();
        // The state is 12 in each case, so a missing path does not keep the actor out of it.
        EXPECT_EQ(actor->get_CurrentStateId(), 12);
        const auto* mover = object->GetComponent<game::CurveMover>();
        ASSERT_NE(mover, nullptr);
        // The path length tells a started vehicle from a waiting one. The distance could not: the
        // first case starts at 0, the same value as the cases that never set off.
        EXPECT_EQ(mover->get_PathLength() > 0.0f, c.starts);
        EXPECT_FLOAT_EQ(mover->get_Distance(), c.distance);
    }
}

}  // namespace
