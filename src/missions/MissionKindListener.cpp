#include "missions/MissionKindListener.h"

#include <vector>

#include "engine/TypeRegistry.h"

namespace game {

const bool MissionKindListener::registered = [] {
    engine::TypeRegistry::Register<MissionKindListener, engine::MonoBehaviour>("MissionKindListener");
    return true;
}();

void MissionKindListener::NotifyAll(std::int32_t kind) {
    // A copy: a listener may destroy or create listeners when told.
    const std::vector<engine::Ref<MissionKindListener>> listeners = get_Instances();
    for (const engine::Ref<MissionKindListener>& listener : listeners)
        if (MissionKindListener* live = listener.get()) live->OnMissionKind(kind);
}

}  // namespace game
