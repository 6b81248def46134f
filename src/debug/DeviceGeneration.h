#pragma once

#include <cstdint>

namespace game {

// The game's device code 1..22 for the engine's device generation value (the
// device profile's), and three values looked up per code. Class 1 marks the
// devices that get lighter missions and actor counts; the device value sizes
// render textures. Each value is computed on first use and then cached; the
// cache is dropped when the engine reports another generation (a device
// profile applied again), so it always describes the running device.
// Main thread only.
class DeviceGeneration {
public:
    // Code 22 for a generation that the table does not list.
    static constexpr std::int32_t kUnlistedCode = 22;

    // queries of the running device
    [[nodiscard]] static std::int32_t get_Code();
    [[nodiscard]] static std::int32_t get_DeviceClass();
    [[nodiscard]] static std::int32_t get_DeviceClassB();
    [[nodiscard]] static std::int32_t get_DeviceValue();

    // the tables
    [[nodiscard]] static std::int32_t MapEngineGeneration(std::int32_t engineValue);
    // For codes 1..21; any other code takes the default (class 4, second class 4, value 36).
    [[nodiscard]] static std::int32_t DeviceClassFor(std::int32_t code);
    [[nodiscard]] static std::int32_t DeviceClassBFor(std::int32_t code);
    [[nodiscard]] static std::int32_t DeviceValueFor(std::int32_t code);

    DeviceGeneration() = delete;
};

}  // namespace game
