#pragma once

#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"

namespace game {

class GlobalSettings;

// The shooter rig's tuning options, registered once on the root debug page.
// The rig reads them every frame; the two "no" switches clear the rig's sway
// or recoil whenever they change.
struct ShooterRigOptions {
    // Above 0 the rig's touch sensitivity is this value / 100.
    DebugOption sensitivityOverride{"Rig: sensitivity override", 0.0f, 0.0f, 50.0f};
    // Touch aim is also scaled by 200 / screen dots per inch.
    DebugOptionBool pixelDensityScaling{"Rig: scale aim by pixel density", false};
    // The lean offset follows the rest direction with the configured distances.
    DebugOptionBool leanFromRest{"Rig: lean from rest direction", true};
    // The values reached during focus.
    DebugOption focusSensitivity{"Rig: focus sensitivity", 1.0f, 0.01f, 1.0f};
    DebugOption focusZoom{"Rig: focus zoom", 1.0f, 0.5f, 5.0f};
    DebugOption focusSway{"Rig: focus sway", 1.0f, 0.0f, 1.0f};
    DebugOption focusTimeScaleStart{"Rig: focus time scale start", 1.0f, 0.0f, 1.0f};
    DebugOption focusTimeScaleEnd{"Rig: focus time scale end", 1.0f, 0.0f, 1.0f};
    DebugOptionBool noSway;
    DebugOptionBool noRecoil;

    ShooterRigOptions();
    ShooterRigOptions(const ShooterRigOptions&) = delete;
    ShooterRigOptions& operator=(const ShooterRigOptions&) = delete;

    [[nodiscard]] static ShooterRigOptions& Get();
    // Sets the five focus options from the settings record once per process
    // (a later call, or one without a record, changes nothing); true when it did.
    static bool InitFocusOptions(const GlobalSettings* settings);
    [[nodiscard]] static bool get_FocusOptionsInitialized();
    // Forgets the initialisation (a new process start, for tests).
    static void ResetFocusOptionsInitialized();
};

}  // namespace game
