/*
 * Starts the content loader, then waits in a coroutine for the database to load, logs one summary
 * line of what it holds and raises the done flag last.
 */
#include "main/GameDataBootStep.h"

#include <string>

#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"

namespace runner {

namespace {
// Exists for its initialiser's side effect, registering the type by name; nothing reads the value.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::Register<GameDataBootStep, engine::MonoBehaviour>("GameDataBootStep");
    return true;
}();
}  // namespace

void GameDataBootStep::Start() {
    game::ContentLoader::Initialize();
    StartCoroutine(Load());
}

engine::IEnumerator GameDataBootStep::Load() {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Suspends until the nested load ends, so the counts below are not taken halfway through it.
    co_yield StartCoroutine(database.LoadAsync());
    const auto count = [](auto sequence) { return std::to_string(sequence.ToVector().size()); };
    engine::Debug::Log("Game data: " + count(database.GetAllItems()) + " wallet items, " +
                       count(database.GetAllStoreItems()) + " store items, " + count(database.GetAllWeapons()) +
                       " weapons, " + count(database.GetAllSales()) + " sales, " + count(database.GetAllSaleOffers()) +
                       " sale offers, " + count(database.GetAllMissions()) + " missions, " +
                       count(database.GetAllLocations()) + " locations, " + std::to_string(database.get_AnimalCount()) +
                       " animals, " + count(database.GetAllExperiments()) + " experiments" +
                       (database.get_LoadSucceeded() ? "" : " (incomplete: see the errors above)"));
    // Set after a failed load too: it means finished, and get_LoadSucceeded tells whether the data
    // is complete.
    done = true;
}

}  // namespace runner
