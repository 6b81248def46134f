/*
 * Checks that the spawner puts surface samplers and ray test helpers on an instance's meshes, and
 * new textures on its renderers, as the animal model's data asks. The fixture writes a model with
 * three hit surfaces and three texture overrides, then reloads the database to get it.
 * MakeInstance builds a small hierarchy by hand, so the tests can call the spawner's setup steps
 * on it without a full spawn. Data and hierarchy meet by name: a surface or override applies to
 * the child object that bears the name it gives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/ActorDatabaseFixture.h"
#include "actors/ActorHitReceiver.h"
#include "actors/ActorSpawner.h"
#include "core/SkinnedMeshRaycaster.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "gamedata/AnimalModelDefinition.h"
#include "weapons/HitSurfaceSampler.h"

namespace {

using engine::GameObject;
using game::ActorSpawner;
using game::HitSurfaceSampler;

// A deer model whose data names hit surfaces and texture overrides, a map
// texture in the content and a surface template object made in the test.
class ActorSpawnerSurfacesTest : public ActorDatabaseFixture {
protected:
    void SetUp() override {
        ActorDatabaseFixture::SetUp();
        ShipDeer();
        engine::Texture2D map(2, 2, engine::TextureFormat::RGBA32, false);
        const std::vector<std::uint8_t> png = map.EncodeToPNG();
        // PNG data is binary and can hold zero bytes, so the string is built from the whole range
        // and not from a C string, which would end at the first zero.
        assets->Write("Resources/Textures/Plate.png", std::string(png.begin(), png.end()));
        // Each surface covers one case: a set name without a texture, neither of the two, and a
        // texture without a set name. Only the first and the last lead to a sampler.
        const std::string surfaces =
            "<AnimalHitSurface><meshName>Hide</meshName><surfaceSetName>Fur</surfaceSetName></AnimalHitSurface>"
            "<AnimalHitSurface><meshName>Bare</meshName></AnimalHitSurface>"
            "<AnimalHitSurface><meshName>Plate</meshName><texturePath>Textures/Plate</texturePath></AnimalHitSurface>";
        // Only the first override is complete. The second has no texture path, and the third names
        // a renderer that no instance has.
        const std::string overrides =
            "<AnimalTextureOverride><rendererName>Plate</rendererName><texturePath>Textures/Plate</texturePath>"
            "</AnimalTextureOverride>"
            "<AnimalTextureOverride><rendererName>Hide</rendererName></AnimalTextureOverride>"
            "<AnimalTextureOverride><rendererName>Nowhere</rendererName></AnimalTextureOverride>";
        assets->WriteResource("GameData/AnimalModels",
                              DataAssetDocument("AnimalModelDefinition",
                                                {{{"key", "m_deer"},
                                                  {"prefabPath", "Actors/Deer"},
                                                  {"hitSurfaces", surfaces},
                                                  {"textureOverrides", overrides}}}));
        // The model file has just been rewritten. Loaded assets and the database instance are
        // dropped before the tables are read, so that the model comes from the new file and not
        // from earlier content.
        TempAssets::ForgetLoaded();
        engine::Resources::UnloadAll();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
        model = game::GameDatabase::get_Instance().GetAnimalModel("m_deer");
        ASSERT_NE(model, nullptr);
        ASSERT_EQ(model->get_HitSurfaces().size(), 3u);
        ASSERT_EQ(model->get_TextureOverrides().size(), 3u);
        // One triangle is enough, as the tests only ask whether a mesh is there. All children that
        // have a mesh share this one, and it has no name of its own, so the surfaces can only be
        // matched by object name.
        quad.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        quad.set_triangles({0, 1, 2});
    }

    // A prefab-like object: a skinned "Hide", a plain "Plate" with a material,
    // a skinned "Bare" (no surface data) and a skinned "Ghost" without a mesh.
    GameObject* MakeInstance() {
        GameObject* root = GameObject::Create("Deer");
        auto add = [root](const char* name) {
            GameObject* child = GameObject::Create(name);
            // With false the child keeps its local transform and does not hold on to its world
            // position.
            child->get_transform()->SetParent(root->get_transform(), false);
            return child;
        };
        add("Hide")->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMesh(&quad);
        GameObject* plate = add("Plate");
        plate->AddComponent<engine::MeshFilter>()->set_sharedMesh(&quad);
        plate->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&material);
        add("Bare")->AddComponent<engine::SkinnedMeshRenderer>()->set_sharedMesh(&quad);
        add("Ghost")->AddComponent<engine::SkinnedMeshRenderer>();
        return root;
    }

    static GameObject* Child(GameObject* root, const char* name) {
        return root->get_transform()->Find(name)->get_gameObject();
    }

    game::AnimalModelDefinition* model = nullptr;
    // The renderers of an instance point at this mesh and the material below. As fixture members
    // both live through the whole test, and the material can be looked at after the overrides have
    // run.
    engine::Mesh quad;
    engine::Material material{engine::Shader::Find("Diffuse")};
};

TEST_F(ActorSpawnerSurfacesTest, SamplersGoOnTheMeshesTheModelNamesAndTheReceiverHoldsThem) {
    ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    EXPECT_EQ(spawner.get_SurfaceTemplate(), nullptr);  // no template content: a default set
    GameObject* instance = MakeInstance();
    spawner.SetUpHitSurfaces(instance, *model);
    auto* hide = Child(instance, "Hide")->GetComponent<HitSurfaceSampler>();
    auto* plate = Child(instance, "Plate")->GetComponent<HitSurfaceSampler>();
    ASSERT_NE(hide, nullptr);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(Child(instance, "Bare")->GetComponent<HitSurfaceSampler>(), nullptr);   // neither map nor set
    EXPECT_EQ(Child(instance, "Ghost")->GetComponent<HitSurfaceSampler>(), nullptr);  // no mesh
    // Skinned meshes can be ray tested, with or without a surface.
    for (const char* name : {"Hide", "Bare", "Ghost"})
        EXPECT_NE(Child(instance, name)->GetComponent<game::SkinnedMeshRaycaster>(), nullptr) << name;
    EXPECT_EQ(Child(instance, "Plate")->GetComponent<game::SkinnedMeshRaycaster>(), nullptr);
    // The set name alone makes the entry: "Fur" with no map. Plate is the reverse, with a map from
    // its texture path and the default surface name in place of a set name.
    ASSERT_EQ(hide->get_MaterialEntries().size(), 1u);
    EXPECT_EQ(hide->get_MaterialEntries()[0].name, "Fur");
    EXPECT_EQ(hide->get_MaterialEntries()[0].map.get(), nullptr);
    ASSERT_EQ(plate->get_MaterialEntries().size(), 1u);
    EXPECT_EQ(plate->get_MaterialEntries()[0].name, ActorSpawner::kDefaultSurfaceName);
    EXPECT_NE(plate->get_MaterialEntries()[0].map.get(), nullptr);
    auto* receiver = instance->GetComponent<game::ActorHitReceiver>();
    ASSERT_NE(receiver, nullptr);
    // Bare is named in the data but gets no sampler, so two of the three surfaces remain. Hide
    // comes before Plate both in the data and among the children.
    ASSERT_EQ(receiver->get_Samplers().size(), 2u);
    EXPECT_EQ(receiver->get_Samplers()[0].get(), hide);
    EXPECT_EQ(receiver->get_Samplers()[1].get(), plate);
}

TEST_F(ActorSpawnerSurfacesTest, EntriesAreCopiesOfTheTemplatesWithTheSetNamed) {
    // The template has a single top entry, "Skin", with the two children "Fur" and "Bone".
    assets->Write("Resources/Actors/HitSurfaceTemplate.prefab.json",
                  R"({"objects": [{"id": 1, "name": "HitSurfaceTemplate", "components": [
                      {"id": 2, "type": "engine.Transform", "fields": {}},
                      {"id": 3, "type": "HitSurfaceSampler", "fields": {"materialEntries": [
                        {"name": "Skin", "colour": [1, 1, 1, 1], "children": [
                          {"name": "Fur", "colour": [1, 0, 0, 1]}, {"name": "Bone", "colour": [0, 0, 1, 1]}]}]}}]}]})");
    // Loaded resources are dropped before the spawner is made, so that its lookup of the template
    // finds the file just written.
    engine::Resources::UnloadAll();
    ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    ASSERT_NE(spawner.get_SurfaceTemplate(), nullptr);
    GameObject* instance = MakeInstance();
    spawner.SetUpHitSurfaces(instance, *model);
    // The set name "Fur" renames the copied top entry and does not pick the child of the same
    // name. Hide therefore has one entry "Fur", which still holds both children, the red "Fur" and
    // the blue "Bone".
    const auto& hide = Child(instance, "Hide")->GetComponent<HitSurfaceSampler>()->get_MaterialEntries();
    ASSERT_EQ(hide.size(), 1u);
    EXPECT_EQ(hide[0].name, "Fur");
    ASSERT_EQ(hide[0].children.size(), 2u);
    EXPECT_EQ(hide[0].children[0].colour, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(hide[0].children[1].name, "Bone");
    const auto& plate = Child(instance, "Plate")->GetComponent<HitSurfaceSampler>()->get_MaterialEntries();
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].name, "Skin");  // no set name: the template's
    EXPECT_NE(plate[0].map.get(), nullptr);
    // The template keeps its own entries.
    EXPECT_EQ(spawner.get_SurfaceTemplate()->get_MaterialEntries()[0].name, "Skin");
    // Plate's entry did get a map, so an empty map here shows that the sampler works on its own
    // copy. A shared entry would carry one animal's texture and name over to the next.
    EXPECT_EQ(spawner.get_SurfaceTemplate()->get_MaterialEntries()[0].map.get(), nullptr);
    // A model without surfaces adds nothing.
    GameObject* other = MakeInstance();
    // A default-built definition has no hit surfaces, so not even the receiver is added to the
    // root.
    const game::AnimalModelDefinition plain;
    spawner.SetUpHitSurfaces(other, plain);
    EXPECT_EQ(other->GetComponent<game::ActorHitReceiver>(), nullptr);
    EXPECT_EQ(Child(other, "Hide")->GetComponent<HitSurfaceSampler>(), nullptr);
}

TEST_F(ActorSpawnerSurfacesTest, BuiltInstancesGetTheirTextureOverridesAndSurfaces) {
    ActorSpawner spawner(std::make_shared<game::ActorSpawnInfo>("deer"));
    GameObject* instance = spawner.BuildInstance();
    ASSERT_NE(instance, nullptr);
    // The shipped deer has no renderers: no samplers, and its layers stay.
    EXPECT_EQ(instance->GetComponent<game::ActorHitReceiver>(), nullptr);
    // The shipped prefab has nothing to override, so the hand-made instance stands in for it from
    // here on.
    GameObject* built = MakeInstance();
    // Both children start on a known layer, so that a move by the overrides shows on Plate and the
    // lack of one shows on Hide.
    Child(built, "Hide")->set_layer(0);
    Child(built, "Plate")->set_layer(0);
    // This is a static step that needs only the object and the model. The override for "Nowhere"
    // finds no renderer and must be passed over without harm to the others.
    ActorSpawner::ApplyTextureOverrides(built, *model);
    // A renderer with a shared material moves to the kept layer and takes the texture.
    EXPECT_EQ(Child(built, "Plate")->get_layer(), game::AnimalActor::kKeptLayer);
    auto* renderer = Child(built, "Plate")->GetComponent<engine::MeshRenderer>();
    // The renderer's material has a texture while the fixture's material has none, so the renderer
    // now holds a different material. Writing to the shared one would retexture everything that
    // uses it.
    EXPECT_NE(renderer->get_sharedMaterial()->get_mainTexture(), nullptr);
    EXPECT_EQ(material.get_mainTexture(), nullptr);  // the asset itself is untouched
    // Without a material nothing changes.
    EXPECT_EQ(Child(built, "Hide")->get_layer(), 0);
}

}  // namespace
