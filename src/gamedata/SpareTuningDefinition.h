/*
 * Holds ten numbers that start at 0 and are read through getters; there are no setters, and the
 * registration in the source file is what gives the type registry access to the private fields.
 */
#pragma once

#include <cstdint>

#include "gamedata/ContentDefinition.h"

namespace game {

// Ten spare tuning numbers.
class SpareTuningDefinition : public ContentDefinition {
public:
    [[nodiscard]] std::int32_t get_Spare1() const { return spare1; }
    [[nodiscard]] std::int32_t get_Spare2() const { return spare2; }
    [[nodiscard]] float get_Spare3() const { return spare3; }
    [[nodiscard]] float get_Spare4() const { return spare4; }
    [[nodiscard]] std::int32_t get_Spare5() const { return spare5; }
    [[nodiscard]] std::int32_t get_Spare6() const { return spare6; }
    [[nodiscard]] std::int32_t get_Spare7() const { return spare7; }
    [[nodiscard]] std::int32_t get_Spare8() const { return spare8; }
    [[nodiscard]] float get_Spare9() const { return spare9; }
    [[nodiscard]] float get_Spare10() const { return spare10; }

private:
    static const bool registered;
    std::int32_t spare1 = 0;
    std::int32_t spare2 = 0;
    // The numbers 3, 4, 9 and 10 are floats and the other six are 32-bit integers, so a getter's
    // return type has to match its field.
    float spare3 = 0;
    float spare4 = 0;
    std::int32_t spare5 = 0;
    std::int32_t spare6 = 0;
    std::int32_t spare7 = 0;
    std::int32_t spare8 = 0;
    float spare9 = 0;
    float spare10 = 0;
};

}  // namespace game
