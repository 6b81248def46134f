/*
 * Checks the TransformUtils helpers for searching a hierarchy by name, mounting, resetting and
 * detaching objects, carrying a pose from one frame to another, and testing four floats for zero.
 * The search tests share a small tree with two nodes of the same name at different depths, so the
 * order of the walk decides the result. The mounting tests share a scene whose parent is rotated
 * and scaled, so local and world values differ. Missing arguments are treated in two ways:
 * searches and CarryPose throw, while the mounting, resetting and detaching helpers do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/TransformUtils.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace {

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using game::TransformUtils;
using testing_math::Near;
using testing_math::SameRotation;

class TransformUtilsTest : public EngineFixture {
protected:
    static Transform* Make(const std::string& name, Transform* parent = nullptr) {
        Transform* transform = GameObject::Create(name)->get_transform();
        // Passing false keeps the child's local values, so the new node takes its place relative
        // to the parent.
        if (parent != nullptr) transform->SetParent(parent, false);
        return transform;
    }

    // Root
    //   A - A1 - A2 - Target     (depth 3 under the first child)
    //   B - Target               (depth 1 under the second child)
    //       C
    void BuildSearchTree() {
        // Creation order is sibling order here, and the expected results rest on it: A must come
        // before B, and the shallow Target before C.
        root = Make("Root");
        a = Make("A", root);
        Transform* a1 = Make("A1", a);
        Transform* a2 = Make("A2", a1);
        deepTarget = Make("Target", a2);
        b = Make("B", root);
        shallowTarget = Make("Target", b);
        c = Make("C", b);
    }

    // These stay null until BuildSearchTree runs, so a test that uses them has to call it first.
    Transform* root = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    Transform* c = nullptr;
    Transform* deepTarget = nullptr;
    Transform* shallowTarget = nullptr;
};

// The walk visits Root, A, A1, A2, the deep Target, B, the shallow Target and then C. A search
// level by level would meet the shallow Target first and fail the second row.
TEST_F(TransformUtilsTest, FindDescendantReturnsTheFirstHitInPreOrder) {
    BuildSearchTree();
    const struct {
        const char* name;
        Transform* expected;
    } cases[] = {
        {"Root", root},            // the root itself, before any child
        {"Target", deepTarget},    // deep in the first branch beats shallow in the second
        {"C", c},
        {"target", nullptr},       // exact, case-sensitive
        {"Targe", nullptr},
        {"Missing", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(TransformUtils::FindDescendant(root, test.name), test.expected);
    }
    // Starting at B leaves the A branch out, so the same name now finds the other node.
    EXPECT_EQ(TransformUtils::FindDescendant(b, "Target"), shallowTarget);
}

TEST_F(TransformUtilsTest, FindAllDescendantsAppendsEveryMatchInPreOrder) {
    BuildSearchTree();
    Transform* sentinel = Make("Sentinel");
    // The list starts with an unrelated entry to show that matches are appended and existing
    // content is kept.
    std::vector<Transform*> results{sentinel};
    TransformUtils::FindAllDescendants(root, "Target", &results);
    EXPECT_EQ(results, (std::vector<Transform*>{sentinel, deepTarget, shallowTarget}));

    // A matching root comes first.
    Transform* node = Make("Node");
    Transform* child = Make("Node", node);
    // The three nodes share one name, so this also shows that the walk goes on below a match
    // instead of stopping there.
    Transform* grandchild = Make("Node", child);
    std::vector<Transform*> nodes;
    TransformUtils::FindAllDescendants(node, "Node", &nodes);
    EXPECT_EQ(nodes, (std::vector<Transform*>{node, child, grandchild}));
}

TEST_F(TransformUtilsTest, FindAllDescendantsWithoutMatchLeavesTheListAndToleratesNoList) {
    BuildSearchTree();
    Transform* sentinel = Make("Sentinel");
    std::vector<Transform*> results{sentinel};
    // The lower-case name differs from Target only in case, so it matches nothing and the list
    // keeps its one entry.
    TransformUtils::FindAllDescendants(root, "target", &results);
    EXPECT_EQ(results, std::vector<Transform*>{sentinel});

    // The list is needed only when there is a match to add. A search that finds nothing accepts a
    // null list, while the next one hits Target and throws.
    EXPECT_NO_THROW(TransformUtils::FindAllDescendants(root, "Missing", nullptr));
    EXPECT_THROW(TransformUtils::FindAllDescendants(root, "Target", nullptr), engine::NullReferenceException);
}

TEST_F(TransformUtilsTest, SearchesRejectAMissingRoot) {
    std::vector<Transform*> results;
    EXPECT_THROW((void)TransformUtils::FindDescendant(nullptr, "x"), engine::NullReferenceException);
    EXPECT_THROW(TransformUtils::FindAllDescendants(nullptr, "x", &results), engine::NullReferenceException);
    EXPECT_THROW((void)TransformUtils::FindByName(Ref<GameObject>(), "x"), engine::NullReferenceException);

    // A destroyed transform raises a different exception from a null one, so callers can tell the
    // two apart.
    Transform* gone = Make("Gone");
    engine::Object::DestroyImmediate(gone->get_gameObject());
    EXPECT_THROW((void)TransformUtils::FindDescendant(gone, "Gone"), engine::MissingReferenceException);
}

TEST_F(TransformUtilsTest, FindByNameSearchesTheRootThenEachChildSubtreeInOrder) {
    BuildSearchTree();
    GameObject* object = root->get_gameObject();
    const struct {
        const char* name;
        Transform* expected;
    } cases[] = {
        {"Root", root},
        {"Target", deepTarget},
        {"B", b},
        {"root", nullptr},
        {"Nothing", nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The table is written in transforms but FindByName returns game objects, so the expected
        // value is converted and a null stays null.
        GameObject* expected = test.expected != nullptr ? test.expected->get_gameObject() : nullptr;
        EXPECT_EQ(TransformUtils::FindByName(object, test.name), expected);
    }
    // A childless root that does not match finds nothing.
    EXPECT_EQ(TransformUtils::FindByName(c->get_gameObject(), "Target"), nullptr);
}

// A mount inside a rotated, scaled parent, and a spawned object elsewhere.
struct MountScene {
    Transform* holder;
    Transform* mount;
    Transform* spawned;
};

MountScene MakeMountScene() {
    MountScene scene{};
    scene.holder = GameObject::Create("Holder")->get_transform();
    // Position, rotation and scale all differ from the identity, so a helper that mixed up local
    // and world space would give visibly wrong numbers.
    scene.holder->set_localPosition({3, 1, -2});
    scene.holder->set_localEulerAngles({0, 90, 20});
    scene.holder->set_localScale({2, 2, 2});
    scene.mount = GameObject::Create("Mount")->get_transform();
    // The local pose set next is relative to the holder. Its scale of 2 puts the mount twice its
    // local offset away from the holder in world space.
    scene.mount->SetParent(scene.holder, false);
    scene.mount->set_localPosition({0.5f, 0, 1});
    scene.mount->set_localEulerAngles({10, 0, 0});
    scene.spawned = GameObject::Create("Spawned")->get_transform();
    scene.spawned->set_localPosition({-4, 2, 7});
    scene.spawned->set_localEulerAngles({30, 60, 0});
    // The uneven scale makes a reset visible, since it has to turn {1, 3, 1} into one.
    scene.spawned->set_localScale({1, 3, 1});
    return scene;
}

TEST_F(TransformUtilsTest, SetParentWithResetSnapsTheChildOntoTheMount) {
    const MountScene scene = MakeMountScene();
    TransformUtils::SetParent(scene.mount, scene.spawned, true);

    EXPECT_EQ(scene.spawned->get_parent(), scene.mount);
    // Local values are compared exactly. The world values further down get a tolerance, because
    // they are computed through the rotated and scaled holder.
    EXPECT_EQ(scene.spawned->get_localPosition(), Vector3::zero);
    EXPECT_EQ(scene.spawned->get_localRotation(), Quaternion::identity);
    EXPECT_EQ(scene.spawned->get_localScale(), Vector3::one);
    EXPECT_TRUE(Near(scene.spawned->get_position(), scene.mount->get_position(), 1e-4f));
    EXPECT_TRUE(SameRotation(scene.spawned->get_rotation(), scene.mount->get_rotation()));
}

TEST_F(TransformUtilsTest, SetParentWithoutResetKeepsTheWorldPlacement) {
    const MountScene scene = MakeMountScene();
    // The world pose is taken before the call, as it is what the new parent must not change. The
    // local pose has to change to make up for the mount's.
    const Vector3 position = scene.spawned->get_position();
    const Quaternion rotation = scene.spawned->get_rotation();
    TransformUtils::SetParent(scene.mount, scene.spawned, false);

    EXPECT_EQ(scene.spawned->get_parent(), scene.mount);
    EXPECT_TRUE(Near(scene.spawned->get_position(), position, 1e-4f));
    EXPECT_TRUE(SameRotation(scene.spawned->get_rotation(), rotation));

    // A null parent moves it back to the scene root, still in place.
    TransformUtils::SetParent(nullptr, scene.spawned, false);
    EXPECT_EQ(scene.spawned->get_parent(), nullptr);
    EXPECT_TRUE(Near(scene.spawned->get_position(), position, 1e-4f));
    EXPECT_TRUE(SameRotation(scene.spawned->get_rotation(), rotation));
}

TEST_F(TransformUtilsTest, SetParentOfAGameObjectMountsItsTransform) {
    const MountScene scene = MakeMountScene();
    // The overload for a game object must give the same result as the one for a transform: same
    // parent, same zeroed local position.
    TransformUtils::SetParent(scene.mount, scene.spawned->get_gameObject(), true);
    EXPECT_EQ(scene.spawned->get_parent(), scene.mount);
    EXPECT_EQ(scene.spawned->get_localPosition(), Vector3::zero);
}

TEST_F(TransformUtilsTest, PlacementHelpersIgnoreMissingObjects) {
    const MountScene scene = MakeMountScene();
    GameObject* destroyed = GameObject::Create("Destroyed");
    Transform* destroyedTransform = destroyed->get_transform();
    engine::Object::DestroyImmediate(destroyed);
    // Counted before the calls, so the last check shows that no call attached anything to the
    // mount.
    const int childCount = scene.mount->get_childCount();

    EXPECT_NO_THROW(TransformUtils::SetParent(scene.mount, Ref<GameObject>(), true));
    // A destroyed object is passed as well as an empty Ref, since a plain comparison of the
    // pointer with null would let the destroyed one through.
    EXPECT_NO_THROW(TransformUtils::SetParent(scene.mount, destroyed, true));
    EXPECT_NO_THROW(TransformUtils::SetParent(scene.mount, Ref<Transform>(), true));
    EXPECT_NO_THROW(TransformUtils::SetParent(scene.mount, destroyedTransform, true));
    EXPECT_NO_THROW(TransformUtils::ResetLocal(nullptr));
    EXPECT_NO_THROW(TransformUtils::ResetLocal(destroyedTransform));
    EXPECT_NO_THROW(TransformUtils::DetachAndDestroy(nullptr));
    EXPECT_NO_THROW(TransformUtils::DetachAndDestroy(destroyedTransform));
    EXPECT_EQ(scene.mount->get_childCount(), childCount);
}

TEST_F(TransformUtilsTest, ResetLocalRestoresTheIdentityPlacementUnderTheParent) {
    const MountScene scene = MakeMountScene();
    // Keeping the world pose while parenting leaves the object with local values away from the
    // identity, so the reset has something to undo.
    scene.spawned->SetParent(scene.mount, true);
    TransformUtils::ResetLocal(scene.spawned);
    EXPECT_EQ(scene.spawned->get_localPosition(), Vector3::zero);
    EXPECT_EQ(scene.spawned->get_localRotation(), Quaternion::identity);
    EXPECT_EQ(scene.spawned->get_localScale(), Vector3::one);
    EXPECT_EQ(scene.spawned->get_parent(), scene.mount);
}

TEST_F(TransformUtilsTest, DetachAndDestroyUnparentsAtOnceAndDestroysAtTheFrameEnd) {
    const MountScene scene = MakeMountScene();
    scene.spawned->SetParent(scene.mount, true);
    Transform* grandchild = Make("Grandchild", scene.spawned);
    const Vector3 position = scene.spawned->get_position();
    // The refs are taken while both objects live. They turn false on destruction, which lets the
    // test ask about the objects afterwards without touching a dead pointer.
    const Ref<Transform> spawned(scene.spawned);
    const Ref<Transform> below(grandchild);

    TransformUtils::DetachAndDestroy(scene.spawned);
    // The object must still exist here because the next lines read through the ref, so a failure
    // has to stop the test.
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->get_parent(), nullptr);
    // The mount had this one child, so the count drops to zero in the same frame, before the
    // object itself is gone.
    EXPECT_EQ(scene.mount->get_childCount(), 0);
    EXPECT_TRUE(Near(spawned->get_position(), position, 1e-4f));

    // The pending destruction is carried out during this step, and the grandchild goes with its
    // parent.
    Step();
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(below);
}

// Poses for the reference and destination frames of a carry-over.
struct Frame {
    Vector3 position;
    Vector3 euler;
    // One factor for all three axes. Uneven scale combined with rotation would shear, and a
    // position and rotation could not describe the result.
    float scale;
};

// The pairs grow harder: a shift alone, then a shift with a turn, then tilted frames of different
// scale. In the first, the target at (1, -1, 2) has to end at (6, -1, 2), moved by the 5 between
// the frames.
const Frame carryFrames[][2] = {
    {{{0, 0, 0}, {0, 0, 0}, 1}, {{5, 0, 0}, {0, 0, 0}, 1}},
    {{{1, 2, 3}, {0, 45, 0}, 1}, {{-2, 0, 4}, {0, -90, 0}, 1}},
    {{{0, 1, 0}, {20, 30, 40}, 2}, {{3, 3, 3}, {-10, 170, 5}, 0.5f}},
};

Transform* MakeFrame(const char* name, const Frame& frame) {
    Transform* transform = GameObject::Create(name)->get_transform();
    transform->set_localPosition(frame.position);
    transform->set_localEulerAngles(frame.euler);
    transform->set_localScale(Vector3::one * frame.scale);
    return transform;
}

TEST_F(TransformUtilsTest, CarryPoseKeepsThePoseRelativeToTheFrame) {
    for (const auto& frames : carryFrames) {
        SCOPED_TRACE(testing::Message() << "reference " << frames[0].position << " destination " << frames[1].position);
        Transform* reference = MakeFrame("Reference", frames[0]);
        Transform* destination = MakeFrame("Destination", frames[1]);
        Transform* target = Make("Target");
        target->set_position({1, -1, 2});
        target->set_rotation(Quaternion::Euler(15, 25, 35));
        target->set_localScale({1, 2, 3});

        // The target's position and facing as seen from the reference frame.
        const Vector3 localPosition = reference->InverseTransformPoint(target->get_position());
        // Undoing the reference's rotation from the left leaves the target's rotation as that
        // frame sees it. Putting the destination's rotation on the left below reverses the step.
        const Quaternion localRotation = Quaternion::Inverse(reference->get_rotation()) * target->get_rotation();

        TransformUtils::CarryPose(target, reference, destination);

        EXPECT_TRUE(Near(target->get_position(), destination->TransformPoint(localPosition), 1e-4f));
        EXPECT_TRUE(SameRotation(target->get_rotation(), destination->get_rotation() * localRotation, 0.05f));
        // The carry covers position and rotation only. The target's own scale stays, even where
        // the frames differ in scale.
        EXPECT_EQ(target->get_localScale(), Vector3(1, 2, 3));
    }
}

TEST_F(TransformUtilsTest, CarryPoseOntoItsOwnFrameChangesNothing) {
    Transform* destination = MakeFrame("Destination", {{2, 0, -1}, {0, 30, 10}, 1});
    Transform* target = Make("Target");
    target->set_position({4, 5, 6});
    target->set_rotation(Quaternion::Euler(0, 80, 0));

    // The reference matrix is the destination's own, so going into the frame and back out cancels.
    // The tolerances allow for rounding in the matrix steps.
    TransformUtils::CarryPose(target, destination->get_localToWorldMatrix(), destination);

    EXPECT_TRUE(Near(target->get_position(), {4, 5, 6}, 1e-4f));
    EXPECT_TRUE(SameRotation(target->get_rotation(), Quaternion::Euler(0, 80, 0), 0.05f));
}

TEST_F(TransformUtilsTest, CarryPoseFromTheOriginTreatsTheWorldPoseAsLocalToTheDestination) {
    Transform* destination = MakeFrame("Destination", {{1, 2, 3}, {0, 90, 0}, 2});
    Transform* target = Make("Target");
    target->set_position({1, 0, 0});
    target->set_rotation(Quaternion::Euler(0, 0, 45));

    // With the identity as reference, the world position (1, 0, 0) is read as local to the
    // destination. Scale 2 and the 90 degree turn make it (0, 0, -2), and the shift by (1, 2, 3)
    // gives (1, 2, 1).
    TransformUtils::CarryPose(target, Matrix4x4::identity, destination);

    EXPECT_TRUE(Near(target->get_position(), destination->TransformPoint({1, 0, 0}), 1e-4f));
    EXPECT_TRUE(SameRotation(target->get_rotation(), destination->get_rotation() * Quaternion::Euler(0, 0, 45), 0.05f));
}

TEST_F(TransformUtilsTest, CarryPoseRejectsAMissingTargetOrDestination) {
    Transform* frame = Make("Frame");
    // The missing target and the missing destination are tried apart, each with the other argument
    // valid, so one check cannot hide the lack of the other.
    EXPECT_THROW(TransformUtils::CarryPose(nullptr, Matrix4x4::identity, frame), engine::NullReferenceException);
    EXPECT_THROW(TransformUtils::CarryPose(frame, Matrix4x4::identity, nullptr), engine::NullReferenceException);
}

TEST(TransformUtils, IsAllZeroAcceptsOnlyExactZeros) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Negative zero equals zero in a float comparison, so it is accepted, while NaN equals nothing
    // and is refused. The value 1e-30 shows that no tolerance is applied.
    const struct {
        float a, b, c, d;
        bool expected;
    } cases[] = {
        {0, 0, 0, 0, true},
        {0, -0.0f, 0, 0, true},
        {-0.0f, -0.0f, -0.0f, -0.0f, true},
        {0, 0, 0, 1e-30f, false},
        {1, 0, 0, 0, false},
        {0, 0, nan, 0, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.a << ", " << test.b << ", " << test.c << ", " << test.d);
        EXPECT_EQ(TransformUtils::IsAllZero(test.a, test.b, test.c, test.d), test.expected);
    }
}

}  // namespace
