#include <gtest/gtest.h>

#include "actors/ActorDatabaseFixture.h"
#include "actors/CurveMover.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animator.h"

namespace {

using engine::GameObject;
using game::AnimalActor;
using game::CurveMover;

// Kind-5 actors with an animator; the "roam" behaviour's record speed is 0.5.
class CurveMoverTest : public ActorDatabaseFixture {
protected:
    void TearDown() override {
        CurveMover::SlowMotionOption().set_Value(false);
        ActorDatabaseFixture::TearDown();
    }

    AnimalActor* Vehicle(const std::string& behaviourId, bool withMover = true) {
        GameObject* object = GameObject::Create("Truck");
        animator = object->AddComponent<engine::Animator>();
        AnimalActor* actor = Build("k5", behaviourId, false, object);
        mover = withMover ? object->AddComponent<CurveMover>() : nullptr;
        return actor;
    }

    engine::Animator* animator = nullptr;
    CurveMover* mover = nullptr;
};

TEST_F(CurveMoverTest, PausingAKindFiveActorScalesItsMoverFromTheRecordSpeed) {
    AnimalActor* actor = Vehicle("roam");
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.5f);  // taken from the record at wake
    actor->Pause(0.5f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.25f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.025f);
    actor->Resume();
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.5f);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.05f);
}

TEST_F(CurveMoverTest, WithoutARecordSpeedPauseScalesTheCurrentSpeedAndResumeGivesTheDefault) {
    AnimalActor* actor = Vehicle("");
    EXPECT_FLOAT_EQ(mover->get_Speed(), 0.0f);
    mover->set_Speed(4.0f);
    actor->Pause(0.5f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 2.0f);
    actor->Resume();
    EXPECT_FLOAT_EQ(mover->get_Speed(), CurveMover::kDefaultSpeed);
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.8f);
}

TEST_F(CurveMoverTest, AnOverrideAndTheSlowOptionComeBeforeTheSpeed) {
    Vehicle("roam");
    CurveMover::SlowMotionOption().set_Value(true);
    EXPECT_FLOAT_EQ(mover->get_Speed(), CurveMover::kSlowMotionSpeed);
    mover->set_SpeedOverride(3.0f);
    EXPECT_FLOAT_EQ(mover->get_Speed(), 3.0f);
    mover->ApplyAnimatorSpeed();
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.3f);
}

TEST_F(CurveMoverTest, AKindFiveActorWithoutAMoverKeepsItsAnimatorSpeedWhenPaused) {
    AnimalActor* actor = Vehicle("roam", false);
    animator->set_speed(0.7f);
    actor->Pause(0.0f);
    EXPECT_TRUE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.7f);
    actor->Resume();
    EXPECT_FALSE(actor->get_IsPaused());
    EXPECT_FLOAT_EQ(animator->get_speed(), 0.7f);
}

}  // namespace
