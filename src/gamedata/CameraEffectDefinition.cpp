#include "gamedata/CameraEffectDefinition.h"

namespace game {

const bool CameraEffectDefinition::registered = [] {
    (void)engine::TypeRegistry::Register<CameraEffectDefinition, ContentDefinition>("CameraEffectDefinition");
    return true;
}();

}  // namespace game
