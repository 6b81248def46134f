#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using game::VromiTransitionTweener;

class VromiTransitionTweenerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*,
                                                            const std::any&) {
            actions.push_back(action);
            return true;
        });
        tweener = engine::GameObject::Create("Panel")->AddComponent<VromiTransitionTweener>();
        tweener->transition1.duration = 0.5f;
        tweener->transition1.states[1].position = engine::Vector3(0.0f, 4.0f, 0.0f);
        tweener->actionAtState1 = "shown";
        tweener->actionAtState0 = "hidden";
        tweener->finished.Add([this](int state) { reached.push_back(state); });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }

    VromiTransitionTweener* tweener = nullptr;
    std::vector<std::string> actions;
    std::vector<int> reached;
};

TEST_F(VromiTransitionTweenerTest, TriggerModesTurnDirectionsIntoTransitions) {
    struct Case {
        int mode;
        int direction;
        int kind;
        bool forward;
    };
    const Case cases[] = {
        {0, 1, 1, true}, {0, 0, 0, true}, {1, 1, 0, true}, {1, 0, 1, true}, {2, 1, 1, true},
        {2, 0, 1, false}, {3, 1, 1, true}, {3, 0, 2, true}, {4, 1, 0, true}, {2, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.direction));
        tweener->triggerMode = c.mode;
        const auto reaction = tweener->GetReaction(c.direction);
        EXPECT_EQ(reaction.kind, c.kind);
        EXPECT_EQ(reaction.forward, c.forward);
    }
}

TEST_F(VromiTransitionTweenerTest, AShowThenAToggleRunBetweenTheTwoPosesWithEventsAndActions) {
    ASSERT_TRUE(tweener->PlayForward());
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    EXPECT_EQ(tweener->get_TargetState(), 1);
    StepSeconds(0.6f);
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 4.0f);

    ASSERT_TRUE(tweener->Toggle());
    tweener->JumpToEnd();
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f);
    EXPECT_EQ(reached, (std::vector<int>{1, 0}));
    EXPECT_EQ(actions, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(VromiTransitionTweenerTest, ARequestWithoutTransitionOnlyRecordsTheDirection) {
    tweener->triggerMode = 0;
    EXPECT_FALSE(tweener->PlayBackward());
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    tweener->triggerMode = 1;
    EXPECT_FALSE(tweener->PlayForward());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_TRUE(reached.empty());
}

}  // namespace
