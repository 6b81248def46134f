/*
 * Checks a spreader that moves values on a ring apart until neighbours keep a minimum distance,
 * here 30 on a ring of 360. Items owns the test values and hands over a list of raw pointers;
 * Spread sorts that list, writes new values through the interface and calls Apply. Results are
 * read back from the owners, which keep the input order. Refused calls must leave the values, the
 * apply counts and the spreader's own list as they were.
 */
#include "core/CircularSpreader.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Exceptions.h"

using game::CircularSpreader;
using game::ISpreadValue;

namespace {

class Item : public ISpreadValue {
public:
    explicit Item(float v) : value(v) {}
    [[nodiscard]] float get_Value() const override { return value; }
    void set_Value(float v) override { value = v; }
    void Apply() override { ++applied; }
    float value;
    int applied = 0;
};

// The items sit on the heap, so the raw pointers in list stay good while owned grows. Spread
// reorders list alone.
struct Items {
    explicit Items(const std::vector<float>& values) {
        for (float v : values) owned.push_back(std::make_unique<Item>(v));
        for (auto& item : owned) list.push_back(item.get());
    }
    // In the caller's original order.
    [[nodiscard]] std::vector<float> Values() const {
        std::vector<float> values;
        for (const auto& item : owned) values.push_back(item->value);
        return values;
    }
    std::vector<std::unique_ptr<Item>> owned;
    std::vector<ISpreadValue*> list;
};

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // ASSERT leaves only this helper, before a shorter expected list could be read past its end.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "item " << i;
}

}  // namespace

TEST(CircularSpreader, SpreadsCrowdedNeighboursIncludingAcrossTheWrap) {
    struct Case {
        const char* name;
        std::vector<float> values;
        std::vector<float> expected;  // in the input order
    };
    // The shortfall is 30 minus the gap: 10 and 20 lack 20, so each moves by 10; 350 and 5 are 15
    // apart across the wrap and move 7.5 each. A crowded run stays centred on its mean: ten values
    // around 4.5 begin at 4.5 - 4.5 x 30 = -130.5. Results can therefore leave the range, as they
    // are not wrapped back.
    const std::vector<Case> cases = {
        {"a crowded pair moves apart by half the shortfall each", {10, 20}, {0, 30}},
        {"neighbours across the wrap point", {350, 5}, {342.5f, 12.5f}},
        {"a push carries on to a crowded neighbour", {100, 105, 110}, {75, 105, 135}},
        {"the input order does not matter", {110, 100, 105}, {135, 75, 105}},
        {"far enough apart: untouched", {0, 90, 180, 270}, {0, 90, 180, 270}},
        {"ten in a row", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {-130.5f, -100.5f, -70.5f, -40.5f, -10.5f, 19.5f, 49.5f, 79.5f, 109.5f, 139.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircularSpreader spreader(30.0f, 360.0f);
        Items items(c.values);
        spreader.Spread(&items.list);
        ExpectValues(items.Values(), c.expected);
        // Apply runs once per item even in the case where nothing has to move.
        for (const auto& item : items.owned) EXPECT_EQ(item->applied, 1);
        // the caller's list is now sorted by the values before spreading
        for (std::size_t i = 1; i < items.list.size(); ++i)
            EXPECT_LT(items.list[i - 1]->get_Value(), items.list[i]->get_Value());
        EXPECT_EQ(spreader.get_Items(), items.list);
    }
}

TEST(CircularSpreader, RefusedCallsChangeNothingAndApplyNothing) {
    struct Case {
        const char* name;
        std::vector<float> values;
    };
    // Valid values run from 0 up to but not including 360. Ten items are spread in the test above
    // and eleven are refused here, so at this spacing the limit lies between them.
    const Case cases[] = {
        {"one item", {5}},
        {"no room: eleven items of 30 on 360", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a value at the range maximum", {10, 20, 360}},
        {"a value below the range minimum", {-1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CircularSpreader spreader(30.0f, 360.0f);
        Items items(c.values);
        spreader.Spread(&items.list);
        EXPECT_EQ(items.Values(), c.values);
        for (const auto& item : items.owned) EXPECT_EQ(item->applied, 0);
        EXPECT_TRUE(spreader.get_Items().empty());
    }
    CircularSpreader spreader(30.0f, 360.0f);
    spreader.Spread(nullptr);
    EXPECT_TRUE(spreader.get_Items().empty());
}

TEST(CircularSpreader, WrapValueCorrectsOnePeriodOnly) {
    const CircularSpreader spreader(10.0f, 360.0f);
    EXPECT_EQ(spreader.WrapValue(-10.0f), 350.0f);
    EXPECT_EQ(spreader.WrapValue(360.0f), 0.0f);
    // One subtraction leaves 365, still outside the range, so a value further off than one period
    // needs more than one call.
    EXPECT_EQ(spreader.WrapValue(725.0f), 365.0f);
    EXPECT_EQ(spreader.WrapValue(359.5f), 359.5f);
    Item a(1), b(2);
    EXPECT_LT(CircularSpreader::CompareByValue(&a, &b), 0);
    EXPECT_EQ(CircularSpreader::CompareByValue(&a, &a), 0);
}

TEST(CircularSpreader, ANullItemIsANullReference) {
    CircularSpreader spreader(30.0f, 360.0f);
    Item a(10);
    std::vector<ISpreadValue*> list{&a, nullptr};
    // A null list returns quietly, as checked above, while a null entry inside a list throws.
    EXPECT_THROW(spreader.Spread(&list), engine::NullReferenceException);
}
