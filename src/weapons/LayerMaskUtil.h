#pragma once

#include <cstdint>
#include <vector>

namespace game {

// Physics layer numbers turned into the bit masks of raycasts.
class LayerMaskUtil {
public:
    // 1 shifted left by (layer AND 31).
    [[nodiscard]] static std::uint32_t LayerBit(int layer) {
        return std::uint32_t{1} << (static_cast<std::uint32_t>(layer) & 31u);
    }
    // The OR of LayerBit over the layers; 0 for none.
    [[nodiscard]] static std::uint32_t MaskOf(const std::vector<int>& layers) {
        std::uint32_t mask = 0;
        for (const int layer : layers) mask |= LayerBit(layer);
        return mask;
    }
};

}  // namespace game
