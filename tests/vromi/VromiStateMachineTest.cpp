/*
 * Drives the plain, stack and popup queue machines step by step and checks the shown state,
 * transition phase, stack order and sent actions. The usual path is that AddState puts states
 * under the machine's object, AddMachine adds the machine with a change listener, Step lets it
 * start, and HandleAction asks for the next state. Exit and entry run as numbered process phases,
 * and a waiting ProcessProbe holds a transition open so that a test can act in the middle of it.
 * Results collect in the fixture's vectors and in static lists, which are cleared before use
 * because they outlive a test.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/ContentEnumIndex.h"
#include "common/EngineFixture.h"
#include "common/ProcessProbe.h"
#include "common/TempAssets.h"
#include "engine/Resources.h"
#include "content/ContentStore.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiPopupQueueMachine.h"
#include "vromi/VromiStackMachine.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateSettings.h"

namespace {

using engine::GameObject;
using game::ContentStore;
using game::VromiStateMachineBase;
using game::VromiTransitionPhase;
using Phase = VromiTransitionPhase;

// A content component that takes the actions named in `takes`.
class ContentActionHandler : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    std::string takes;
    bool HandleAction(const std::string& action, GameObject*, const std::any&) override {
        // Recorded before the comparison, so refused actions show up in heard too.
        heard.push_back(action);
        return action == takes;
    }
    // Static because the handler is set up on a prefab and runs in the content made from it; a
    // test can read the list without finding that instance.
    static std::vector<std::string> heard;

private:
    static const bool registered;
};
std::vector<std::string> ContentActionHandler::heard;
// The lambda runs during static initialization, so the type is registered by name before a test
// adds the component.
const bool ContentActionHandler::registered = [] {
    engine::TypeRegistry::Register<ContentActionHandler, engine::MonoBehaviour>("ContentActionHandler")
        .Field("takes", &ContentActionHandler::takes);
    return true;
}();

// Content that records the data its state's entry hands over.
class DataReceiverProbe : public engine::MonoBehaviour, public game::IVromiStateDataReceiver {
public:
    void ReceiveStateData(const std::any& data) override {
        // Data must hold exactly a std::string; another type makes any_cast throw. Empty data is
        // recorded with a marker text, so a delivery without data can be told from no delivery.
        received.push_back(data.has_value() ? std::any_cast<std::string>(data) : "<none>");
    }
    static std::vector<std::string> received;

private:
    static const bool registered;
};
std::vector<std::string> DataReceiverProbe::received;
const bool DataReceiverProbe::registered = [] {
    engine::TypeRegistry::Register<DataReceiverProbe, engine::MonoBehaviour>("DataReceiverProbe");
    return true;
}();

// phase is the sequencer phase the probe joins: 1 and 2 on entry, 3 and 4 on exit. With wait set,
// the probe stays unfinished until a test calls Finish on it or FinishAll on the sequencer;
// without it, the phase completes by itself.
struct ProbeSetup {
    int phase;
    bool wait;
};

class VromiStateMachineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::vector<std::string> priorities;
        // Builds P0 to P9 so that a name's position equals its number: priority 5 is written as
        // VromiStatePriority.P5 and compares as 5. AddState therefore takes priorities from 0 to
        // 9.
        for (int value = 0; value < 10; ++value) priorities.push_back("P" + std::to_string(value));
        ContentStore::InitializeWith({}, MakeContentEnumIndex({{"VromiStatePriority", priorities}}));
        ProcessProbe::Journal().clear();
        // Takes whatever reaches it and logs it in order. The lambda holds this, so TearDown
        // replaces it before the fixture is gone; a handler left behind would write into a
        // destroyed vector.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, GameObject*, const std::any&) {
            actions.push_back(action);
            return true;
        });
        root = GameObject::Create("Machine");
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        ContentStore::Shutdown();
        EngineFixture::TearDown();
    }

    // A prefab state on a child of the machine's object; the object and the
    // state share the name. Its content carries one probe per setup, labelled
    // "<name><phase>". A priority gives it a settings record.
    game::VromiStatePrefab* AddState(const std::string& name, const std::vector<ProbeSetup>& probes = {},
                                     int priority = -1) {
        GameObject* object = GameObject::Create(name);
        object->get_transform()->SetParent(root->get_transform(), false);
        auto* state = object->AddComponent<game::VromiStatePrefab>();
        state->stateName = name;
        GameObject* content = GameObject::Create(name + "Content");
        for (const ProbeSetup& setup : probes) {
            auto* probe = content->AddComponent<ProcessProbe>();
            probe->phase = setup.phase;
            probe->wait = setup.wait;
            probe->label = name + std::to_string(setup.phase);
        }
        // The content object is the template; the loaded content is reached through get_Instance.
        // Tests that need further components add them to prefab before the state is entered.
        state->prefab = content;
        if (priority >= 0) {
            auto record = engine::ScriptableObject::CreateInstance<game::VromiStateSettings>();
            record->priority = game::ContentPath("VromiStatePriority.P" + std::to_string(priority));
            settings.push_back(record);
            settingNames.push_back(name);
            // The whole accumulated list is handed over on each call, so records of earlier states
            // stay listed. Tests that rebuild their states per case list a name more than once;
            // they give it the same priority each time, so the result does not depend on which
            // record is found.
            ContentStore::get_Instance()->SetTypedFolder("VromiStateSettings", "Popups", settings, settingNames);
            state->settingsPath = game::ContentPath("Popups." + name);
        }
        return state;
    }

    template <class M>
    M* AddMachine(const std::string& initial = "") {
        auto* machine = root->AddComponent<M>();
        machine->initialState = initial;
        // Attached before the first Step, so the initial entry is seen as well; it has no previous
        // state and is logged as ">Menu" for a machine starting at Menu. The machine enters its
        // initial state in that Step, so a test can still set other fields after this call.
        machine->add_StateChanged([this](const std::string& previous, const std::string& current) {
            changes.push_back(previous + ">" + current);
        });
        return machine;
    }

    // The probe of a state's current content with that label.
    static ProcessProbe* Probe(game::VromiStatePrefab* state, const std::string& label) {
        // Content exists only while its state is loaded, so a probe is looked up at the moment it
        // is needed. Callers use the result without a check: the state must be loaded and the
        // label must exist, such as Menu1.
        if (state->get_Instance() == nullptr) return nullptr;
        for (ProcessProbe* probe : state->get_Instance()->GetComponents<ProcessProbe>())
            if (probe->label == label) return probe;
        return nullptr;
    }

    // Object names from the bottom of the stack.
    static std::vector<std::string> StackNames(const VromiStateMachineBase& machine) {
        // The last name is the top of the stack, the entry that is shown once a transition has
        // ended.
        std::vector<std::string> names;
        for (const auto& entry : machine.stack.get_Entries()) names.push_back(entry->state->GetObjectName());
        return names;
    }

    // Parent for AddState and AddMachine. Looped tests assign a new object per case; the loop does
    // not destroy the earlier machines or detach their listeners, so those tests check the machine
    // itself rather than the shared vectors.
    GameObject* root = nullptr;
    std::vector<std::string> actions;
    std::vector<std::string> changes;
    game::RecordList settings;
    std::vector<std::string> settingNames;
};

// Phases 1 and 3 hold the machine until their waiting process ends, phases 2 and 4 do not. So
// finishing Menu1 alone gives Active, and finishing Menu3 gives Left, with the new state still to
// come in the next update.
TEST_F(VromiStateMachineTest, ATransitionRunsEachPhasesWaitingProcessesOnce) {
    game::VromiStatePrefab* menu =
        AddState("Menu", {{1, true}, {2, true}, {3, true}, {4, true}});
    menu->enterActions.actions = {"menu-enter"};
    menu->enteredActions.actions = {"menu-entered"};
    menu->exitActions.actions = {"menu-exit"};
    // Shop has no probes, so its phases have nothing to wait for and both its lists are sent.
    game::VromiStatePrefab* shop = AddState("Shop");
    shop->enterActions.actions = {"shop-enter"};
    shop->enteredActions.actions = {"shop-entered"};
    auto* machine = AddMachine<game::VromiStateMachine>("Menu");
    std::vector<int> finished;
    auto listen = [&] { menu->sequencer.add_Finished([&](int phase) { finished.push_back(phase); }); };

    Step(1);  // start: the first transition begins at Left and enters at once
    ASSERT_EQ(machine->get_CurrentState(), menu);
    EXPECT_EQ(machine->get_Phase(), Phase::EnterSecond) << "enter phase 1 waits";
    listen();
    Probe(menu, "Menu1")->Finish();
    EXPECT_EQ(machine->get_Phase(), Phase::Active) << "phase 2 runs without holding the machine";
    Probe(menu, "Menu2")->Finish();
    EXPECT_EQ(machine->get_Phase(), Phase::Active);

    EXPECT_TRUE(machine->HandleAction("Shop", nullptr, {}));
    EXPECT_EQ(machine->get_Phase(), Phase::Leaving) << "exit phase 3 waits";
    Probe(menu, "Menu3")->Finish();
    EXPECT_EQ(machine->get_Phase(), Phase::Left);
    // Phase 4 is absent because it starts only in the next Step.
    EXPECT_EQ(finished, (std::vector<int>{1, 2, 3}));

    Step(1);  // the next update runs phase 4 and completes
    EXPECT_EQ(machine->get_CurrentState(), shop);
    EXPECT_EQ(machine->get_Phase(), Phase::Active);
    EXPECT_EQ(menu->get_Instance(), nullptr) << "the replaced state's content is gone";
    // Menu4 begins but has no finish line: it is a waiting process, and the content goes away
    // without anyone finishing it.
    EXPECT_EQ(ProcessProbe::Journal(),
              (std::vector<std::string>{"Menu1 begin 1", "Menu1 finish", "Menu2 begin 2", "Menu2 finish",
                                        "Menu3 begin 3", "Menu3 finish", "Menu4 begin 4"}));
    // Lists of waited phases 2 and 3 are not sent; phase 1's is sent at once.
    EXPECT_EQ(actions, (std::vector<std::string>{"menu-enter", "shop-enter", "shop-entered"}));
    EXPECT_EQ(changes, (std::vector<std::string>{">Menu", "Menu>Shop"}));
}

// Asking for a state by its alternateName selects the same state but marks the entry as alternate.
// The mark reaches both sides of the transition: Menu's exit process gets it although only Shop
// has the second name.
TEST_F(VromiStateMachineTest, TheAlternateNameRunsBothStatesProcessesInTheirAlternateForm) {
    AddState("Menu", {{3, false}});
    game::VromiStatePrefab* shop = AddState("Shop", {{1, false}});
    shop->alternateName = "ShopFromMission";
    auto* machine = AddMachine<game::VromiStateMachine>("Menu");
    Step(1);
    ProcessProbe::Journal().clear();
    EXPECT_TRUE(machine->HandleAction("ShopFromMission", nullptr, {}));
    Step(2);
    EXPECT_EQ(machine->get_CurrentState(), shop);
    EXPECT_TRUE(machine->stack.Peek()->alternate);
    EXPECT_EQ(ProcessProbe::Journal(), (std::vector<std::string>{"Menu3 alt 3", "Shop1 alt 1"}));
}

// initialState is matched against the object name HomeObject, while stateName holds Home. The two
// names are not interchangeable in prefab data.
TEST_F(VromiStateMachineTest, AMachineMadeFromAPrefabEntersItsInitialState) {
    TempAssets assets;
    assets.Write("Resources/UI/Screens.prefab.json", R"({"objects": [{"id": 1, "name": "Screens",
        "components": [{"id": 2, "type": "VromiStackMachine", "fields": {
            "initialState": "HomeObject", "inputMode": "None", "backAction": "back",
            "closeActions": {"actions": ["closed"]}}}],
        "children": [{"id": 3, "name": "HomeObject", "components": [{"id": 4, "type": "VromiStateEmpty",
            "fields": {"stateName": "Home", "enteredActions": {"actions": ["home-entered"]}}}]}]}]})");
    auto* screens = engine::Object::Instantiate(engine::Resources::Load<GameObject>("UI/Screens"));
    ASSERT_NE(screens, nullptr);
    auto* machine = screens->GetComponent<game::VromiStackMachine>();
    ASSERT_NE(machine, nullptr);
    Step(1);
    ASSERT_NE(machine->get_CurrentState(), nullptr);
    EXPECT_EQ(machine->get_CurrentState()->stateName, "Home");
    // The close list goes out through this explicit call, so "closed" follows "home-entered".
    machine->SendCloseActions();
    EXPECT_EQ(actions, (std::vector<std::string>{"home-entered", "closed"}));
}

// A request with the data already shown is accepted but starts nothing; other data starts a
// transition of the same state. The cases share one machine and depend on their order: the count
// of 1 is the initial entry, the second row brings in first, the third repeats it and stays at 2,
// and the fourth replaces it and gives 3.
TEST_F(VromiStateMachineTest, RequestingTheShownStateAgainNeedsOtherData) {
    AddState("Menu");
    auto* machine = AddMachine<game::VromiStateMachine>("Menu");
    Step(1);
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    struct Case {
        const char* name;
        std::any data;
        std::size_t changesAfter;
    };
    const Case cases[] = {
        {"no data again", std::any(), 1},
        {"new data", std::any(first), 2},
        {"the same object again", std::any(first), 2},
        {"another object", std::any(second), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(machine->HandleAction("Menu", nullptr, c.data));
        Step(2);
        EXPECT_EQ(changes.size(), c.changesAfter);
    }
}

// While C waits in its exit, a second back raises backCount instead of starting another
// transition. Once C is released the machine pops twice, from A B C to A. B is not entered on the
// way; that would show up as "C>B" and "B>A".
TEST_F(VromiStateMachineTest, BackRequestsMadeDuringOneTransitionAccumulate) {
    AddState("A");
    AddState("B");
    AddState("C", {{3, true}});
    auto* machine = AddMachine<game::VromiStackMachine>("A");
    machine->backAction = "back";
    Step(1);
    machine->HandleAction("B", nullptr, {});
    Step(2);
    machine->HandleAction("C", nullptr, {});
    Step(2);
    ASSERT_EQ(StackNames(*machine), (std::vector<std::string>{"A", "B", "C"}));
    changes.clear();

    EXPECT_TRUE(machine->HandleAction("back", nullptr, {}));
    EXPECT_EQ(machine->get_Phase(), Phase::Leaving);
    EXPECT_TRUE(machine->HandleAction("back", nullptr, {}));
    EXPECT_EQ(machine->backCount, 2);
    Step(1);
    EXPECT_EQ(machine->get_Phase(), Phase::Leaving) << "C's exit process still waits";
    // C stays on top of the stack until its exit is done, so Peek still reaches the state to
    // release.
    machine->stack.Peek()->state->sequencer.FinishAll();
    Step(2);
    EXPECT_EQ(StackNames(*machine), std::vector<std::string>{"A"});
    EXPECT_EQ(changes, std::vector<std::string>{"C>A"}) << "two pops, one transition";
}

TEST_F(VromiStateMachineTest, BackFromTheLastEntryReturnsToTheInitialStateIfThereIsOne) {
    struct Case {
        const char* initial;
        std::vector<std::string> after;
    };
    // Popping the only entry leaves nothing to show. With the initial state A, a new entry for A
    // is entered; with none, the stack stays empty.
    for (const Case& c : {Case{"A", {"A"}}, Case{"", {}}}) {
        SCOPED_TRACE(c.initial);
        root = GameObject::Create(std::string("Machine") + c.initial);
        game::VromiStatePrefab* a = AddState("A");
        auto* machine = AddMachine<game::VromiStackMachine>(c.initial);
        machine->backAction = "back";
        // Shown before the machine has had a step. The stack holds A just once afterwards, even
        // when A is also the initial state.
        machine->Show(a, {}, false);
        Step(2);
        ASSERT_EQ(StackNames(*machine), std::vector<std::string>{"A"});
        // The old and the new entry both carry the name A, so only comparing the entries
        // themselves tells whether one was pushed again.
        const auto before = machine->stack.Peek();
        machine->HandleAction("back", nullptr, {});
        Step(2);
        EXPECT_EQ(StackNames(*machine), c.after);
        if (!c.after.empty()) {
            EXPECT_NE(machine->stack.Peek(), before) << "a new entry is pushed";
            EXPECT_NE(a->get_Instance(), nullptr) << "and entered";
        }
    }
}

// From A B C, a request for B drops C instead of adding a second B. Asking for the B on top
// changes nothing until closeOnRepeat is set; then it pops B and uncovers A. Each request is
// followed by steps so that the next one meets a settled machine.
TEST_F(VromiStateMachineTest, ReusingOpenStatesReturnsToThemAndClosesOnRepeatOnlyWhenAsked) {
    AddState("A");
    game::VromiStatePrefab* b = AddState("B");
    AddState("C");
    auto* machine = AddMachine<game::VromiStackMachine>("A");
    machine->reuseOpenStates = true;
    Step(1);
    for (const char* name : {"B", "C"}) {
        machine->HandleAction(name, nullptr, {});
        Step(2);
    }
    machine->HandleAction("B", nullptr, {});
    Step(2);
    EXPECT_EQ(StackNames(*machine), (std::vector<std::string>{"A", "B"})) << "popped back, not pushed";

    machine->HandleAction("B", nullptr, {});
    Step(2);
    EXPECT_EQ(StackNames(*machine), (std::vector<std::string>{"A", "B"}));
    b->closeOnRepeat = true;
    machine->HandleAction("B", nullptr, {});
    Step(2);
    EXPECT_EQ(StackNames(*machine), std::vector<std::string>{"A"});
}

// An action that the shown content accepts goes no further, so B is not pushed although a state
// with that name exists. The call still returns true, because the action was taken.
TEST_F(VromiStateMachineTest, AStackMachineOffersActionsToTheShownContentFirst) {
    game::VromiStatePrefab* a = AddState("A");
    AddState("B");
    a->prefab->AddComponent<ContentActionHandler>()->takes = "B";
    auto* machine = AddMachine<game::VromiStackMachine>("A");
    ContentActionHandler::heard.clear();
    Step(1);
    EXPECT_TRUE(machine->HandleAction("B", nullptr, {}));
    Step(2);
    EXPECT_EQ(StackNames(*machine), std::vector<std::string>{"A"}) << "the content took it";
    EXPECT_EQ(ContentActionHandler::heard, std::vector<std::string>{"B"});
    // Neither the content nor a state takes this one, so the result is false even though the
    // global handler would accept it. It comes after the check of heard because the handler
    // records refusals as well.
    EXPECT_FALSE(machine->HandleAction("nothing", nullptr, {}));
}

// A is loaded three times and reports once per load. The first load takes the pending text, the
// second finds that used up and the entry empty, and the third gets what was stored in the entry
// while B covered it.
TEST_F(VromiStateMachineTest, LoadedContentReceivesItsEntrysDataOrThePendingDataOnce) {
    game::VromiStatePrefab* a = AddState("A");
    a->prefab->AddComponent<DataReceiverProbe>();
    AddState("B");
    auto* machine = AddMachine<game::VromiStackMachine>();
    machine->backAction = "back";
    DataReceiverProbe::received.clear();
    machine->stack.set_PendingData(std::string("pending"));
    machine->Show(a, {}, false);
    Step(2);
    machine->HandleAction("B", nullptr, {});
    Step(2);
    machine->HandleAction("back", nullptr, {});
    Step(2);
    machine->HandleAction("B", nullptr, {});
    Step(2);
    machine->stack.SetDataForState(a, std::string("mine"));
    machine->HandleAction("back", nullptr, {});
    Step(2);
    EXPECT_EQ(DataReceiverProbe::received, (std::vector<std::string>{"pending", "<none>", "mine"}));
}

// C was never pushed, so the search for it removes both B and A, and the machine then enters its
// initial state.
TEST_F(VromiStateMachineTest, PoppingToAStateWithoutEntryEmptiesTheStackIntoTheInitialState) {
    AddState("A");
    AddState("B");
    game::VromiStatePrefab* c = AddState("C");
    auto* machine = AddMachine<game::VromiStackMachine>("A");
    Step(1);
    machine->HandleAction("B", nullptr, {});
    Step(2);
    machine->PopTo(c, false);
    Step(2);
    EXPECT_EQ(StackNames(*machine), std::vector<std::string>{"A"});
    EXPECT_EQ(changes.back(), "B>A");
    EXPECT_TRUE(machine->IsAtInitialState());
}

// The stored text names an object, not a stateName. An empty or absent value falls back to the
// initial state, but a name that matches nothing leaves the machine with no state at all.
TEST_F(VromiStateMachineTest, APersistedStateIsRestoredAtStart) {
    struct Case {
        const char* name;
        std::shared_ptr<const std::any> stored;
        const char* entered;
    };
    const Case cases[] = {
        {"stored", game::VromiPersistentDataCache::Box(std::string("ShopObject")), "ShopObject"},
        {"empty", game::VromiPersistentDataCache::Box(std::string()), "MenuObject"},
        {"absent", nullptr, "MenuObject"},
        {"unknown", game::VromiPersistentDataCache::Box(std::string("Nowhere")), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cache = game::VromiPersistentDataCache::get_Instance();
        // The cache is shared by the cases and keeps what entering a state wrote. The absent case
        // needs this removal, since the case before it leaves MenuObject under the same key.
        cache->Remove("ui.main");
        if (c.stored != nullptr) cache->SetValue("ui.main", c.stored);
        root = GameObject::Create(std::string("Machine-") + c.name);
        AddState("MenuObject")->stateName = "Menu";
        AddState("ShopObject")->stateName = "Shop";
        auto* machine = AddMachine<game::VromiStateMachine>("MenuObject");
        machine->restoreFromData = true;
        machine->dataKey = "ui.main";
        Step(1);
        if (c.entered == nullptr) {
            EXPECT_EQ(machine->get_CurrentState(), nullptr);
            continue;
        }
        ASSERT_NE(machine->get_CurrentState(), nullptr);
        EXPECT_EQ(machine->get_CurrentState()->GetObjectName(), c.entered);
        // Entering a state writes the key as well: with nothing stored beforehand it now holds
        // MenuObject.
        EXPECT_EQ(std::any_cast<std::string>(*cache->GetValue("ui.main")), c.entered);
    }
}

// The action uses the state's name Shop, while the recorded value is its object's name ShopObject,
// the form a restore looks up. Only dataKey is set here, not restoreFromData.
TEST_F(VromiStateMachineTest, EnteringAStateRecordsItsObjectName) {
    AddState("MenuObject")->stateName = "Menu";
    AddState("ShopObject")->stateName = "Shop";
    auto* machine = AddMachine<game::VromiStateMachine>("MenuObject");
    machine->dataKey = "ui.main";
    Step(1);
    machine->HandleAction("Shop", nullptr, {});
    Step(2);
    const auto value = game::VromiPersistentDataCache::get_Instance()->GetValue("ui.main");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(*value), "ShopObject");
}

// Entries lie in rising priority with the highest on top, and a later request goes above its
// equals. Five then Three gives Three below Five, so Five stays shown; Five then OtherFive puts
// OtherFive on top.
TEST_F(VromiStateMachineTest, PopupsAreShownByPriority) {
    struct Case {
        const char* name;
        std::vector<std::string> requests;
        std::vector<std::string> stack;
        std::vector<std::string> afterBack;
    };
    const Case cases[] = {
        {"lower waits below", {"Five", "Three"}, {"Three", "Five"}, {"Three"}},
        {"higher is shown over", {"Three", "Five"}, {"Three", "Five"}, {"Three"}},
        {"equal: newest first", {"Five", "OtherFive"}, {"Five", "OtherFive"}, {"Five"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = GameObject::Create(std::string("Popups-") + c.name);
        AddState("Three", {}, 3);
        AddState("Five", {}, 5);
        AddState("OtherFive", {}, 5);
        auto* machine = AddMachine<game::VromiPopupQueueMachine>();
        machine->backAction = "close";
        for (const std::string& request : c.requests) {
            EXPECT_TRUE(machine->HandleAction(request, nullptr, {}));
            Step(2);
        }
        EXPECT_EQ(StackNames(*machine), c.stack);
        EXPECT_EQ(machine->get_CurrentState()->GetObjectName(), c.stack.back());
        machine->HandleAction("close", nullptr, {});
        Step(2);
        EXPECT_EQ(StackNames(*machine), c.afterBack);
        // The cast holds because AddState creates only VromiStatePrefab states. In the first case
        // Three waited below Five, so closing Five has to bring up its content now.
        EXPECT_NE(static_cast<game::VromiStatePrefab*>(machine->get_CurrentState())->get_Instance(), nullptr);
    }
}

// One's waiting exit holds the machine open while Five is on its way in and a third popup arrives.
// The higher of the two is shown and the lower waits beneath it: if Three arrives, Five still
// wins; if Seven arrives, Five waits.
TEST_F(VromiStateMachineTest, APopupArrivingWhileAScreenClosesIsNeitherDroppedNorShownTwice) {
    struct Case {
        const char* name;
        bool exitFinishedFirst;  // the arrival meets Left rather than Leaving
        const char* arriving;
        std::vector<std::string> stack;
    };
    const Case cases[] = {
        {"leaving, lower arrives", false, "Three", {"One", "Three", "Five"}},
        {"leaving, higher arrives", false, "Seven", {"One", "Five", "Seven"}},
        {"left, lower arrives", true, "Three", {"One", "Three", "Five"}},
        {"left, higher arrives", true, "Seven", {"One", "Five", "Seven"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root = GameObject::Create(std::string("Queue-") + c.name);
        game::VromiStatePrefab* one = AddState("One", {{3, true}}, 1);
        AddState("Three", {}, 3);
        AddState("Five", {}, 5);
        AddState("Seven", {}, 7);
        auto* machine = AddMachine<game::VromiPopupQueueMachine>();
        machine->backAction = "close";
        machine->HandleAction("One", nullptr, {});
        Step(2);
        machine->HandleAction("Five", nullptr, {});
        ASSERT_EQ(machine->get_Phase(), Phase::Leaving);
        if (c.exitFinishedFirst) {
            Probe(one, "One3")->Finish();
            ASSERT_EQ(machine->get_Phase(), Phase::Left);
        }
        EXPECT_TRUE(machine->HandleAction(c.arriving, nullptr, {}));
        // Index 1 is the middle entry, Three or Five depending on the arrival; One lies below it
        // and the winner above.
        EXPECT_TRUE(machine->IsQueued(c.stack[1])) << "the lower of the two waits";
        // Runs in the Left cases too, where One3 has already finished.
        one->sequencer.FinishAll();
        Step(2);
        EXPECT_EQ(StackNames(*machine), c.stack);
        EXPECT_EQ(machine->get_Phase(), Phase::Active);
        EXPECT_EQ(one->get_Instance(), nullptr) << "the covered popup's content is unloaded";

        machine->HandleAction("close", nullptr, {});
        Step(2);
        EXPECT_EQ(StackNames(*machine), std::vector<std::string>(c.stack.begin(), c.stack.end() - 1));
        EXPECT_NE(static_cast<game::VromiStatePrefab*>(machine->get_CurrentState())->get_Instance(), nullptr);
    }
}

// Back closes the popup that is leaving, so One goes and Five stands alone. The root action keeps
// One as the lowest entry and Five still opens above it.
TEST_F(VromiStateMachineTest, ClosingAPopupWhileAnotherIsOnItsWayInKeepsTheArrivingOne) {
    struct Case {
        const char* name;
        const char* action;
    };
    for (const Case& c : {Case{"back", "close"}, Case{"root", "root"}}) {
        SCOPED_TRACE(c.name);
        root = GameObject::Create(std::string("Queue-") + c.name);
        game::VromiStatePrefab* one = AddState("One", {{3, true}}, 1);
        AddState("Five", {}, 5);
        auto* machine = AddMachine<game::VromiPopupQueueMachine>();
        machine->backAction = "close";
        machine->rootAction = "root";
        machine->HandleAction("One", nullptr, {});
        Step(2);
        machine->HandleAction("Five", nullptr, {});
        ASSERT_EQ(machine->get_Phase(), Phase::Leaving);
        EXPECT_TRUE(machine->HandleAction(c.action, nullptr, {}));
        one->sequencer.FinishAll();
        Step(2);
        // Chosen by the case name, so renaming the back case changes what is expected.
        const std::vector<std::string> expected =
            std::string(c.name) == "back" ? std::vector<std::string>{"Five"} : std::vector<std::string>{"One", "Five"};
        EXPECT_EQ(StackNames(*machine), expected);
        EXPECT_NE(static_cast<game::VromiStatePrefab*>(machine->get_CurrentState())->get_Instance(), nullptr);
    }
}

// Both entries belong to one state and differ in their data. The first Close takes the one that is
// not on top; the second finds only the shown entry left and removes that.
TEST_F(VromiStateMachineTest, ClosingAStateShownAndQueuedRemovesOnlyTheQueuedEntry) {
    AddState("Gift", {}, 5);
    auto* machine = AddMachine<game::VromiPopupQueueMachine>();
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    machine->Enqueue("Gift", first);
    Step(2);
    machine->Enqueue("Gift", second);
    Step(2);
    ASSERT_EQ(machine->stack.get_Count(), 2);
    // Both entries read Gift, so the entry itself is kept for comparison instead of its name.
    const auto shown = machine->stack.Peek();
    machine->Close("Gift", false);
    Step(2);
    ASSERT_EQ(machine->stack.get_Count(), 1);
    EXPECT_EQ(machine->stack.Peek(), shown);
    machine->Close("Gift", false);
    Step(2);
    EXPECT_EQ(machine->stack.get_Count(), 0);
    EXPECT_FALSE(machine->IsQueued("Gift"));
}

// The gate is 4 while nothing is shown or a transition runs, and 0 once the state is active.
// allowInputInTransition is read from the leaving state at the time of the call, so setting it in
// mid-transition takes effect without a step.
TEST_F(VromiStateMachineTest, InputIsHeldBackDuringTransitionsUnlessTheStateAllowsIt) {
    game::VromiStatePrefab* a = AddState("A", {{3, true}});
    AddState("B");
    auto* machine = AddMachine<game::VromiStateMachine>("A");
    EXPECT_EQ(machine->GetInputGate(), 4) << "nothing shown";
    Step(1);
    EXPECT_EQ(machine->GetInputGate(), 0);
    machine->HandleAction("B", nullptr, {});
    ASSERT_EQ(machine->get_Phase(), Phase::Leaving);
    EXPECT_EQ(machine->GetInputGate(), 4);
    a->allowInputInTransition = true;
    EXPECT_EQ(machine->GetInputGate(), 0);
}

}  // namespace
