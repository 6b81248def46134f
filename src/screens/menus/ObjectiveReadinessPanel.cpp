/*
 * Builds up to four rows under the row parents when it awakes, then refills them whenever
 * SetMission is given a mission or null. SetMission first makes the mission the source of the
 * shared list model, then binds each row, and lastly shows the object that matches the mission's
 * first objective code. The state lists and GetRow read the same row array, so they have nothing
 * to offer before Awake has run.
 */
#include "screens/menus/ObjectiveReadinessPanel.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ListModel.h"
#include "screens/ObjectiveReadinessRow.h"

namespace game {

const bool ObjectiveReadinessPanel::registered = [] {
    engine::TypeRegistry::Register<ObjectiveReadinessPanel, engine::MonoBehaviour>("ObjectiveReadinessPanel")
        .Field("rowParents", &ObjectiveReadinessPanel::rowParents)
        .Field("kindObjects", &ObjectiveReadinessPanel::kindObjects);
    return true;
}();

void ObjectiveReadinessPanel::Awake() {
    MonoSingleton::Awake();
    // Bounded by both lists: with three row parents set, or one left empty, the rows without a
    // parent stay null, and the other methods test for that.
    for (std::size_t i = 0; i < rows.size() && i < rowParents.size(); ++i)
        if (engine::GameObject* parent = rowParents[i].get()) rows[i] = ObjectiveReadinessRow::Create(parent);
}

ObjectiveReadinessRow* ObjectiveReadinessPanel::GetRow(std::int32_t index) const {
    return index >= 0 && index < RowCount ? rows[static_cast<std::size_t>(index)].get() : nullptr;
}

bool ObjectiveReadinessPanel::IsHighlightApplied() {
    if (!highlightEnabledRead) {
        const GlobalSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
        // The first call settles this value for the panel's life, and with no game database at
        // that moment it settles on false. The profile below is asked again on each call.
        highlightEnabled = settings != nullptr && settings->get_ObjectivePanelAutoExpand();
        highlightEnabledRead = true;
    }
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // the profile's readiness switch is its hints switch
    return highlightEnabled && profile != nullptr && (profile->get_HintsEnabled() || profile->IsFlagSet(ReadinessFlagKey));
}

void ObjectiveReadinessPanel::SetMission(const MissionDefinition* mission) {
    ListModel::get_Shared().set_Source(mission);
    bool opened = false;
    for (std::int32_t i = 0; i < RowCount; ++i) {
        ObjectiveReadinessRow* row = rows[static_cast<std::size_t>(i)].get();
        if (row == nullptr) continue;
        // Binding comes before GetState, so the choice of the row to open rests on the new
        // mission. With states 0, 1, 2, 0 row 1 expands and row 2 does not.
        row->Bind(mission, i);
        if (!opened && IsHighlightApplied() && row->GetState() != 0) {
            row->Expand();
            opened = true;
        }
    }
    const std::int32_t code = mission != nullptr ? mission->GetObjectiveCode(0) : -1;
    for (std::size_t k = 0; k < kindObjects.size() && k < KindCodes.size(); ++k)
        if (engine::GameObject* object = kindObjects[k].get()) {
            // Code 7 equals KindCodes[4], so only the fifth object shows; a code outside the
            // table, such as 5, shows none, and a null mission hides them all.
            const bool active = mission != nullptr && code == KindCodes[k];
            if (object->get_activeSelf() != active) object->SetActive(active);
        }
}

std::vector<std::int32_t> ObjectiveReadinessPanel::RowsInState(std::int32_t state) const {
    std::vector<std::int32_t> indices;
    // Indices come out in rising order: states 0, 2, 1, 2 asked for state 2 give 1 and 3.
    for (std::int32_t i = 0; i < RowCount; ++i)
        if (const ObjectiveReadinessRow* row = rows[static_cast<std::size_t>(i)].get(); row != nullptr && row->GetState() == state)
            indices.push_back(i);
    return indices;
}

}  // namespace game
