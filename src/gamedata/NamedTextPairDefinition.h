#pragma once

#include <cstdint>
#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// A named pair of texts, read directly by its users.
class NamedTextPairDefinition : public NamedDefinition {
public:
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    void set_Text1(std::string value) { text1 = std::move(value); }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    void set_Text2(std::string value) { text2 = std::move(value); }

private:
    static const bool registered;
    std::string text1;
    std::string text2;
};

}  // namespace game
