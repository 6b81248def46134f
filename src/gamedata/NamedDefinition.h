#pragma once

#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A content definition with a localisable name and description.
class NamedDefinition : public ContentDefinition {
public:
    // The name key a definition shows when its asset sets none.
    static constexpr const char* kDefaultNameKey = "ui.definition.unnamed";

    [[nodiscard]] const std::string& get_NameKey() const { return nameKey; }
    void set_NameKey(std::string value) { nameKey = std::move(value); }
    [[nodiscard]] const std::string& get_DescriptionKey() const { return descriptionKey; }
    void set_DescriptionKey(std::string value) { descriptionKey = std::move(value); }

    // The keys' localised texts.
    [[nodiscard]] std::string get_DisplayName() const;
    [[nodiscard]] std::string get_Description() const;

private:
    static const bool registered;
    std::string nameKey = kDefaultNameKey;
    std::string descriptionKey;
};

}  // namespace game
