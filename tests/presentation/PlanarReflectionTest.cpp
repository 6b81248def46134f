/*
 * Drives a planar reflection through the will-render messages of its tiles and inspects the mirror
 * camera, its texture and the water material. A lake root carries the surface and the reflection,
 * and ten child tiles pass on the message for whichever camera is current. DrawTiles plays one
 * camera's pass and Step moves on to the next frame, which matters because the reflection renders
 * once per viewing camera and frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/Camera.h"
#include "engine/GL.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "presentation/PlanarReflection.h"
#include "presentation/WaterRenderMode.h"
#include "presentation/WaterSurface.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using game::PlanarReflection;
using game::PlanarReflectionTile;

// The declared texture property is what makes the material accept a reflection; one test points
// the reflection at an undeclared name and gets no render.
constexpr const char* kWaterShader =
    R"(Shader "Test/Tiled Water" { Properties { _ReflectionTex ("Reflection", 2D) = "white" {} } })";

// A water root with its surface, reflection and ten tiles, and a viewing camera.
class PlanarReflectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        material = std::make_unique<engine::Material>(kWaterShader);
        root = GameObject::Create("Lake");
        root->get_transform()->set_position(Vector3(0.0f, 2.0f, 0.0f));
        auto* surface = root->AddComponent<game::WaterSurface>();
        surface->set_WaterMaterial(material.get());
        reflection = root->AddComponent<PlanarReflection>();
        // -1 has all 32 bits set, so the mask asks for all layers, the water layer among them.
        reflection->set_MirroredLayers(-1);
        // The tiles hang below the root, which carries the reflection they look up when they
        // start.
        for (int i = 0; i < 10; ++i) {
            GameObject* tile = GameObject::Create("Tile");
            tile->get_transform()->SetParent(root->get_transform());
            tiles.push_back(tile->AddComponent<PlanarReflectionTile>());
        }
        view = MakeCamera("View", 1024, 768);
        Step();  // starts: the tiles find their owners
    }
    // The order matters: the cameras and the surface were given raw pointers to the targets and
    // the material, so both must outlive the engine's own tear-down. The tile pointers are dropped
    // before it, as they would dangle afterwards.
    void TearDown() override {
        Camera::set_current(nullptr);
        tiles.clear();
        EngineFixture::TearDown();
        targets.clear();
        material.reset();
    }
    // The render target gives the camera a known pixel size, from which the reflection texture's
    // size is derived. The fixture owns the target, because the camera gets only a raw pointer.
    Camera* MakeCamera(const char* name, int width, int height) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->get_transform()->set_position(Vector3(0.0f, 10.0f, -20.0f));
        camera->get_transform()->set_eulerAngles(Vector3(20.0f, 0.0f, 0.0f));
        targets.push_back(std::make_unique<engine::RenderTexture>(width, height, 24));
        camera->set_targetTexture(targets.back().get());
        return camera;
    }
    // What the render step does for one camera: every tile gets its will-render message.
    void DrawTiles(Camera* camera) {
        // OnWillRenderObject takes no argument, so the tiles learn the viewing camera from the
        // current one. It is cleared again so that later code doesn't see a leftover camera.
        Camera::set_current(camera);
        for (PlanarReflectionTile* tile : tiles) tile->OnWillRenderObject();
        Camera::set_current(nullptr);
    }

    std::unique_ptr<engine::Material> material;
    std::vector<std::unique_ptr<engine::RenderTexture>> targets;
    GameObject* root = nullptr;
    PlanarReflection* reflection = nullptr;
    std::vector<PlanarReflectionTile*> tiles;
    Camera* view = nullptr;
};

TEST_F(PlanarReflectionTest, TenTilesOfOneCameraRenderOncePerFrame) {
    // Ten messages arrive in one frame for the same camera; the first one renders and the other
    // nine must find the work done.
    DrawTiles(view);
    Camera* mirror = reflection->get_MirrorCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->GetRenderCount(), 1);
    EXPECT_FALSE(mirror->get_enabled()) << "rendered by hand";
    EXPECT_EQ(mirror->get_name(), std::string("Lake") + PlanarReflection::kCameraNameSeparator + "View");
    EXPECT_EQ(material->GetTexture(game::WaterRenderMode::kReflectionTexture), mirror->get_targetTexture());
    EXPECT_FALSE(engine::GL::get_revertBackfacing()) << "turned back after the mirrored render";
    // Without a new frame the second DrawTiles would leave the count at 1.
    Step();
    DrawTiles(view);
    EXPECT_EQ(mirror->GetRenderCount(), 2) << "once again in the next frame";
    EXPECT_EQ(view->get_depthTextureMode(), engine::DepthTextureMode::Depth) << "the surface's soft edges";
}

// Both cameras draw within one frame, so the once-per-frame rule has to count by viewing camera.
// They share one mirror camera, whose render count therefore reaches 2.
TEST_F(PlanarReflectionTest, TwoCamerasRenderTwiceIntoOneTexture) {
    Camera* second = MakeCamera("Second", 640, 480);
    DrawTiles(view);
    engine::Texture* first = material->GetTexture(game::WaterRenderMode::kReflectionTexture);
    DrawTiles(second);
    Camera* mirror = reflection->get_MirrorCamera();
    EXPECT_EQ(mirror->GetRenderCount(), 2);
    EXPECT_EQ(material->GetTexture(game::WaterRenderMode::kReflectionTexture), first);
    // 1024 / 2 = 512; a texture made anew for the second camera would be 640 / 2 = 320 wide.
    EXPECT_EQ(first->get_width(), 512) << "the first camera's size is kept";
    // The mirror camera keeps the name it got from the first viewing camera, and no second object
    // is made.
    EXPECT_EQ(GameObject::Find(std::string("Lake") + PlanarReflection::kCameraNameSeparator + "Second"), nullptr);
}

TEST_F(PlanarReflectionTest, TheTextureIsHalfTheViewRoundedDown) {
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    // The odd sizes show the rounding: 1023 / 2 gives 511 and 767 / 2 gives 383.
    for (const Case c : {Case{1024, 768, 512, 384}, Case{1023, 767, 511, 383}}) {
        SCOPED_TRACE(c.width);
        Camera* camera = MakeCamera("Sized", c.width, c.height);
        engine::RenderTexture* texture = reflection->CreateMirrorTexture(camera);
        EXPECT_EQ(texture->get_width(), c.halfWidth);
        EXPECT_EQ(texture->get_height(), c.halfHeight);
        EXPECT_EQ(texture->get_depth(), 24);
    }
}

TEST_F(PlanarReflectionTest, TheWaterLayerIsNeverDrawn) {
    const int water = engine::LayerMask::NameToLayer("Water");
    ASSERT_EQ(water, 4);
    DrawTiles(view);
    Camera* mirror = reflection->get_MirrorCamera();
    // Layer 4 is bit 16, so a mask of all layers loses just that bit.
    EXPECT_EQ(mirror->get_cullingMask(), ~(1 << water));
    // The mask is read at render time, and a camera renders once per frame, so the change needs
    // the Step below to show.
    reflection->set_MirroredLayers(0);
    Step();
    DrawTiles(view);
    EXPECT_EQ(mirror->get_cullingMask(), 0) << "no layers: only the clear colour";
}

TEST_F(PlanarReflectionTest, TheMirrorCameraSitsMirroredBelowTheWater) {
    DrawTiles(view);
    Camera* mirror = reflection->get_MirrorCamera();
    // The plane lies at y = 2 + 0.07: the camera at y = 10 goes to 2 * 2.07 - 10.
    EXPECT_TRUE(testing_math::Near(mirror->get_transform()->get_position(), Vector3(0.0f, -5.86f, -20.0f), 1e-4f));
    // Mirroring turns a pitch of 20 degrees down into 20 degrees up, that is -20, which Euler
    // angles report as 340.
    EXPECT_NEAR(mirror->get_transform()->get_eulerAngles().x, 340.0f, 1e-3f) << "looking up as much as the view looks down";
}

TEST_F(PlanarReflectionTest, AMaterialWithoutTheTexturePropertyRendersNothing) {
    reflection->set_TextureProperty("_Elsewhere");
    DrawTiles(view);
    // The mirror camera is made even so; only its render is left out, so a null check alone
    // wouldn't tell the two cases apart.
    ASSERT_NE(reflection->get_MirrorCamera(), nullptr);
    EXPECT_EQ(reflection->get_MirrorCamera()->GetRenderCount(), 0);
}

// The keywords are global shader state, not the material's. The reflection is already enabled by
// the fixture, so the reflective keyword is on at the start, and disabling it must swap the two
// rather than just clear one.
TEST_F(PlanarReflectionTest, EnablingSwitchesTheReflectiveKeyword) {
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kReflectiveKeyword));
    reflection->set_enabled(false);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kFlatKeyword));
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled(game::WaterRenderMode::kReflectiveKeyword));
}

}  // namespace
