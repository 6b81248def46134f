/*
 * Tests the row of page dots: where the dots stand, which one is lit, and when they are rebuilt.
 * The indicator makes one dot per page from a prefab whose two child objects are the on and off
 * looks. The page count decides whether dots are kept or replaced, and the selected index follows
 * from that. The helpers read the result back from the live dots and check their consistency along
 * the way.
 */
#include "screens/PageIndicator.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using game::PageDotElement;
using game::PageIndicator;

class PageIndicatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        prefab = engine::GameObject::Create("DotPrefab");
        auto* dot = prefab->AddComponent<PageDotElement>();
        // Gives the prefab one child for each look, wired through the address of the field, so a
        // copied dot has its own pair to switch.
        for (auto* target : {&dot->data.onObject, &dot->data.offObject}) {
            engine::GameObject* child = engine::GameObject::Create("Look");
            child->get_transform()->SetParent(prefab->get_transform(), false);
            *target = child;
        }
        indicator = engine::GameObject::Create("Indicator")->AddComponent<PageIndicator>();
        indicator->dotPrefab = prefab;
    }

    // Which dots are on, in page order (a dot's off look must be the opposite).
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const auto& dot : indicator->dots) {
            const bool on = dot->data.onObject->get_activeSelf();
            EXPECT_NE(on, dot->data.offObject->get_activeSelf());
            lit.push_back(on);
        }
        return lit;
    }

    // Checks the parent as well, because a local x only says something about centring if it is
    // measured from the indicator.
    std::vector<float> Positions() const {
        std::vector<float> xs;
        for (const auto& dot : indicator->dots) {
            EXPECT_EQ(dot->get_transform()->get_parent(), indicator->get_transform());
            xs.push_back(dot->get_transform()->get_localPosition().x);
        }
        return xs;
    }

    engine::GameObject* prefab = nullptr;
    PageIndicator* indicator = nullptr;
};

TEST_F(PageIndicatorTest, DotsAreCentredOnTheIndicator) {
    // Dots are 20 apart and centred on 0. Four dots span 3 * 20 = 60, so they run from -30 to 30;
    // a single dot sits at 0. Zero and a negative count both give no dots and a page count of 0.
    const struct {
        int count;
        std::vector<float> xs;
    } cases[] = {{1, {0.0f}}, {4, {-30.0f, -10.0f, 10.0f, 30.0f}}, {0, {}}, {-1, {}}};
    for (const auto& c : cases) {
        indicator->SetPageCount(c.count);
        EXPECT_EQ(Positions(), c.xs) << c.count;
        EXPECT_EQ(indicator->get_PageCount(), static_cast<int>(c.xs.size()));
        EXPECT_EQ(indicator->selectedIndex, -1);
    }
}

TEST_F(PageIndicatorTest, SelectionMovesTheLitDotAndSurvivesTheSameCount) {
    indicator->Setup(1, 3);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, true, false}));
    // A tracked reference and not a raw pointer: it shows that the same dot survives an equal
    // count, and later reads as null once that dot is destroyed.
    const engine::Ref<PageDotElement> first = indicator->dots[0];
    indicator->SetPageCount(3);
    EXPECT_EQ(indicator->dots[0].get(), first.get());
    EXPECT_EQ(indicator->selectedIndex, 1);

    indicator->SetCurrentPage(2);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, true}));
    // An index past the last page is stored as given and is not clamped to 2; no dot matches it,
    // so all three go dark.
    indicator->SetCurrentPage(7);
    EXPECT_EQ(indicator->selectedIndex, 7);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));

    // Another count drops the old dots at once and the selection with them.
    indicator->SetPageCount(2);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(indicator->selectedIndex, -1);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false}));
    // With no pages the requested index 0 is not kept, and the selection goes back to -1.
    indicator->Setup(0, 0);
    EXPECT_EQ(indicator->get_PageCount(), 0);
    EXPECT_EQ(indicator->selectedIndex, -1);
}

TEST_F(PageIndicatorTest, MissingDotsAreSkippedAndOtherDataIsIgnored) {
    // This prefab has no dot component, so the list holds two null entries. They still count as
    // pages, and selecting one changes the index without touching a dot.
    indicator->dotPrefab = engine::GameObject::Create("Plain");
    indicator->Setup(0, 2);
    EXPECT_EQ(indicator->get_PageCount(), 2);
    for (const auto& dot : indicator->dots) EXPECT_EQ(dot.get(), nullptr);
    indicator->SetCurrentPage(1);
    EXPECT_EQ(indicator->selectedIndex, 1);

    auto* dot = prefab->GetComponent<PageDotElement>();
    dot->SetItem(std::any(true));
    // The int 0 is not read as false: the dot keeps the lit look that the bool gave it.
    dot->SetItem(std::any(0));
    EXPECT_TRUE(dot->data.onObject->get_activeSelf());
    EXPECT_FALSE(dot->data.offObject->get_activeSelf());
}

}  // namespace
