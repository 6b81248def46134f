/*
 * Checks a catalog of list entries against live engine objects: placing and finding entries,
 * culling their renderers, clearing, touch lookup and selection. A test builds its own catalog on
 * the stack, adds game objects to it and then works through the entry references that Add returns,
 * so the effects show up on the transforms, renderers and widgets of those objects. Steps inside a
 * test build on one another: the indices and callback counts asserted late depend on the calls
 * made before them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiItemCatalog.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::GameObject;
using game::VromiItemCatalog;

class VromiItemCatalogTest : public EngineFixture {
protected:
    // Returns the child, not the parent, so calls nest: Below(Below(row, "Panel"), "Button")
    // builds a chain two levels deep.
    static GameObject* Below(GameObject* parent, const char* name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }
};

TEST_F(VromiItemCatalogTest, EntriesArePlacedAndLookedUpByIndexAndData) {
    VromiItemCatalog catalog;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    GameObject* row = GameObject::Create("Row");
    VromiItemCatalog::Item& item = catalog.Add(row, VromiItemCatalog::FullRow, std::shared_ptr<void>(first), 10, -20);
    // An entry may have no object. It still takes index 1 and is found by its data.
    catalog.Add(nullptr, VromiItemCatalog::GridCell, std::shared_ptr<void>(second), 0, 0);
    EXPECT_EQ(row->get_transform()->get_localPosition(), engine::Vector3(10, -20, 0));
    item.SetPosition(3, 4);
    EXPECT_EQ(row->get_transform()->get_localPosition(), engine::Vector3(3, 4, 0));
    EXPECT_EQ(catalog.Get(-1), nullptr);
    EXPECT_EQ(catalog.Get(2), nullptr);
    // The reference came from the first Add, so an entry must keep its address while the catalog
    // grows.
    EXPECT_EQ(catalog.Get(0), &item);
    EXPECT_EQ(catalog.IndexOfData(second.get()), 1);
    EXPECT_EQ(catalog.IndexOfData(std::make_shared<int>(2).get()), -1);  // identity, not equality
    EXPECT_EQ(catalog.IndexOfData(nullptr), -1);  // every entry shows data
    catalog.Add(nullptr, VromiItemCatalog::GridCell, {}, 0, 0);
    catalog.Add(nullptr, VromiItemCatalog::GridCell, {}, 0, 0);
    EXPECT_EQ(catalog.IndexOfData(nullptr), 2);  // the first entry without data
    EXPECT_EQ(item.ToString(), "Item(FullRow, Row, 1)");
    EXPECT_TRUE(catalog.Remove(&item));
    // The entry is already gone, so the second call reports false. Four entries were added and one
    // removed, which leaves 3.
    EXPECT_FALSE(catalog.Remove(&item));
    EXPECT_EQ(catalog.Count(), 3);
}

TEST_F(VromiItemCatalogTest, CullingSwitchesOffOnlyWhatWasOnAndBringsBackOnlyThat) {
    VromiItemCatalog catalog;
    GameObject* row = GameObject::Create("Row");
    auto* own = row->AddComponent<engine::MeshRenderer>();
    auto* offByGame = Below(row, "Badge")->AddComponent<engine::MeshRenderer>();
    // Switched off before any culling, so it must not enter disabledRenderers; if it did, showing
    // the row would turn the badge on.
    offByGame->set_enabled(false);
    VromiItemCatalog::Item& item = catalog.Add(row, 0, {}, 0, 0);
    int culledCalls = 0;
    int shownCalls = 0;
    item.AddCulled([&](VromiItemCatalog::Item&) { ++culledCalls; });
    const int shownHandle = item.AddShown([&](VromiItemCatalog::Item&) { ++shownCalls; });

    EXPECT_EQ(item.get_Culled(), 1);  // new entries count as culled
    // Because the entry starts out culled, this first call is already a change and notifies the
    // shown listener.
    item.SetCulled(0);
    EXPECT_EQ(shownCalls, 1);
    item.SetCulled(1);
    // Repeating the current state must not notify again, nor record the renderer a second time.
    item.SetCulled(1);
    EXPECT_EQ(culledCalls, 1);
    EXPECT_FALSE(own->get_enabled());
    EXPECT_EQ(item.disabledRenderers.size(), 1u);
    item.SetCulled(0);
    EXPECT_TRUE(own->get_enabled());
    EXPECT_FALSE(offByGame->get_enabled());  // off before culling: stays off
    EXPECT_TRUE(item.disabledRenderers.empty());

    item.RemoveShown(shownHandle);
    item.SetCulled(1);
    item.SetCulled(0);
    // Two shows were heard before the handle was removed; the third passes unheard.
    EXPECT_EQ(shownCalls, 2);
}

TEST_F(VromiItemCatalogTest, ClearCullsOrDestroys) {
    VromiItemCatalog catalog;
    GameObject* kept = GameObject::Create("Kept");
    auto* renderer = kept->AddComponent<engine::MeshRenderer>();
    // Shown first, since a new entry counts as culled; Clear(false) then has an enabled renderer
    // to switch off.
    catalog.Add(kept, 0, {}, 0, 0).SetCulled(0);
    catalog.Clear(false);
    EXPECT_EQ(catalog.Count(), 0);
    EXPECT_FALSE(renderer->get_enabled());
    engine::Ref<GameObject> gone = GameObject::Create("Gone");
    catalog.Add(gone.get(), 0, {}, 0, 0);
    catalog.Clear(true);
    // Gives a deferred destruction a frame to take effect; the Ref then reads as null where a raw
    // pointer would dangle.
    Step();
    EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(VromiItemCatalogTest, TouchesFindTheEntryAboveTheTouchedWidget) {
    VromiItemCatalog catalog;
    GameObject* list = GameObject::Create("List");
    GameObject* row = Below(list, "Row");
    GameObject* button = Below(Below(row, "Panel"), "Button");
    auto* widget = button->AddComponent<game::VromiWidget>();
    list->AddComponent<game::VromiWidget>();
    GameObject* plain = Below(row, "Plain");
    // Pushes the row to index 1, so a hit cannot be mistaken for a default of 0.
    catalog.Add(GameObject::Create("Other"), 0, {}, 0, 0);
    catalog.Add(row, 0, {}, 0, 0);
    const game::InputEvent touch(2, 0, 0, 0);
    EXPECT_EQ(catalog.FindTouched(touch, {game::InputTarget(button, nullptr)}), 1);
    EXPECT_EQ(catalog.FindTouched(touch, {game::InputTarget(list, nullptr)}), -1);   // above the entry
    EXPECT_EQ(catalog.FindTouched(touch, {game::InputTarget(plain, nullptr)}), -1);  // no widget
    // An inactive widget no longer leads to its entry, although the objects are unchanged.
    widget->set_Active(false);
    EXPECT_EQ(catalog.FindTouched(touch, {game::InputTarget(button, nullptr)}), -1);
}

TEST_F(VromiItemCatalogTest, SelectionReachesTheButtonContainersOfEveryEntry) {
    VromiItemCatalog catalog;
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // One button sits below its entry's object and the other directly on it; selection has to
    // reach both.
    auto* a = Below(first, "Button")->AddComponent<game::VromiButton>();
    auto* b = second->AddComponent<game::VromiButton>();
    catalog.Add(first, 0, {}, 0, 0);
    VromiItemCatalog::Item& chosen = catalog.Add(second, 0, {}, 0, 0);
    catalog.SetSelected(&chosen);
    EXPECT_FALSE(a->get_Selected());
    EXPECT_TRUE(b->get_Selected());
    // Choosing one entry must also deselect the button of the other, so the call has work to do on
    // both.
    catalog.SetSelected(catalog.Get(0));
    EXPECT_TRUE(a->get_Selected());
    EXPECT_FALSE(b->get_Selected());
}

}  // namespace
