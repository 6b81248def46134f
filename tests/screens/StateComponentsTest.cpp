/*
 * Tests how state content steers actions: which router may answer, when a state may make its
 * reflected call, and when a content change sends a route's action. States are entered and pushed
 * onto machine stacks by hand, with startOnStart off, so each test decides what a machine shows.
 * Sent actions reach a global handler that records their names in `sent`, while reflected calls
 * land in MessageRecorder's log. The handler, popup stack, exclusive state and router instances
 * are shared between tests, so TearDown clears them.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MessageRecorder.h"
#include "core/CallbackComponent.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "screens/ContentSpawnState.h"
#include "screens/PopupStack.h"
#include "screens/StateActionRouter.h"
#include "screens/StateChangeActionSender.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateMachine.h"
#include "vromi/VromiStateStack.h"

namespace {

using game::ContentSpawnState;

// A state showing a given object as its content.
class FixedContentState : public game::VromiStateBase {
public:
    // Reports the content at once, within the call. The check matters because calling an empty
    // callback would throw if it is a std::function.
    void Load(LoadedCallback onLoaded) override {
        if (onLoaded) onLoaded(content);
    }
    // Leaves `content` alone, as the test that set it decides when it changes.
    void Unload() override {}
    // Reads the field on each call, so a test can switch the shown content between two updates.
    [[nodiscard]] engine::GameObject* get_ContentObject() const override { return content; }
    // Null until a test sets it, which stands for a state that shows nothing.
    engine::GameObject* content = nullptr;
};
using game::StateActionRouter;

class StateComponentsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MessageRecorder::ClearLog();
        // Returning true marks every action as handled. The lambda captures this fixture, so
        // TearDown has to remove it before the fixture is destroyed.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*, const std::any&) {
            sent.push_back(action);
            return true;
        });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        game::PopupStack::ClearInstance();
        ContentSpawnState::set_ExclusiveState(nullptr);
        StateActionRouter::ResetInstances();
        EngineFixture::TearDown();
    }
    // A state whose content prefab holds a route for `action` sending `sent`.
    ContentSpawnState* MakeState(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        // Stays inactive until contentPrefab is set, so the component never wakes without it. The
        // state is returned not yet entered.
        object->SetActive(false);
        auto* state = object->AddComponent<ContentSpawnState>();
        engine::GameObject* prefab = engine::GameObject::Create(std::string(name) + "Content");
        state->contentPrefab = prefab;
        object->SetActive(true);
        return state;
    }
    // A router over a machine showing the state's content, with a route under it.
    StateActionRouter* MakeRouter(ContentSpawnState* state, bool priority, const char* sendAction) {
        // Builds the whole chain a router needs: a machine, an entered state on its stack, a route
        // under that state's content, and the router that ties them together. A "Tap" then sends
        // `sendAction`.
        auto* machine = engine::GameObject::Create("Machine")->AddComponent<game::VromiStateMachine>();
        machine->startOnStart = false;
        // Enter comes first because it returns the spawned content, which the route is parented to
        // below.
        engine::GameObject* content = state->Enter();
        machine->stack.Push(std::make_shared<game::VromiStateEntry>(state, 0, std::any(), false));
        auto* route = engine::GameObject::Create("Route")->AddComponent<game::StateActionRoute>();
        // The route's place under the content links it to what the machine is showing.
        route->get_transform()->SetParent(content->get_transform());
        route->actionName = "Tap";
        route->sendAction = sendAction;
        auto* router = engine::GameObject::Create("Router")->AddComponent<StateActionRouter>();
        router->priority = priority;
        router->stateMachine = machine;
        router->routes = {route};
        return router;
    }

    std::vector<std::string> sent;
};

// A priority router silences the plain one only while its own content shows. "Tap" on the plain
// router is handled, then refused once the popup's router is up, then handled again after the
// popup state exits.
TEST_F(StateComponentsTest, AShowingPriorityRouterBlocksTheOthers) {
    StateActionRouter* plain = MakeRouter(MakeState("Plain"), false, "PlainTapped");
    EXPECT_TRUE(plain->HandleAction("Tap", nullptr, {}));
    // An action with no matching route is refused and sends nothing, as the single entry in `sent`
    // confirms.
    EXPECT_FALSE(plain->HandleAction("Other", nullptr, {}));
    EXPECT_EQ(sent, std::vector<std::string>{"PlainTapped"});

    ContentSpawnState* popupState = MakeState("Popup");
    StateActionRouter* priority = MakeRouter(popupState, true, "PopupTapped");
    sent.clear();
    EXPECT_FALSE(plain->HandleAction("Tap", nullptr, {})) << "the priority router shows its content";
    EXPECT_TRUE(priority->HandleAction("Tap", nullptr, {}));
    EXPECT_EQ(sent, std::vector<std::string>{"PopupTapped"});

    // Exits the state without popping its entry from the machine's stack, so it is the missing
    // content that ends the blocking.
    popupState->Exit();
    sent.clear();
    EXPECT_TRUE(plain->HandleAction("Tap", nullptr, {})) << "its content gone, the priority router blocks nothing";
    EXPECT_EQ(sent, std::vector<std::string>{"PlainTapped"});
}

// Calls OnCallback under each condition and follows the ping count: 0 before entering, 1 once
// entered, still 1 under a popup or another exclusive state, 2 when both are gone, and still 2
// after the exit.
TEST_F(StateComponentsTest, TheReflectedCallRunsOnlyWhileEnteredAndNothingBlocks) {
    ContentSpawnState* state = MakeState("Caller");
    auto* recorder = engine::GameObject::Create("Target")->AddComponent<MessageRecorder>();
    state->target = recorder;
    state->methodName = "Ping";
    // Counts entries in the recorder's shared log, which SetUp cleared, so the count starts at 0.
    const auto pings = [] { return MessageRecorder::Entries("Ping").size(); };

    state->OnCallback();
    EXPECT_EQ(pings(), 0u) << "not entered";
    ASSERT_NE(state->Enter(), nullptr);
    state->OnCallback();
    EXPECT_EQ(pings(), 1u);
    EXPECT_EQ(ContentSpawnState::get_InvokingState(), nullptr) << "set only during the call";

    game::PopupStack::get_Instance().Push("Hello", game::PopupKind::Single);
    state->OnCallback();
    EXPECT_EQ(pings(), 1u) << "a popup shows";
    // Removes the popup, so that the next refusal can come only from the exclusive state.
    game::PopupStack::ClearInstance();

    ContentSpawnState* other = MakeState("Exclusive");
    // Set before Enter, so the state is already exclusive when it is entered.
    other->exclusive = true;
    (void)other->Enter();
    state->OnCallback();
    EXPECT_EQ(pings(), 1u) << "another exclusive state is entered";
    other->Exit();
    state->OnCallback();
    EXPECT_EQ(pings(), 2u);

    engine::GameObject* content = state->get_ContentObject();
    // The Ref does not keep the object alive; it reads null once the object is destroyed, where
    // the raw pointer would dangle.
    const engine::Ref<engine::GameObject> held(content);
    state->Exit();
    EXPECT_EQ(held.get(), nullptr) << "the content goes at once";
    state->OnCallback();
    EXPECT_EQ(pings(), 2u);
}

// The second call must stay silent as well as harmless: two callbacks, one error in the log.
TEST_F(StateComponentsTest, ATargetWithoutTheMethodIsLoggedOnceAndNothingIsCalled) {
    ContentSpawnState* state = MakeState("Caller");
    state->target = engine::GameObject::Create("Target")->AddComponent<MessageRecorder>();
    state->methodName = "NoSuchMethod";
    (void)state->Enter();
    // Starts capturing after the state is entered, so the count covers the two callbacks alone.
    LogCapture log;
    state->OnCallback();
    state->OnCallback();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_TRUE(MessageRecorder::Entries("NoSuchMethod").empty());
}

TEST_F(StateComponentsTest, TheObjectsCallbackComponentDrivesTheCall) {
    engine::GameObject* object = engine::GameObject::Create("Driven");
    // Both components are added before activation, so the state can find the callback component on
    // its own object when it wakes.
    object->SetActive(false);
    auto* callbacks = object->AddComponent<game::CallbackComponent>();
    auto* state = object->AddComponent<ContentSpawnState>();
    object->SetActive(true);
    state->target = engine::GameObject::Create("Target")->AddComponent<MessageRecorder>();
    state->methodName = "Ping";
    (void)state->Enter();
    // Called by hand in place of a GUI pass; the single ping shows that the state is hooked up to
    // this component.
    callbacks->OnGUI();
    EXPECT_EQ(MessageRecorder::Entries("Ping").size(), 1u);
}

// Follows two machines. When the sender's own machine shows another route, the linked route's
// action goes out and the other route is held as pending. The pending route's action goes out only
// when the watched machine shows a route too.
TEST_F(StateComponentsTest, AContentChangeSendsTheLinkedActionAndTheWaitingRouteAfterTheWatchedRoute) {
    const auto route = [](const char* name, const char* action) {
        auto* made = engine::GameObject::Create(name)->AddComponent<game::StateActionRoute>();
        made->sendAction = action;
        return made;
    };
    game::StateActionRoute* linked = route("Linked", "LinkedShown");
    game::StateActionRoute* other = route("Other", "OtherDone");
    // Its action must never be sent: this route only signals that the watched machine has one
    // showing.
    game::StateActionRoute* watchedRoute = route("WatchedRoute", "Unused");

    engine::GameObject* senderObject = engine::GameObject::Create("Sender");
    // Being a child of the linked route is what ties the sender to it; no field names that route.
    senderObject->get_transform()->SetParent(linked->get_transform());
    // Held inactive so that watchedMachine is set before the sender wakes.
    senderObject->SetActive(false);
    auto* ownMachine = senderObject->AddComponent<game::VromiStateMachine>();
    ownMachine->startOnStart = false;
    auto* sender = senderObject->AddComponent<game::StateChangeActionSender>();
    auto* watched = engine::GameObject::Create("Watched")->AddComponent<game::VromiStateMachine>();
    watched->startOnStart = false;
    sender->watchedMachine = watched;
    senderObject->SetActive(true);

    auto* ownState = engine::GameObject::Create("OwnState")->AddComponent<FixedContentState>();
    auto* watchedState = engine::GameObject::Create("WatchedState")->AddComponent<FixedContentState>();
    // Both states start with null content, so neither machine shows a route before the first
    // change below.
    ownMachine->stack.Push(std::make_shared<game::VromiStateEntry>(ownState, 0, std::any(), false));
    watched->stack.Push(std::make_shared<game::VromiStateEntry>(watchedState, 0, std::any(), false));

    ownState->content = other->get_gameObject();
    sender->Update();
    // The repeated update sees unchanged content and must not send "LinkedShown" again.
    sender->Update();
    EXPECT_EQ(sent, std::vector<std::string>{"LinkedShown"}) << "once, while a route waits";
    EXPECT_EQ(sender->get_PendingRoute(), other);

    // Going back to the linked route neither sends its action again nor drops the pending one.
    ownState->content = linked->get_gameObject();
    sender->Update();
    EXPECT_EQ(sent.size(), 1u) << "the watched machine shows no route yet";
    watchedState->content = watchedRoute->get_gameObject();
    sender->Update();
    // "OtherDone" comes from the pending route, which is cleared once its action is sent.
    EXPECT_EQ(sent, (std::vector<std::string>{"LinkedShown", "OtherDone"}));
    EXPECT_EQ(sender->get_PendingRoute(), nullptr);
}

}  // namespace
