/*
 * Registers the reaction base type with its stateName field, the name the state tracker compares
 * when it picks reactions.
 */
#include "vromi/VromiButtonStateReaction.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiButtonStateReaction::registered = [] {
    engine::TypeRegistry::Register<VromiButtonStateReaction, engine::MonoBehaviour>("VromiButtonStateReaction")
        .Field("stateName", &VromiButtonStateReaction::stateName);
    return true;
}();

}  // namespace game
