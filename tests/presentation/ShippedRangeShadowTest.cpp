#include <gtest/gtest.h>

#include <vector>

#include "common/ShippedGameData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Matrix4x4.h"
#include "engine/Object.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "presentation/ShadowFitters.h"
#include "presentation/ShadowProjector.h"

namespace {

// The range's shadow light: no actor casts into a caster set there, so the light
// aims at a fixed box over the range's ground and draws a depth shadow texture.
class ShippedRangeShadowTest : public ShippedLevelData {
protected:
    void SetUp() override {
        ShippedLevelData::SetUp();
        engine::SceneManager::LoadLevel("Range");
        for (int frame = 0; frame < 3; ++frame) world->Step();
    }
    static game::ShadowProjector* TheProjector() {
        const std::vector<game::ShadowProjector*> projectors = engine::Object::FindObjectsOfType<game::ShadowProjector>();
        return projectors.size() == 1 ? projectors.front() : nullptr;
    }
};

TEST_F(ShippedRangeShadowTest, TheLightFitsItsShadowMapToTheGroundBoxInView) {
    game::ShadowProjector* projector = TheProjector();
    ASSERT_NE(projector, nullptr);
    const auto* fitter = projector->get_gameObject()->GetComponent<game::ShadowBoxFitter>();
    ASSERT_NE(fitter, nullptr) << "the range's light carries a box fitter";
    ASSERT_TRUE(projector->get_IsActive());
    EXPECT_EQ(projector->get_FitMode(), 0);

    // The box from the ground's top to head height, clipped to what the view sees.
    const game::ShadowBounds& bounds = fitter->get_Bounds();
    ASSERT_LT(bounds.min.x, bounds.max.x) << "not empty";
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.y, 4.0f, 1e-4f);
    EXPECT_GE(bounds.min.x, -30.0f);
    EXPECT_LE(bounds.max.x, 30.0f);
    EXPECT_GE(bounds.min.z, -30.0f);
    EXPECT_LE(bounds.max.z, 30.0f);

    // The light-space perspective step puts the light-space height into w.
    const engine::Camera* camera = projector->get_ProjectorCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Matrix4x4 projection = camera->get_projectionMatrix();
    EXPECT_EQ(projection.m31, 1.0f);
    EXPECT_EQ(projection.m33, 0.0f);
}

TEST_F(ShippedRangeShadowTest, TheLightDrawsADepthShadowTexture) {
    game::ShadowProjector* projector = TheProjector();
    ASSERT_NE(projector, nullptr);
    EXPECT_EQ(projector->get_TextureMode(), 0);
    const engine::RenderTexture* texture = projector->get_ShadowTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->get_format(), engine::RenderTextureFormat::Depth);
    EXPECT_EQ(texture->get_width(), projector->get_TextureSize());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
