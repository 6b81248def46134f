#include "gamedata/ShotSettings.h"

namespace game {

const bool ShotSettings::registered = [] {
    (void)engine::TypeRegistry::Register<ShotSettings, engine::ScriptableObject>("ShotSettings");
    return true;
}();

}  // namespace game
