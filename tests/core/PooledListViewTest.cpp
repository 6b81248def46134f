/*
 * Checks how a list view lays out a row of pooled items inside a frame: stretched to share its
 * width, overlapped, or at their own size with the frame growing instead. Nothing is laid out
 * before the view starts, so each test sets its fields, calls Step and then reads positions. The
 * last test follows items back to the pool and switches their looks by key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/PooledListView.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/ObjectPool.h"
#include "vromi/VromiWidget.h"

namespace {

using game::PooledListItem;
using game::PooledListView;
using game::VromiWidget;

// A row in a frame at x = 1000, its template one widget per look ("on", "off").
class PooledListViewTest : public EngineFixture {
protected:
    PooledListView* Row(float frameWidth, float templateWidth, int count, bool fit, int overlap = 0) {
        engine::GameObject* frameObject = engine::GameObject::Create("Frame");
        frameObject->get_transform()->set_position(engine::Vector3(1000, 50, 0));
        frameWidget = frameObject->AddComponent<VromiWidget>();
        frameWidget->set_Size(engine::Vector2(frameWidth, 30));
        // The running number gives each template a name of its own.
        engine::GameObject* item = engine::GameObject::Create("RowItem" + std::to_string(++rows));
        item->get_transform()->set_position(engine::Vector3(0, 0, 7));
        itemTemplate = item->AddComponent<PooledListItem>();
        for (const char* key : {"On", "Off"}) {
            engine::GameObject* look = engine::GameObject::Create(key);
            look->get_transform()->SetParent(item->get_transform());
            auto* widget = look->AddComponent<VromiWidget>();
            widget->set_Size(engine::Vector2(templateWidth, 20));
            // Widgets and keys are parallel lists: the widget at an index is the look for the key
            // at that index.
            itemTemplate->widgets.emplace_back(widget);
            itemTemplate->keys.emplace_back(key);
        }
        auto* row = engine::GameObject::Create("Row")->AddComponent<PooledListView>();
        row->fitToFrame = fit;
        row->overlapPercent = overlap;
        row->itemTemplate = itemTemplate;
        row->frame = frameWidget;
        row->set_Count(count);
        return row;
    }
    static std::vector<float> Xs(PooledListView& row) {
        std::vector<float> xs;
        for (const auto& item : row.GetItems()) xs.push_back(item->get_transform()->get_position().x);
        return xs;
    }
    static void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
        // A failed ASSERT returns from this helper only, which is enough to keep the loop from
        // indexing past the end.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "item " << i;
    }

    VromiWidget* frameWidget = nullptr;
    PooledListItem* itemTemplate = nullptr;
    int rows = 0;
};

TEST_F(PooledListViewTest, StretchedItemsShareTheFrameWidth) {
    PooledListView* row = Row(400, 120, 4, true);
    EXPECT_TRUE(row->get_Items().empty()) << "nothing before the start";
    Step();
    // The frame spans 800 to 1200 and each of the four items gets 100, so the first centre is at
    // 800 + 50.
    ExpectNear(Xs(*row), {850, 950, 1050, 1150});
    EXPECT_FLOAT_EQ(row->GetItemWidth(), 100.0f);
    EXPECT_EQ(row->get_Items()[2]->GetSize(), engine::Vector2(100, 20)) << "items sized to the share";
    // The template itself serves as the first item; only the others are clones.
    EXPECT_EQ(row->get_Items()[0].get(), itemTemplate);
    EXPECT_FLOAT_EQ(row->get_Items()[3]->get_transform()->get_position().z, 7.0f);
}

TEST_F(PooledListViewTest, AnOverlapNarrowsTheStepButTheRowStillSpansTheFrame) {
    PooledListView* row = Row(400, 120, 4, true, 10);
    Step();
    // The overlap is 10% of the plain share of 100, so the width is (400 + 3 * 10) / 4 = 107.5 and
    // the step 97.5. The outer edges still fall on 800 and 1200.
    EXPECT_FLOAT_EQ(row->GetItemWidth(), 107.5f);
    ExpectNear(Xs(*row), {853.75f, 951.25f, 1048.75f, 1146.25f});
}

TEST_F(PooledListViewTest, AGrowingFrameTakesTheItemsAndMovesByItsAlignment) {
    PooledListView* row = Row(100, 50, 3, false);
    row->alignment = 1;
    Step();
    // Three items of 50 need 150. With alignment 1 the frame moves by half the growth, 25, which
    // keeps its left edge at 950.
    EXPECT_FLOAT_EQ(frameWidget->get_Size().x, 150.0f);
    EXPECT_FLOAT_EQ(frameWidget->get_transform()->get_localPosition().x, 1025.0f);
    ExpectNear(Xs(*row), {975, 1025, 1075});
}

TEST_F(PooledListViewTest, ShrinkingGivesTheClonesBackToThePoolAndTheDataPicksTheLook) {
    PooledListView* row = Row(500, 100, 5, true);
    Step();
    ASSERT_EQ(row->get_Items().size(), 5u);
    // Skips index 0, the template. The references are copied because the view's own list shrinks
    // below.
    std::vector<engine::Ref<PooledListItem>> clones(row->get_Items().begin() + 1, row->get_Items().end());
    row->set_Count(5);  // unchanged: nothing
    row->set_Count(2);
    ASSERT_EQ(row->get_Items().size(), 2u);
    int pooled = 0;
    for (const auto& clone : clones)
        if (clone.get() != nullptr && !clone->get_gameObject()->get_activeSelf()) ++pooled;
    EXPECT_EQ(pooled, 3) << "four given back, one of them taken again";

    // Keys match without regard to case: "off" selects the look stored as "Off".
    row->SetItems({"off", "ON"});
    EXPECT_FALSE(row->get_Items()[0]->FindWidgetObject("On")->get_activeSelf());
    EXPECT_TRUE(row->get_Items()[0]->FindWidgetObject("off")->get_activeSelf());
    EXPECT_TRUE(row->get_Items()[1]->FindWidgetObject("on")->get_activeSelf());
    EXPECT_EQ(row->get_Items()[1]->FindWidgetObject("none"), nullptr);
}

}  // namespace
