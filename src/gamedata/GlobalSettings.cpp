#include "gamedata/GlobalSettings.h"

namespace game {

const bool GlobalSettings::registered = [] {
    (void)engine::TypeRegistry::Register<GlobalSettings, engine::ScriptableObject>("GlobalSettings");
    return true;
}();

}  // namespace game
