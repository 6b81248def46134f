/*
 * Checks how a collision becomes an impact sound: a relay on each rigidbody compares the collision
 * speed with a threshold and asks the companion on the actor's root, which counts the sounds it
 * plays. The fixture hangs the actor in mid-air above the ground; the tests then hand collisions
 * straight to a relay or let a fall produce them. The companion gates requests by elapsed time, so
 * the stepping between calls is part of each expectation.
 */
#include <gtest/gtest.h>

#include "actors/ActorKindComponents.h"
#include "actors/CollisionSoundRelay.h"
#include "common/PhysicsFixture.h"
#include "engine/BoxCollider.h"
#include "engine/Collision.h"
#include "engine/Rigidbody.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using game::CollisionSoundRelay;
using game::DefaultActorCompanion;

namespace {

// A box with a body, and a child box with its own body, over a ground slab.
class CollisionSoundRelayTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        // Centred at -0.5 and 1 high, the slab has its top at y = 0, so the actor's unit box rests
        // with its centre near 0.5.
        Place<BoxCollider>("Ground", Vector3(0, -0.5f, 0))->set_size(Vector3(40, 1, 40));
        actor = GameObject::Create("Actor");
        actor->get_transform()->set_position(Vector3(0, 3, 0));
        actor->AddComponent<BoxCollider>();
        body = actor->AddComponent<Rigidbody>();
        GameObject* limb = GameObject::Create("Limb");
        limb->get_transform()->SetParent(actor->get_transform(), false);
        limb->get_transform()->set_localPosition(Vector3(3, 0, 0));
        limb->AddComponent<BoxCollider>();
        limbBody = limb->AddComponent<Rigidbody>();
        // Gravity does not move a kinematic body, so the limb cannot fall away from its parent by
        // itself.
        limbBody->set_isKinematic(true);
        companion = actor->AddComponent<DefaultActorCompanion>();
    }

    static engine::Collision At(float speed) {
        engine::Collision collision;
        collision.relativeVelocity = Vector3(0, -speed, 0);
        return collision;
    }

    GameObject* actor = nullptr;
    Rigidbody* body = nullptr;
    Rigidbody* limbBody = nullptr;
    DefaultActorCompanion* companion = nullptr;
};

TEST_F(CollisionSoundRelayTest, EveryBodyGetsARelayToTheCompanion) {
    for (Rigidbody* each : {body, limbBody}) {
        const auto relays = each->get_gameObject()->GetComponents<CollisionSoundRelay>();
        ASSERT_EQ(relays.size(), 1u) << each->get_gameObject()->get_name();
        EXPECT_EQ(relays[0]->get_Target(), companion);
        // The threshold is a squared speed: 1.5 x 1.5 = 2.25.
        EXPECT_EQ(relays[0]->get_Threshold(), 2.25f);
    }
}

TEST_F(CollisionSoundRelayTest, OnlyFasterThanOnePointFiveSoundsAndRequestsAreGated) {
    auto* relay = body->GetComponent<CollisionSoundRelay>();
    StepSeconds(0.2f);
    relay->OnCollision(At(3.0f));  // the first request that passes is swallowed
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 0);
    StepSeconds(0.2f);
    relay->OnCollision(At(1.5f));  // not above the threshold: no request at all
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 0);
    // 1.51 squared is about 2.28, just over 2.25. That it sounds in the same frame as the 1.5 call
    // shows that the slow collision used up no waiting time.
    relay->OnCollision(At(1.51f));
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 1);
    relay->OnCollision(At(5.0f));  // within 0.15 s of the last request
    StepSeconds(0.1f);
    relay->OnCollision(At(5.0f));
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 1);
    StepSeconds(0.1f);
    // Now 0.2 s after the last sound. Refused requests do not restart the wait: counted from the
    // one at 0.1 s, only 0.1 s would have passed and this one would fail too.
    relay->OnCollision(At(5.0f));
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 2);
    // Without a target a relay ignores collisions.
    relay->set_Target(nullptr);
    StepSeconds(0.2f);
    relay->OnCollision(At(5.0f));
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 2);
}

TEST_F(CollisionSoundRelayTest, ABodyLandingHardAsksForTheSound) {
    StepSeconds(1.5f);  // falls 2.5 m: lands at about 7 m/s, a swallowed first impact
    EXPECT_LT(body->get_position().y, 0.6f);
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 0);
    body->get_transform()->set_position(Vector3(0, 3, 0));
    body->set_velocity(Vector3::zero);
    StepSeconds(1.5f);
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 1);
    // A slow touch-down makes none.
    body->get_transform()->set_position(Vector3(0, 0.52f, 0));
    // From rest, the 0.02 m down to the ground gives only about 0.6 m/s, well under 1.5.
    body->set_velocity(Vector3::zero);
    StepSeconds(1.0f);
    EXPECT_EQ(companion->get_ImpactSoundsPlayed(), 1);
}

}  // namespace
