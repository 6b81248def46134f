#include "gamedata/EmptyContentDefinition.h"

namespace game {

const bool EmptyContentDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<EmptyContentDefinition, ContentDefinition>("EmptyContentDefinition");
    return true;
}();

}  // namespace game
