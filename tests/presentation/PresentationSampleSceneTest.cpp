/*
 * Builds one scene from a JSON document and steps it without a display, to see that water, shadow,
 * effect, path and sound components work side by side. SetUp parses and builds the scene, then
 * adds what the document doesn't hold: meshes, the water material, audio clips and path points.
 * The single test advances time in stages and checks each component at the moment its state should
 * have changed. Its timings depend on the durations in the document, so the two must be changed
 * together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/AudioClip.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "presentation/CharacterShadow.h"
#include "presentation/EffectContainer.h"
#include "presentation/MotionPath.h"
#include "presentation/PlanarReflection.h"
#include "presentation/SceneSoundTheme.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemePlayer.h"
#include "presentation/WaterRenderMode.h"
#include "presentation/WaterSurface.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::EffectContainer;

// A sample scene: a view, a lake root with two tiles, a hunter whose body and
// rifle cast a shadow, a marker effect that runs a path and lives a second,
// and a player of a camp theme that falls back on a forest theme.
constexpr const char* kSampleScene = R"({"objects": [
  {"id": 1, "name": "View", "tag": "MainCamera", "components": [
    {"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, 8, -20]}},
    {"id": 3, "type": "engine.Camera", "fields": {"orthographic": false}}]},
  {"id": 10, "name": "Lake", "components": [
    {"id": 11, "type": "WaterSurface", "fields": {"qualityLevel": 1}},
    {"id": 12, "type": "PlanarReflection", "fields": {"mirroredLayers": -1}}],
   "children": [
    {"id": 13, "name": "Tile A", "components": [{"id": 14, "type": "PlanarReflectionTile"}]},
    {"id": 15, "name": "Tile B", "components": [{"id": 16, "type": "PlanarReflectionTile"}]}]},
  {"id": 20, "name": "Hunter", "layer": 8, "components": [
    {"id": 21, "type": "engine.MeshFilter"}, {"id": 22, "type": "engine.MeshRenderer"},
    {"id": 23, "type": "CharacterShadow", "fields": {"casterLayers": 256, "shadowStrength": 0.6}}],
   "children": [{"id": 24, "name": "Rifle", "layer": 8, "components": [
    {"id": 25, "type": "engine.Transform", "fields": {"localPosition": [0, 0, 3]}},
    {"id": 26, "type": "engine.MeshFilter"}, {"id": 27, "type": "engine.MeshRenderer"}]}]},
  {"id": 30, "name": "Marker", "components": [
    {"id": 31, "type": "EffectContainer", "fields": {"targetObject": {"ref": 34}, "startWhenReady": true}},
    {"id": 32, "type": "MotionPath", "fields": {"forwardDuration": 0.5, "easing": 3}},
    {"id": 33, "type": "MoverConductor", "fields": {"endMode": 0}},
    {"id": 35, "type": "LifetimeConductor", "fields": {"lifetime": 1.0}}],
   "children": [{"id": 34, "name": "Marker glow"}]},
  {"id": 40, "name": "Forest sounds", "components": [{"id": 41, "type": "SoundTheme", "fields": {"Events": [
    {"Name": "night", "Volume": 0, "PriorityOffset": 5}]}}]},
  {"id": 42, "name": "Camp sounds", "components": [{"id": 43, "type": "SoundTheme", "fields": {"Fallback": {"ref": 41}}}]},
  {"id": 44, "name": "Camp", "components": [{"id": 45, "type": "SoundThemePlayer", "fields": {"Theme": {"ref": 43}}}]}
]})";

// Owns the assets that the scene's components refer to by raw pointer, and stands in for the
// renderer where the lake needs its will-render messages.
class PresentationSampleSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        body = std::make_unique<engine::Mesh>();
        // Three corners are enough to fix the bounds, which are all the shadow fitting needs:
        // half-sizes 0.5, 1 and 0.25 around the origin.
        body->set_vertices({{-0.5f, -1.0f, -0.25f}, {0.5f, 1.0f, 0.25f}, {0.5f, -1.0f, 0.25f}});
        body->set_triangles({0, 1, 2});
        body->RecalculateBounds();
        water = std::make_unique<engine::Material>(
            R"(Shader "Sample/Lake" { Properties { _ReflectionTex ("Reflection", 2D) = "white" {} } })");
        const std::string bytes = WaveBytes(1, 1000, 500);
        for (const char* name : {"owl", "twig"})
            clips.push_back(engine::AudioClip::FromFileBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));

        roots = engine::SceneBuilder::Build(engine::SceneDocument::Parse(kSampleScene, "sample scene"));
        // Hunter and Rifle share one mesh, so their bounds differ only by the rifle's offset of 3
        // along z. Both are on layer 8, which matches the shadow's casterLayers of 256 = 1 << 8.
        for (const char* name : {"Hunter", "Rifle"})
            GameObject::Find(name)->GetComponent<engine::MeshFilter>()->set_sharedMesh(body.get());
        GameObject::Find("Lake")->GetComponent<game::WaterSurface>()->set_WaterMaterial(water.get());
        // The event is looked up on the forest theme, the one that defines it. The returned
        // pointer refers to the theme's own event, so the clips added below are what PlayEvent
        // later finds.
        const game::SoundThemeEventPtr event =
            GameObject::Find("Forest sounds")->GetComponent<game::SoundTheme>()->FindEvent("night");
        ASSERT_NE(event, nullptr) << "the theme's events come from the scene document";
        EXPECT_EQ(event->PriorityOffset, 5);
        EXPECT_EQ(event->Volume, 1.0f) << "a volume of 0 reads as 1";
        // The event gets plain pointers; the clips vector keeps the sounds alive until tear-down.
        for (const auto& clip : clips) event->Clips.emplace_back(clip.get());
        auto* path = GameObject::Find("Marker")->GetComponent<game::MotionPath>();
        path->SetPoint(0, 100.0f, 100.0f);
        path->SetPoint(1, 600.0f, 400.0f);
    }
    // The engine goes down first, while the clips, material and mesh its components point to still
    // exist.
    void TearDown() override {
        engine::Camera::set_current(nullptr);
        EngineFixture::TearDown();
        clips.clear();
        water.reset();
        body.reset();
    }
    // The render step's part for the lake: each tile's will-render message for the view.
    void RenderLake(engine::Camera* view) {
        // Both tiles report for the same camera in the same frame, so a call is worth one
        // reflection, not two.
        engine::Camera::set_current(view);
        for (const char* tile : {"Tile A", "Tile B"})
            GameObject::Find(tile)->GetComponent<game::PlanarReflectionTile>()->OnWillRenderObject();
        engine::Camera::set_current(nullptr);
    }

    std::unique_ptr<engine::Mesh> body;
    std::unique_ptr<engine::Material> water;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<GameObject*> roots;
};

TEST_F(PresentationSampleSceneTest, SteppedHeadlessEverythingRunsItsCourse) {
    // The components are fetched once, before the first step. That is fine for those that last
    // through the test; the marker is destroyed on the way and needs the tracking reference below.
    auto* view = GameObject::Find("View")->GetComponent<engine::Camera>();
    auto* lake = GameObject::Find("Lake")->GetComponent<game::PlanarReflection>();
    auto* shadow = GameObject::Find("Hunter")->GetComponent<game::CharacterShadow>();
    auto* marker = GameObject::Find("Marker")->GetComponent<EffectContainer>();
    auto* camp = GameObject::Find("Camp")->GetComponent<game::SoundThemePlayer>();
    // An engine reference reads as null once its object is destroyed, whereas the raw marker
    // pointer would dangle. The last check relies on this.
    const engine::Ref<EffectContainer> markerHeld(marker);
    ASSERT_NE(marker, nullptr);
    // The first step lets the components start; the marker has startWhenReady set and so is
    // playing afterwards.
    Step();

    // The effect starts playing at set-up; its mover runs the path as it plays.
    ASSERT_EQ(marker->get_State(), game::EffectState::Playing);
    // Stop and Play take the effect through a start under the test's control, after which the path
    // must be moving at once, without a further step.
    marker->Stop();
    marker->Play();
    auto* path = GameObject::Find("Marker")->GetComponent<game::MotionPath>();
    EXPECT_TRUE(path->get_IsMoving());

    // Sounds from the fallback theme.
    engine::AudioSource* night = camp->PlayEvent("night");
    ASSERT_NE(night, nullptr);
    // The game object is held instead of the audio source because the pool switches the object off
    // when the sound ends, and that is what is checked later.
    const engine::Ref<GameObject> nightObject(night->get_gameObject());

    // The lake is rendered before each step, so the three passes fall into three different frames.
    // The two tiles send six messages in all, but the count below must be 3.
    for (int frame = 0; frame < 3; ++frame) {
        RenderLake(view);
        Step();
    }
    EXPECT_EQ(lake->get_MirrorCamera()->GetRenderCount(), 3) << "one reflection per camera and frame";
    // The material must show the very texture the mirror camera draws into, not a copy.
    EXPECT_EQ(water->GetTexture(game::WaterRenderMode::kReflectionTexture), lake->get_MirrorCamera()->get_targetTexture());
    EXPECT_EQ(water->get_shader()->get_maximumLOD(), 301);

    // The shadow is fitted to the body and the rifle 3 units ahead: half-size 1.625 along z.
    EXPECT_TRUE(testing_math::Near(shadow->get_ShadowCamera()->get_transform()->get_position(),
                                   Vector3(0.0f, 0.0f, 1.5f), 1e-4f));
    // Along z the body reaches from -0.25 to 0.25 and the rifle from 2.75 to 3.25. Together they
    // span -0.25 to 3.25, with centre 1.5 and half-size 1.75. That is the largest half-size, ahead
    // of 1 in y and 0.5 in x, and a margin of 5 percent makes it 1.8375.
    EXPECT_FLOAT_EQ(shadow->get_ShadowCamera()->get_orthographicSize(), 1.75f * 1.05f);
    // The rifle is a child and moves along, so the fitted box keeps its shape and its centre
    // shifts by 4 in x. The shadow camera follows at the next step, not at the call.
    GameObject::Find("Hunter")->get_transform()->set_position(Vector3(4.0f, 0.0f, 0.0f));
    Step();
    EXPECT_NEAR(shadow->get_ShadowCamera()->get_transform()->get_position().x, 4.0f, 1e-4f);

    // 0.6 seconds is longer than both the path's forwardDuration of 0.5 and the half-second sound,
    // but still short of the marker's lifetime of 1. The path pointer is therefore still valid for
    // the check below.
    StepSeconds(0.6f);
    EXPECT_FALSE(path->get_IsMoving()) << "the marker reached the end of its path";
    EXPECT_EQ(nightObject->get_activeSelf(), false) << "the half-second sound went back to the pool";
    // The two waits add up to 1.1 seconds, past the lifetime of 1.0. From here on marker and path
    // must not be used; only the tracking reference may be read.
    StepSeconds(0.5f);
    EXPECT_EQ(markerHeld.get(), nullptr) << "the marker died with its lifetime";
}

}  // namespace
