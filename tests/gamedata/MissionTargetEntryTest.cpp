/*
 * Checks how a mission target entry turns its spawn point name into a zero-based placement number,
 * and how it guards its slot index against a second write.
 */
#include "gamedata/MissionTargetEntry.h"

#include <gtest/gtest.h>

namespace {

using game::MissionTargetEntry;

// A failed parse and "spawn_0" both give -1, so HasNumberedPlacement reports just the
// case-sensitive prefix. The whole rest must be a number that fits: "+3" gives 2, while "2b", " 2"
// and 99999999999 give -1.
TEST(MissionTargetEntry, PlacementNumberIsTheNumberAfterThePrefixMinusOne) {
    struct Case {
        const char* name;
        bool numbered;
        int number;
    } cases[] = {
        {"spawn_1", true, 0},     {"spawn_12", true, 11},  {"spawn_0", true, -1},   {"spawn_+3", true, 2},
        {"spawn_", true, -1},     {"spawn_x", true, -1},   {"spawn_2b", true, -1},  {"spawn_ 2", true, -1},
        {"Spawn_2", false, -1},   {"point_2", false, -1},  {"", false, -1},         {"spawn", false, -1},
        {"spawn_99999999999", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionTargetEntry entry;
        entry.set_SpawnPointName(c.name);
        EXPECT_EQ(entry.HasNumberedPlacement(), c.numbered);
        EXPECT_EQ(entry.GetPlacementNumber(), c.number);
    }
}

TEST(MissionTargetEntry, SlotIndexIsWrittenOnlyWhileUnset) {
    MissionTargetEntry entry;
    EXPECT_EQ(entry.get_SlotIndex(), -1);
    entry.SetSlotIndex(3);
    EXPECT_EQ(entry.get_SlotIndex(), 3);
    // The index already holds 3, so this write is ignored; -1 is the value that counts as unset.
    entry.SetSlotIndex(1);
    EXPECT_EQ(entry.get_SlotIndex(), 3);
}

}  // namespace
