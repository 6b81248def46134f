/*
 * Checks how an input event finds its widget. The filter part looks at whether a list answers for
 * a hit on itself, on a child or elsewhere, depending on the tracking record. The router part
 * looks at how the widgets of an object are collected as receivers and how walking a record's
 * targets passes the event to them. In both parts the outcome is written into a response passed by
 * reference.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/InputRouterVromi.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiInputFilter.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using game::InputResponse;
using game::InputTrackingRecord;

class VromiInputRoutingTest : public EngineFixture {};

TEST_F(VromiInputRoutingTest, TheFilterAnswersForItsOwnerOnly) {
    GameObject* list = GameObject::Create("List");
    GameObject* item = GameObject::Create("Item");
    // The parent link alone doesn't make a hit on the item count for the list: the cases below
    // differ just in whether the record tracks the list.
    item->get_transform()->SetParent(list->get_transform(), false);
    GameObject* other = GameObject::Create("Other");
    struct Case {
        const char* name;
        int disabled;
        GameObject* hit;
        bool tracksList;
        InputResponse expected;
    };
    const Case cases[] = {
        {"the owner was hit", 0, list, false, InputResponse::Handled},
        {"a child was hit while the record tracks the list", 0, item, true, InputResponse::Handled},
        {"a child was hit, untracked", 0, item, false, InputResponse::Unhandled},
        {"another object was hit", 0, other, false, InputResponse::Unhandled},
        {"disabled, even for the owner", 1, list, true, InputResponse::Unhandled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case keeps the tracking entry of one from reaching the next.
        InputTrackingRecord record(game::InputEvent(game::InputEventKind::Moved, 0, 0.0f, 0.0f), {});
        if (c.tracksList) record.get_HandledBy().emplace_back(list);
        game::VromiInputFilter filter;
        filter.disabled = c.disabled;
        // No case expects this starting value, so a filter that left the response untouched would
        // fail each of them.
        InputResponse response = InputResponse::Progressed;
        filter.Test(&record, c.hit, response, list);
        EXPECT_EQ(response, c.expected);
    }
}

TEST_F(VromiInputRoutingTest, TheFilterNeedsARecordUnlessTheOwnerWasHit) {
    GameObject* list = GameObject::Create("List");
    game::VromiInputFilter filter;
    InputResponse response = InputResponse::Unhandled;
    // A hit on the owner is decided before the record is looked at, so null is accepted here. For
    // another object the record has to be asked whether it tracks the owner, and null throws.
    filter.Test(nullptr, list, response, list);
    EXPECT_EQ(response, InputResponse::Handled);
    EXPECT_THROW(filter.Test(nullptr, GameObject::Create("Other"), response, list), engine::NullReferenceException);
}

TEST_F(VromiInputRoutingTest, TheRouterReceiversAreTheWidgetsOfTheObjectInComponentOrder) {
    GameObject* object = GameObject::Create("Panel");
    auto* first = object->AddComponent<game::VromiWidget>();
    auto* button = object->AddComponent<game::VromiButton>();
    // The button counts as a widget too, so both are returned, in the order they were added. A
    // transform is no receiver, which leaves the plain object's list empty.
    const std::vector<game::IInputHandler*> receivers = game::InputRouterVromi::GetWidgetReceivers(object);
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_EQ(receivers[0], static_cast<game::IInputHandler*>(first));
    EXPECT_EQ(receivers[1], static_cast<game::IInputHandler*>(button));
    EXPECT_TRUE(game::InputRouterVromi::GetWidgetReceivers(GameObject::Create("Plain")).empty());
    engine::Object::DestroyImmediate(object);
    // The pointer is still passed after the object was destroyed, and gives the same empty result
    // as null.
    EXPECT_TRUE(game::InputRouterVromi::GetWidgetReceivers(object).empty());
    EXPECT_TRUE(game::InputRouterVromi::GetWidgetReceivers(nullptr).empty());
}

TEST_F(VromiInputRoutingTest, TheRouterHandsATargetsEventToItsButton) {
    // The router sits on an object of its own, so it can reach the button only through the
    // record's target.
    auto* router = GameObject::Create("Input")->AddComponent<game::InputRouterVromi>();
    GameObject* object = GameObject::Create("Button");
    auto* button = object->AddComponent<game::VromiButton>();
    InputTrackingRecord record(game::InputEvent(game::InputEventKind::Down, 0, 0.0f, 0.0f),
                               {game::InputTarget(object, nullptr)});
    InputResponse response = InputResponse::Unhandled;
    // Walks the record's single target and hands the press to the button there, which both answers
    // Handled and changes its visual state.
    router->Walk(record, response);
    EXPECT_EQ(response, InputResponse::Handled);
    EXPECT_EQ(button->get_VisualState(), game::VromiButton::Pressed);
}

}  // namespace
