/*
 * Exercises a water component that renders a reflection and a refraction for the current camera
 * whenever it is told it will be drawn, together with a variant that caches its wave settings. The
 * tests build a pond over a generated shader, set the mode wanted, and call OnWillRenderObject
 * through Draw with a chosen viewing camera. They then look at the extra cameras made for that
 * view, the textures shared between views, the shader keywords and the wave values written to the
 * material. Where other objects must react to the extra cameras, a Step comes first so that they
 * are started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/FlareLayer.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MonoBehaviour.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/QualitySettings.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Skybox.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/ReflectiveWater.h"
#include "presentation/WaterRenderMode.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Shader;
using engine::Vector3;
using engine::Vector4;
using game::ReflectiveWater;
namespace WaterRenderMode = game::WaterRenderMode;

// The mode goes into both the shader's name and its WaterMode tag, and the tag decides what the
// material supports. A mode the water doesn't know, such as "Plain", counts as flat. The default
// scale of 0.5 is what the cached variant is later expected to have read.
std::string WaterShader(const char* mode) {
    return std::string(R"(Shader "Test/Water )") + mode +
           R"(" { Properties { _WaveScale ("Scale", Float) = 0.5 WaveSpeed ("Speed", Vector) = (1,1,1,1) }
               SubShader { Tags { "WaterMode"=")" + mode + R"(" "RenderType"="Opaque" } } })";
}

// Notes each camera that draws it, with the pixel light count of that moment.
class RenderProbe : public engine::MonoBehaviour {
public:
    // The light count is recorded inside the message because it is changed only for the length of
    // the extra renders and would be back to normal afterwards.
    void OnWillRenderObject() override {
        seen.emplace_back(Camera::get_current(), engine::QualitySettings::get_pixelLightCount());
    }
    std::vector<std::pair<Camera*, int>> seen;
};

class ReflectiveWaterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        quad = std::make_unique<engine::Mesh>();
        // A flat square of side 10 at local height 0, so the object's y position is the water
        // level, and the wave matrices get a round 10 from its bounds.
        quad->set_vertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
        quad->set_triangles({0, 1, 2, 0, 2, 3});
        quad->RecalculateBounds();
        view = MakeCamera("View");
    }
    // The device settings are global and one test changes them, so they are reset for the tests
    // that follow. The materials and the mesh go last, since renderers hold raw pointers to them
    // until the engine is down.
    void TearDown() override {
        Camera::set_current(nullptr);
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
        material.reset();
        others.clear();
        quad.reset();
    }
    // The type parameter lets the same set-up build the cached variant. Each call replaces the
    // material member, which therefore belongs to the latest pond; a test that needs several
    // waters at once adds the further ones with AddWater.
    template <class T = ReflectiveWater>
    T* MakeWater(const char* materialMode, int requestedMode = 2) {
        material = std::make_unique<engine::Material>(WaterShader(materialMode));
        GameObject* object = GameObject::Create("Pond");
        object->get_transform()->set_position(Vector3(0.0f, 1.0f, 0.0f));
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad.get());
        object->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material.get());
        auto* water = object->AddComponent<T>();
        water->set_RequestedMode(requestedMode);
        return water;
    }
    // Another water of the given class at height y, with a material of its own.
    template <class T>
    T* AddWater(const char* name, float y) {
        // The vector keeps one material per added water, so a later call doesn't free an earlier
        // one's.
        others.push_back(std::make_unique<engine::Material>(WaterShader("Refractive")));
        GameObject* object = GameObject::Create(name);
        object->get_transform()->set_position(Vector3(0.0f, y, 0.0f));
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad.get());
        object->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(others.back().get());
        return object->AddComponent<T>();
    }
    // The probe needs a mesh and a renderer, since a camera's render has to reach it for its
    // message to be sent.
    RenderProbe* MakeProbe(float y) {
        GameObject* object = GameObject::Create("Probe");
        object->get_transform()->set_position(Vector3(0.0f, y, 0.0f));
        object->AddComponent<engine::MeshFilter>()->set_sharedMesh(quad.get());
        object->AddComponent<engine::MeshRenderer>();
        return object->AddComponent<RenderProbe>();
    }
    // No target texture is set and the camera is not rendered by Draw; it only serves as the view
    // that the extra cameras are derived from.
    Camera* MakeCamera(const char* name) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->get_transform()->set_position(Vector3(0.0f, 6.0f, -12.0f));
        camera->get_transform()->set_eulerAngles(Vector3(25.0f, 0.0f, 0.0f));
        return camera;
    }
    // The water reads the viewing camera from the current one, so it must be set before the
    // message and cleared after it.
    void Draw(ReflectiveWater& water, Camera* camera) {
        Camera::set_current(camera);
        water.OnWillRenderObject();
        Camera::set_current(nullptr);
    }
    // True only if the given keyword is on and the other two are off. Checking all three catches a
    // switch that forgets to turn the former mode off.
    static bool OnlyKeyword(const char* keyword) {
        for (const char* each :
             {WaterRenderMode::kFlatKeyword, WaterRenderMode::kReflectiveKeyword, WaterRenderMode::kRefractiveKeyword})
            if (Shader::IsKeywordEnabled(each) != (std::string(each) == keyword)) return false;
        return true;
    }

    std::unique_ptr<engine::Mesh> quad;
    std::unique_ptr<engine::Material> material;
    std::vector<std::unique_ptr<engine::Material>> others;
    Camera* view = nullptr;
};

// The effective mode is the lower of what is requested and what the material supports: 2 is asked
// for, the tag allows 1, so the result is Reflective and nothing is made for refraction.
TEST_F(ReflectiveWaterTest, AReflectOnlyMaterialLowersTheRequestedMode) {
    ReflectiveWater* water = MakeWater("Reflective", 2);
    Draw(*water, view);
    EXPECT_EQ(water->GetEffectiveMode(), WaterRenderMode::Reflective);
    Camera* reflection = water->GetMirrorCamera(*view);
    ASSERT_NE(reflection, nullptr);
    EXPECT_EQ(reflection->GetRenderCount(), 1);
    EXPECT_FALSE(reflection->get_enabled());
    EXPECT_EQ(water->GetUnderwaterCamera(*view), nullptr);
    EXPECT_EQ(water->get_UnderwaterTexture(), nullptr);
    EXPECT_EQ(material->GetTexture(WaterRenderMode::kReflectionTexture), water->get_MirrorTexture());
    EXPECT_TRUE(OnlyKeyword(WaterRenderMode::kReflectiveKeyword));
}

TEST_F(ReflectiveWaterTest, ModeZeroRendersNothingButStillRestoresThePixelLights) {
    // A value set by the test itself shows that the count is put back to what it was, and not to
    // some default.
    engine::QualitySettings::set_pixelLightCount(3);
    ReflectiveWater* water = MakeWater("Refractive", 0);
    Draw(*water, view);
    EXPECT_EQ(water->GetMirrorCamera(*view), nullptr);
    EXPECT_EQ(water->get_MirrorTexture(), nullptr);
    // Flat still has to set its keyword, though no camera or texture is created.
    EXPECT_TRUE(OnlyKeyword(WaterRenderMode::kFlatKeyword));
    EXPECT_EQ(engine::QualitySettings::get_pixelLightCount(), 3);
}

TEST_F(ReflectiveWaterTest, PixelLightsAreOffOnlyWhileTheExtraCamerasRenderAndOnlyWhenLimited) {
    ReflectiveWater* water = MakeWater("Refractive", 2);
    // The water lies at y = 1, so one probe is on the reflected side and the other on the
    // refracted side. Between them both extra cameras have something to draw.
    RenderProbe* above = MakeProbe(2.0f);  // mirrored into the reflection
    RenderProbe* below = MakeProbe(0.0f);  // seen through the surface
    Step();
    for (const bool limit : {true, false}) {
        SCOPED_TRACE(limit ? "limited" : "not limited");
        water->set_LimitPixelLights(limit);
        engine::QualitySettings::set_pixelLightCount(3);
        // The step above and the first pass leave entries behind, taken under other settings, that
        // would spoil the check.
        above->seen.clear();
        below->seen.clear();
        Draw(*water, view);
        Camera* reflection = water->GetMirrorCamera(*view);
        Camera* refraction = water->GetUnderwaterCamera(*view);
        ASSERT_NE(reflection, nullptr);
        ASSERT_NE(refraction, nullptr);
        // Confirms that the probe was drawn by that camera. Without this the light check below
        // would pass on an empty list.
        const auto drawnBy = [](const RenderProbe& probe, const Camera* camera) {
            for (const auto& [by, lights] : probe.seen)
                if (by == camera) return true;
            return false;
        };
        EXPECT_TRUE(drawnBy(*above, reflection));
        EXPECT_TRUE(drawnBy(*below, refraction));
        // Only the extra cameras render during Draw, so each entry noted must show 0 lights when
        // limited and the untouched 3 when not.
        for (const RenderProbe* probe : {above, below})
            for (const auto& [by, lights] : probe->seen) EXPECT_EQ(lights, limit ? 0 : 3);
        EXPECT_EQ(engine::QualitySettings::get_pixelLightCount(), 3);
    }
}

TEST_F(ReflectiveWaterTest, WaterSeenByAnExtraCameraRendersNothingForItUnlessOfTheOtherClass) {
    ReflectiveWater* water = MakeWater("Refractive", 1);
    // Both extra waters lie at y = 2, above the rendering pond at y = 1, so its reflection camera
    // sees them and sends them the will-render message in the middle of its own render.
    auto* pool = AddWater<ReflectiveWater>("Pool", 2.0f);
    auto* cached = AddWater<game::ReflectiveWaterCached>("Basin", 2.0f);
    Step();
    Draw(*water, view);
    Camera* reflection = water->GetMirrorCamera(*view);
    ASSERT_NE(reflection, nullptr);
    ASSERT_GE(reflection->GetRenderCount(), 1);
    // The guard against nested renders is shared by the waters of one class. A null result means
    // the pool never made a camera for the reflection camera, so it returned before doing any
    // work.
    EXPECT_EQ(pool->GetMirrorCamera(*reflection), nullptr) << "a water of the same class is skipped while one renders";
    EXPECT_NE(cached->GetMirrorCamera(*reflection), nullptr) << "the other class has a flag of its own";
    EXPECT_EQ(water->GetMirrorCamera(*reflection), nullptr) << "nor does the water render for its own camera";
}

TEST_F(ReflectiveWaterTest, AMaterialWithoutTheTagIsFlat) {
    ReflectiveWater* water = MakeWater("Plain", 2);
    Draw(*water, view);
    EXPECT_EQ(water->DetectSupportedMode(), WaterRenderMode::Flat);
    EXPECT_TRUE(OnlyKeyword(WaterRenderMode::kFlatKeyword));
    // The tag would allow refraction here, but a device without render textures overrules it.
    // TearDown restores the settings.
    engine::SystemInfoSettings device;
    device.supportsRenderTextures = false;
    engine::SystemInfo::Configure(device);
    ReflectiveWater* capable = MakeWater("Refractive", 2);
    EXPECT_EQ(capable->DetectSupportedMode(), WaterRenderMode::Flat) << "no render textures";
}

TEST_F(ReflectiveWaterTest, TwoCamerasGetTwoCameraObjectsAndShareTheTextures) {
    ReflectiveWater* water = MakeWater("Refractive", 2);
    Camera* second = MakeCamera("Second");
    Draw(*water, view);
    // No step lies between the two draws: the cameras are kept per viewing camera and the textures
    // per water, so the second draw adds camera objects but reuses the textures.
    Draw(*water, second);
    Camera* first = water->GetMirrorCamera(*view);
    Camera* other = water->GetMirrorCamera(*second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(first, other);
    // The name joins the water's and the viewing camera's instance numbers, which keeps it unique
    // when several waters serve several cameras.
    const std::string prefix = ReflectiveWater::kReflectionCameraPrefix + std::to_string(water->GetInstanceID()) +
                               ReflectiveWater::kInstanceSeparator;
    EXPECT_EQ(first->get_name(), prefix + std::to_string(view->GetInstanceID()));
    EXPECT_EQ(other->get_name(), prefix + std::to_string(second->GetInstanceID()));
    for (Camera* made : {first, other}) {
        // Skybox and FlareLayer are present on the extra cameras although the viewing cameras have
        // neither.
        EXPECT_NE(made->GetComponent<engine::Skybox>(), nullptr);
        EXPECT_NE(made->GetComponent<engine::FlareLayer>(), nullptr);
    }
    EXPECT_EQ(first->get_targetTexture(), other->get_targetTexture());
    EXPECT_EQ(water->GetUnderwaterCamera(*view)->get_targetTexture(),
              water->GetUnderwaterCamera(*second)->get_targetTexture());
    EXPECT_TRUE(OnlyKeyword(WaterRenderMode::kRefractiveKeyword));
    EXPECT_EQ(material->GetTexture(WaterRenderMode::kRefractionTexture), water->get_UnderwaterTexture());
}

// The setter only stores the size; the textures are compared with it and replaced when the water
// next renders.
TEST_F(ReflectiveWaterTest, ANewTextureSizeReplacesBothTexturesAtTheNextRender) {
    ReflectiveWater* water = MakeWater("Refractive", 2);
    Draw(*water, view);
    ASSERT_EQ(water->get_MirrorTexture()->get_width(), 256);
    // The names are copied as strings because the textures they come from are replaced below.
    const std::string mirrorName = water->get_MirrorTexture()->get_name();
    const std::string underwaterName = water->get_UnderwaterTexture()->get_name();
    water->set_TextureSize(512);
    EXPECT_EQ(water->get_MirrorTexture()->get_width(), 256) << "not before the next render";
    Draw(*water, view);
    EXPECT_EQ(water->get_MirrorTexture()->get_width(), 512);
    EXPECT_EQ(water->get_UnderwaterTexture()->get_width(), 512);
    EXPECT_EQ(water->get_MirrorTexture()->get_name(), mirrorName);
    EXPECT_EQ(water->get_UnderwaterTexture()->get_name(), underwaterName);
    // The existing cameras have to be pointed at the new textures, or they would go on drawing
    // into the replaced ones while the material shows the new.
    EXPECT_EQ(water->GetMirrorCamera(*view)->get_targetTexture(), water->get_MirrorTexture());
    EXPECT_EQ(water->GetUnderwaterCamera(*view)->get_targetTexture(), water->get_UnderwaterTexture());
}

TEST_F(ReflectiveWaterTest, LayerFourIsNeverDrawn) {
    ReflectiveWater* water = MakeWater("Refractive", 2);
    water->set_MirrorLayers(-1);
    // Shifts bind tighter than the or, so the mask is 16 + 512 = 528. Removing layer 4 leaves 512,
    // and an unrelated layer must come through unharmed.
    water->set_UnderwaterLayers(1 << 4 | 1 << 9);
    Draw(*water, view);
    EXPECT_EQ(water->GetMirrorCamera(*view)->get_cullingMask(), ~(1 << 4));
    EXPECT_EQ(water->GetUnderwaterCamera(*view)->get_cullingMask(), 1 << 9);
}

TEST_F(ReflectiveWaterTest, TheReflectionLooksFromBelowTheSurface) {
    ReflectiveWater* water = MakeWater("Reflective", 1);
    Draw(*water, view);
    Camera* reflection = water->GetMirrorCamera(*view);
    // The view renders from its mirror image: y = 6 in the plane at 1.07 becomes 2 * 1.07 - 6.
    const engine::Matrix4x4 toWorld = reflection->get_worldToCameraMatrix().get_inverse();
    // The origin of view space is the camera's place in the world, so mapping it back shows where
    // the render was made from. The matrix is used because the transform no longer tells: it is
    // back at y = 6.
    EXPECT_TRUE(testing_math::Near(toWorld.MultiplyPoint(Vector3(0.0f, 0.0f, 0.0f)), Vector3(0.0f, -3.86f, -12.0f),
                                   1e-3f));
    EXPECT_TRUE(testing_math::Near(reflection->get_transform()->get_position(), Vector3(0.0f, 6.0f, -12.0f), 1e-5f))
        << "the camera object returns to the viewing position after its render";
}

TEST_F(ReflectiveWaterTest, TheWavesScrollByTheIeeeRemainder) {
    MakeWater("Reflective", 1);
    // The speeds are large so that about a second of scrolling passes several whole waves, and the
    // signs are mixed because rounding differs from truncation on both sides of zero.
    material->SetVector(ReflectiveWater::kWaveSpeed, Vector4(200.0f, 90.0f, -160.0f, -70.0f));
    material->SetFloat(ReflectiveWater::kWaveScale, 1.0f);
    // 61 steps bring the level time to about one second, so t below is about 0.05.
    Step(61);
    const Vector4 scale4(1.0f, 1.0f, 0.4f, 0.45f);
    const Vector4 speed(200.0f, 90.0f, -160.0f, -70.0f);
    const double t = static_cast<double>(engine::Time::get_timeSinceLevelLoad()) / 20.0;
    const Vector4 offset = material->GetVector(ReflectiveWater::kWaveOffset);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Speed and scale are multiplied as floats and only then widened. Near a half-integer the
        // order decides the last digits and even the sign of the remainder, so it has to match the
        // water's own arithmetic.
        const double scrolled = static_cast<double>(speed[i] * scale4[i]) * t;
        EXPECT_FLOAT_EQ(offset[i], static_cast<float>(std::remainder(scrolled, 1.0)));
        // The remainder is taken to the nearest integer, so it lies within half a wave either way;
        // a truncating fmod could reach almost 1.
        EXPECT_LE(std::fabs(offset[i]), 0.5f);
    }
    // -70 * 0.45 * t is about -1.575: the nearest integer is -2, so the remainder is positive.
    EXPECT_GT(offset.w, 0.0f);
    EXPECT_TRUE(testing_math::Near(material->GetVector(ReflectiveWater::kWaveScale4), scale4, 1e-6f));
    const engine::Matrix4x4 first = material->GetMatrix(ReflectiveWater::kWaveMatrix);
    // The scroll offset sits in the translation column and the scaled size on the diagonal, so the
    // matrix scales first and then shifts.
    EXPECT_FLOAT_EQ(first(0, 3), offset.x);
    EXPECT_FLOAT_EQ(first(1, 3), offset.y);
    EXPECT_FLOAT_EQ(first(0, 0), 10.0f) << "the bounds' x size times the first scale";
    const engine::Matrix4x4 second = material->GetMatrix(ReflectiveWater::kWaveMatrix2);
    // The second matrix uses the last scale: 10 * 0.45 = 4.5. The quad is square, so this number
    // can't tell its x size from its z size.
    EXPECT_FLOAT_EQ(second(1, 1), 10.0f * 0.45f);
}

TEST_F(ReflectiveWaterTest, TheCachedVariantIgnoresLaterWaveEdits) {
    auto* water = MakeWater<game::ReflectiveWaterCached>("Reflective", 1);
    // Set before the first step, because that is when the cached variant reads the speed and
    // scale; the scale is left at the shader's default of 0.5.
    material->SetVector(ReflectiveWater::kWaveSpeed, Vector4(2.0f, 3.0f, 4.0f, 5.0f));
    Step();
    // A zero speed would bring the offset to 0 if it were read again, and a scale of 9 would show
    // up in kWaveScale4, so either late read is caught.
    material->SetVector(ReflectiveWater::kWaveSpeed, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    material->SetFloat(ReflectiveWater::kWaveScale, 9.0f);
    Step(30);
    const Vector4 offset = material->GetVector(ReflectiveWater::kWaveOffset);
    // The expected scales below are 0.5 times (1, 1, 0.4, 0.45), that is (0.5, 0.5, 0.2, 0.225).
    EXPECT_NE(offset.x, 0.0f) << "still scrolling with the first speed";
    EXPECT_TRUE(testing_math::Near(material->GetVector(ReflectiveWater::kWaveScale4), Vector4(0.5f, 0.5f, 0.2f, 0.225f),
                                   1e-6f))
        << "the shader's default scale, read once";
    (void)water;
}

}  // namespace
