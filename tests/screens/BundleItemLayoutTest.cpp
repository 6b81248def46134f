/*
 * Checks how a layout turns a list of store items into cells and how it tracks the selected one.
 * Fill filters the list, places cells made from the prefab at the anchors and binds the items to
 * them by index; Select then looks for an item among those cells. The fixture builds the prefab
 * and anchors in code and owns the item definitions, so the raw pointers in the lists and cells
 * stay valid during a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/BundleItemLayout.h"
#include "vromi/VromiWidget.h"

namespace {

using game::BundleItemLayout;
using game::StoreItemCell;
using game::StoreItemDefinition;

// A layout with three anchors and a cell prefab whose view builds one widget.
class BundleItemLayoutTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* prefab = engine::GameObject::Create("Cell");
        prefab->SetActive(false);
        auto* cell = prefab->AddComponent<StoreItemCell>();
        auto* view = prefab->AddComponent<game::StoreItemView>();
        cell->itemView = view;
        engine::GameObject* generated = engine::GameObject::Create("Generated");
        // The widget's object is a child of the prefab, so it comes along when a cell is made from
        // it; generatedRoot below tells the view where to find it.
        generated->get_transform()->SetParent(prefab->get_transform());
        generated->AddComponent<game::VromiWidget>();
        view->generatedRoot = generated;
        layout = engine::GameObject::Create("Layout")->AddComponent<BundleItemLayout>();
        layout->cellPrefab = cell;
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* anchor = engine::GameObject::Create("Anchor");
            // Anchors stand at x 0, 100 and 200, so a cell's position reveals which anchor it went
            // to.
            anchor->get_transform()->set_position({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            layout->anchors.emplace_back(anchor->get_transform());
        }
    }

    // The shared pointer stored in items keeps the definition alive. Growing the vector moves the
    // pointers and not the definitions, so addresses returned earlier remain valid.
    StoreItemDefinition* Item(int kind) {
        items.push_back(engine::ScriptableObject::CreateInstance<StoreItemDefinition>());
        items.back()->set_Kind(kind);
        return items.back().get();
    }
    // The index is not checked here; tests make sure of the number of cells first.
    [[nodiscard]] StoreItemDefinition* Shown(std::size_t cell) const {
        return layout->get_Cells()[cell]->itemView->get_Item();
    }

    BundleItemLayout* layout = nullptr;
    std::vector<std::shared_ptr<StoreItemDefinition>> items;
};

TEST_F(BundleItemLayoutTest, GrantedItemsGetOneCellEachAtTheirAnchors) {
    StoreItemDefinition* gun = Item(1);
    StoreItemDefinition* coins = Item(3);
    std::vector<StoreItemDefinition*> list = {Item(2), gun, Item(0), coins};
    // Fill edits the caller's list in place: kinds 2, 1, 0, 3 shrink to 1, 3, and the cells follow
    // the shortened list. The gun therefore lands in cell 0 although it was second in the input.
    layout->Fill(&list, true, true);
    EXPECT_EQ(list, (std::vector<StoreItemDefinition*>{gun, coins}));  // bundles and kind 0 dropped
    ASSERT_EQ(layout->get_Cells().size(), 2u);
    EXPECT_EQ(Shown(0), gun);
    EXPECT_EQ(Shown(1), coins);
    EXPECT_EQ(layout->get_Cells()[1]->get_transform()->get_parent(), layout->anchors[1].get());
    EXPECT_FLOAT_EQ(layout->get_Cells()[1]->get_transform()->get_position().x, 100.0f);
    EXPECT_TRUE(layout->get_Cells()[0]->itemView->compact);
    EXPECT_EQ(layout->get_Cells()[0]->itemView->generatedRoot->GetComponent<game::VromiWidget>()->get_DisplayMode(), 5);

    // fewer items later bind only the first cells; surplus cells keep theirs
    StoreItemDefinition* gems = Item(3);
    std::vector<StoreItemDefinition*> fewer = {gems};
    layout->Fill(&fewer, false, false);
    // The second fill reuses the existing cells and does not remove the spare one.
    ASSERT_EQ(layout->get_Cells().size(), 2u);
    EXPECT_EQ(Shown(0), gems);
    EXPECT_EQ(Shown(1), coins);
}

TEST_F(BundleItemLayoutTest, MoreItemsThanAnchorsCreateNothing) {
    // Two anchors remain for three items. Fill then makes no cells at all, where one might expect
    // the first two items to be placed.
    layout->anchors.pop_back();
    std::vector<StoreItemDefinition*> list = {Item(1), Item(3), Item(4)};
    layout->Fill(&list, false, false);
    EXPECT_TRUE(layout->get_Cells().empty());
}

TEST_F(BundleItemLayoutTest, WithoutACellPrefabNothingIsCreated) {
    layout->cellPrefab = nullptr;
    std::vector<StoreItemDefinition*> list = {Item(1)};
    layout->Fill(&list, false, false);
    EXPECT_TRUE(layout->get_Cells().empty());
    // A null list and a null store item are both accepted and leave the layout empty.
    layout->Fill(nullptr, false, false);
    layout->FillFromStoreItem(nullptr, false, false);
    EXPECT_TRUE(layout->get_Cells().empty());
}

TEST_F(BundleItemLayoutTest, SelectingTheSelectedItemAgainChangesNothing) {
    StoreItemDefinition* gun = Item(1);
    StoreItemDefinition* coins = Item(3);
    std::vector<StoreItemDefinition*> list = {gun, coins};
    layout->Fill(&list, false, false);
    // This selection has to come before the mark is attached. Otherwise the first Select could
    // switch the mark on, and the check below would no longer tell whether the second one touched
    // the cell.
    layout->Select(coins);
    // a mark the cell never switched: setting the cell again would show it
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->SetActive(false);
    layout->get_Cells()[1]->selectedMark = mark;
    layout->Select(coins);
    EXPECT_EQ(layout->get_SelectedItem(), coins);
    EXPECT_TRUE(layout->get_Cells()[1]->get_IsSelected());
    EXPECT_FALSE(mark->get_activeSelf()) << "the cell was not set again";
    EXPECT_FALSE(layout->get_Cells()[0]->get_IsSelected());
    // An item no cell shows leaves the selection as it was.
    layout->Select(Item(4));
    EXPECT_EQ(layout->get_SelectedItem(), coins);
}

TEST_F(BundleItemLayoutTest, SelectionMovesToTheLastCellShowingTheItem) {
    StoreItemDefinition* gun = Item(1);
    StoreItemDefinition* coins = Item(3);
    // The gun is listed twice on purpose: cells 0 and 2 both show it, since Fill keeps duplicates.
    std::vector<StoreItemDefinition*> list = {gun, coins, gun};
    layout->Fill(&list, false, false);
    layout->Select(coins);
    EXPECT_TRUE(layout->get_Cells()[1]->get_IsSelected());
    // Cell 1 is deselected and cell 2 becomes selected. Cell 0 shows the same item but stays
    // unmarked, so one cell at most is highlighted here.
    layout->Select(gun);
    EXPECT_EQ(layout->get_SelectedItem(), gun);
    EXPECT_FALSE(layout->get_Cells()[0]->get_IsSelected());
    EXPECT_FALSE(layout->get_Cells()[1]->get_IsSelected());
    EXPECT_TRUE(layout->get_Cells()[2]->get_IsSelected());
}

}  // namespace
