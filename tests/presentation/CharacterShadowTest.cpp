/*
 * Checks how a character's shadow component sets up and updates its hidden camera and its
 * projector as engine frames are stepped. The fixture builds one mesh and an empty character; a
 * test adds renderers, attaches the component through MakeShadow or directly, and calls Step so
 * that the component runs before results are read back. The caster list is gathered at that first
 * step, so renderers and caster layers have to be in place by then. Shader globals can outlive a
 * single test, which is why the fixture clears them on both sides.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "presentation/CharacterShadow.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::CharacterShadow;
using testing_math::Near;

constexpr int kCasterLayer = 8;

// A character: a body mesh of half-size (0.5, 1, 0.25) on the caster layer.
class CharacterShadowTest : public EngineFixture {
protected:
    // The character is created after the base set-up because game objects need a running engine.
    // Clearing the globals here keeps AStrengthOfZeroFromTheStartIsNeverPublished from seeing a
    // colour left by an earlier test.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Shader::ClearGlobals();
        body = std::make_unique<engine::Mesh>();
        // Two opposite corners are enough to give bounds from (-0.5, -1, -0.25) to (0.5, 1, 0.25);
        // the third vertex only completes the triangle. The largest half-extent, 1, is what the
        // numbers in the fitting test build on.
        body->set_vertices({{-0.5f, -1.0f, -0.25f}, {0.5f, 1.0f, 0.25f}, {0.5f, -1.0f, 0.25f}});
        body->set_triangles({0, 1, 2});
        body->RecalculateBounds();
        character = GameObject::Create("Hunter");
    }
    // The engine goes down before the mesh is freed, since the mesh filters made by AddBody were
    // handed a raw pointer to it.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Shader::ClearGlobals();
        body.reset();
    }
    // Changes the layer of the object itself, so the argument decides whether it counts as a
    // caster.
    engine::MeshRenderer* AddBody(GameObject* object, int layer) {
        object->set_layer(layer);
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(body.get());
        return object->AddComponent<engine::MeshRenderer>();
    }
    GameObject* Child(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform());
        return child;
    }
    // Layers and strength are set after the component is added but before the next Step, which is
    // early enough for its start. If the layers are left out, the component disables itself, as
    // NoCasterLayerLogsOnceAndMakesNothing shows.
    CharacterShadow* MakeShadow(float strength = 0.3f) {
        auto* shadow = character->AddComponent<CharacterShadow>();
        shadow->set_CasterLayers(1 << kCasterLayer);
        shadow->set_ShadowStrength(strength);
        return shadow;
    }

    std::unique_ptr<engine::Mesh> body;
    GameObject* character = nullptr;
};

TEST_F(CharacterShadowTest, TheProjectorIgnoresTheCasterLayerOnly) {
    AddBody(character, kCasterLayer);
    CharacterShadow* shadow = MakeShadow();
    Step();
    engine::Projector* projector = shadow->get_ShadowProjector();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->get_ignoreLayers(), 1 << kCasterLayer);
    EXPECT_TRUE(projector->get_orthographic());
    // Receivers are the complement of the casters: layer 8 gives the caster mask 256, and the
    // receivers are the remaining bits, so the character's own layer takes no shadow from the
    // projector.
    EXPECT_EQ(shadow->get_ReceiverLayers(), ~(1 << kCasterLayer));

    engine::Camera* camera = shadow->get_ShadowCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->get_cullingMask(), 1 << kCasterLayer);
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_EQ(camera->get_targetTexture(), shadow->get_ShadowTexture());
    EXPECT_EQ(camera->get_backgroundColor(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_NE(camera->get_replacementShader(), nullptr);
    EXPECT_EQ(camera->get_gameObject()->get_hideFlags(), engine::HideFlags::HideAndDontSave);
    // Without a parent the camera inherits no rotation or scale from the character, but it also
    // isn't destroyed along with the character's hierarchy.
    EXPECT_EQ(camera->get_gameObject()->get_transform()->get_parent(), nullptr) << "a root of its own";
    EXPECT_EQ(shadow->get_ShadowTexture()->get_width(), 512);
    EXPECT_EQ(shadow->get_ShadowTexture()->get_format(), engine::RenderTextureFormat::ARGB1555);
    EXPECT_EQ(projector->get_material()->GetTexture(CharacterShadow::kShadowTextureProperty),
              shadow->get_ShadowTexture());
}

TEST_F(CharacterShadowTest, TheCameraAndProjectorAreFittedToTheCasters) {
    character->get_transform()->set_position(Vector3(3.0f, 1.0f, -2.0f));
    AddBody(character, kCasterLayer);
    CharacterShadow* shadow = MakeShadow();
    Step();
    engine::Camera* camera = shadow->get_ShadowCamera();
    engine::Projector* projector = shadow->get_ShadowProjector();
    // The largest half-extent 1 with a margin of 5 percent gives 1.05, used for the size and for
    // the clip planes on both sides of the centre. The projector starts a fifth of that behind its
    // origin, at -0.21, and ends 10 units further on: -0.21 + 10 = 9.79.
    EXPECT_FLOAT_EQ(camera->get_orthographicSize(), 1.05f);
    EXPECT_FLOAT_EQ(camera->get_nearClipPlane(), -1.05f);
    EXPECT_FLOAT_EQ(camera->get_farClipPlane(), 1.05f);
    EXPECT_FLOAT_EQ(projector->get_orthographicSize(), 1.05f);
    EXPECT_FLOAT_EQ(projector->get_nearClipPlane(), -0.21f);
    EXPECT_FLOAT_EQ(projector->get_farClipPlane(), 9.79f);
    EXPECT_TRUE(Near(camera->get_transform()->get_position(), Vector3(3.0f, 1.0f, -2.0f), 1e-5f));

    character->get_transform()->set_position(Vector3(0.0f, 0.0f, 5.0f));
    Step();
    EXPECT_TRUE(Near(camera->get_transform()->get_position(), Vector3(0.0f, 0.0f, 5.0f), 1e-5f)) << "it follows";
}

TEST_F(CharacterShadowTest, WithoutALightSourceItKeepsLookingDown) {
    AddBody(character, kCasterLayer);
    CharacterShadow* shadow = MakeShadow();
    Step();
    // The roll of 30 degrees is what would tilt a view that inherited this rotation; a yaw alone
    // leaves straight down unchanged.
    character->get_transform()->set_rotation(Quaternion::Euler(Vector3(0.0f, 120.0f, 30.0f)));
    Step();
    engine::Transform* view = shadow->get_ShadowCamera()->get_transform();
    EXPECT_TRUE(Near(view->get_forward(), Vector3::down, 1e-5f));

    GameObject* sun = GameObject::Create("Sun");
    sun->get_transform()->set_rotation(Quaternion::Euler(Vector3(60.0f, 10.0f, 0.0f)));
    shadow->set_LightSource(sun->get_transform());
    Step();
    EXPECT_TRUE(Near(view->get_forward(), sun->get_transform()->get_forward(), 1e-5f)) << "a light turns it";
}

TEST_F(CharacterShadowTest, TheStrengthIsClampedAndPublishedWhenItChanges) {
    AddBody(character, kCasterLayer);
    // The value 1.7 is clamped to 1, and -0.2 further down to 0. The published colour carries the
    // strength in red, green and blue, with alpha at 0.
    CharacterShadow* shadow = MakeShadow(1.7f);
    Step();
    EXPECT_FLOAT_EQ(shadow->get_ShadowStrength(), 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor(CharacterShadow::kStrengthColor), engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    shadow->set_ShadowStrength(-0.2f);
    Step();
    EXPECT_FLOAT_EQ(shadow->get_ShadowStrength(), 0.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor(CharacterShadow::kStrengthColor), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(CharacterShadowTest, AStrengthOfZeroFromTheStartIsNeverPublished) {
    AddBody(character, kCasterLayer);
    MakeShadow(0.0f);
    // Publishing follows a change, and a strength that is 0 from the start doesn't count as one,
    // even over three steps. The test asks whether the global exists, because a published zero
    // would be a different result from none.
    Step(3);
    EXPECT_FALSE(engine::Shader::HasGlobal(CharacterShadow::kStrengthColor));
}

TEST_F(CharacterShadowTest, CastersAreFoundDepthFirstPastNonCasters) {
    engine::Renderer* own = AddBody(character, kCasterLayer);
    GameObject* arm = Child(character, "Arm");
    AddBody(arm, 0);  // not a caster, but its children are still examined
    engine::Renderer* hand = AddBody(Child(arm, "Hand"), kCasterLayer);
    GameObject* bare = Child(character, "Holster");  // no renderer
    engine::Renderer* gun = AddBody(Child(bare, "Gun"), kCasterLayer);
    CharacterShadow* shadow = MakeShadow();
    Step();
    // Of the five objects three qualify: the arm's renderer is on layer 0 and the holster has
    // none, yet their children are reached. Comparing whole vectors fixes the order as well.
    EXPECT_EQ(shadow->get_CasterRenderers(), (std::vector<engine::Renderer*>{own, hand, gun}));

    AddBody(Child(character, "Hat"), kCasterLayer);
    Step();
    EXPECT_EQ(shadow->get_CasterRenderers().size(), 3u) << "the list is built once, at start";
}

TEST_F(CharacterShadowTest, NoCasterLayerLogsOnceAndMakesNothing) {
    LogCapture log;
    AddBody(character, kCasterLayer);
    auto* shadow = character->AddComponent<CharacterShadow>();
    // The second step shows that the message isn't repeated. The count over messages of whatever
    // type, below, rules out a warning or error beside it.
    Step(2);
    EXPECT_FALSE(shadow->get_enabled());
    EXPECT_EQ(shadow->get_ShadowCamera(), nullptr);
    EXPECT_EQ(GameObject::Find(std::string("Hunter") + CharacterShadow::kCameraSuffix), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Log), 1);
    EXPECT_EQ(log.Messages().size(), 1u);
}

TEST_F(CharacterShadowTest, TheHiddenObjectGoesWithTheComponent) {
    AddBody(character, kCasterLayer);
    CharacterShadow* shadow = MakeShadow();
    Step();
    // The reference reads as null once its object is destroyed, where a raw pointer would dangle.
    // The hidden object has no parent, so the component has to destroy it itself, and the Step
    // after Destroy lets that take effect.
    const engine::Ref<GameObject> hidden(shadow->get_ShadowCamera()->get_gameObject());
    engine::Object::Destroy(shadow);
    Step();
    EXPECT_EQ(hidden.get(), nullptr);
}

}  // namespace
