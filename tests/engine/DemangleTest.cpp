/*
 * Checks that type names and mangled symbols become readable, and that other text comes back
 * unchanged and null as an empty string.
 */
#include "engine/Demangle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace demangle_probe {
struct Probe {};
}  // namespace demangle_probe

TEST(Demangle, GivesTheReadableNameOrTheNameItself) {
    EXPECT_EQ(engine::Demangle(typeid(demangle_probe::Probe)), "demangle_probe::Probe");
    // Only the start is compared, since the comparator and allocator arguments follow.
    EXPECT_EQ(engine::Demangle(typeid(std::map<int, char>)).rfind("std::map<int, char", 0), 0u);
    EXPECT_EQ(engine::Demangle("_ZN14demangle_probe5ProbeC1Ev"), "demangle_probe::Probe::Probe()");
    EXPECT_EQ(engine::Demangle("not a mangled name"), "not a mangled name");
    EXPECT_EQ(engine::Demangle(static_cast<const char*>(nullptr)), "");
}
