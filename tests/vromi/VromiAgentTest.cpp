/*
 * Checks how numeric order codes travel from the central dispatch through named agencies to
 * agents, and what the different agents do with them. The early tests use agents that only record
 * their codes, to settle who receives an order: by name, by address, by random choice or by
 * joining late. The later ones attach real agents to widgets, actions, lists, timelines and
 * effects and watch the result. Agents are set up on inactive objects, because they join under the
 * names they hold when the object is switched on.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "presentation/EffectPlayback.h"
#include "vromi/VromiAgentEffectSpawner.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "vromi/IVromiActionHandler.h"
#include "presentation/EffectContainer.h"
#include "vromi/VromiAgency.h"
#include "vromi/VromiAgentKinds.h"
#include "vromi/VromiAgentOrderData.h"
#include "vromi/VromiCentralDispatch.h"
#include "vromi/VromiList.h"
#include "vromi/VromiScrollList.h"
#include "vromi/VromiTimeline.h"
#include "engine/Transform.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using game::VromiAgent;
using game::VromiAgentAddress;
using game::VromiCentralDispatch;

// Records every code it is handed.
class CodeAgent : public VromiAgent {
public:
    std::vector<int> codes;
    // Returning true reports the order as handled, whatever its code.
    bool HandleOrder(const game::VromiAgentMessage& message) override {
        codes.push_back(message.code);
        return true;
    }
};

class ActionRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    std::vector<std::string> actions;
    bool HandleAction(const std::string& action, GameObject*, const std::any&) override {
        actions.push_back(action);
        return true;
    }
};

class VromiAgentTest : public EngineFixture {
protected:
    // The object stays inactive while the names are filled in. On an active object the component
    // would be enabled inside AddComponent, before it had an agency or agent name to join with.
    CodeAgent* Join(const std::string& agency, const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        auto* agent = object->AddComponent<CodeAgent>();
        agent->agencyName = agency;
        agent->agentName = name;
        object->SetActive(true);
        return agent;
    }
    static VromiCentralDispatch& Dispatch() { return *VromiCentralDispatch::get_Instance(); }
};

TEST_F(VromiAgentTest, OrdersByNameReachEveryAgentOfThatNameButNeverTheNoOrderCode) {
    CodeAgent* first = Join("hud", "bar");
    CodeAgent* second = Join("hud", "bar");
    CodeAgent* other = Join("hud", "label");
    CodeAgent* elsewhere = Join("menu", "bar");
    // Only the first of these four calls delivers anything. The second carries the no-order code,
    // the third has an empty agent name that matches nobody, and the fourth names an agency that
    // does not exist.
    Dispatch().SendToAgent("hud", "bar", 3, nullptr, {});
    Dispatch().SendToAgent("hud", "bar", VromiCentralDispatch::kNoOrder, nullptr, {});
    Dispatch().SendToAgent("hud", "", 4, nullptr, {});
    Dispatch().SendToAgent("nowhere", "bar", 4, nullptr, {});
    EXPECT_EQ(first->codes, std::vector<int>{3});
    EXPECT_EQ(second->codes, std::vector<int>{3});
    EXPECT_TRUE(other->codes.empty());
    EXPECT_TRUE(elsewhere->codes.empty());

    // An empty agency name in order data means all agencies, so "bar" is reached in both "hud" and
    // "menu". An empty agent name, as in the call above, is no such wildcard.
    game::VromiAgentOrderData everywhere{"", "bar", 6};
    everywhere.Send(nullptr);
    EXPECT_EQ(first->codes.back(), 6);
    EXPECT_EQ(elsewhere->codes, std::vector<int>{6});
}

TEST_F(VromiAgentTest, TheAgencyListenerPicksAllOrOneSeededAgent) {
    std::vector<CodeAgent*> agents = {Join("lights", "a"), Join("lights", "b"), Join("lights", "c")};
    auto* listener = GameObject::Create("Listener")->AddComponent<game::VromiListenerSendAgencyOrder>();
    listener->action = "Flash";
    listener->agencyName = "lights";
    listener->codeSelected = 2;
    // A selection of 1 picks a single agent at random to receive codeSelected; 0, used at the end,
    // gives that code to all of them.
    listener->selection = 1;

    // Returns how many codes each agent got since the last call and clears them, so each round is
    // counted separately.
    const auto picked = [&] {
        std::vector<int> counts;
        for (CodeAgent* agent : agents) {
            counts.push_back(static_cast<int>(agent->codes.size()));
            agent->codes.clear();
        }
        return counts;
    };
    engine::Random::InitState(11);
    EXPECT_TRUE(listener->HandleAction("Flash", nullptr, {}));
    const std::vector<int> once = picked();
    EXPECT_EQ(once[0] + once[1] + once[2], 1);  // one agent, the others get the no-order code
    // Seeding again with the same number restarts the random sequence, which makes the choice
    // repeatable.
    engine::Random::InitState(11);
    listener->HandleAction("Flash", nullptr, {});
    EXPECT_EQ(picked(), once);  // the same seed picks the same agent

    // Until now the agents not picked got nothing. With a real code set for them, each agent
    // receives exactly one code: 2 for the one picked and 7 for the other two.
    listener->codeOthers = 7;
    listener->HandleAction("Flash", nullptr, {});
    int selected = 0;
    int others = 0;
    for (CodeAgent* agent : agents) {
        ASSERT_EQ(agent->codes.size(), 1u);
        selected += agent->codes[0] == 2 ? 1 : 0;
        others += agent->codes[0] == 7 ? 1 : 0;
    }
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(others, 2);
    picked();

    // No agent is left over when all are selected, so the 7 still set in codeOthers is not sent.
    listener->selection = 0;
    listener->HandleAction("Flash", nullptr, {});
    for (CodeAgent* agent : agents) EXPECT_EQ(agent->codes, std::vector<int>{2});
}

TEST_F(VromiAgentTest, AddressedOrdersSplitTheAgency) {
    CodeAgent* a = Join("panel", "a");
    CodeAgent* b = Join("panel", "b");
    CodeAgent* c = Join("panel", "c");
    EXPECT_EQ(VromiAgentAddress("a", "panel").text, "a@panel");
    // The first call covers the whole agency: listed agents get 1 and the rest get 2. The second
    // reaches only the listed agents, so b ends with 2 and 3 while a and c keep their single 1.
    Dispatch().SendByAddresses("panel", {VromiAgentAddress("a"), VromiAgentAddress("c")}, 1, 2, nullptr, {});
    Dispatch().SendToAddresses("panel", {VromiAgentAddress("b")}, 3, nullptr, {});
    EXPECT_EQ(a->codes, std::vector<int>{1});
    EXPECT_EQ(b->codes, (std::vector<int>{2, 3}));
    EXPECT_EQ(c->codes, std::vector<int>{1});
}

TEST_F(VromiAgentTest, TheStoredOrderReachesLateAgentsAndIsRedeliveredOnce) {
    CodeAgent* early = Join("bars", "hp");
    // The agency can be found because an agent has already joined it.
    game::VromiAgency* agency = Dispatch().FindAgency("bars");
    ASSERT_NE(agency, nullptr);
    game::VromiAgentOrder order;
    // The hp agent is matched by name and gets codeMatched. Its recorded 5 is the value of
    // kNoOrder, which SendToAgent would have held back. The ammo agent is not a target, so it gets
    // codeOther, 9.
    order.targetNames = {"hp"};
    order.codeMatched = VromiCentralDispatch::kNoOrder;  // delivered all the same on this path
    order.codeOther = 9;
    agency->Dispatch(order, nullptr);
    EXPECT_EQ(early->codes, std::vector<int>{5});
    CodeAgent* late = Join("bars", "ammo");
    EXPECT_EQ(late->codes, std::vector<int>{9});  // joined while the order is stored

    // Sends the stored order once more, by the same matching, and then lets go of it. That is why
    // the second call changes nothing and an hp agent that joins afterwards receives no code.
    agency->Redeliver(nullptr);
    EXPECT_EQ(early->codes, (std::vector<int>{5, 5}));
    EXPECT_EQ(late->codes, (std::vector<int>{9, 9}));
    agency->Redeliver(nullptr);
    EXPECT_EQ(early->codes.size(), 2u);  // once only
    CodeAgent* later = Join("bars", "hp");
    EXPECT_TRUE(later->codes.empty());
}

TEST_F(VromiAgentTest, EnablersSwitchTheWidgetAndTheContinuousOneHoldsIt) {
    GameObject* object = GameObject::Create("Button");
    object->SetActive(false);
    auto* widget = object->AddComponent<game::VromiWidget>();
    auto* enabler = object->AddComponent<game::VromiAgentEnablerContinuous>();
    enabler->agencyName = "buttons";
    enabler->agentName = "play";
    auto* toucher = object->AddComponent<game::VromiAgentEnabler>();
    toucher->agencyName = "buttons";
    toucher->agentName = "touch";
    // Property 1 makes this enabler switch whether the widget can be touched. The other enabler
    // keeps the default, which switches the widget's active state.
    toucher->targetProperty = 1;
    object->SetActive(true);

    // Code 1 switches off and code 0 switches on. The change is immediate, so no Step is needed
    // before the check.
    Dispatch().SendToAgent("buttons", "play", 1, nullptr, {});
    EXPECT_FALSE(widget->get_Active());
    EXPECT_EQ(enabler->lastOrder, std::optional<bool>(false));
    // Turns the widget on behind the enabler's back. On the next frame the continuous enabler
    // applies its last order again, so only a new order can change the state for good.
    widget->set_Active(true);
    Step();
    EXPECT_FALSE(widget->get_Active());  // held off every frame
    Dispatch().SendToAgent("buttons", "play", 0, nullptr, {});
    EXPECT_TRUE(widget->get_Active());

    Dispatch().SendToAgent("buttons", "touch", 1, nullptr, {});
    EXPECT_FALSE(widget->get_Touchable());
    EXPECT_TRUE(widget->get_Active());
    // Code 3 means nothing to this agent, and false reports it as not handled.
    EXPECT_FALSE(toucher->HandleOrder({3, nullptr, {}}));
}

TEST_F(VromiAgentTest, TheActionAgentSendsItsActionsOnCodeZeroOnly) {
    GameObject* object = GameObject::Create("Sender");
    object->SetActive(false);
    // Sits on the agent's own object and takes what it gets, so the actions sent by the agent end
    // here.
    auto* recorder = object->AddComponent<ActionRecorder>();
    auto* agent = object->AddComponent<game::VromiAgentSendAction>();
    agent->agencyName = "flow";
    agent->agentName = "go";
    agent->actions = {"Open", "", "Close"};
    object->SetActive(true);
    Dispatch().SendToAgent("flow", "go", 1, nullptr, {});
    EXPECT_TRUE(recorder->actions.empty());
    Dispatch().SendToAgent("flow", "go", 0, nullptr, {});
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"Open", "Close"}));
}

// Counts its refreshes.
class CountingList : public game::VromiList {
public:
    int refreshes = 0;
    void Refresh() override { ++refreshes; }
};

TEST_F(VromiAgentTest, TheRedrawAgentRedrawsTheActiveListsBelowIt) {
    GameObject* root = GameObject::Create("Screen");
    root->SetActive(false);
    auto* agent = root->AddComponent<game::VromiAgentRedrawList>();
    agent->agencyName = "screens";
    agent->agentName = "lists";
    auto* own = root->AddComponent<CountingList>();
    GameObject* child = GameObject::Create("Child");
    child->get_transform()->SetParent(root->get_transform(), false);
    auto* below = child->AddComponent<CountingList>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->get_transform()->SetParent(root->get_transform(), false);
    // Switched off by itself, so it stays inactive when the root is switched on later, and its
    // list must be passed over.
    hidden->SetActive(false);
    auto* inactive = hidden->AddComponent<CountingList>();
    root->SetActive(true);
    Dispatch().SendToAgent("screens", "lists", 0, nullptr, {});
    EXPECT_EQ(own->refreshes, 0);  // another code
    Dispatch().SendToAgent("screens", "lists", 4, nullptr, {});
    // Code 4 is the redraw order. The search includes the agent's own object as well as its
    // children.
    EXPECT_EQ(own->refreshes, 1);
    EXPECT_EQ(below->refreshes, 1);
    EXPECT_EQ(inactive->refreshes, 0);
}

// Records the hooks its container and the agent raise.
class NoteConductor : public game::EffectConductor {
public:
    std::vector<std::string> notes;
    void OnEffectHookA() override { notes.emplace_back("play"); }
    void OnEffectHookB() override { notes.emplace_back("second"); }
    void OnEffectHookC() override { notes.emplace_back("stop"); }
};

TEST_F(VromiAgentTest, TheTimelineAgentBringsItsTimelineAndPlaysOrStopsItOnItsCodes) {
    GameObject* object = GameObject::Create("Sequence");
    object->SetActive(false);
    auto* recorder = object->AddComponent<ActionRecorder>();
    auto* agent = object->AddComponent<game::VromiAgentTimeline>();
    // Adding the agent has also added the timeline, so it is fetched here and not created.
    auto* timeline = object->GetComponent<game::VromiTimeline>();
    ASSERT_NE(timeline, nullptr) << "the agent is added with a timeline";
    agent->agencyName = "intro";
    agent->agentName = "steps";
    game::VromiTimelineStep now;
    now.actions = {"First"};
    game::VromiTimelineStep later;
    // The first step has no delay set and runs within the play order itself. This one leaves the
    // timeline waiting for a second, which gives the stop order something to cancel.
    later.delay = 1.0f;
    later.actions = {"Second"};
    timeline->steps = {now, later};
    object->SetActive(true);

    Dispatch().SendToAgent("intro", "steps", 7, nullptr, {});  // no code of the agent
    EXPECT_TRUE(recorder->actions.empty());
    Dispatch().SendToAgent("intro", "steps", agent->codePlay, nullptr, {});
    EXPECT_EQ(recorder->actions, std::vector<std::string>{"First"});
    EXPECT_TRUE(timeline->IsWaiting());
    Dispatch().SendToAgent("intro", "steps", agent->codeStop, nullptr, {});
    EXPECT_FALSE(timeline->IsWaiting());
    // 1.5 seconds is longer than the one-second delay, so a step that had not been cancelled would
    // have run by now.
    StepSeconds(1.5f);
    EXPECT_EQ(recorder->actions, std::vector<std::string>{"First"}) << "the stopped step never runs";

    // Playing after a stop begins again at the first step, hence a second "First" before "Second".
    Dispatch().SendToAgent("intro", "steps", agent->codePlay, nullptr, {});
    StepSeconds(1.5f);
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"First", "First", "Second"}));
}

TEST_F(VromiAgentTest, TheEffectEnablerStartsStopsAndKillsItsEffects) {
    GameObject* effectObject = GameObject::Create("Sparks");
    auto* effect = effectObject->AddComponent<game::EffectContainer>();
    effect->set_TargetObject(GameObject::Create("Glow"));
    effect->SetDestroyObjectOnKill(true);
    auto* conductor = effectObject->AddComponent<NoteConductor>();
    ASSERT_EQ(conductor->FindContainer(), effect);
    GameObject* object = GameObject::Create("Agent");
    object->SetActive(false);
    auto* agent = object->AddComponent<game::VromiAgentEffectEnabler>();
    agent->agencyName = "fx";
    agent->agentName = "sparks";
    agent->effects.emplace_back(effect);
    agent->effects.emplace_back(nullptr);  // skipped
    object->SetActive(true);
    Step();  // the container sets its target up, stopped
    ASSERT_EQ(effect->get_State(), game::EffectState::Stopped);
    // Drops whatever was noted during the set-up, so that the list below holds only what the
    // orders caused.
    conductor->notes.clear();

    Dispatch().SendToAgent("fx", "sparks", 0, nullptr, {});
    EXPECT_EQ(effect->get_State(), game::EffectState::Playing);
    EXPECT_FALSE(agent->screenPoint.has_value());
    Dispatch().SendToAgent("fx", "sparks", 1, nullptr, {});
    EXPECT_EQ(effect->get_State(), game::EffectState::Stopped);
    // Code 3 starts the effect as code 0 does and raises the second hook as well, which gives the
    // closing "play", "second" in the notes.
    Dispatch().SendToAgent("fx", "sparks", 3, nullptr, {});
    EXPECT_EQ(effect->get_State(), game::EffectState::Playing);
    EXPECT_EQ(conductor->notes, (std::vector<std::string>{"play", "stop", "play", "second"}));
    EXPECT_FALSE(agent->HandleOrder({7, nullptr, {}}));

    // The reference turns null once the object is destroyed, where the plain pointer would dangle.
    // After code 2 the effect is dead at once, but its object goes only with the next Step, so the
    // state is read before that.
    engine::Ref<GameObject> effectRef = effectObject;
    Dispatch().SendToAgent("fx", "sparks", 2, nullptr, {});
    EXPECT_TRUE(agent->effects.empty());
    EXPECT_EQ(effect->get_State(), game::EffectState::Dead);
    Step();
    EXPECT_EQ(effectRef.get(), nullptr);
}

TEST_F(VromiAgentTest, TheEffectSpawnerStartsANewEffectPerStartOrderAndKeepsAtMostItsLimit) {
    TempAssets assets;
    engine::Application::SetPlaying(true);
    // The loader's state is static. It is reset before the test and again at the end, so that
    // neither earlier nor later tests share content with this one.
    game::ContentLoader::ResetLoadingMode();
    game::ContentLoader::Reset();
    // A minimal prefab: a container whose target refers by id to its own child object.
    assets.Write("Resources/Effects/Spark.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Spark", "components": [)"
                 R"({"id": 2, "type": "EffectContainer", "fields": {"targetObject": {"ref": 3}}}],)"
                 R"( "children": [{"id": 3, "name": "SparkGlow"}]}]})");
    GameObject* object = GameObject::Create("Spawner");
    object->SetActive(false);
    auto* spawner = object->AddComponent<game::VromiAgentEffectSpawner>();
    spawner->agencyName = "fx";
    spawner->agentName = "burst";
    // The path leaves out the Resources folder and the file endings.
    spawner->effectPrefab = game::ContentPath("Effects/Spark");
    object->SetActive(true);
    Step();

    Dispatch().SendToAgent("fx", "burst", 0, nullptr, {});
    Step(2);
    ASSERT_EQ(spawner->effects.size(), 1u);
    // Held as a reference because the next start order kills this effect and may destroy it. The
    // check further down accepts either outcome, destroyed or dead.
    engine::Ref<game::EffectContainer> first = spawner->effects[0];
    EXPECT_EQ(first->get_transform()->get_parent(), object->get_transform()) << "spawned under the agent";
    EXPECT_EQ(first->get_State(), game::EffectState::Playing);
    // A second start with a limit of one: the first is stopped and killed, the new one plays.
    Dispatch().SendToAgent("fx", "burst", 0, nullptr, {});
    Step(2);
    ASSERT_EQ(spawner->effects.size(), 1u);
    EXPECT_NE(spawner->effects[0].get(), first.get());
    EXPECT_TRUE(first.get() == nullptr || first->get_State() == game::EffectState::Dead);

    // An inactive parent spawns nothing.
    GameObject* parent = GameObject::Create("Hidden");
    parent->SetActive(false);
    spawner->parentOverride = parent;
    // The override replaces the agent's own object as the parent. As it is inactive, it must have
    // no children even after two frames.
    Dispatch().SendToAgent("fx", "burst", 0, nullptr, {});
    Step(2);
    EXPECT_EQ(parent->get_transform()->get_childCount(), 0);
    Dispatch().SendToAgent("fx", "burst", 2, nullptr, {});
    EXPECT_TRUE(spawner->effects.empty());
    // Effects and loaded content are held in static state, so they are released here for the tests
    // that follow.
    game::EffectPlayback::ReleaseAll();
    game::ContentLoader::Reset();
    game::ContentLoader::ResetLoadingMode();
}

}  // namespace
