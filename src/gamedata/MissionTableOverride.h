#pragma once

#include <memory>

#include "gamedata/ExperimentTarget.h"
#include "gamedata/RecordTable.h"

namespace game {

class GameDatabase;
class MissionDefinition;

// The experiment target that swaps mission records for those of a variant table.
// The override's value names the variant (1 to 5, truncated toward zero); only
// missions the main table already holds are replaced, none are added. The first
// apply saves a copy of the mission table, and clearing puts a fresh copy of it
// back, so every apply starts from the shipped missions.
class MissionTableOverride : public ExperimentTarget {
public:
    explicit MissionTableOverride(GameDatabase& database);

    void ApplyOverride(const ExperimentOverride* override) override;
    void ClearOverride() override;
    // Missions are swapped whole; there is nothing to clamp.
    void ClampOverride(const ExperimentOverrideLimits* limits) override;
    [[nodiscard]] bool get_IsApplied() const override { return applied; }

private:
    GameDatabase& database;
    std::shared_ptr<RecordTable<MissionDefinition>> savedMissions;
    bool applied = false;
};

}  // namespace game
