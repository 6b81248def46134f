/*
 * Registers the link type with its stored fields and starts an asynchronous level load when the
 * pressed state turns false, ignoring the returned result.
 */
#include "vromi/VromiLink.h"

#include "engine/Application.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiLink::registered = [] {
    engine::TypeRegistry::Register<VromiLink, VromiHotspot>("VromiLink")
        .Field("levelName", &VromiLink::levelName)
        .Field("linkFlag", &VromiLink::linkFlag);
    return true;
}();

void VromiLink::OnPressedChanged(bool value) {
    if (!value) (void)engine::Application::LoadLevelAsync(levelName);
}

}  // namespace game
