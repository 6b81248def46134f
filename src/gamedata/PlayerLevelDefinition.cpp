#include "gamedata/PlayerLevelDefinition.h"

namespace game {

const bool PlayerLevelDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<PlayerLevelDefinition, ContentDefinition>("PlayerLevelDefinition");
    return true;
}();

}  // namespace game
