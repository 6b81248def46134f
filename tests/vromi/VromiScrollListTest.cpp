/*
 * Exercises a scrolling list from its item catalog to its touch handling: culling and pooling,
 * flings and snapping, selection, dead zones, and the forwarding of touches to rows. Items are
 * added with a position and a cell size, and a refresh or a scroll then decides which of them lie
 * in the view and hold an object. Touch tests hand the press to the list itself and send the later
 * moves and the release through the input manager, which is how the list follows a finger it has
 * taken. Selections are read back from a cache that the tests share, so each test uses its own
 * keys or checks them in a fixed order.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "common/EngineFixture.h"
#include "common/InputFixture.h"
#include "core/IInputFilter.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPersistentDataCache.h"
#include "vromi/VromiRenderQueueApplier.h"
#include "vromi/VromiScrollDeadZone.h"
#include "vromi/VromiScrollList.h"
#include "vromi/VromiSprite.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using game::VromiPersistentDataCache;
using game::VromiScrollList;

// Sits on the list's own object and keeps the actions sent to it. The two vectors grow together,
// so data[i] belongs to actions[i]. It answers true, which marks the action as handled.
class ActionRecorder : public engine::MonoBehaviour, public game::IVromiActionHandler {
public:
    std::vector<std::string> actions;
    std::vector<std::any> data;
    bool HandleAction(const std::string& action, GameObject*, const std::any& value) override {
        actions.push_back(action);
        data.push_back(value);
        return true;
    }
};

class VromiScrollListTest : public EngineFixture {
protected:
    // A 200 x 100 list.
    VromiScrollList* MakeList() {
        GameObject* object = GameObject::Create("List");
        auto* list = object->AddComponent<VromiScrollList>();
        list->set_Size({200, 100});
        return list;
    }
    // A 200 x 100 list whose settings are made before it wakes (as scene data sets them).
    VromiScrollList* MakeListWith(const std::function<void(VromiScrollList&)>& configure) {
        GameObject* object = GameObject::Create("List");
        // Adding the component to an inactive object holds back its wake-up until SetActive(true),
        // so the list reads the configured fields then. Set after MakeList, fields that are read
        // on waking would come too late.
        object->SetActive(false);
        auto* list = object->AddComponent<VromiScrollList>();
        list->set_Size({200, 100});
        configure(*list);
        object->SetActive(true);
        return list;
    }
    // A list of `count` rows 40 high, 50 apart downwards, keyed by their number.
    VromiScrollList* MakeRows(int count) {
        VromiScrollList* list = MakeList();
        list->set_Pooling(true);
        GameObject* prefab = GameObject::Create("RowPrefab");
        prefab->SetActive(false);
        list->RegisterPrefab(typeid(int), prefab);
        for (int i = 0; i < count; ++i) {
            // Added without an object: its data is an int, so the list takes an object from the
            // pool registered for that type once the row comes into view.
            VromiScrollList::Item* item = list->AddItem(nullptr, 0, std::any(i), false, Vector2(0.0f, -50.0f * i));
            item->cellSize = Vector2(200, 40);
        }
        // The cell sizes are set after the items are added, so the refresh is needed for culling
        // to use them.
        list->Refresh();
        return list;
    }
    static int CountWithObjects(VromiScrollList& list) {
        int shown = 0;
        for (const auto& item : list.get_Catalog().get_Items()) shown += item->get_Object() != nullptr ? 1 : 0;
        return shown;
    }
};

TEST_F(VromiScrollListTest, ItemAttachedHandlersAreAddedAndRemovedAgain) {
    VromiScrollList* list = MakeList();
    list->set_Pooling(true);
    GameObject* prefab = GameObject::Create("RowPrefab");
    prefab->SetActive(false);
    list->RegisterPrefab(typeid(int), prefab);
    std::vector<int> kept;
    std::vector<int> removed;
    (void)list->add_ItemAttached([&kept](VromiScrollList::Item& item) { kept.push_back(std::any_cast<int>(item.data)); });
    const auto id =
        list->add_ItemAttached([&removed](VromiScrollList::Item& item) { removed.push_back(std::any_cast<int>(item.data)); });
    list->AddItem(nullptr, 0, std::any(0), false, Vector2(0.0f, 0.0f))->cellSize = Vector2(200, 40);
    list->Refresh();
    // The id removes the handler once; a second try finds nothing and says so.
    EXPECT_TRUE(list->remove_ItemAttached(id));
    EXPECT_FALSE(list->remove_ItemAttached(id));
    list->AddItem(nullptr, 0, std::any(1), false, Vector2(0.0f, -50.0f))->cellSize = Vector2(200, 40);
    list->Refresh();
    // Each number appears once: the second refresh attaches row 1 but does not report row 0 again,
    // as it still holds its object. The removed handler saw only the row attached before its
    // removal.
    EXPECT_EQ(kept, (std::vector<int>{0, 1}));
    EXPECT_EQ(removed, (std::vector<int>{0}));
}

TEST_F(VromiScrollListTest, PooledItemsAreReusedWhileScrollingAHundredEntries) {
    VromiScrollList* list = MakeRows(100);
    // Rows 0 (centre 0) and 1 (centre -50, reaching -30) lie within the 100 high view; row 2 starts at -80... also.
    const int firstShown = CountWithObjects(*list);
    // The view reaches from -50 to 50. Row 1 spans -70 to -30 and overlaps it, while row 2 spans
    // -120 to -80 and lies wholly outside, which leaves two.
    EXPECT_EQ(firstShown, 2);
    std::set<GameObject*> objects;
    for (int step = 0; step <= 100 * 10; ++step) {
        // Scrolling culls at once, without a frame in between, so the checks below can follow
        // directly. Steps of 5 run to 5000, past the last row at -4950.
        list->SetScrollPosition(Vector2(0.0f, 5.0f * step));
        for (const auto& item : list->get_Catalog().get_Items()) {
            if (item->get_Culled() == 0) {
                ASSERT_NE(item->get_Object(), nullptr);
                objects.insert(item->get_Object());
            } else {
                ASSERT_EQ(item->get_Object(), nullptr);
            }
        }
        // A row shows while its centre is within 50 + 20 = 70 of the view's centre. That band is
        // 140 high, and with rows 50 apart it holds at most three.
        ASSERT_LE(CountWithObjects(*list), 3);
    }
    EXPECT_LE(list->cloneCounter, 4);  // the pool warms once and is reused after
    // Every clone was shown at some point and no object came from elsewhere, so the hundred rows
    // shared these few.
    EXPECT_EQ(static_cast<int>(objects.size()), list->cloneCounter);
    EXPECT_GE(list->GetPoolSize(typeid(int)), 1);
    // Back at the top the first rows show again, on pooled objects.
    const int clones = list->cloneCounter;
    // Going back must not clone again: row 0 gave its object up long ago and now gets one from the
    // pool.
    list->SetScrollPosition(Vector2(0.0f, 0.0f));
    EXPECT_NE(list->GetItem(0)->get_Object(), nullptr);
    EXPECT_EQ(list->cloneCounter, clones);
}

// A touch a widget does not consume is answered as such (1), so the router hands it on
// to the next target at once; a list that takes touches consumes them (3).
TEST_F(VromiScrollListTest, WidgetsThatDoNotConsumeATouchAnswerItGoesOn) {
    const auto press = [](game::VromiWidget& widget) {
        game::InputTrackingRecord record(game::InputEvent(game::InputEventKind::Down, 0, 0, 0),
                                         {game::InputTarget(widget.get_gameObject(), nullptr)});
        // The response starts as a value that none of the cases expects, so the widget has to
        // write its own answer.
        game::InputResponse response = game::InputResponse::Passed;
        widget.HandleInput(record, response);
        return response;
    };
    auto* sprite = GameObject::Create("Sprite")->AddComponent<game::VromiSprite>();
    EXPECT_EQ(press(*sprite), game::InputResponse::Progressed) << "a plain widget";
    struct Case {
        const char* name;
        bool active;
        int selectionMode;
        game::InputResponse expected;
    };
    for (const Case& c : {Case{"a list that takes touches", true, 1, game::InputResponse::Handled},
                          Case{"a list in selection mode 2", true, 2, game::InputResponse::Progressed},
                          Case{"an inactive list", false, 1, game::InputResponse::Progressed}}) {
        VromiScrollList* list = MakeList();
        list->selectionMode = c.selectionMode;
        list->set_Active(c.active);
        EXPECT_EQ(press(*list), c.expected) << c.name;
    }
}

TEST_F(VromiScrollListTest, AnItemTouchingTheViewEdgeStaysVisible) {
    VromiScrollList* list = MakeList();
    // The cell is 40 high around its centre at 70, so its lower edge is at 70 - 20 = 50, exactly
    // on the view's edge. Touching counts as visible; 0.1 higher does not.
    VromiScrollList::Item* edge = list->AddItem(GameObject::Create("Edge"), Vector2(0.0f, 70.0f));
    edge->cellSize = Vector2(10, 40);  // its bottom at 50: the view's top edge
    VromiScrollList::Item* past = list->AddItem(GameObject::Create("Past"), Vector2(0.0f, 70.1f));
    past->cellSize = Vector2(10, 40);
    list->Refresh();
    EXPECT_EQ(edge->get_Culled(), 0);
    EXPECT_EQ(past->get_Culled(), 1);
}

TEST_F(VromiScrollListTest, AFlingIsDampedAndComesToRestOnTheNearestItem) {
    VromiScrollList* list = MakeList();
    // Ten rows of 100 fill the content, which leaves the fling room to run in a view 100 high.
    list->set_ContentHeight(1000.0f);
    list->snapToItem = true;
    for (int i = 0; i < 10; ++i) list->AddItem(GameObject::Create("Row"), Vector2(0.0f, -100.0f * i))->cellSize =
        Vector2(200, 100);
    Step();
    // Velocity is in units per frame: 30 moves the list by 30 in the first frame, then by 30 x 0.9
    // = 27 in the second.
    list->get_Scroller()->velocity = Vector2(0.0f, 30.0f);
    std::vector<float> positions;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        positions.push_back(list->get_ScrollPosition().y);
    }
    EXPECT_NEAR(positions[0], 30.0f, 1e-3f);
    EXPECT_NEAR(positions[1] - positions[0], 27.0f, 1e-3f);  // damped by the friction of 0.9
    EXPECT_FALSE(list->IsScrolling());
    // 30 / (1 - 0.9) at most, then the snap to the row nearest the view's centre.
    const float rest = list->get_ScrollPosition().y;
    // Rows are 100 apart, so any rest on a row is a multiple of 100. The check for more than 0
    // rules out a snap back to where the fling began.
    EXPECT_FLOAT_EQ(std::fmod(rest, 100.0f), 0.0f);
    EXPECT_GT(rest, 0.0f);
    EXPECT_LE(rest, 300.0f);
}

TEST_F(VromiScrollListTest, SelectionIsPublishedToTheCacheAndAsAnAction) {
    VromiScrollList* list = MakeList();
    auto* recorder = list->get_gameObject()->AddComponent<ActionRecorder>();
    list->selectAction = "RowChosen";
    list->selectedDataKey = "list.row";
    list->selectedIndexKey = "list.index";
    list->AddItem(GameObject::Create("A"), 0, std::any(std::string("alpha")), Vector2(0, 0));
    list->AddItem(GameObject::Create("B"), 0, std::any(std::string("beta")), Vector2(0, -40));
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    // Gives null when nothing is stored under the key, which is how a cleared selection shows.
    const auto stored = [&](const std::string& key) { return cache->GetValue(key); };

    // One selection shows up in three places: the index and the item's data under their keys, and
    // an action carrying the same data.
    list->SelectItem(1, true);
    ASSERT_NE(stored("list.index"), nullptr);
    EXPECT_EQ(std::any_cast<int>(*stored("list.index")), 1);
    EXPECT_EQ(std::any_cast<std::string>(*stored("list.row")), "beta");
    ASSERT_EQ(recorder->actions, std::vector<std::string>{"RowChosen"});
    EXPECT_EQ(std::any_cast<std::string>(recorder->data[0]), "beta");

    list->SelectItem(-1, true);  // a release over no item keeps the selection by default
    EXPECT_EQ(std::any_cast<int>(*stored("list.index")), 1);
    EXPECT_EQ(recorder->actions.size(), 1u);
    // In mode 0 a selection of nothing is a change like any other: the index becomes -1, the
    // stored data goes away and a second action is sent.
    list->selectionMode = 0;
    list->SelectItem(-1, true);
    EXPECT_EQ(std::any_cast<int>(*stored("list.index")), -1);
    EXPECT_EQ(stored("list.row"), nullptr);
    EXPECT_EQ(recorder->actions.size(), 2u);
}

TEST_F(VromiScrollListTest, SelectingFromDataSelectsTheStoredRecordFirst) {
    VromiScrollList* list = MakeList();
    auto* recorder = list->get_gameObject()->AddComponent<ActionRecorder>();
    list->selectAction = "RowChosen";
    list->selectedDataKey = "list.row";
    list->selectedIndexKey = "list.index";
    // The record is held by shared pointer, so the list's item and the cache entry refer to the
    // same object. std::any has no comparison of its own, so the check below compares the pointers
    // inside.
    const std::any second = std::shared_ptr<void>(std::make_shared<int>(2));
    list->AddItem(GameObject::Create("A"), 0, std::any(std::shared_ptr<void>(std::make_shared<int>(1))), Vector2(0, 0));
    list->AddItem(GameObject::Create("B"), 0, second, Vector2(0, -40));
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    cache->SetValue("list.row", std::make_shared<const std::any>(second));
    // Two selections follow from one call: first the item whose data matches the cached record,
    // here index 1, then the index passed in. The second one decides what the cache holds at the
    // end.
    list->SelectFromData(0);
    ASSERT_EQ(recorder->data.size(), 2u);  // the stored record, then the given index
    EXPECT_EQ(std::any_cast<std::shared_ptr<void>>(recorder->data[0]).get(),
              std::any_cast<std::shared_ptr<void>>(second).get());
    EXPECT_EQ(std::any_cast<int>(*cache->GetValue("list.index")), 0);
}

TEST_F(VromiScrollListTest, TheDeadZoneDropsSmallDragStepsOfItsList) {
    VromiScrollList* list = MakeList();
    auto* zone = list->get_gameObject()->AddComponent<game::VromiScrollDeadZone>();
    // The zone finds the list on its own object and adds its filter to it once a frame has run;
    // until then there is nothing in dragFilter to call.
    Step();
    ASSERT_EQ(zone->scrollList.get(), list);
    ASSERT_EQ(list->dragFilter.size(), 1u);
    struct Case {
        int phase;
        Vector2 delta, result;
    };
    // Only steps of phase 2 that are shorter than 5 are dropped, and they are dropped whole, not
    // shortened: 4.9 becomes 0, while 3 by 4 has a length of exactly 5 and passes unchanged.
    const Case cases[] = {
        {2, {4.9f, 0.0f}, {0.0f, 0.0f}},
        {2, {3.0f, 4.0f}, {3.0f, 4.0f}},  // length 5: kept
        {2, {0.0f, -5.5f}, {0.0f, -5.5f}},
        {1, {1.0f, 1.0f}, {1.0f, 1.0f}},  // other phases pass
        {3, {0.5f, 0.0f}, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector2 delta = c.delta;
        list->dragFilter[0](c.phase, delta);
        EXPECT_EQ(delta, c.result) << c.phase << " " << c.delta.x << "," << c.delta.y;
    }

    auto* lonely = GameObject::Create("NoList")->AddComponent<game::VromiScrollDeadZone>();
    Step();
    // Without a list on its object the zone stays idle and its reference stays null.
    EXPECT_EQ(lonely->scrollList.get(), nullptr);
}

TEST_F(VromiScrollListTest, ClearingDestroysOrPoolsAndAddItemsNeedsMatchingArrays) {
    VromiScrollList* list = MakeList();
    int cleared = 0;
    list->onCleared = [&] { ++cleared; };
    // Two objects with one position do not match, so nothing is added, not even the first pair.
    list->AddItems({GameObject::Create("A"), GameObject::Create("B")}, {Vector2(0, 0)});
    EXPECT_EQ(list->GetItemCount(), 0);
    // The reference turns null once the object is destroyed, where a plain pointer would be left
    // dangling and could not be checked.
    engine::Ref<GameObject> a = GameObject::Create("A");
    list->AddItems({a.get()}, {Vector2(0, 0)});
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(a->get_transform()->get_parent(), list->get_Container()->get_transform());
    list->Clear();
    // The check waits for a frame, as destruction need not take effect within Clear itself.
    Step();
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(cleared, 1);
}

TEST_F(VromiScrollListTest, OnlyItemsWhoseKeyTypeHasAPrefabUseThePools) {
    struct Case {
        const char* name;
        bool registerPrefab;
        bool pooled;  // the hidden item's object went back to the pool
    };
    const Case cases[] = {{"WithPrefab", true, true}, {"WithoutPrefab", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiScrollList* list = MakeList();
        list->set_Pooling(true);
        if (c.registerPrefab) list->RegisterPrefab(typeid(int), GameObject::Create("Prefab"));
        GameObject* row = GameObject::Create("Row");
        // The row lies at -500, far below the view's edge at -50, so the refresh culls it in both
        // cases. What differs is whether its object can go into a pool.
        VromiScrollList::Item* item = list->AddItem(row, 0, std::any(7), false, Vector2(0.0f, -500.0f));
        item->cellSize = Vector2(200, 40);
        list->Refresh();
        EXPECT_EQ(item->get_Culled(), 1);
        // With a prefab the item gives up its object, which goes to the pool and is switched off.
        // Without one the item is marked as culled but keeps its object, and that object stays
        // active.
        EXPECT_EQ(item->get_Object() == nullptr, c.pooled);
        EXPECT_EQ(list->GetPoolSize(typeid(int)), c.pooled ? 1 : 0);
        EXPECT_EQ(row->get_activeSelf(), !c.pooled);
        // Destroying the list at once keeps one case from running on into the next.
        engine::Object::DestroyImmediate(list->get_gameObject());
    }
}

TEST_F(VromiScrollListTest, TheItemsFlagGivesEveryAddedObjectARenderQueueApplier) {
    for (const bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        // The flag is set before the list wakes, because it is passed on to the catalog, which
        // then adds the component to each object it takes in.
        VromiScrollList* list = MakeListWith([flag](VromiScrollList& l) { l.itemsFlag = flag; });
        Step();
        EXPECT_EQ(list->get_Catalog().get_FixedRenderQueue(), flag);
        GameObject* row = GameObject::Create("Row");
        list->AddItem(row, Vector2(0, 0));
        EXPECT_EQ(row->GetComponent<game::VromiRenderQueueApplier>() != nullptr, flag);
        engine::Object::DestroyImmediate(list->get_gameObject());
    }
}

TEST_F(VromiScrollListTest, RefreshingAnItemSelectsItsButtonsUnlessTheListPassesTouchesOn) {
    struct Case {
        const char* name;
        int passThrough;
        int refreshed;
        std::vector<bool> selected;
    };
    const Case cases[] = {
        {"Second", 0, 1, {false, true}},
        {"OutOfRange", 0, 5, {false, false}},
        {"PassThrough", 1, 1, {true, false}},  // the earlier selection stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiScrollList* list = MakeList();
        std::vector<game::VromiButton*> buttons;
        for (int i = 0; i < 2; ++i) {
            GameObject* row = GameObject::Create("Row");
            GameObject* button = GameObject::Create("Button");
            // The button is a child of the row, so the list has to look below the item's object to
            // find it.
            button->get_transform()->SetParent(row->get_transform(), false);
            buttons.push_back(button->AddComponent<game::VromiButton>());
            list->AddItem(row, Vector2(0.0f, -40.0f * i))->cellSize = Vector2(200, 40);
        }
        list->RefreshItem(0);
        ASSERT_TRUE(buttons[0]->get_Selected());
        // Set after the first RefreshItem, which must still select button 0, so the pass-through
        // case has an earlier selection to keep.
        list->passThrough = c.passThrough;
        list->SetScrollPosition(Vector2(0.0f, 30.0f));
        // Moves the container by hand to a place that does not agree with the scroll position of
        // 30, so the check after the refresh can tell whether the layout was really applied again.
        list->get_Container()->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        // An index with no item, such as 5 in a list of two, still clears the selection of the
        // other buttons; in pass-through mode no button is touched.
        list->RefreshItem(c.refreshed);
        for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->get_Selected(), c.selected[i]) << i;
        // Either way the layout is applied again: the container is put back at the scroll position.
        EXPECT_EQ(list->get_Container()->get_transform()->get_localPosition().y, 30.0f);
        engine::Object::DestroyImmediate(list->get_gameObject());
    }
}

TEST_F(VromiScrollListTest, OnlyAScrollerMadeFixedIsLeftUnstepped) {
    struct Case {
        const char* name;
        int modeAtStart;
        int modeLater;
        bool moves;
    };
    const Case cases[] = {
        {"FreeThenFixedField", 0, 3, true},
        {"FixedThenFreeField", 3, 0, false},
        {"Vertical", 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VromiScrollList* list = MakeListWith([&c](VromiScrollList& l) {
            l.set_ContentHeight(1000.0f);
            l.scrollerMode = c.modeAtStart;
        });
        Step();
        ASSERT_NE(list->get_Scroller(), nullptr);
        // Changed after the scroller exists, and this must make no difference: the mode is taken
        // when the scroller is made. Mode 3 at the start keeps it still even when the field says 0
        // later, and the reverse keeps it moving.
        list->scrollerMode = c.modeLater;
        list->get_Scroller()->velocity = Vector2(0.0f, 20.0f);
        Step();
        EXPECT_EQ(list->get_ScrollPosition().y > 0.0f, c.moves) << list->get_ScrollPosition().y;
        engine::Object::DestroyImmediate(list->get_gameObject());
    }
}

class VromiScrollListTouchTest : public InputFixture {
protected:
    // A list with one row whose button widget takes the touch; the release selects it unless the list scrolled.
    VromiScrollList* MakeList(bool deadZone) {
        GameObject* object = GameObject::Create("List");
        auto* list = object->AddComponent<VromiScrollList>();
        list->set_Size({200, 100});
        // The two kinds of list publish under different keys, so one test can read both results
        // from the shared cache.
        list->selectedIndexKey = deadZone ? "zone.index" : "plain.index";
        if (deadZone) object->AddComponent<game::VromiScrollDeadZone>();
        GameObject* row = GameObject::Create("Row");
        // Replaced by each call, so touches meant for an earlier list must be sent before the next
        // one is made.
        button = GameObject::Create("Button");
        button->get_transform()->SetParent(row->get_transform(), false);
        button->AddComponent<game::VromiWidget>();
        list->AddItem(row, Vector2(0, 0))->cellSize = Vector2(200, 40);
        Step();
        return list;
    }
    // A press on the button, finger steps of 1 to 4 units, and a release.
    void Jitter(VromiScrollList& list) {
        game::InputTrackingRecord press(game::InputEvent(game::InputEventKind::Down, 0, 0, 0),
                                        {game::InputTarget(button, nullptr)});
        game::InputResponse response = game::InputResponse::Unhandled;
        // The press goes to the list directly, as if the router had delivered it. The moves and
        // the release then reach it through the manager's filter, since the list has taken the
        // touch.
        list.HandleInput(press, response);
        EXPECT_EQ(response, game::InputResponse::Handled);
        // Each step is 1 unit from the last one. The dead zone judges single steps, not the way
        // covered since the press, so all four are dropped.
        for (float y : {1.0f, 2.0f, 3.0f, 4.0f})
            (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Moved, 0, 0, y));
        (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Up, 0, 0, 4));
    }
    GameObject* button = nullptr;
};

TEST_F(VromiScrollListTouchTest, ADragThatBeginsHoldsTheInputFocusUntilItsRelease) {
    VromiScrollList* list = MakeList(false);
    game::InputTrackingRecord press(game::InputEvent(game::InputEventKind::Down, 0, 0, 0),
                                    {game::InputTarget(button, nullptr)});
    game::InputResponse response = game::InputResponse::Unhandled;
    list->HandleInput(press, response);
    // A tap must leave the focus alone; it is taken when the drag begins to scroll.
    EXPECT_EQ(Crawler().get_focus().get_Target(), nullptr) << "a press alone takes no focus";
    for (float y : {10.0f, 20.0f, 30.0f})
        (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Moved, 0, 0, y));
    ASSERT_TRUE(list->IsScrolling());
    EXPECT_EQ(Crawler().get_focus().get_Target(), list->get_gameObject());
    (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Up, 0, 0, 30));
    EXPECT_EQ(Crawler().get_focus().get_Target(), nullptr);

    // A list destroyed in the middle of a drag gives the focus back too.
    list->HandleInput(press, response);
    for (float y : {10.0f, 20.0f, 30.0f})
        (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Moved, 0, 0, y));
    ASSERT_EQ(Crawler().get_focus().get_Target(), list->get_gameObject());
    // The finger is still down here, so no release will come to clear the focus; the list has to
    // give it back as it is destroyed.
    engine::Object::DestroyImmediate(list->get_gameObject());
    EXPECT_EQ(Crawler().get_focus().get_Target(), nullptr);
}

TEST_F(VromiScrollListTouchTest, TheDeadZoneKeepsAJitteringTapASelection) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    VromiScrollList* plain = MakeList(false);
    Jitter(*plain);
    // Nothing is stored because a touch that scrolled the list does not select on release, even
    // though the finger moved only 4 units.
    EXPECT_EQ(cache->GetValue("plain.index"), nullptr);  // the finger moved the list: no selection
    EXPECT_TRUE(plain->IsScrolling());

    VromiScrollList* zoned = MakeList(true);
    Jitter(*zoned);
    ASSERT_NE(cache->GetValue("zone.index"), nullptr);
    // With the steps dropped the list never counts as scrolling, so the release selects row 0.
    EXPECT_EQ(std::any_cast<int>(*cache->GetValue("zone.index")), 0);
    EXPECT_FALSE(zoned->IsScrolling());
}

TEST_F(VromiScrollListTouchTest, PassThroughForwardsTheTouchToTheTouchedItemOnTheListsBehalf) {
    using game::InputEventKind::Down;
    using game::InputEventKind::Moved;
    using game::InputEventKind::Release;
    using game::InputEventKind::Up;
    struct Case {
        const char* name;
        int passThrough;
        std::vector<float> moves;  // finger y positions between the press and the release
        std::vector<int> expected;  // kinds the touched row receives
        bool flung = false;         // the list is still moving when the finger lands
    };
    // In the drag case the 0.2 step is still passed on to the row. The step to 10 starts a scroll,
    // so the row gets a Release in place of that move, and neither the later move nor the final Up
    // reaches it.
    const std::vector<Case> cases = {
        {"Tap", 1, {}, {Down, Up}},
        {"SmallStepThenDrag", 1, {0.2f, 10.0f, 20.0f}, {Down, Moved, Release}},
        {"Off", 0, {0.2f}, {}},
        {"TapStoppingAFling", 1, {}, {Down, Up}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = GameObject::Create(std::string("List") + c.name);
        auto* list = object->AddComponent<VromiScrollList>();
        list->set_Size({200, 100});
        list->passThrough = c.passThrough;
        // A filter on the list that would block anything it is asked about: forwarded events skip it.
        object->AddComponent<InputFilterProbe>()->answer = game::InputResponse::Blocked;
        GameObject* row = MakeTarget(std::string("Row") + c.name);
        list->AddItem(row, Vector2(0, 0))->cellSize = Vector2(200, 40);
        Step();
        // Clears what was logged during set-up, so the log holds this touch alone.
        InputProbeLog::Clear();
        if (c.flung) {
            list->set_ContentHeight(1000.0f);
            list->get_Scroller()->velocity = Vector2(0.0f, 20.0f);
            // One frame moves the list by 20 units, so the row, 40 high at the centre, is still in
            // view when the finger lands.
            Step();
            ASSERT_TRUE(list->IsScrolling());
        }

        // Touch id 3 and x 5 are unusual on purpose: seeing them again on the row shows that
        // forwarded events keep the finger and the position of the original.
        game::InputTrackingRecord press(game::InputEvent(Down, 3, 5, 0),
                                        {game::InputTarget(row, nullptr), game::InputTarget(object, nullptr)});
        game::InputResponse response = game::InputResponse::Unhandled;
        // The list handles the press before it is dispatched to the children, so it has already
        // claimed the touch and stopped a fling by the time the row hears of it.
        list->HandleInput(press, response);
        Crawler().DispatchChildren(press);
        for (float y : c.moves) (void)Manager().FilterEvent(game::InputEvent(Moved, 3, 5, y));
        (void)Manager().FilterEvent(game::InputEvent(Up, 3, 5, c.moves.empty() ? 0.0f : c.moves.back()));

        const std::vector<game::InputEvent> got = InputProbeLog::EventsOf(row->get_name());
        std::vector<int> kinds;
        for (const game::InputEvent& event : got) {
            kinds.push_back(event.get_Kind());
            EXPECT_EQ(event.get_Id(), 3);
            EXPECT_EQ(event.get_Position().x, 5.0f);
        }
        EXPECT_EQ(kinds, c.expected);
        if (c.flung) {
            EXPECT_FALSE(list->IsScrolling()) << "the press stopped the fling";
        }
        // Had the forwarded events asked the list's filter, its Blocked answer would have kept
        // them from the row and left an entry under the list's name.
        for (const InputProbeLog::Entry& entry : InputProbeLog::Entries())
            EXPECT_NE(entry.object, object->get_name()) << "the list's own filter was asked about " << entry.what;
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(VromiScrollListTouchTest, AnExclusiveObjectTakesOnlyItsOwnPressesAndNeverScrolls) {
    VromiPersistentDataCache* cache = VromiPersistentDataCache::get_Instance();
    VromiScrollList* list = MakeList(false);
    list->set_ExclusiveObject(button);
    GameObject* other = GameObject::Create("Other");
    other->get_transform()->SetParent(list->get_transform(), false);

    // A press beside the exclusive object is ignored, but still answered as consumed.
    game::InputTrackingRecord beside(game::InputEvent(game::InputEventKind::Down, 0, 0, 0),
                                     {game::InputTarget(other, nullptr)});
    game::InputResponse response = game::InputResponse::Unhandled;
    // The answer is Handled although nothing starts, so the router does not offer the touch to a
    // target behind the list.
    list->HandleInput(beside, response);
    EXPECT_EQ(response, game::InputResponse::Handled);
    EXPECT_FALSE(list->dragging);

    // A press on it holds the list, the finger's moves do not scroll it, and the release selects.
    game::InputTrackingRecord press(game::InputEvent(game::InputEventKind::Down, 0, 0, 0),
                                    {game::InputTarget(button, nullptr)});
    list->HandleInput(press, response);
    EXPECT_TRUE(list->dragging);
    // The same moves scroll a list without an exclusive object and give it the focus; here they do
    // neither, which leaves the release free to select even 30 units away from the press.
    for (float y : {10.0f, 20.0f, 30.0f})
        (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Moved, 0, 0, y));
    EXPECT_FALSE(list->IsScrolling());
    EXPECT_EQ(Crawler().get_focus().get_Target(), nullptr);
    (void)Manager().FilterEvent(game::InputEvent(game::InputEventKind::Up, 0, 0, 30));
    EXPECT_FALSE(list->dragging);
    ASSERT_NE(cache->GetValue("plain.index"), nullptr);
    EXPECT_EQ(std::any_cast<int>(*cache->GetValue("plain.index")), 0);
}

}  // namespace

namespace {

// Repeated unnamed namespaces in one source file are the same namespace, so the fixture declared
// above can be used here.
TEST_F(VromiScrollListTest, ItsInputFilterClaimsTouchesOnTheListOrTakenByIt) {
    VromiScrollList* list = MakeList();
    // The router asks the filter it finds on the list's object.
    ASSERT_EQ(list->get_gameObject()->GetComponent<game::IInputFilter>(), list);
    GameObject* row = GameObject::Create("Row");
    (void)list->AddItem(row, Vector2(0.0f, 0.0f));
    const struct {
        const char* name;
        GameObject* hit;
        bool taken;
        int disabled;
        game::InputResponse expected;
    } cases[] = {
        {"the list itself", list->get_gameObject(), false, 0, game::InputResponse::Handled},
        {"a row of a touch the list took", row, true, 0, game::InputResponse::Handled},
        {"a row of a touch the list did not take", row, false, 0, game::InputResponse::Unhandled},
        {"the list with its filter off", list->get_gameObject(), true, 1, game::InputResponse::Unhandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->get_InputFilter().disabled = c.disabled;
        game::InputTrackingRecord record(game::InputEvent(2, 0, 100, 100), {});
        // Marks the touch as taken by the list, which is what lets the filter claim a hit on a
        // row. A hit on the list itself needs no such mark.
        if (c.taken) record.get_HandledBy().emplace_back(list->get_gameObject());
        // Starts as Passed, which no case expects, so the filter has to write both its claims and
        // its refusals.
        game::InputResponse response = game::InputResponse::Passed;
        list->FilterInput(record, c.hit, response);
        // The switched-off filter refuses a touch that is on the list and also taken by it, so
        // being disabled outweighs both reasons to claim.
        EXPECT_EQ(response, c.expected);
    }
}

}  // namespace
