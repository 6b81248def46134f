#include "storage/PointerState.h"

#include <gtest/gtest.h>

TEST(PointerState, AResetRecordIsInactiveWithNoPointerAndReportsNoDistance) {
    game::PointerState state;
    state.active = true;
    state.position = {7, 8};
    state.secondPosition = {1, 2};
    state.thirdPosition = {3, 4};
    state.pointerId = 4;
    state.flag = true;
    state.counter = 9;
    state.extra = 77;
    state.startPosition = {1, 1};
    state.secondStartPosition = {2, 2};
    state.Reset();

    EXPECT_FALSE(state.active);
    EXPECT_EQ(state.position, engine::Vector2::zero);
    EXPECT_EQ(state.secondPosition, engine::Vector2::zero);
    EXPECT_EQ(state.thirdPosition, engine::Vector2::zero);
    EXPECT_EQ(state.pointerId, -1);
    EXPECT_FALSE(state.flag);
    EXPECT_EQ(state.counter, 0);
    EXPECT_EQ(state.extra, 77);  // not the reset's
    EXPECT_EQ(state.startPosition, engine::Vector2(-1, -1));
    EXPECT_EQ(state.secondStartPosition, engine::Vector2(-1, -1));
    // (-1, -1) is one and a half pixels from (0, 0), yet an inactive record reports 0.
    EXPECT_EQ(state.DistanceFromStart(), 0.0f);
    EXPECT_EQ(game::PointerState().extra, 0);
}

TEST(PointerState, AnActivePointerMeasuresFromItsStart) {
    game::PointerState state;
    state.active = true;
    state.startPosition = {10, 20};
    state.position = {13, 24};
    EXPECT_FLOAT_EQ(state.DistanceFromStart(), 5.0f);
    state.position = state.startPosition;
    EXPECT_FLOAT_EQ(state.DistanceFromStart(), 0.0f);
}
