/*
 * Checks a camera that draws into a texture instead of the screen. While a target is set, the
 * pixel rect and aspect come from the texture's size, and a null target brings back the screen's.
 * Explicit renders are counted and create the target, and a replacement shader is held with its
 * tag until both are reset.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Shader.h"

namespace {

using engine::Camera;
using engine::Rect;
using engine::RenderTexture;

class CameraTargetTexture : public EngineFixture {};

TEST_F(CameraTargetTexture, PixelRectAndAspectFollowTheTargetTexture) {
    auto* camera = engine::GameObject::Create("View")->AddComponent<Camera>();
    camera->set_rect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    const Rect onScreen = camera->get_pixelRect();
    EXPECT_FLOAT_EQ(onScreen.width, 0.5f * static_cast<float>(engine::Screen::get_width()));

    RenderTexture target(200, 100, 16);
    camera->set_targetTexture(&target);
    // The right half of a 200 by 100 target starts at x 100 and is 100 by 100, hence aspect 1. The
    // full rect below gives 200 / 100 = 2.
    EXPECT_EQ(camera->get_pixelRect(), Rect(100.0f, 0.0f, 100.0f, 100.0f));
    EXPECT_FLOAT_EQ(camera->get_aspect(), 1.0f);
    camera->set_rect(Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(camera->get_aspect(), 2.0f);

    camera->set_targetTexture(nullptr);
    EXPECT_EQ(camera->get_pixelRect().width, static_cast<float>(engine::Screen::get_width()));
}

TEST_F(CameraTargetTexture, RenderIsCountedAndCreatesTheTarget) {
    auto* camera = engine::GameObject::Create("View")->AddComponent<Camera>();
    RenderTexture target(64, 64, 0);
    camera->set_targetTexture(&target);
    EXPECT_EQ(camera->GetRenderCount(), 0);
    camera->Render();
    camera->Render();
    EXPECT_EQ(camera->GetRenderCount(), 2);
    // The test never creates the texture itself, so rendering must have done it.
    EXPECT_TRUE(target.IsCreated());

    engine::Shader* shader = engine::Shader::Find("Unlit/Texture");
    camera->SetReplacementShader(shader, "RenderType");
    EXPECT_EQ(camera->get_replacementShader(), shader);
    EXPECT_EQ(camera->get_replacementTag(), "RenderType");
    camera->ResetReplacementShader();
    EXPECT_EQ(camera->get_replacementShader(), nullptr);
    EXPECT_TRUE(camera->get_replacementTag().empty());
}

}  // namespace
