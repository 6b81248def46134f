/*
 * Holds four texts, five numbers and a switch on top of the inherited name and description keys.
 * Values pass through the accessors unchanged, with no range check and no link between fields, so
 * any rule about them has to be kept by the code that uses them.
 */
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/NamedDefinition.h"

namespace game {

// A named entry of texts and numbers, read directly by its users.
class NamedEntryDefinition : public NamedDefinition {
public:
    // Returns a reference into the entry: it must not outlive the entry, and it shows the new text
    // after set_Text1.
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    // Takes the text by value and moves it in, so a caller passing a temporary avoids a copy.
    void set_Text1(std::string value) { text1 = std::move(value); }
    [[nodiscard]] std::int32_t get_Number1() const { return number1; }
    void set_Number1(std::int32_t value) { number1 = value; }
    [[nodiscard]] std::int32_t get_Number2() const { return number2; }
    void set_Number2(std::int32_t value) { number2 = value; }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    void set_Text2(std::string value) { text2 = std::move(value); }
    [[nodiscard]] const std::string& get_Text3() const { return text3; }
    void set_Text3(std::string value) { text3 = std::move(value); }
    [[nodiscard]] const std::string& get_Text4() const { return text4; }
    void set_Text4(std::string value) { text4 = std::move(value); }
    [[nodiscard]] std::int32_t get_Number3() const { return number3; }
    void set_Number3(std::int32_t value) { number3 = value; }
    [[nodiscard]] bool get_Enabled() const { return enabled; }
    void set_Enabled(bool value) { enabled = value; }
    [[nodiscard]] std::int32_t get_Number4() const { return number4; }
    void set_Number4(std::int32_t value) { number4 = value; }
    [[nodiscard]] std::int32_t get_Number5() const { return number5; }
    void set_Number5(std::int32_t value) { number5 = value; }

private:
    // Defined in the .cpp file, where its initialiser registers the fields below; a new field
    // needs a line there too.
    static const bool registered;
    std::string text1;
    std::int32_t number1 = 0;
    std::int32_t number2 = 0;
    std::string text2;
    std::string text3;
    std::string text4;
    std::int32_t number3 = 0;
    // An entry starts switched off until its data or set_Enabled turns it on.
    bool enabled = false;
    std::int32_t number4 = 0;
    std::int32_t number5 = 0;
};

}  // namespace game
