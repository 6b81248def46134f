/*
 * Checks 2D body movement by stepping the simulation and reading the transforms back. The Body
 * helper builds each body without gravity, so a test sees just the forces it sets up itself.
 * Positions are compared with a tolerance where the solver decides them, and exactly where the
 * simulation must leave them alone.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/CircleCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/SpringJoint2D.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace {

using engine::Vector3;

class Physics2DTest : public EngineFixture {
protected:
    // Makes an object with a body at the position. A radius of zero or less adds no collider,
    // which gives a body that cannot be bumped.
    engine::Rigidbody2D* Body(const char* name, Vector3 position, float radius, bool kinematic = false) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->set_position(position);
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->set_gravityScale(0.0f);
        body->set_isKinematic(kinematic);
        if (radius > 0.0f) object->AddComponent<engine::CircleCollider2D>()->set_radius(radius);
        return body;
    }
};

TEST_F(Physics2DTest, ASpringPullsADynamicBodyToItsRestLengthAndKeepsItsDepth) {
    engine::Rigidbody2D* anchor = Body("Anchor", {0, 0, 0}, 0.0f, true);
    // The body starts 300 away with a rest length of 100, so the spring has to pull it in by 200.
    // The z of 7 lies outside the 2D simulation and must come back unchanged.
    engine::Rigidbody2D* body = Body("Body", {300, 0, 7}, 40.0f);
    body->set_drag(2.0f);
    auto* spring = body->get_gameObject()->AddComponent<engine::SpringJoint2D>();
    spring->set_connectedBody(anchor);
    spring->set_distance(100.0f);
    spring->set_frequency(2.0f);
    spring->set_dampingRatio(0.7f);
    // Four seconds are eight periods at 2 Hz, enough for the damping and the drag to settle the
    // body near its rest length.
    StepSeconds(4.0f);
    const Vector3 position = body->get_transform()->get_position();
    EXPECT_NEAR(position.x, 100.0f, 5.0f);
    EXPECT_NEAR(position.y, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(position.z, 7.0f);
    // The kinematic anchor stays where its transform puts it.
    EXPECT_EQ(anchor->get_transform()->get_position(), Vector3(0, 0, 0));
}

TEST_F(Physics2DTest, CirclesPushEachOtherApartAndTriggersDoNot) {
    engine::Rigidbody2D* a = Body("A", {0, 0, 0}, 30.0f);
    // The centres start 10 apart, and two circles of radius 30 just touch at 60. The check asks
    // for 55, which leaves the solver some remaining overlap.
    engine::Rigidbody2D* b = Body("B", {10, 0, 0}, 30.0f);
    engine::Rigidbody2D* ghost = Body("Ghost", {0, 5, 0}, 30.0f);
    // The ghost overlaps both circles from the start, so it would be pushed away if it were solid.
    // The flag is set before the first step.
    ghost->get_gameObject()->GetComponent<engine::CircleCollider2D>()->set_isTrigger(true);
    StepSeconds(1.0f);
    const float apart = Vector3::Distance(a->get_transform()->get_position(), b->get_transform()->get_position());
    EXPECT_GT(apart, 55.0f);
    EXPECT_NEAR(ghost->get_transform()->get_position().y, 5.0f, 1.0f);
}

TEST_F(Physics2DTest, GravityPullsDownByTheBodysScaleAndAnInactiveBodyRests) {
    engine::Rigidbody2D* falling = Body("Falling", {0, 0, 0}, 1.0f);
    falling->set_gravityScale(1.0f);
    // Placed 100 away with a radius of 1, so the two bodies cannot touch.
    engine::Rigidbody2D* resting = Body("Resting", {100, 0, 0}, 1.0f);
    resting->set_gravityScale(1.0f);
    resting->get_gameObject()->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_LT(falling->get_transform()->get_position().y, -1.0f);
    EXPECT_LT(falling->get_velocity().y, 0.0f);
    // Compared exactly, because an inactive body must not be moved at all.
    EXPECT_EQ(resting->get_transform()->get_position(), Vector3(100, 0, 0));
    engine::Object::DestroyImmediate(falling->get_gameObject());
    resting->get_gameObject()->SetActive(true);
    StepSeconds(0.5f);  // the world steps on without the destroyed body
    // Once active again, the body falls from where it rested.
    EXPECT_LT(resting->get_transform()->get_position().y, 0.0f);
}

}  // namespace
