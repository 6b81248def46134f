/*
 * Checks how HitDecals puts a small quad on a surface that was hit. PlaceDecal needs the required
 * object, takes the material of the first decal set, and parents the new decal to the object hit
 * so that it moves along. The quad mesh is made on demand and shared between decals. The last test
 * loads the same component from a prefab instead of setting it up in code.
 */
#include <gtest/gtest.h>

#include "actors/HitDecals.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

using engine::GameObject;
using engine::Vector3;
using game::DecalHit;
using game::HitDecals;
using testing_math::Near;

namespace {

class HitDecalsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        decals = GameObject::Create("Effects")->AddComponent<HitDecals>();
        // The set points at the fixture's own material, which therefore has to outlive the decals
        // of a test.
        decals->get_DecalSets().push_back({&material, "Blood"});
        // PlaceDecal makes nothing while this is null; its own object is enough to meet the
        // condition.
        decals->set_RequiredObject(decals->get_gameObject());
        target = GameObject::Create("Rock");
        target->get_transform()->set_position(Vector3(5, 0, 0));
    }

    engine::Material material{engine::Shader::Find("Diffuse")};
    HitDecals* decals = nullptr;
    GameObject* target = nullptr;
};

TEST_F(HitDecalsTest, ADecalSitsJustOffTheSurfaceFacingAlongTheNormalUnderTheObjectHit) {
    // The normal has length 2 on purpose. The decal must sit 0.0001 off the surface whatever that
    // length: an unnormalized offset would give 1.0002 instead of 1.0001.
    GameObject* decal = decals->PlaceDecal({Vector3(5, 1, 0), Vector3(0, 2, 0), target});
    ASSERT_NE(decal, nullptr);
    engine::Transform* transform = decal->get_transform();
    EXPECT_EQ(transform->get_parent(), target->get_transform());
    EXPECT_TRUE(Near(transform->get_position(), Vector3(5, 1.0001f, 0), 1e-6f));
    EXPECT_TRUE(Near(transform->get_forward(), Vector3(0, 1, 0), 1e-5f));
    auto* renderer = decal->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->get_castShadows());
    EXPECT_FALSE(renderer->get_receiveShadows());
    EXPECT_EQ(renderer->get_sharedMaterial(), &material);
    // The shared quad: 0.04 square, normals along +z, both triangles facing that way.
    engine::Mesh* quad = decal->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_EQ(quad, decals->get_QuadMesh());
    ASSERT_EQ(quad->get_vertices().size(), 4u);
    EXPECT_TRUE(Near(quad->get_bounds().get_size(), Vector3(0.04f, 0.04f, 0), 1e-6f));
    const std::vector<int> triangles = quad->GetTriangles(0);
    ASSERT_EQ(triangles.size(), 6u);
    const auto& v = quad->get_vertices();
    for (int t = 0; t < 2; ++t) {
        const Vector3 a = v[triangles[t * 3]], b = v[triangles[t * 3 + 1]], c = v[triangles[t * 3 + 2]];
        // Clockwise seen from +z (left-handed): Cross(b - a, c - a) points to +z, the normal.
        EXPECT_GT(Vector3::Cross(b - a, c - a).z, 0.0f) << t;
    }
    // A second decal shares the quad; moving the object hit carries the decal.
    GameObject* second = decals->PlaceDecal({Vector3(5, 0, 1), Vector3(0, 0, 1), target});
    EXPECT_EQ(second->GetComponent<engine::MeshFilter>()->get_sharedMesh(), quad);
    // Moves the rock by 1 along x; the decal's world position must shift by the same amount and
    // keep its offset.
    target->get_transform()->set_position(Vector3(6, 0, 0));
    EXPECT_TRUE(Near(transform->get_position(), Vector3(6, 1.0001f, 0), 1e-5f));
}

TEST_F(HitDecalsTest, AZeroNormalFacesTheDefaultWayExactlyOnThePoint) {
    // Not exactly zero but too short to give a direction, so it counts as zero: no offset is added
    // and the decal keeps facing +z.
    GameObject* decal = decals->PlaceDecal({Vector3(5, 1, 0), Vector3(0, 0, 0.000001f), target});
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->get_transform()->get_position(), Vector3(5, 1, 0));
    EXPECT_TRUE(Near(decal->get_transform()->get_forward(), Vector3(0, 0, 1), 1e-6f));
}

TEST_F(HitDecalsTest, NothingIsMadeWithoutTheRequiredObject) {
    decals->set_RequiredObject(nullptr);
    EXPECT_EQ(decals->PlaceDecal({Vector3(5, 1, 0), Vector3(0, 1, 0), target}), nullptr);
    // The required object is checked before the quad is built, so a refused call leaves neither a
    // mesh nor a stray object behind.
    EXPECT_EQ(decals->get_QuadMesh(), nullptr);
    EXPECT_EQ(GameObject::Find(HitDecals::kDecalObjectName), nullptr);
}

TEST_F(HitDecalsTest, APrefabNamesTheDecalSetsWhoseFirstMaterialTheDecalsWear) {
    const TempAssets assets;
    assets.Write("Resources/Materials/Blood.mat.json", R"({"shader": "Diffuse"})");
    // The required object refers to the prefab's own root. The three sets are a full one, one
    // without a material and an empty one, which must take the default name.
    assets.Write("Resources/Effects/Decals.prefab.json", R"({"objects": [{"id": 1, "name": "Decals", "components": [
        {"id": 2, "type": "engine.Transform"},
        {"id": 3, "type": "HitDecals", "fields": {"requiredObject": {"ref": 1}, "decalSets": [
          {"material": {"asset": "Materials/Blood"}, "name": "Blood"}, {"name": "Mud"}, {}]}}]}]})");
    auto* prefab = engine::Resources::Load<GameObject>("Effects/Decals");
    ASSERT_NE(prefab, nullptr);
    auto* copy = engine::Object::Instantiate(prefab)->GetComponent<HitDecals>();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->get_DecalSets().size(), 3u);
    EXPECT_EQ(copy->get_DecalSets()[0].name, "Blood");
    EXPECT_EQ(copy->get_DecalSets()[1].name, "Mud");
    EXPECT_EQ(copy->get_DecalSets()[2].name, game::DecalSet::kDefaultName);
    const engine::Material* blood = copy->get_DecalSets()[0].material.get();
    ASSERT_NE(blood, nullptr);
    // Works on the instantiated copy, so its required object must have been resolved, or this
    // would return null.
    GameObject* decal = copy->PlaceDecal({Vector3(5, 1, 0), Vector3(0, 1, 0), target});
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), blood);
    // Drops the loaded prefab and material, so the next test does not find them cached after the
    // temporary files are gone.
    engine::Resources::UnloadAll();
}

}  // namespace
