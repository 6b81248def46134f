/*
 * Registers the list key, the animal id and both weights with the type registry during static
 * initialization.
 */
#include "gamedata/WeightedActorSpawnDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool WeightedActorSpawnDefinition::registered = [] {
    using C = WeightedActorSpawnDefinition;
    // The base named here matches the class's own base, ContentDefinition; the two have to change
    // together.
    engine::TypeRegistry::Register<C, ContentDefinition>("WeightedActorSpawnDefinition")
        .Field("listKey", &C::listKey).With<DataMemberCategory1Attribute>()
        .Field("animalId", &C::animalId).With<DataMemberCategory1Attribute>()
        .Field("startWeight", &C::startWeight).With<DataMemberCategory1Attribute>()
        .Field("endWeight", &C::endWeight).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
