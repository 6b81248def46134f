#pragma once

#include <cstdint>

#include "gamedata/ContentDefinition.h"

namespace game {

// Four numbers for one kind. The animal code draws a kind from KindMin to
// KindMax when it is given none.
class KindValuesDefinition : public ContentDefinition {
public:
    static constexpr std::int32_t KindMin = 1;
    static constexpr std::int32_t KindMax = 3;
    // A kind from KindMin to KindMax inclusive, from the engine's generator.
    [[nodiscard]] static std::int32_t DrawKind();

    [[nodiscard]] std::int32_t get_Kind() const { return kind; }
    [[nodiscard]] float get_Value1() const { return value1; }
    [[nodiscard]] float get_Value2() const { return value2; }
    [[nodiscard]] float get_Value3() const { return value3; }
    [[nodiscard]] float get_Value4() const { return value4; }

private:
    static const bool registered;
    std::int32_t kind = 0;
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
};

}  // namespace game
