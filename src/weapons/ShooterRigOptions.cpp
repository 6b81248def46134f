/*
 * Builds the one set of rig options on first use and copies the focus values from the settings
 * record into it once. The flag for that copy lives outside the options object, so it can be read
 * or reset without building the options.
 */
#include "weapons/ShooterRigOptions.h"

#include "gamedata/GlobalSettings.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

bool focusOptionsInitialized = false;

}  // namespace

ShooterRigOptions::ShooterRigOptions()
    : noSway("Rig: no sway", false,
             [](bool, DebugOptionBool&) {
                 // The switch can change while no rig exists, so the instance is tested first.
                 if (ShooterRig* rig = ShooterRig::get_Instance()) rig->ClearSway();
             }),
      noRecoil("Rig: no recoil", false, [](bool, DebugOptionBool&) {
          if (ShooterRig* rig = ShooterRig::get_Instance()) rig->ClearRecoil();
      }) {}

ShooterRigOptions& ShooterRigOptions::Get() {
    static ShooterRigOptions options;
    return options;
}

bool ShooterRigOptions::InitFocusOptions(const GlobalSettings* settings) {
    if (focusOptionsInitialized || settings == nullptr) return false;
    // A call without a record has already returned, so the flag stays clear and a later call can
    // still fill the options.
    focusOptionsInitialized = true;
    ShooterRigOptions& options = Get();
    options.focusSensitivity.SetValue(settings->get_FocusSensitivity(), false);
    options.focusZoom.SetValue(settings->get_FocusZoom(), false);
    options.focusSway.SetValue(settings->get_FocusSway(), false);
    options.focusTimeScaleStart.SetValue(settings->get_FocusTimeScaleStart(), false);
    options.focusTimeScaleEnd.SetValue(settings->get_FocusTimeScaleEnd(), false);
    return true;
}

bool ShooterRigOptions::get_FocusOptionsInitialized() { return focusOptionsInitialized; }

void ShooterRigOptions::ResetFocusOptionsInitialized() { focusOptionsInitialized = false; }

}  // namespace game
