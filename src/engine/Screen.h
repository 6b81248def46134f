#pragma once

#include "engine/ScreenOrientation.h"

namespace engine {

// The display, set from the device profile. Width and height are those of the
// current orientation: a landscape orientation puts the long side across, a
// portrait one the short side; Unknown and AutoRotation keep the layout. The
// defaults are the reference device's: 1334 x 750 at 326 dpi, LandscapeLeft.
class Screen {
public:
    // set-up
    // Size in pixels as seen in the current orientation, and pixel density.
    static void Configure(int width, int height, float dpi);
    static void Reset();

    // queries
    [[nodiscard]] static int get_width();
    [[nodiscard]] static int get_height();
    [[nodiscard]] static float get_dpi();

    // orientation
    [[nodiscard]] static ScreenOrientation get_orientation();
    static void set_orientation(ScreenOrientation orientation);
};

}  // namespace engine
