#pragma once

#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// Names the texture of a shooter skin, keyed by its key.
class ShooterSkinRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] const std::string& get_TextureName() const { return textureName; }
    void set_TextureName(std::string value) { textureName = std::move(value); }

private:
    static const bool registered;
    std::string key;
    std::string textureName;
};

}  // namespace game
