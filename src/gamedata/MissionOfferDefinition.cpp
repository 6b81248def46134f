/*
 * Registers the fields of the mission offer definition by name with the type registry, as part of
 * static initialization.
 */
#include "gamedata/MissionOfferDefinition.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool MissionOfferDefinition::registered = [] {
    using C = MissionOfferDefinition;
    // ContentDefinition is passed as the base type. The names are separate strings, so renaming a
    // member leaves its registered name as it was.
    engine::TypeRegistry::Register<C, ContentDefinition>("MissionOfferDefinition")
        .Field("kind", &C::kind).With<DataMemberCategory1Attribute>()
        .Field("missionId", &C::missionId).With<DataMemberCategory1Attribute>()
        .Field("locationId", &C::locationId).With<DataMemberCategory1Attribute>()
        .Field("sceneName", &C::sceneName).With<DataMemberCategory1Attribute>()
        .Field("locationKind", &C::locationKind).With<DataMemberCategory1Attribute>()
        .Field("profileFlagKey", &C::profileFlagKey).With<DataMemberCategory1Attribute>()
        .Field("silent", &C::silent).With<DataMemberCategory1Attribute>()
        .Field("targetId", &C::targetId).With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
