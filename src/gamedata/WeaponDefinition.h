#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// The data record of one weapon or weapon part.
class WeaponDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }

private:
    static const bool registered;
    std::string id;
};

}  // namespace game
