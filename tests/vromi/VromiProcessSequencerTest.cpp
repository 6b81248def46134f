/*
 * Checks how the sequencer groups processes by phase, starts a group and decides when its phase is
 * over, using probe components that log their calls and wait on demand. Probes must be on the
 * object before AddProcessesFrom gathers them into groups. Run starts the group of one phase and
 * answers whether something in it waits; after that, each finishing probe lowers the group's
 * pending count, and Finished is raised when the last one is done. The probes write to one static
 * journal, which shows the order of starts and cancels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/ProcessProbe.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/VromiProcessSequencer.h"

namespace {

using game::VromiProcessSequencer;

class VromiProcessSequencerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The journal is shared by all probes and outlives a test, so it has to be emptied before
        // each one.
        ProcessProbe::Journal().clear();
        object = engine::GameObject::Create("Content");
        finishedConnection = 0;
    }

    // The wait flag decides what the probe answers when it is started: true makes its group wait
    // until the probe is told to finish.
    ProcessProbe* AddProbe(const std::string& label, int phase, bool wait) {
        auto* probe = object->AddComponent<ProcessProbe>();
        probe->label = label;
        probe->phase = phase;
        probe->wait = wait;
        return probe;
    }

    void Listen() {
        finishedConnection = sequencer.add_Finished([this](int phase) { finished.push_back(phase); });
    }

    engine::GameObject* object = nullptr;
    VromiProcessSequencer sequencer;
    std::vector<int> finished;
    VromiProcessSequencer::HandlerId finishedConnection = 0;
};

TEST_F(VromiProcessSequencerTest, EachPhaseFinishesOnceAfterItsLastWaitingProcess) {
    std::vector<std::pair<ProcessProbe*, ProcessProbe*>> probes;
    // Two waiting probes in each phase, so that finishing one leaves the group waiting and
    // finishing the other ends it.
    for (int phase = 1; phase <= 4; ++phase)
        probes.emplace_back(AddProbe("a" + std::to_string(phase), phase, true),
                            AddProbe("b" + std::to_string(phase), phase, true));
    sequencer.AddProcessesFrom(object);
    Listen();
    for (int phase = 1; phase <= 4; ++phase) {
        SCOPED_TRACE(phase);
        ASSERT_TRUE(sequencer.Run(phase, "test", false));
        EXPECT_EQ(sequencer.get_CurrentPhase(), phase);
        probes[phase - 1].first->Finish();
        // In phase 3, for example, the list still has the 2 entries of the phases before until the
        // second probe finishes, and then it has 3.
        EXPECT_EQ(finished.size(), static_cast<std::size_t>(phase - 1)) << "not after the first of two";
        probes[phase - 1].second->Finish();
        ASSERT_EQ(finished.size(), static_cast<std::size_t>(phase));
        EXPECT_EQ(finished.back(), phase);
        EXPECT_EQ(sequencer.FindGroup(phase)->pending, 0);
    }
}

TEST_F(VromiProcessSequencerTest, RunReportsWhetherToWaitAndNeverRaisesFinishedItself) {
    struct Case {
        const char* name;
        std::vector<bool> waits;  // empty: no group at all
        int phase;
        bool expected;
    };
    // One waiting process is enough for true. A phase with no group counts as nothing to wait for,
    // like a group in which nobody waits.
    const Case cases[] = {
        {"no group", {}, 1, false},
        {"nobody waits", {false, false}, 1, false},
        {"one of two waits", {false, true}, 1, true},
        {"phase without group", {true}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiProcessSequencer local;
        engine::GameObject* holder = engine::GameObject::Create(c.name);
        for (bool wait : c.waits) {
            auto* probe = holder->AddComponent<ProcessProbe>();
            probe->phase = 1;
            probe->wait = wait;
        }
        local.AddProcessesFrom(holder);
        int raised = 0;
        local.add_Finished([&](int) { ++raised; });
        EXPECT_EQ(local.Run(c.phase, "test", false), c.expected);
        // The current phase moves on even when the phase has no group.
        EXPECT_EQ(local.get_CurrentPhase(), c.phase);
        // When Run answers false the caller has to go on by itself, since no Finished will follow.
        EXPECT_EQ(raised, 0);
    }
}

TEST_F(VromiProcessSequencerTest, FinishAllRaisesFinishedOnceAndStopAllRaisesNothing) {
    ProcessProbe* first = AddProbe("a", 1, true);
    AddProbe("b", 1, true);
    sequencer.AddProcessesFrom(object);
    Listen();

    ASSERT_TRUE(sequencer.Run(1, "test", false));
    // StopAll cancels both waiting probes without reporting the phase as finished, and takes the
    // pending count back to 0 so that the same group can run again.
    sequencer.StopAll();
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(sequencer.FindGroup(1)->pending, 0);
    EXPECT_EQ(first->get_CompletedListenerCount(), 0) << "cancelled processes drop the sequencer's listener";

    ASSERT_TRUE(sequencer.Run(1, "test", false));
    // Two probes are waiting, but the phase is over only once, so the list holds a single entry.
    sequencer.FinishAll();
    EXPECT_EQ(finished, std::vector<int>{1});
    EXPECT_EQ(sequencer.FindGroup(1)->pending, 0);
}

TEST_F(VromiProcessSequencerTest, ANewRunCancelsThePhaseStillWaiting) {
    AddProbe("one", 1, true);
    AddProbe("three", 3, false);
    sequencer.AddProcessesFrom(object);
    Listen();
    ASSERT_TRUE(sequencer.Run(1, "test", false));
    // The last argument selects the alternate start, which the probe logs as "alt" and not
    // "begin".
    EXPECT_FALSE(sequencer.Run(3, "test", true));
    // The order matters: the old phase is cancelled before the first process of the new one
    // starts, so the two never overlap. The cancelled phase raises no Finished.
    EXPECT_EQ(ProcessProbe::Journal(), (std::vector<std::string>{"one begin 1", "one cancel", "three alt 3"}));
    EXPECT_TRUE(finished.empty());
}

TEST_F(VromiProcessSequencerTest, GroupsFollowEachProcessKindsPhases) {
    AddProbe("none", 0, false);
    AddProbe("two", 2, false);
    // This kind takes part in two phases, 1 on the way in and 3 on the way out, so it lands in two
    // groups.
    auto* inOut = object->AddComponent<InOutProcessProbe>();
    inOut->label = "io";
    sequencer.AddProcessesFrom(object);

    ASSERT_EQ(sequencer.get_Groups().size(), 3u) << "a single-phase process of phase 0 is never added";
    // Groups stand in the order in which their phases are first met, here 2, 1, 3, and are not
    // sorted. Look a group up by phase, not by index.
    EXPECT_EQ(sequencer.get_Groups()[0].phase, 2);
    EXPECT_EQ(sequencer.get_Groups()[1].phase, 1);
    EXPECT_EQ(sequencer.get_Groups()[2].phase, 3);
    for (int phase : {1, 2, 3}) EXPECT_FALSE(sequencer.Run(phase, "test", false));
    EXPECT_EQ(ProcessProbe::Journal(), (std::vector<std::string>{"io begin 1", "two begin 2", "io begin 3"}));
    EXPECT_TRUE(inOut->RunsInPhase(3));
    EXPECT_FALSE(inOut->RunsInPhase(2));
}

TEST_F(VromiProcessSequencerTest, AddProcessesRefusesAComponentThatIsNoProcess) {
    // The list accepts plain components, so a wrong type shows up only at run time, as an invalid
    // cast; a transform serves as the example.
    EXPECT_THROW(sequencer.AddProcesses({object->get_transform()}), engine::InvalidCastException);
}

TEST_F(VromiProcessSequencerTest, ClearDropsGroupsAndFinishedListeners) {
    ProcessProbe* probe = AddProbe("a", 1, true);
    sequencer.AddProcessesFrom(object);
    Listen();
    // The sequencer is cleared while a probe is still waiting, which is the hard case: that probe
    // can still finish afterwards.
    ASSERT_TRUE(sequencer.Run(1, "test", false));
    sequencer.Clear();
    EXPECT_TRUE(sequencer.get_Groups().empty());
    EXPECT_FALSE(sequencer.HasFinishedListeners());
    probe->Finish();  // a late completion meets no group and is ignored
    EXPECT_TRUE(finished.empty());
}

}  // namespace
