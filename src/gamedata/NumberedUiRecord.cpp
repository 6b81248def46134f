/*
 * Registers the record type and its single string field during static initialization, so no
 * explicit call is needed.
 */
#include "gamedata/NumberedUiRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool NumberedUiRecord::registered = [] {
    engine::TypeRegistry::Register<NumberedUiRecord, engine::ScriptableObject>("NumberedUiRecord")
        .Field("key", &NumberedUiRecord::key)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
