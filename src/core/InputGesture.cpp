/*
 * Registers the gesture base type under MonoBehaviour, the parent type that InputGestureFlick
 * names in turn.
 */
#include "core/InputGesture.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool InputGesture::registered = [] {
    engine::TypeRegistry::Register<InputGesture, engine::MonoBehaviour>("InputGesture");
    return true;
}();

}  // namespace game
