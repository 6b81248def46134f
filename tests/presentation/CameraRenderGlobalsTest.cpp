/*
 * These tests call a camera's pre-render and post-render hooks by hand and check the two things
 * they do: publish shader globals about the view, and swap the scene's ambient light around the
 * render when asked. The pair has to run in that order, since post-render puts back what
 * pre-render saved.
 */
#include "presentation/CameraRenderGlobals.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderSettings.h"
#include "engine/Shader.h"

namespace {

using game::CameraRenderGlobals;

class CameraRenderGlobalsTest : public EngineFixture {
protected:
    // The ambient light is a global setting, and one test ends with the override still in place,
    // so it is reset after each test.
    void TearDown() override {
        engine::RenderSettings::Reset();
        EngineFixture::TearDown();
    }
    static CameraRenderGlobals* MakeCamera() {
        engine::GameObject* object = engine::GameObject::Create("Camera");
        auto* camera = object->AddComponent<engine::Camera>();
        camera->set_fieldOfView(60.0f);
        camera->set_nearClipPlane(0.3f);
        return object->AddComponent<CameraRenderGlobals>();
    }
};

TEST_F(CameraRenderGlobalsTest, TheNearCornerDistanceAtSixtyDegrees) {
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);
    // tan 30 is about 0.577 and its square 1/3, so the expected value is 0.3 * sqrt(1 + 3.25 / 3),
    // about 0.433. This is the distance from the eye to a corner of the near plane, whose half
    // height is near * t and half width that times the aspect.
    EXPECT_NEAR(CameraRenderGlobals::NearCornerDistance(60.0f, 0.3f, 1.5f), 0.3f * std::sqrt(1.0f + t * t * (1.0f + 1.5f * 1.5f)),
                1e-5f);
    CameraRenderGlobals* globals = MakeCamera();
    globals->OnPreRender();
    const engine::Camera* camera = globals->get_gameObject()->GetComponent<engine::Camera>();
    EXPECT_NEAR(engine::Shader::GetGlobalFloat(CameraRenderGlobals::kNearCornerGlobal),
                CameraRenderGlobals::NearCornerDistance(60.0f, 0.3f, camera->get_aspect()), 1e-6f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalVector(CameraRenderGlobals::kForwardGlobal).z, 1.0f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalVector(CameraRenderGlobals::kForwardGlobal).w, 0.0f);
}

TEST_F(CameraRenderGlobalsTest, TheAmbientLightIsSwappedOnlyForThisCameraAndOnlyWhenAsked) {
    const engine::Color scene(0.2f, 0.3f, 0.4f, 1.0f);
    engine::RenderSettings::set_ambientLight(scene);
    CameraRenderGlobals* globals = MakeCamera();
    globals->ambientLight = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    // Off: never read or written.
    globals->OnPreRender();
    EXPECT_EQ(engine::RenderSettings::get_ambientLight(), scene);
    // The light changes between the two hooks, so a post-render that wrote back a saved colour
    // while the override is off would be noticed.
    engine::RenderSettings::set_ambientLight(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    globals->OnPostRender();
    EXPECT_EQ(engine::RenderSettings::get_ambientLight(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    engine::RenderSettings::set_ambientLight(scene);
    globals->overrideAmbient = true;
    globals->OnPreRender();
    EXPECT_EQ(engine::RenderSettings::get_ambientLight(), globals->ambientLight);
    globals->OnPostRender();
    EXPECT_EQ(engine::RenderSettings::get_ambientLight(), scene);

    // Switched off between the two: the override stays until the next pre-render.
    globals->OnPreRender();
    // Post-render goes by the flag as it stands at that moment, not by whether a swap took place,
    // so the override colour stays in the global setting.
    globals->overrideAmbient = false;
    globals->OnPostRender();
    EXPECT_EQ(engine::RenderSettings::get_ambientLight(), globals->ambientLight);
}

}  // namespace
