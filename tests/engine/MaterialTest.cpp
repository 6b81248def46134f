/*
 * Checks how shader source text becomes a Shader, how a Material layers its own values over that
 * shader's defaults, and how renderers hand materials out. Shaders are compiled from inline source
 * or looked up by name, then passed to materials, which end up in the slots of a MeshRenderer.
 * Registered shaders and global values live in static state, so they outlast a single test and are
 * reached by name. The renderer tests run on the engine fixture; the last one goes through
 * temporary JSON assets and checks the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

// Declares four properties of differing kinds, so one compile covers texture, colour, range and
// vector defaults. The leading comment and the [NoScaleOffset] attribute are there to be skipped
// by the parser. Material tests reuse this text, so changing a default here changes what they
// expect too.
constexpr const char* kTintedSource = R"src(
// a tinted transparent quad
Shader "Test/Tinted" {
  Properties {
    [NoScaleOffset] _MainTex ("Base", 2D) = "white" {}
    _Color ("Tint", Color) = (1, 0.5, 0.25, 1)
    _Cutoff ("Alpha cut", Range(0, 1)) = 0.3
    _Offset ("Offset", Vector) = (1, 2, 3, 4)
  }
  SubShader { Tags { "Queue"="Transparent+5" "IgnoreProjector"="True" } Pass { } }
})src";

// Defaults are read through the components of one vector: a single number such as 0.3 sits in x,
// and the last entry of (1, 2, 3, 4) in w. The queue is the named base plus the offset:
// Transparent is 3000, so "Transparent+5" gives 3005.
TEST(Shader, SourceGivesNameQueueAndPropertyDefaults) {
    const std::unique_ptr<Shader> shader = Shader::Compile(kTintedSource);
    EXPECT_EQ(shader->get_name(), "Test/Tinted");
    EXPECT_EQ(shader->get_renderQueue(), 3005);
    ASSERT_EQ(shader->GetProperties().size(), 4u);
    EXPECT_EQ(shader->FindProperty("_MainTex")->type, Shader::PropertyType::Texture);
    EXPECT_EQ(shader->FindProperty("_MainTex")->defaultTexture, "white");
    EXPECT_FLOAT_EQ(shader->FindProperty("_Color")->defaultValue.y, 0.5f);
    EXPECT_FLOAT_EQ(shader->FindProperty("_Cutoff")->defaultValue.x, 0.3f);
    EXPECT_FLOAT_EQ(shader->FindProperty("_Offset")->defaultValue.w, 4.0f);
    EXPECT_FALSE(shader->HasProperty("_TintColor"));
}

// A tag is a queue name with an optional signed offset, so "Geometry-1" is 2000 - 1 = 1999 and
// "Overlay+2" is 4000 + 2 = 4002.
TEST(Shader, QueueTagsMapToTheEngineQueues) {
    struct Case {
        const char* tag;
        int queue;
    };
    const Case cases[] = {{"", 2000},          {"Background", 1000}, {"Geometry-1", 1999},
                          {"AlphaTest", 2450}, {"Transparent", 3000}, {"Overlay+2", 4002}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // An empty tag leaves out the whole Tags block instead of writing an empty queue name, so
        // that case covers a shader that names no queue and falls back to 2000.
        const std::string tags = *c.tag != '\0' ? std::string("Tags { \"Queue\"=\"") + c.tag + "\" }" : "";
        EXPECT_EQ(Shader::Compile("Shader \"Q\" { SubShader { " + tags + " } }")->get_renderQueue(), c.queue);
    }
}

// The sources fail in turn for having no text, no Shader keyword, an empty name, an unknown
// property type and a missing default value. Each must throw and not yield a half-filled shader.
TEST(Shader, MalformedSourceIsAFormatError) {
    for (const char* source : {"", "Pass { }", "Shader \"\" { }", "Shader \"X\" { Properties { _A (\"a\", Bogus) = 1 } }",
                               "Shader \"X\" { Properties { _A (\"a\", Float) = } }"}) {
        SCOPED_TRACE(source);
        EXPECT_THROW((void)Shader::Compile(source), engine::FormatException);
    }
}

TEST(Shader, FindKnowsBuiltInRegisteredAndShippedShaders) {
    TempAssets assets;
    // The declared name differs from the file path on purpose: the lookup below succeeds by
    // "Test/Shipped Glow", not by "Shaders/UI/Glow".
    assets.Write("Resources/Shaders/UI/Glow.shader", "Shader \"Test/Shipped Glow\" { Properties { _Glow (\"g\", Float) = 2 } }");

    EXPECT_NE(Shader::Find("Diffuse"), nullptr);
    EXPECT_EQ(Shader::Find("Unlit/Transparent")->get_renderQueue(), 3000);
    // An unknown name gives null and does not throw, so callers have to check the result.
    EXPECT_EQ(Shader::Find("Test/Not There"), nullptr);

    Shader* registered = Shader::Register("Shader \"Test/Registered\" { }");
    EXPECT_EQ(Shader::Find("Test/Registered"), registered);
    // Registering a name a second time returns the same object, so pointers taken from the first
    // registration still match what Find returns.
    EXPECT_EQ(Shader::Register("Shader \"Test/Registered\" { SubShader { Tags { \"Queue\"=\"Overlay\" } } }"), registered);

    Shader* shipped = Shader::Find("Test/Shipped Glow");
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(shipped->HasProperty("_Glow"));
}

// Globals are static, so the test clears them before it starts, to be free of earlier values, and
// again at the end. The second clear also drops the entry for the local texture before that
// texture goes out of scope.
TEST(Shader, GlobalValuesAreKeptByName) {
    Shader::ClearGlobals();
    EXPECT_FALSE(Shader::HasGlobal("_FogTint"));
    Shader::SetGlobalColor("_FogTint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    Shader::SetGlobalFloat("_Wind", 2.5f);
    engine::Texture2D noise(2, 2);
    Shader::SetGlobalTexture("_Noise", &noise);
    EXPECT_EQ(Shader::GetGlobalColor("_FogTint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Wind"), 2.5f);
    EXPECT_EQ(Shader::GetGlobalTexture("_Noise"), &noise);
    // A name that was never set reads as zero; HasGlobal is the way to tell that apart from a
    // stored zero.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);
    Shader::ClearGlobals();
    EXPECT_FALSE(Shader::HasGlobal("_Wind"));
}

// A read looks for a value set on the material first and then falls back to the shader's default,
// so _Cutoff goes from 0.3 to 0.9 once it is set.
TEST(Material, UnsetValuesReadAsTheShaderDefaults) {
    Material material(kTintedSource);
    EXPECT_EQ(material.get_name(), "Test/Tinted");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_EQ(material.get_color(), Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(material.GetFloat("_Cutoff"), 0.3f);
    // The shader names "white" as the default texture, yet the material reports null because no
    // texture was assigned to it.
    EXPECT_EQ(material.get_mainTexture(), nullptr);
    EXPECT_EQ(material.get_mainTextureScale(), engine::Vector2(1.0f, 1.0f));

    material.set_color(Color::red);
    material.SetFloat("_Cutoff", 0.9f);
    material.SetFloat("_Undeclared", 7.0f);  // kept although the shader lacks it
    EXPECT_EQ(material.get_color(), Color::red);
    EXPECT_FLOAT_EQ(material.GetFloat("_Cutoff"), 0.9f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Undeclared"), 7.0f);
    // HasProperty asks about the shader's declarations, not about stored values, so setting
    // _Undeclared does not make it true.
    EXPECT_FALSE(material.HasProperty("_Undeclared"));
}

// A queue set on the material wins over the shader's and survives a change of shader; -1 removes
// it. Here 3001 stays after the switch to Unlit/Transparent, and after -1 that shader's own 3000
// shows through.
TEST(Material, RenderQueueFollowsTheShaderUntilSet) {
    Material material(Shader::Find("Diffuse"));
    EXPECT_EQ(material.get_renderQueue(), 2000);
    material.set_renderQueue(3001);
    EXPECT_EQ(material.get_renderQueue(), 3001);
    material.set_shader(Shader::Find("Unlit/Transparent"));
    EXPECT_EQ(material.get_renderQueue(), 3001);
    material.set_renderQueue(-1);
    EXPECT_EQ(material.get_renderQueue(), 3000);
    // The cast selects the constructor that takes a Shader pointer, since a Material can also be
    // built from source text. Without a shader the queue falls back to 2000.
    EXPECT_EQ(Material(static_cast<Shader*>(nullptr)).get_renderQueue(), 2000);
}

TEST(Material, CopyTakesShaderQueueAndValuesButStaysSeparate) {
    engine::Texture2D page(4, 4);
    // Held by pointer so that it can be destroyed halfway through, while the copy is still in use.
    auto original = std::make_unique<Material>(kTintedSource);
    original->set_mainTexture(&page);
    original->set_color(Color::green);
    original->set_renderQueue(3100);
    const std::unique_ptr<Material> copy = Material::Copy(*original, "Copy");
    EXPECT_EQ(copy->get_name(), "Copy");
    EXPECT_EQ(copy->get_shader(), original->get_shader());
    EXPECT_EQ(copy->get_mainTexture(), &page);
    EXPECT_EQ(copy->get_renderQueue(), 3100);
    copy->set_color(Color::blue);
    EXPECT_EQ(original->get_color(), Color::green);
    // The compiled shader lives on with the copy.
    original.reset();
    ASSERT_NE(copy->get_shader(), nullptr);
    EXPECT_EQ(copy->get_shader()->get_name(), "Test/Tinted");
}

// The inner scope ends the texture's life while the material still refers to it. The getter must
// then give null, not the stale address.
TEST(Material, DestroyedTextureReadsAsNull) {
    Material material(Shader::Find("Diffuse"));
    {
        engine::Texture2D page(2, 2);
        material.set_mainTexture(&page);
        EXPECT_EQ(material.get_mainTexture(), &page);
    }
    EXPECT_EQ(material.get_mainTexture(), nullptr);
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class RendererMaterials : public EngineFixture {};

// The first get_material call clones the shared material, names the clone after it with "
// (Instance)" added, and stores it in the slot. Later calls find that clone and return it, so
// repeated reads make no further copies. An empty slot gives null and no copy.
TEST_F(RendererMaterials, InstancedMaterialIsACopyMadeOnceInTheSharedSlot) {
    Material shared(Shader::Find("Diffuse"));
    shared.set_name("Panel");
    auto* object = engine::GameObject::Create("Quad");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->get_material(), nullptr);

    renderer->set_sharedMaterial(&shared);
    Material* own = renderer->get_material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &shared);
    EXPECT_EQ(own->get_name(), "Panel (Instance)");
    EXPECT_EQ(renderer->get_sharedMaterial(), own);
    EXPECT_EQ(renderer->get_material(), own);
    own->set_color(Color::red);
    // Recolouring the instance leaves the shared material at white, so other users of the shared
    // one are unaffected.
    EXPECT_EQ(shared.get_color(), Color::white);

    Material second(Shader::Find("Unlit/Texture"));
    // Assigning shared materials again replaces the instance made above, so get_materials has to
    // copy afresh, once for each slot.
    renderer->set_sharedMaterials({&shared, &second});
    const auto materials = renderer->get_materials();
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_NE(materials[0], &shared);
    EXPECT_NE(materials[1], &second);
    EXPECT_EQ(renderer->get_sharedMaterials(), materials);
}

// Cloning an object must not create material instances: the clone points at the same material and
// keeps the null slot in its place. Shadow casting is switched off beforehand to show that a value
// other than the default is carried over.
TEST_F(RendererMaterials, CloneKeepsTheSharedMaterialsAndShadowSwitches) {
    Material shared(Shader::Find("Diffuse"));
    auto* object = engine::GameObject::Create("Quad");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterials({&shared, nullptr});
    renderer->set_castShadows(false);
    auto* clone = engine::Object::Instantiate(object);
    auto* cloned = clone->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->get_sharedMaterials(), (std::vector<Material*>{&shared, nullptr}));
    EXPECT_FALSE(cloned->get_castShadows());
    EXPECT_TRUE(cloned->get_receiveShadows());
}

TEST_F(RendererMaterials, DestroyedSharedMaterialReadsAsNull) {
    auto* object = engine::GameObject::Create("Quad");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    {
        Material shared(Shader::Find("Diffuse"));
        renderer->set_sharedMaterial(&shared);
    }
    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_material(), nullptr);
    // The slot itself remains after its material has gone, so the slot count does not shrink.
    ASSERT_EQ(renderer->get_sharedMaterials().size(), 1u);
    EXPECT_TRUE(renderer->get_castShadows());
    renderer->set_castShadows(false);
    renderer->set_receiveShadows(false);
    EXPECT_FALSE(renderer->get_castShadows() || renderer->get_receiveShadows());
}

TEST_F(RendererMaterials, AMaterialFileInResourcesLoadsAndAPrefabRendererDrawsIt) {
    LogCapture log;
    TempAssets assets;
    engine::Texture2D image(2, 2);
    // The texture file has to hold real PNG data, so it is encoded from a small image and not
    // written by hand.
    const std::vector<std::uint8_t> png = image.EncodeToPNG();
    assets.Write("Resources/Textures/Walnut.png", std::string(png.begin(), png.end()));
    assets.Write("Resources/Materials/Stock.mat.json",
                 R"({"shader": "Diffuse", "properties": {"_Color": [1, 0.5, 0.25, 1]},
                     "textures": {"_MainTex": {"asset": "Textures/Walnut"}}})");
    // The unknown entry "colour" is what makes this file invalid; LoadAll must leave it out and
    // log its path.
    assets.Write("Resources/Materials/Broken.mat.json", R"({"shader": "Diffuse", "colour": 1})");
    assets.Write("Resources/Guns/Stock.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Stock", "components": [{"id": 2, "type": "engine.Transform"},
                     {"id": 3, "type": "engine.MeshRenderer",
                      "fields": {"sharedMaterials": [{"asset": "Materials/Stock"}]}}]}]})");
    auto* material = engine::Resources::Load<Material>("Materials/Stock");
    ASSERT_NE(material, nullptr) << log.Dump();
    EXPECT_EQ(material->get_name(), "Stock");
    EXPECT_EQ(material->get_shader(), Shader::Find("Diffuse"));
    EXPECT_EQ(material->GetColor("_Color"), Color(1.0f, 0.5f, 0.25f, 1.0f));
    ASSERT_NE(material->get_mainTexture(), nullptr);
    EXPECT_EQ(material->get_mainTexture()->get_name(), "Walnut");
    EXPECT_EQ(engine::Resources::LoadAll<Material>("Materials").size(), 1u);  // the broken one is refused
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Materials/Broken")) << log.Dump();
    // Drops the error expected from the broken file, so that the final count of zero covers just
    // the prefab steps.
    log.Clear();
    auto* prefab = engine::Resources::Load<engine::GameObject>("Guns/Stock");
    ASSERT_NE(prefab, nullptr);
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(copy, nullptr);
    // The prefab's asset reference leads to the very object that Load returned earlier, not to a
    // second material with equal values.
    EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), material);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
