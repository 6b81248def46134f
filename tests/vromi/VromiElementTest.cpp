/*
 * Feeds items to UI elements, by hand or through keys of the persistent cache, and checks what
 * reaches the data, the widgets and the scene objects. SetItem passes a value to the element's
 * data, which applies it, or clears itself when the item is empty; a bound element does the same
 * when its key changes, as long as it is enabled. Recording types stand at the receiving end where
 * order and number of calls matter. Items travel as std::any, so the exact stored type decides how
 * a value is taken.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <cstdint>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/Transform.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiElement.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiText.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::VromiPersistentDataCache;

// Item data that records what reaches it.
class RecordingData : public game::VromiListItemData {
public:
    // The pointer form of any_cast yields null for another type instead of throwing, so an item
    // that is not a std::string is recorded as "?" and still counts as one application.
    void ApplyItem(const std::any& item) override {
        const auto* text = std::any_cast<std::string>(&item);
        applied.push_back(text != nullptr ? *text : "?");
    }
    // Clears go into the same list as items, so one comparison checks both and their order.
    void Clear() override { applied.push_back("<clear>"); }
    std::vector<std::string> applied;
};
class RecordingElement : public game::VromiElement<RecordingData> {};

class VromiElementTest : public EngineFixture {
protected:
    // The base set-up has to run first, since the cache instance is fetched from the engine it
    // prepares.
    void SetUp() override {
        EngineFixture::SetUp();
        cache = VromiPersistentDataCache::get_Instance();
        ASSERT_NE(cache, nullptr);
    }
    // An element added while its object is inactive, so its binding is set before it wakes.
    RecordingElement* MakeBound(const std::string& key) {
        GameObject* object = GameObject::Create("Bound");
        // Added to an active object, the element would be enabled while its key is still empty and
        // would not bind.
        object->SetActive(false);
        auto* element = object->AddComponent<RecordingElement>();
        element->binding.key = key;
        object->SetActive(true);
        return element;
    }
    void Store(const std::string& key, const std::string& value) {
        // Box wraps the string in the form the cache stores; elements bound to the key are told
        // during this call, without a frame step.
        cache->SetValue(key, VromiPersistentDataCache::Box(value));
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    VromiPersistentDataCache* cache = nullptr;
};

TEST_F(VromiElementTest, ItemsReachTheDataAndAnEmptyItemClearsIt) {
    auto* element = GameObject::Create("Row")->AddComponent<RecordingElement>();
    game::IVromiItemReceiver* receiver = element;
    receiver->SetItem(std::any(std::string("a")));
    receiver->SetItem(std::any());
    EXPECT_EQ(element->data.applied, (std::vector<std::string>{"a", "<clear>"}));
}

// Even an entry stored under the empty key must not arrive: an empty key means no binding, not a
// binding to "". The listener count is compared with its earlier value, so other listeners in the
// cache do not disturb the check.
TEST_F(VromiElementTest, AnEmptyKeyNeverTouchesTheCache) {
    const int listeners = cache->get_ListenerCount();
    auto* element = MakeBound("");
    element->Redraw();
    Store("", "x");
    EXPECT_EQ(cache->get_ListenerCount(), listeners);
    EXPECT_TRUE(element->data.applied.empty());
}

TEST_F(VromiElementTest, ABindingClearsWithoutAnEntryThenFollowsTheKeyOncePerChange) {
    auto* element = MakeBound("coins");
    // Waking with no entry under the key applies a clear, so the element does not go on showing
    // old content.
    EXPECT_EQ(element->data.applied, (std::vector<std::string>{"<clear>"}));
    Store("coins", "5");
    EXPECT_EQ(element->data.applied, (std::vector<std::string>{"<clear>", "5"}));

    // Enable and disable cycles leave one listener: a change is applied once.
    for (int cycle = 0; cycle < 2; ++cycle) {
        element->set_enabled(false);
        element->set_enabled(true);
    }
    // Redrawing an element that is already bound must not add a second listener either. What the
    // redraw itself applies is wiped on the next line, so a doubled listener would show up as "6"
    // twice.
    element->Redraw();
    element->data.applied.clear();
    Store("coins", "6");
    EXPECT_EQ(element->data.applied, (std::vector<std::string>{"6"}));

    // Disabled, it hears nothing.
    element->set_enabled(false);
    Store("coins", "7");
    EXPECT_EQ(element->data.applied, (std::vector<std::string>{"6"}));
}

TEST_F(VromiElementTest, ARedrawOfADisabledElementDoesNotBindIt) {
    auto* element = MakeBound("gems");
    element->set_enabled(false);
    // Counted after disabling, so the element's own listener is already gone and a redraw that
    // bound it again would raise the number.
    const int listeners = cache->get_ListenerCount();
    element->data.applied.clear();
    element->Redraw();  // as a trigger may do
    EXPECT_EQ(cache->get_ListenerCount(), listeners);
    Store("gems", "1");
    EXPECT_TRUE(element->data.applied.empty());
    EXPECT_FALSE(element->binding.get_Subscribed());
}

// Three cases; "shared" is listed by the first two, and object S by two cases.
class EnableByValueTest : public VromiElementTest {
protected:
    // Every case pairs a list of values with the objects to show for them. The three further lists
    // depend on the item's state: empty, holding a value, or holding a value that no case lists.
    void SetUp() override {
        VromiElementTest::SetUp();
        for (const char* name : {"A", "B", "S", "Empty", "Value", "NoMatch"}) objects[name] = GameObject::Create(name);
        element = GameObject::Create("Switch")->AddComponent<game::VromiElementEnableByValue>();
        auto& data = element->data;
        data.cases = {{{"a", "shared"}, {objects["A"], objects["S"]}}, {{"b", "shared"}, {objects["B"], objects["S"]}}};
        data.emptyObjects = {objects["Empty"]};
        data.valueObjects = {objects["Value"]};
        data.noMatchObjects = {objects["NoMatch"]};
    }
    // The names of the active objects, in a fixed order.
    std::string Shown() {
        std::string shown;
        // The names are spelled out because the map would iterate alphabetically, and the expected
        // strings rely on this order.
        for (const char* name : {"A", "B", "S", "Empty", "Value", "NoMatch"})
            if (objects[name]->get_activeSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    std::map<std::string, GameObject*> objects;
    game::VromiElementEnableByValue* element = nullptr;
};

TEST_F(EnableByValueTest, TheValueSelectsItsCaseAndTheStateObjects) {
    struct Case {
        const char* name;
        std::any item;
        const char* shown;
    };
    // With "shared", both cases list the value but the first wins: A and S show, B is hidden,
    // Value shows because the item is not empty, and NoMatch is hidden because a case was found.
    // An integer counts as a value without a case, while an empty string counts the same as no
    // item at all.
    const Case cases[] = {
        {"the first case", std::any(std::string("a")), "A S Value"},
        {"the second case", std::any(std::string("b")), "B S Value"},
        {"a value of two cases: the earlier", std::any(std::string("shared")), "A S Value"},
        {"no case", std::any(std::string("zzz")), "Value NoMatch"},
        {"not a text", std::any(std::int32_t{3}), "Value NoMatch"},
        {"the empty text", std::any(std::string()), "Empty"},
        {"nothing", std::any(), "Empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything starts active, so an object missing from the result was hidden by this
        // SetItem and not by an earlier row.
        for (auto& [name, object] : objects) object->SetActive(true);
        element->SetItem(c.item);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// Counts how often its object was deactivated.
class DisableProbe : public engine::MonoBehaviour {
public:
    // A plain look at the active state afterwards would miss an object switched off and on again;
    // this count does not.
    void OnDisable() override { ++disables; }
    int disables = 0;
};

TEST_F(EnableByValueTest, AnObjectOnBothSidesIsNeverHiddenOnTheWay) {
    auto* shared = objects["S"]->AddComponent<DisableProbe>();
    auto* first = objects["A"]->AddComponent<DisableProbe>();
    // Choosing "b" hides the first case, A and S, and shows the second, B and S. Hiding the first
    // list outright and then showing the second would leave S active but with one OnDisable behind
    // it.
    element->SetItem(std::any(std::string("b")));
    EXPECT_EQ(shared->disables, 0);  // in the hidden case and the shown one
    EXPECT_EQ(first->disables, 1);
    EXPECT_TRUE(objects["S"]->get_activeSelf());
}

// Targets 1, 2 and 3 switch a button's Active, Touchable and Selected flag in place of the
// object's own activity, and includeChildren extends this to buttons below the listed object.
TEST_F(EnableByValueTest, SettersByTarget) {
    GameObject* holder = objects["A"];
    GameObject* child = Child(holder, "Inner");
    child->AddComponent<engine::MeshFilter>();
    auto* own = holder->AddComponent<game::VromiButton>();
    auto* inner = child->AddComponent<game::VromiButton>();
    child->SetActive(false);  // inactive widgets below are reached too
    auto& data = element->data;
    // The "off" case lists nothing, so choosing it turns the flag off on the objects of the "on"
    // case.
    data.cases = {{{"on"}, {holder}}, {{"off"}, {}}};
    // The fixture's state objects are removed so that the only object the data can touch is the
    // holder.
    data.emptyObjects.clear();
    data.valueObjects.clear();
    data.noMatchObjects.clear();
    struct Case {
        int target;
        bool includeChildren;
        bool innerReached;
    };
    for (const Case& c : {Case{1, false, false}, Case{1, true, true}, Case{2, true, true}, Case{3, false, false},
                          Case{3, true, true}}) {
        SCOPED_TRACE(std::to_string(c.target) + (c.includeChildren ? " with children" : ""));
        data.target = c.target;
        data.includeChildren = c.includeChildren;
        // Both buttons start with every flag true, so a false afterwards proves that the element
        // wrote it.
        own->set_Active(true), inner->set_Active(true), own->set_Touchable(true), inner->set_Touchable(true);
        own->set_Selected(true), inner->set_Selected(true);
        element->SetItem(std::any(std::string("off")));
        // Reads the flag that belongs to the current target, so one set of checks serves all rows.
        const auto flag = [&c](game::VromiButton* b) {
            return c.target == 1 ? b->get_Active() : c.target == 2 ? b->get_Touchable() : b->get_Selected();
        };
        EXPECT_FALSE(flag(own));
        // Without includeChildren the inner button must keep its true; with it, the inner button
        // must turn false although its object is inactive.
        EXPECT_EQ(flag(inner), !c.innerReached);
        EXPECT_TRUE(holder->get_activeSelf());  // only the flag changes
        element->SetItem(std::any(std::string("on")));
        EXPECT_TRUE(flag(own));
    }
    // An unknown target leaves objects alone.
    data.target = 9;
    own->set_Active(true);
    element->SetItem(std::any(std::string("off")));
    EXPECT_TRUE(own->get_Active());
    EXPECT_TRUE(holder->get_activeSelf());
}

TEST_F(EnableByValueTest, TriggersRedrawElementsOfActiveObjectsOnly) {
    GameObject* shownChild = Child(objects["A"], "Shown");
    GameObject* hiddenChild = Child(objects["A"], "Hidden");
    auto* shownElement = shownChild->AddComponent<RecordingElement>();
    auto* hiddenElement = hiddenChild->AddComponent<RecordingElement>();
    // Both elements woke with an empty key, so they are not listening when "mode" is stored. That
    // is why the hidden element's list can be expected empty below without being cleared first.
    shownElement->binding.key = hiddenElement->binding.key = "mode";
    Store("mode", "m");
    hiddenChild->SetActive(false);
    shownElement->data.applied.clear();
    // Elements is the kind that redraws; 7 has no meaning to the trigger and must pass without
    // effect.
    element->data.trigger.kinds = {static_cast<int>(game::VromiTriggerKind::Elements), 7};
    // The search itself finds the hidden child, so it is the trigger that has to leave it out for
    // being inactive.
    element->data.includeChildren = true;  // inactive objects are searched
    element->SetItem(std::any(std::string("a")));
    // The redraw reads the cache afresh: the switch was set to "a", yet the element receives "m",
    // the value under its own key.
    EXPECT_EQ(shownElement->data.applied, (std::vector<std::string>{"m"}));
    EXPECT_TRUE(hiddenElement->data.applied.empty());
}

TEST_F(VromiElementTest, MeterValuesAsRatiosOrCountsOverAMaximum) {
    GameObject* target = GameObject::Create("Meter");
    target->AddComponent<engine::MeshFilter>();
    auto* meter = target->AddComponent<game::VromiMeter>();
    auto* element = GameObject::Create("MeterElement")->AddComponent<game::VromiElementMeter>();
    element->data.target = target;
    struct Case {
        const char* name;
        bool ratio;
        std::any item;
        std::int32_t maximum;
        float shown;
    };
    // Counts are divided by the maximum, 3 / 4 = 0.75. A maximum of 0 is not divided by: a count
    // above zero shows a full meter and a count of zero an empty one. A ratio is passed on as it
    // is, and its maximum of 0 plays no part.
    const Case cases[] = {
        {"3 of 4", false, std::any(std::int32_t{3}), 4, 0.75f},
        {"3 of 0 is full", false, std::any(std::int32_t{3}), 0, 1.0f},
        {"0 of 0 is empty", false, std::any(std::int32_t{0}), 0, 0.0f},
        {"a ratio", true, std::any(0.4f), 0, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no row expects, so a meter left untouched fails the check.
        meter->set_Value(0.5f);
        element->data.valueIsRatio = c.ratio;
        element->data.maxValue = c.maximum;
        element->SetItem(c.item);
        EXPECT_FLOAT_EQ(meter->get_Value(), c.shown);
    }
    // A maximum under a key.
    element->data.valueIsRatio = false;
    element->data.maxKey = "capacity";
    // maxValue is still 0 from the last row and would give a full meter, so 2 / 8 = 0.25 shows
    // that the key takes precedence.
    cache->SetValue("capacity", VromiPersistentDataCache::Box(std::int32_t{8}));
    element->SetItem(std::any(std::int32_t{2}));
    EXPECT_FLOAT_EQ(meter->get_Value(), 0.25f);

    // Values of the wrong type change nothing and are logged as invalid casts.
    const struct {
        bool ratio;
        std::any item;
        const char* maxKey;
    } wrong[] = {{false, std::any(1.5f), ""}, {true, std::any(std::int32_t{1}), ""}, {false, std::any(std::int32_t{1}), "missing"}};
    // The types must match exactly: a float is no count, an integer 1 is no ratio, and a maximum
    // key without an entry gives no integer. The meter still holds 0.25 from the step before.
    for (const auto& w : wrong) {
        // A new capture for each row, so an error logged by one row cannot satisfy the next.
        LogCapture log;
        element->data.valueIsRatio = w.ratio;
        element->data.maxKey = w.maxKey;
        element->SetItem(w.item);
        EXPECT_FLOAT_EQ(meter->get_Value(), 0.25f);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "InvalidCast")) << log.Dump();
    }
}

namespace {
// Keeps the last item it was handed.
class KeptItem : public game::VromiItemReceiver {
public:
    std::any value;

protected:
    void OnSetItem(const std::any& item) override { value = item; }
};
}  // namespace

// An item for an object reaches its plain receivers and its data-bound elements alike.
TEST_F(VromiElementTest, AnObjectsItemReachesItsReceiversAndElements) {
    GameObject* badge = GameObject::Create("Badge");
    GameObject* label = GameObject::Create("Percent");
    auto* text = label->AddComponent<game::VromiText>();
    auto* kept = badge->AddComponent<KeptItem>();
    auto* string = badge->AddComponent<game::VromiElementString>();
    string->data.target = label;
    // One call serves both receivers on the badge: the plain one keeps the item and the string
    // element writes it to its target, a different object.
    game::VromiListItemData::SetItemOnReceivers(badge, std::any(std::int32_t{25}));
    EXPECT_EQ(text->get_Text(), "25");
    // The item arrives as the integer it was, not as the text made from it for the label.
    const auto* held = std::any_cast<std::int32_t>(&kept->value);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(*held, 25);
    // A null object is accepted and nothing happens; the test passes by getting through the call.
    game::VromiListItemData::SetItemOnReceivers(nullptr, std::any(std::int32_t{1}));
}

TEST_F(VromiElementTest, TextsFromValuesAndTextSwitches) {
    GameObject* target = GameObject::Create("Label");
    auto* text = target->AddComponent<game::VromiText>();
    auto* string = GameObject::Create("String")->AddComponent<game::VromiElementString>();
    string->data.target = target;
    string->SetItem(std::any(std::string("Ready")));
    EXPECT_EQ(text->get_Text(), "Ready");
    string->SetItem(std::any(std::int32_t{42}));
    EXPECT_EQ(text->get_Text(), "42");
    string->SetItem(std::any());  // the string kind keeps what it shows
    EXPECT_EQ(text->get_Text(), "42");

    auto* textSwitch = GameObject::Create("Switch")->AddComponent<game::VromiElementTextSwitch>();
    textSwitch->data.target = target;
    // Each case lists the values that select it, followed by the text it shows.
    textSwitch->data.cases = {{{"win", "victory"}, "Won"}, {{"lose"}, "Lost"}};
    textSwitch->data.emptyText = "Nothing";
    textSwitch->data.otherText = "Other";
    struct Case {
        std::any item;
        const char* shown;
    };
    // The rows share one label, so their order matters: "draw" has no case and must leave the
    // "Lost" of the row before it. A value that is not a string shows otherText, and both the
    // empty string and an empty item show emptyText, unlike the plain string element above, which
    // keeps its text for an empty item.
    const Case cases[] = {
        {std::any(std::string("victory")), "Won"}, {std::any(std::string("lose")), "Lost"},
        {std::any(std::string("draw")), "Lost"},  // no case: unchanged
        {std::any(std::string()), "Nothing"},      {std::any(std::int32_t{1}), "Other"},
        {std::any(std::string("win")), "Won"},     {std::any(), "Nothing"},
    };
    for (const Case& c : cases) {
        textSwitch->SetItem(c.item);
        EXPECT_EQ(text->get_Text(), c.shown);
    }
}

// The text helpers return the text component they found, or null when the object or the component
// is missing. The meter and button helpers are simply expected to return without harm.
TEST_F(VromiElementTest, HelpersSkipMissingObjectsAndComponents) {
    EXPECT_EQ(game::VromiListItemData::SetText(nullptr, std::string("x")), nullptr);
    GameObject* bare = GameObject::Create("Bare");
    EXPECT_EQ(game::VromiListItemData::SetText(bare, std::string("x")), nullptr);
    game::VromiListItemData::SetMeterValue(bare, 0.5f);
    game::VromiListItemData::SetButtonState(nullptr, true, true);
    GameObject* parent = GameObject::Create("Parent");
    auto* label = Child(parent, "Title")->AddComponent<game::VromiText>();
    // The child is looked up by name below the parent, and the component returned is the child's
    // own.
    EXPECT_EQ(game::VromiListItemData::SetChildText("Title", parent, std::string("Hi")), label);
    EXPECT_EQ(label->get_Text(), "Hi");
    EXPECT_EQ(game::VromiListItemData::SetChildText("Title", parent, std::nullopt), label);  // null: unchanged
    EXPECT_EQ(label->get_Text(), "Hi");
    label->set_TextKey("Missing.format");
    // The key has no entry, so the key itself serves as the format; it holds no placeholders, and
    // the arguments 3 and 4 leave no trace in the result.
    game::VromiListItemData::SetTextFormat(label->get_gameObject(), {"3", "4"});
    EXPECT_EQ(label->get_Text(), "Missing.format");  // a key without a text formats the key itself
}

}  // namespace
