/*
 * Saves a countdown's item as two ids and turns them back into game data pointers on reading. The
 * constructor and Serialize share the same timer lookup, which gives null without a database.
 */
#include "weapons/WeaponDataRecord.h"

#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"

namespace game {
namespace {

// These keys name the saved fields; renaming one would cut the link to records already saved.
constexpr const char* kIdKey = "id";
constexpr const char* kDefinitionKey = "definition";

const GameDatabase* Database() { return GameDatabase::get_Exists() ? &GameDatabase::get_Instance() : nullptr; }

const WeaponTimerDefinition* TimerOf(const std::string& weaponId) {
    const GameDatabase* database = Database();
    return database != nullptr ? database->GetWeaponTimer(weaponId) : nullptr;
}

}  // namespace

// The timer lookup reads the member id, not the moved-from parameter, so id must stay declared
// before timerDefinition.
WeaponDataRecord::WeaponDataRecord(std::string id_, const WeaponDefinition* definition_)
    : id(std::move(id_)), definition(definition_), timerDefinition(TimerOf(id)) {}

void WeaponDataRecord::Serialize() {
    SerializeString(kIdKey, id, std::string());
    std::string definitionId = definition != nullptr ? definition->get_Id() : std::string();
    SerializeString(kDefinitionKey, definitionId, std::string());
    if (get_IsReading()) {
        const GameDatabase* database = Database();
        const WeaponDefinition* found = nullptr;
        if (database != nullptr) {
            // A differing id names a part option of the weapon; an empty or equal one means the
            // weapon itself.
            if (!definitionId.empty() && definitionId != id) {
                const WeaponRecord* weapon = database->GetWeapon(id);
                found = weapon != nullptr ? weapon->FindOption(definitionId) : nullptr;
            } else {
                found = database->GetWeaponDefinition(id);
            }
        }
        // Assigned even when null, so a failed lookup clears an earlier definition, while
        // timerDefinition keeps its value.
        definition = found;
        if (found != nullptr) timerDefinition = TimerOf(id);
    }
    SerializableObject::Serialize();
}

}  // namespace game
