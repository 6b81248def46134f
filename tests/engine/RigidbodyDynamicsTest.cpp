#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/Collision.h"
#include "engine/MonoBehaviour.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

using engine::BoxCollider;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using testing_math::Near;

namespace {

// Keeps the collision messages its object gets.
class CollisionProbe final : public engine::MonoBehaviour {
public:
    struct Entry {
        std::string message;
        Vector3 relativeVelocity;
        std::string other;
        std::size_t contacts = 0;
    };
    std::vector<Entry> entries;

    void OnCollisionEnter(engine::Collision collision) { Keep("Enter", collision); }
    void OnCollisionStay(engine::Collision collision) { Keep("Stay", collision); }
    void OnCollisionExit(engine::Collision collision) { Keep("Exit", collision); }
    [[nodiscard]] int Count(const std::string& message) const {
        int count = 0;
        for (const Entry& entry : entries) count += entry.message == message ? 1 : 0;
        return count;
    }

private:
    void Keep(const char* message, const engine::Collision& collision) {
        entries.push_back({message, collision.get_relativeVelocity(), collision.get_gameObject()->get_name(),
                           collision.get_contacts().size()});
    }
    static const bool registered;
};

const bool CollisionProbe::registered = [] {
    engine::TypeRegistry::Register<CollisionProbe, engine::MonoBehaviour>("Tests.CollisionProbe")
        .Method("OnCollisionEnter", &CollisionProbe::OnCollisionEnter)
        .Method("OnCollisionStay", &CollisionProbe::OnCollisionStay)
        .Method("OnCollisionExit", &CollisionProbe::OnCollisionExit);
    return true;
}();

class RigidbodyDynamicsTest : public PhysicsFixture {
protected:
    // A ground slab whose top is at y 0.
    BoxCollider* MakeGround() {
        auto* ground = Place<BoxCollider>("Ground", Vector3(0, -0.5f, 0));
        ground->set_size(Vector3(40, 1, 40));
        return ground;
    }

    Rigidbody* MakeBall(const Vector3& position, float radius = 0.5f) {
        auto* collider = Place<SphereCollider>("Ball", position);
        collider->set_radius(radius);
        return collider->get_gameObject()->AddComponent<Rigidbody>();
    }

    // A kinematic root at y 5 and a limb body along +x from it, held by a
    // character joint at the limb's end just off the root's face.
    struct Limb {
        Rigidbody* body;
        engine::CharacterJoint* joint;
    };
    Limb MakeLimb() {
        auto* rootCollider = Place<BoxCollider>("Root", Vector3(0, 5, 0));
        rootCollider->set_size(Vector3(0.2f, 0.2f, 0.2f));
        auto* root = rootCollider->get_gameObject()->AddComponent<Rigidbody>();
        root->set_isKinematic(true);
        auto* limbCollider = Place<engine::CapsuleCollider>("Limb", Vector3(0.7f, 5, 0));
        limbCollider->set_direction(0);
        limbCollider->set_radius(0.1f);
        limbCollider->set_height(0.8f);
        GameObject* limbObject = limbCollider->get_gameObject();
        auto* limb = limbObject->AddComponent<Rigidbody>();
        auto* joint = limbObject->AddComponent<engine::CharacterJoint>();
        joint->set_connectedBody(root);
        joint->set_anchor(Vector3(-0.5f, 0, 0));
        joint->set_axis(Vector3(1, 0, 0));
        return {limb, joint};
    }
};

TEST_F(RigidbodyDynamicsTest, AFreeBodyFallsUnderGravity) {
    Rigidbody* ball = MakeBall(Vector3(0, 50, 0));
    Rigidbody* floating = MakeBall(Vector3(5, 50, 0));
    floating->set_useGravity(false);
    StepSeconds(1.0f);
    // One second of fall (the integration is semi-implicit, a step's worth ahead).
    EXPECT_NEAR(ball->get_position().y, 50.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(ball->get_velocity().y, -9.81f, 0.1f);
    EXPECT_TRUE(Near(floating->get_position(), Vector3(5, 50, 0), 1e-4f));
    Physics::set_gravity(Vector3(0, 0, 0));
    const Vector3 before = ball->get_position();
    ball->set_velocity(Vector3::zero);
    StepSeconds(0.5f);
    EXPECT_TRUE(Near(ball->get_position(), before, 1e-3f));
}

TEST_F(RigidbodyDynamicsTest, ABodyComesToRestOnTheGroundAndSleeps) {
    MakeGround();
    Rigidbody* ball = MakeBall(Vector3(0, 3, 0));
    StepSeconds(1.5f);
    EXPECT_NEAR(ball->get_position().y, 0.5f, 0.05f);
    EXPECT_FALSE(ball->IsSleeping());
    StepSeconds(3.0f);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_NEAR(ball->get_velocity().get_magnitude(), 0.0f, 0.2f);
    // An impulse wakes it again.
    ball->AddForce(Vector3(0, 5, 0), ForceMode::Impulse);
    EXPECT_FALSE(ball->IsSleeping());
    Step(5);
    EXPECT_GT(ball->get_position().y, 0.6f);
}

TEST_F(RigidbodyDynamicsTest, ImpulsesAndForcesMoveByMass) {
    Physics::set_gravity(Vector3::zero);
    Rigidbody* pushed = MakeBall(Vector3(0, 10, 0));
    pushed->set_mass(2.0f);
    pushed->AddForce(Vector3(4, 0, 0), ForceMode::Impulse);  // 2 m/s
    StepSeconds(1.0f);
    EXPECT_NEAR(pushed->get_velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pushed->get_position().x, 2.0f, 0.05f);

    Rigidbody* driven = MakeBall(Vector3(0, 20, 0));
    driven->set_mass(2.0f);
    // A force of 4 N on 2 kg for one second, added every fixed step.
    const int steps = static_cast<int>(std::lround(1.0f / engine::Time::get_fixedDeltaTime()));
    for (int i = 0; i < steps; ++i) {
        driven->AddForce(Vector3(0, 0, 4), ForceMode::Force);
        GetEngine().Step();
    }
    EXPECT_NEAR(driven->get_velocity().z, 2.0f, 0.1f);
}

TEST_F(RigidbodyDynamicsTest, AVelocityChangeOffTheCentreAlsoTurnsTheBody) {
    Physics::set_gravity(Vector3::zero);
    Rigidbody* ball = MakeBall(Vector3(0, 10, 0));
    ball->AddForceAtPosition(Vector3(0, 0, 1), Vector3(0.5f, 10, 0), ForceMode::VelocityChange);
    EXPECT_NEAR(ball->get_velocity().z, 1.0f, 1e-5f);
    Step(3);  // at least one fixed step
    // Pushed along +z at +x of the centre: it turns about -y.
    EXPECT_LT(ball->get_angularVelocity().y, -0.5f);
    EXPECT_NEAR(ball->get_angularVelocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(ball->get_angularVelocity().z, 0.0f, 1e-3f);
}

TEST_F(RigidbodyDynamicsTest, KinematicBodiesHoldTheirPlaceAndPushFreeOnes) {
    Physics::set_gravity(Vector3::zero);
    auto* pusherCollider = Place<BoxCollider>("Pusher", Vector3(-2, 1, 0));
    auto* pusher = pusherCollider->get_gameObject()->AddComponent<Rigidbody>();
    pusher->set_isKinematic(true);
    Rigidbody* ball = MakeBall(Vector3(0, 1, 0));
    for (int i = 0; i < 60; ++i) {
        pusher->MovePosition(pusher->get_position() + Vector3(0.05f, 0, 0));
        Step();
    }
    EXPECT_TRUE(Near(pusher->get_position(), Vector3(1, 1, 0), 1e-4f));
    EXPECT_GT(ball->get_position().x, 1.4f);  // shoved ahead of the box

    // Gravity does not move a kinematic body; made free again, it falls.
    Physics::set_gravity(Vector3(0, -9.81f, 0));
    Step(30);
    EXPECT_TRUE(Near(pusher->get_position(), Vector3(1, 1, 0), 1e-4f));
    pusher->set_isKinematic(false);
    Step(30);
    EXPECT_LT(pusher->get_position().y, 0.5f);
}

TEST_F(RigidbodyDynamicsTest, ASleepingBodyStaysUntilWoken) {
    Rigidbody* ball = MakeBall(Vector3(0, 10, 0));
    ball->Sleep();
    Step(30);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_TRUE(Near(ball->get_position(), Vector3(0, 10, 0), 1e-5f));
    ball->WakeUp();
    Step(30);
    EXPECT_LT(ball->get_position().y, 9.0f);
}

TEST_F(RigidbodyDynamicsTest, CollisionMessagesCarryTheRelativeVelocity) {
    MakeGround();
    Rigidbody* ball = MakeBall(Vector3(0, 5.5f, 0));  // 5 m above its resting height
    auto* probe = ball->get_gameObject()->AddComponent<CollisionProbe>();
    StepSeconds(3.0f);
    ASSERT_GE(probe->Count("Enter"), 1);
    const CollisionProbe::Entry& first = probe->entries.front();
    EXPECT_EQ(first.message, "Enter");
    EXPECT_EQ(first.other, "Ground");
    EXPECT_GE(first.contacts, 1u);
    // Falling 5 m gives about sqrt(2 g h) = 9.9 m/s, straight down.
    EXPECT_NEAR(first.relativeVelocity.get_magnitude(), std::sqrt(2.0f * 9.81f * 5.0f), 0.4f);
    EXPECT_LT(first.relativeVelocity.y, 0.0f);
    EXPECT_GT(probe->Count("Stay"), 0);
    // Lifted off the ground: the contact ends.
    ball->get_transform()->set_position(Vector3(0, 10, 0));
    ball->set_velocity(Vector3::zero);
    Step(2);
    EXPECT_EQ(probe->entries.back().message, "Exit");
}

TEST_F(RigidbodyDynamicsTest, ACharacterJointHoldsTheLimbWithinItsLimits) {
    // A fixed root and a limb hanging out sideways from it along +x.
    const auto [limb, joint] = MakeLimb();
    GameObject* limbObject = limb->get_gameObject();
    joint->set_swingAxis(Vector3(0, 0, 1));   // swing 1: up and down
    joint->set_swing1Limit({30.0f});
    joint->set_swing2Limit({10.0f});

    StepSeconds(3.0f);
    const Vector3 anchor = limbObject->get_transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(Near(anchor, Vector3(0.2f, 5, 0), 0.05f)) << anchor.x << "," << anchor.y << "," << anchor.z;
    // It droops under gravity, but no further than the swing limit.
    const Vector3 along = limbObject->get_transform()->get_right();
    const float droop = std::asin(std::clamp(-along.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    EXPECT_GT(droop, 20.0f);
    EXPECT_LT(droop, 34.0f);

    // Without the joint the limb falls away.
    engine::Object::DestroyImmediate(joint);
    Step(30);
    EXPECT_LT(limb->get_position().y, 4.2f);
}

// A joint between two kinematic bodies holds nothing; it connects once the limb turns dynamic.
TEST_F(RigidbodyDynamicsTest, AJointConnectsOnceItsBodiesAllowIt) {
    const Limb made = MakeLimb();
    Rigidbody* limb = made.body;
    GameObject* limbObject = limb->get_gameObject();
    limb->set_isKinematic(true);
    StepSeconds(1.0f);
    EXPECT_TRUE(Near(limb->get_position(), Vector3(0.7f, 5, 0), 1e-4f));

    limb->set_isKinematic(false);
    StepSeconds(3.0f);
    const Vector3 anchor = limbObject->get_transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(Near(anchor, Vector3(0.2f, 5, 0), 0.05f)) << anchor.x << "," << anchor.y << "," << anchor.z;
}

TEST_F(RigidbodyDynamicsTest, QueriesFindBodiesWhereTheSimulationLeftThem) {
    MakeGround();
    Rigidbody* ball = MakeBall(Vector3(3, 4, 0));
    StepSeconds(2.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::down, hit));
    EXPECT_EQ(hit.get_rigidbody(), ball);
    EXPECT_NEAR(hit.get_point().y, 1.0f, 0.05f);
    // Frozen where it lies, it can still be hit.
    ball->set_isKinematic(true);
    Step(10);
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 10, 0), Vector3::down, hit));
    EXPECT_EQ(hit.get_rigidbody(), ball);
}

TEST_F(RigidbodyDynamicsTest, BodiesOfInactiveObjectsAreNotSimulated) {
    Rigidbody* ball = MakeBall(Vector3(0, 10, 0));
    ball->get_gameObject()->SetActive(false);
    Step(30);
    EXPECT_TRUE(Near(ball->get_position(), Vector3(0, 10, 0), 1e-5f));
    ball->get_gameObject()->SetActive(true);
    Step(30);
    EXPECT_LT(ball->get_position().y, 9.5f);
}

// A body whose colliders are all off (a ragdoll's parts while it is animated)
// touches nothing; once one is on again it meets what it overlaps, whatever that is.
TEST_F(RigidbodyDynamicsTest, ABodyWithItsCollidersOffMeetsWhatItOverlapsOnceOneIsOn) {
    enum class Other { Ground, KinematicBody, FreeBody };
    for (const Other other : {Other::Ground, Other::KinematicBody, Other::FreeBody}) {
        SCOPED_TRACE(static_cast<int>(other));
        Physics::set_gravity(Vector3::zero);
        auto* otherCollider = Place<BoxCollider>("Other", Vector3(0, 0, 0));
        otherCollider->set_size(Vector3(4, 1, 4));
        if (other != Other::Ground) {
            auto* body = otherCollider->get_gameObject()->AddComponent<Rigidbody>();
            body->set_isKinematic(other == Other::KinematicBody);
        }
        auto* partCollider = Place<BoxCollider>("Part", Vector3(20, 0.6f, 0));
        auto* part = partCollider->get_gameObject()->AddComponent<Rigidbody>();
        part->set_isKinematic(true);
        auto* probe = part->get_gameObject()->AddComponent<CollisionProbe>();
        partCollider->set_enabled(false);
        Step(3);
        // Carried over while off, to sink 0.4 into the other's top.
        for (int i = 1; i <= 10; ++i) {
            part->get_transform()->set_position(Vector3(20.0f - 2.0f * static_cast<float>(i), 0.6f, 0));
            Step();
        }
        EXPECT_TRUE(probe->entries.empty());

        partCollider->set_enabled(true);
        Step(3);
        ASSERT_GE(probe->Count("Enter"), 1);
        EXPECT_EQ(probe->entries.front().message, "Enter");
        EXPECT_EQ(probe->entries.front().other, "Other");

        // Off again, the contact ends.
        partCollider->set_enabled(false);
        Step(3);
        EXPECT_EQ(probe->entries.back().message, "Exit");
        ClearScene();
        Step();
    }
}

// A kinematic body with its colliders off still leads the limb jointed to it.
TEST_F(RigidbodyDynamicsTest, AKinematicBodyWithItsCollidersOffStillLeadsItsJointedLimb) {
    const Limb made = MakeLimb();
    Rigidbody* limb = made.body;
    Rigidbody* root = made.joint->get_connectedBody();
    root->GetComponent<BoxCollider>()->set_enabled(false);
    StepSeconds(1.0f);
    for (int i = 0; i < 60; ++i) {
        root->get_transform()->set_position(Vector3(0, 5, 0.05f * static_cast<float>(i + 1)));
        Step();
    }
    StepSeconds(1.0f);
    const Vector3 anchor = limb->get_transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(Near(anchor, Vector3(0.2f, 5, 3), 0.05f)) << anchor.x << "," << anchor.y << "," << anchor.z;
}

// The simulation stops following a kinematic body that has neither colliders on
// nor joints; a joint that connects to it later still finds it where it is.
TEST_F(RigidbodyDynamicsTest, AJointConnectsWhereAKinematicBodyLeftUnfollowedHasMoved) {
    const Limb made = MakeLimb();
    Rigidbody* limb = made.body;
    Rigidbody* root = made.joint->get_connectedBody();
    root->GetComponent<BoxCollider>()->set_enabled(false);
    limb->set_isKinematic(true);  // two kinematic bodies: the joint waits
    Step(3);
    for (int i = 1; i <= 30; ++i) {
        const float z = 0.1f * static_cast<float>(i);
        root->get_transform()->set_position(Vector3(0, 5, z));
        limb->get_transform()->set_position(Vector3(0.7f, 5, z));
        Step();
    }
    limb->set_isKinematic(false);
    StepSeconds(3.0f);
    const Vector3 anchor = limb->get_transform()->TransformPoint(Vector3(-0.5f, 0, 0));
    EXPECT_TRUE(Near(anchor, Vector3(0.2f, 5, 3), 0.05f)) << anchor.x << "," << anchor.y << "," << anchor.z;
}

// A parked body (kinematic, colliders off, no joint) is left alone from step
// to step among others like it; each change that concerns it takes it up again.
TEST_F(RigidbodyDynamicsTest, AParkedBodyIsTakenUpAgainByEachChangeThatConcernsIt) {
    enum class Change { TurnedDynamic, DynamicWhileItsParentIsInactive, JointedToAFreeLimb, ColliderOn };
    for (const Change change : {Change::TurnedDynamic, Change::DynamicWhileItsParentIsInactive,
                                Change::JointedToAFreeLimb, Change::ColliderOn}) {
        SCOPED_TRACE(static_cast<int>(change));
        GameObject* skeleton = GameObject::Create("Skeleton");
        std::vector<Rigidbody*> parts;
        for (int i = 0; i < 8; ++i) {
            auto* collider = Place<BoxCollider>("Part", Vector3(2.0f * static_cast<float>(i), 5, 0));
            collider->get_transform()->SetParent(skeleton->get_transform(), true);
            auto* part = collider->get_gameObject()->AddComponent<Rigidbody>();
            part->set_isKinematic(true);
            collider->set_enabled(false);
            parts.push_back(part);
        }
        Rigidbody* part = parts[3];
        Step(30);
        switch (change) {
            case Change::TurnedDynamic: {
                part->set_isKinematic(false);
                StepSeconds(1.0f);
                EXPECT_LT(part->get_position().y, 2.0f);
                break;
            }
            case Change::DynamicWhileItsParentIsInactive: {
                skeleton->SetActive(false);
                Step();
                part->set_isKinematic(false);
                StepSeconds(1.0f);
                EXPECT_TRUE(Near(part->get_position(), Vector3(6, 5, 0), 1e-5f));
                skeleton->SetActive(true);
                StepSeconds(1.0f);
                EXPECT_LT(part->get_position().y, 2.0f);
                break;
            }
            case Change::JointedToAFreeLimb: {
                auto* limbCollider = Place<engine::CapsuleCollider>("Limb", Vector3(6.7f, 5, 0));
                limbCollider->set_direction(0);
                limbCollider->set_radius(0.1f);
                limbCollider->set_height(0.8f);
                Rigidbody* limb = limbCollider->get_gameObject()->AddComponent<Rigidbody>();
                auto* joint = limb->get_gameObject()->AddComponent<engine::CharacterJoint>();
                joint->set_connectedBody(part);
                joint->set_anchor(Vector3(-0.5f, 0, 0));
                joint->set_axis(Vector3(1, 0, 0));
                StepSeconds(1.0f);
                const Vector3 anchor = limb->get_transform()->TransformPoint(Vector3(-0.5f, 0, 0));
                EXPECT_TRUE(Near(anchor, Vector3(6.2f, 5, 0), 0.05f)) << anchor.x << "," << anchor.y << "," << anchor.z;
                break;
            }
            case Change::ColliderOn: {
                part->GetComponent<BoxCollider>()->set_size(Vector3(1.5f, 1, 1.5f));
                part->GetComponent<BoxCollider>()->set_enabled(true);
                Rigidbody* ball = MakeBall(Vector3(6, 7, 0), 0.25f);
                StepSeconds(1.5f);
                EXPECT_NEAR(ball->get_position().y, 5.75f, 0.05f);
                break;
            }
        }
        // The parts nothing changed stay where they were put.
        EXPECT_TRUE(Near(parts[0]->get_position(), Vector3(0, 5, 0), 1e-5f));
        EXPECT_TRUE(Near(parts[7]->get_position(), Vector3(14, 5, 0), 1e-5f));
        ClearScene();
        Step();
    }
}

}  // namespace

class RigidbodyHeapTest : public RigidbodyDynamicsTest {
public:
    // Where each box of a heap lies (position, rotation) after it has tumbled onto
    // the ground: boxes dropped tilted in a tight column strike one another, so the
    // solver's order of contacts shows in their poses.
    std::vector<float> Heap(int boxes, int frames) {
        MakeGround();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < boxes; ++i) {
            const float f = static_cast<float>(i);
            const Quaternion tilt = Quaternion::AngleAxis(17.0f * f + 5.0f, Vector3(1.0f, 0.3f * f, 0.5f).get_normalized());
            auto* collider = Place<BoxCollider>("Box", Vector3(0.2f * std::sin(f), 1.0f + 1.1f * f, 0.2f * std::cos(f)), tilt);
            collider->set_size(Vector3(1.0f, 0.6f, 0.8f));
            bodies.push_back(collider->get_gameObject()->AddComponent<Rigidbody>());
        }
        Step(frames);
        std::vector<float> poses;
        for (const Rigidbody* body : bodies) {
            const Vector3 p = body->get_position();
            const Quaternion q = body->get_rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    }
    // The engine ends and a new one starts, as between two runs of the game.
    void Restart() {
        ShutDown();
        world = std::make_unique<engine::Engine>();
    }
};

// A run simulates as it would first in the process: the engines before it,
// and what their worlds held, leave no trace in its bodies' paths.
TEST_F(RigidbodyHeapTest, AHeapTumblesTheSameWhateverEnginesRanBeforeIt) {
    const std::vector<float> first = Heap(12, 150);
    Restart();
    const std::vector<float> other = Heap(23, 97);
    Restart();
    const std::vector<float> again = Heap(12, 150);
    ASSERT_EQ(again.size(), first.size());
    std::size_t same = 0;
    while (same < first.size() && first[same] == again[same]) ++same;
    EXPECT_EQ(same, first.size()) << "box " << same / 7 << " parts from its first path";
    EXPECT_NE(std::vector<float>(other.begin(), other.begin() + 7), std::vector<float>(first.begin(), first.begin() + 7))
        << "the heap in between is another heap";
}
