#include "gamedata/MissionRewardSettings.h"

namespace game {

const bool MissionRewardSettings::registered = [] {
    (void)engine::TypeRegistry::Register<MissionRewardSettings, ContentDefinition>("MissionRewardSettings");
    return true;
}();

}  // namespace game
