#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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
    // Rows built elsewhere replace the table; the source stays.
    void set_Table(std::unique_ptr<WeaponStatTable> value);
    // The positions of the rows of a kind, in table order.
    [[nodiscard]] std::vector<std::int32_t> GetRowIndicesOfKind(std::int32_t kind) const;
    // The order rows are ranked in: by state (ready, warning, blocked), so the
    // most pressing row sorts last; true when a goes before b.
    [[nodiscard]] static bool RowBefore(const StatRow* a, const StatRow* b);
    // Some row is neither satisfied nor an upgrade.
    [[nodiscard]] bool get_NeedsAttention() const;
    [[nodiscard]] bool get_HasProblems() const;

private:
    std::unique_ptr<WeaponStatTable> table;
    const MissionDefinition* source = nullptr;
};

}  // namespace game
