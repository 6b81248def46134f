/*
 * Checks the size that Screen reports after a panel is configured and an orientation is set. The
 * settings are reached through static calls and carry over between tests, so each test starts from
 * Reset, and those that change them end with it too.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

TEST(Screen, DefaultsAreTheReferenceDeviceHeldInLandscape) {
    Screen::Reset();
    EXPECT_EQ(Screen::get_width(), 1334);
    EXPECT_EQ(Screen::get_height(), 750);
    EXPECT_EQ(Screen::get_dpi(), 326.0f);
    EXPECT_EQ(Screen::get_orientation(), ScreenOrientation::LandscapeLeft);
}

TEST(Screen, OrientationDecidesWhichSideRunsAcross) {
    struct Case {
        const char* name;
        int width, height;
        ScreenOrientation orientation;
        int expectedWidth, expectedHeight;
    };
    // A landscape orientation puts the longer side across and a portrait one the shorter: 750 by
    // 1334 in LandscapeLeft reads 1334 by 750. AutoRotation and Unknown leave the configured order
    // alone.
    const Case cases[] = {
        {"portrait panel turned to landscape", 750, 1334, ScreenOrientation::LandscapeLeft, 1334, 750},
        {"portrait panel turned to landscape right", 750, 1334, ScreenOrientation::LandscapeRight, 1334, 750},
        {"portrait panel kept upright", 750, 1334, ScreenOrientation::Portrait, 750, 1334},
        {"landscape panel turned upright", 2048, 1536, ScreenOrientation::PortraitUpsideDown, 1536, 2048},
        {"landscape panel kept", 2048, 1536, ScreenOrientation::LandscapeRight, 2048, 1536},
        {"auto rotation keeps the layout", 750, 1334, ScreenOrientation::AutoRotation, 750, 1334},
        {"unknown keeps the layout", 1334, 750, ScreenOrientation::Unknown, 1334, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::Reset();
        // The density differs from the default 326, so the check below shows that it was taken
        // over and that turning does not alter it.
        Screen::Configure(c.width, c.height, 264.0f);
        Screen::set_orientation(c.orientation);
        EXPECT_EQ(Screen::get_width(), c.expectedWidth);
        EXPECT_EQ(Screen::get_height(), c.expectedHeight);
        EXPECT_EQ(Screen::get_orientation(), c.orientation);
        EXPECT_EQ(Screen::get_dpi(), 264.0f);
    }
    Screen::Reset();
}

TEST(Screen, TurningBackAndForthRestoresTheSize) {
    Screen::Reset();
    Screen::Configure(640, 1136, 326.0f);
    Screen::set_orientation(ScreenOrientation::LandscapeLeft);
    // Going from one landscape to the other must not swap the sides again, so the width stays
    // 1136.
    Screen::set_orientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::get_width(), 1136);
    Screen::set_orientation(ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::get_width(), 640);
    EXPECT_EQ(Screen::get_height(), 1136);
    Screen::Reset();
}

}  // namespace
