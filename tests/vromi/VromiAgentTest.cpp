#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiAgency.h"
#include "vromi/VromiAgentKinds.h"
#include "vromi/VromiAgentOrderData.h"
#include "vromi/VromiCentralDispatch.h"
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
    Dispatch().SendToAgent("hud", "bar", 3, nullptr, {});
    Dispatch().SendToAgent("hud", "bar", VromiCentralDispatch::kNoOrder, nullptr, {});
    Dispatch().SendToAgent("hud", "", 4, nullptr, {});
    Dispatch().SendToAgent("nowhere", "bar", 4, nullptr, {});
    EXPECT_EQ(first->codes, std::vector<int>{3});
    EXPECT_EQ(second->codes, std::vector<int>{3});
    EXPECT_TRUE(other->codes.empty());
    EXPECT_TRUE(elsewhere->codes.empty());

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
    listener->selection = 1;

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
    engine::Random::InitState(11);
    listener->HandleAction("Flash", nullptr, {});
    EXPECT_EQ(picked(), once);  // the same seed picks the same agent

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

    listener->selection = 0;
    listener->HandleAction("Flash", nullptr, {});
    for (CodeAgent* agent : agents) EXPECT_EQ(agent->codes, std::vector<int>{2});
}

TEST_F(VromiAgentTest, AddressedOrdersSplitTheAgency) {
    CodeAgent* a = Join("panel", "a");
    CodeAgent* b = Join("panel", "b");
    CodeAgent* c = Join("panel", "c");
    EXPECT_EQ(VromiAgentAddress("a", "panel").text, "a@panel");
    Dispatch().SendByAddresses("panel", {VromiAgentAddress("a"), VromiAgentAddress("c")}, 1, 2, nullptr, {});
    Dispatch().SendToAddresses("panel", {VromiAgentAddress("b")}, 3, nullptr, {});
    EXPECT_EQ(a->codes, std::vector<int>{1});
    EXPECT_EQ(b->codes, (std::vector<int>{2, 3}));
    EXPECT_EQ(c->codes, std::vector<int>{1});
}

TEST_F(VromiAgentTest, TheStoredOrderReachesLateAgentsAndIsRedeliveredOnce) {
    CodeAgent* early = Join("bars", "hp");
    game::VromiAgency* agency = Dispatch().FindAgency("bars");
    ASSERT_NE(agency, nullptr);
    game::VromiAgentOrder order;
    order.targetNames = {"hp"};
    order.codeMatched = VromiCentralDispatch::kNoOrder;  // delivered all the same on this path
    order.codeOther = 9;
    agency->Dispatch(order, nullptr);
    EXPECT_EQ(early->codes, std::vector<int>{5});
    CodeAgent* late = Join("bars", "ammo");
    EXPECT_EQ(late->codes, std::vector<int>{9});  // joined while the order is stored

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
    toucher->targetProperty = 1;
    object->SetActive(true);

    Dispatch().SendToAgent("buttons", "play", 1, nullptr, {});
    EXPECT_FALSE(widget->get_Active());
    EXPECT_EQ(enabler->lastOrder, std::optional<bool>(false));
    widget->set_Active(true);
    Step();
    EXPECT_FALSE(widget->get_Active());  // held off every frame
    Dispatch().SendToAgent("buttons", "play", 0, nullptr, {});
    EXPECT_TRUE(widget->get_Active());

    Dispatch().SendToAgent("buttons", "touch", 1, nullptr, {});
    EXPECT_FALSE(widget->get_Touchable());
    EXPECT_TRUE(widget->get_Active());
    EXPECT_FALSE(toucher->HandleOrder({3, nullptr, {}}));
}

TEST_F(VromiAgentTest, TheActionAgentSendsItsActionsOnCodeZeroOnly) {
    GameObject* object = GameObject::Create("Sender");
    object->SetActive(false);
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

}  // namespace
