/*
 * Builds a table of rows that compares the player's equipment with a mission's objectives, and
 * answers summary questions about it. Both builders walk the mission's four objective slots and
 * add a row for each one whose code has a nonzero kind. The table owns its rows; GetRow lends a
 * pointer that is valid only while the table lives.
 */
#include "weapons/WeaponStatTable.h"

#include <algorithm>

#include "gamedata/MissionDefinition.h"
#include "profile/PlayerProfile.h"

namespace game {

namespace {

constexpr std::int32_t kObjectiveSlots = 4;
constexpr std::int32_t kWeaponSlots = 3;
constexpr const char* kNoWeaponText = "ChooseWeapon";

}  // namespace

StatRow* WeaponStatTable::GetRow(std::int32_t index) const {
    return index >= 0 && index < get_RowCount() ? rows[static_cast<std::size_t>(index)].get() : nullptr;
}

// Not the opposite of HasProblems: an Upgrade row counts for both, so one Satisfied and one
// Upgrade row make both true. An empty table gives true here and false there.
bool WeaponStatTable::AllRowsSatisfied() const {
    return std::all_of(rows.begin(), rows.end(), [](const std::unique_ptr<StatRow>& row) {
        return row->get_Kind() == StatRow::Kind::Satisfied || row->get_Kind() == StatRow::Kind::Upgrade;
    });
}

bool WeaponStatTable::HasProblems() const {
    return std::any_of(rows.begin(), rows.end(),
                       [](const std::unique_ptr<StatRow>& row) { return row->get_Kind() != StatRow::Kind::Satisfied; });
}

std::unique_ptr<WeaponStatTable> WeaponStatBuilder::BuildTable(const MissionDefinition* mission, const PlayerProfile*,
                                                               const WeaponDefinition* weapon, bool) {
    if (mission == nullptr || weapon == nullptr) return nullptr;
    auto table = std::make_unique<WeaponStatTable>();
    for (std::int32_t slot = 0; slot < kObjectiveSlots; ++slot)
        if (MissionDefinition::GetObjectiveKind(mission->GetObjectiveCode(slot)) != 0)
            table->AddRow(std::make_unique<StatRow>(StatRow::Kind::Satisfied, 0, std::string()));
    return table;
}

std::unique_ptr<WeaponStatTable> WeaponStatBuilder::BuildPlayerTables(const MissionDefinition* mission,
                                                                      const PlayerProfile* profile) {
    if (mission == nullptr || profile == nullptr) return nullptr;
    bool armed = false;
    // One weapon in any of the three slots is enough, and the search stops at the first one found.
    for (std::int32_t slot = 0; slot < kWeaponSlots && !armed; ++slot)
        armed = !profile->GetEquippedWeaponId(slot).empty();
    auto table = std::make_unique<WeaponStatTable>();
    for (std::int32_t slot = 0; slot < kObjectiveSlots; ++slot) {
        // Unused slots are skipped, so row indexes can differ from slot numbers: with kinds 1, 0,
        // 3, 0 the table has two rows, and row 1 belongs to slot 2. A mission without objectives
        // gives an empty table, not null.
        if (MissionDefinition::GetObjectiveKind(mission->GetObjectiveCode(slot)) == 0) continue;
        if (armed)
            table->AddRow(std::make_unique<StatRow>(StatRow::Kind::Satisfied, 0, std::string()));
        else
            table->AddRow(std::make_unique<StatRow>(StatRow::Kind::Blocked, 2, kNoWeaponText));
    }
    return table;
}

}  // namespace game
