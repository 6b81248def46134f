#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace engine {
class Texture2D;
}

namespace game {

// An entry shown with a texture and a localised name.
class TexturedEntryDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_Number() const { return number; }
    void set_Number(std::int32_t value) { number = value; }
    [[nodiscard]] const std::string& get_TexturePath() const { return texturePath; }
    void set_TexturePath(std::string value) { texturePath = std::move(value); }
    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    void set_Text1(std::string value) { text1 = std::move(value); }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    void set_Text2(std::string value) { text2 = std::move(value); }

    // The localised name key.
    [[nodiscard]] std::string GetDisplayName() const;
    // The texture at the texture path among the built-in resources; null when
    // nothing is there or the asset there is not exactly a texture.
    [[nodiscard]] engine::Texture2D* LoadTexture() const;
    // A new, empty entry.
    [[nodiscard]] static std::shared_ptr<TexturedEntryDefinition> Create();

private:
    static const bool registered;
    std::int32_t number = -1;
    std::string texturePath;
    std::string nameKey;
    std::string text1;
    std::string text2;
};

}  // namespace game
