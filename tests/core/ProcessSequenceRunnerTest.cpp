/*
 * Drives a runner that begins the processes of its target objects once its run flag is set and
 * then waits for them to finish. The fixture pairs one runner with one target whose process ends
 * only when a test calls Finish, so each test decides how long a run lasts. Changes to the run
 * flag are picked up by the next Step, while Finish takes effect without one.
 */
#include "core/ProcessSequenceRunner.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "vromi/VromiProcessBase.h"

using game::ProcessSequenceRunner;

namespace {

// A process of phase 1 that runs until the test finishes it.
class HeldProcess : public game::VromiSinglePhaseProcess {
public:
    HeldProcess() { phase = 1; }
    bool Begin(int) override {
        ++begun;
        return true;
    }
    int begun = 0;
};

class ProcessSequenceRunnerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must precede the creation of the runner, which outside the editor removes itself as it
        // wakes.
        engine::Application::set_isEditor(true);
        engine::GameObject* target = engine::GameObject::Create("Target");
        process = target->AddComponent<HeldProcess>();
        runner = engine::GameObject::Create("Runner")->AddComponent<ProcessSequenceRunner>();
        runner->targets = {target};
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The flag is static and outlives the fixture, so without this later tests would run in
        // editor mode.
        engine::Application::set_isEditor(false);
    }
    HeldProcess* process = nullptr;
    ProcessSequenceRunner* runner = nullptr;
};

}  // namespace

TEST_F(ProcessSequenceRunnerTest, RunsItsTargetsProcessesAndSwitchesOffWhenFinished) {
    Step();
    EXPECT_EQ(process->begun, 0);
    runner->run = true;
    Step();
    EXPECT_EQ(process->begun, 1);
    EXPECT_TRUE(runner->get_Running());
    // The run flag is still set during these frames, yet a process that is still held must not be
    // begun a second time.
    Step(3);
    EXPECT_EQ(process->begun, 1);
    process->Finish();
    // No Step lies between Finish and these checks: finishing the last awaited process ends the
    // run and clears the flag by itself.
    EXPECT_FALSE(runner->get_Running());
    EXPECT_FALSE(runner->run);
    Step(2);
    EXPECT_EQ(process->begun, 1);
}

TEST_F(ProcessSequenceRunnerTest, RepeatRunsAgainTheNextFrame) {
    runner->repeat = true;
    runner->run = true;
    Step();
    // The Step above began run 1. Each pass finishes the current run and steps once to begin the
    // next, so begun reads 1, 2 and 3 at the checks, and a fourth run is waiting when the loop
    // ends.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(process->begun, round);
        process->Finish();
        EXPECT_TRUE(runner->run);
        Step();
    }
    // One subscription per run: one finish ends one run.
    EXPECT_EQ(process->get_CompletedListenerCount(), 1);
}

TEST_F(ProcessSequenceRunnerTest, SwitchingOffStopsAtOnceAndOnStartsOver) {
    runner->run = true;
    Step();
    runner->run = false;
    Step();
    EXPECT_FALSE(runner->get_Running());
    EXPECT_EQ(process->get_CompletedListenerCount(), 0);  // the stop cancelled the wait
    runner->run = true;
    Step();
    EXPECT_EQ(process->begun, 2);
    EXPECT_TRUE(runner->get_Running());
}

TEST_F(ProcessSequenceRunnerTest, ARunWithNothingToWaitForEndsAtOnce) {
    runner->targets.clear();
    runner->run = true;
    Step();
    EXPECT_FALSE(runner->get_Running());
    EXPECT_FALSE(runner->run);
}

TEST_F(ProcessSequenceRunnerTest, InThePlayerItRemovesItselfWhenItWakes) {
    engine::Application::set_isEditor(false);
    engine::GameObject* target = engine::GameObject::Create("Other");
    auto* other = target->AddComponent<HeldProcess>();
    // Held by Ref because the runner is destroyed during the steps: the Ref then tests false,
    // where a raw pointer would dangle.
    engine::Ref<ProcessSequenceRunner> player = engine::GameObject::Create("Player")->AddComponent<ProcessSequenceRunner>();
    player->targets = {target};
    player->run = true;
    Step(2);
    EXPECT_FALSE(player);
    EXPECT_EQ(other->begun, 0);
}
