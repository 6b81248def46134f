#include "presentation/DeviceQuality.h"

#include <array>

#include "engine/iPhone.h"

namespace game {

int DeviceQuality::GetResourceTier() { return GetResourceTier(static_cast<int>(engine::iPhone::get_generation())); }

int DeviceQuality::GetResourceTier(int generationCode) {
    static constexpr std::array<int, 15> kTierByGeneration = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1};
    if (generationCode < 1 || generationCode > static_cast<int>(kTierByGeneration.size())) return 3;
    return kTierByGeneration[static_cast<std::size_t>(generationCode - 1)];
}

}  // namespace game
