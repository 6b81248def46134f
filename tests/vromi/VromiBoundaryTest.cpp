/*
 * Runs the boundary, hotspot, link and render queue components in a small live engine scene and
 * checks the values they leave behind. The boundary tests lay out a design span and two markers,
 * then let widgets register as they start, so the size and place read afterwards are the result of
 * one adaptation. The hotspot and link tests do without input routing and hand events straight to
 * HandleInput. Where a component acts in its start, the scene is built first, Step runs that
 * start, and the checks follow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneManager.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiBoundary.h"
#include "vromi/VromiHotspot.h"
#include "vromi/VromiLink.h"
#include "vromi/VromiRenderQueueApplier.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::InputResponse;
using testing_math::Near;

// Kept at namespace scope because the methods of MessageTarget take no arguments and know nothing
// of the running test. It survives from one case to the next, so it has to be cleared before each
// use.
std::vector<std::string> messages;

class MessageTarget : public engine::MonoBehaviour {
public:
    void OnPress() { messages.push_back("press"); }
    void OnRelease() { messages.push_back("release"); }
    static const bool registered;
};
// The registration runs as a side effect of initialising this static. The hotspot is given its
// messages as strings, and the chain below ties those strings to the member functions.
const bool MessageTarget::registered = [] {
    engine::TypeRegistry::Register<MessageTarget, engine::MonoBehaviour>("VromiHotspotTestTarget")
        .Method("OnPress", &MessageTarget::OnPress)
        .Method("OnRelease", &MessageTarget::OnRelease);
    return true;
}();

class VromiBoundaryTest : public EngineFixture {
protected:
    // A boundary at x = 50 whose design span is [-100, 100] around it and whose
    // markers now stand at x = 50 - 150 and 50 + 150 (span 300).
    game::VromiBoundary* MakeBoundary() {
        GameObject* object = GameObject::Create("Boundary");
        object->get_transform()->set_position(Vector3(50.0f, 0.0f, 0.0f));
        auto* boundary = object->AddComponent<game::VromiBoundary>();
        // The design ends are offsets from the boundary's own x, while the markers are placed in
        // world space. The span therefore covers world x from -50 to 150 by design and from -100
        // to 200 now, so widths grow by 300 / 200 = 1.5.
        boundary->designLeft = -100.0f;
        boundary->designRight = 100.0f;
        GameObject* left = GameObject::Create("Left");
        left->get_transform()->set_position(Vector3(-100.0f, 0.0f, 0.0f));
        GameObject* right = GameObject::Create("Right");
        right->get_transform()->set_position(Vector3(200.0f, 0.0f, 0.0f));
        boundary->leftMarker = left->get_transform();
        boundary->rightMarker = right->get_transform();
        Step();  // starts it
        return boundary;
    }
    // A widget prepared at `x` (world) that registers with the boundary as it starts.
    game::VromiWidget* MakeWidget(game::VromiBoundary* boundary, float x, bool reposition) {
        GameObject* object = GameObject::Create("Widget");
        // Inactive while it is filled in, so that activation finds the size, place and boundary
        // already set.
        object->SetActive(false);
        object->get_transform()->set_position(Vector3(x, 7.0f, 2.0f));
        auto* widget = object->AddComponent<game::VromiWidget>();
        widget->set_Size(Vector2(100.0f, 40.0f));
        widget->boundary = boundary;
        widget->useBoundary = true;
        widget->reposition = reposition;
        object->SetActive(true);
        Step();
        return widget;
    }
};

// Each expected x maps the design fraction onto the current span: t = (designX - 50 + 100) / 200,
// held to 0..1, then x = -100 + 300 * t. For 900, t would be 4.75 and is held to 1, which gives
// 200. The width becomes 100 * 1.5 = 150, while height, y and z stay as they were.
TEST_F(VromiBoundaryTest, RegisteredWidgetsWidenWithTheSpanAndKeepTheirRelativePlace) {
    struct Case {
        const char* name;
        float designX;
        float expectedX;
    };
    const Case cases[] = {
        {"the left quarter stays at the left quarter", 0.0f, -25.0f},  // t = 0.25 of [-100, 100] around 50
        {"the centre stays at the centre", 50.0f, 50.0f},
        {"left of the span goes to its left end", -500.0f, -100.0f},
        {"right of the span goes to its right end", 900.0f, 200.0f},
    };
    game::VromiBoundary* boundary = MakeBoundary();
    EXPECT_FLOAT_EQ(boundary->get_DesignWidth(), 200.0f);
    EXPECT_FLOAT_EQ(boundary->get_CurrentWidth(), 300.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::VromiWidget* widget = MakeWidget(boundary, c.designX, true);
        EXPECT_TRUE(Near(widget->get_Size(), Vector2(150.0f, 40.0f), 1e-4f));
        EXPECT_TRUE(Near(widget->get_transform()->get_position(), Vector3(c.expectedX, 7.0f, 2.0f), 1e-4f));
        EXPECT_TRUE(boundary->get_Widgets().empty());  // adapted once
    }
}

// With repositioning on, a widget at x = 0 would move to -25; here it stays put and still grows to
// 150.
TEST_F(VromiBoundaryTest, AWidgetThatDoesNotAskToBeRepositionedOnlyWidens) {
    game::VromiBoundary* boundary = MakeBoundary();
    game::VromiWidget* widget = MakeWidget(boundary, 0.0f, false);
    EXPECT_TRUE(Near(widget->get_Size(), Vector2(150.0f, 40.0f), 1e-4f));
    EXPECT_TRUE(Near(widget->get_transform()->get_position(), Vector3(0.0f, 7.0f, 2.0f), 1e-4f));
}

TEST_F(VromiBoundaryTest, RefreshMeasuresTheMarkersAtOnce) {
    game::VromiBoundary* boundary = MakeBoundary();
    // The right offset becomes 250 - 50 = 200 and the left one stays at -150, so the width is 350.
    // No Step follows the move, which leaves Refresh as the source of the new values.
    boundary->rightMarker->set_position(Vector3(250.0f, 0.0f, 0.0f));
    boundary->Refresh();
    EXPECT_FLOAT_EQ(boundary->currentRight, 200.0f);
    EXPECT_FLOAT_EQ(boundary->get_CurrentWidth(), 350.0f);
}

TEST_F(VromiBoundaryTest, AZeroWidthDesignSpanAdaptsNothing) {
    game::VromiBoundary* boundary = MakeBoundary();
    // Collapsing the span after the boundary has started leaves a design width of 0, from which no
    // ratio can be formed. The widget has to keep its 100 by 40.
    boundary->designRight = boundary->designLeft;
    game::VromiWidget* widget = MakeWidget(boundary, 0.0f, true);
    EXPECT_TRUE(Near(widget->get_Size(), Vector2(100.0f, 40.0f), 1e-4f));
}

// Does the router's part for a single event and returns what the hotspot wrote into the response.
// Starting from Unhandled tells a hotspot that wrote nothing apart from one that answered.
InputResponse Deliver(game::VromiHotspot& hotspot, int kind) {
    game::InputTrackingRecord record(game::InputEvent(kind, 0, 0.0f, 0.0f), {});
    InputResponse response = InputResponse::Unhandled;
    hotspot.HandleInput(record, response);
    return response;
}

// The answer and the pressed flag are the same in all three cases, so neither depends on a message
// being sent. The hotspot reaches the target through the widget on its own object, which is why
// the case without a widget stays silent.
TEST_F(VromiBoundaryTest, AHotspotSendsItsMessagesToTheWidgetsTargetWhenPressedAndReleased) {
    struct Case {
        const char* name;
        const char* press;
        const char* release;
        bool withWidget;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"both messages", "OnPress", "OnRelease", true, {"press", "release"}},
        {"empty messages send nothing", "", "", true, {}},
        {"no widget sends nothing", "OnPress", "OnRelease", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        GameObject* target = GameObject::Create("Target");
        target->AddComponent<MessageTarget>();
        GameObject* object = GameObject::Create("Hotspot");
        if (c.withWidget) object->AddComponent<game::VromiWidget>()->targetObject = target;
        auto* hotspot = object->AddComponent<game::VromiHotspot>();
        hotspot->pressMessage = c.press;
        hotspot->releaseMessage = c.release;
        EXPECT_EQ(Deliver(*hotspot, game::InputEventKind::Down), InputResponse::Handled);
        EXPECT_TRUE(hotspot->get_Pressed());
        EXPECT_EQ(Deliver(*hotspot, game::InputEventKind::Up), InputResponse::Handled);
        EXPECT_FALSE(hotspot->get_Pressed());
        EXPECT_EQ(messages, c.messages);
    }
}

// Progressed differs from the Unhandled that Deliver starts with, so the hotspot does answer, but
// it does so without recording the press.
TEST_F(VromiBoundaryTest, AnInactiveHotspotLetsRoutingGoOnAndStaysUnpressed) {
    auto* hotspot = GameObject::Create("Hotspot")->AddComponent<game::VromiHotspot>();
    hotspot->set_Active(false);
    EXPECT_EQ(Deliver(*hotspot, game::InputEventKind::Down), InputResponse::Progressed);
    EXPECT_FALSE(hotspot->get_Pressed());
}

TEST_F(VromiBoundaryTest, ALinkStartsLoadingItsLevelOnReleaseOnly) {
    LogCapture log;  // the level does not exist here; its load logs that
    auto* link = GameObject::Create("Link")->AddComponent<game::VromiLink>();
    link->levelName = "Armory";
    (void)Deliver(*link, game::InputEventKind::Down);
    // Read straight after the event with no Step between. It must still be false here, or the
    // check after Up would say nothing about the release.
    EXPECT_FALSE(engine::SceneManager::get_isLoadingLevel());
    (void)Deliver(*link, game::InputEventKind::Up);
    EXPECT_TRUE(engine::SceneManager::get_isLoadingLevel());
}

TEST_F(VromiBoundaryTest, TheRenderQueueApplierReachesEveryWidgetOfTheTree) {
    GameObject* root = GameObject::Create("Root");
    // The tree is completed before activation. Its two widgets have a plain object between them,
    // so the applier's walk has to go on through an object without a widget and also treat the
    // renderer it finds there.
    root->SetActive(false);
    auto* top = root->AddComponent<game::VromiWidget>();
    GameObject* plain = GameObject::Create("Plain");
    plain->get_transform()->SetParent(root->get_transform(), false);
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->get_transform()->SetParent(plain->get_transform(), false);
    auto* deep = leaf->AddComponent<game::VromiWidget>();
    auto shared = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    auto* renderer = plain->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterial(shared.get());
    root->AddComponent<game::VromiRenderQueueApplier>();
    root->SetActive(true);
    // Activation alone leaves the queue at -1; the value is applied in Start, which the next Step
    // runs.
    EXPECT_EQ(top->get_RenderQueue(), -1);
    Step();  // Start
    EXPECT_EQ(top->get_RenderQueue(), game::VromiRenderQueueApplier::RenderQueue);
    EXPECT_EQ(deep->get_RenderQueue(), 3001);
    // The plain object's own material instance, not the shared asset.
    EXPECT_EQ(renderer->get_sharedMaterial()->get_renderQueue(), 3001);
    EXPECT_NE(renderer->get_sharedMaterial(), shared.get());
    // Writing the queue into the asset would affect whatever else draws with it, so the asset has
    // to keep its 2000.
    EXPECT_EQ(shared->get_renderQueue(), 2000);
}

}  // namespace
