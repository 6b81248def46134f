#include <gtest/gtest.h>

#include <cstdint>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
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

}  // namespace
