/*
 * Checks that the stored float is returned when it is above zero and that negative numbers and NaN
 * read as 0.
 */
#include "gamedata/FloorValueDefinition.h"

#include <gtest/gtest.h>

#include <limits>

#include "common/RecordFields.h"

namespace {

using game::FloorValueDefinition;

TEST(FloorValueDefinition, TheValueIsNeverReadBelowZero) {
    // NaN compares false with every number, so testing only for values below zero would let it
    // through.
    struct Case {
        float value, expected;
    } cases[] = {{2.5F, 2.5F}, {0, 0}, {-0.5F, 0}, {-100, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto record = engine::ScriptableObject::CreateInstance<FloorValueDefinition>();
        SetRecordField(*record, "value", c.value);
        EXPECT_FLOAT_EQ(record->GetValue(), c.expected);
    }
    // A record with nothing stored reads 5, not the floor.
    EXPECT_FLOAT_EQ(engine::ScriptableObject::CreateInstance<FloorValueDefinition>()->GetValue(), 5.0F);
}

}  // namespace
