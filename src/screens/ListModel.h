#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class MissionDefinition;
class ObjectiveAdvice;
class WeaponAdvice;

// A mission with the advice of the player's gun that suits it best. One
// shared model serves the mission screens; others make their own.
class ListModel {
public:
    ListModel();
    ~ListModel();

    [[nodiscard]] static ListModel& get_Shared();

    // A different mission rebuilds the advice.
    void set_Source(const MissionDefinition* mission);
    // No source and no advice: both point into the game data, which may go.
    void Clear();
    [[nodiscard]] const MissionDefinition* get_Source() const { return source; }
    void Refresh();

    // The advice; null without a source (or a profile).
    [[nodiscard]] WeaponAdvice* get_Table() const { return table.get(); }
    [[nodiscard]] ObjectiveAdvice* GetRow(std::int32_t index) const;
    // Rows built elsewhere replace the advice; the source stays.
    void set_Table(std::unique_ptr<WeaponAdvice> value);
    // The positions of the rows of a kind (ObjectiveAdvice::GetKind), in row order.
    [[nodiscard]] std::vector<std::int32_t> GetRowIndicesOfKind(std::int32_t kind) const;
    // The rows' own order: true when a ranks before b.
    [[nodiscard]] static bool RowBefore(const ObjectiveAdvice* a, const ObjectiveAdvice* b);
    // Some row is neither an equipped nor an owned gun's: the guns are not ready.
    [[nodiscard]] bool get_NeedsAttention() const;
    // Some row asks the player to act (equip, upgrade or buy).
    [[nodiscard]] bool get_HasProblems() const;

private:
    std::unique_ptr<WeaponAdvice> table;
    const MissionDefinition* source = nullptr;
};

}  // namespace game
