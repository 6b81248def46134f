#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/ContentDefinition.h"

namespace game {

// Seven texts, two numbers and a marker.
class TextSetDefinition : public ContentDefinition {
public:
    [[nodiscard]] const std::string& get_Text1() const { return text1; }
    [[nodiscard]] const std::string& get_Text2() const { return text2; }
    [[nodiscard]] std::int32_t get_Number1() const { return number1; }
    [[nodiscard]] std::int32_t get_Number2() const { return number2; }
    [[nodiscard]] const std::string& get_Text3() const { return text3; }
    [[nodiscard]] const std::string& get_Text4() const { return text4; }
    [[nodiscard]] const std::string& get_Text5() const { return text5; }
    [[nodiscard]] const std::string& get_Text6() const { return text6; }
    [[nodiscard]] const std::string& get_Text7() const { return text7; }
    [[nodiscard]] std::int32_t get_Marker() const { return marker; }

    [[nodiscard]] bool HasMarker() const { return marker != 0; }
    // Those of Text1, Text2 that are not empty, in order.
    [[nodiscard]] std::vector<std::string> GetFirstTexts() const;
    // Those of Text4 to Text7 that are not empty, in order.
    [[nodiscard]] std::vector<std::string> GetLaterTexts() const;

private:
    static const bool registered;
    std::string text1;
    std::string text2;
    std::int32_t number1 = 0;
    std::int32_t number2 = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;
    std::int32_t marker = 0;
};

}  // namespace game
