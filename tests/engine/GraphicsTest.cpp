#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "engine/GL.h"
#include "engine/Graphics.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"

namespace {

using engine::GL;
using engine::Graphics;

TEST(Graphics, BlitsAreRecordedAndMakeTheDestinationActive) {
    Graphics::Reset();
    engine::Texture2D source(8, 8);
    engine::RenderTexture target(8, 8, 0);
    engine::Material blend(engine::Shader::Find("Unlit/Transparent"));

    Graphics::Blit(&source, &target);
    EXPECT_TRUE(Graphics::GetRecorded().empty());
    EXPECT_TRUE(target.IsCreated());
    EXPECT_EQ(engine::RenderTexture::get_active(), &target);

    Graphics::SetRecording(true);
    Graphics::Blit(&source, &target, &blend, 0);
    Graphics::Blit(&target, nullptr);
    const auto calls = Graphics::GetRecorded();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].source.get(), &source);
    EXPECT_EQ(calls[0].destination.get(), &target);
    EXPECT_EQ(calls[0].material.get(), &blend);
    EXPECT_EQ(calls[0].pass, 0);
    EXPECT_EQ(calls[1].destination.get(), nullptr);
    EXPECT_EQ(calls[1].material.get(), nullptr);
    EXPECT_EQ(engine::RenderTexture::get_active(), nullptr);
    Graphics::Reset();
}

TEST(GL, MatrixStackRestoresWhatWasPushed) {
    GL::Reset();
    const auto moved = engine::Matrix4x4::Translate({1, 2, 3});
    GL::set_modelview(moved);
    GL::PushMatrix();
    GL::LoadOrtho();
    EXPECT_EQ(GL::get_modelview(), engine::Matrix4x4::identity);
    EXPECT_NE(GL::GetProjection(), engine::Matrix4x4::identity);
    GL::PopMatrix();
    EXPECT_EQ(GL::get_modelview(), moved);
    EXPECT_EQ(GL::GetProjection(), engine::Matrix4x4::identity);

    LogCapture log;
    GL::PopMatrix();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GL.PopMatrix")) << log.Dump();
    EXPECT_EQ(GL::get_modelview(), moved);
    GL::Reset();
}

TEST(GL, PrimitivesAreRecordedInOrderWithTheirArguments) {
    GL::Reset();
    GL::SetRecording(true);
    GL::Begin(GL::QUADS);
    GL::Color(engine::Color::red);
    GL::TexCoord2(0.0f, 1.0f);
    GL::Vertex3(1.0f, 2.0f, 0.0f);
    GL::End();
    const auto calls = GL::GetRecorded();
    ASSERT_EQ(calls.size(), 5u);
    const char* names[] = {"Begin", "Color", "TexCoord2", "Vertex3", "End"};
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].name, names[i]);
    EXPECT_EQ(calls[0].values, std::vector<float>{7.0f});
    EXPECT_EQ(calls[3].values, (std::vector<float>{1.0f, 2.0f, 0.0f}));

    LogCapture log;
    GL::End();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "GL.End without GL.Begin")) << log.Dump();
    GL::Reset();
}

}  // namespace
