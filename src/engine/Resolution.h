#pragma once

namespace engine {

// A display mode.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;

    [[nodiscard]] bool operator==(const Resolution&) const = default;
};

}  // namespace engine
