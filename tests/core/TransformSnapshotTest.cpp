/*
 * Checks that TransformSnapshot copies a transform's world position, rotation and axes, and what
 * it holds when there is no live source. Constructing from a null or destroyed transform gives
 * zeros throughout, while Capture from a destroyed one leaves earlier values alone. The nested
 * case uses a turned and scaled parent, so local values mistaken for world ones would show.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/TransformSnapshot.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using game::TransformSnapshot;
using testing_math::Near;
using testing_math::SameRotation;

class TransformSnapshotTest : public EngineFixture {};

// The rotation is compared by component because four zeros are not the identity rotation, whose w
// is 1.
void ExpectAllZero(const TransformSnapshot& snapshot) {
    EXPECT_EQ(snapshot.position, Vector3::zero);
    EXPECT_EQ(snapshot.rotation.x, 0.0f);
    EXPECT_EQ(snapshot.rotation.y, 0.0f);
    EXPECT_EQ(snapshot.rotation.z, 0.0f);
    EXPECT_EQ(snapshot.rotation.w, 0.0f);
    EXPECT_EQ(snapshot.forward, Vector3::zero);
    EXPECT_EQ(snapshot.right, Vector3::zero);
    EXPECT_EQ(snapshot.up, Vector3::zero);
}

TEST_F(TransformSnapshotTest, AMissingSourceLeavesEveryFieldZero) {
    ExpectAllZero(TransformSnapshot(nullptr));

    GameObject* gone = GameObject::Create("Gone");
    Transform* transform = gone->get_transform();
    engine::Object::DestroyImmediate(gone);
    ExpectAllZero(TransformSnapshot(transform));
}

TEST_F(TransformSnapshotTest, CaptureRecordsTheWorldPoseAndAxesOfANestedTransform) {
    Transform* parent = GameObject::Create("Parent")->get_transform();
    parent->set_localPosition({1, 2, 3});
    parent->set_localEulerAngles({0, 90, 0});
    parent->set_localScale({2, 2, 2});
    Transform* child = GameObject::Create("Child")->get_transform();
    child->SetParent(parent, false);
    child->set_localPosition({0, 0, 1});
    child->set_localEulerAngles({-30, 0, 0});

    TransformSnapshot snapshot(nullptr);
    snapshot.Capture(child);

    // One unit ahead of a parent turned to +x and scaled twice: two units along +x.
    EXPECT_TRUE(Near(snapshot.position, {3, 2, 3}, 1e-4f));
    // The parent's turn is applied on the left of the child's tilt. Forward tilts up to about (0,
    // 0.5, 0.87), and the turn then carries it to about (0.87, 0.5, 0).
    const Quaternion expected = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(-30, 0, 0);
    EXPECT_TRUE(SameRotation(snapshot.rotation, expected));
    EXPECT_TRUE(Near(snapshot.forward, expected * Vector3::forward, 1e-5f));
    // The tilt is about the x axis and leaves right unchanged, so the parent's 90 degree turn
    // alone takes (1, 0, 0) to (0, 0, -1).
    EXPECT_TRUE(Near(snapshot.right, {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(Near(snapshot.up, expected * Vector3::up, 1e-5f));

    // A later capture from a destroyed transform keeps what was captured.
    engine::Object::DestroyImmediate(child->get_gameObject());
    snapshot.Capture(child);
    EXPECT_TRUE(Near(snapshot.position, {3, 2, 3}, 1e-4f));
}

}  // namespace
