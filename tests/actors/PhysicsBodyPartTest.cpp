/*
 * Drives PhysicsBodyPart through its two modes, animated and ragdoll, on a small rig that SetUp
 * builds afresh for each test. SetActive picks the mode, and false means kinematic bodies with
 * their colliders off. Once simulated, a ragdoll is watched by stepping the physics and polling
 * get_IsSettled, which turns true when the part freezes the bodies again. Timing is the core of
 * several tests: a first look for rest 2 s after the switch, then repeated looks up to a limit.
 * The last two tests cover the static push helpers and the effect on an actor's skinned meshes.
 */
#include <gtest/gtest.h>

#include "actors/AnimalActor.h"
#include "actors/PhysicsBodyPart.h"
#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/Physics.h"
#include "engine/RaycastHit.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using game::PhysicsBodyPart;
using testing_math::Near;

namespace {

// A two-body ragdoll: a torso with a leg joined below it, over a ground slab.
class PhysicsBodyPartTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Centred at y -0.5 and 1 high, the slab has its top face at y 0, the height the falling
        // torso is later compared with.
        auto* ground = Place<BoxCollider>("Ground", Vector3(0, -0.5f, 0));
        ground->set_size(Vector3(40, 1, 40));
        actor = GameObject::Create("Actor");
        actor->get_transform()->set_position(Vector3(0, 2, 0));
        GameObject* torso = GameObject::Create("Torso");
        torso->get_transform()->SetParent(actor->get_transform(), false);
        torso->AddComponent<BoxCollider>()->set_size(Vector3(1, 0.5f, 0.5f));
        torsoBody = torso->AddComponent<Rigidbody>();
        GameObject* leg = GameObject::Create("Leg");
        leg->get_transform()->SetParent(torso->get_transform(), false);
        // The leg's centre lies at y 2 - 0.7 = 1.3. The joint anchor 0.45 above it lands at y
        // 1.75, which is the underside of the torso (2 - 0.25).
        leg->get_transform()->set_localPosition(Vector3(0, -0.7f, 0));
        auto* capsule = leg->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.1f);
        capsule->set_height(0.8f);
        legBody = leg->AddComponent<Rigidbody>();
        auto* joint = leg->AddComponent<engine::CharacterJoint>();
        // The joint sits on the leg and names the torso, so the torso is the body without a joint
        // of its own; get_MainBody depends on that.
        joint->set_connectedBody(torsoBody);
        joint->set_anchor(Vector3(0, 0.45f, 0));
        joint->set_axis(Vector3(0, 1, 0));
        joint->set_swingAxis(Vector3(1, 0, 0));
        // Added last, so that the bodies, colliders and joint exist whenever the part looks for
        // them.
        part = actor->AddComponent<PhysicsBodyPart>();
    }

    GameObject* actor = nullptr;
    Rigidbody* torsoBody = nullptr;
    Rigidbody* legBody = nullptr;
    PhysicsBodyPart* part = nullptr;
};

TEST_F(PhysicsBodyPartTest, AnimatedBodiesAreKinematicWithTheirCollidersOff) {
    part->SetActive(false);  // a fresh part: active had no value
    EXPECT_FALSE(part->IsActive());
    EXPECT_TRUE(torsoBody->get_isKinematic());
    EXPECT_TRUE(legBody->get_isKinematic());
    EXPECT_FALSE(torsoBody->GetComponent<engine::Collider>()->get_enabled());
    StepSeconds(1.0f);
    EXPECT_TRUE(Near(torsoBody->get_position(), Vector3(0, 2, 0), 1e-4f));  // held, not falling
    // The ray ends at y 1.5: it passes through the torso's space (1.75 to 2.25) but stops above
    // the slab's top at 0. A hit could therefore only come from a body collider left on.
    EXPECT_FALSE(engine::Physics::Raycast(Vector3(0, 5, 0), Vector3::down, 3.5f));
}

TEST_F(PhysicsBodyPartTest, ARagdollFallsComesToRestAndIsFrozenWhereItLies) {
    part->SetActive(false);
    part->SetActive(true);
    part->SetActive(true);  // the second call changes nothing
    EXPECT_TRUE(part->IsActive());
    EXPECT_FALSE(torsoBody->get_isKinematic());
    EXPECT_TRUE(torsoBody->GetComponent<engine::Collider>()->get_enabled());
    // 1.5 s ends before the first look for rest at 2 s, so the drop is measured while the bodies
    // are still simulated.
    StepSeconds(1.5f);
    EXPECT_LT(torsoBody->get_position().y, 1.5f);  // fell from 2
    // A negative value means not settled yet. It keeps the loop going, and if the frames run out
    // it is what the assertion below catches.
    float settledAt = -1.0f;
    for (int frame = 0; frame < 60 * 12 && settledAt < 0.0f; ++frame) {
        Step();
        if (part->get_IsSettled()) settledAt = engine::Time::get_time();
    }
    ASSERT_GT(settledAt, 0.0f) << "never frozen";
    // This is the clock itself, not a difference, so the bound relies on the switch having
    // happened close to time zero. It admits both ways to freeze, by rest and by the time limit.
    EXPECT_LE(settledAt, 12.3f);
    EXPECT_TRUE(torsoBody->get_isKinematic());
    EXPECT_TRUE(legBody->get_isKinematic());
    // Frozen, it stays where it lies and can still be hit.
    const Vector3 lying = torsoBody->get_position();
    // The centre is above the slab's top face, so the torso did not sink through.
    EXPECT_GT(lying.y, 0.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(Near(torsoBody->get_position(), lying, 1e-4f));
    engine::RaycastHit hit;
    // The ray starts 5 above the torso's centre and must meet the torso first, which shows that
    // freezing leaves its collider on, unlike animated mode.
    ASSERT_TRUE(engine::Physics::Raycast(lying + Vector3(0, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.get_rigidbody(), torsoBody);
}

TEST_F(PhysicsBodyPartTest, ARagdollThatNeverRestsIsFrozenAboutTwelvePointTwoSecondsOn) {
    // Without gravity the bodies meet no ground, and nothing but the velocities set below moves
    // them.
    engine::Physics::set_gravity(Vector3::zero);
    part->SetActive(true);
    const float start = engine::Time::get_time();
    float settledAt = -1.0f;
    // 14 s of frames is more than the expected 12.2 s, so a freeze that fails to come leaves -1
    // and fails the lower bound.
    for (int frame = 0; frame < 60 * 14 && settledAt < 0.0f; ++frame) {
        // Kept drifting, so it never falls asleep.
        torsoBody->set_velocity(Vector3(0, 0.5f, 1));
        // Both bodies get the same velocity, so the joint between them has nothing to pull
        // straight.
        legBody->set_velocity(Vector3(0, 0.5f, 1));
        Step();
        if (part->get_IsSettled()) settledAt = engine::Time::get_time() - start;
    }
    // 2 s, then checks every 0.2 s while 10 minus the 0.2 steps (in floats) stays above 0.
    EXPECT_GT(settledAt, 12.1f);
    // Exact arithmetic would use up the 10 s in 50 steps and end at 2 + 50 * 0.2 = 12.0. Rounding
    // leaves a little over, which costs one more wait: 2 + 51 * 0.2 = 12.2. The window excludes
    // 12.0 and 12.4.
    EXPECT_LT(settledAt, 12.25f);
}

TEST_F(PhysicsBodyPartTest, BodiesAsleepAtTheFirstLookAreFrozenThen) {
    engine::Physics::set_gravity(Vector3::zero);
    part->SetActive(true);
    const float start = engine::Time::get_time();
    // Put to sleep after the switch, since the bodies have to be simulated to sleep; without
    // gravity nothing sets them moving again.
    torsoBody->Sleep();
    legBody->Sleep();
    float settledAt = -1.0f;
    for (int frame = 0; frame < 60 * 4 && settledAt < 0.0f; ++frame) {
        Step();
        if (part->get_IsSettled()) settledAt = engine::Time::get_time() - start;
    }
    EXPECT_GE(settledAt, 2.0f);
    // The second look would come at 2.2 s, so staying below 2.1 proves that the first one froze
    // them.
    EXPECT_LT(settledAt, 2.1f);
}

TEST_F(PhysicsBodyPartTest, SwitchingBackWhileWaitingStopsTheFreeze) {
    part->SetActive(true);
    StepSeconds(1.0f);
    part->SetActive(false);
    // Together with the first second this makes 14 s, beyond the 12.2 s limit, so a wait that had
    // survived the switch back would have frozen the bodies by now.
    StepSeconds(13.0f);
    EXPECT_FALSE(part->get_IsSettled());
    EXPECT_FALSE(part->IsActive());
    part->Finish();  // only a simulated body is frozen
    EXPECT_FALSE(part->get_IsSettled());
}

TEST_F(PhysicsBodyPartTest, TheMainBodyIsTheOneWithoutAJoint) {
    EXPECT_EQ(part->get_MainBody(), torsoBody);
    // Listed first or not, the joint-less root wins.
    GameObject* other = GameObject::Create("Solo");
    other->AddComponent<Rigidbody>();
    auto* lonePart = other->AddComponent<PhysicsBodyPart>();
    EXPECT_EQ(lonePart->get_MainBody(), other->GetComponent<Rigidbody>());
    // With no body at all the answer is null, so callers have to check it.
    auto* empty = GameObject::Create("Empty")->AddComponent<PhysicsBodyPart>();
    EXPECT_EQ(empty->get_MainBody(), nullptr);
}

TEST_F(PhysicsBodyPartTest, PushesSkipVectorsThatCountAsZero) {
    engine::Physics::set_gravity(Vector3::zero);
    part->SetActive(true);
    // A push of length 0.000001 is treated as zero and dropped; the null body below is skipped as
    // well.
    PhysicsBodyPart::AddVelocity(torsoBody, Vector3(0, 0, 0.000001f));
    EXPECT_TRUE(Near(torsoBody->get_velocity(), Vector3::zero));
    PhysicsBodyPart::AddVelocity(nullptr, Vector3(0, 0, 1));
    PhysicsBodyPart::AddVelocity(torsoBody, Vector3(0, 0, 1));
    EXPECT_TRUE(Near(torsoBody->get_velocity(), Vector3(0, 0, 1)));
    // Up the hierarchy from the leg's child finds the leg's body.
    GameObject* foot = GameObject::Create("Foot");
    foot->get_transform()->SetParent(legBody->get_transform(), false);
    PhysicsBodyPart::AddVelocityUpHierarchy(foot->get_transform(), Vector3(2, 0, 0));
    EXPECT_TRUE(Near(legBody->get_velocity(), Vector3(2, 0, 0)));
    // An impulse is divided by the mass while a velocity is added as it is: 2 / 2 = 1 on top of
    // the 2 already there gives 3.
    legBody->set_mass(2.0f);
    PhysicsBodyPart::AddImpulseUpHierarchy(foot->get_transform(), Vector3(2, 0, 0));
    EXPECT_TRUE(Near(legBody->get_velocity(), Vector3(3, 0, 0)));
    PhysicsBodyPart::AddVelocityAtPoint(torsoBody, Vector3(0, 1, 0), torsoBody->get_position() + Vector3(0.5f, 0, 0));
    Step(3);
    // The offset (0.5, 0, 0) crossed with the push (0, 1, 0) points along z, so the spin shows on
    // that axis; only its size is checked, not its direction.
    EXPECT_GT(std::fabs(torsoBody->get_angularVelocity().z), 0.1f);  // it turns as well
}

TEST_F(PhysicsBodyPartTest, SwitchingAnActorsBodyKeepsItsSkinnedMeshesUpdatedOffScreen) {
    // On a plain object nothing is touched.
    part->SetActive(false);
    GameObject* model = GameObject::Create("Deer");
    GameObject* mesh = GameObject::Create("Body");
    mesh->get_transform()->SetParent(model->get_transform(), false);
    auto* skin = mesh->AddComponent<engine::SkinnedMeshRenderer>();
    GameObject* lod = GameObject::Create("Body_lod1");
    lod->get_transform()->SetParent(model->get_transform(), false);
    auto* altSkin = lod->AddComponent<engine::SkinnedMeshRenderer>();
    // The actor component is what sets this object apart from the plain one above; it and both
    // child meshes are in place before the part is added.
    model->AddComponent<game::AnimalActor>();
    auto* actorPart = model->AddComponent<PhysicsBodyPart>();
    EXPECT_FALSE(skin->get_updateWhenOffscreen());
    actorPart->SetActive(false);  // either mode switches the flag on
    EXPECT_TRUE(skin->get_updateWhenOffscreen());
    EXPECT_TRUE(altSkin->get_updateWhenOffscreen());
    // Cleared by hand, so that the flag shows whether a later call writes it again.
    skin->set_updateWhenOffscreen(false);
    actorPart->SetActive(false);  // the current mode: nothing happens
    EXPECT_FALSE(skin->get_updateWhenOffscreen());
    actorPart->SetActive(true);
    EXPECT_TRUE(skin->get_updateWhenOffscreen());
}

}  // namespace
