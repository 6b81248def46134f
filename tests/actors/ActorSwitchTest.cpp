/*
 * Checks a countdown value and the switch component that sits beside an actor. The countdown is
 * plain data driven by hand through Tick. The switch cases build on the database fixture:
 * components are added first, one Step lets the switch look for its actor and health record, and
 * then the links and the enabled flag are read.
 */
#include <gtest/gtest.h>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorSwitch.h"
#include "actors/AnimalActor.h"
#include "engine/GameObject.h"

using game::Countdown;

namespace {

TEST(CountdownTest, CountsDownToZeroAndAStoppedOneReadsZeroButIsNotDone) {
    Countdown negative(-5.0f);
    EXPECT_TRUE(negative.get_IsDone());
    EXPECT_FLOAT_EQ(negative.get_Remaining(), 0.0f);

    // 1.0 less 0.25 leaves 0.75. The tick of 5.0 overshoots, and the remainder stops at 0 instead
    // of going to -4.25.
    Countdown running(1.0f);
    running.Tick(0.25f);
    EXPECT_FLOAT_EQ(running.get_Remaining(), 0.75f);
    EXPECT_FALSE(running.get_IsDone());
    running.Tick(5.0f);
    EXPECT_FLOAT_EQ(running.get_Remaining(), 0.0f);
    EXPECT_TRUE(running.get_IsDone());
    running.Tick(1.0f);  // done stays done
    EXPECT_TRUE(running.get_IsDone());

    // A remainder of 0 does not prove a finished countdown: a stopped or never started one also
    // reads 0, so get_IsDone has to tell them apart.
    running.Start(2.0f);
    running.Stop();
    EXPECT_FLOAT_EQ(running.get_Remaining(), 0.0f);
    EXPECT_FALSE(running.get_IsDone());
    running.Tick(1.0f);
    EXPECT_FALSE(running.get_IsDone());
    EXPECT_FALSE(Countdown().get_IsDone());
}

using ActorSwitchTest = ActorDatabaseFixture;

TEST_F(ActorSwitchTest, BindsToTheActorAndItsHealthRecordOrDisablesItself) {
    game::AnimalActor* target = Build("k7", "roam");  // a range target with a health record
    auto* live = target->get_gameObject()->AddComponent<game::ActorSwitch>();
    game::AnimalActor* plain = Build("k7");  // no record
    auto* idle = plain->get_gameObject()->AddComponent<game::ActorSwitch>();
    Step();
    EXPECT_EQ(live->get_Actor(), target);
    ASSERT_NE(live->get_HealthRecord(), nullptr);
    EXPECT_EQ(live->get_HealthRecord()->maxHealth, 7);
    EXPECT_TRUE(live->get_enabled());
    EXPECT_FALSE(idle->get_enabled());
    EXPECT_FALSE(idle->get_IsOn());
    live->set_IsOn(true);
    EXPECT_TRUE(live->get_IsOn());
}

TEST_F(ActorSwitchTest, ASwitchAddedToABareObjectBringsItsActorAndStaysOffWithoutARecord) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* added = bare->AddComponent<game::ActorSwitch>();
    game::AnimalActor* actor = bare->GetComponent<game::AnimalActor>();
    // The actor is there before the first Step, so adding the switch created it.
    ASSERT_NE(actor, nullptr);
    Step();
    EXPECT_EQ(added->get_Actor(), actor);
    EXPECT_FALSE(added->get_enabled());
    EXPECT_FALSE(added->get_IsOn());
}

}  // namespace
