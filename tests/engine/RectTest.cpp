/*
 * Checks Rect's edge arithmetic, its string form, and its point and overlap tests, with negative
 * sizes included.
 */
#include "engine/Rect.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(Rect, EdgesCentreAndSize) {
    Rect r(1.0f, 2.0f, 4.0f, 6.0f);
    EXPECT_FLOAT_EQ(r.get_xMax(), 5.0f);
    EXPECT_FLOAT_EQ(r.get_yMax(), 8.0f);
    EXPECT_EQ(r.get_center(), Vector2(3.0f, 5.0f));
    EXPECT_EQ(r.get_size(), Vector2(4.0f, 6.0f));
    // From here each setter works on the result of the one before, so their order matters.
    r.set_xMin(0.0f);  // the max edge stays
    EXPECT_FLOAT_EQ(r.get_width(), 5.0f);
    EXPECT_FLOAT_EQ(r.get_xMax(), 5.0f);
    r.set_yMax(10.0f);
    EXPECT_FLOAT_EQ(r.get_height(), 8.0f);
    r.set_center(Vector2::zero);  // moves, keeping the size
    EXPECT_EQ(r, Rect(-2.5f, -4.0f, 5.0f, 8.0f));
    r.set_position(Vector2(1.0f, 1.0f));
    EXPECT_EQ(r.get_min(), Vector2(1.0f, 1.0f));
    EXPECT_EQ(r.get_max(), Vector2(6.0f, 9.0f));
    // The arguments are edges, not sizes: the width is 4 - 1 = 3 and the height 8 - 2 = 6.
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 8.0f), Rect(1.0f, 2.0f, 3.0f, 6.0f));
    EXPECT_EQ(Rect(1.0f, 2.0f, 3.0f, 4.0f).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(0.0f, 0.0f, 2.0f, 1.0f);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{0.0f, 0.0f}, true},  {{1.0f, 0.5f}, true},   {{2.0f, 0.5f}, false},
                          {{1.0f, 1.0f}, false}, {{-0.1f, 0.5f}, false}, {{1.999f, 0.999f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_EQ(r.Contains(c.point), c.inside);
        // The Vector3 form ignores z, so 99 must not change the answer.
        EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99.0f)), c.inside);
    }
    // Covers the same area as r, but its min edge x = 2 lies beyond its max edge x = 0. No x is
    // both at least 2 and below 0, so a point counts only when the flag allows inversion.
    const Rect inverted(2.0f, 1.0f, -2.0f, -1.0f);
    EXPECT_FALSE(inverted.Contains(Vector3(1.0f, 0.5f, 0.0f)));
    EXPECT_TRUE(inverted.Contains(Vector3(1.0f, 0.5f, 0.0f), true));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0.0f, 0.0f, 2.0f, 2.0f);
    EXPECT_TRUE(r.Overlaps(Rect(1.0f, 1.0f, 2.0f, 2.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(2.0f, 0.0f, 1.0f, 1.0f)));  // touching edges only
    EXPECT_FALSE(r.Overlaps(Rect(3.0f, 3.0f, 1.0f, 1.0f)));
    // Runs back from (3, 3) to (1, 1), so it shares the square from 1 to 2 with r, but only the
    // flag makes that count.
    EXPECT_FALSE(r.Overlaps(Rect(3.0f, 3.0f, -2.0f, -2.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(3.0f, 3.0f, -2.0f, -2.0f), true));
}
