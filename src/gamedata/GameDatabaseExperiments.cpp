/*
 * Reloads the experiment tables while the program runs. Changing the debug option calls
 * OnReloadOption, which replaces the override limits and overrides, then the experiments, and last
 * calls the registered refresher. That order matters, because ReloadExperiments hands the current
 * override list to each live experiment. Replaced containers go into a static list instead of
 * being dropped, so raw pointers that lookups gave out earlier stay valid.
 */
#include <memory>

#include "app/GameDataTables.h"
#include "debug/DebugOptionBool.h"
#include "gamedata/ExperimentDefinition.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/ExperimentOverrideLimits.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GameDatabaseLookupRules.h"
#include "gamedata/GameDatabaseNames.h"
#include "services/EnumUtils.h"

namespace game {

namespace {

using Names = GameDatabaseNames;

// A function-local static is built on first use, so a refresher can be set during static
// initialisation of another source file.
std::function<void(bool)>& ExperimentRefresher() {
    static std::function<void(bool)> refresher;
    return refresher;
}

std::vector<std::shared_ptr<const void>>& RetiredContainers() {
    static std::vector<std::shared_ptr<const void>> retired;
    return retired;
}

// The option exists from start-up on, like the class it belongs to.
const bool reloadOptionRegistered = [] {
    (void)GameDatabase::get_ReloadOption();
    return true;
}();

}  // namespace

// Null is skipped, so a first load retires nothing. Entries stay in the list until the program
// ends.
void GameDatabase::Retire(std::shared_ptr<const void> replaced) {
    if (replaced != nullptr) RetiredContainers().push_back(std::move(replaced));
}

// GetOverrideLimits builds its key with the same EnumUtils::ToString, so both must change
// together.
GameDatabase::Table<ExperimentOverrideLimits> GameDatabase::LoadOverrideLimitsTable() {
    return GameDataTables::MergeTables<ExperimentOverrideLimits>(
        GetTableAssetPaths(Names::kExperimentOverrideLimits),
        [](const ExperimentOverrideLimits& record) { return EnumUtils::ToString(record.get_Kind()); });
}

const GameDatabase::List<ExperimentOverride>& GameDatabase::ReloadOverrideLimits() {
    // Must come before the assignment, which could otherwise release the last owner of the old
    // table.
    Retire(overrideLimits);
    overrideLimits = LoadOverrideLimitsTable();
    Retire(experimentOverrides);
    experimentOverrides = std::make_shared<std::vector<std::shared_ptr<ExperimentOverride>>>(
        GameDataTables::LoadArrays<ExperimentOverride>(GetTableAssetPaths(Names::kExperimentOverrides)));
    return experimentOverrides;
}

void GameDatabase::ReloadExperiments() {
    Retire(experiments);
    experiments = GameDataTables::MergeTables<ExperimentDefinition>(
        GetTableAssetPaths(Names::kExperiments), [](const ExperimentDefinition& record) { return record.get_Key(); });
    static const ExperimentDefinition::OverrideList noOverrides;
    const ExperimentDefinition::OverrideList& overrides = experimentOverrides ? *experimentOverrides : noOverrides;
    // Null and dead records are skipped. With no override list loaded, the experiments still
    // gather, from an empty one.
    for (const auto& [key, experiment] : *experiments)
        if (experiment != nullptr && experiment->IsAlive()) experiment->GatherOverrides(overrides);
}

ExperimentOverrideLimits* GameDatabase::GetOverrideLimits(ExperimentTargetKind kind) const {
    return detail::FindSafe(overrideLimits, EnumUtils::ToString(kind));
}

// The new value is ignored, so a change in either direction reloads.
void GameDatabase::OnReloadOption(bool /*value*/, DebugOptionBool& option) {
    GameDatabase& database = get_Instance();
    (void)database.ReloadOverrideLimits();
    database.ReloadExperiments();
    if (const auto& refresher = ExperimentRefresher()) refresher(false);
    // Switches the option back off, so it works like a push button.
    option.SetValue(false, false);
}

DebugOptionBool& GameDatabase::get_ReloadOption() {
    static DebugOptionBool option(Names::kReloadOptionName, false, &GameDatabase::OnReloadOption);
    return option;
}

void GameDatabase::set_ExperimentRefresher(std::function<void(bool)> refresher) {
    ExperimentRefresher() = std::move(refresher);
}

}  // namespace game
