#include "gamedata/ItemDefinition.h"

namespace game {

const bool ItemDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<ItemDefinition, NamedDefinition>("ItemDefinition");
    return true;
}();

}  // namespace game
