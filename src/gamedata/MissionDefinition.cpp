#include "gamedata/MissionDefinition.h"

namespace game {

const bool MissionDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<MissionDefinition, ContentDefinition>("MissionDefinition");
    return true;
}();

}  // namespace game
