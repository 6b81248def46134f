/*
 * Checks that a cap component lowers its rigidbody's spin limit when it wakes, and that the
 * simulation then keeps a body within such a limit. The effective limit is the smaller of the
 * cap's field and the limit the body already has, which comes from the engine-wide setting when
 * the body is created. The field is read once, on waking, so it must be set before the object
 * becomes active.
 */
#include "weapons/AngularVelocityCap.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/PhysicsFixture.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"

using game::AngularVelocityCap;

namespace {

class AngularVelocityCapTest : public PhysicsFixture {
protected:
    // An object whose cap wakes with the given field.
    engine::Rigidbody* Capped(float field, bool withBody = true) {
        engine::GameObject* object = engine::GameObject::Create("Barrel");
        // The object stays inactive while it is put together, so the cap wakes on the second
        // SetActive, with its field set and the body in place. On an active object the cap would
        // wake with its default field.
        object->SetActive(false);
        engine::Rigidbody* body = withBody ? object->AddComponent<engine::Rigidbody>() : nullptr;
        cap = object->AddComponent<AngularVelocityCap>();
        cap->maxAngularVelocity = field;
        object->SetActive(true);
        return body;
    }
    AngularVelocityCap* cap = nullptr;
};

}  // namespace

TEST_F(AngularVelocityCapTest, LowersTheBodysLimitToTheSmallerOfBoth) {
    // Set before any body is created, because the bodies below take their starting limit of 7 from
    // it.
    engine::Physics::set_maxAngularVelocity(7.0f);
    struct Case {
        const char* name;
        float field;
        float limit;
    };
    const Case cases[] = {
        {"no cap by default", std::numeric_limits<float>::max(), 7.0f},
        {"the engine-wide limit is lower", 50.0f, 7.0f},
        {"the cap is lower", 5.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody* body = Capped(c.field);
        EXPECT_EQ(cap->get_Body(), body);
        EXPECT_FLOAT_EQ(body->get_maxAngularVelocity(), c.limit);
    }
    // A body that already had its own higher limit keeps it under the default field.
    engine::Physics::set_maxAngularVelocity(20.0f);
    // The field's default is the largest float, so the smaller of both is the body's own 20.
    EXPECT_FLOAT_EQ(Capped(std::numeric_limits<float>::max())->get_maxAngularVelocity(), 20.0f);
    // Later changes of the field do nothing.
    engine::Rigidbody* body = Capped(3.0f);
    cap->maxAngularVelocity = 1.0f;
    Step();
    EXPECT_FLOAT_EQ(body->get_maxAngularVelocity(), 3.0f);
}

TEST_F(AngularVelocityCapTest, WithoutARigidbodyNothingHappens) {
    // The null result only says that the helper added no body. The real check is that the cap
    // wakes without one and reports none.
    EXPECT_EQ(Capped(5.0f, false), nullptr);
    EXPECT_EQ(cap->get_Body(), nullptr);
}

TEST_F(AngularVelocityCapTest, TheSimulationHoldsTheBodyToItsLimit) {
    engine::GameObject* object = engine::GameObject::Create("Spinner");
    auto* body = object->AddComponent<engine::Rigidbody>();
    // This test sets the limit on the body directly, with no cap involved. It covers the engine's
    // half of the bargain: a spin of 10 has to come down to 2 within two steps.
    body->set_useGravity(false);
    body->set_maxAngularVelocity(2.0f);
    body->set_angularVelocity({0.0f, 10.0f, 0.0f});
    Step(2);
    EXPECT_NEAR(body->get_angularVelocity().get_magnitude(), 2.0f, 0.05f);
}
