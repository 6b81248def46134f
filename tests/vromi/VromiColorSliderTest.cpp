#include "vromi/VromiColorSlider.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "screens/InputRig.h"
#include "vromi/VromiActionDispatch.h"

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

struct Sent {
    std::string action;
    engine::Color color;
};

// A horizontal colour slider of 200 x 40 at the middle of the screen, one unit
// per pixel, with red, green and blue keys and a loupe.
class VromiColorSliderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        (void)MakeInputRig();
        engine::GameObject* cameraObject = engine::GameObject::Create("InterfaceCamera");
        cameraObject->get_transform()->set_position({0.0f, 0.0f, -100.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        loupe = engine::GameObject::Create("Loupe");
        loupe->AddComponent<engine::MeshRenderer>();
        engine::GameObject* object = engine::GameObject::Create("ColorSlider");
        object->SetActive(false);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        slider = object->AddComponent<game::VromiColorSlider>();
        slider->knob = loupe;
        slider->set_ColliderKind(game::VromiWidget::ColliderBox);
        slider->set_Size({200.0f, 40.0f});
        slider->pressAction = "Pressed";
        slider->valueChangedAction = "Changed";
        slider->releaseAction = "Released";
        slider->keys.SetName("Paints");
        for (const auto& key : {kRed, kGreen, kBlue}) slider->keys.AddKey(key);
        slider->keysName = "Paints";
        object->SetActive(true);
        Step(1);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                const auto* color = std::any_cast<engine::Color>(&data);
                sent.push_back({action, color != nullptr ? *color : engine::Color{}});
                return true;
            });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }

    [[nodiscard]] static engine::Vector2 At(float fraction) {
        return {static_cast<float>(engine::Screen::get_width()) / 2.0f + (fraction - 0.5f) * 200.0f,
                static_cast<float>(engine::Screen::get_height()) / 2.0f};
    }
    [[nodiscard]] bool LoupeShows() const { return loupe->GetComponent<engine::MeshRenderer>()->get_enabled(); }

    engine::GameObject* loupe = nullptr;
    game::VromiColorSlider* slider = nullptr;
    std::vector<Sent> sent;
};

void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
}

TEST_F(VromiColorSliderTest, TheTrackShowsOneColumnPerKey) {
    slider->RebuildTrack();
    const engine::Mesh* mesh = slider->get_gameObject()->GetComponent<engine::MeshFilter>()->get_sharedMesh();
    ASSERT_NE(mesh, nullptr);
    const auto& vertices = mesh->get_vertices();
    ASSERT_EQ(vertices.size(), 6u);
    const float xs[] = {-100.0f, 0.0f, 100.0f};
    const engine::Color colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[2 * i].x, xs[i], 1e-4f);
        EXPECT_NEAR(vertices[2 * i + 1].x, xs[i], 1e-4f);
        EXPECT_NEAR(vertices[2 * i + 1].y - vertices[2 * i].y, 40.0f, 1e-4f);
        ExpectColor(mesh->get_colors()[2 * i], colors[i]);
        ExpectColor(mesh->get_colors()[2 * i + 1], colors[i]);
    }
    EXPECT_EQ(mesh->get_triangles().size(), 12u);
}

TEST_F(VromiColorSliderTest, ADragPicksTheColourUnderTheFingerAndSendsIt) {
    EXPECT_FALSE(LoupeShows());
    EXPECT_EQ(loupe->get_transform()->get_parent(), slider->get_transform());
    engine::Input::BeginTouch(0, At(0.5f));
    Step(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().action, "Pressed");
    ExpectColor(sent.front().color, kGreen);
    EXPECT_TRUE(LoupeShows());
    EXPECT_NEAR(loupe->get_transform()->get_localPosition().x, 0.0f, 1e-3f);
    engine::Input::EndTouch(0);
    Step(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().action, "Released");
    EXPECT_FALSE(LoupeShows());
    EXPECT_NEAR(slider->get_CommittedValue(), 0.5f, 1e-3f);
}

TEST_F(VromiColorSliderTest, SelectingAKeyMovesTheSliderToItsColourQuietly) {
    const auto green = slider->SelectKeyColor(1);
    ASSERT_TRUE(green.has_value());
    ExpectColor(*green, kGreen);
    EXPECT_FLOAT_EQ(slider->get_Value(), 0.5f);
    ExpectColor(*slider->SelectKeyColor(2), kBlue);
    EXPECT_FALSE(slider->SelectKeyColor(7).has_value());
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f);
    EXPECT_TRUE(sent.empty());
    // A value set through the public setter reports the new colour.
    slider->set_Value(0.0f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, "Changed");
    ExpectColor(sent[0].color, kRed);
}

}  // namespace
