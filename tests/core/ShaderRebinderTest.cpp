/*
 * Checks a component that replaces the shaders of materials with the shaders of the same name
 * known to the engine. The fixture registers one shader, and the tests build materials from the
 * same source, which gives them a separate copy to be replaced. Two tests call the static function
 * with a list of renderers; the other two let the component run in a Step and gather its renderers
 * or use a given list.
 */
#include "core/ShaderRebinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/Transform.h"

using game::ShaderRebinder;

namespace {

constexpr const char* kSource = R"(Shader "Test/Rebound" { Properties { _Color ("Tint", Color) = (1,1,1,1) } })";
// Never registered, so a lookup by this name finds nothing.
constexpr const char* kUnknownSource = R"(Shader "Test/NotInThePlayer" { })";

class ShaderRebinderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        player = engine::Shader::Register(kSource);
    }
    engine::Shader* player = nullptr;
};

}  // namespace

TEST_F(ShaderRebinderTest, MaterialsGetTheShaderFoundByName) {
    // A material loaded with its own copy of the shader, shared by two slots.
    engine::Material loaded(kSource);
    engine::Material unknown(kUnknownSource);
    unknown.set_name("Odd");
    // Makes sure that the material starts with a different shader object, or the check after the
    // rebinding would prove nothing.
    ASSERT_NE(loaded.get_shader(), player);
    auto* renderer = engine::GameObject::Create("Crate")->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterials({&loaded, nullptr, &loaded, &unknown});
    engine::Shader* unknownShader = unknown.get_shader();
    // Has to exist before the call, so that the warning is captured.
    LogCapture log;
    // The result is true although one material could not be rebound; the null renderer and the
    // empty slot are passed over.
    EXPECT_TRUE(ShaderRebinder::RebindShaders({nullptr, renderer}));
    EXPECT_EQ(loaded.get_shader(), player);
    // A material whose shader name is not found keeps the shader it had.
    EXPECT_EQ(unknown.get_shader(), unknownShader);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Test/NotInThePlayer")) << log.Dump();
}

TEST_F(ShaderRebinderTest, ResultIsFalseWithoutAnyMaterialSlot) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<engine::MeshRenderer>();
    EXPECT_FALSE(ShaderRebinder::RebindShaders({}));
    EXPECT_FALSE(ShaderRebinder::RebindShaders({nullptr, bare}));
    auto* holed = engine::GameObject::Create("Holed")->AddComponent<engine::MeshRenderer>();
    holed->set_sharedMaterials({nullptr});
    // An empty slot is enough for true: the result says that there was a slot, not that a shader
    // was replaced.
    EXPECT_TRUE(ShaderRebinder::RebindShaders({holed}));
}

TEST_F(ShaderRebinderTest, StartTakesTheActiveChildrenOrRemovesItself) {
    engine::Material loaded(kSource);
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child");
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    child->get_transform()->SetParent(root->get_transform());
    hidden->get_transform()->SetParent(root->get_transform());
    child->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&loaded);
    engine::Material hiddenMaterial(kSource);
    hidden->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&hiddenMaterial);
    // Switched off before the component first runs, so its renderer is left out of the search and
    // its material keeps its own shader.
    hidden->SetActive(false);
    auto* rebinder = root->AddComponent<ShaderRebinder>();
    Step();
    EXPECT_EQ(loaded.get_shader(), player);
    EXPECT_NE(hiddenMaterial.get_shader(), player);
    // The list is filled with the one active child. The root carries no renderer itself.
    ASSERT_EQ(rebinder->renderers.size(), 1u);

    // A Ref, because with no renderer to be found the component destroys itself, and the Ref then
    // tests false.
    engine::Ref<ShaderRebinder> lonely = engine::GameObject::Create("Empty")->AddComponent<ShaderRebinder>();
    Step(2);
    EXPECT_FALSE(lonely);
}

TEST_F(ShaderRebinderTest, RenderersSetInAdvanceAreUsedUnchanged) {
    engine::Material own(kSource);
    engine::Material childMaterial(kSource);
    engine::GameObject* root = engine::GameObject::Create("Root");
    auto* listed = root->AddComponent<engine::MeshRenderer>();
    listed->set_sharedMaterial(&own);
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->get_transform()->SetParent(root->get_transform());
    child->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(&childMaterial);
    auto* rebinder = root->AddComponent<ShaderRebinder>();
    // Filled before the first Step, because that is when the component decides whether to search.
    // A list that is not empty suppresses the search, so the child's material stays untouched.
    rebinder->renderers = {listed};
    Step();
    EXPECT_EQ(own.get_shader(), player);
    EXPECT_NE(childMaterial.get_shader(), player);
}
