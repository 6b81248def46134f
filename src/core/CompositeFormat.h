#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

namespace game {

// Composite format texts as the game writes them: "{index[,alignment][:format]}"
// placeholders, "{{" and "}}" for literal braces. A positive alignment pads on
// the left, a negative one on the right.
class CompositeFormat {
public:
    // The text with every placeholder replaced. A malformed placeholder, a lone
    // brace or an index outside the arguments throws engine::FormatException.
    [[nodiscard]] static std::string Format(std::string_view format, std::span<const FormatArg> args);

    CompositeFormat() = delete;
};

}  // namespace game
