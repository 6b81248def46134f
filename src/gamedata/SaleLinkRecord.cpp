/*
 * Registers the link record's key as its one data field, once, when the static below is
 * initialized.
 */
#include "gamedata/SaleLinkRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SaleLinkRecord::registered = [] {
    engine::TypeRegistry::Register<SaleLinkRecord, engine::ScriptableObject>("SaleLinkRecord")
        .Field("key", &SaleLinkRecord::key)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
