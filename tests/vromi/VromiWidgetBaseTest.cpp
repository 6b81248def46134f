#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using engine::Vector2;

class CountingWidget : public game::VromiWidget {
public:
    std::vector<std::string> calls;

protected:
    void Rebuild() override { calls.push_back("rebuild"); }
    void OnShown() override { calls.push_back("shown"); }
    void OnHidden() override { calls.push_back("hidden"); }
};

class VromiWidgetBaseTest : public EngineFixture {};

TEST_F(VromiWidgetBaseTest, SettersRebuildOnlyOnChangeAndVisibilityHooksRunOnChange) {
    auto* widget = GameObject::Create("Widget")->AddComponent<CountingWidget>();
    widget->set_Size(Vector2(100.0f, 100.0f));  // the size it has
    widget->set_Size(Vector2(120.0f, 100.0f));
    widget->set_DisplayMode(0);
    widget->set_DisplayMode(3);
    widget->set_Visible(true);
    widget->set_Visible(false);
    widget->set_Visible(false);
    widget->set_Visible(true);
    EXPECT_EQ(widget->calls, (std::vector<std::string>{"rebuild", "rebuild", "hidden", "shown"}));
}

TEST_F(VromiWidgetBaseTest, PrepareCapturesTheDesignPoseAndTurnsShadowsOff) {
    GameObject* object = GameObject::Create("Widget");
    object->SetActive(false);
    object->get_transform()->set_position(engine::Vector3(3.0f, 4.0f, 5.0f));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto* widget = object->AddComponent<game::VromiWidget>();
    widget->set_Size(Vector2(80.0f, 20.0f));
    object->SetActive(true);
    widget->set_Size(Vector2(10.0f, 10.0f));
    object->get_transform()->set_position(engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(widget->get_DesignSize().x, 80.0f);
    EXPECT_EQ(widget->get_DesignPosition().x, 3.0f);
    EXPECT_FALSE(renderer->get_castShadows());
    EXPECT_FALSE(renderer->get_receiveShadows());
    EXPECT_TRUE(widget->get_Initialized());
    EXPECT_TRUE(widget->IsRendererEnabled());
    widget->set_Visible(false);
    EXPECT_FALSE(widget->IsRendererEnabled());
}

TEST_F(VromiWidgetBaseTest, AWidgetIsInteractiveWhenActiveAndTakingInput) {
    auto* widget = GameObject::Create("Widget")->AddComponent<game::VromiWidget>();
    EXPECT_TRUE(widget->IsInteractive());
    widget->input = false;
    EXPECT_FALSE(widget->IsInteractive());
    widget->input = true;
    widget->set_Active(false);
    EXPECT_FALSE(widget->IsInteractive());
}

}  // namespace
