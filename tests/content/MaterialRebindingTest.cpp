/*
 * Exercises how ContentUtility swaps a loaded material for the one the game shares, and how
 * PrepareRenderers does the same for a whole object tree. Several tests first rebind an owner
 * material, which puts its name and its main texture's name into ObjectRegistry, then rebind
 * another that clashes on one of those names. Results are compared by pointer, because sharing
 * means getting the very same object. The registry and the copy count are static and would carry
 * over between tests, so the fixture clears them around each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "content/ContentUtility.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "services/ObjectRegistry.h"

namespace {

using game::ContentUtility;
using game::ObjectRegistry;

// A copy of a built-in shader as a bundle would carry it: same name, another object.
constexpr const char* kBundleDiffuse =
    R"(Shader "Diffuse" { Properties { _Color ("Main Color", Color) = (1,1,1,1) _MainTex ("Base", 2D) = "white" {} } })";
constexpr const char* kPlainShader = R"(Shader "Test/Plain" { Properties { _Color ("Tint", Color) = (1,1,1,1) } })";

class MaterialRebindingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ObjectRegistry::Reset();
    }
    // Runs after the test body's local materials and textures are gone. Rebound copies are not
    // held by a unique_ptr in any test, so they are destroyed here, and the registry is emptied so
    // that no entry reaches the next test. Both happen before the base class takes the engine
    // down.
    void TearDown() override {
        ContentUtility::DestroyMaterialCopies();
        ObjectRegistry::Reset();
        EngineFixture::TearDown();
    }

    // The caller owns the material, but shader and texture go in as plain pointers and stay owned
    // elsewhere, so they should be declared before the material and outlive it. A null texture
    // leaves the main texture unset; a null shader is passed on as it is.
    std::unique_ptr<engine::Material> MakeMaterial(const std::string& name, engine::Shader* shader,
                                                   engine::Texture* texture = nullptr) {
        auto material = std::make_unique<engine::Material>(shader);
        material->set_name(name);
        if (texture != nullptr) material->set_mainTexture(texture);
        return material;
    }
    static std::unique_ptr<engine::Texture2D> MakeTexture(const std::string& name) {
        auto texture = std::make_unique<engine::Texture2D>(4, 4);
        texture->set_name(name);
        return texture;
    }

    // Compiled when the fixture is constructed, so before SetUp runs, and destroyed after
    // TearDown, so it outlives every material a test body builds on it.
    std::unique_ptr<engine::Shader> bundleShader = engine::Shader::Compile(kBundleDiffuse);
};

TEST_F(MaterialRebindingTest, AMaterialOfARegisteredNameGivesTheRegisteredOne) {
    auto texture = MakeTexture("fur");
    auto first = MakeMaterial("deer", bundleShader.get(), texture.get());
    auto second = MakeMaterial("deer", engine::Shader::Find("Unlit/Texture"));
    ASSERT_EQ(ContentUtility::RebindMaterial(first.get()), first.get());
    // The name alone decides: the second "deer" has another shader and no texture, yet the first
    // comes back.
    EXPECT_EQ(ContentUtility::RebindMaterial(second.get()), first.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>("fur"), texture.get());
    EXPECT_EQ(ContentUtility::get_MaterialCopyCount(), 0);
}

TEST_F(MaterialRebindingTest, ASupportedShaderStaysOnTheDevice) {
    auto material = MakeMaterial("rock", bundleShader.get());
    EXPECT_EQ(ContentUtility::RebindMaterial(material.get()), material.get());
    // Outside the editor the bundle's own shader object is kept, even though it bears a built-in
    // shader's name. The editor test below expects the opposite for the same shader.
    EXPECT_EQ(material->get_shader(), bundleShader.get());
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>("rock"), material.get());
}

TEST_F(MaterialRebindingTest, ATextureOfARegisteredNameIsSharedThroughACopy) {
    auto shared = MakeTexture("bark");
    auto duplicate = MakeTexture("bark");
    auto owner = MakeMaterial("tree_a", bundleShader.get(), shared.get());
    auto material = MakeMaterial("tree_b", bundleShader.get(), duplicate.get());
    // Red differs from the shader's default white, so the colour check below shows that the copy
    // takes over the material's values and not just its name and texture.
    material->set_color(engine::Color(1, 0, 0, 1));
    (void)ContentUtility::RebindMaterial(owner.get());

    engine::Material* result = ContentUtility::RebindMaterial(material.get());
    ASSERT_NE(result, material.get());
    EXPECT_EQ(result->get_name(), "tree_b");
    EXPECT_EQ(result->get_mainTexture(), shared.get());
    EXPECT_EQ(result->get_color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(material->get_mainTexture(), duplicate.get());  // the given material is left alone
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>("tree_b"), result);
    EXPECT_EQ(ContentUtility::get_MaterialCopyCount(), 1);
    // Later materials of that name get the registered copy, no new one.
    auto again = MakeMaterial("tree_b", bundleShader.get(), duplicate.get());
    // This material also carries the duplicate texture, but its registered name settles the
    // matter, so the count stays at 1.
    EXPECT_EQ(ContentUtility::RebindMaterial(again.get()), result);
    EXPECT_EQ(ContentUtility::get_MaterialCopyCount(), 1);
}

TEST_F(MaterialRebindingTest, InTheEditorTheShaderIsLookedUpAndOneCopyTakesShaderAndSharedTexture) {
    engine::Application::set_isEditor(true);
    auto shared = MakeTexture("hide");
    auto duplicate = MakeTexture("hide");
    // The owner already uses the game's own shader and is the first with its texture name, so it
    // needs no copy. The single copy counted at the end is therefore the one made for "elk".
    auto owner = MakeMaterial("hide_owner", engine::Shader::Find("Diffuse"), shared.get());
    (void)ContentUtility::RebindMaterial(owner.get());
    auto material = MakeMaterial("elk", bundleShader.get(), duplicate.get());

    engine::Material* result = ContentUtility::RebindMaterial(material.get());
    // Reset before the assertions, because a failing ASSERT_NE returns from the test at once and
    // would skip a reset placed after it.
    engine::Application::set_isEditor(false);
    ASSERT_NE(result, material.get());
    EXPECT_EQ(result->get_name(), "elk");
    EXPECT_EQ(result->get_shader(), engine::Shader::Find("Diffuse")) << "the game's own shader of that name";
    EXPECT_EQ(result->get_mainTexture(), shared.get());
    EXPECT_EQ(material->get_shader(), bundleShader.get()) << "the given material is left alone";
    EXPECT_EQ(ContentUtility::get_MaterialCopyCount(), 1) << "one copy for both changes";
}

TEST_F(MaterialRebindingTest, OnlyA2DMainTextureOfAShaderThatHasOneIsRegistered) {
    auto plainShader = engine::Shader::Compile(kPlainShader);
    auto texture = MakeTexture("plain_tex");
    auto render = std::make_unique<engine::RenderTexture>(8, 8, 0);
    render->set_name("target");
    struct Case {
        const char* label;
        engine::Shader* shader;
        engine::Texture* texture;
        const char* textureName;
    };
    // The plain shader declares only _Color, so the first texture has no property to sit in. The
    // second case has the property, but holds a render texture. In both the texture stays
    // unregistered while the material itself is registered.
    const Case cases[] = {
        {"no main texture property", plainShader.get(), texture.get(), "plain_tex"},
        {"not a 2D texture", bundleShader.get(), render.get(), "target"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Gives "m0" and "m1"; with one shared name the second case would find the first case's
        // registration instead of its own.
        auto material = MakeMaterial("m" + std::to_string(index++), c.shader, c.texture);
        EXPECT_EQ(ContentUtility::RebindMaterial(material.get()), material.get());
        EXPECT_EQ(ObjectRegistry::Find<engine::Texture2D>(c.textureName), nullptr);
        EXPECT_EQ(ObjectRegistry::Find<engine::Material>(material->get_name()), material.get());
    }
}

TEST_F(MaterialRebindingTest, NoMaterialOrNoShaderComesBackUnchangedAndUnregistered) {
    EXPECT_EQ(ContentUtility::RebindMaterial(nullptr), nullptr);
    auto material = MakeMaterial("shaderless", nullptr);
    EXPECT_EQ(ContentUtility::RebindMaterial(material.get()), material.get());
    // Without a shader the material is handed back but its name is not claimed, so a later usable
    // material can still register under it.
    EXPECT_EQ(ObjectRegistry::Find<engine::Material>("shaderless"), nullptr);
}

TEST_F(MaterialRebindingTest, PrepareRenderersSwitchesShadowsOffAndCollectsTheMaterials) {
    auto shared = MakeTexture("hide");
    auto duplicate = MakeTexture("hide");
    auto owner = MakeMaterial("hide_owner", bundleShader.get(), shared.get());
    (void)ContentUtility::RebindMaterial(owner.get());
    auto body = MakeMaterial("body", bundleShader.get(), duplicate.get());

    auto* root = engine::GameObject::Create("animal");
    auto* rootRenderer = root->AddComponent<engine::MeshRenderer>();
    rootRenderer->set_sharedMaterial(body.get());
    auto* child = engine::GameObject::Create("antlers");
    child->get_transform()->SetParent(root->get_transform());
    auto* childRenderer = child->AddComponent<engine::MeshRenderer>();  // no material
    // An inactive child must still be reached: its shadow flags are checked below like the root's.
    child->SetActive(false);

    const auto materials = ContentUtility::PrepareRenderers(root);
    for (engine::Renderer* renderer : std::initializer_list<engine::Renderer*>{rootRenderer, childRenderer}) {
        EXPECT_FALSE(renderer->get_castShadows());
        EXPECT_FALSE(renderer->get_receiveShadows());
    }
    // The result is keyed by material name. The child's renderer has no material and adds no
    // entry, leaving only "body".
    ASSERT_EQ(materials.size(), 1u);
    engine::Material* rebound = materials.at("body");
    EXPECT_NE(rebound, body.get());
    EXPECT_EQ(rebound->get_mainTexture(), shared.get());
    // The renderer itself now points at the copy; returning it in the map alone would leave the
    // duplicate texture in use.
    EXPECT_EQ(rootRenderer->get_sharedMaterial(), rebound);
    EXPECT_TRUE(ContentUtility::PrepareRenderers(nullptr).empty());
}

}  // namespace
