/*
 * Keeps one hold on the application root while the component is enabled. The held flag pairs each
 * release with an earlier add, even if the setting changes or the root disappears in between.
 */
#include "core/AppRootHold.h"

#include "app/AppRoot.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AppRootHold::registered = [] {
    engine::TypeRegistry::Register<AppRootHold, engine::MonoBehaviour>("AppRootHold")
        .Field("enabled", &AppRootHold::holdEnabled);
    return true;
}();

void AppRootHold::OnEnable() {
    if (!holdEnabled || held || !AppRoot::get_Exists()) return;
    AppRoot::get_Instance()->AddHold();
    held = true;
}

void AppRootHold::OnDisable() {
    if (!held) return;
    held = false;
    if (AppRoot::get_Exists()) AppRoot::get_Instance()->ReleaseHold();
}

}  // namespace game
