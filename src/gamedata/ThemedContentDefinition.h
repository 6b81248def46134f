#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A group of actor-pen assets that applies while its theme is current.
class ThemedContentDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Id() const { return id; }
    void set_Id(std::string value) { id = std::move(value); }

private:
    static const bool registered;
    std::string id;
};

}  // namespace game
