#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// A count with a scale, read directly by its users.
class CountAndScaleDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_Count() const { return count; }
    void set_Count(std::int32_t value) { count = value; }
    [[nodiscard]] float get_Scale() const { return scale; }
    void set_Scale(float value) { scale = value; }

private:
    static const bool registered;
    std::int32_t count = 13;
    float scale = 1.0f;
};

}  // namespace game
