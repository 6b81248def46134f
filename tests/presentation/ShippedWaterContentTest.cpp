/*
 * Loads two shipped levels through the scene manager, steps the fixture's world so the enabled
 * cameras render, and checks the water found there by object name. Both tests follow the same
 * order: load, step, look up objects, confirm that a camera sees the water, step again, then
 * inspect what rendering left behind. That order matters because the mirror camera and textures
 * are examined as results of a viewing camera having drawn the water. Results are read from
 * components, from the shared material and from shader keywords, which are queried on the Shader
 * class and not on a material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/ShippedGameData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "presentation/PlanarReflection.h"
#include "presentation/ReflectiveWater.h"
#include "presentation/WaterComponents.h"
#include "presentation/WaterRenderMode.h"
#include "presentation/WaterSurface.h"

namespace {

// The shipped locations with an engine running: the level loads as the boot
// loads it, and each step renders the scene's enabled cameras.
class ShippedWaterContentTest : public ShippedLevelData {
protected:
    // The enabled cameras of the scene whose view holds the point.
    static int CamerasSeeing(const engine::Vector3& point) {
        int count = 0;
        for (engine::Camera* camera : engine::Camera::get_allCameras()) {
            // Leaves out disabled cameras such as the brook's mirror camera, which would otherwise
            // inflate the expected render count.
            if (!camera->get_isActiveAndEnabled()) continue;
            const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
            // Depth must be positive because a point behind the camera can still project to x and
            // y within 0 to 1. The edges count as visible. This tests a single point, so water
            // whose centre is off screen counts as unseen even if part of it shows.
            if (viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f)
                ++count;
        }
        return count;
    }
};

TEST_F(ShippedWaterContentTest, TheForestBrookIsTiledWaterWhoseReflectionEachViewingCameraRendersOncePerFrame) {
    engine::SceneManager::LoadLevel("Forest");
    world->Step();
    engine::GameObject* brook = engine::GameObject::Find("BrookWater");
    ASSERT_NE(brook, nullptr);
    auto* surface = brook->GetComponent<game::WaterSurface>();
    auto* mirror = brook->GetComponent<game::PlanarReflection>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(brook->GetComponent<game::WaterSpecularLight>(), nullptr);
    ASSERT_NE(brook->GetComponent<game::WaterShaderSwitch>(), nullptr);
    engine::Material* water = surface->get_WaterMaterial();
    ASSERT_NE(water, nullptr);
    ASSERT_NE(water->get_shader(), nullptr);
    EXPECT_TRUE(water->HasProperty(game::WaterRenderMode::kReflectionTexture));
    // Four tiles on the water layer, each with the brook's material.
    int tiles = 0;
    for (int i = 0; i < brook->get_transform()->get_childCount(); ++i) {
        engine::GameObject* tile = brook->get_transform()->GetChild(i)->get_gameObject();
        // The fatal assertion leaves the test on a child without the component, and the streamed
        // name tells which child it was.
        ASSERT_NE(tile->GetComponent<game::PlanarReflectionTile>(), nullptr) << tile->get_name();
        EXPECT_EQ(tile->get_layer(), engine::LayerMask::NameToLayer(game::WaterRenderMode::kWaterLayerName));
        // Pointer equality, not equal settings: a texture set on the one material instance thus
        // reaches each tile.
        EXPECT_EQ(tile->GetComponent<engine::MeshRenderer>()->get_sharedMaterial(), water);
        ++tiles;
    }
    // The loop body would pass trivially for a brook without children, so the count is checked
    // separately.
    EXPECT_EQ(tiles, 4);

    // Counted once and reused for the frames measured below, so the expectation relies on the same
    // cameras keeping the brook's position in view.
    const int viewers = CamerasSeeing(brook->get_transform()->get_position());
    ASSERT_GE(viewers, 1) << "the level's view holds the brook";
    world->Step();
    engine::Camera* reflection = mirror->get_MirrorCamera();
    ASSERT_NE(reflection, nullptr) << "a viewing camera drew a tile";
    // Taken after the mirror camera exists, so earlier renders drop out and the difference covers
    // exactly the next two steps.
    const int before = reflection->GetRenderCount();
    world->Step();
    world->Step();
    // With one viewing camera, two frames must add 2 renders; rendering once for each of the four
    // tiles would add 8.
    EXPECT_EQ(reflection->GetRenderCount() - before, 2 * viewers) << "once per viewing camera and frame, whatever the tiles";
    EXPECT_FALSE(reflection->get_enabled());
    // Bit 4 is written out here, while the tiles' layer is looked up by name above; the check
    // covers the tiles as long as that name maps to layer 4.
    EXPECT_EQ(reflection->get_cullingMask() & (1 << 4), 0) << "the water never mirrors itself";
    ASSERT_NE(reflection->get_targetTexture(), nullptr);
    EXPECT_EQ(water->GetTexture(game::WaterRenderMode::kReflectionTexture), reflection->get_targetTexture());
    EXPECT_EQ(water->get_shader()->get_maximumLOD(), 501) << "the high quality level";
    // The level's light's forward reaches the water as its specular direction.
    engine::GameObject* sun = engine::GameObject::Find("ShadowLight");
    ASSERT_NE(sun, nullptr);
    const engine::Vector3 light = sun->get_transform()->get_forward();
    const engine::Vector4 fed = water->GetVector(game::WaterSpecularLight::kLightDirectionProperty);
    EXPECT_NEAR(fed.x, light.x, 1e-5f);
    EXPECT_NEAR(fed.y, light.y, 1e-5f);
    EXPECT_NEAR(fed.z, light.z, 1e-5f);
    // Compared exactly, unlike the other components: a w of zero marks a direction, not a
    // position.
    EXPECT_EQ(fed.w, 0.0f);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(game::WaterShaderSwitch::kSwitchOn));
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kReflectiveKeyword));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedWaterContentTest, TheCanyonSpringRendersItsReflectionAndWhatLiesBelowForEachViewingCamera) {
    engine::SceneManager::LoadLevel("Canyon");
    world->Step();
    engine::GameObject* spring = engine::GameObject::Find("SpringPool");
    ASSERT_NE(spring, nullptr);
    auto* water = spring->GetComponent<game::ReflectiveWater>();
    ASSERT_NE(water, nullptr);
    engine::Material* material = spring->GetComponent<engine::MeshRenderer>()->get_sharedMaterial();
    ASSERT_NE(material, nullptr);
    // Checked before the textures, so a level view that misses the spring fails here and not as a
    // puzzling null texture further down.
    ASSERT_GE(CamerasSeeing(spring->get_transform()->get_position()), 1) << "the level's view holds the spring";
    world->Step();
    EXPECT_EQ(water->GetEffectiveMode(), game::WaterRenderMode::Refractive)
        << "the material asks for both and the device allows render textures";
    ASSERT_NE(water->get_MirrorTexture(), nullptr);
    ASSERT_NE(water->get_UnderwaterTexture(), nullptr);
    EXPECT_EQ(water->get_MirrorTexture()->get_width(), 256);
    // Identity checks tie each texture to its own slot, so swapping reflection and refraction
    // would fail.
    EXPECT_EQ(material->GetTexture(game::WaterRenderMode::kReflectionTexture), water->get_MirrorTexture());
    EXPECT_EQ(material->GetTexture(game::WaterRenderMode::kRefractionTexture), water->get_UnderwaterTexture());
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kRefractiveKeyword));
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kFlatKeyword));
    // The waves scroll with the level's time.
    const engine::Vector4 offset = material->GetVector(game::ReflectiveWater::kWaveOffset);
    for (int frame = 0; frame < 30; ++frame) world->Step();
    EXPECT_NE(material->GetVector(game::ReflectiveWater::kWaveOffset), offset);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
