#include "debug/CallbackStateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Exceptions.h"

namespace {

enum class Phase { None = 0, Aim = 1, Fire = 2, Reload = 3 };

const char* Name(Phase phase) {
    switch (phase) {
        case Phase::None: return "None";
        case Phase::Aim: return "Aim";
        case Phase::Fire: return "Fire";
        case Phase::Reload: return "Reload";
    }
    return "?";
}

using Machine = game::CallbackStateMachine<Phase>;

// A machine whose three states log every callback, with the machine's current
// state at the moment the callback runs.
struct LoggedMachine {
    Machine machine;
    std::vector<std::string> log;

    LoggedMachine() {
        for (const Phase phase : {Phase::Aim, Phase::Fire, Phase::Reload}) {
            machine.AddState(
                phase,
                [this, phase](Phase previous) {
                    log.push_back(std::string("enter ") + Name(phase) + " from " + Name(previous) + " at " +
                                  Name(machine.get_CurrentState()));
                },
                [this, phase] { log.push_back(std::string("update ") + Name(phase)); },
                [this, phase](Phase next) {
                    log.push_back(std::string("exit ") + Name(phase) + " to " + Name(next) + " at " +
                                  Name(machine.get_CurrentState()));
                });
        }
    }
};

TEST(CallbackStateMachine, ANewMachineHasNoStateAndUpdatesNothing) {
    LoggedMachine m;
    EXPECT_FALSE(m.machine.get_HasCurrent());
    EXPECT_EQ(m.machine.get_CurrentState(), Phase::None);
    EXPECT_FALSE(m.machine.get_Disposed());
    m.machine.Update();
    EXPECT_TRUE(m.log.empty());
}

TEST(CallbackStateMachine, SwitchingExitsTowardsTheNewStateThenEntersFromTheOld) {
    LoggedMachine m;
    m.machine.SetState(Phase::Aim);
    m.machine.Update();
    m.machine.SetState(Phase::Fire);
    m.machine.SetState(Phase::Fire);  // the current state: no callback
    m.machine.Update();
    EXPECT_EQ(m.log, (std::vector<std::string>{
                         "enter Aim from None at Aim",
                         "update Aim",
                         "exit Aim to Fire at Fire",
                         "enter Fire from Aim at Fire",
                         "update Fire",
                     }));
    EXPECT_EQ(m.machine.get_CurrentState(), Phase::Fire);
}

TEST(CallbackStateMachine, EmptyCallbacksAreSkipped) {
    Machine machine;
    int entered = 0;
    machine.AddState(Phase::Aim, {}, {}, {});
    machine.AddState(Phase::Fire, [&entered](Phase) { ++entered; }, {});
    machine.SetState(Phase::Aim);
    machine.Update();
    machine.SetState(Phase::Fire);
    machine.Update();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(machine.get_CurrentState(), Phase::Fire);
}

TEST(CallbackStateMachine, AddingAStateTwiceFailsAndKeepsTheFirstEntry) {
    Machine machine;
    std::string entered;
    machine.AddState(Phase::Aim, [&entered](Phase) { entered = "first"; }, {});
    EXPECT_THROW(machine.AddState(Phase::Aim, [&entered](Phase) { entered = "second"; }, {}),
                 engine::ArgumentException);
    machine.SetState(Phase::Aim);
    EXPECT_EQ(entered, "first");
}

TEST(CallbackStateMachine, SwitchingToAStateNeverAddedFailsAndKeepsTheCurrentOne) {
    LoggedMachine m;
    m.machine.SetState(Phase::Aim);
    m.log.clear();
    EXPECT_THROW(m.machine.SetState(Phase::None), engine::KeyNotFoundException);
    EXPECT_EQ(m.machine.get_CurrentState(), Phase::Aim);
    EXPECT_TRUE(m.log.empty());
}

TEST(CallbackStateMachine, DisposingDropsTheStatesOnceAndLaterUseFails) {
    LoggedMachine m;
    m.machine.SetState(Phase::Reload);
    ASSERT_TRUE(m.machine.HasState(Phase::Aim));
    m.machine.Dispose();
    EXPECT_TRUE(m.machine.get_Disposed());
    EXPECT_FALSE(m.machine.get_HasCurrent());
    EXPECT_EQ(m.machine.get_CurrentState(), Phase::None);
    EXPECT_FALSE(m.machine.HasState(Phase::Aim));
    m.machine.Dispose();  // a second disposal changes nothing
    EXPECT_TRUE(m.machine.get_Disposed());
    m.log.clear();
    m.machine.Update();
    EXPECT_TRUE(m.log.empty());
    EXPECT_THROW(m.machine.SetState(Phase::Aim), engine::InvalidOperationException);
    EXPECT_THROW(m.machine.AddState(Phase::Aim, {}, {}), engine::InvalidOperationException);
}

TEST(CallbackStateMachine, ACallbackMaySwitchOnAndTheLaterSwitchWins) {
    Machine machine;
    std::vector<std::string> log;
    machine.AddState(Phase::Aim, [&](Phase) { log.push_back("enter Aim"); }, {},
                     [&](Phase next) { log.push_back(std::string("exit Aim to ") + Name(next)); });
    machine.AddState(Phase::Fire, [&](Phase) {
        log.push_back("enter Fire");
        machine.SetState(Phase::Reload);
    }, {});
    machine.AddState(Phase::Reload, [&](Phase previous) { log.push_back(std::string("enter Reload from ") + Name(previous)); },
                     {});
    machine.SetState(Phase::Aim);
    machine.SetState(Phase::Fire);
    EXPECT_EQ(machine.get_CurrentState(), Phase::Reload);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Aim", "exit Aim to Fire", "enter Fire", "enter Reload from Fire"}));
}

}  // namespace
