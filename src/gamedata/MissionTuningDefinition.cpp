#include "gamedata/MissionTuningDefinition.h"

namespace game {

const bool MissionTuningDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<MissionTuningDefinition, ContentDefinition>("MissionTuningDefinition");
    return true;
}();

}  // namespace game
