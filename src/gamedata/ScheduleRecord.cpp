/*
 * Registers ScheduleRecord with the engine's type registry during static initialization, exposing
 * its key field under category 1.
 */
#include "gamedata/ScheduleRecord.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool ScheduleRecord::registered = [] {
    engine::TypeRegistry::Register<ScheduleRecord, engine::ScriptableObject>("ScheduleRecord")
        .Field("key", &ScheduleRecord::key)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

}  // namespace game
