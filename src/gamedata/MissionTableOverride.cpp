/*
 * Swaps records of the live mission table for those of a numbered variant and puts the saved table
 * back on clearing. Applying always clears first, so variants never stack, and an apply that stops
 * early leaves the saved missions in force. The applied flag ties the two together: it is set only
 * after a real replacement, and clearing does nothing without it.
 */
#include "gamedata/MissionTableOverride.h"

#include <cmath>

#include "gamedata/ExperimentOverride.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"

namespace game {

MissionTableOverride::MissionTableOverride(GameDatabase& database) : database(database) {}

void MissionTableOverride::ApplyOverride(const ExperimentOverride* override) {
    ClearOverride();
    if (override == nullptr) return;
    // Fetched after the clear, because clearing gives the database a new table object.
    const auto& missions = database.get_Missions();
    if (missions == nullptr) return;
    if (savedMissions == nullptr) savedMissions = std::make_shared<RecordTable<MissionDefinition>>(*missions);

    // A value of 2.9 becomes 2 and picks variant index 1; 0.9 becomes 0 and is refused. The
    // negated range test also refuses NaN, which fails both comparisons.
    const double value = std::trunc(override->GetValue());
    if (!(value >= 1.0 && value <= 5.0)) return;
    const RecordTable<MissionDefinition>* variant = database.GetMissionVariantTable(static_cast<int>(value) - 1);
    if (variant == nullptr || variant->empty()) return;

    bool replaced = false;
    for (const auto& [id, record] : *variant) {
        std::shared_ptr<MissionDefinition>* current = missions->Find(id);
        if (current == nullptr) continue;
        *current = record;
        replaced = true;
    }
    // Stays false when no id matched, since the table is then unchanged and needs no restoring.
    applied = replaced;
}

// The applied flag implies that savedMissions is set, so the dereference below needs no null
// check.
void MissionTableOverride::ClearOverride() {
    if (!applied) return;
    // The database gets a copy because the next apply writes into the live table; handing over
    // savedMissions itself would let that apply alter the saved records.
    database.set_Missions(std::make_shared<RecordTable<MissionDefinition>>(*savedMissions));
    applied = false;
}

void MissionTableOverride::ClampOverride(const ExperimentOverrideLimits* /*limits*/) {}

}  // namespace game
