/*
 * Initializing the static flag registers ImpactSurfaceRecord directly under ScriptableObject, with
 * four category 1 fields.
 */
#include "gamedata/ImpactSurfaceRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ImpactSurfaceRecord::registered = [] {
    // Each string names a field for the registry separately from the member pointer, so renaming
    // the member alone leaves the registered name unchanged.
    engine::TypeRegistry::Register<ImpactSurfaceRecord, engine::ScriptableObject>("ImpactSurfaceRecord")
        .Field("killType", &ImpactSurfaceRecord::killType)
        .With<DataMemberCategory1Attribute>()
        .Field("effectName", &ImpactSurfaceRecord::effectName)
        .With<DataMemberCategory1Attribute>()
        .Field("variantForKind3", &ImpactSurfaceRecord::variantForKind3)
        .With<DataMemberCategory1Attribute>()
        .Field("variantForOthers", &ImpactSurfaceRecord::variantForOthers)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
