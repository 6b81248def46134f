#include "gamedata/RefillMeterSettings.h"

namespace game {

const bool RefillMeterSettings::registered = [] {
    (void)engine::TypeRegistry::Register<RefillMeterSettings, engine::ScriptableObject>("RefillMeterSettings");
    return true;
}();

}  // namespace game
