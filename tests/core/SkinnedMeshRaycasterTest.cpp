/*
 * Casts rays at small hand-built meshes and checks which triangles SkinnedMeshRaycaster reports,
 * in what order and in which space, and which vertex lies nearest a point. A target is a game
 * object with a skinned renderer and the raycaster; the test keeps ownership of the mesh. Queries
 * work on a baked copy of the mesh that is shared within a frame, so tests that move a bone must
 * step the engine before the new pose counts. Bone data is filled into a hit by a separate call
 * that takes the hit's sub-mesh and triangle index.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Quaternion.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

namespace {

using engine::BoneWeight;
using engine::GameObject;
using engine::Mesh;
using engine::Quaternion;
using engine::Ray;
using engine::SkinnedMeshRenderer;
using engine::Vector2;
using engine::Vector3;
using game::MeshHit;
using game::SkinnedMeshRaycaster;
using testing_math::Near;

// Appends a unit square at depth z (x, y in 0..1) facing -z, as two triangles.
void AddSquare(std::vector<Vector3>& vertices, std::vector<Vector2>& uv, std::vector<int>& triangles, float z) {
    // Offsets the indices so that squares can be stacked in one mesh: the second square starts at
    // vertex 4 and gets triangles 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{0.0f, 0.0f, z}, {0.0f, 1.0f, z}, {1.0f, 1.0f, z}, {1.0f, 0.0f, z}});
    uv.insert(uv.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    // Both triangles wind to -z. For the first, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), so a ray
    // travelling along +z meets the front. The diagonal y = x divides them: points with y > x are
    // in the first, points with y < x in the second.
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A cube of side 1 around the origin, every face facing out.
std::unique_ptr<Mesh> Cube() {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const Vector3 normal = axes[axis] * side;
            // The two following axes in cyclic order, at half length, so u x v points along +axis.
            // Its dot product with the normal is 0.25 for side 1 and -0.25 for side -1, which
            // decides the winding below.
            const Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
            const Vector3 centre = normal * 0.5f;
            // Each face gets four vertices of its own, 24 in all, so a corner of the cube appears
            // three times.
            const int base = static_cast<int>(vertices.size());
            vertices.insert(vertices.end(), {centre - u - v, centre + u - v, centre + u + v, centre - u + v});
            // Wind each face so that (P1 - P0) x (P2 - P0) points out.
            if (Vector3::Dot(Vector3::Cross(u, v), normal) > 0.0f)
                triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    auto mesh = std::make_unique<Mesh>();
    mesh->set_vertices(vertices);
    mesh->set_triangles(triangles);
    return mesh;
}

class SkinnedMeshRaycasterTest : public EngineFixture {
protected:
    // An object at `position` whose renderer draws `mesh`, with the raycaster added after it.
    SkinnedMeshRaycaster* MakeTarget(Mesh& mesh, const Vector3& position = Vector3::zero,
                                     const Quaternion& rotation = Quaternion::identity) {
        GameObject* object = GameObject::Create("Target");
        object->get_transform()->set_position(position);
        object->get_transform()->set_rotation(rotation);
        // The renderer goes on first, so it is already there when the raycaster is added.
        object->AddComponent<SkinnedMeshRenderer>()->set_sharedMesh(&mesh);
        return object->AddComponent<SkinnedMeshRaycaster>();
    }

    // Two squares, at z = 2 and z = 5, listed in the given order.
    std::unique_ptr<Mesh> Layers(bool nearFirst) {
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        // The order changes only the triangle numbers: the square added first owns triangles 0 and
        // 1, the other 2 and 3.
        AddSquare(vertices, uv, triangles, nearFirst ? 2.0f : 5.0f);
        AddSquare(vertices, uv, triangles, nearFirst ? 5.0f : 2.0f);
        auto mesh = std::make_unique<Mesh>();
        mesh->set_vertices(vertices);
        mesh->set_uv(uv);
        mesh->set_triangles(triangles);
        return mesh;
    }
};

TEST_F(SkinnedMeshRaycasterTest, NearestHitIsTheNearerLayerWhateverTheTriangleOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near layer listed first" : "near layer listed last");
        auto mesh = Layers(nearFirst);
        // Placed at (10, 0, 0) and turned to face +x: mesh +z is world +x.
        SkinnedMeshRaycaster* caster =
            MakeTarget(*mesh, Vector3(10.0f, 0.0f, 0.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
        MeshHit hit;
        ASSERT_TRUE(caster->RaycastNearest(Ray(Vector3(0.0f, 0.25f, -0.75f), Vector3::right), hit));
        // The near layer at mesh z = 2 stands at world x = 10 + 2 = 12, and the ray starts at x =
        // 0, so the distance is 12 too. Mesh +x points to world -z, which turns world z = -0.75
        // into mesh x = 0.75.
        EXPECT_TRUE(Near(hit.point, Vector3(12.0f, 0.25f, -0.75f), 1e-4f));
        EXPECT_NEAR(hit.distance, 12.0f, 1e-4f);
        EXPECT_EQ(hit.subMeshIndex, 0);
        // (0.75, 0.25) lies in the second triangle of its square (0, 2, 3).
        EXPECT_EQ(hit.triangleIndex, nearFirst ? 1 : 3);
        EXPECT_TRUE(Near(hit.uv, Vector2(0.75f, 0.25f), 1e-5f));
        // In world space this face looks towards -x; the hit keeps the unrotated normal while its
        // point is in world space.
        EXPECT_TRUE(Near(hit.normal, Vector3(0.0f, 0.0f, -1.0f), 1e-5f)) << "in mesh space";
        EXPECT_EQ(hit.boneIndex, 0);
        // The mesh dies at the end of this pass, so the object that draws it has to go first.
        engine::Object::DestroyImmediate(caster->get_gameObject());
    }
}

TEST_F(SkinnedMeshRaycasterTest, AllHitsAreAppendedInTriangleOrderAfterEarlierEntries) {
    auto mesh = Layers(false);
    SkinnedMeshRaycaster* caster = MakeTarget(*mesh);
    MeshHit earlier;
    // A distance that no hit ahead of the ray can have, which marks the entry as the one that was
    // there before.
    earlier.distance = -1.0f;
    std::vector<MeshHit> hits{earlier};
    // With y > x the ray meets the first triangle of each square, numbers 0 and 2. Starting at z =
    // -1 it travels 6 to the layer at z = 5 and 3 to the one at z = 2.
    const Ray ray(Vector3(0.25f, 0.75f, -1.0f), Vector3::forward);
    ASSERT_TRUE(caster->Raycast(ray, &hits, false));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].distance, -1.0f);
    EXPECT_EQ(hits[1].triangleIndex, 0);
    EXPECT_NEAR(hits[1].distance, 6.0f, 1e-4f) << "the far layer is listed first";
    EXPECT_EQ(hits[2].triangleIndex, 2);
    EXPECT_NEAR(hits[2].distance, 3.0f, 1e-4f);

    ASSERT_TRUE(caster->Raycast(ray, &hits, true));
    ASSERT_EQ(hits.size(), 4u) << "nearest mode trims only its own entries";
    EXPECT_NEAR(hits[3].distance, 3.0f, 1e-4f);

    EXPECT_FALSE(caster->Raycast(Ray(Vector3(5.0f, 5.0f, -1.0f), Vector3::forward), &hits, false))
        << "a miss is a miss, whatever the list already holds";
    EXPECT_EQ(hits.size(), 4u);
}

TEST_F(SkinnedMeshRaycasterTest, SubMeshesAreSearchedInOrder) {
    auto mesh = Layers(true);
    mesh->set_subMeshCount(2);
    // Vertices 0 to 3 are the near square and 4 to 7 the far one, so each sub-mesh holds one
    // layer.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({4, 5, 6, 4, 6, 7}, 1);
    SkinnedMeshRaycaster* caster = MakeTarget(*mesh);
    std::vector<MeshHit> hits;
    ASSERT_TRUE(caster->Raycast(Ray(Vector3(0.5f, 0.9f, 0.0f), Vector3::forward), &hits, false));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].subMeshIndex, 0);
    EXPECT_EQ(hits[1].subMeshIndex, 1);
    // Triangles are counted from 0 within their sub-mesh; in one shared list this would be number
    // 2.
    EXPECT_EQ(hits[1].triangleIndex, 0);
}

TEST_F(SkinnedMeshRaycasterTest, RayFromInsideHitsTheFarSideOnlyWithoutBackFaceCulling) {
    auto cube = Cube();
    SkinnedMeshRaycaster* caster = MakeTarget(*cube, Vector3(0.0f, 0.0f, 4.0f));
    // The y of 0.1 keeps the ray off the centre of the face, where the diagonal of its two
    // triangles runs, so it meets just one of them.
    const Ray outwards(Vector3(0.0f, 0.1f, 4.0f), Vector3::forward);
    MeshHit hit;
    EXPECT_TRUE(caster->get_cullBackFaces());
    // The face at z = 4.5 looks along +z, away from the ray's start, so the ray reaches its back
    // and culling drops it.
    EXPECT_FALSE(caster->RaycastNearest(outwards, hit));
    caster->set_cullBackFaces(false);
    ASSERT_TRUE(caster->RaycastNearest(outwards, hit));
    EXPECT_TRUE(Near(hit.point, Vector3(0.0f, 0.1f, 4.5f), 1e-5f));
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);

    caster->set_cullBackFaces(true);
    ASSERT_TRUE(caster->RaycastNearest(Ray(Vector3(0.0f, 0.1f, 0.0f), Vector3::forward), hit)) << "from outside";
    // The near face stands at 4 - 0.5 = 3.5 and looks towards the ray, so culling keeps it.
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
}

TEST_F(SkinnedMeshRaycasterTest, RaysAlongATrianglesPlaneMissIt) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    AddSquare(vertices, uv, triangles, 0.0f);
    Mesh mesh;
    mesh.set_vertices(vertices);
    mesh.set_triangles(triangles);
    SkinnedMeshRaycaster* caster = MakeTarget(mesh);
    // Culling is off so that a miss can only come from the ray being parallel to the triangle: the
    // normal (0, 0, -1) and the direction (1, 0, 0) have a dot product of 0.
    caster->set_cullBackFaces(false);
    struct Case {
        const char* name;
        Ray ray;
    };
    const Case cases[] = {
        {"in the plane, across the square", Ray(Vector3(-1.0f, 0.3f, 0.0f), Vector3::right)},
        {"in the plane, starting inside the square", Ray(Vector3(0.5f, 0.3f, 0.0f), Vector3::right)},
        {"parallel, just off the plane", Ray(Vector3(-1.0f, 0.3f, 0.01f), Vector3::right)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MeshHit> hits;
        EXPECT_FALSE(caster->Raycast(c.ray, &hits, false));
        EXPECT_TRUE(hits.empty());
    }
}

TEST_F(SkinnedMeshRaycasterTest, WithoutARendererQueriesAnswerFromTheObject) {
    GameObject* bare = GameObject::Create("Bare");
    bare->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    auto* caster = bare->AddComponent<SkinnedMeshRaycaster>();
    EXPECT_EQ(caster->get_renderer(), nullptr);
    // Without vertices to search, the answer is the object's own position, whatever point is asked
    // about.
    EXPECT_TRUE(Near(caster->GetClosestVertex(Vector3(9.0f, 9.0f, 9.0f)), Vector3(1.0f, 2.0f, 3.0f)));
    // One entry is already in the list, to show that a failed query neither removes nor adds any.
    std::vector<MeshHit> hits(1);
    EXPECT_FALSE(caster->Raycast(Ray(Vector3::zero, Vector3::forward), &hits, false));
    EXPECT_EQ(hits.size(), 1u);
    // With no renderer the query ends before it needs the list, so null is accepted here; the next
    // test shows that it throws once a renderer exists.
    EXPECT_FALSE(caster->Raycast(Ray(Vector3::zero, Vector3::forward), nullptr, false));
    EXPECT_EQ(caster->get_bakedMesh(), nullptr);
}

TEST_F(SkinnedMeshRaycasterTest, NullHitListIsANullReference) {
    auto cube = Cube();
    SkinnedMeshRaycaster* caster = MakeTarget(*cube);
    // The ray starts inside the cube with culling at its default, on, so it hits nothing: the
    // exception does not depend on there being a hit to store.
    EXPECT_THROW(caster->Raycast(Ray(Vector3::zero, Vector3::forward), nullptr, true),
                 engine::NullReferenceException);
}

TEST_F(SkinnedMeshRaycasterTest, ClosestVertexIsInWorldSpace) {
    auto cube = Cube();
    SkinnedMeshRaycaster* caster = MakeTarget(*cube, Vector3(0.0f, 0.0f, 10.0f), Quaternion::Euler(0.0f, 45.0f, 0.0f));
    const Vector3 corner = caster->get_transform()->TransformPoint(Vector3(0.5f, 0.5f, -0.5f));
    // The offset is about 0.24 long, less than half the cube's edge of 1, so the same corner stays
    // the nearest vertex.
    EXPECT_TRUE(Near(caster->GetClosestVertex(corner + Vector3(0.1f, 0.2f, -0.1f)), corner, 1e-5f));

    Mesh empty;
    SkinnedMeshRaycaster* hollow = MakeTarget(empty, Vector3(7.0f, 0.0f, 0.0f));
    // No vertex to be near: the far-away sentinel, carried to world space.
    const Vector3 none = hollow->GetClosestVertex(Vector3::zero);
    const float far = std::numeric_limits<float>::max();
    // The object's x of 7 is lost in rounding at this size, so x still equals the largest float
    // exactly.
    EXPECT_EQ(none.x, far);
    EXPECT_EQ(none.y, far);
    EXPECT_EQ(none.z, far);
}

// A square whose top edge (vertices 1 and 2) follows a bone.
class SkinnedMeshRaycasterBoneTest : public SkinnedMeshRaycasterTest {
protected:
    void SetUp() override {
        SkinnedMeshRaycasterTest::SetUp();
        std::vector<Vector3> vertices;
        std::vector<Vector2> uv;
        std::vector<int> triangles;
        AddSquare(vertices, uv, triangles, 0.0f);
        mesh.set_vertices(vertices);
        mesh.set_uv(uv);
        mesh.set_triangles(triangles);
        // All five bones start at the origin and have identity bind poses, so the baked square
        // matches the mesh until a bone is moved.
        for (int i = 0; i < 5; ++i) bones.push_back(GameObject::Create("Bone" + std::to_string(i))->get_transform());
        mesh.set_bindposes(std::vector<engine::Matrix4x4>(5, engine::Matrix4x4::identity));
        // Four bone indices come first, then their four weights. Here bone 0 has the full weight
        // and the other slots count for nothing.
        const BoneWeight base{0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f};
        const BoneWeight top{1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f};
        // One entry per vertex in the order of AddSquare: bottom left, top left, top right, bottom
        // right.
        mesh.set_boneWeights({base, top, top, base});
        caster = MakeTarget(mesh);
        std::vector<engine::Ref<engine::Transform>> refs(bones.begin(), bones.end());
        // A bone index in the weights is a position in this list, so the order of the bones
        // matters.
        caster->get_renderer()->set_bones(refs);
    }

    // A member because the renderer is given its address, so it has to last as long as the test
    // uses the target.
    Mesh mesh;
    std::vector<engine::Transform*> bones;
    SkinnedMeshRaycaster* caster = nullptr;
};

TEST_F(SkinnedMeshRaycasterBoneTest, QueriesInOneFrameShareOneBake) {
    const Vector3 topRight(1.0f, 1.0f, 0.0f);
    // The first query of the frame makes the bake that the later ones reuse.
    EXPECT_TRUE(Near(caster->GetClosestVertex(topRight), topRight));
    const Mesh* baked = caster->get_bakedMesh();
    ASSERT_NE(baked, nullptr);

    bones[1]->set_position(Vector3(0.0f, 1.0f, 0.0f));  // lifts the top edge to y = 2
    EXPECT_TRUE(Near(caster->GetClosestVertex(Vector3(1.0f, 2.0f, 0.0f)), topRight)) << "same frame: old pose";
    MeshHit hit;
    // The ray at y = 1.5 passes over the old top edge at y = 1; after the step the edge is at y =
    // 2 and the same ray hits.
    EXPECT_FALSE(caster->RaycastNearest(Ray(Vector3(0.5f, 1.5f, -1.0f), Vector3::forward), hit));

    // Moves on to the next frame, so the following query bakes the moved bone.
    Step();
    EXPECT_TRUE(Near(caster->GetClosestVertex(Vector3(1.0f, 2.0f, 0.0f)), Vector3(1.0f, 2.0f, 0.0f)));
    EXPECT_EQ(caster->get_bakedMesh(), baked) << "baked again into the same mesh";
    EXPECT_TRUE(caster->RaycastNearest(Ray(Vector3(0.5f, 1.5f, -1.0f), Vector3::forward), hit));
}

TEST_F(SkinnedMeshRaycasterBoneTest, ATriangleOnOneBoneGivesThatBoneWithFullWeight) {
    mesh.set_boneWeights(std::vector<BoneWeight>(4, BoneWeight{2, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f}));
    MeshHit hit;
    ASSERT_TRUE(caster->RaycastNearest(Ray(Vector3(0.2f, 0.6f, -1.0f), Vector3::forward), hit));
    // The hit supplies its own indices here: (0.2, 0.6) has y > x, so this is triangle 0.
    caster->FillBoneWeights(hit.subMeshIndex, hit.triangleIndex, &mesh.get_boneWeights(), hit);
    EXPECT_EQ(hit.boneIndex, 2);
    EXPECT_TRUE(hit.bone == bones[2]->get_gameObject());
    EXPECT_EQ(hit.boneWeight.boneIndex0, 2);
    // Bone 2 gathers 1 from each of the three corners, and 3 divided by the total of 3 gives 1.
    EXPECT_FLOAT_EQ(hit.boneWeight.weight0, 1.0f);
    EXPECT_FLOAT_EQ(hit.boneWeight.weight1, 0.0f);
    EXPECT_FLOAT_EQ(hit.boneWeight.weight2, 0.0f);
    EXPECT_FLOAT_EQ(hit.boneWeight.weight3, 0.0f);
}

TEST_F(SkinnedMeshRaycasterBoneTest, TheFourHeaviestBonesOfATriangleAreNormalized) {
    // Triangle 0 uses vertices 0, 1, 2. Summed: bone 1 1.5, bone 2 0.65, bone 0 0.5,
    // bone 3 0.25, bone 4 0.1 (dropped).
    mesh.set_boneWeights({BoneWeight{0, 1, 0, 0, 0.5f, 0.5f, 0.0f, 0.0f},
                          BoneWeight{1, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f},
                          BoneWeight{2, 3, 4, 0, 0.65f, 0.25f, 0.1f, 0.0f},
                          BoneWeight{0, 0, 0, 0, 1.0f, 0.0f, 0.0f, 0.0f}});
    // Called directly, since no ray or vertex query comes first in this test to cause a bake.
    caster->Bake();
    MeshHit hit;
    caster->FillBoneWeights(0, 0, &mesh.get_boneWeights(), hit);
    EXPECT_EQ(hit.boneIndex, 1);
    EXPECT_TRUE(hit.bone == bones[1]->get_gameObject());
    const BoneWeight& w = hit.boneWeight;
    EXPECT_EQ((std::vector<int>{w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3}),
              (std::vector<int>{1, 2, 0, 3}));
    // The sum of the four bones that are kept, 1.5 + 0.65 + 0.5 + 0.25. The dropped 0.1 is left
    // out, so the resulting weights add up to 1; the heaviest becomes about 0.517.
    const float total = 2.9f;
    EXPECT_NEAR(w.weight0, 1.5f / total, 1e-6f);
    EXPECT_NEAR(w.weight1, 0.65f / total, 1e-6f);
    EXPECT_NEAR(w.weight2, 0.5f / total, 1e-6f);
    EXPECT_NEAR(w.weight3, 0.25f / total, 1e-6f);
}

TEST_F(SkinnedMeshRaycasterBoneTest, BadBoneWeightArgumentsChangeNothingOrThrow) {
    caster->Bake();
    const auto* weights = &mesh.get_boneWeights();
    struct Quiet {
        const char* name;
        int subMesh, triangle;
        const std::vector<BoneWeight>* weights;
    };
    const Quiet quiet[] = {
        {"negative sub-mesh", -1, 0, weights},
        {"negative triangle", 0, -1, weights},
        {"no weights", 0, 0, nullptr},
    };
    for (const Quiet& c : quiet) {
        SCOPED_TRACE(c.name);
        MeshHit hit;
        // A marker value: if it is still 9 after the call, the hit was not written to.
        hit.boneIndex = 9;
        caster->FillBoneWeights(c.subMesh, c.triangle, c.weights, hit);
        EXPECT_EQ(hit.boneIndex, 9);
        EXPECT_TRUE(hit.bone == nullptr);
    }
    MeshHit hit;
    // Negative indices are ignored above, but indices past the end throw: the mesh has one
    // sub-mesh, so 1 is too high, and two triangles, so 2 is too high.
    EXPECT_THROW(caster->FillBoneWeights(1, 0, weights, hit), engine::IndexOutOfRangeException);
    EXPECT_THROW(caster->FillBoneWeights(0, 2, weights, hit), engine::IndexOutOfRangeException);
    const std::vector<BoneWeight> tooFew(2);
    // Triangle 0 uses vertices 0, 1 and 2, and this list covers only the first two.
    EXPECT_THROW(caster->FillBoneWeights(0, 0, &tooFew, hit), engine::IndexOutOfRangeException);
}

}  // namespace
