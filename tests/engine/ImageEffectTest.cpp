/*
 * Renders cameras through the engine fixture and checks how image effects are chained, how a
 * one-off replacement shader behaves and when the effect base turns itself off. Small probe
 * components sit on the camera's object, note what the render callbacks hand them, and the tests
 * compare these notes after a step or an explicit Render. Graphics and SystemInfo hold static
 * state, so the fixture resets both after a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Graphics.h"
#include "engine/ImageEffect.h"
#include "engine/ImageEffectBase.h"
#include "engine/MonoBehaviour.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/SystemInfo.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::RenderTexture;

// An effect that notes the textures it was given and copies source to destination.
class CopyEffect : public engine::MonoBehaviour, public engine::ImageEffect {
public:
    // The sizes are read during the callback, so a test never has to follow the stored pointers
    // after the render; those are only compared.
    struct Call {
        RenderTexture* source;
        RenderTexture* destination;
        int sourceWidth;
        int sourceHeight;
    };
    std::vector<Call> calls;

    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        calls.push_back({source, destination, source->get_width(), source->get_height()});
        engine::Graphics::Blit(source, destination);
    }
};

// Notes the replacement shader of the camera being rendered.
class ShaderProbe : public engine::MonoBehaviour {
public:
    std::vector<engine::Shader*> seen;
    // The replacement is visible here because the callback runs in the middle of the render; once
    // RenderWithShader returns, the camera shows its own shader again.
    void OnPreRender() override { seen.push_back(Camera::get_current()->get_replacementShader()); }
};

class ImageEffectTest : public EngineFixture {
protected:
    void TearDown() override {
        // The static state is put back before the fixture takes the engine down, so a test that
        // fails halfway cannot pass its device settings on to the next one.
        engine::Graphics::Reset();
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ImageEffectTest, TheCamerasEffectsChainFromItsPictureToItsTargetInComponentOrder) {
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    RenderTexture target(320, 200, 16);
    camera->set_targetTexture(&target);
    auto* first = eye->AddComponent<CopyEffect>();
    auto* skipped = eye->AddComponent<CopyEffect>();
    skipped->set_enabled(false);
    auto* last = eye->AddComponent<CopyEffect>();
    auto* elsewhere = GameObject::Create("Elsewhere")->AddComponent<CopyEffect>();
    Step();
    // The camera is enabled, so the step may have rendered it already. Dropping those notes leaves
    // exactly the one explicit Render to count.
    first->calls.clear();
    last->calls.clear();
    camera->Render();

    ASSERT_EQ(first->calls.size(), 1u);
    ASSERT_EQ(last->calls.size(), 1u);
    EXPECT_TRUE(skipped->calls.empty());
    EXPECT_TRUE(elsewhere->calls.empty()) << "only the camera's own object";
    const CopyEffect::Call& a = first->calls[0];
    const CopyEffect::Call& b = last->calls[0];
    EXPECT_EQ(a.sourceWidth, 320);
    EXPECT_EQ(a.sourceHeight, 200);
    // With two active effects the path is camera picture, intermediate texture, target: the first
    // effect touches the target neither as source nor as destination, and the disabled one in
    // between takes no link of the chain.
    EXPECT_NE(a.source, &target);
    EXPECT_NE(a.destination, &target);
    EXPECT_EQ(b.source, a.destination) << "each effect reads what the one before it wrote";
    EXPECT_EQ(b.destination, &target);

    // Without a target the last effect draws to the screen; a camera without effects gets none of this.
    camera->set_targetTexture(nullptr);
    // Now the last effect is the only one left. Its count goes from 1 to 2, while the first stays
    // at 1 because it is off.
    first->set_enabled(false);
    camera->Render();
    ASSERT_EQ(last->calls.size(), 2u);
    EXPECT_EQ(last->calls[1].destination, nullptr);
    EXPECT_EQ(first->calls.size(), 1u);
}

TEST_F(ImageEffectTest, RenderWithShaderDrawsOnceWithItAndKeepsTheCamerasOwnReplacement) {
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<Camera>();
    // A disabled camera is not drawn by the step, so the render count of 1 and the probe's single
    // entry both come from RenderWithShader.
    camera->set_enabled(false);
    auto* probe = eye->AddComponent<ShaderProbe>();
    engine::Shader* own = engine::Shader::Find("Diffuse");
    engine::Shader* warm = engine::Shader::Find("Unlit/Texture");
    camera->SetReplacementShader(own, "RenderType");
    Step();
    camera->RenderWithShader(warm, "");
    EXPECT_EQ(camera->GetRenderCount(), 1);
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0], warm);
    EXPECT_EQ(camera->get_replacementShader(), own);
    EXPECT_EQ(camera->get_replacementTag(), "RenderType");
}

TEST_F(ImageEffectTest, TheBaseSwitchesOffWithoutImageEffectsOrAShaderAndMakesItsMaterialOnce) {
    // The effect stays on only when the device supports image effects and a shader is set; lacking
    // either one is enough to switch it off.
    const struct {
        bool deviceSupports;
        bool withShader;
        bool enabledAfterStart;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceSupports) + std::to_string(c.withShader));
        engine::SystemInfoSettings settings;
        settings.supportsImageEffects = c.deviceSupports;
        // The settings must be in place before the step, because the effect makes its check when
        // it starts, not when it is added.
        engine::SystemInfo::Configure(settings);
        auto* effect = GameObject::Create("Eye")->AddComponent<engine::ImageEffectBase>();
        if (c.withShader) effect->set_shader(engine::Shader::Find("Unlit/Texture"));
        Step();
        EXPECT_EQ(effect->get_enabled(), c.enabledAfterStart);
    }
    engine::SystemInfo::Reset();
    auto* effect = GameObject::Create("Eye")->AddComponent<engine::ImageEffectBase>();
    effect->set_shader(engine::Shader::Find("Unlit/Texture"));
    // HasMaterial asks without creating anything. The first get_material makes the material, and
    // the second must return the same pointer, so callers can fetch it repeatedly without piling
    // up copies.
    EXPECT_FALSE(effect->HasMaterial());
    engine::Material* material = effect->get_material();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->get_shader(), engine::Shader::Find("Unlit/Texture"));
    EXPECT_EQ(effect->get_material(), material);
    effect->set_enabled(false);
    EXPECT_FALSE(effect->HasMaterial()) << "disabling destroys the material";
}

}  // namespace
