#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "core/InputEvent.h"
#include "core/InputManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "screens/DragLookInput.h"
#include "weapons/ShooterRig.h"

namespace {

using game::DragLookInput;
using game::InputEvent;
namespace Kind = game::InputEventKind;

struct Look {
    float dx;
    float dy;
    bool operator==(const Look&) const = default;
};

// A drag tracker on the scene's input manager, with the shooter rig it turns;
// the rig's gathered aim input is read after each event.
class DragLookInputTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        manager = engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        rigObject->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<game::ShooterRig>();
        ASSERT_EQ(game::ShooterRig::get_Instance(), rig);
        input = engine::GameObject::Create("Hud")->AddComponent<DragLookInput>();
    }

    // The manager's two stages: every event is filtered; one no target took is raised.
    void Feed(int kind, int id, float x, float y, bool taken = false) {
        const InputEvent event(kind, id, x, y);
        const engine::Vector2 before = rig->get_PendingAimInput();
        (void)manager->FilterEvent(event);
        if (!taken) manager->RaiseUnhandled(event);
        // The rig gathers the delta as yaw -= dx and pitch += dy.
        const engine::Vector2 after = rig->get_PendingAimInput();
        if (after.x != before.x || after.y != before.y) looks.push_back({before.x - after.x, after.y - before.y});
    }

    game::InputManager* manager = nullptr;
    game::ShooterRig* rig = nullptr;
    DragLookInput* input = nullptr;
    std::vector<Look> looks;
};

TEST_F(DragLookInputTest, TheTrackedFingerTurnsByPreviousMinusCurrentAndOthersAreIgnored) {
    Feed(Kind::Down, 3, 100, 100);
    EXPECT_EQ(input->get_TouchId(), 3);
    Feed(Kind::Moved, 3, 110, 95);
    Feed(Kind::Down, 5, 400, 400);   // a second finger
    Feed(Kind::Moved, 5, 420, 420);
    Feed(Kind::Moved, 3, 110, 95);   // no movement: nothing
    Feed(Kind::Moved, 3, 100, 105);
    EXPECT_EQ(looks, (std::vector<Look>{{-10, 5}, {10, -10}}));

    Feed(Kind::Up, 3, 100, 105);
    EXPECT_EQ(input->get_TouchId(), -1);
    Feed(Kind::Moved, 5, 430, 420);  // the other finger now starts a fresh drag
    EXPECT_EQ(input->get_TouchId(), 5);
    Feed(Kind::Moved, 5, 440, 420);
    EXPECT_EQ(looks.back(), (Look{-10, 0}));
    EXPECT_EQ(looks.size(), 3u);
}

TEST_F(DragLookInputTest, ATouchATargetTookStartsNothingAndADisabledTrackerHearsNothing) {
    Feed(Kind::Down, 1, 10, 10, true);  // on a button
    Feed(Kind::Moved, 1, 20, 10, true);
    EXPECT_EQ(input->get_TouchId(), -1);
    EXPECT_TRUE(looks.empty());

    input->set_enabled(false);
    Feed(Kind::Down, 2, 10, 10);
    Feed(Kind::Moved, 2, 20, 10);
    EXPECT_EQ(input->get_TouchId(), -1);
    input->set_enabled(true);
    Feed(Kind::Down, 2, 10, 10);
    Feed(Kind::Moved, 2, 20, 10);
    EXPECT_EQ(looks, (std::vector<Look>{{-10, 0}}));
}

}  // namespace
