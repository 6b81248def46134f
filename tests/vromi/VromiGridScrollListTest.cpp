/*
 * Checks the grid list together with the components that steer it: the layout, the pager and the
 * speed cutoff. Grids are configured while inactive and then woken; entries are added, a refresh
 * places them, and positions are read from the catalog. The pager's placeholders sit at the front
 * of the catalog but aren't counted as items, so catalog index and item index differ by their
 * number. Velocity and scroll target are passed to the components by reference and changed in
 * place.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "vromi/VromiGridLayout.h"
#include "vromi/VromiGridScrollList.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using game::VromiGridScrollList;

class VromiGridScrollListTest : public EngineFixture {
protected:
    // A 300 x 200 grid list of 100 x 100 cells, 10 apart, inactive until `configure` ran.
    VromiGridScrollList* MakeGrid(int rows, int columns, bool pager = false, int placeholders = 0) {
        GameObject* object = GameObject::Create("Grid");
        // Components on an inactive object don't wake yet, so the size, rows, columns and pager
        // settings below are in place before the activation at the end.
        object->SetActive(false);
        auto* grid = object->AddComponent<VromiGridScrollList>();
        grid->set_Size({300, 200});
        grid->rows = rows;
        grid->columns = columns;
        if (pager) {
            auto* pagerComponent = object->AddComponent<game::VromiGridScrollPager>();
            pagerComponent->placeholderCount = placeholders;
        }
        object->SetActive(true);
        return grid;
    }
};

TEST_F(VromiGridScrollListTest, EntriesAreMadeUntilTheGridIsFull) {
    VromiGridScrollList* grid = MakeGrid(10, 10);
    // 10 rows of 10 columns hold exactly 100 entries; the next one is refused.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(grid->AddEntry(std::any(i)));
    EXPECT_EQ(grid->get_Catalog().Get(2)->get_Object()->get_name(), "GridEntry2");
    // Each entry's widget holds its data and has the cell's size.
    const auto* entry = grid->get_Catalog().Get(2)->get_Object()->GetComponent<game::VromiScrollListEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::any_cast<int>(entry->get_Data()), 2);
    EXPECT_EQ(entry->get_Size(), grid->cellSize);
    // The child count is taken before the refused entry, to show that the capacity is checked
    // before an object is created.
    const int children = grid->get_Container()->get_transform()->get_childCount();
    EXPECT_FALSE(grid->AddEntry(std::any(100)));
    EXPECT_EQ(grid->get_Container()->get_transform()->get_childCount(), children);  // no object made
    EXPECT_EQ(grid->GetItemCount(), 100);
}

TEST_F(VromiGridScrollListTest, APrefabsRowMarginsReachTheLayout) {
    const TempAssets assets;
    // The file must exist before the load below, which names it relative to Resources and without
    // its extension.
    assets.Write("Resources/UI/Grid.prefab.json", R"({"objects": [{"id": 1, "name": "Grid", "active": true,
      "components": [{"id": 2, "type": "engine.Transform"},
        {"id": 3, "type": "VromiGridScrollList", "fields": {"rowMargins": [4, 6], "rows": 2, "columns": 3}}]}]})");
    auto* prefab = engine::Resources::Load<GameObject>("UI/Grid");
    ASSERT_NE(prefab, nullptr);
    auto* grid = engine::Object::Instantiate(prefab)->GetComponent<VromiGridScrollList>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowMargins, (std::vector<float>{4.0f, 6.0f}));
    // Builds the layout from the list's fields, so it has to come after they were read from the
    // prefab and before the layout is used.
    grid->EnsureLayout();
    ASSERT_NE(grid->get_Layout(), nullptr);
    EXPECT_FLOAT_EQ(grid->get_Layout()->rowMargins[0], 4.0f);
    EXPECT_FLOAT_EQ(grid->get_Layout()->rowMargins[1], 6.0f);
    EXPECT_EQ(grid->get_Layout()->columns, 3);
    // A list made in code starts with two zero margins.
    EXPECT_EQ(MakeGrid(1, 1)->rowMargins, (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(VromiGridScrollListTest, ACarouselRowPlacesItsEndsSideBySide) {
    VromiGridScrollList* grid = MakeGrid(1, 5);
    for (int i = 0; i < 5; ++i) grid->AddEntry(std::any(i));
    // A plain arrangement puts the first cell at -150 + 10 + 50 = -90 and the fifth at -90 + 4 *
    // 110 = 350. The wrap then moves the fifth to -200.
    grid->Refresh();
    const Vector2 first = grid->get_Catalog().Get(0)->get_Position();
    const Vector2 last = grid->get_Catalog().Get(4)->get_Position();
    // Arranged, then the last placed left of the first, then the first right of the last.
    EXPECT_FLOAT_EQ(last.x, first.x - 110.0f);
    EXPECT_FLOAT_EQ(last.y, first.y);
    EXPECT_FLOAT_EQ(grid->get_Catalog().Get(0)->get_Position().x, last.x + 110.0f);
    const Vector2 before = grid->get_Catalog().Get(2)->get_Position();
    grid->RefreshItem(1);  // not moving: no neighbour moves
    EXPECT_EQ(grid->get_Catalog().Get(2)->get_Position(), before);
}

TEST_F(VromiGridScrollListTest, ThePagerHidesPlaceholdersAndSnapsSlowMovement) {
    VromiGridScrollList* grid = MakeGrid(1, 12, true, 2);
    Step();  // the pager's start adds the placeholders
    for (int i = 0; i < 10; ++i) grid->AddItem(GameObject::Create("Item" + std::to_string(i)), Vector2(0, 0));
    // The catalog counts the two placeholders, the item count doesn't, and item 0 is therefore
    // catalog entry 2.
    EXPECT_EQ(grid->get_Catalog().Count(), 12);
    EXPECT_EQ(grid->GetItemCount(), 10);
    EXPECT_EQ(grid->GetItem(0)->get_Object()->get_name(), "Item0");

    auto* pager = grid->GetComponent<game::VromiGridScrollPager>();
    // -250 / 110 = -2.27. Subtracting 0.5 before truncating rounds to the nearest cell: at -280 it
    // would be -2.55 - 0.5 = -3.05, which snaps to -3.
    grid->SetScrollPosition(Vector2(-250.0f, 0.0f));  // between cells 2 and 3 of a 110 step
    Vector2 velocity(0.3f, 12.0f);
    pager->OnVelocity(game::VromiScrollList::Free, velocity);
    // p.x = -2.27: the snap point is trunc(-2.77) = -2 cells, a pull of (-220 + 250) x 0.1.
    EXPECT_NEAR(velocity.x, 3.0f, 1e-4f);
    // The pull replaces the x velocity and leaves y alone, since the pager works along the row.
    EXPECT_FLOAT_EQ(velocity.y, 12.0f);
    Vector2 held(0.3f, 0.0f);
    // While the list is held the pager doesn't pull, so the velocity comes back as it went in.
    pager->OnVelocity(game::VromiScrollList::Held, held);
    EXPECT_EQ(held, Vector2(0.3f, 0.0f));
    EXPECT_EQ(pager->currentIndex, std::optional<int>(2));

    Vector2 target(-5000.0f, 30.0f);
    // A target beyond the end is limited to the last item: ten items leave nine steps of 110, so
    // -5000 becomes -990.
    pager->OnScrollTarget(target);
    EXPECT_FLOAT_EQ(target.x, -9.0f * 110.0f);  // ten items in view columns after the placeholders
    EXPECT_EQ(game::VromiGridScrollPager::StripArguments("OnIndex(3)"), "OnIndex");
}

TEST_F(VromiGridScrollListTest, APagersPlaceholdersTakeNoCell) {
    VromiGridScrollList* grid = MakeGrid(1, 12, true, 2);
    Step();  // the pager's start adds the placeholders
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(grid->AddEntry(std::any(i)));
    // Entries are numbered by item and not by catalog position: this one is catalog entry 4.
    EXPECT_EQ(grid->GetItem(2)->get_Object()->get_name(), "GridEntry2");
    grid->Refresh();
    // The first entry stands in the first cell: -300 / 2 + 10 + 100 / 2.
    EXPECT_FLOAT_EQ(grid->GetItem(0)->get_Position().x, -90.0f);
    EXPECT_FLOAT_EQ(grid->GetItem(1)->get_Position().x, 20.0f);
    // In plain order it would stand at -90 + 2 * 110 = 130; wrapping puts it at -90 - 110 = -200.
    EXPECT_FLOAT_EQ(grid->GetItem(2)->get_Position().x, -200.0f);  // the carousel's end, left of the first
    // Catalog entries 0 and 1 are the placeholders, which the arrangement passes over.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(grid->get_Catalog().Get(i)->get_Position(), Vector2(0.0f, 0.0f)) << i;
}

TEST_F(VromiGridScrollListTest, TheCutoffStopsASlowHeldMovementOnly) {
    GameObject* object = GameObject::Create("Grid");
    object->SetActive(false);
    object->AddComponent<VromiGridScrollList>();
    auto* cutoff = object->AddComponent<game::VromiScrollSpeedCutoff>();
    object->SetActive(true);
    // The default limit lies between 4 and 6, so the two speeds fall on either side of it. The
    // free call leaves this vector unchanged, which lets the held call reuse it.
    Vector2 slow(0.0f, 4.0f);
    cutoff->OnVelocity(game::VromiScrollList::Free, slow);
    EXPECT_EQ(slow, Vector2(0.0f, 4.0f));
    cutoff->OnVelocity(game::VromiScrollList::Held, slow);
    EXPECT_EQ(slow, Vector2(0.0f, 0.0f));
    Vector2 fast(0.0f, 6.0f);
    cutoff->OnVelocity(game::VromiScrollList::Held, fast);
    EXPECT_EQ(fast, Vector2(0.0f, 6.0f));
}

}  // namespace
