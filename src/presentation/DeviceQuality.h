#pragma once

namespace game {

// Quality answers by device generation (the engine's iPhone generation code).
// Only the resource tier is here so far: what content bundles and resource
// variants are chosen by.
class DeviceQuality {
public:
    // 1 for generation codes 1 to 15 but the iPhone 5 (13), which gets 3; 3
    // for any other code. The running device's, or the given code's.
    [[nodiscard]] static int GetResourceTier();
    [[nodiscard]] static int GetResourceTier(int generationCode);
    // The device class the bundle lists are selected by: the resource tier.
    [[nodiscard]] static int GetDeviceClass() { return GetResourceTier(); }

    DeviceQuality() = delete;
};

}  // namespace game
