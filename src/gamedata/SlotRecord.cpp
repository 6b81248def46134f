/*
 * Registers the slot index of the slot record with the type registry during static initialisation,
 * by member pointer.
 */
#include "gamedata/SlotRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool SlotRecord::registered = [] {
    engine::TypeRegistry::Register<SlotRecord, engine::ScriptableObject>("SlotRecord")
        .Field("slotIndex", &SlotRecord::slotIndex)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
