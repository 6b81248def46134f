/*
 * Registers a sprite type that requires a mesh filter and a mesh renderer, and answers input for
 * it.
 */
#include "vromi/VromiSpriteInteraction.h"

#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSpriteInteraction::registered = [] {
    engine::TypeRegistry::Register<VromiSpriteInteraction, VromiSprite>("VromiSpriteInteraction")
        .RequireComponent<engine::MeshFilter>()
        .RequireComponent<engine::MeshRenderer>();
    return true;
}();

void VromiSpriteInteraction::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    (void)record;
    // Written for each event kind alike; the record plays no part.
    response = InputResponse::Unhandled;
}

}  // namespace game
