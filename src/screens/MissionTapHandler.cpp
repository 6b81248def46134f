/*
 * Switches the tap indicator object on or off and remembers the last requested state.
 */
#include "screens/MissionTapHandler.h"

#include "core/ResourceUtils.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool MissionTapHandler::registered = [] {
    engine::TypeRegistry::Register<MissionTapHandler, engine::MonoBehaviour>("MissionTapHandler")
        .Field("indicator", &MissionTapHandler::indicator);
    return true;
}();

void MissionTapHandler::SetIndicatorVisible(bool visible) {
    // Recorded even when no indicator is set, so get_IndicatorVisible reports the request, not the
    // object's state.
    indicatorVisible = visible;
    ResourceUtils::SetActiveSafe(indicator.get(), visible);
}

}  // namespace game
