#pragma once

#include <cstdint>
#include <memory>

namespace game {

class MissionDefinition;
class StatRow;
class WeaponStatTable;

// A mission with the statistics table of the player's weapon that suits it
// best. One shared model serves the mission screens; others make their own.
class ListModel {
public:
    ListModel();
    ~ListModel();

    [[nodiscard]] static ListModel& get_Shared();

    // A different mission rebuilds the table.
    void set_Source(const MissionDefinition* mission);
    [[nodiscard]] const MissionDefinition* get_Source() const { return source; }
    void Refresh();

    [[nodiscard]] WeaponStatTable* get_Table() const { return table.get(); }
    [[nodiscard]] StatRow* GetRow(std::int32_t index) const;
    // Some row is neither satisfied nor an upgrade.
    [[nodiscard]] bool get_NeedsAttention() const;
    [[nodiscard]] bool get_HasProblems() const;

private:
    std::unique_ptr<WeaponStatTable> table;
    const MissionDefinition* source = nullptr;
};

}  // namespace game
