/*
 * Tests what asks for content placements: a trigger that follows the state changes of a machine,
 * and a debug page with one button per placement. The trigger sorts states into groups and
 * requests a placement when a group is entered or left. The content client records every request
 * as text, so a test resets it just before the action and compares the recorded list afterwards.
 * One test builds the trigger from scene data, another ties it to a running machine to check when
 * it starts and stops listening.
 */
#include "debug/PlacementTriggers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "debug/DebugMenu.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "platform/ContentPlacementClient.h"
#include "services/ContentPlacementManager.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStackMachine.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachineBase.h"

namespace {

using game::ContentPlacementManager;
using game::PlacementId;

// Awake only registers the instance, so the page under test finds a menu without any further
// set-up.
class ShownMenu : public game::DebugMenu {
public:
    void Awake() override { RegisterInstance(); }
};

class PlacementTriggersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Manager and client are shared by the whole process; both are reset before and after each
        // test so no recorded request carries over.
        ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
    }
    void TearDown() override {
        ContentPlacementManager::Reset();
        platform::ContentPlacementClient::get_Instance().Reset();
        EngineFixture::TearDown();
    }
    // Each state gets an object of its own. The trigger is told about changes by name, so it is
    // stateName that must match the strings passed to OnStateChanged.
    game::VromiStateBase* State(const std::string& name) {
        auto* state = engine::GameObject::Create(name)->AddComponent<game::VromiStateEmpty>();
        state->stateName = name;
        return state;
    }
    // The list is returned by value, so a later reset of the client does not alter a result
    // already taken.
    static std::vector<std::string> Requests() { return platform::ContentPlacementClient::get_Instance().get_calls(); }
    static std::string Request(PlacementId id) {
        return std::string("ContentRequest ") + ContentPlacementManager::GetPlacementName(id);
    }
};

TEST_F(PlacementTriggersTest, EnteringAndLeavingAGroupRequestItsPlacements) {
    auto* trigger = engine::GameObject::Create("Trigger")->AddComponent<game::PlacementStateTrigger>();
    // The doubled state must still lead to a single request, and the null entry in the second
    // group has to be skipped.
    trigger->FirstStates = {State("store"), State("store")};
    trigger->SecondStates = {State("map"), State("armory"), nullptr};
    // Leaving a group comes before entering the next. From store to map the first group is left
    // (GameResume) and the second entered (MainMenu), in that order. From map to armory both names
    // are in the second group, so nothing is requested. An empty name stands for no state and
    // belongs to no group.
    struct Case {
        const char* left;
        const char* entered;
        std::vector<PlacementId> requested;
    } cases[] = {
        {"title", "map", {PlacementId::MainMenu}},
        {"map", "armory", {}},
        {"store", "map", {PlacementId::GameResume, PlacementId::MainMenu}},
        {"armory", "title", {PlacementId::StoreOpened}},
        {"", "store", {PlacementId::GameLaunch}},
        {"title", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " -> " + c.entered);
        platform::ContentPlacementClient::get_Instance().Reset();
        trigger->OnStateChanged(c.left, c.entered);
        std::vector<std::string> expected;
        for (PlacementId id : c.requested) expected.push_back(Request(id));
        // Comparing whole lists also checks the order and catches a request made twice.
        EXPECT_EQ(Requests(), expected);
    }

    auto* empty = engine::GameObject::Create("Empty")->AddComponent<game::PlacementStateTrigger>();
    platform::ContentPlacementClient::get_Instance().Reset();
    // All transitions run against one reset, so a single request from any of them would fail the
    // check below.
    for (const Case& c : cases) empty->OnStateChanged(c.left, c.entered);
    EXPECT_TRUE(Requests().empty()) << "no group, no placement";
}

TEST_F(PlacementTriggersTest, SceneDataSetsTheWatchedMachineAndTheThreeGroups) {
    // The refs give component ids, not object ids: 2 is the machine on the object with id 1, and 4
    // and 6 are the states. The null in SecondStates is deliberate.
    const auto roots = engine::SceneBuilder::Build(engine::SceneDocument::Parse(
        R"({"objects": [
              {"id": 1, "name": "Ui", "components": [{"id": 2, "type": "VromiStateMachine"}]},
              {"id": 3, "name": "store", "components": [
                {"id": 4, "type": "VromiStateEmpty", "fields": {"stateName": "store"}}]},
              {"id": 5, "name": "map", "components": [
                {"id": 6, "type": "VromiStateEmpty", "fields": {"stateName": "map"}}]},
              {"id": 7, "name": "Trigger", "components": [
                {"id": 8, "type": "PlacementStateTrigger", "fields": {
                  "StateInstance": {"ref": 2},
                  "FirstStates": [{"ref": 4}],
                  "SecondStates": [{"ref": 6}, null],
                  "ThirdStates": []}}]}]})",
        "placement trigger scene"));
    // Roots come back in document order, which the indexes below rely on: machine, store, map,
    // trigger.
    ASSERT_EQ(roots.size(), 4u);
    const auto* trigger = roots[3]->GetComponent<game::PlacementStateTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->StateInstance.get(), roots[0]->GetComponent<game::VromiStateMachineBase>());
    ASSERT_EQ(trigger->FirstStates.size(), 1u);
    EXPECT_EQ(trigger->FirstStates[0].get(), roots[1]->GetComponent<game::VromiStateBase>());
    ASSERT_EQ(trigger->SecondStates.size(), 2u);
    EXPECT_EQ(trigger->SecondStates[0].get(), roots[2]->GetComponent<game::VromiStateBase>());
    // The null entry keeps its place in the list instead of being dropped, so the size stays 2.
    EXPECT_EQ(trigger->SecondStates[1].get(), nullptr);
    EXPECT_TRUE(trigger->ThirdStates.empty());
}

TEST_F(PlacementTriggersTest, AnEnabledTriggerHearsItsMachineUntilItGoes) {
    // A stack machine starting at Home, with a Store state of the first group.
    engine::GameObject* root = engine::GameObject::Create("Screens");
    // The object is called "StoreObject" while its state is called "Store". The machine is sent to
    // a state by object name, whereas the trigger compares state names.
    const auto addState = [root](const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name + "Object");
        object->get_transform()->SetParent(root->get_transform(), false);
        auto* state = object->AddComponent<game::VromiStateEmpty>();
        state->stateName = name;
        return state;
    };
    game::VromiStateBase* home = addState("Home");
    game::VromiStateBase* store = addState("Store");
    auto* machine = root->AddComponent<game::VromiStackMachine>();
    machine->initialState = "HomeObject";
    // The machine is added after its states and is given two frames to settle in the initial one.
    Step(2);
    ASSERT_EQ(machine->get_CurrentState(), home);

    engine::GameObject* holder = engine::GameObject::Create("Trigger");
    // While the holder is inactive the trigger is not enabled, so its machine and groups can be
    // set first. Activating it afterwards lets it start listening with StateInstance already in
    // place.
    holder->SetActive(false);
    auto* trigger = holder->AddComponent<game::PlacementStateTrigger>();
    trigger->StateInstance = machine;
    trigger->FirstStates = {store};
    holder->SetActive(true);
    platform::ContentPlacementClient::get_Instance().Reset();
    machine->GoToObjectName("StoreObject");
    Step(2);
    ASSERT_EQ(machine->get_CurrentState(), store);
    // Home belongs to no group, so leaving it adds nothing and entering Store is the one request.
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(PlacementId::GameLaunch)}) << "the first group entered";

    // Watching another machine now, the trigger still leaves the first one when it goes.
    trigger->StateInstance = nullptr;
    // StateInstance is null by now, so the trigger cannot use that field to find the machine it
    // has to leave; it must still know the one it began listening to.
    engine::Object::DestroyImmediate(holder);
    platform::ContentPlacementClient::get_Instance().Reset();
    // Leaving Store would make a listening trigger request GameResume, so an empty list proves
    // that it has let go.
    machine->GoToObjectName("HomeObject");
    Step(2);
    EXPECT_EQ(machine->get_CurrentState(), home);
    EXPECT_TRUE(Requests().empty()) << "nothing hears the machine once the trigger is gone";
}

TEST_F(PlacementTriggersTest, ThePageRequestsAnyPlacementByHand) {
    engine::GameObject::Create("Menu")->AddComponent<ShownMenu>();
    game::PlacementDebugPage* owner = game::PlacementDebugPage::get_Instance();
    ASSERT_NE(owner, nullptr);
    owner->get_PageOption().Toggle();
    game::DebugOptionGroup* page = game::DebugMenu::get_Instance()->get_CurrentGroup();
    ASSERT_EQ(page, owner->get_Page());
    ASSERT_EQ(page->get_Count(), 39);
    EXPECT_TRUE(page->sortByName);
    std::set<std::string> names;
    for (int i = 0; i < page->get_Count(); ++i) names.insert(page->GetOption(i).get_Name());
    // In a set, a count of 1 only says that the name is present; a surplus option would show in
    // the total of 39 checked above.
    EXPECT_EQ(names.count(game::PlacementDebugPage::kBackName), 1u);
    for (int value = 0; value < game::PlacementDebugPage::kPlacementCount; ++value)
        EXPECT_EQ(names.count(ContentPlacementManager::GetPlacementName(static_cast<PlacementId>(value))), 1u) << value;
    for (int i = 0; i < page->get_Count(); ++i) {
        // The cast to a reference throws if an option is of another type, which fails the test.
        auto& option = dynamic_cast<game::DebugOptionBool&>(page->GetOption(i));
        // The loop does not stop at the first match, so two options with this name would both fire
        // and leave two requests.
        if (option.get_Name() != ContentPlacementManager::GetPlacementName(PlacementId::Sale)) continue;
        option.Toggle();
        EXPECT_FALSE(option.get_BoolValue());
    }
    EXPECT_EQ(Requests(), std::vector<std::string>{Request(PlacementId::Sale)});
}

}  // namespace
