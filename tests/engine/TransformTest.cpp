/*
 * Checks the transform hierarchy: local and world poses, changes of parent, conversions between
 * spaces, rotation, sibling order and the caching of world poses. A transform's world pose is its
 * local pose carried through its parents, so moving one transform must reach everything below it,
 * even where a world pose was read and cached before. Most tests compare positions within a
 * tolerance and rotations with SameRotation. Scaled, turned and mirrored parents are used
 * throughout because mistakes in the order of operations stay hidden under an identity parent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;
using testing_math::Near;
using testing_math::SameRotation;

class Transforms : public EngineFixture {
protected:
    // Creates an object and returns its transform. Passing false to SetParent keeps the local
    // pose, so the child starts from its default pose relative to the parent, whatever the
    // parent's scale.
    static Transform* Make(const std::string& name, Transform* parent = nullptr) {
        Transform* transform = GameObject::Create(name)->get_transform();
        if (parent != nullptr) transform->SetParent(parent, false);
        return transform;
    }
};

// A local pose, with the rotation as Euler angles in degrees.
struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Parents with uniform, non-uniform and mirrored scales, rotated about several axes.
const Pose parentPoses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-4, 0.5f, 2}, {30, 45, 60}, {1, 3, 0.5f}},
    {{0, -1, 0}, {10, -80, 170}, {-1, 2, 1.5f}},
};

TEST_F(Transforms, WorldAndLocalPoseRoundTripUnderScaledParents) {
    for (const Pose& pose : parentPoses) {
        SCOPED_TRACE(testing::Message() << "parent at " << pose.position << " euler " << pose.euler << " scale "
                                        << pose.scale);
        Transform* grand = Make("Grand");
        // The grandparent is moved and turned as well, so the parent's local pose is not its world
        // pose and mixing up the two would show.
        grand->set_localPosition({0.5f, 0, -1});
        grand->set_localEulerAngles({0, 20, 0});
        Transform* parent = Make("Parent", grand);
        parent->set_localPosition(pose.position);
        parent->set_localEulerAngles(pose.euler);
        parent->set_localScale(pose.scale);
        Transform* child = Make("Child", parent);
        child->set_localPosition({1, -2, 0.5f});
        child->set_localRotation(Quaternion::Euler(15, 25, 35));

        // the world pose is the parents' chain applied to the local one
        EXPECT_TRUE(Near(child->get_position(), parent->TransformPoint({1, -2, 0.5f}), 1e-4f));
        // Only rotations are combined, so a stretched or mirrored parent must not bend the child's
        // rotation.
        EXPECT_TRUE(SameRotation(child->get_rotation(), parent->get_rotation() * Quaternion::Euler(15, 25, 35)));
        // A matrix times its inverse must give the identity, also under the parent with scale -1.
        const Matrix4x4 product = child->get_localToWorldMatrix() * child->get_worldToLocalMatrix();
        EXPECT_TRUE(product == Matrix4x4::identity) << product;

        // setting the world pose gives it back exactly and moves the local one
        const Vector3 target(3, 4, -5);
        const Quaternion facing = Quaternion::Euler(0, 120, 10);
        child->set_position(target);
        // Setting the rotation after the position must leave the position alone, as the next two
        // checks confirm.
        child->set_rotation(facing);
        EXPECT_TRUE(Near(child->get_position(), target, 1e-4f));
        EXPECT_TRUE(SameRotation(child->get_rotation(), facing));
        // A world position is stored by taking it back through the parent, so the local value must
        // equal the target in the parent's space.
        EXPECT_TRUE(Near(child->get_localPosition(), parent->InverseTransformPoint(target), 1e-4f));

        // moving an ancestor moves the cached world pose of the subtree
        grand->set_localPosition({10, 0, 0});
        // The child's position was read above and is cached, while the move happens two levels up.
        // A stale cache would still give the old place.
        EXPECT_TRUE(Near(child->get_position(), parent->TransformPoint(child->get_localPosition()), 1e-4f));
        // The parent is taken from under the grandparent first, so that each is destroyed by its
        // own call.
        parent->SetParent(nullptr);
        engine::Object::DestroyImmediate(grand->get_gameObject());
        engine::Object::DestroyImmediate(parent->get_gameObject());
    }
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (const Pose& pose : parentPoses) {
        SCOPED_TRACE(testing::Message() << "new parent euler " << pose.euler << " scale " << pose.scale);
        Transform* parent = Make("Parent");
        parent->set_localPosition(pose.position);
        parent->set_localEulerAngles(pose.euler);
        parent->set_localScale(pose.scale);
        Transform* child = Make("Child");
        child->set_localPosition({2, 1, -3});
        child->set_localEulerAngles({0, 45, 0});
        child->set_localScale({2, 2, 2});

        // With true the local pose is recalculated so that the child does not move in the world.
        child->SetParent(parent, true);
        EXPECT_EQ(child->get_parent(), parent);
        EXPECT_TRUE(Near(child->get_position(), {2, 1, -3}, 1e-4f));
        EXPECT_TRUE(SameRotation(child->get_rotation(), Quaternion::Euler(0, 45, 0)));
        // A rotated child under a non-uniform parent would need skew: its scale is then approximate.
        if (pose.scale.x == pose.scale.y && pose.scale.y == pose.scale.z) {
            EXPECT_TRUE(Near(child->get_lossyScale(), {2, 2, 2}, 1e-4f));
        }

        // SetParent keeps the world pose when the second argument is left out, so the child must
        // come back to where it began.
        child->SetParent(nullptr);
        EXPECT_TRUE(Near(child->get_position(), {2, 1, -3}, 1e-4f));
        EXPECT_TRUE(SameRotation(child->get_rotation(), Quaternion::Euler(0, 45, 0)));

        // The trip through a non-uniform parent may leave an approximate scale, so a known one is
        // set before the next step.
        child->set_localScale({2, 2, 2});
        // With false the local numbers stay as they are and the child moves in the world instead.
        child->SetParent(parent, false);
        EXPECT_TRUE(Near(child->get_localPosition(), {2, 1, -3}, 1e-6f));
        EXPECT_TRUE(Near(child->get_localScale(), {2, 2, 2}, 1e-6f));
        EXPECT_TRUE(Near(child->get_position(), parent->TransformPoint({2, 1, -3}), 1e-4f));
        engine::Object::DestroyImmediate(parent->get_gameObject());
    }
}

// Turned by 90 degrees, the parent's axes still lie along the child's, only swapped, so no skew
// arises and an exact local scale exists. The child's x lies along the parent's z, which gives a
// local scale of 3 / 0.5 = 6 for x, 3 / 4 = 0.75 for y and 3 / 2 = 1.5 for z.
TEST_F(Transforms, SetParentUnderAnAxisAlignedScaleKeepsTheScaleExactly) {
    Transform* parent = Make("Parent");
    parent->set_localScale({2, 4, 0.5f});
    parent->set_localEulerAngles({0, 90, 0});
    Transform* child = Make("Child");
    child->set_localScale({3, 3, 3});
    child->SetParent(parent);
    EXPECT_TRUE(Near(child->get_lossyScale(), {3, 3, 3}, 1e-4f));
    EXPECT_TRUE(Near(parent->get_lossyScale(), {2, 4, 0.5f}, 1e-5f));
}

TEST_F(Transforms, PointVectorAndDirectionConversionsInvertEachOther) {
    Transform* parent = Make("Parent");
    // A turned child under uneven scale gets a skewed world matrix, which position, rotation and
    // scale alone cannot express. The inverse conversions therefore have to undo the whole chain.
    parent->set_localScale({1, 3, 0.5f});
    parent->set_localEulerAngles({0, 0, 30});
    Transform* t = Make("T", parent);
    t->set_localPosition({4, -1, 2});
    t->set_localEulerAngles({20, 70, -10});
    // The -1 mirrors one axis, so the inverses must also cope with a change of handedness.
    t->set_localScale({2, 1, -1});
    const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}, {-7, 4, 1}};
    for (const Vector3& v : samples) {
        SCOPED_TRACE(testing::Message() << v);
        EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(v)), v, 1e-4f));
        EXPECT_TRUE(Near(t->TransformPoint(t->InverseTransformPoint(v)), v, 1e-4f));
        EXPECT_TRUE(Near(t->InverseTransformVector(t->TransformVector(v)), v, 1e-4f));
        EXPECT_NEAR(t->TransformDirection(v).get_magnitude(), v.get_magnitude(), 1e-4f);  // no scale
        // A vector is converted without the translation, which makes it the difference between two
        // converted points.
        EXPECT_TRUE(Near(t->TransformVector(v), t->TransformPoint(v) - t->TransformPoint(Vector3::zero), 1e-4f));
    }
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
    struct Case {
        Vector3 from, to;
    };
    // Straight ahead, to the left, and upwards at a slant. None is vertical, so the up check below
    // has a clear meaning.
    const Case cases[] = {{{0, 0, 0}, {0, 0, 5}}, {{1, 2, 3}, {-4, 2, 3}}, {{0, 0, 0}, {3, 4, -5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Transform* t = Make("Eye");
        t->set_position(c.from);
        Transform* target = Make("Target");
        target->set_position(c.to);
        t->LookAt(target);
        EXPECT_TRUE(Near(t->get_forward(), (c.to - c.from).get_normalized(), 1e-5f));
        // Many rotations share one forward direction, and this rules out those that leave the eye
        // upside down.
        EXPECT_GT(t->get_up().y, 0.0f);
        // A target at the eye's own position gives no direction to turn to.
        t->LookAt(c.from);  // onto itself: nothing changes
        EXPECT_TRUE(Near(t->get_forward(), (c.to - c.from).get_normalized(), 1e-5f));
    }
}

// A turn in the transform's own frame multiplies on the right of the rotation, and a turn in the
// world's frame on the left. The parent and the starting pose are both turned, so that the two
// orders give different results.
TEST_F(Transforms, RotateTurnsInItsOwnFrameOrTheWorlds) {
    Transform* parent = Make("Parent");
    parent->set_localEulerAngles({0, 90, 0});
    Transform* t = Make("T", parent);
    t->set_localEulerAngles({0, 0, 90});
    const Quaternion start = t->get_rotation();

    t->Rotate({30, 0, 0}, Space::Self);
    EXPECT_TRUE(SameRotation(t->get_rotation(), start * Quaternion::Euler(30, 0, 0)));
    // Undoes the first turn, so that the world turn starts from the same rotation.
    t->Rotate({-30, 0, 0}, Space::Self);
    t->Rotate({30, 0, 0}, Space::World);
    EXPECT_TRUE(SameRotation(t->get_rotation(), Quaternion::Euler(30, 0, 0) * start));
    t->set_rotation(start);
    t->Rotate(Vector3::up, 45, Space::Self);
    EXPECT_TRUE(SameRotation(t->get_rotation(), start * Quaternion::AngleAxis(45, Vector3::up)));
    t->set_rotation(start);
    t->Rotate(Vector3::up, 45, Space::World);
    EXPECT_TRUE(SameRotation(t->get_rotation(), Quaternion::AngleAxis(45, Vector3::up) * start));

    Transform* orbiter = Make("Orbiter");
    orbiter->set_position({1, 0, 0});
    // Axes are left-handed: 90 degrees about y takes +x to -z. The orbit turns the object itself
    // by the same angle as well as moving it.
    orbiter->RotateAround({0, 0, 0}, Vector3::up, 90);
    EXPECT_TRUE(Near(orbiter->get_position(), {0, 0, -1}, 1e-5f));
    EXPECT_TRUE(SameRotation(orbiter->get_rotation(), Quaternion::Euler(0, 90, 0)));

    orbiter->Translate({0, 0, 1});  // along its own forward, now world +x
    EXPECT_TRUE(Near(orbiter->get_position(), {1, 0, -1}, 1e-5f));
    // In world space the step adds 1 to z, taking it from -1 to 0.
    orbiter->Translate({0, 0, 1}, Space::World);
    EXPECT_TRUE(Near(orbiter->get_position(), {1, 0, 0}, 1e-5f));
}

TEST_F(Transforms, ChildrenKeepSiblingOrder) {
    Transform* root = Make("Root");
    Make("A", root);
    Transform* b = Make("B", root);
    Transform* c = Make("C", root);
    Transform* leaf = Make("Leaf", b);
    // Joins the children's names in index order, so that one string shows the whole order.
    auto names = [root] {
        std::string out;
        for (int i = 0; i < root->get_childCount(); ++i) out += root->GetChild(i)->get_name();
        return out;
    };
    EXPECT_EQ(names(), "ABC");
    c->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    // The index counts after the removal: taking C out of "CAB" leaves "AB", and inserting it at 1
    // gives "ACB".
    c->SetSiblingIndex(1);
    EXPECT_EQ(names(), "ACB");
    // An index beyond the end puts the child last and does not throw, unlike GetChild below.
    c->SetSiblingIndex(99);
    EXPECT_EQ(names(), "ABC");
    EXPECT_THROW((void)root->GetChild(3), engine::IndexOutOfRangeException);

    EXPECT_EQ(root->Find("B/Leaf"), leaf);
    // A bare name is looked up among direct children only, so a deeper one needs its path.
    EXPECT_EQ(root->Find("Leaf"), nullptr);
    EXPECT_EQ(leaf->get_root(), root);
    EXPECT_TRUE(leaf->IsChildOf(root));
    // A transform counts as a child of itself, which callers testing for real descendants must
    // rule out.
    EXPECT_TRUE(leaf->IsChildOf(leaf));
    EXPECT_FALSE(root->IsChildOf(leaf));

    LogCapture capture;
    // Putting the root under its own descendant would close a loop, so the call changes nothing
    // and logs one error.
    root->SetParent(leaf);
    EXPECT_EQ(root->get_parent(), nullptr);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1);
}

TEST_F(Transforms, HasChangedIsSetByMovesOfItselfOrAnAncestor) {
    Transform* parent = Make("Parent");
    Transform* child = Make("Child", parent);
    // Creating and parenting may already have set the flags, so both are cleared to start from a
    // known state.
    child->set_hasChanged(false);
    parent->set_hasChanged(false);
    EXPECT_FALSE(child->get_hasChanged());
    parent->Rotate({0, 10, 0});
    EXPECT_TRUE(child->get_hasChanged());
    EXPECT_TRUE(parent->get_hasChanged());
}

TEST_F(Transforms, RegisteredFieldsWriteTheLocalPose) {
    const engine::TypeInfo& type = engine::TypeRegistry::Get<Transform>();
    Transform* parent = Make("Parent");
    parent->set_localScale({2, 2, 2});
    Transform* t = Make("T", parent);
    (void)t->get_position();  // cache the world pose before the loader writes
    // Writes through the registered fields, as a loader does, and not through the setters.
    type.FindField("localPosition")->Set(t, type, Vector3(1, 2, 3));
    type.FindField("localRotation")->Set(t, type, Quaternion::Euler(0, 90, 0));
    type.FindField("localScale")->Set(t, type, Vector3(1, 1, 4));
    // The call after the writes is what lets the transform drop the pose cached above. The
    // parent's scale of 2 then turns local (1, 2, 3) into (2, 4, 6) and the z scale of 4 into 8.
    t->OnAfterDeserialize();
    EXPECT_TRUE(Near(t->get_position(), {2, 4, 6}));
    EXPECT_TRUE(Near(t->get_lossyScale(), {2, 2, 8}, 1e-4f));
    EXPECT_TRUE(SameRotation(t->get_rotation(), Quaternion::Euler(0, 90, 0)));
}

}  // namespace

// Marking a subtree as moved can be cut short where links are already marked, and this test makes
// sure that no link is missed. It mixes moves, cleared flags and reads at different depths, and
// follows get_poseVersion, which must grow when a pose changes after it was read.
TEST_F(Transforms, RepeatedMovesAboveAMarkedChainStillReachEveryLink) {
    std::vector<Transform*> chain;
    for (int i = 0; i < 4; ++i) {
        Transform* link = GameObject::Create("Link")->get_transform();
        link->SetParent(chain.empty() ? nullptr : chain.back(), false);
        // Each link sits 1 along x from the one above, so the four are at 1, 2, 3 and 4.
        link->set_localPosition({1, 0, 0});
        chain.push_back(link);
    }
    Transform* root = chain.front();
    Transform* middle = chain[2];
    Transform* leaf = chain.back();
    EXPECT_EQ(leaf->get_position(), Vector3(4, 0, 0));
    const std::uint64_t leafRead = leaf->get_poseVersion();

    // Moves with no read between them, one after a flag of the chain was cleared.
    root->set_localPosition({2, 0, 0});
    // The leaf's pose is still out of date from the move before while its flag is now clear. A
    // walk stopping at links already marked would leave the flag unset at the next move.
    leaf->set_hasChanged(false);
    root->set_localPosition({3, 0, 0});
    EXPECT_TRUE(leaf->get_hasChanged());

    // A read in the middle of the chain, then another move: the link read gets a newer version.
    EXPECT_EQ(middle->get_position(), Vector3(5, 0, 0));
    // The read brought the chain up to date only as far as the middle. The leaf below it has not
    // been read since the start.
    const std::uint64_t read = middle->get_poseVersion();
    root->set_localPosition({4, 0, 0});
    // The version is asked for before the position, so it must reflect the move without waiting
    // for a pose read.
    EXPECT_GT(middle->get_poseVersion(), read);
    EXPECT_EQ(middle->get_position(), Vector3(6, 0, 0));
    EXPECT_GT(leaf->get_poseVersion(), leafRead);
    EXPECT_EQ(leaf->get_position(), Vector3(7, 0, 0));

    // The leaf moved on its own and then its parent: both moves count.
    leaf->set_localPosition({2, 0, 0});
    chain[2]->set_localPosition({0, 0, 0});
    // The sum is 4 + 1 + 0 + 2 = 7. Counting only the leaf's move would give 8, and only its
    // parent's 6.
    EXPECT_EQ(leaf->get_position(), Vector3(7, 0, 0));
    // The inverse matrix must follow the same moves and take the leaf's world position back to its
    // origin.
    EXPECT_EQ(leaf->get_worldToLocalMatrix().MultiplyPoint(Vector3(7, 0, 0)), Vector3(0, 0, 0));
}
