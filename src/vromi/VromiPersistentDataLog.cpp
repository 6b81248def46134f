/*
 * Passes the cache's reports to the virtual hooks of the current log. Without a live log the
 * report is dropped, so the cache can call these functions without checking for one.
 */
#include "vromi/VromiPersistentDataLog.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiPersistentDataLog::registered = [] {
    engine::TypeRegistry::Register<VromiPersistentDataLog, VromiLogBase>("VromiPersistentDataLog");
    return true;
}();

void VromiPersistentDataLog::LogAdded(const PersistentData& data) {
    if (VromiPersistentDataLog* log = instance.get()) log->OnAdded(data);
}

void VromiPersistentDataLog::LogChanged(const PersistentData& data) {
    if (VromiPersistentDataLog* log = instance.get()) log->OnChanged(data);
}

void VromiPersistentDataLog::LogRemoved(const PersistentData& data) {
    if (VromiPersistentDataLog* log = instance.get()) log->OnRemoved(data);
}

}  // namespace game
