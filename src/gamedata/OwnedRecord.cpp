/*
 * Registers the record's key and owner name as two category 1 string fields during static
 * initialization, under the engine's scriptable object base.
 */
#include "gamedata/OwnedRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool OwnedRecord::registered = [] {
    engine::TypeRegistry::Register<OwnedRecord, engine::ScriptableObject>("OwnedRecord")
        .Field("key", &OwnedRecord::key)
        .With<DataMemberCategory1Attribute>()
        .Field("ownerName", &OwnedRecord::ownerName)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
