#include "gamedata/ColourDefinition.h"

namespace game {

const bool ColourDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<ColourDefinition, ContentDefinition>("ColourDefinition");
    return true;
}();

}  // namespace game
