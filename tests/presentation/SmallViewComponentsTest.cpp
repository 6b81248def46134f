/*
 * Checks six small view components by building objects in a bare engine, stepping frames and
 * reading back what the components did. Shared state such as the time scale, the editor flag and
 * the device settings is changed in the middle of a test, and each test puts it back once the
 * frames that need it have run. Most components act during a frame and not when they are added, so
 * their fields are filled in first, then Step runs, then the results are read.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ParticleSystem.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffectLibrary.h"
#include "presentation/ShaderWarmupRenderer.h"
#include "presentation/ThermographicBlur.h"
#include "presentation/TransformCopier.h"
#include "presentation/UnscaledAnimationPlayer.h"
#include "presentation/UnscaledTimeBehaviour.h"

namespace {

using engine::Vector3;

// Compares axis by axis with a tolerance of 0.001, so a failure names the axis that differs and
// rounding in the rotation does not count.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-3f) << "axis " << axis;
}

using SmallViewComponentsTest = EngineFixture;

TEST_F(SmallViewComponentsTest, TheCopierTakesOnlyTheMaskedComponentsOfTheSourcesLocalTransform) {
    engine::GameObject* source = engine::GameObject::Create("Source");
    source->get_transform()->set_localPosition(Vector3(1, 2, 3));
    source->get_transform()->set_localEulerAngles(Vector3(10, 20, 30));
    source->get_transform()->set_localScale(Vector3(4, 5, 6));
    // Nine bits select nine numbers: bits 0 to 2 the position x, y, z, bits 3 to 5 the angles,
    // bits 6 to 8 the scale. So 511 takes all of them, and 1 | 32 | 256 takes position x, angle z
    // and scale z. The default mask takes the whole position and the y angle.
    const struct {
        int mask;
        Vector3 position, euler, scale;
    } cases[] = {
        {0, {7, 8, 9}, {0, 0, 0}, {1, 1, 1}},
        {game::TransformCopier::kDefaultMask, {1, 2, 3}, {0, 20, 0}, {1, 1, 1}},
        {511, {1, 2, 3}, {10, 20, 30}, {4, 5, 6}},
        {1 | 32 | 256, {1, 8, 9}, {0, 0, 30}, {1, 1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        engine::GameObject* copy = engine::GameObject::Create("Copy");
        // The copy starts at a position unlike the source's, so an axis outside the mask shows its
        // own 7, 8 or 9. Its angles and scale stay at 0 and 1.
        copy->get_transform()->set_localPosition(Vector3(7, 8, 9));
        auto* copier = copy->AddComponent<game::TransformCopier>();
        copier->source = source;
        copier->mask = c.mask;
        // The fields are set after AddComponent, and the copy is made during a frame.
        Step();
        ExpectNear(copy->get_transform()->get_localPosition(), c.position);
        ExpectNear(copy->get_transform()->get_localEulerAngles(), c.euler);
        ExpectNear(copy->get_transform()->get_localScale(), c.scale);
    }
}

TEST_F(SmallViewComponentsTest, TheLibraryFindsEntriesByNameAndWithoutEntriesBuildsNothing) {
    auto* library = engine::GameObject::Create("Library")->AddComponent<game::ImpactEffectLibrary>();
    // A search in an empty library must not leave an empty lookup behind, because the entries are
    // filled in afterwards and the same library has to find them.
    EXPECT_EQ(library->Find("grass"), nullptr);
    EXPECT_FALSE(library->get_HasLookup());
    engine::GameObject* dust = engine::GameObject::Create("Dust");
    engine::GameObject* splinters = engine::GameObject::Create("Splinters");
    // The third entry is left at its defaults. It is the one that the search for kDefaultEntryName
    // is expected to find.
    library->get_Entries() = {{"grass", dust}, {"wood", splinters}, {}};
    ASSERT_NE(library->Find("wood"), nullptr);
    EXPECT_EQ(library->Find("wood")->prefab.get(), splinters);
    EXPECT_EQ(library->Find("grass")->prefab.get(), dust);
    EXPECT_NE(library->Find(game::ImpactEffectLibrary::kDefaultEntryName), nullptr);
    // An unknown name gives null; it does not fall back to the default entry.
    EXPECT_EQ(library->Find("stone"), nullptr);
}

TEST_F(SmallViewComponentsTest, TheUnscaledPlayerRunsTheDefaultClipWhileTheGameIsPaused) {
    GetEngine().set_frameStep(1.0f / 64.0f);
    engine::GameObject* object = engine::GameObject::Create("Glow");
    auto* animation = object->AddComponent<engine::Animation>();
    // With automatic play off, a running clip can only have been started by the component under
    // test.
    animation->set_playAutomatically(false);
    animation->AddClip(engine::AnimationClip::Create("glow", 0.5f), "glow");
    animation->AddClip(engine::AnimationClip::Create("other", 0.5f), "other");
    engine::Time::set_timeScale(0.0f);
    object->AddComponent<game::UnscaledAnimationPlayer>();
    // 17 frames of 1/64 s make about 0.27 s, a little over half of the 0.5 s clip, so the
    // normalized time should be near 0.53. With a time scale of 0, scaled time would have left it
    // at 0.
    Step(17);
    const float glow = animation->GetState("glow")->get_normalizedTime();
    engine::Time::set_timeScale(1.0f);
    EXPECT_GT(glow, 0.4f);
    EXPECT_LT(glow, 0.6f);
    EXPECT_FALSE(animation->IsPlaying("other"));
    // Without an animation it does nothing.
    engine::GameObject::Create("Bare")->AddComponent<game::UnscaledAnimationPlayer>();
    Step();
}

// Notes the replacement shader of each render of its camera.
class RenderProbe : public engine::MonoBehaviour {
public:
    // The size is the number of renders so far, and the last element is the shader of the latest
    // one.
    std::vector<engine::Shader*> seen;
    void OnPreRender() override { seen.push_back(engine::Camera::get_current()->get_replacementShader()); }
};

TEST_F(SmallViewComponentsTest, TheWarmupRendersItsCameraWithOneShaderAFrameThenGoes) {
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    // A disabled camera does not render by itself, so the renders the probe counts come from the
    // warmup.
    camera->set_enabled(false);
    auto* probe = eye->AddComponent<RenderProbe>();
    engine::GameObject* holder = engine::GameObject::Create("Warmup");
    auto* warmup = holder->AddComponent<game::ShaderWarmupRenderer>();
    warmup->camera = camera;
    engine::Shader* shaders[] = {engine::Shader::Find("Diffuse"), engine::Shader::Find("Unlit/Texture"),
                                 engine::Shader::Find("Unlit/Transparent")};
    warmup->shaders = {shaders[0], nullptr, shaders[1], shaders[2]};
    // The reference reads as null once the object is destroyed, which a raw pointer could not
    // show.
    engine::Ref<engine::GameObject> alive(holder);
    // Frame n must show shaders[n - 1]. Frame 2 therefore expects the second real shader, which
    // proves that the null entry costs no frame. The holder goes in the frame of the last render,
    // not one later.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        Step();
        ASSERT_EQ(probe->seen.size(), static_cast<std::size_t>(frame)) << "one render a frame, the null entry dropped";
        EXPECT_EQ(probe->seen.back(), shaders[frame - 1]);
        EXPECT_EQ(alive.get() == nullptr, frame == 3);
    }

    // Nothing to render, or in the editor: gone at start without rendering.
    const auto removedAtStart = [&](bool withCamera, bool withShaders, bool editor) {
        // The flag has to cover the frame in which the component starts, so it is set before the
        // step and cleared after it.
        engine::Application::set_isEditor(editor);
        engine::GameObject* idle = engine::GameObject::Create("Idle");
        auto* component = idle->AddComponent<game::ShaderWarmupRenderer>();
        if (withCamera) component->camera = camera;
        if (withShaders) component->shaders = {shaders[0]};
        engine::Ref<engine::GameObject> ref(idle);
        // The probe still holds the three earlier renders, so the check compares against this
        // count and not against zero.
        const std::size_t before = probe->seen.size();
        Step();
        engine::Application::set_isEditor(false);
        return ref.get() == nullptr && probe->seen.size() == before;
    };
    EXPECT_TRUE(removedAtStart(true, false, false));
    EXPECT_TRUE(removedAtStart(false, true, false));
    // Camera and shaders are both given here, which leaves the editor flag as the only reason for
    // removal.
    EXPECT_TRUE(removedAtStart(true, true, true));
}

TEST_F(SmallViewComponentsTest, TheThermalBlurSetsItsSpreadAndBlitsThroughItsMaterial) {
    engine::Graphics::SetRecording(true);
    engine::GameObject* eye = engine::GameObject::Create("Scope");
    auto* camera = eye->AddComponent<engine::Camera>();
    engine::RenderTexture target(128, 128, 16);
    camera->set_targetTexture(&target);
    auto* blur = eye->AddComponent<game::ThermographicBlur>();
    blur->set_shader(engine::Shader::Find("Unlit/Texture"));
    Step();
    ASSERT_TRUE(blur->get_enabled());
    // The camera is enabled and may have rendered during the step. Clearing the record and
    // switching recording on again leaves the explicit render below as the only source of the one
    // expected call.
    engine::Graphics::Reset();
    engine::Graphics::SetRecording(true);
    camera->Render();
    const auto calls = engine::Graphics::GetRecorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].destination.get(), &target);
    ASSERT_EQ(calls[0].material.get(), blur->get_material());
    EXPECT_FLOAT_EQ(blur->get_material()->GetFloat(game::ThermographicBlur::kSpreadProperty),
                    game::ThermographicBlur::kSpread);
    engine::Graphics::Reset();

    // A device without render textures switches it off at start.
    engine::SystemInfoSettings settings;
    // The device settings are in place before the component exists and are put back only after its
    // start frame, since that is when it checks them.
    settings.supportsRenderTextures = false;
    engine::SystemInfo::Configure(settings);
    auto* other = engine::GameObject::Create("Other")->AddComponent<game::ThermographicBlur>();
    other->set_shader(engine::Shader::Find("Unlit/Texture"));
    Step();
    engine::SystemInfo::Reset();
    EXPECT_FALSE(other->get_enabled());
}

TEST_F(SmallViewComponentsTest, UnscaledTimeRunsWhileTheGameIsPausedAndANegativeSpeedStaysAtZero) {
    GetEngine().set_frameStep(1.0f / 50.0f);
    engine::Time::set_timeScale(0.0f);
    engine::GameObject* sparks = engine::GameObject::Create("Sparks");
    auto* system = sparks->AddComponent<engine::ParticleSystem>();
    auto* simulator = sparks->AddComponent<game::UnscaledParticleSimulator>();
    // This simulator has no particle system beside it, so it also covers running without one.
    auto* stalled = engine::GameObject::Create("Stalled")->AddComponent<game::UnscaledParticleSimulator>();
    stalled->speed = -1.0f;
    Step(26);  // the start frame, then 25 ticks of 0.02 s
    engine::Time::set_timeScale(1.0f);
    EXPECT_NEAR(simulator->get_DeltaTime(), 0.02f, 1e-4f);
    EXPECT_NEAR(system->get_time(), 0.5f, 1e-3f) << "the particles moved half a second while time stood still";
    // The system's own playback is paused, so the half second it advanced came from the simulator.
    EXPECT_TRUE(system->get_isPaused());
    // The negative speed is replaced in the field itself by 0. That makes the scaled delta 0,
    // while the real delta still reports the full 0.02 s frame.
    EXPECT_FLOAT_EQ(stalled->speed, 0.0f);
    EXPECT_FLOAT_EQ(stalled->get_DeltaTime(), 0.0f);
    EXPECT_NEAR(stalled->get_RealDelta(), 0.02f, 1e-4f);
}

}  // namespace
