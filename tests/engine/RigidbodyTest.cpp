/*
 * Checks how a Rigidbody's own state answers its setters and force calls, without stepping the
 * simulation. Instant force modes show in the velocity, lasting ones in the accumulated
 * acceleration and torque. The fixture makes a new body at the origin for each test; the later
 * tests go on to raycasts against moved colliders and to the world's gravity.
 */
#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::Vector3;
using testing_math::Near;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        body = GameObject::Create("Body")->AddComponent<Rigidbody>();
    }

    Rigidbody* body = nullptr;
};

TEST_F(RigidbodyTest, ForceModesScaleByMassAsTheyShould) {
    body->set_mass(2.0f);
    // A push of 4 on a mass of 2: Impulse and Force divide by the mass and give 2, VelocityChange
    // and Acceleration do not and give 4. The first two change the velocity at once, the last two
    // leave it alone and add to the accumulated acceleration.
    const struct {
        ForceMode mode;
        Vector3 velocity;
        Vector3 accumulated;
    } cases[] = {
        {ForceMode::Impulse, {2, 0, 0}, {}},
        {ForceMode::VelocityChange, {4, 0, 0}, {}},
        {ForceMode::Force, {}, {2, 0, 0}},
        {ForceMode::Acceleration, {}, {4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        body->set_velocity(Vector3::zero);
        body->ClearAccumulatedForces();
        // The cases share one body, so it is cleared before each; asleep, it also shows that
        // AddForce wakes it.
        body->Sleep();
        body->AddForce(Vector3(4, 0, 0), c.mode);
        EXPECT_TRUE(Near(body->get_velocity(), c.velocity));
        EXPECT_TRUE(Near(body->get_accumulatedAcceleration(), c.accumulated));
        EXPECT_FALSE(body->IsSleeping());
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreForcesAndStayAsleep) {
    body->set_isKinematic(true);
    body->Sleep();
    body->AddForce(Vector3(0, 10, 0), ForceMode::VelocityChange);
    // On a free body this push at +x would also turn it about z, hence the torque check below.
    body->AddForceAtPosition(Vector3(0, 10, 0), Vector3(1, 0, 0), ForceMode::Impulse);
    EXPECT_TRUE(Near(body->get_velocity(), Vector3::zero));
    EXPECT_TRUE(Near(body->get_accumulatedTorque(), Vector3::zero));
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, AForceOffCentreAlsoTurns) {
    body->AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Force);
    EXPECT_TRUE(Near(body->get_accumulatedAcceleration(), Vector3(0, 0, 1)));
    // (1, 0, 0) x (0, 0, 1) is (0, -1, 0), a turn about -y.
    EXPECT_TRUE(Near(body->get_accumulatedTorque(), Vector3::Cross(Vector3(1, 0, 0), Vector3(0, 0, 1))));
}

TEST_F(RigidbodyTest, SleepStopsTheBodyAndVelocityWakesIt) {
    body->set_velocity(Vector3(1, 2, 3));
    body->set_angularVelocity(Vector3(0, 1, 0));
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_TRUE(Near(body->get_velocity(), Vector3::zero));
    EXPECT_TRUE(Near(body->get_angularVelocity(), Vector3::zero));
    body->set_velocity(Vector3(0, 1, 0));
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    // A negative mass must not be kept, since forces are divided by it.
    body->set_mass(-3.0f);
    EXPECT_GT(body->get_mass(), 0.0f);
}

TEST_F(RigidbodyTest, MovedBodiesCarryTheirCollidersForTheNextQuery) {
    GameObject* part = GameObject::Create("Part");
    part->get_transform()->SetParent(body->get_transform());
    part->get_transform()->set_localPosition(Vector3(0, 0, 5));
    part->AddComponent<engine::SphereCollider>();
    body->MovePosition(Vector3(10, 0, 0));
    // The quarter turn about y takes the child's offset (0, 0, 5) to (5, 0, 0). No step runs
    // before the raycast, so the query itself must see the new pose.
    body->MoveRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(body->get_position(), Vector3(10, 0, 0)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(15, 0, -5), Vector3::forward, hit));  // child now at (15, 0, 0)
    EXPECT_EQ(hit.get_rigidbody(), body);
    EXPECT_TRUE(Near(hit.get_point(), Vector3(15, 0, -0.5f), 1e-4f));
}

TEST_F(RigidbodyTest, GravityIsWorldState) {
    // Holds only if each test starts at default gravity, as this one leaves it changed.
    EXPECT_TRUE(Near(Physics::get_gravity(), Vector3(0, -9.81f, 0)));
    Physics::set_gravity(Vector3(0, -1.62f, 0));
    EXPECT_TRUE(Near(Physics::get_gravity(), Vector3(0, -1.62f, 0)));
}

}  // namespace
