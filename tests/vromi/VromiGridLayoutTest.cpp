/*
 * Checks where the grid layout puts cells and headings, how large it makes the list's content and
 * how it moves carousel neighbours. Items go into a catalog by kind, the layout arranges them, and
 * positions are read from the items while the content size is read from the list. Coordinates are
 * centred on the list with y pointing up, so the 300 x 200 list spans -150 to 150 and -100 to 100.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "vromi/VromiGridLayout.h"
#include "vromi/VromiItemCatalog.h"
#include "vromi/VromiScrollList.h"

namespace {

using engine::Vector2;
using game::VromiGridLayout;
using game::VromiItemCatalog;

class VromiGridLayoutTest : public EngineFixture {
protected:
    // A 300 x 200 list; cells 80 x 40, 10 apart, three columns, two rows a page; margins 5 above and 7 below headings.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* object = engine::GameObject::Create("Grid");
        list = object->AddComponent<game::VromiScrollList>();
        list->set_Size({300, 200});
        layout = object->AddComponent<VromiGridLayout>();
        layout->Setup({5.0f, 7.0f}, 2, 3, list, 80.0f, 40.0f, 10.0f, 10.0f);
    }
    // Items carry no object, since the layout needs just their kind: 0 is a cell, 1 a heading.
    void Fill(const std::vector<int>& kinds) {
        for (int kind : kinds) catalog.Add(nullptr, kind, {}, 0, 0);
    }
    [[nodiscard]] std::vector<Vector2> Positions() const {
        std::vector<Vector2> positions;
        for (const auto& item : catalog.get_Items()) positions.push_back(item->get_Position());
        return positions;
    }

    game::VromiScrollList* list = nullptr;
    VromiGridLayout* layout = nullptr;
    VromiItemCatalog catalog;
};

TEST_F(VromiGridLayoutTest, CellsFillRowsAndTheContentFitsThem) {
    struct Case {
        std::vector<int> kinds;
        std::vector<Vector2> positions;
        float contentWidth, contentHeight;
        bool full;
    };
    // The first cell's centre is at -150 + 10 + 40 = -100 and 100 - 10 - 20 = 70; columns are 80 +
    // 10 = 90 apart, rows 40 + 10 = 50. Seven cells take three rows: 3 * 90 + 10 = 280 wide, 3 *
    // 50 + 10 = 160 high, and exceed the six of a 2 x 3 page. With a heading the width is 280 even
    // when no row has three cells.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0},
         {{-100, 70}, {-10, 70}, {80, 70}, {-100, 20}, {-10, 20}, {80, 20}, {-100, -30}},
         280.0f, 160.0f, true},
        {{0, 0}, {{-100, 70}, {-10, 70}}, 190.0f, 60.0f, false},
        // a heading after two cells closes their row; the next cell starts a new one
        {{0, 0, 1, 0}, {{-100, 70}, {-10, 70}, {10, 45}, {-100, 13}}, 280.0f, 169.5f, false},
        // a heading first starts below its top margin; kind 7 is not placed
        {{1, 7, 0}, {{10, 95}, {0, 0}, {-100, 63}}, 280.0f, 37.0f + 50.0f + 10.0f, false},
        {{}, {}, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Starting from new items matters for the kind that isn't placed: its expected (0, 0) is
        // the position an item begins with.
        catalog.Clear(false);
        Fill(c.kinds);
        layout->Arrange(catalog.get_Items());
        const std::vector<Vector2> positions = Positions();
        ASSERT_EQ(positions.size(), c.positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            EXPECT_NEAR(positions[i].x, c.positions[i].x, 1e-4f) << i;
            EXPECT_NEAR(positions[i].y, c.positions[i].y, 1e-4f) << i;
        }
        EXPECT_NEAR(list->get_ContentWidth(), c.contentWidth, 1e-4f);
        EXPECT_NEAR(list->get_ContentHeight(), c.contentHeight, 1e-4f);
        EXPECT_EQ(layout->IsFull(catalog.get_Items()), c.full);
    }
    // The last case leaves the catalog empty, and an index out of range gives null.
    EXPECT_EQ(catalog.Get(0), nullptr);
}

TEST_F(VromiGridLayoutTest, NeighboursWrapAroundTheEnds) {
    // One row of five columns, so the item before the first is the last and the item after the
    // last is the first.
    layout->Setup({0.0f, 0.0f}, 1, 5, list, 80.0f, 40.0f, 10.0f, 10.0f);
    Fill({0, 0, 0, 0, 0});
    layout->Arrange(catalog.get_Items());
    const Vector2 first = catalog.Get(0)->get_Position();
    // A positive direction places the previous item one step of 90 to the left: item 4 goes from
    // 260 to -190.
    layout->PlaceNeighbour(catalog.get_Items(), *catalog.Get(0), 1.0f);
    EXPECT_EQ(catalog.Get(4)->get_Position(), Vector2(first.x - 90.0f, first.y));
    // A negative direction places the next item to the right. It builds on the call above: item 0
    // lands at -190 + 90 = -100, where it began.
    layout->PlaceNeighbour(catalog.get_Items(), *catalog.Get(4), -1.0f);
    EXPECT_EQ(catalog.Get(0)->get_Position(), Vector2(first.x - 90.0f + 90.0f, first.y));
    const Vector2 second = catalog.Get(1)->get_Position();
    layout->PlaceNeighbour(catalog.get_Items(), *catalog.Get(2), 0.0f);
    EXPECT_EQ(catalog.Get(1)->get_Position(), second);  // no direction: nothing moves
}

}  // namespace
