#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// The layout number and the ten label keys of the sale offer screen.
class OfferScreenTexts : public ContentDefinition {
public:
    static constexpr std::size_t kTextCount = 10;

    [[nodiscard]] std::int32_t get_Layout() const { return layout; }
    // Text<number>, number 1 to 10, the key of the screen's label of that number;
    // ArgumentOutOfRangeException otherwise.
    [[nodiscard]] const std::string& GetText(int number) const;
    // The ten keys in label order.
    [[nodiscard]] std::array<std::string, kTextCount> GetTexts() const;

private:
    static const bool registered;
    static const std::array<std::string OfferScreenTexts::*, kTextCount> kTexts;
    std::int32_t layout = 0;
    std::string text1;
    std::string text2;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
    std::string text7;
    std::string text8;
    std::string text9;
    std::string text10;
};

}  // namespace game
