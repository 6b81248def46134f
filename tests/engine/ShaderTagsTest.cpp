/*
 * Checks the render data that materials and shaders expose: tags parsed from shader source, matrix
 * properties, global keywords and the render texture formats a device supports. Tags and matrices
 * belong to a material, while keywords and SystemInfo are reached through static calls and so
 * could leak from one test into the next. The tests therefore also cover how that shared state is
 * reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Shader.h"
#include "engine/SystemInfo.h"

namespace {

using engine::Material;
using engine::Shader;

class ShaderTagsTest : public EngineFixture {
protected:
    // RenderTextureFormatsFollowTheDevice reconfigures SystemInfo for the whole process, so the
    // defaults are put back after each test.
    void TearDown() override {
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ShaderTagsTest, MaterialsReadTheirShadersTags) {
    Material tagged(R"(Shader "Test/Tagged" { SubShader { Tags { "Queue"="Transparent+5" "RenderType"="Water" }
        Pass { } } SubShader { Tags { "RenderType"="Opaque" "Extra"="Yes" } } })");
    EXPECT_EQ(tagged.GetTag("RenderType", false), "Water") << "the first block naming a tag wins";
    // The first SubShader has no "Extra", so the search goes on to the second.
    EXPECT_EQ(tagged.GetTag("Extra", true), "Yes");
    EXPECT_EQ(tagged.GetTag("Missing", false), "");
    EXPECT_EQ(tagged.GetTag("Missing", false, "fallback"), "fallback");
    // The queue name Transparent stands for 3000, and the "+5" is added to it.
    EXPECT_EQ(tagged.get_renderQueue(), 3005);
    // The cast selects the constructor taking a Shader*, because Material also accepts source
    // text. Without a shader, a tag lookup gives the default passed in.
    Material none(static_cast<Shader*>(nullptr));
    EXPECT_EQ(none.GetTag("RenderType", false, "x"), "x");
}

TEST_F(ShaderTagsTest, MaterialsKeepMatricesAndCopyThem) {
    Material material(R"(Shader "Test/Matrices" { })");
    EXPECT_EQ(material.GetMatrix("_Wave"), engine::Matrix4x4::identity);
    const engine::Matrix4x4 wave = engine::Matrix4x4::Translate(engine::Vector3(1.0f, 2.0f, 0.0f));
    material.SetMatrix("_Wave", wave);
    EXPECT_EQ(material.GetMatrix("_Wave"), wave);
    const auto copy = Material::Copy(material, "copy");
    EXPECT_EQ(copy->GetMatrix("_Wave"), wave);
}

TEST_F(ShaderTagsTest, GlobalKeywordsAreSetClearedAndResetWithTheEngine) {
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
    Shader::EnableKeyword("FOG_ON");
    // Enabling twice and disabling once must leave the keyword off: it is a flag, not a count.
    Shader::EnableKeyword("FOG_ON");
    EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
    Shader::DisableKeyword("FOG_ON");
    EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
    Shader::DisableKeyword("NEVER_SET");
    Shader::EnableKeyword("LEFT_OVER");
    // make_unique builds the new engine before the assignment releases the old pointer, so the old
    // engine is shut down first.
    ShutDown();
    world = std::make_unique<engine::Engine>();
    EXPECT_FALSE(Shader::IsKeywordEnabled("LEFT_OVER"));
}

TEST_F(ShaderTagsTest, RenderTextureFormatsFollowTheDevice) {
    using engine::RenderTextureFormat;
    EXPECT_TRUE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth));
    EXPECT_TRUE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::R8));
    engine::SystemInfoSettings device;
    // Depth, ARGB1555 and R8 each hang on one of these three switches. ARGB32 depends on none of
    // them and goes only with supportsRenderTextures below.
    device.supportsDepthRenderTextures = false;
    device.supports16BitRenderTextures = false;
    device.supportsSingleChannelRenderTextures = false;
    engine::SystemInfo::Configure(device);
    EXPECT_FALSE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth));
    EXPECT_FALSE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB1555));
    EXPECT_FALSE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::R8));
    EXPECT_TRUE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    device.supportsRenderTextures = false;
    engine::SystemInfo::Configure(device);
    EXPECT_FALSE(engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
}

}  // namespace
