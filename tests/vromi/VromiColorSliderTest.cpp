/*
 * Drives a gradient slider through fed touches, direct calls and a loaded prefab, and checks the
 * mesh it builds, the colours it sends and the loupe it moves. The fixture assembles the camera,
 * loupe and slider by hand, then installs a global action handler that copies each message into a
 * list the tests read. Input is fed first and takes effect at the following step, so the touch
 * tests alternate the two before they look at results. The handler captures the fixture, which is
 * why teardown removes it before the engine is taken down.
 */
#include "vromi/VromiColorSlider.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "screens/InputRig.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiCore.h"

namespace {

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// One message as the handler saw it. A payload that is not a colour is stored as a
// default-constructed colour, so the action name has to be checked as well.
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
        // An orthographic size is half the height of the view, so half the pixel height makes one
        // world unit cover one pixel. The touch positions and loupe offsets in the tests rely on
        // that scale.
        camera->set_orthographicSize(static_cast<float>(engine::Screen::get_height()) / 2.0f);
        loupe = engine::GameObject::Create("Loupe");
        loupe->AddComponent<engine::MeshRenderer>();
        engine::GameObject* glow = engine::GameObject::Create("Glow");
        glow->get_transform()->SetParent(loupe->get_transform(), false);
        glow->AddComponent<engine::MeshRenderer>();
        loupeLight = glow->AddComponent<engine::Light>();
        engine::GameObject* object = engine::GameObject::Create("ColorSlider");
        // The object stays inactive while its components and fields are filled in, so the slider
        // wakes with its knob, size and keys already set. Woken earlier, it would have no loupe to
        // switch off and adopt.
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
        // This step runs before the handler is installed, so nothing sent during start-up can
        // reach the list and each test begins with it empty.
        Step(1);
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a message without a colour is still recorded.
                const auto* color = std::any_cast<engine::Color>(&data);
                sent.push_back({action, color != nullptr ? *color : engine::Color{}});
                return true;
            });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }

    // Turns a position along the track, 0 at the left end and 1 at the right, into screen pixels
    // at mid height. For 0.25 the offset is (0.25 - 0.5) * 200 = -50, fifty pixels left of the
    // centre.
    [[nodiscard]] static engine::Vector2 At(float fraction) {
        return {static_cast<float>(engine::Screen::get_width()) / 2.0f + (fraction - 0.5f) * 200.0f,
                static_cast<float>(engine::Screen::get_height()) / 2.0f};
    }
    [[nodiscard]] bool LoupeShows() const { return loupe->GetComponent<engine::MeshRenderer>()->get_enabled(); }

    engine::GameObject* loupe = nullptr;
    engine::Light* loupeLight = nullptr;
    game::VromiColorSlider* slider = nullptr;
    std::vector<Sent> sent;
};

// The tolerance absorbs rounding in interpolated colours. Alpha is not compared.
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
    // Each of the three keys has two vertices. Neighbouring columns enclose two quads of two
    // triangles each, which gives the 2 * 2 * 3 = 12 indices expected at the end.
    ASSERT_EQ(vertices.size(), 6u);
    const float xs[] = {-100.0f, 0.0f, 100.0f};
    const engine::Color colors[] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[2 * i].x, xs[i], 1e-4f);
        EXPECT_NEAR(vertices[2 * i + 1].x, xs[i], 1e-4f);
        // The signed difference also fixes the order within a column: the even index is the lower
        // vertex and the odd one the upper.
        EXPECT_NEAR(vertices[2 * i + 1].y - vertices[2 * i].y, 40.0f, 1e-4f);
        ExpectColor(mesh->get_colors()[2 * i], colors[i]);
        ExpectColor(mesh->get_colors()[2 * i + 1], colors[i]);
    }
    EXPECT_EQ(mesh->get_triangles().size(), 12u);
}

TEST_F(VromiColorSliderTest, ADragPicksTheColourUnderTheFingerAndSendsIt) {
    EXPECT_FALSE(LoupeShows());
    // The loupe was created without a parent, so the slider itself must have attached it. Its
    // local position is therefore an offset from the middle of the slider.
    EXPECT_EQ(loupe->get_transform()->get_parent(), slider->get_transform());
    engine::Input::BeginTouch(0, At(0.5f));
    Step(1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().action, "Pressed");
    // Three keys spread evenly over the track sit at 0, 0.5 and 1, so a touch in the middle gives
    // pure green with no blending.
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

TEST_F(VromiColorSliderTest, TheLoupesLightsAndChildRenderersFollowTheFinger) {
    // Light and renderer sit on a child of the loupe, so switching only the loupe's own renderer
    // would not be enough to pass.
    const auto* glowRenderer = loupeLight->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(loupeLight->get_enabled()) << "switched off as the slider wakes";
    EXPECT_FALSE(glowRenderer->get_enabled());
    engine::Input::BeginTouch(0, At(0.25f));
    Step(1);
    EXPECT_TRUE(loupeLight->get_enabled());
    EXPECT_TRUE(glowRenderer->get_enabled());
    engine::Input::MoveTouch(0, At(0.75f));
    Step(1);
    EXPECT_TRUE(loupeLight->get_enabled());
    // The offset is (0.75 - 0.5) * 200 = 50 units to the right of the centre.
    EXPECT_NEAR(loupe->get_transform()->get_localPosition().x, 50.0f, 1e-3f);
    engine::Input::EndTouch(0);
    Step(1);
    EXPECT_FALSE(loupeLight->get_enabled());
    EXPECT_FALSE(glowRenderer->get_enabled());
}

TEST_F(VromiColorSliderTest, TheTrackIsDrawnWithTheVertexColourShader) {
    ASSERT_NE(game::VromiCore::GetShaderMode6(), nullptr);
    auto* renderer = slider->GetComponent<engine::MeshRenderer>();
    // Without a material of its own the track gets one; a given one gets the shader.
    renderer->set_sharedMaterial(nullptr);
    slider->RebuildTrack();
    ASSERT_NE(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), game::VromiCore::GetShaderMode6());
    // Created without a shader, so the one found after the rebuild must have been assigned by the
    // slider.
    engine::Material own(static_cast<engine::Shader*>(nullptr));
    renderer->set_sharedMaterial(&own);
    slider->RebuildTrack();
    EXPECT_EQ(renderer->get_sharedMaterial(), &own);
    EXPECT_EQ(own.get_shader(), game::VromiCore::GetShaderMode6());
    // The material is a local variable, so the renderer has to let go of it before the test
    // returns.
    renderer->set_sharedMaterial(nullptr);
}

TEST_F(VromiColorSliderTest, SelectingAKeyMovesTheSliderToItsPositionQuietly) {
    // Key i sits at i / N on the slider: a third of the way for key 1 of three.
    const auto second = slider->SelectKeyColor(1);
    ASSERT_TRUE(second.has_value());
    // The value 1/3 lies two thirds of the way from red at 0 to green at 0.5, hence 1/3 red and
    // 2/3 green. Selection divides by the number of keys while the track divides by the number of
    // gaps, so the result is not the key's own colour.
    ExpectColor(*second, engine::Color(1.0f / 3.0f, 2.0f / 3.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(slider->get_Value(), 1.0f / 3.0f);
    // Here 2/3 lies a third of the way from green at 0.5 to blue at 1.
    ExpectColor(*slider->SelectKeyColor(2), engine::Color(0.0f, 2.0f / 3.0f, 1.0f / 3.0f, 1.0f));
    // An index past the last key gives an empty optional and leaves the value at the 2/3 of the
    // previous selection.
    EXPECT_FALSE(slider->SelectKeyColor(7).has_value());
    EXPECT_FLOAT_EQ(slider->get_Value(), 2.0f / 3.0f);
    EXPECT_TRUE(sent.empty());
    // A value set through the public setter reports the new colour.
    slider->set_Value(0.0f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, "Changed");
    ExpectColor(sent[0].color, kRed);
}

TEST_F(VromiColorSliderTest, APrefabSetsTheKeyListNameAndTheMessageWithItsArgument) {
    const TempAssets assets;
    assets.Write("Resources/UI/Picker.prefab.json", R"json({"objects": [{"id": 1, "name": "Picker", "active": true,
      "components": [{"id": 2, "type": "engine.Transform"}, {"id": 3, "type": "engine.MeshFilter"},
        {"id": 4, "type": "engine.MeshRenderer"},
        {"id": 5, "type": "VromiColorSlider", "fields": {"keysName": "Skins", "messageName": "OnPicked(float)",
          "messageArgument": {"kind": "Float", "text": "0.25"}}}]}]})json");
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/Picker");
    ASSERT_NE(prefab, nullptr);
    const auto* picker = engine::Object::Instantiate(prefab)->GetComponent<game::VromiColorSlider>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->keysName, "Skins");
    EXPECT_EQ(picker->messageName, "OnPicked(float)");
    EXPECT_EQ(picker->messageArgument.kind, game::VromiMessageArgumentKind::Float);
    const std::any value = picker->messageArgument.GetValue();
    // The text "0.25" must arrive as a float exactly; a double or a string inside the std::any
    // would make this pointer null.
    ASSERT_NE(std::any_cast<float>(&value), nullptr);
    EXPECT_FLOAT_EQ(std::any_cast<float>(value), 0.25f);
}

}  // namespace
