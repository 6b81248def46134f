/*
 * Tests the state kept for a single touch and the fixed set of three such records inside
 * InputTrackingState. Reset returns a record to "no touch", and resetting the tracking state does
 * the same for the records it holds.
 */
#include "core/TouchRecord.h"

#include <gtest/gtest.h>

#include "core/InputTrackingState.h"
#include "engine/Exceptions.h"

TEST(TouchRecord, ResetLeavesNoTouchAndMarksThePressPositionsUnset) {
    game::TouchRecord record;
    // Sets the flags against their reset values, so that a flag Reset forgot would show.
    record.active = record.pressed = record.tracking = record.wasActive = true;
    record.position = {5, 6};
    record.touchIndex = 2;
    record.heldTime = 1.5f;
    record.Reset();
    EXPECT_FALSE(record.active || record.pressed || record.tracking || record.wasActive);
    EXPECT_EQ(record.position, engine::Vector2::zero);
    EXPECT_EQ(record.touchIndex, -1);
    EXPECT_EQ(record.heldTime, 0.0f);
    // Zero is a real screen position, so -1 marks "no press yet"; the current position goes to
    // zero instead.
    EXPECT_EQ(record.pressPosition, engine::Vector2(-1, -1));
    EXPECT_EQ(record.lastPosition, engine::Vector2(-1, -1));
}

TEST(TouchRecord, DragDistanceCountsOnlyWhileActive) {
    game::TouchRecord record;
    record.pressPosition = {10, 10};
    record.position = {13, 14};
    EXPECT_EQ(record.DragDistance(), 0.0f);
    record.active = true;
    // The offset is (3, 4), so the distance is 5; the same positions gave 0 while the record was
    // inactive.
    EXPECT_FLOAT_EQ(record.DragDistance(), 5.0f);
}

TEST(TouchRecordSet, HoldsThreeRecordsAndRejectsOtherIndices) {
    game::InputTrackingState state;
    state.gestureLock = true;
    // Changed through the accessor, which must therefore give access to the stored record and not
    // to a copy, or the check after Reset would prove nothing.
    state.get_Records().Get(1).active = true;
    state.Reset();
    EXPECT_FALSE(state.gestureLock);
    EXPECT_FALSE(state.get_Records().Get(1).active);
    EXPECT_EQ(state.get_Records().get_Count(), 3);
    // Valid indices are 0 to 2; 3 is the first one past the end.
    for (int index : {-1, 3, 4}) {
        SCOPED_TRACE(index);
        EXPECT_THROW((void)state.get_Records().Get(index), engine::IndexOutOfRangeException);
    }
}
