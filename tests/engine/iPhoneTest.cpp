/*
 * Checks how hardware model strings map to device generations, how generations map to names and
 * back, and how the simulated device identity is set and reset. The mapping tests need no set-up.
 * The identity is held in static state, so the last test ends with a reset, which also keeps its
 * settings from reaching later tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/TypeRegistry.h"
#include "engine/iPhone.h"

namespace {

using engine::iPhone;
using G = engine::iPhoneGeneration;

TEST(iPhone, GenerationFollowsTheHardwareModelString) {
    struct Case {
        const char* model;
        G generation;
        int value;
    };
    // The number before the comma does not settle the generation: iPad2,4 is an iPad 2 but iPad2,5
    // is a mini, and iPhone7,2 is the iPhone 6 while iPhone7,1 is the 6 Plus. A model not in the
    // table falls back to the unknown value of its family, so iPad5,1 gives 10002, and one of no
    // known family gives 0.
    const Case cases[] = {
        {"iPhone1,1", G::iPhone, 1},
        {"iPhone1,2", G::iPhone3G, 2},
        {"iPhone2,1", G::iPhone3GS, 3},
        {"iPod1,1", G::iPodTouch1Gen, 4},
        {"iPod2,1", G::iPodTouch2Gen, 5},
        {"iPod3,1", G::iPodTouch3Gen, 6},
        {"iPad1,1", G::iPad1Gen, 7},
        {"iPhone3,3", G::iPhone4, 8},
        {"iPod4,1", G::iPodTouch4Gen, 9},
        {"iPad2,4", G::iPad2Gen, 10},
        {"iPhone4,1", G::iPhone4S, 11},
        {"iPad3,3", G::iPad3Gen, 12},
        {"iPhone5,2", G::iPhone5, 13},
        {"iPod5,1", G::iPodTouch5Gen, 14},
        {"iPad2,5", G::iPadMini1Gen, 15},
        {"iPad3,4", G::iPad4Gen, 16},
        {"iPhone5,3", G::iPhone5C, 17},
        {"iPhone6,2", G::iPhone5S, 18},
        {"iPad4,3", G::iPadAir1, 19},
        {"iPad4,4", G::iPadMini2Gen, 20},
        {"iPad4,6", G::iPadMini2Gen, 20},
        {"iPhone7,2", G::iPhone6, 21},
        {"iPhone7,1", G::iPhone6Plus, 22},
        {"iPad4,7", G::iPadMini3Gen, 23},
        {"iPad5,3", G::iPadAir2, 24},
        {"iPhone8,1", G::iPhoneUnknown, 10001},
        {"iPhone", G::iPhoneUnknown, 10001},
        {"iPad5,1", G::iPadUnknown, 10002},
        {"iPod7,1", G::iPodTouchUnknown, 10003},
        {"x86_64", G::Unknown, 0},
        {"", G::Unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(iPhone::GenerationFromModel(c.model), c.generation);
        // Pins the numeric values as well, so inserting or reordering enumerators fails here.
        EXPECT_EQ(static_cast<int>(c.generation), c.value);
    }
}

TEST(iPhone, GenerationNamesAreTheEnumeratorsAndParseBack) {
    EXPECT_EQ(iPhone::GenerationName(G::iPadMini1Gen), "iPadMini1Gen");
    EXPECT_EQ(iPhone::GenerationName(G::iPodTouchUnknown), "iPodTouchUnknown");
    // A number that belongs to no enumerator must still give a name.
    EXPECT_EQ(iPhone::GenerationName(static_cast<G>(999)), "Unknown");

    const engine::EnumInfo* info = engine::TypeRegistry::FindEnum(typeid(G));
    // An assertion is needed because the loop below dereferences the pointer.
    ASSERT_NE(info, nullptr);
    for (const auto& member : info->get_Members()) {
        SCOPED_TRACE(member.name);
        EXPECT_EQ(iPhone::GenerationName(static_cast<G>(member.value)), member.name);
        // Starts at a value no generation in the table above has, so a parse that reports success
        // without writing a result is noticed.
        std::int64_t parsed = -1;
        EXPECT_TRUE(info->TryParse(member.name, parsed));
        EXPECT_EQ(parsed, member.value);
    }
}

TEST(iPhone, ConfigureSetsTheIdentityAndResetRestoresTheReferenceDevice) {
    engine::iPhoneSettings settings;
    settings.generation = G::iPadAir2;
    settings.vendorIdentifier = "VENDOR";
    settings.advertisingIdentifier = "ADS";
    // Differs from the state after a reset, so both the change and its undoing can be seen.
    settings.advertisingTrackingEnabled = false;
    iPhone::Configure(settings);
    EXPECT_EQ(iPhone::get_generation(), G::iPadAir2);
    EXPECT_EQ(iPhone::get_vendorIdentifier(), "VENDOR");
    EXPECT_EQ(iPhone::get_advertisingIdentifier(), "ADS");
    EXPECT_FALSE(iPhone::get_advertisingTrackingEnabled());

    iPhone::Reset();
    EXPECT_EQ(iPhone::get_generation(), G::iPhone6);
    EXPECT_TRUE(iPhone::get_advertisingTrackingEnabled());
}

}  // namespace
