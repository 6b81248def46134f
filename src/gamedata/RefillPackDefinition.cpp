#include "gamedata/RefillPackDefinition.h"

namespace game {

const bool RefillPackDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<RefillPackDefinition, NamedDefinition>("RefillPackDefinition");
    return true;
}();

}  // namespace game
