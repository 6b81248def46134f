#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::MonoBehaviour;

struct Quiet : MonoBehaviour {};
struct Updating : MonoBehaviour {
    int updates = 0;
    void Update() override { ++updates; }
};
// Inherits its base's Update and adds LateUpdate.
struct UpdatingLater : Updating {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
// An override this side cannot name counts as one.
class HiddenFixed : public MonoBehaviour {
public:
    int fixedSteps = 0;

private:
    void FixedUpdate() override { ++fixedSteps; }
};
struct Drawing : MonoBehaviour {
    void OnGUI() override {}
    void OnDrawGizmos() override {}
};

[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<UpdatingLater, MonoBehaviour>("Tests.FrameMessages.UpdatingLater");
    return true;
}();

TEST(FrameMessages, AClassGetsTheMessagesItOrABaseOverrides) {
    struct Case {
        std::uint8_t found, expected;
        const char* name;
    };
    const Case cases[] = {
        {MonoBehaviour::FrameMessagesOf<Quiet>(), 0, "none"},
        {MonoBehaviour::FrameMessagesOf<Updating>(), MonoBehaviour::kUpdateMessage, "Update"},
        {MonoBehaviour::FrameMessagesOf<UpdatingLater>(),
         MonoBehaviour::kUpdateMessage | MonoBehaviour::kLateUpdateMessage, "inherited Update, own LateUpdate"},
        {MonoBehaviour::FrameMessagesOf<HiddenFixed>(), MonoBehaviour::kFixedUpdateMessage, "private FixedUpdate"},
        {MonoBehaviour::FrameMessagesOf<Drawing>(), MonoBehaviour::kGuiMessage | MonoBehaviour::kGizmosMessage,
         "GUI and gizmos"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.name;
}

class FrameMessagesTest : public EngineFixture {};

TEST_F(FrameMessagesTest, BehavioursMadeByClassSkipWhatTheyDoNotOverrideAndStillGetTheRest) {
    engine::GameObject* object = engine::GameObject::Create("Behaviours");
    auto* quiet = object->AddComponent<Quiet>();
    auto* hidden = object->AddComponent<HiddenFixed>();
    auto* later = static_cast<UpdatingLater*>(
        object->AddComponent(engine::TypeRegistry::Get<UpdatingLater>()));
    // Made elsewhere: the engine cannot know its class and sends it everything.
    auto* foreign = static_cast<Updating*>(object->AddComponent(std::make_unique<Updating>()));
    EXPECT_FALSE(quiet->ReceivesFrameMessage(MonoBehaviour::kUpdateMessage));
    EXPECT_TRUE(hidden->ReceivesFrameMessage(MonoBehaviour::kFixedUpdateMessage));
    EXPECT_FALSE(hidden->ReceivesFrameMessage(MonoBehaviour::kUpdateMessage));
    EXPECT_TRUE(later->ReceivesFrameMessage(MonoBehaviour::kUpdateMessage));
    EXPECT_TRUE(later->ReceivesFrameMessage(MonoBehaviour::kLateUpdateMessage));
    EXPECT_FALSE(later->ReceivesFrameMessage(MonoBehaviour::kFixedUpdateMessage));
    EXPECT_TRUE(foreign->ReceivesFrameMessage(MonoBehaviour::kLateUpdateMessage));

    StepSeconds(0.5f);
    EXPECT_GT(hidden->fixedSteps, 0);
    EXPECT_EQ(later->updates, 30);
    EXPECT_EQ(later->lates, 30);
    EXPECT_EQ(foreign->updates, 30);
}

// A class whose MonoBehaviour base is not its first one: each message reaches
// the object's own override, through the class's final override.
struct Payload {
    virtual ~Payload() = default;
    int weight = 3;
};
struct SecondBase : Payload, MonoBehaviour {
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back("base Update " + std::to_string(weight)); }
    void LateUpdate() override { log->push_back("base LateUpdate " + std::to_string(weight)); }
};
struct Overriding final : SecondBase {
    void Update() override { log->push_back("own Update " + std::to_string(weight)); }
};
// In its Update, disables one behaviour and destroys another at once.
struct Stopper final : MonoBehaviour {
    MonoBehaviour* disable = nullptr;
    MonoBehaviour* destroy = nullptr;
    void Update() override {
        if (disable != nullptr) disable->set_enabled(false);
        if (destroy != nullptr) engine::Object::DestroyImmediate(destroy);
        disable = destroy = nullptr;
    }
};

// Every pass calls each receiver's own override, before and after the lists are
// rebuilt, and skips those disabled or destroyed earlier in the same pass.
TEST_F(FrameMessagesTest, EachPassCallsEveryReceiversOwnOverrideAndSkipsThoseStoppedEarlierInIt) {
    std::vector<std::string> log;
    auto* stopper = engine::GameObject::Create("Front")->AddComponent<Stopper>();
    engine::GameObject* object = engine::GameObject::Create("Receivers");
    auto* first = object->AddComponent<Overriding>();
    auto* second = object->AddComponent<SecondBase>();
    // Made elsewhere: its class is not known, every message reaches it.
    auto* foreign = static_cast<Overriding*>(object->AddComponent(std::make_unique<Overriding>()));
    auto* doomed = object->AddComponent<Overriding>();
    int weight = 0;
    for (SecondBase* each : {static_cast<SecondBase*>(first), second, static_cast<SecondBase*>(foreign),
                             static_cast<SecondBase*>(doomed)}) {
        each->log = &log;
        each->weight = ++weight;
    }
    Step();  // Start, then the first frame
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"own Update 1", "base Update 2", "own Update 3", "own Update 4",
                                             "base LateUpdate 1", "base LateUpdate 2", "base LateUpdate 3",
                                             "base LateUpdate 4"}));
    stopper->disable = second;
    stopper->destroy = doomed;
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"own Update 1", "own Update 3", "base LateUpdate 1", "base LateUpdate 3"}));
    // The lists were rebuilt after the destruction.
    second->set_enabled(true);
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"own Update 1", "base Update 2", "own Update 3", "base LateUpdate 1",
                                             "base LateUpdate 2", "base LateUpdate 3"}));
}

}  // namespace
