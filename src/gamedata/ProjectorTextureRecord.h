#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// An option of the shared weapon slot: keyed by its generated part id, it
// names the texture the gun's projector shows.
class ProjectorTextureRecord : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_TextureName() const { return textureName; }
    void set_TextureName(std::string value) { textureName = std::move(value); }

private:
    static const bool registered;
    std::string textureName;
};

}  // namespace game
