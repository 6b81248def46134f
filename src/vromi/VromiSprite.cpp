/*
 * Registers the sprite as a widget type without fields of its own.
 */
#include "vromi/VromiSprite.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSprite::registered = [] {
    engine::TypeRegistry::Register<VromiSprite, VromiWidget>("VromiSprite");
    return true;
}();

}  // namespace game
