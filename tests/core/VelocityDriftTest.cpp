#include "core/VelocityDrift.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::VelocityDrift;

class VelocityDriftTest : public EngineFixture {
protected:
    VelocityDrift* MakeDrift(const Vector3& velocity, float hold, float fade) {
        GameObject* object = GameObject::Create("Puff");
        object->get_transform()->set_position(Vector3(1.0f, 0.0f, 0.0f));
        auto* drift = object->AddComponent<VelocityDrift>();
        drift->velocity = velocity;
        drift->holdTime = hold;
        drift->fadeTime = fade;
        return drift;
    }
};

TEST_F(VelocityDriftTest, FullSpeedForTheHoldThenFadingToRest) {
    GetEngine().set_frameStep(0.1f);
    VelocityDrift* drift = MakeDrift(Vector3(0.0f, 0.0f, 4.0f), 0.2f, 2.0f);
    Step(3);
    EXPECT_EQ(drift->get_transform()->get_position(), Vector3(1.0f, 0.0f, 0.0f)) << "nothing before Begin";
    drift->Begin();
    Step(2);
    EXPECT_NEAR(drift->get_transform()->get_position().z, 0.8f, 1e-4f);
    EXPECT_FLOAT_EQ(drift->get_CurrentSpeed(), 4.0f);
    Step(10);  // half the fade
    EXPECT_NEAR(drift->get_CurrentSpeed(), 2.0f, 1e-4f);
    EXPECT_NEAR(drift->get_transform()->get_position().z, 0.8f + 3.0f, 1e-3f);
    Step(15);
    EXPECT_FALSE(drift->get_IsMoving());
    EXPECT_NEAR(drift->get_transform()->get_position().z, 0.8f + 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(drift->get_transform()->get_position().x, 1.0f);
}

TEST_F(VelocityDriftTest, NoVelocityOrNoFadeTime) {
    GetEngine().set_frameStep(0.1f);
    VelocityDrift* still = MakeDrift(Vector3::zero, 0.2f, 2.0f);
    VelocityDrift* abrupt = MakeDrift(Vector3(2.0f, 0.0f, 0.0f), 0.2f, 0.0f);
    still->Begin();
    abrupt->Begin();
    Step(5);
    EXPECT_FALSE(still->get_IsMoving());
    EXPECT_EQ(still->get_transform()->get_position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(abrupt->get_IsMoving());
    // the hold at full speed, then half the last frame's speed
    EXPECT_NEAR(abrupt->get_transform()->get_position().x, 1.0f + 0.4f + 0.1f, 1e-4f);
}

}  // namespace
