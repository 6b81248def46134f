#include "presentation/CameraDrift.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {

using engine::Vector3;
using game::CameraDrift;
using testing_math::Near;

class CameraDriftTest : public EngineFixture {
protected:
    engine::Transform* Camera(const Vector3& position) {
        engine::Transform* transform = engine::GameObject::Create("Camera")->get_transform();
        transform->set_position(position);
        return transform;
    }
    // One frame of the engine, then one drift step.
    void Frame(CameraDrift& drift) {
        Step();
        drift.Update();
    }
};

TEST_F(CameraDriftTest, FromRestItAcceleratesTowardItsGoalAndNeverExceedsTheCap) {
    const Vector3 center{2, 1, 3};
    engine::Transform* camera = Camera(center);
    CameraDrift drift(camera, center);
    // The goal lies on the rim, in the view plane (the camera looks along +z).
    EXPECT_NEAR((drift.get_Goal() - center).get_magnitude(), CameraDrift::kRadius, 1e-4f);
    EXPECT_NEAR(drift.get_Goal().z, center.z, 1e-4f);
    const Vector3 towardGoal = Vector3::Normalize(drift.get_Goal() - center);

    Frame(drift);
    const float dt = engine::Time::get_deltaTime();
    EXPECT_TRUE(Near(drift.get_Velocity(), towardGoal * (0.3f * dt), 1e-6f));
    float fastest = 0.0f;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Frame(drift);
        fastest = std::max(fastest, drift.get_Velocity().get_magnitude());
        ASSERT_LE(drift.get_Velocity().get_magnitude(), CameraDrift::kMaxSpeed + 1e-6f);
    }
    EXPECT_NEAR(fastest, CameraDrift::kMaxSpeed, 1e-3f);
}

TEST_F(CameraDriftTest, ANewGoalOnlyWhenTheRimIsCrossedOutward) {
    const Vector3 center{0, 0, 0};
    // Goals are drawn at random, and from some of them a camera that starts outside circles its goal just
    // beyond the rim: a fixed seed keeps the path the same whatever ran before.
    engine::Random::InitState(1);
    // Starts outside the disc, but far along the view axis, which does not count.
    engine::Transform* camera = Camera({0, 0, 40});
    CameraDrift alongAxis(camera, center);
    const Vector3 firstGoal = alongAxis.get_Goal();
    Frame(alongAxis);
    EXPECT_TRUE(Near(alongAxis.get_Goal(), firstGoal, 0.0f));

    // Outside the disc sideways: no new goal while it comes back inside...
    camera->set_position({3, 0, 0});
    CameraDrift outside(camera, center);
    const Vector3 goal = outside.get_Goal();
    int frames = 0;
    while (Vector3::ProjectOnPlane(camera->get_position(), Vector3::forward).get_magnitude() >= CameraDrift::kRadius &&
           frames < 60 * 120) {
        Frame(outside);
        ++frames;
        ASSERT_TRUE(Near(outside.get_Goal(), goal, 0.0f)) << "frame " << frames;
    }
    ASSERT_LT(frames, 60 * 120);
    // ...and a new one, on the other side, once it crosses the rim outward again.
    bool picked = false;
    for (int frame = 0; frame < 60 * 60 && !picked; ++frame) {
        Frame(outside);
        picked = !(outside.get_Goal() == goal);
    }
    EXPECT_TRUE(picked);
    EXPECT_LE(Vector3::Dot(outside.get_Goal() - center, goal - center), 0.0f);
}

TEST(FramingPlane, TheMidpointLiesHalfwayAndThePlanePassesThroughTheFirstPoint) {
    const game::FramingPlane edge({0, 0, 2}, {1, 0, 5}, {3, 0, 5});
    EXPECT_TRUE(Near(edge.Midpoint(), {2, 0, 5}, 1e-6f));
    EXPECT_NEAR(edge.get_Plane().GetDistanceToPoint({1, 7, 5}), 0.0f, 1e-5f);
    EXPECT_TRUE(Near(edge.get_Plane().get_normal(), {0, 0, 1}, 1e-6f));
}

}  // namespace
