/*
 * Drives a scrolling list through engine frames and checks its layout, snapping, paging,
 * selection, input, wrapping and anchoring against numbers that can be worked out by hand.
 * MakeList copies the fixture's indicator, anchor and content settings into the list it builds, so
 * a test sets those before the call. The test pager's items are nothing but lengths, and it
 * records the snap actions that ran. Scroll positions count from the content's start, while taps
 * and local positions count from the view's centre. A second fixture swaps in the shipped assets
 * to check real screens.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "ListCameraScope.h"
#include "common/EngineFixture.h"
#include "common/ProjectPaths.h"
#include "core/InputEvent.h"
#include "core/InputTrackingRecord.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "screens/AgentRedrawBouncyList.h"
#include "screens/BankListItem.h"
#include "screens/BountyListItem.h"
#include "screens/BouncyScrollList.h"
#include "screens/PageIndicator.h"
#include "engine/Resources.h"
#include "screens/CurrencyDisplay.h"
#include "screens/CurrencyListItem.h"
#include "screens/ListPager.h"
#include "screens/ProductDataListItem.h"
#include "screens/RegionNavigationItem.h"
#include "screens/VideoAdListItem.h"
#include "vromi/VromiRenderQueueApplier.h"

using game::BouncyScrollList;

namespace {

// Items of given lengths, each shown by a prefab of that width; even items selectable.
class LengthPager : public game::ListPager {
public:
    // Item i is lengths[i] units long. The count, the item data and the choice of prefab all come
    // from this vector, so a test changes the items by assigning it and calling Rebuild.
    std::vector<float> lengths;
    // One inactive prefab per distinct length, filled by MakeList. A length assigned later needs
    // its prefab here already, or GetItemPrefab returns null for it.
    std::vector<engine::GameObject*> prefabs;
    // Indexes in the order the actions ran, not the order in which the list asked for them.
    std::vector<int> snapActions;

    // Finds the prefab by its width. The exact float comparison holds because MakeList sizes each
    // prefab from the same float it stores in lengths.
    engine::GameObject* GetItemPrefab(int item) override {
        for (engine::GameObject* prefab : prefabs)
            if (prefab->GetComponent<game::VromiWidget>()->get_Size().x == lengths[static_cast<std::size_t>(item)])
                return prefab;
        return nullptr;
    }
    // Nothing derived from lengths is cached, so there is nothing to bring up to date.
    void Refresh(const std::any&) override {}
    [[nodiscard]] int get_Count() const override { return static_cast<int>(lengths.size()); }
    [[nodiscard]] std::any GetItem(int item) const override { return lengths[static_cast<std::size_t>(item)]; }
    [[nodiscard]] bool IsSelectable(int item) const override { return item % 2 == 0; }
    // The index is captured by value and noted only when the action is run. The pager is captured
    // as a pointer, so it must outlive the actions it hands out.
    SnapAction GetSnapAction(int index) override {
        return [this, index] { snapActions.push_back(index); };
    }
};

// The initialiser is there for its call: it registers the type during static initialisation,
// before a test builds its first list.
const bool registered = [] {
    engine::TypeRegistry::Register<LengthPager, game::ListPager>("Tests.LengthPager");
    return true;
}();

struct ListSetup {
    std::vector<float> lengths;
    // The view's size along the scroll axis; MakeList fixes the height at 100.
    float width;
    // 0 scrolls freely, 1 snaps to items, 2 snaps to pages.
    int snapMode;
    // True puts the content's start at the view's start. False centres content shorter than the
    // view, so 350 units begin at -175.
    bool alignToStart;
    bool wrap;
};

// The defaults give the plain case: a view of 200, free scrolling, aligned to the start, no
// wrapping.
ListSetup ListOf(std::vector<float> lengths, float width = 200.0f, int snapMode = 0, bool alignToStart = true,
                bool wrap = false) {
    return {std::move(lengths), width, snapMode, alignToStart, wrap};
}

class BouncyScrollListTest : public EngineFixture {
protected:
    void SetUp() override {
        // The engine has to be running before a camera can be made in it.
        EngineFixture::SetUp();
        (void)MakeListCamera();
    }
    void TearDown() override {
        // The screen's state is reached through the class, not through an object of this test, so
        // it is reset here or it would carry over into the next test.
        engine::Screen::Reset();
        EngineFixture::TearDown();
    }

    // Builds a list with its pager and prefabs, lets it start and returns it. A second call leaves
    // the first list alive but points pager at the new list's pager.
    BouncyScrollList* MakeList(const ListSetup& setup) {
        engine::GameObject* object = engine::GameObject::Create("List");
        // The object stays inactive until every setting and the pager are in place, so the list
        // starts with them instead of with its defaults.
        object->SetActive(false);
        auto* list = object->AddComponent<BouncyScrollList>();
        list->set_Size({setup.width, 100.0f});
        list->snapMode = setup.snapMode;
        list->alignToStart = setup.alignToStart;
        list->wrap = setup.wrap;
        list->indicator = indicator;
        list->rightAnchor = static_cast<engine::Component*>(rightAnchor);
        list->addContentComponent = addContentComponent;
        pager = object->AddComponent<LengthPager>();
        pager->lengths = setup.lengths;
        // Equal lengths share a prefab: {100, 150, 100} makes two, named Item100 and Item150.
        for (float length : setup.lengths) {
            bool known = false;
            for (engine::GameObject* prefab : pager->prefabs)
                known = known || prefab->GetComponent<game::VromiWidget>()->get_Size().x == length;
            if (known) continue;
            engine::GameObject* prefab = engine::GameObject::Create("Item" + std::to_string(static_cast<int>(length)));
            prefab->SetActive(false);
            prefab->AddComponent<game::VromiWidget>()->set_Size({length, 80.0f});
            pager->prefabs.push_back(prefab);
        }
        object->SetActive(true);
        // Two frames let the list start and lay out its items before a test reads it.
        Step(2);
        return list;
    }

    // The snap positions along x, in the controller's order. A controller without snap points
    // gives an empty vector, the same as one with an empty set.
    [[nodiscard]] static std::vector<float> SnapXs(const BouncyScrollList& list) {
        std::vector<float> xs;
        if (const auto& points = list.get_Controller()->get_SnapPoints())
            for (const auto& point : *points) xs.push_back(point.position.x);
        return xs;
    }

    // Belongs to the list made last.
    LengthPager* pager = nullptr;
    // The next three are read by MakeList at the moment of the call and keep their values for
    // later lists of the same test. Null means no indicator or no anchor.
    game::ScrollListIndicator* indicator = nullptr;
    engine::Transform* rightAnchor = nullptr;
    bool addContentComponent = false;
};

// Remembers what the list last showed.
class IndicatorProbe : public game::ScrollListIndicator {
public:
    // The starting -1 values tell a call that reported 0 from no call at all.
    float start = -1.0f, end = -1.0f;
    int page = -1, pages = -1;
    void ShowRange(float s, float e) override { start = s, end = e; }
    void ShowPage(int p, int count) override { page = p, pages = count; }
};

}  // namespace

// An offset is the sum of the lengths before the item, so item 1 starts at 100 in all five cases.
// The total is 350, or 700 with the long item.
TEST_F(BouncyScrollListTest, ItemsLayOutWithTheirSnapPoints) {
    const struct {
        const char* name;
        ListSetup setup;
        // An item snap centres the item: item 1 spans 100 to 250, and its centre 175 less half the
        // view gives 75. A page snap is the start of the first item that did not fit whole: from 0
        // the view ends at 200 but item 1 at 250, so a page starts at 100; from there the view
        // ends at 300 but item 2 at 350, so the next starts at 250.
        std::vector<float> snaps;
        // With snap points the range runs from the first to the last of them. Without, the maximum
        // is the total less the view, 350 - 200 = 150, held at 0 when the content is shorter than
        // the view.
        float minimum, maximum, origin;
    } cases[] = {
        {"no snapping", ListOf({100, 150, 100}), {}, 0, 150, -100},
        {"item snapping", ListOf({100, 150, 100}, 200, 1), {-50, 75, 200}, -50, 200, -100},
        {"page snapping", ListOf({100, 150, 100}, 200, 2), {0, 100, 250}, 0, 250, -100},
        {"short content centred", ListOf({100, 150, 100}, 500, 0, false), {}, 0, 0, -175},
        {"an item longer than the view", ListOf({100, 500, 100}, 200, 2), {0, 100, 600}, 0, 600, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BouncyScrollList* list = MakeList(c.setup);
        ASSERT_NE(list->get_Controller(), nullptr);
        EXPECT_FLOAT_EQ(list->get_ItemOffsets()[1], 100.0f);
        EXPECT_FLOAT_EQ(list->get_TotalLength(), c.setup.lengths[0] + c.setup.lengths[1] + c.setup.lengths[2]);
        EXPECT_EQ(SnapXs(*list), c.snaps);
        EXPECT_FLOAT_EQ(list->GetAxisMinimum(), c.minimum);
        EXPECT_FLOAT_EQ(list->GetAxisMaximum(), c.maximum);
        EXPECT_FLOAT_EQ(list->get_ContentOrigin(), c.origin);
        // The step lets the destruction take effect, so the next case does not share the scene
        // with this list.
        engine::Object::Destroy(list->get_gameObject());
        Step();
    }
    // A small overhang makes no page of its own: 403 is 3 past two views and still counts 2, while
    // 405 is 5 past and counts 3.
    EXPECT_EQ(BouncyScrollList::PageCount(350, 200), 2);
    EXPECT_EQ(BouncyScrollList::PageCount(403, 200), 2);
    EXPECT_EQ(BouncyScrollList::PageCount(405, 200), 3);
}

// Snapping to the page already shown runs nothing, so the second 1 leaves no entry: four calls add
// three actions to the one from the start.
TEST_F(BouncyScrollListTest, PageSnapsRunThePageActions) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}, 200, 2));
    // The list settles on page 0 as it starts.
    for (int page : {2, 1, 1, 0}) list->SnapTo(page);
    EXPECT_EQ(pager->snapActions, (std::vector<int>{0, 2, 1, 0}));
}

// Items of length 0 never fill the view, so repeating them until it is full would not end. With a
// total of 0 there is also nothing to wrap by, and WrapValue hands its argument back.
TEST_F(BouncyScrollListTest, WrappingWithNothingToRepeatStillEndsItsFrame) {
    BouncyScrollList* list = MakeList(ListOf({0, 0, 0}, 200, 0, true, true));
    Step(3);
    EXPECT_FLOAT_EQ(list->get_TotalLength(), 0.0f);
    EXPECT_FLOAT_EQ(list->WrapValue(-35.0f), -35.0f);
}

TEST_F(BouncyScrollListTest, VisibleItemsGetViewsAndATapSelectsASelectableOne) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
    ASSERT_EQ(list->get_ActiveViews().size(), 2u);  // the third starts beyond the view
    EXPECT_TRUE(list->HasActiveView(0));
    EXPECT_TRUE(list->HasActiveView(1));
    std::vector<int> changes;
    auto connection = list->get_SelectionChanged().Connect([&](int index) { changes.push_back(index); });
    // Calls the controller's tap signal directly, past the input routing. The content's origin is
    // at -100, so item 0 covers -100 to 0 and item 1 covers 0 to 150.
    const auto& tap = list->get_Controller()->get_OnTap();
    tap({-50.0f, 0.0f});  // item 0, selectable
    tap({50.0f, 0.0f});   // item 1, not selectable
    EXPECT_EQ(list->get_SelectedIndex(), 0);
    EXPECT_EQ(changes, std::vector<int>{0});
}

// Going from 0 to 1 fills 0 and then 1; going from 1 to 2 fills only 1. Item 1 is odd, yet it is
// selected here: IsSelectable limits taps, not calls from code.
TEST_F(BouncyScrollListTest, ChangingTheSelectionRefillsTheOldAndTheNewViewOnlyWhenAsked) {
    const struct {
        bool refresh;
        std::vector<int> filled;  // the items filled again, in order
    } cases[] = {{true, {0, 1, 1}}, {false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refresh);
        BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
        list->refreshSelection = c.refresh;
        // Made before the connections, so this first change and its fills are not counted.
        list->SetSelectedIndex(0);
        std::vector<int> filled;
        std::vector<int> changes;
        auto fills = list->get_ItemFilled().Connect([&](engine::GameObject*, int item) { filled.push_back(item); });
        auto selections = list->get_SelectionChanged().Connect([&](int index) { changes.push_back(index); });
        list->SetSelectedIndex(1);
        list->SetSelectedIndex(1);  // unchanged: nothing
        list->SetSelectedIndex(2);  // the third has no view: only the old one is filled again
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(changes, (std::vector<int>{1, 2}));
        // Removed at once, without a frame in between, before the next case builds its list.
        engine::Object::DestroyImmediate(list->get_gameObject());
    }
}

// One list serves all three cases, so each sets acceptAllTouches anew. The check is only whether
// the touch is blocked, not which other response it gets.
TEST_F(BouncyScrollListTest, ASecondFingerIsBlockedUnlessAllTouchesAreAccepted) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
    const struct {
        int touch;
        bool acceptAll;
        bool blocked;
    } cases[] = {{1, false, true}, {0, false, false}, {1, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        list->acceptAllTouches = c.acceptAll;
        game::InputTrackingRecord record(game::InputEvent(2, c.touch, 667, 375), {});
        game::InputResponse response = game::InputResponse::Unhandled;
        list->HandleInput(record, response);
        EXPECT_EQ(response == game::InputResponse::Blocked, c.blocked);
    }
}

TEST_F(BouncyScrollListTest, TheIndicatorShowsTheVisibleRangeAndThePage) {
    auto* probe = engine::GameObject::Create("Dots")->AddComponent<IndicatorProbe>();
    indicator = probe;
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}, 200, 2));
    EXPECT_FLOAT_EQ(probe->start, 0.0f);
    // The fractions are of the scroll range plus one view, 250 + 200 = 450, and not of the
    // content's 350, because the last page starts at 250 and shows empty space behind item 2.
    EXPECT_NEAR(probe->end, 200.0f / 450.0f, 1e-5f);
    EXPECT_EQ(probe->page, 0);
    EXPECT_EQ(probe->pages, 3);
    list->SnapTo(2);
    // Ninety frames give the movement time to end. The view then covers 250 to 450, so the range
    // ends at exactly 1.
    Step(90);
    EXPECT_EQ(probe->page, 2);
    EXPECT_FLOAT_EQ(probe->end, 1.0f);

    // An empty list still reports to its indicator, as page 0 of 0.
    auto* empty = engine::GameObject::Create("EmptyDots")->AddComponent<IndicatorProbe>();
    indicator = empty;
    (void)MakeList(ListOf({}, 200, 2));
    EXPECT_EQ(empty->page, 0);
    EXPECT_EQ(empty->pages, 0);
}

// The list screens' dots: one per page of the list, the page's dot lit, rebuilt
// when the list's page count changes.
TEST_F(BouncyScrollListTest, PageDotsFollowTheListsPages) {
    engine::GameObject* dotPrefab = engine::GameObject::Create("Dot");
    auto* dot = dotPrefab->AddComponent<game::PageDotElement>();
    // Both looks are children of the prefab, so they are cloned along with it and each dot
    // switches its own pair.
    for (auto* look : {&dot->data.onObject, &dot->data.offObject}) {
        engine::GameObject* child = engine::GameObject::Create("Look");
        child->get_transform()->SetParent(dotPrefab->get_transform(), false);
        *look = child;
    }
    engine::GameObject* dotsObject = engine::GameObject::Create("Dots");
    auto* row = dotsObject->AddComponent<game::PageIndicator>();
    row->dotPrefab = dotPrefab;
    auto* dots = dotsObject->AddComponent<game::PageDotsIndicator>();
    dots->dots = row;
    // One flag per dot, true where the lit look is on. It reads the row afresh at each call, and
    // an empty result means there are no dots.
    const auto lit = [row] {
        std::vector<bool> on;
        for (const auto& entry : row->dots) on.push_back(entry->data.onObject->get_activeSelf());
        return on;
    };
    indicator = dots;
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}, 200, 2));
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, false}));
    list->SnapTo(2);
    Step(90);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true}));

    // No two neighbours of the first case fit into 200 together, so its four items make four
    // pages. 100 and 100 fill the view exactly and stay on one. Only 100 and 150 are used, since
    // MakeList made prefabs for just these lengths.
    const struct {
        std::vector<float> lengths;
        std::vector<bool> lit;
    } rebuilt[] = {{{100, 150, 100, 150}, {true, false, false, false}}, {{100, 100}, {true}}, {{}, {}}};
    for (const auto& c : rebuilt) {
        pager->lengths = c.lengths;
        // The list stood on page 2 before the first rebuild, yet the first dot is expected lit: a
        // rebuild returns to page 0.
        list->Rebuild(std::any());
        Step(2);
        EXPECT_EQ(lit(), c.lit) << c.lengths.size() << " items";
        EXPECT_EQ(row->get_PageCount(), static_cast<int>(c.lit.size()));
    }
}

// The shipped assets in place of the empty data folder; what was loaded goes with the test.
class ShippedListScreenTest : public BouncyScrollListTest {
protected:
    void SetUp() override {
        BouncyScrollListTest::SetUp();
        // The engine goes before the data folder it was started on. The folder is reset separately
        // because a plain assignment would construct the new one before destroying the old.
        world.reset();
        dataFolder.reset();
        dataFolder = std::make_unique<TempDataFolder>(ShippedAssetsDir());
        // The camera from the base SetUp went with the old engine, so another is made in this one.
        world = std::make_unique<engine::Engine>();
        (void)MakeListCamera();
    }
    void TearDown() override {
        BouncyScrollListTest::TearDown();
        engine::Resources::UnloadAll();
    }
};

// The shipped list screens draw their lists' pages as dots.
TEST_F(ShippedListScreenTest, TheShippedListScreensShowPageDots) {
    for (const char* name : {"UI/LocationListScreen", "UI/StoreScreen"}) {
        auto* prefab = engine::Resources::Load<engine::GameObject>(name);
        ASSERT_NE(prefab, nullptr) << name;
        auto* screen = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        ASSERT_NE(screen, nullptr) << name;
        // True includes inactive children, so the list is found even if the screen keeps it
        // switched off.
        auto* list = screen->GetComponentInChildren<BouncyScrollList>(true);
        ASSERT_NE(list, nullptr) << name;
        auto* dots = dynamic_cast<game::PageDotsIndicator*>(list->indicator.get());
        ASSERT_NE(dots, nullptr) << name;
        ASSERT_NE(dots->dots.get(), nullptr) << name;
        // Called directly, so the check needs neither items nor frames: three dots, the middle one
        // lit.
        dots->ShowPage(1, 3);
        const auto& made = dots->dots->dots;
        ASSERT_EQ(made.size(), 3u) << name;
        for (std::size_t i = 0; i < made.size(); ++i) {
            ASSERT_NE(made[i].get(), nullptr) << name;
            EXPECT_TRUE(made[i]->get_gameObject()->get_activeInHierarchy()) << name;
            EXPECT_EQ(made[i]->data.onObject->get_activeSelf(), i == 1) << name << " dot " << i;
            // Exactly one of a dot's two looks may be on.
            EXPECT_NE(made[i]->data.onObject->get_activeSelf(), made[i]->data.offObject->get_activeSelf()) << name;
        }
        engine::Object::DestroyImmediate(screen);
    }
}

TEST_F(BouncyScrollListTest, ItemsComeIntoViewByTheLeastMoveAndAnchorsStretchTheList) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
    // Item 2 ends at 350, so the least move that shows all of it is 350 - 200 = 150. Going back,
    // item 0 needs its start at the view's start, which is 0.
    list->EnsureItemVisible(2, true);
    EXPECT_FLOAT_EQ(list->get_Controller()->get_Position().x, 150.0f);  // its end at the view's end
    list->EnsureItemVisible(0, true);
    EXPECT_FLOAT_EQ(list->get_Controller()->get_Position().x, 0.0f);

    // The left edge stays at -100 and the right edge moves to the anchor at 300, giving a width of
    // 400 and a centre at 100. The 350 of content then fits, so nothing is left to scroll.
    rightAnchor = engine::GameObject::Create("Edge")->get_transform();
    rightAnchor->set_position({300, 0, 0});
    BouncyScrollList* stretched = MakeList(ListOf({100, 150, 100}));
    EXPECT_FLOAT_EQ(stretched->get_Size().x, 400.0f);
    EXPECT_FLOAT_EQ(stretched->get_transform()->get_position().x, 100.0f);
    EXPECT_FLOAT_EQ(stretched->GetAxisMaximum(), 0.0f);
}

TEST_F(BouncyScrollListTest, TheInputFilterClaimsTouchesOnTheListOrTrackedByIt) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
    // The router finds the list's filter on the list's object.
    ASSERT_EQ(list->get_gameObject()->GetComponent<game::IInputFilter>(), list);
    engine::GameObject* item = list->get_ActiveViews().front()->gameObject.get();
    const struct {
        const char* name;
        engine::GameObject* hit;
        bool tracked;
        // Nonzero turns the filter off, and that wins even for a tracked touch on the list itself.
        int disabled;
        game::InputResponse expected;
    } cases[] = {
        {"the list itself", list->get_gameObject(), false, 0, game::InputResponse::Handled},
        {"an item while the list tracks the touch", item, true, 0, game::InputResponse::Handled},
        {"an item of an untracked touch", item, false, 0, game::InputResponse::Unhandled},
        {"the list with the filter off", list->get_gameObject(), true, 1, game::InputResponse::Unhandled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->get_InputFilter().disabled = c.disabled;
        game::InputTrackingRecord record(game::InputEvent(2, 0, 667, 375), {});
        if (c.tracked) record.get_HandledBy().emplace_back(list->get_gameObject());
        // Starts as Passed, which no case expects, so a filter that leaves the response alone
        // fails even where Unhandled is wanted.
        game::InputResponse response = game::InputResponse::Passed;
        list->FilterInput(record, c.hit, response);
        EXPECT_EQ(response, c.expected);
    }
}

TEST_F(BouncyScrollListTest, TheContentItMakesGetsTheContentComponentWhenAsked) {
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        addContentComponent = asked;
        BouncyScrollList* list = MakeList(ListOf({100, 150}));
        ASSERT_NE(list->get_Content(), nullptr);
        EXPECT_EQ(list->get_Content()->GetComponent<game::VromiRenderQueueApplier>() != nullptr, asked);
        Step(1);
        // The queue is read from an item's view, not from the content, so the component on the
        // content has to carry its queue down to the items.
        const auto* view = list->get_ActiveViews().front()->gameObject->GetComponent<game::VromiWidget>();
        EXPECT_EQ(view->get_RenderQueue() == game::VromiRenderQueueApplier::RenderQueue, asked);
    }
}

TEST_F(BouncyScrollListTest, AContentChildOfTheListWinsOverADeeperOne) {
    engine::GameObject* object = engine::GameObject::Create("List");
    object->SetActive(false);
    // The frame is attached before the direct child, so a search that went down each branch in
    // turn would meet the deeper content first.
    engine::GameObject* frame = engine::GameObject::Create("Frame");
    frame->get_transform()->SetParent(object->get_transform(), false);
    engine::GameObject* deeper = engine::GameObject::Create(BouncyScrollList::ListContentName);
    deeper->get_transform()->SetParent(frame->get_transform(), false);
    engine::GameObject* direct = engine::GameObject::Create(BouncyScrollList::ListContentName);
    direct->get_transform()->SetParent(object->get_transform(), false);
    auto* list = object->AddComponent<BouncyScrollList>();
    list->set_Size({200.0f, 100.0f});
    object->AddComponent<LengthPager>()->lengths = {};
    object->SetActive(true);
    Step(1);
    EXPECT_EQ(list->get_Content(), direct);

    // Only a deeper one: the search goes on through the children.
    engine::Object::DestroyImmediate(direct);
    // The frame moves to a new list object, which then has no content child of its own.
    engine::GameObject* second = engine::GameObject::Create("List");
    second->SetActive(false);
    frame->get_transform()->SetParent(second->get_transform(), false);
    auto* other = second->AddComponent<BouncyScrollList>();
    other->set_Size({200.0f, 100.0f});
    second->SetActive(true);
    Step(1);
    EXPECT_EQ(other->get_Content(), deeper);
}

// The editor's component menu lists each under its own path, never under a
// base class's (the redraw agent's base is the agent base of the framework).
TEST(ListComponentMenuPathsTest, EachComponentCarriesItsOwnPath) {
    // A class without its own path would still compile here, because the name lookup finds its
    // base's, so the texts themselves are compared.
    const struct {
        std::string_view path;
        std::string_view expected;
    } cases[] = {
        {BouncyScrollList::kMenuPath, "Vromi List/Bouncy Scroll List"},
        {game::AgentRedrawBouncyList::kMenuPath, "Vromi Agent/Agent Redraw BouncyList"},
        {game::CurrencyBasic::kMenuPath, "KS UI/VromiElement CurrencyBasic"},
        {game::BountyListItem::kMenuPath, "KS UI/VromiElement BountyListItem"},
        {game::BankListItem::kMenuPath, "KS UI/VromiElement BankListItem"},
        {game::CurrencyListItem::kMenuPath, "KS UI/VromiElement CurrencyListItem"},
        {game::ProductDataListItem::kMenuPath, "KS UI/VromiElement ProductDataListItem"},
        {game::RegionNavigationItem::kMenuPath, "Vromi/VromiElement Region Navigation Item"},
        {game::VideoAdListItem::kMenuPath, "KS UI/VromiElement VideoAdListItem"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

TEST_F(BouncyScrollListTest, AWrappingListRepeatsItsFirstItemOneLengthOnAndALongItemStartsMidView) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}, 200, 0, true, true));
    // The view now covers 300 to 500 of a content 350 long, so it reaches into the next
    // repetition.
    list->get_Controller()->set_Position({300.0f, 0.0f});
    Step(1);
    // Item 2 ends the content; the next repetition's item 0 follows one total length on.
    std::vector<std::pair<int, float>> placed;
    for (const game::ListItemView* view : list->get_ActiveViews())
        placed.emplace_back(view->index, view->gameObject->get_transform()->get_localPosition().x);
    // Each x is the item's centre less half the view. Item 2 spans 250 to 350 and gives 200; item
    // 0 repeats at 350 to 450 and gives 300; item 1 repeats at 450 to 600 and gives 425.
    EXPECT_EQ(placed, (std::vector<std::pair<int, float>>{{2, 200.0f}, {0, 300.0f}, {1, 425.0f}}));

    BouncyScrollList* longer = MakeList(ListOf({100, 100, 500, 100}));
    // Item 2 is 500 long and cannot fit the view, so its start goes to the middle: 200 - 100 =
    // 100. Item 1 spans 100 to 200 and fits, so its centre 150 goes there, giving 50.
    longer->ScrollToItem(2);
    EXPECT_FLOAT_EQ(longer->get_Controller()->get_Position().x, 100.0f);  // the item's start at 200, mid view
    longer->ScrollToItem(1);
    EXPECT_FLOAT_EQ(longer->get_Controller()->get_Position().x, 50.0f);  // a short item centred
}

TEST_F(BouncyScrollListTest, AnInputDelayKeepsTouchesOffForItsFrameTime) {
    BouncyScrollList* list = MakeList(ListOf({100, 150, 100}));
    list->inputDelay = 0.5f;
    // The bounds leave room for rounding around 30 frames: at 60 frames a second 29 make about
    // 0.48 seconds, and three more pass 0.5. The delay must then read exactly 0, not a negative
    // rest.
    Step(29);
    EXPECT_FALSE(list->get_Controller()->get_Enabled());
    EXPECT_GT(list->inputDelay, 0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(list->inputDelay, 0.0f);
    EXPECT_TRUE(list->get_Controller()->get_Enabled());
}
