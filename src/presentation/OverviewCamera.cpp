#include "presentation/OverviewCamera.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool OverviewCamera::registered = [] {
    engine::TypeRegistry::Register<OverviewCamera, engine::MonoBehaviour>("OverviewCamera");
    return true;
}();

}  // namespace game
