#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"

namespace game {

// What a tethered bubble asks of the content it carries.
class IBubbleContent {
public:
    virtual ~IBubbleContent() = default;
    [[nodiscard]] virtual engine::Color GetColor() = 0;
    [[nodiscard]] virtual std::vector<std::string> GetActionNames() = 0;
};

}  // namespace game
