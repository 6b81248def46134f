#pragma once

#include <string>

#include "storage/SerializableObject.h"

namespace game {

class WeaponDefinition;
class WeaponTimerDefinition;

// The item of one delivery countdown: a weapon id and what is delivered, the
// weapon itself or one part option of it, with the weapon's timer record.
// Only the two ids are saved; reading resolves the definition from them.
class WeaponDataRecord : public Ser::SerializableObject {
public:
    WeaponDataRecord() = default;
    // Looks the timer record up in the loaded game data.
    WeaponDataRecord(std::string id, const WeaponDefinition* definition);

    [[nodiscard]] const std::string& get_Id() const { return id; }
    // Null when nothing resolved on reading (the weapon or part left the game data).
    [[nodiscard]] const WeaponDefinition* get_Object() const { return definition; }
    [[nodiscard]] const WeaponTimerDefinition* get_Record() const { return timerDefinition; }

    void Serialize() override;

private:
    std::string id;
    const WeaponDefinition* definition = nullptr;
    const WeaponTimerDefinition* timerDefinition = nullptr;
};

}  // namespace game
