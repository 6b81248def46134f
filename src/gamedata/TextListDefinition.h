#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/ContentDefinition.h"

namespace game {

// A content definition of texts, switches and numbers read only through its
// accessors; its three list texts are read together.
class TextListDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_TextA() const { return textA; }
    [[nodiscard]] const std::string& get_TextB() const { return textB; }
    [[nodiscard]] bool get_FlagA() const { return flagA; }
    [[nodiscard]] std::int32_t get_IntA() const { return intA; }
    [[nodiscard]] std::int32_t get_IntB() const { return intB; }
    [[nodiscard]] std::int32_t get_IntC() const { return intC; }
    [[nodiscard]] bool get_FlagB() const { return flagB; }
    [[nodiscard]] const std::string& get_TextC() const { return textC; }
    [[nodiscard]] const std::string& get_TextD() const { return textD; }
    [[nodiscard]] const std::string& get_TextE() const { return textE; }
    // The non-empty list texts, first to third (0 to 3 of them).
    [[nodiscard]] std::vector<std::string> GetListTexts() const;

private:
    static const bool registered;
    std::string textA;
    std::string textB;
    bool flagA = false;
    std::int32_t intA = 1;
    std::int32_t intB = 1;
    std::int32_t intC = 100;
    bool flagB = false;
    std::string listText1;
    std::string listText2;
    std::string listText3;
    std::string textC;
    std::string textD;
    std::string textE;
};

}  // namespace game
