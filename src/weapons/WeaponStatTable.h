#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

class MissionDefinition;
class PlayerProfile;
class WeaponDefinition;

// One row of a weapon's statistics against a mission: whether the weapon
// meets one of the mission's demands, and what the player can do about it.
class StatRow {
public:
    enum class Kind : std::int32_t { Satisfied = 0, Upgrade = 1, Unlock = 2, Blocked = 3 };

    StatRow(Kind kind, std::int32_t state, std::string actionText)
        : kind(kind), state(state), actionText(std::move(actionText)) {}
    virtual ~StatRow() = default;

    [[nodiscard]] Kind get_Kind() const { return kind; }
    // 0 ready, 1 warning, 2 blocked.
    [[nodiscard]] virtual std::int32_t GetState() const { return state; }
    [[nodiscard]] virtual std::string GetActionText() const { return actionText; }
    virtual void RunAction() {}

private:
    Kind kind;
    std::int32_t state;
    std::string actionText;
};

// The rows of one weapon against one mission.
class WeaponStatTable {
public:
    void AddRow(std::unique_ptr<StatRow> row) { rows.push_back(std::move(row)); }
    [[nodiscard]] StatRow* GetRow(std::int32_t index) const;
    [[nodiscard]] std::int32_t get_RowCount() const { return static_cast<std::int32_t>(rows.size()); }
    // Every row is satisfied or offers an upgrade.
    [[nodiscard]] bool AllRowsSatisfied() const;
    // Some row is of a problem kind (upgrade, unlock or blocked).
    [[nodiscard]] bool HasProblems() const;

private:
    std::vector<std::unique_ptr<StatRow>> rows;
};

// Builds the statistics tables of the player's weapons against a mission.
class WeaponStatBuilder {
public:
    // The table of the player's equipped weapon for the mission: one row per
    // objective slot the mission uses, ready while a weapon is equipped, a
    // blocked row when none is; null without a mission or a profile.
    [[nodiscard]] static std::unique_ptr<WeaponStatTable> BuildPlayerTables(const MissionDefinition* mission,
                                                                            const PlayerProfile* profile);
    // The table of one weapon: a ready row per objective slot; null without a
    // mission or a weapon.
    [[nodiscard]] static std::unique_ptr<WeaponStatTable> BuildTable(const MissionDefinition* mission,
                                                                     const PlayerProfile* profile,
                                                                     const WeaponDefinition* weapon, bool owned);
};

}  // namespace game
