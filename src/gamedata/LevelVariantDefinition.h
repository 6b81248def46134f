#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// One level variant of a location: the scene that holds its terrain and set,
// the folder of the level pieces assembled for it and the name of the scene
// object that stands for it. Its id is the variant's name. As the location
// record of its scene it names the music event the location plays (empty: none).
class LevelVariantDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_SceneName() const { return sceneName; }
    void set_SceneName(std::string value) { sceneName = std::move(value); }
    [[nodiscard]] const std::string& get_PieceFolder() const { return pieceFolder; }
    void set_PieceFolder(std::string value) { pieceFolder = std::move(value); }
    [[nodiscard]] const std::string& get_ObjectName() const { return objectName; }
    void set_ObjectName(std::string value) { objectName = std::move(value); }
    [[nodiscard]] const std::string& get_MusicName() const { return musicName; }
    void set_MusicName(std::string value) { musicName = std::move(value); }

private:
    static const bool registered;
    std::string sceneName;
    std::string pieceFolder;
    std::string objectName;
    std::string musicName;
};

}  // namespace game
