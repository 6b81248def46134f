#pragma once

#include <string>

namespace game {

// A small plain record naming content by one text; empty names nothing.
struct ContentReference {
    std::string value;

    [[nodiscard]] bool get_IsEmpty() const { return value.empty(); }
};

}  // namespace game
