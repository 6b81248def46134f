/*
 * Checks how the water components change rendering state: the shader's level-of-detail limit,
 * global shader keywords, camera depth modes and a light vector on the material. Most tests put a
 * surface on the fixture's object, advance a frame with Step() and then read the result from the
 * material, the static Shader calls or a camera. The remaining tests cover the surface that comes
 * along with dependent components, and a mesh cache that is written back on request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Quaternion.h"
#include "engine/Shader.h"
#include "engine/SystemInfo.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/MeshDataCache.h"
#include "presentation/PlanarReflection.h"
#include "presentation/WaterComponents.h"
#include "presentation/WaterSurface.h"

namespace {

namespace DepthTextureMode = engine::DepthTextureMode;
using engine::GameObject;
using engine::Shader;
using game::WaterSurface;

constexpr const char* kWaterShader = R"(Shader "Test/Water" { Properties { _ReflectionTex ("Reflection", 2D) = "white" {} } })";

class WaterSurfaceTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before any engine object is created; TearDown runs in the
        // reverse order and ends with the base.
        EngineFixture::SetUp();
        material = std::make_unique<engine::Material>(kWaterShader);
        object = GameObject::Create("Water");
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a device configuration set by a test cannot
        // carry over into the next one.
        engine::SystemInfo::Reset();
        object = nullptr;
        material.reset();
        EngineFixture::TearDown();
    }
    // Adds a surface to the shared object and hands it a raw pointer; the fixture keeps ownership
    // of the material. Soft edges are left at their default, which the tests below rely on being
    // on. Without an argument the quality is 2, which gives a limit of 501.
    WaterSurface* MakeSurface(int quality = 2) {
        auto* surface = object->AddComponent<WaterSurface>();
        surface->set_WaterMaterial(material.get());
        surface->set_QualityLevel(quality);
        return surface;
    }

    std::unique_ptr<engine::Material> material;
    // Not owned here: TearDown only clears the pointer and never deletes the object.
    GameObject* object = nullptr;
};

TEST_F(WaterSurfaceTest, TheQualityPicksTheShadersLevelOfDetail) {
    struct Case {
        int quality;
        int lod;
    };
    WaterSurface* surface = MakeSurface();
    // Quality 1 gives 301, the tested values above it give 501 and those below it give 201, so 5
    // and -1 need no range check by the caller. One surface is reused while the quality goes up
    // and down, which shows that a later change replaces the earlier limit.
    for (const Case c : {Case{1, 301}, Case{5, 501}, Case{2, 501}, Case{0, 201}, Case{-1, 201}}) {
        SCOPED_TRACE(c.quality);
        surface->set_QualityLevel(c.quality);
        Step();
        EXPECT_EQ(material->get_shader()->get_maximumLOD(), c.lod);
    }
}

TEST_F(WaterSurfaceTest, SoftEdgesSwitchTheKeywordsAndAskForDepth) {
    auto* main = GameObject::Create("Main")->AddComponent<engine::Camera>();
    // No call in this test passes this camera to the surface, yet the Step below must change its
    // depth mode.
    main->get_gameObject()->set_tag("MainCamera");
    // Starting from a non-empty mode shows that the depth flag is added to what the camera already
    // has instead of replacing it.
    main->set_depthTextureMode(DepthTextureMode::DepthNormals);
    WaterSurface* surface = MakeSurface();
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOn));
    EXPECT_FALSE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOff));
    EXPECT_EQ(main->get_depthTextureMode(), DepthTextureMode::DepthNormals | DepthTextureMode::Depth);

    auto* other = GameObject::Create("Other")->AddComponent<engine::Camera>();
    // A camera other than the main one gets the flag through this call, with no Step in between.
    // The null first argument is accepted.
    surface->OnTileWillRender(nullptr, other);
    EXPECT_EQ(other->get_depthTextureMode(), DepthTextureMode::Depth);

    surface->set_SoftEdges(false);
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOff));
    EXPECT_FALSE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOn));
    // A fresh camera is needed because the earlier two already carry the depth flag, and nothing
    // here expects it to be taken away again.
    auto* late = GameObject::Create("Late")->AddComponent<engine::Camera>();
    surface->OnTileWillRender(nullptr, late);
    EXPECT_EQ(late->get_depthTextureMode(), DepthTextureMode::None);
}

TEST_F(WaterSurfaceTest, WithoutDepthTexturesSoftEdgesGoOffForGood) {
    engine::SystemInfoSettings device;
    device.supportsDepthRenderTextures = false;
    engine::SystemInfo::Configure(device);
    WaterSurface* surface = MakeSurface();
    // Soft edges must start out on, otherwise the false read after the Step would prove nothing.
    ASSERT_TRUE(surface->get_SoftEdges());
    Step();
    EXPECT_FALSE(surface->get_SoftEdges());
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOff));

    // Depth support is back from here on, so a surface that only masked its setting would report
    // soft edges again.
    engine::SystemInfo::Reset();
    Step();
    EXPECT_FALSE(surface->get_SoftEdges()) << "the setting itself was overwritten";
}

TEST_F(WaterSurfaceTest, WithoutAMaterialNothingIsSwitched) {
    // MakeSurface is bypassed because it would assign the material.
    object->AddComponent<WaterSurface>();
    Step(2);
    // One keyword of the pair is on whenever the surface has applied its setting, so both being
    // off means it never got that far.
    EXPECT_FALSE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOn));
    EXPECT_FALSE(Shader::IsKeywordEnabled(WaterSurface::kEdgeBlendOff));
    EXPECT_EQ(material->get_shader()->get_maximumLOD(), 0);
}

TEST_F(WaterSurfaceTest, TheSpecularLightFeedsTheLightsForwardWithAZeroW) {
    MakeSurface();
    // The light gets only a direction source. The material is set on the surface alone, so the
    // vector has to reach it by way of the surface on the same object.
    auto* light = object->AddComponent<game::WaterSpecularLight>();
    GameObject* sun = GameObject::Create("Sun");
    // Turning about two axes keeps the forward vector off the world axes, so mixed-up components
    // would show.
    sun->get_transform()->set_rotation(engine::Quaternion::Euler(engine::Vector3(50.0f, 30.0f, 0.0f)));
    light->set_DirectionSource(sun->get_transform());
    Step();
    const engine::Vector3 forward = sun->get_transform()->get_forward();
    const engine::Vector4 fed = material->GetVector(game::WaterSpecularLight::kLightDirectionProperty);
    EXPECT_TRUE(testing_math::Near(fed, engine::Vector4(forward.x, forward.y, forward.z, 0.0f), 1e-6f));
    // Compared exactly, since the tolerance above would let a tiny non-zero w through.
    EXPECT_EQ(fed.w, 0.0f);
}

TEST_F(WaterSurfaceTest, TheWaterComponentsBringTheirSurface) {
    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<game::WaterShaderSwitch>();
    EXPECT_NE(bare->GetComponent<WaterSurface>(), nullptr);
    GameObject* marked = GameObject::Create("Marked");
    marked->AddComponent<WaterSurface>();
    marked->AddComponent<game::WaterMarkerComponent>();
    EXPECT_EQ(marked->GetComponents<WaterSurface>().size(), 1u) << "an existing surface is kept";
}

// Pairs a component's type info with a function that adds it, so that a plain loop can run over
// different types. The pair stores the address of the registry's entry, which therefore has to
// stay valid while the pair is in use.
template <class T>
std::pair<const engine::TypeInfo*, std::function<void(GameObject&)>> Adder() {
    return {&engine::TypeRegistry::Get<T>(), [](GameObject& object) { object.AddComponent<T>(); }};
}

TEST_F(WaterSurfaceTest, TheSurfaceIsAddedWithTheComponentEvenOnAnInactiveObject) {
    const engine::TypeInfo& surfaceType = engine::TypeRegistry::Get<WaterSurface>();
    for (const auto& [type, add] : {Adder<game::WaterSpecularLight>(), Adder<game::WaterShaderSwitch>(),
                                    Adder<game::WaterMarkerComponent>(), Adder<game::PlanarReflection>()}) {
        SCOPED_TRACE(type->get_FullName());
        const std::vector<const engine::TypeInfo*> required = type->GetRequiredComponents();
        // Entries are matched by address, which works because the registry hands out the same
        // object for a type each time.
        EXPECT_NE(std::find(required.begin(), required.end(), &surfaceType), required.end());
        GameObject* asleep = GameObject::Create("Asleep");
        // Deactivated before the component is added, so the surface cannot depend on the object
        // having been active.
        asleep->SetActive(false);
        add(*asleep);
        EXPECT_EQ(asleep->GetComponents<WaterSurface>().size(), 1u) << "before the object ever wakes";
    }
}

TEST_F(WaterSurfaceTest, ASwitchFollowsItsEnabledState) {
    auto* disabled = GameObject::Create("Switch")->AddComponent<game::WaterShaderSwitch>();
    // Disabled before the first Step, yet the off keyword must still be set by that Step.
    disabled->set_enabled(false);
    Step();
    EXPECT_TRUE(Shader::IsKeywordEnabled(game::WaterShaderSwitch::kSwitchOff)) << "a switch starting disabled";
    EXPECT_FALSE(Shader::IsKeywordEnabled(game::WaterShaderSwitch::kSwitchOn));
    disabled->set_enabled(true);
    // No Step comes before this check: enabling has to swap the keywords at once.
    EXPECT_TRUE(Shader::IsKeywordEnabled(game::WaterShaderSwitch::kSwitchOn));
    EXPECT_FALSE(Shader::IsKeywordEnabled(game::WaterShaderSwitch::kSwitchOff));
}

TEST_F(WaterSurfaceTest, AMeshCacheWritesItsArraysBack) {
    engine::Mesh mesh;
    mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    mesh.set_normals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    game::MeshDataCache cache(&mesh);
    // Edits go to the cache's own arrays and reach the mesh only through WriteBack().
    cache.get_Vertices()[1].y = 0.5f;
    cache.get_Normals()[2] = engine::Vector3(1, 0, 0);
    EXPECT_EQ(mesh.get_vertices()[1].y, 0.0f) << "the cache holds copies";
    cache.WriteBack();
    EXPECT_EQ(mesh.get_vertices()[1].y, 0.5f);
    EXPECT_EQ(mesh.get_normals()[2], engine::Vector3(1, 0, 0));
    EXPECT_THROW(game::MeshDataCache(nullptr), engine::ArgumentNullException);
}

}  // namespace
