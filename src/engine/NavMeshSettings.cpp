/*
 * Makes the two navigation components known to the type registry, pairing each field name with the
 * member that holds its value.
 */
#include "engine/NavMeshSettings.h"

#include "engine/TypeRegistry.h"

namespace engine {

// The lambda runs during static initialisation for its side effect; the stored value is true in
// every case and carries no information.
const bool NavMeshSettings::registered = [] {
    TypeRegistry::Register<NavMeshSettings, Component>("engine.NavMeshSettings")
        .Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("agentClimb", &NavMeshSettings::agentClimb)
        .Field("agentSlope", &NavMeshSettings::agentSlope)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight)
        .Field("walkableLayers", &NavMeshSettings::walkableLayers)
        .Field("areaNames", &NavMeshSettings::areaNames);
    return true;
}();

const bool NavMeshArea::registered = [] {
    TypeRegistry::Register<NavMeshArea, Component>("engine.NavMeshArea").Field("area", &NavMeshArea::area);
    return true;
}();

}  // namespace engine
