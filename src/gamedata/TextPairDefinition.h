#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A pair of texts with a number, read directly by its users.
class TextPairDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    void set_Text1(std::string value) { text1 = std::move(value); }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    void set_Text2(std::string value) { text2 = std::move(value); }
    [[nodiscard]] std::int32_t get_Number() const { return number; }
    void set_Number(std::int32_t value) { number = value; }

private:
    static const bool registered;
    std::string text1;
    std::string text2;
    std::int32_t number = 0;
};

}  // namespace game
