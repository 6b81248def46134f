/*
 * Drives game::StateMachine with probe states that write their calls into a log held by the owner,
 * so a test reads the order of transitions from that log. What a state does is set from outside:
 * scripts stored in the owner run inside its Enter, Update or OnEvent. The central rule is timing:
 * ChangeState acts at once outside an update, while a request made during one waits until the
 * state's Update has returned, and the last request replaces earlier ones. ClearState acts at once
 * in both cases. A state object lives for one entry only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "core/MachineState.h"
#include "core/StateMachine.h"
#include "core/StateNameArgs.h"
#include "core/StateNameValueArgs.h"
#include "core/StateType.h"
#include "debug/DebugOptionGroup.h"
#include "engine/Exceptions.h"

namespace {

using game::StateArgs;
using game::StateType;

// Declared ahead because the types form a circle: Script takes a ProbeBase, Owner stores scripts,
// and ProbeBase derives from a state of Owner.
class ProbeBase;
struct Owner;
using Machine = game::StateMachine<Owner>;
using Script = std::function<void(ProbeBase& state)>;

// Records every transition of its states and runs the scripts set for them, by label.
struct Owner {
    std::vector<std::string> log;
    // The keys are probe labels, not state ids; the two differ once a test registers, say,
    // Probe<7> at id 3.
    std::map<int, Script> onEnter;
    std::map<int, Script> onUpdate;
    std::map<int, Script> onEvent;
};

// Joins the arguments with commas, so no arguments give an empty text and two strings give "a,b".
std::string Describe(const StateArgs& args) {
    std::ostringstream text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text << ",";
        // The pointer form of any_cast gives null on another type and does not throw, so the types
        // can be tried in turn. The match is exact: a bare string literal would be held as const
        // char* and print "?", which is why the tests pass std::string.
        if (const auto* plain = std::any_cast<std::string>(&args[i])) {
            text << *plain;
        } else if (const auto* named = std::any_cast<game::StateNameArgs>(&args[i])) {
            text << named->name;
        } else if (const auto* valued = std::any_cast<game::StateNameValueArgs>(&args[i])) {
            text << valued->name << "=" << valued->value;
        } else {
            text << "?";
        }
    }
    return text.str();
}

// Never reset, so each probe object gets a number of its own. Comparing addresses would not do, as
// a new object may be placed where a freed one was.
int nextSerial = 0;

class ProbeBase : public game::MachineState<Owner> {
public:
    explicit ProbeBase(int label_) : label(label_) {}

    void Enter(int previousStateId, const StateArgs& args) override {
        // Logged before the script runs, so whatever the script sets off appears after this line.
        Log("Enter(" + std::to_string(previousStateId) + ", " + Describe(args) + ")");
        Run(get_Owner().onEnter);
    }
    void Update() override {
        ++updates;
        Log("Update");
        Run(get_Owner().onUpdate);
    }
    void Exit(int nextStateId) override { Log("Exit(" + std::to_string(nextStateId) + ")"); }
    void OnEvent(int eventId, const StateArgs& args) override {
        Log("OnEvent(" + std::to_string(eventId) + ", " + Describe(args) + ")");
        Run(get_Owner().onEvent);
    }

    void Log(const std::string& what) { get_Owner().log.push_back("S" + std::to_string(label) + "." + what); }

    const int label;
    const int serial = ++nextSerial;
    int updates = 0;

private:
    // A label without a script does nothing. A stored script is called without a check for being
    // empty.
    void Run(const std::map<int, Script>& scripts) {
        auto it = scripts.find(label);
        if (it != scripts.end()) it->second(*this);
    }
};

// States are registered as classes and created by the machine, so the label has to be part of the
// type.
template <int N>
class Probe : public ProbeBase {
public:
    Probe() : ProbeBase(N) {}
};

// Classes the machine must refuse: one that is no state at all, and a state whose owner is of
// another class.
struct NotAState {};
struct OtherOwner {};
class OtherOwnersState : public game::MachineState<OtherOwner> {};

// The reference is good only while that state is current, because leaving it gives up the object.
ProbeBase& Current(const Machine& machine) {
    auto* state = dynamic_cast<ProbeBase*>(machine.get_CurrentState());
    if (state == nullptr) throw std::logic_error("no probe state is current");
    return *state;
}

using Log = std::vector<std::string>;

// Five ids: Probe<0> to Probe<3> at their own ids, id 4 empty.
class StateMachine : public ::testing::Test {
protected:
    void SetUp() override {
        machine.AddState<Probe<0>>(0);
        machine.AddState<Probe<1>>(1);
        machine.AddState<Probe<2>>(2);
        machine.AddState<Probe<3>>(3);
    }
    // Starts in state 0 with an empty log.
    void StartInZero() {
        machine.ChangeState(0);
        owner.log.clear();
    }

    Owner owner;
    // Declared after the owner it refers to, so it is built later and destroyed earlier.
    Machine machine{owner, 5};
};

TEST_F(StateMachine, AFreshMachineHasNoStateAndIgnoresUpdatesAndEvents) {
    EXPECT_EQ(machine.get_CurrentStateId(), -1);
    EXPECT_EQ(machine.get_CurrentState(), nullptr);
    EXPECT_EQ(&machine.get_Owner(), &owner);
    machine.Update();
    machine.SendEvent(3);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(machine.get_CurrentStateId(), -1);
}

TEST_F(StateMachine, ChangesOutsideAnUpdateExitThenEnterAtOnceWithEmptyArguments) {
    machine.ChangeState(1);
    // A previous id of -1 means that no state was left.
    EXPECT_EQ(owner.log, (Log{"S1.Enter(-1, )"}));
    machine.ChangeState(2);
    EXPECT_EQ(owner.log, (Log{"S1.Enter(-1, )", "S1.Exit(2)", "S2.Enter(1, )"}));
    EXPECT_EQ(machine.get_CurrentStateId(), 2);
    EXPECT_EQ(Current(machine).label, 2);
    EXPECT_EQ(Current(machine).get_Machine(), &machine);
}

TEST_F(StateMachine, ChangesDuringAnUpdateAreCarriedOutRightAfterIt) {
    struct Case {
        const char* name;
        Script duringUpdate;
        Script duringEvent;  // of state 0
        // The id after the update has ended and the waiting request, if there is one, has been
        // carried out.
        int expectedId;
        Log expectedLog;
    };
    const std::vector<Case> cases = {
        {"only the last request is carried out, with its own arguments",
         [](ProbeBase& s) {
             game::StateNameArgs reload;
             reload.name = "Reload";
             s.ChangeState(1, {reload});
             // This request replaces the whole earlier one: neither id 1 nor "Reload" turns up in
             // the log.
             s.ChangeState(2, {game::StateNameValueArgs("Hit", 2.5f)});
             s.Log("after");
         },
         nullptr, 2, Log{"S0.Update", "S0.after", "S0.Exit(2)", "S2.Enter(0, Hit=2.5)"}},
        {"a request for -1 cancels the earlier one",
         [](ProbeBase& s) {
             s.ChangeState(3);
             s.ChangeState(-1);
         },
         nullptr, 0, Log{"S0.Update"}},
        {"a lone request for -1 changes nothing", [](ProbeBase& s) { s.ChangeState(-1); }, nullptr, 0,
         Log{"S0.Update"}},
        {"ClearState is at once and a later request follows the update",
         [](ProbeBase& s) {
             // Exits within the update, ahead of "after" in the log, so state 2 is later entered
             // with -1 as its previous id.
             s.get_Machine()->ClearState();
             s.Log("after");
             s.ChangeState(2, {std::string("late")});
         },
         nullptr, 2, Log{"S0.Update", "S0.Exit(-1)", "S0.after", "S2.Enter(-1, late)"}},
        {"ClearState alone leaves no state", [](ProbeBase& s) { s.get_Machine()->ClearState(); }, nullptr, -1,
         Log{"S0.Update", "S0.Exit(-1)"}},
        {"a request for the current id exits and enters it", [](ProbeBase& s) { s.ChangeState(0); }, nullptr, 0,
         Log{"S0.Update", "S0.Exit(0)", "S0.Enter(0, )"}},
        {"a request for an empty slot exits into no state", [](ProbeBase& s) { s.ChangeState(4); }, nullptr, -1,
         Log{"S0.Update", "S0.Exit(4)"}},
        {"a change asked for by an event sent during the update waits for it too",
         [](ProbeBase& s) {
             // The event itself is delivered at once, inside the update; only the change it asks
             // for has to wait.
             s.get_Machine()->SendEvent(7, {std::string("ping")});
             s.Log("after");
         },
         [](ProbeBase& s) { s.ChangeState(3); }, 3,
         Log{"S0.Update", "S0.OnEvent(7, ping)", "S0.after", "S0.Exit(3)", "S3.Enter(0, )"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.onUpdate.clear();
        owner.onEvent.clear();
        // Each case leaves the machine somewhere else, so state 0 is entered anew. The scripts
        // were cleared just before, so none from the last case can run.
        StartInZero();
        owner.onUpdate[0] = c.duringUpdate;
        // A null script is kept out of the map, since Run would call it and an empty std::function
        // throws.
        if (c.duringEvent) owner.onEvent[0] = c.duringEvent;
        machine.Update();
        EXPECT_EQ(owner.log, c.expectedLog);
        EXPECT_EQ(machine.get_CurrentStateId(), c.expectedId);
        owner.onUpdate.clear();
        owner.log.clear();
        machine.Update();  // nothing stays pending
        EXPECT_EQ(machine.get_CurrentStateId(), c.expectedId);
        EXPECT_EQ(owner.log, c.expectedId == -1 ? Log{} : Log{"S" + std::to_string(c.expectedId) + ".Update"});
    }
}

TEST_F(StateMachine, EveryEntryCreatesAFreshStateObject) {
    StartInZero();
    machine.Update();
    ProbeBase& first = Current(machine);
    EXPECT_EQ(first.updates, 1);
    // Copied now, because `first` refers to an object that the next change gives up.
    const int firstSerial = first.serial;

    machine.ChangeState(0);
    EXPECT_EQ(owner.log, (Log{"S0.Update", "S0.Exit(0)", "S0.Enter(0, )"}));
    EXPECT_NE(Current(machine).serial, firstSerial);
    EXPECT_EQ(Current(machine).updates, 0);
}

// A stamp stands for one current state object: it stays while the object does
// and is never given again, by this machine or another of the same owner class.
TEST_F(StateMachine, TheSwitchStampChangesWithEveryStateObjectAndIsNeverReused) {
    // The fresh machine's 0 is not added to the list of stamps seen, which begins with the first
    // state entered.
    EXPECT_EQ(machine.get_SwitchStamp(), 0u);
    std::vector<std::uint64_t> seen;
    // Checks that the stamp has not turned up before, then remembers it for the later calls.
    const auto takeStamp = [&](const Machine& from) {
        const std::uint64_t stamp = from.get_SwitchStamp();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), stamp), 0) << "stamp " << stamp << " given twice";
        seen.push_back(stamp);
    };
    machine.ChangeState(0);
    takeStamp(machine);
    machine.Update();
    machine.SendEvent(1);
    // Updates and events leave the current object in place, so the stamp stays as it was.
    EXPECT_EQ(machine.get_SwitchStamp(), seen.back());
    machine.ChangeState(0);  // the same id, a fresh object
    takeStamp(machine);
    machine.ClearState();
    takeStamp(machine);
    // Has the same owner object and its own current state; its stamp must differ from those the
    // first machine gave.
    Machine other{owner, 5};
    other.AddState<Probe<1>>(1);
    other.ChangeState(1);
    takeStamp(other);
    machine.ChangeState(2);
    takeStamp(machine);
}

TEST_F(StateMachine, ARequestFromEnterIsCarriedOutAtOnceAndTheLeavingStateStaysUsable) {
    StartInZero();
    owner.onEnter[1] = [](ProbeBase& s) {
        s.ChangeState(2, {std::string("from enter")});
        s.Log("after");  // this state has left; its object must still be alive
    };
    machine.ChangeState(1);
    // The second change runs completely inside Enter of state 1, so S2.Enter comes before
    // S1.after.
    EXPECT_EQ(owner.log, (Log{"S0.Exit(1)", "S1.Enter(0, )", "S1.Exit(2)", "S2.Enter(1, from enter)", "S1.after"}));
    EXPECT_EQ(machine.get_CurrentStateId(), 2);
}

TEST_F(StateMachine, ClearStateOutsideAnUpdateExitsWithMinusOneAndEntersNothing) {
    StartInZero();
    machine.ClearState();
    EXPECT_EQ(owner.log, (Log{"S0.Exit(-1)"}));
    EXPECT_EQ(machine.get_CurrentStateId(), -1);
    EXPECT_EQ(machine.get_CurrentState(), nullptr);
    machine.ClearState();  // nothing current: nothing to exit
    EXPECT_EQ(owner.log, (Log{"S0.Exit(-1)"}));
}

TEST_F(StateMachine, HasStateIsTrueOnlyForFilledSlotsInsideTheRange) {
    struct Case {
        int id;
        bool expected;
    };
    // Five slots make 0 to 4 the valid ids, and 4 is empty. Ids out of range simply give false
    // here, whereas ChangeState(5) throws.
    const Case cases[] = {{0, true}, {3, true}, {4, false}, {5, false}, {6, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(machine.HasState(c.id), c.expected);
    }
}

TEST_F(StateMachine, TheLaterRegistrationAtAnIdWins) {
    // Replaces Probe<1>, so the log shows label 9 for id 1.
    machine.AddState<Probe<9>>(1);
    machine.ChangeState(1);
    EXPECT_EQ(owner.log, (Log{"S9.Enter(-1, )"}));
    machine.SetState(4, StateType::Of<Probe<8>>());
    EXPECT_TRUE(machine.HasState(4));
    machine.ChangeState(4);
    EXPECT_EQ(owner.log.back(), "S8.Enter(1, )");
    machine.SetState(4, StateType());  // the empty slot again
    EXPECT_FALSE(machine.HasState(4));
}

TEST_F(StateMachine, IdsOutsideTheStateCountThrowAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(Machine&)> call;
    };
    const std::vector<Case> cases = {
        {"ChangeState at the count", [](Machine& m) { m.ChangeState(5); }},
        {"ChangeState past the count", [](Machine& m) { m.ChangeState(9); }},
        {"SetState at the count", [](Machine& m) { m.SetState(5, StateType::Of<Probe<1>>()); }},
        {"SetState below zero", [](Machine& m) { m.SetState(-1, StateType::Of<Probe<1>>()); }},
        {"AddState at the count", [](Machine& m) { m.AddState<Probe<1>>(5); }},
        {"ChangeState at the count from inside an update", [](Machine& m) { m.Update(); }},
    };
    StartInZero();
    // Only the last case calls Update, so this script does not affect the others.
    owner.onUpdate[0] = [](ProbeBase& s) { s.ChangeState(5); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.log.clear();
        EXPECT_THROW(c.call(machine), engine::IndexOutOfRangeException);
        EXPECT_EQ(machine.get_CurrentStateId(), 0);
        // Searches for Exit and does not expect an empty log, because the case with the update
        // rightly logs "S0.Update". No Exit line means the id was refused before the current state
        // was left.
        for (const std::string& line : owner.log) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
    }
}

TEST_F(StateMachine, AClassThatIsNotAStateOfThisMachineIsRejectedBeforeTheCurrentStateExits) {
    struct Case {
        const char* name;
        StateType type;
    };
    const Case cases[] = {{"a plain class", StateType::Of<NotAState>()},
                          {"a state of another owner", StateType::Of<OtherOwnersState>()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.SetState(4, c.type);  // accepted: checked on entry
        StartInZero();
        // The class is checked before state 0 exits, so the log stays empty and the id stays 0.
        EXPECT_THROW(machine.ChangeState(4), engine::InvalidCastException);
        EXPECT_EQ(machine.get_CurrentStateId(), 0);
        EXPECT_TRUE(owner.log.empty());

        owner.onUpdate[0] = [](ProbeBase& s) { s.ChangeState(4); };
        // The waiting change is carried out within this call, so its exception comes out of Update
        // and not out of the state's ChangeState.
        EXPECT_THROW(machine.Update(), engine::InvalidCastException);
        owner.onUpdate.clear();
        owner.log.clear();
        machine.Update();  // the failed change is not retried
        EXPECT_EQ(owner.log, (Log{"S0.Update"}));
    }
}

TEST_F(StateMachine, ChangeStateToEntersEveryIdHoldingTheClassInAscendingOrder) {
    // Registered at 3 before 1, so the entry order 1, 3 below comes from the ids and not from the
    // order of registration.
    machine.AddState<Probe<7>>(3);
    machine.AddState<Probe<7>>(1);
    StartInZero();
    machine.ChangeStateTo(StateType::Of<Probe<7>>(), {std::string("x")});
    // Both entries get the same arguments, and the state at id 1 is left again for id 3, the
    // highest match, which stays current.
    EXPECT_EQ(owner.log, (Log{"S0.Exit(1)", "S7.Enter(0, x)", "S7.Exit(3)", "S7.Enter(1, x)"}));
    EXPECT_EQ(machine.get_CurrentStateId(), 3);

    owner.log.clear();
    machine.ChangeStateTo(StateType::Of<Probe<6>>());  // registered nowhere
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(machine.get_CurrentStateId(), 3);
}

TEST_F(StateMachine, SendEventReachesTheCurrentStateWithItsArguments) {
    StartInZero();
    machine.SendEvent(12, {std::string("a"), std::string("b")});
    machine.SendEvent(13);
    EXPECT_EQ(owner.log, (Log{"S0.OnEvent(12, a,b)", "S0.OnEvent(13, )"}));
}

TEST_F(StateMachine, AStateReachesItsMachineOwnerAndCurrentId) {
    StartInZero();
    ProbeBase& state = Current(machine);
    EXPECT_EQ(&state.get_Owner(), &owner);
    EXPECT_EQ(state.get_CurrentStateId(), 0);
    state.ChangeState(2);  // outside an update: at once
    EXPECT_EQ(machine.get_CurrentStateId(), 2);

    Probe<1> loose;
    // A state built outside a machine has none to ask for its owner.
    EXPECT_THROW((void)loose.get_Owner(), engine::NullReferenceException);
}

TEST_F(StateMachine, AStateUpdateThatThrowsDoesNotLeaveTheMachineDeferring) {
    StartInZero();
    owner.onUpdate[0] = [](ProbeBase&) { throw std::runtime_error("broken state"); };
    EXPECT_THROW(machine.Update(), std::runtime_error);
    // Were the machine still deferring after the exception, this would only be noted as a request
    // and the id would stay 0.
    machine.ChangeState(1);
    EXPECT_EQ(machine.get_CurrentStateId(), 1);
}

TEST_F(StateMachine, TheTraceOptionIsOnePerOwnerClassAllUnderOneNameAndOffAtStart) {
    game::DebugOptionBool& trace = Machine::get_traceStateChanges();
    game::DebugOptionBool& otherTrace = game::StateMachine<OtherOwner>::get_traceStateChanges();
    // Two separate options although their names are equal, so the name alone does not tell them
    // apart.
    EXPECT_NE(&trace, &otherTrace);
    EXPECT_EQ(&Machine::get_traceStateChanges(), &trace);
    EXPECT_EQ(trace.get_Name(), Machine::kTraceOptionName);
    EXPECT_EQ(otherTrace.get_Name(), Machine::kTraceOptionName);
    EXPECT_FALSE(trace.get_BoolValue());
    EXPECT_EQ(trace.get_Group(), &game::DebugOptionGroup::get_Default());

    LogCapture log;
    trace.set_Value(true);
    StartInZero();
    machine.ChangeState(1);
    // Switched off again because the option is shared by all machines of this owner class,
    // including those of later tests.
    trace.set_Value(false);
    EXPECT_EQ(owner.log, (Log{"S0.Exit(1)", "S1.Enter(0, )"}));
    // Even with tracing on, these two changes write nothing to the captured engine log.
    EXPECT_TRUE(log.Messages().empty()) << log.Dump();
}

}  // namespace
