#include "vromi/VromiSpriteInteraction.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiSpriteInteraction::registered = [] {
    engine::TypeRegistry::Register<VromiSpriteInteraction, VromiSprite>("VromiSpriteInteraction");
    return true;
}();

void VromiSpriteInteraction::HandleInput(InputTrackingRecord& record, InputResponse& response) {
    (void)record;
    response = InputResponse::Unhandled;
}

}  // namespace game
