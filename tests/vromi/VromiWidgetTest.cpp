/*
 * Checks how a widget passes its layer, active state and actions through the object hierarchy,
 * which components some widgets bring along, and the menu path each component carries. The
 * hierarchy tests build small trees and call a single widget: layer and active state travel down,
 * actions travel up. No test here steps a frame, so the results must hold right after the call,
 * before any widget has started. The menu paths need no objects and are tested outside the
 * fixture.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiBoundary.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerGroup.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiFlipbook.h"
#include "vromi/VromiFrame.h"
#include "vromi/VromiHotspot.h"
#include "vromi/VromiLink.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiMeterColorTween.h"
#include "vromi/VromiMeterSegment.h"
#include "vromi/VromiNSlice.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiColorSlider.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiList.h"
#include "vromi/VromiScrollDeadZone.h"
#include "vromi/VromiScrollList.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiSprite.h"
#include "vromi/VromiStatBar.h"
#include "vromi/VromiText.h"
#include "vromi/VromiTextCounter.h"
#include "vromi/VromiWidget.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiObjectViewer.h"
#include "vromi/VromiProgressBarEaser.h"
#include "vromi/VromiRenderQueue.h"
#include "vromi/VromiSpriteInteraction.h"
#include "vromi/VromiTextEdit.h"
#include "vromi/VromiTextureTweener.h"
#include "vromi/VromiTransitionTweener.h"

namespace {

using engine::GameObject;
using game::VromiCore;
using game::VromiWidget;

class ActionRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    // Grows together with senders, so the same index in both belongs to one call.
    std::vector<std::string> actions;
    std::vector<GameObject*> senders;
    bool HandleAction(const std::string& action, GameObject* sender, const std::any&) override {
        actions.push_back(action);
        senders.push_back(sender);
        // Reports the action as handled.
        return true;
    }
};

class VromiWidgetTest : public EngineFixture {
protected:
    // Returns the new child, so calls can be nested to build a deeper branch in one expression.
    GameObject* Below(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
};

TEST_F(VromiWidgetTest, SettingTheLayerReachesEveryWidgetBelowAndOnTheObject) {
    GameObject* panel = GameObject::Create("Panel");
    auto* frame = panel->AddComponent<VromiWidget>();
    // A second widget on the same object: the layer has to reach it as well, not only the objects
    // below.
    auto* overlay = panel->AddComponent<VromiWidget>();
    // Has no widget and stands between the panel and the label, so the label is reached only if
    // the walk carries on through it.
    GameObject* plain = Below(panel, "Plain");
    GameObject* label = Below(plain, "Label");
    auto* text = label->AddComponent<VromiWidget>();

    frame->set_Layer(12);
    EXPECT_EQ(panel->get_layer(), 12);
    EXPECT_EQ(overlay->get_Layer(), 12);
    EXPECT_EQ(text->get_Layer(), 12);
    EXPECT_EQ(label->get_layer(), 12);
    EXPECT_EQ(plain->get_layer(), 0);  // objects without a widget are not touched
}

TEST_F(VromiWidgetTest, MinusOneResolvesToTheDefaultUiLayerAndChildrenGetTheNumber) {
    GameObject* panel = GameObject::Create("Panel");
    auto* frame = panel->AddComponent<VromiWidget>();
    auto* text = Below(panel, "Label")->AddComponent<VromiWidget>();
    frame->set_Layer(-1);
    // The widget keeps the -1 it was given, while its object gets the number it stands for.
    EXPECT_EQ(frame->get_Layer(), -1);
    EXPECT_EQ(panel->get_layer(), VromiCore::get_DefaultUiLayer());
    // The child stores the resolved number, not -1, so it no longer shows that its layer came from
    // the default.
    EXPECT_EQ(text->get_Layer(), VromiCore::get_DefaultUiLayer());
}

TEST_F(VromiWidgetTest, SetChildrenActiveReachesEveryOtherWidgetBelow) {
    GameObject* panel = GameObject::Create("Panel");
    auto* frame = panel->AddComponent<VromiWidget>();
    auto* overlay = panel->AddComponent<VromiWidget>();
    // The object in the middle has no widget, so this one is two levels down with a gap above it.
    auto* text = Below(Below(panel, "Plain"), "Label")->AddComponent<VromiWidget>();
    frame->SetChildrenActive(false);
    // The calling widget leaves itself out, although the overlay on the very same object is
    // switched off.
    EXPECT_TRUE(frame->get_Active());
    EXPECT_FALSE(overlay->get_Active());
    EXPECT_FALSE(text->get_Active());
    // The walk must find inactive widgets too, or those just switched off could not be switched on
    // again.
    frame->SetChildrenActive(true);
    EXPECT_TRUE(overlay->get_Active());
    EXPECT_TRUE(text->get_Active());
}

TEST_F(VromiWidgetTest, SendActionGoesUpTheHierarchyFromTheWidgetsObject) {
    GameObject* panel = GameObject::Create("Panel");
    // The handler sits only on the parent, so the action arrives only if it climbs from the label.
    auto* recorder = panel->AddComponent<ActionRecorder>();
    GameObject* label = Below(panel, "Label");
    auto* widget = label->AddComponent<VromiWidget>();
    widget->SendAction("open");
    EXPECT_EQ(recorder->actions, (std::vector<std::string>{"open"}));
    // The sender is the object of the widget that sent the action, not the one where the handler
    // was found.
    EXPECT_EQ(recorder->senders, (std::vector<GameObject*>{label}));
}

// The panel, frame and colour slider draw through their object's mesh filter and
// renderer: adding one to a bare object brings both along.
TEST_F(VromiWidgetTest, MeshDrawnWidgetsBringTheirMeshFilterAndRenderer) {
    GameObject* panel = GameObject::Create("Panel");
    // Nothing else is added by hand, so a filter or renderer found below must have come with this
    // call.
    panel->AddComponent<game::VromiNSlice>();
    GameObject* frame = GameObject::Create("Frame");
    frame->AddComponent<game::VromiFrame>();
    GameObject* slider = GameObject::Create("Slider");
    slider->AddComponent<game::VromiColorSlider>();
    // The object's name goes into the failure text, as the loop itself would not tell which of the
    // three lacks a component.
    for (GameObject* object : {panel, frame, slider}) {
        EXPECT_NE(object->GetComponent<engine::MeshFilter>(), nullptr) << object->get_name();
        EXPECT_NE(object->GetComponent<engine::MeshRenderer>(), nullptr) << object->get_name();
    }
}

// The editor's component menu lists each widget, element and list under its own path.
TEST(VromiComponentMenuPaths, EachComponentCarriesItsOwnPath) {
    // A path cannot be derived from the class name: VromiButton is listed as "Standard Button
    // Container", and the data elements, the lists and the sound handler have menus of their own.
    // A component with a new path therefore needs its own row here.
    const struct {
        std::string_view path;
        std::string_view expected;
    } cases[] = {
        {game::VromiWidget::kMenuPath, "Vromi/Widget"},
        {game::VromiScrollList::kMenuPath, "Vromi/ScrollList"},
        {game::VromiSlider::kMenuPath, "Vromi/Slider"},
        {game::VromiColorSlider::kMenuPath, "Vromi/Color Slider"},
        {game::VromiSprite::kMenuPath, "Vromi/Sprite"},
        {game::VromiStatBar::kMenuPath, "Vromi/StatBar"},
        {game::VromiTextCounter::kMenuPath, "Vromi/TextCounter"},
        {game::VromiUIZone::kMenuPath, "Vromi/UI Zone"},
        {game::VromiText::kMenuPath, "Vromi/Text"},
        {game::VromiElementEnableByValue::kMenuPath, "Vromi Data/VromiElement EnableByValue"},
        {game::VromiElementMeter::kMenuPath, "Vromi Data/VromiElement Meter"},
        {game::VromiElementString::kMenuPath, "Vromi Data/VromiElement String"},
        {game::VromiElementTextSwitch::kMenuPath, "Vromi Data/VromiElement TextSwitch"},
        {game::VromiList::kMenuPath, "Vromi List/List Directly Set By Code"},
        {game::VromiPersistentFilterList::kMenuPath, "Vromi List/List From Persistent Filter"},
        {game::VromiReuseList::kMenuPath, "Vromi List/List Re-Use Items"},
        {game::VromiSimpleDataList::kMenuPath, "Vromi List/List Simple Data"},
        {game::VromiListSimulator::kMenuPath, "Vromi List/List Simulator"},
        {game::VromiTextEdit::kMenuPath, "Vromi/TextEdit"},
        {game::VromiRenderTarget::kMenuPath, "Vromi/RenderTarget"},
        {game::VromiObjectViewer::kMenuPath, "Vromi/ObjectViewer"},
        {game::VromiRenderQueue::kMenuPath, "Vromi/RenderQueue"},
        {game::VromiSpriteInteraction::kMenuPath, "Vromi/SpriteInteraction"},
        {game::VromiTransitionTweener::kMenuPath, "Vromi/Transition Tweener"},
        {game::VromiTextureTweener::kMenuPath, "Vromi/Texture Tweener"},
        {game::VromiGlobalSoundHandler::kMenuPath, "Vromi Sound/Global Sound Handler"},
        {game::VromiProgressBarEaser::kMenuPath, "Lorp/Vrom/Progress Bar Easer"},
        {game::VromiButton::kMenuPath, "Vromi/Standard Button Container"},
        {game::VromiButtonContainerGroup::kMenuPath, "Vromi/Button Container Group"},
        {game::VromiButtonContainerStateTracker::kMenuPath, "Vromi/Button Container State Tracker"},
        {game::VromiMeter::kMenuPath, "Vromi/Meter"},
        {game::VromiMeterSegment::kMenuPath, "Vromi/MeterSegment"},
        {game::VromiMeterColorTween::kMenuPath, "Vromi/Meter Color Tween"},
        {game::VromiNSlice::kMenuPath, "Vromi/nSlice"},
        {game::VromiFrame::kMenuPath, "Vromi/Frame"},
        {game::VromiFlipbook::kMenuPath, "Vromi/Flipbook"},
        {game::VromiBoundary::kMenuPath, "Vromi/Boundary"},
        {game::VromiHotspot::kMenuPath, "Vromi/Hotspot"},
        {game::VromiLink::kMenuPath, "Vromi/Link"},
        {game::VromiScreen::kMenuPath, "Vromi/Screen"},
    };
    // Compares the text, not the address. A mismatch does not stop the loop, so one run reports
    // every wrong path, with both strings in the message.
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

}  // namespace
