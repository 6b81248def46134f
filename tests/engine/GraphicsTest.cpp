/*
 * Exercises the static Graphics and GL recorders, which follow one pattern: a call changes the
 * current state whether or not recording is on, but joins the recorded list only after
 * SetRecording(true). Both tests reset first because this state is global and could carry over
 * from an earlier test.
 */
#include <gtest/gtest.h>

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
    // With a null destination no render texture stays active, so the active one goes from target
    // to null. The material is left out here and is recorded as null.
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

TEST(GL, ClearAndViewportAreRecordedInOrderWithTheirArgumentsWhileRecording) {
    GL::Reset();
    const engine::Rect square(0.0f, 0.0f, 256.0f, 256.0f);
    GL::Viewport(square);
    EXPECT_TRUE(GL::GetRecorded().empty()) << "recording is off by default";
    EXPECT_EQ(GL::get_viewport(), square) << "kept as state all the same";

    GL::SetRecording(true);
    GL::Viewport(engine::Rect(8.0f, 16.0f, 64.0f, 32.0f));
    GL::Clear(true, false, engine::Color(0.25f, 0.5f, 0.75f, 1.0f));
    const auto calls = GL::GetRecorded();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Viewport");
    EXPECT_EQ(calls[0].values, (std::vector<float>{8.0f, 16.0f, 64.0f, 32.0f}));
    EXPECT_EQ(calls[1].name, "Clear");
    // The arguments are flattened to floats: the two flags as 1 and 0, the four color channels,
    // then a 1 for an argument the call left at its default.
    EXPECT_EQ(calls[1].values, (std::vector<float>{1.0f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}));

    GL::Reset();
    EXPECT_TRUE(GL::GetRecorded().empty());
    EXPECT_EQ(GL::get_viewport(), engine::Rect());
}

}  // namespace
