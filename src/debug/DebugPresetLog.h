#pragma once

#include "core/LoggedObject.h"

namespace game {

// The logger of the debug presets ("DebugPresets"): a preset file that stops
// being read is reported through it.
class DebugPresetLog : public LoggedObject<DebugPresetLog> {
public:
    DebugPresetLog() { InitLogger("DebugPresets"); }
};

}  // namespace game
