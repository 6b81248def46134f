#pragma once

#include <string>

#include "engine/DeviceType.h"
#include "engine/TextureFormat.h"

namespace engine {

// What the device reports about itself. The defaults are the reference device's
// (an iPhone 6); memory sizes are in megabytes.
struct SystemInfoSettings {
    std::string deviceModel = "iPhone7,2";  // the hardware model string
    std::string deviceName = "iPhone";
    std::string deviceUniqueIdentifier = "5d6e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4e";
    DeviceType deviceType = DeviceType::Handheld;
    std::string operatingSystem = "iPhone OS 8.1";
    std::string processorType = "Apple A8";
    int processorCount = 2;
    int systemMemorySize = 1016;
    int graphicsMemorySize = 256;
    std::string graphicsDeviceName = "Apple A8 GPU";
    std::string graphicsDeviceVendor = "Apple Inc.";
    int graphicsShaderLevel = 30;
    bool supportsGyroscope = true;
    bool supportsAccelerometer = true;
    bool supportsVibration = true;
    bool supportsLocationService = true;
    bool supportsRenderTextures = true;
    bool supportsDepthRenderTextures = true;  // the Depth render texture format
    bool supports16BitRenderTextures = true;  // the ARGB1555 and ARGB4444 formats
    bool supportsSingleChannelRenderTextures = true;  // the R8 format
    bool supportsImageEffects = true;
};

// The device's system information, set from the device profile.
class SystemInfo {
public:
    // set-up
    static void Configure(const SystemInfoSettings& settings);
    static void Reset();  // the reference device

    // device
    [[nodiscard]] static std::string get_deviceModel();
    [[nodiscard]] static std::string get_deviceName();
    [[nodiscard]] static std::string get_deviceUniqueIdentifier();
    [[nodiscard]] static DeviceType get_deviceType();
    [[nodiscard]] static std::string get_operatingSystem();

    // processor and memory
    [[nodiscard]] static std::string get_processorType();
    [[nodiscard]] static int get_processorCount();
    [[nodiscard]] static int get_systemMemorySize();

    // graphics
    [[nodiscard]] static int get_graphicsMemorySize();
    [[nodiscard]] static std::string get_graphicsDeviceName();
    [[nodiscard]] static std::string get_graphicsDeviceVendor();
    [[nodiscard]] static int get_graphicsShaderLevel();
    [[nodiscard]] static bool get_supportsRenderTextures();
    // False for every format without render texture support.
    [[nodiscard]] static bool SupportsRenderTextureFormat(RenderTextureFormat format);
    [[nodiscard]] static bool get_supportsImageEffects();

    // sensors and services
    [[nodiscard]] static bool get_supportsGyroscope();
    [[nodiscard]] static bool get_supportsAccelerometer();
};

}  // namespace engine
