#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// The texts of an offer screen: a number chosen by the offer and ten text keys,
// shown in order by the screen's ten text widgets.
class OfferTextDefinition : public ContentDefinition {
public:
    static constexpr int kTextCount = 10;

    [[nodiscard]] std::int32_t get_Value() const { return value; }
    void set_Value(std::int32_t number) { value = number; }
    // Key 1 to kTextCount; empty outside that range.
    [[nodiscard]] const std::string& GetTextKey(int number) const;
    void SetTextKey(int number, std::string key);

private:
    static const bool registered;
    std::int32_t value = 0;
    std::string textKey1, textKey2, textKey3, textKey4, textKey5, textKey6, textKey7, textKey8, textKey9, textKey10;

    using KeyMember = std::string OfferTextDefinition::*;
    static const KeyMember keyMembers[kTextCount];
};

}  // namespace game
