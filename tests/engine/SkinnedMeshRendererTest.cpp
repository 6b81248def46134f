/*
 * Bakes a three-vertex mesh skinned to two bones and compares the result with positions worked out
 * by hand. SetUp builds the renderer, the bones and the bind poses, Pose() then moves the bones,
 * and BakeMesh writes the deformed mesh into a target. Baked positions are relative to the
 * renderer's position and rotation but already contain its scale. The remaining tests cover lost
 * bones, missing weights, reuse of the target, bounds and cloning.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Ref;
using engine::SkinnedMeshRenderer;
using engine::Transform;
using engine::Vector3;
using testing_math::Near;

// A renderer at (0, 0, 5) scaled 2, with a root bone at its origin and a child
// bone 1 above it, bound in that pose (world positions in brackets):
//   vertex 0 (0, 0, 0)    [0, 0, 5]    fully on the root,
//   vertex 1 (0, 1, 0)    [0, 2, 5]    fully on the child (normal +x),
//   vertex 2 (0, 0.75, 0) [0, 1.5, 5]  half on each.
class SkinnedMeshRendererTest : public EngineFixture {
protected:
    // The bones are not children of the renderer, so moving one leaves the other in place. The
    // bind poses are taken from the current transforms and must be computed before anything moves.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* body = GameObject::Create("Body");
        body->get_transform()->set_position(Vector3(0.0f, 0.0f, 5.0f));
        body->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
        renderer = body->AddComponent<SkinnedMeshRenderer>();

        root = GameObject::Create("Root")->get_transform();
        root->set_position(Vector3(0.0f, 0.0f, 5.0f));
        child = GameObject::Create("Child")->get_transform();
        // With false the child keeps its local pose, so its local (0, 1, 0) puts it at (0, 1, 5)
        // in the world.
        child->SetParent(root, false);
        child->set_localPosition(Vector3(0.0f, 1.0f, 0.0f));

        mesh = std::make_unique<Mesh>();
        mesh->set_name("Limb");
        mesh->set_vertices({{0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.75f, 0.0f}});
        mesh->set_normals({{0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}});
        mesh->set_uv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}});
        mesh->set_triangles({0, 1, 2});
        // Four bone indices come first, then their four weights. Unused slots name bone 0 with
        // weight 0 and add nothing.
        mesh->set_boneWeights({BoneWeight{0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f},
                               BoneWeight{1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f},
                               BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0.0f, 0.0f}});
        // Bind poses as a content tool writes them: mesh space to each bone's space.
        const Matrix4x4& meshToWorld = body->get_transform()->get_localToWorldMatrix();
        // For vertex 1, (0, 1, 0) goes to (0, 2, 5) in the world and then to (0, 1, 0) in the
        // child's space. The order must match the bones list set below.
        mesh->set_bindposes({root->get_worldToLocalMatrix() * meshToWorld, child->get_worldToLocalMatrix() * meshToWorld});
        renderer->set_sharedMesh(mesh.get());
        renderer->set_bones({root, child});
    }

    // Moves the root 2 along x and turns the child 90 degrees about z.
    void Pose() {
        root->set_position(Vector3(2.0f, 0.0f, 5.0f));
        child->set_localRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
    }

    SkinnedMeshRenderer* renderer = nullptr;
    Transform* root = nullptr;
    Transform* child = nullptr;
    // The fixture owns the mesh and the renderer is only handed a pointer to it, so it must
    // outlive the bakes that use it.
    std::unique_ptr<Mesh> mesh;
};

TEST_F(SkinnedMeshRendererTest, BakeInTheBindPoseGivesTheScaledMesh) {
    Mesh baked;
    renderer->BakeMesh(baked);
    ASSERT_EQ(baked.get_vertexCount(), 3);
    EXPECT_TRUE(Near(baked.get_vertices()[0], Vector3(0.0f, 0.0f, 0.0f), 1e-5f));
    // World (0, 2, 5) less the renderer's position (0, 0, 5): the scale of 2 ends up in the vertex
    // itself.
    EXPECT_TRUE(Near(baked.get_vertices()[1], Vector3(0.0f, 2.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_vertices()[2], Vector3(0.0f, 1.5f, 0.0f), 1e-5f));
}

TEST_F(SkinnedMeshRendererTest, BakeBlendsTheBonesOfThePose) {
    Pose();
    Mesh baked;
    renderer->BakeMesh(baked);
    // World: vertex 0 rides the root to (2, 0, 5); vertex 1 sits 1 above the child,
    // which is now at (2, 1, 5), turned to point along -x: (1, 1, 5); vertex 2 is
    // halfway between (2, 1.5, 5) on the root and (1.5, 1, 5) on the child. Baked
    // is world less the renderer's position (no rotation, and its scale left out).
    EXPECT_TRUE(Near(baked.get_vertices()[0], Vector3(2.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_vertices()[1], Vector3(1.0f, 1.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_vertices()[2], Vector3(1.75f, 1.25f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_normals()[1], Vector3(0.0f, 1.0f, 0.0f), 1e-5f)) << "turned with the child, unit length";
    EXPECT_EQ(baked.get_uv(), mesh->get_uv());
    EXPECT_EQ(baked.get_triangles(), mesh->get_triangles());
    // The pose is already in the vertices, so weights left on the result could deform it a second
    // time.
    EXPECT_TRUE(baked.get_boneWeights().empty());
    // The bounds enclose the baked vertices: x runs from 1 to 2 and y from 0 to 1.25.
    EXPECT_TRUE(Near(baked.get_bounds().get_min(), Vector3(1.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_bounds().get_max(), Vector3(2.0f, 1.25f, 0.0f), 1e-5f));
}

TEST_F(SkinnedMeshRendererTest, BakedMeshMapsToTheWorldThroughTheUnscaledRendererPose) {
    Pose();
    Transform* body = renderer->get_transform();
    // Turning the renderer changes the baked coordinates but not where the bones carry the
    // vertices in the world.
    body->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    body->set_localScale(Vector3(3.0f, 1.0f, 0.5f));  // the bake does not depend on it
    Mesh baked;
    renderer->BakeMesh(baked);
    // Scale one, because the baked vertices already hold their full size and the body's scale
    // would be applied twice.
    const Matrix4x4 toWorld = Matrix4x4::TRS(body->get_position(), body->get_rotation(), Vector3::one);
    // The same world points as in BakeBlendsTheBonesOfThePose, now reached from a turned and
    // stretched renderer.
    const Vector3 expected[] = {{2.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 5.0f}, {1.75f, 1.25f, 5.0f}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(toWorld.MultiplyPoint3x4(baked.get_vertices()[static_cast<std::size_t>(i)]), expected[i],
                         1e-4f));
    }
}

TEST_F(SkinnedMeshRendererTest, MissingBonesFallBackToTheOthersOrTheRenderer) {
    Pose();
    // The renderer's bones list still has the child's slot, so the bake has to notice that the
    // bone is gone.
    engine::Object::DestroyImmediate(child->get_gameObject());
    Mesh baked;
    renderer->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.get_vertices()[0], Vector3(2.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(Near(baked.get_vertices()[1], Vector3(0.0f, 2.0f, 0.0f), 1e-5f)) << "no bone left: unskinned, scaled";
    // Vertex 2 has only the root's 0.5 left, which must count as 1. Its bound place (0, 1.5, 5)
    // moves 2 along x, and less the renderer's position that is (2, 1.5, 0). Using 0.5 as it
    // stands would halve the point.
    EXPECT_TRUE(Near(baked.get_vertices()[2], Vector3(2.0f, 1.5f, 0.0f), 1e-5f)) << "all weight on the root";
}

TEST_F(SkinnedMeshRendererTest, MeshWithoutBoneWeightsBakesAsPlaced) {
    Pose();
    auto rigid = Mesh::Copy(*mesh, "Rigid");
    // Without weights the bones have no say, so the pose is ignored and 0.75 times the scale of 2
    // gives 1.5.
    rigid->set_boneWeights({});
    renderer->set_sharedMesh(rigid.get());
    Mesh baked;
    renderer->BakeMesh(baked);
    EXPECT_TRUE(Near(baked.get_vertices()[2], Vector3(0.0f, 1.5f, 0.0f), 1e-5f));
}

TEST_F(SkinnedMeshRendererTest, BakingReusesTheTargetAndCanBakeTheSharedMeshItself) {
    Mesh baked;
    // The target starts larger than the result, with 10 vertices and 3 submeshes, so leftovers
    // would show in the counts.
    baked.set_vertices(std::vector<Vector3>(10, Vector3::one));
    baked.set_subMeshCount(3);
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.get_vertexCount(), 3);
    EXPECT_EQ(baked.get_subMeshCount(), 1);

    Pose();
    // Source and target are one object here, so the bake must not read vertices it has already
    // overwritten.
    renderer->BakeMesh(*mesh);
    EXPECT_TRUE(Near(mesh->get_vertices()[2], Vector3(1.75f, 1.25f, 0.0f), 1e-5f));

    renderer->set_sharedMesh(nullptr);
    // Without a mesh the target is emptied and does not keep the three vertices of the earlier
    // bake.
    renderer->BakeMesh(baked);
    EXPECT_EQ(baked.get_vertexCount(), 0);
}

TEST_F(SkinnedMeshRendererTest, BoundsFollowTheRootBone) {
    // A box of size 1 has extents of 0.5, and with no root bone set the renderer's scale of 2
    // makes them 1.
    renderer->set_localBounds(engine::Bounds(Vector3::zero, Vector3(1.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(renderer->get_bounds().get_center(), Vector3(0.0f, 0.0f, 5.0f)));
    EXPECT_TRUE(Near(renderer->get_bounds().get_extents(), Vector3(1.0f, 1.0f, 1.0f))) << "the renderer's scale";
    renderer->set_rootBone(child);
    Pose();
    // The child sits 1 above the root, which Pose() moved to (2, 0, 5). Its quarter turn leaves
    // the extents of a cube as they were.
    EXPECT_TRUE(Near(renderer->get_bounds().get_center(), Vector3(2.0f, 1.0f, 5.0f)));
    EXPECT_TRUE(Near(renderer->get_bounds().get_extents(), Vector3(0.5f, 0.5f, 0.5f), 1e-5f)) << "the bone's scale";
}

TEST_F(SkinnedMeshRendererTest, InstantiateGivesTheCopyItsOwnBones) {
    GameObject* rig = GameObject::Create("Rig");
    // Bones and renderer go under one object so that Instantiate clones them together and can
    // point the copy at its own bones.
    root->SetParent(rig->get_transform());
    renderer->get_transform()->SetParent(rig->get_transform());
    renderer->set_rootBone(root);
    auto* copy = engine::Object::Instantiate(rig);
    auto* copied = copy->GetComponentInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->get_bones().size(), 2u);
    EXPECT_TRUE(copied->get_bones()[1].get()->IsChildOf(copy->get_transform()));
    EXPECT_NE(copied->get_bones()[1].get(), child);
    EXPECT_EQ(copied->get_rootBone(), copied->get_bones()[0].get());
    // The mesh lies outside the cloned hierarchy and stays shared.
    EXPECT_EQ(copied->get_sharedMesh(), mesh.get());
}

}  // namespace
