/*
 * Serves device facts from one process-wide settings value, which Configure replaces whole. The
 * getters go through Read, which copies a single field under the mutex, so a getter never sees a
 * half-written field. The lock spans one field at a time: two getters in a row may fall on either
 * side of a Configure and answer from different settings.
 */
#include "engine/SystemInfo.h"

#include <mutex>

#include "engine/TypeRegistry.h"

namespace engine {

namespace {

std::mutex settingsMutex;
SystemInfoSettings settings;

const bool registered = [] {
    TypeRegistry::RegisterEnum<DeviceType>("engine.DeviceType", {{"Unknown", DeviceType::Unknown},
                                                                 {"Handheld", DeviceType::Handheld},
                                                                 {"Console", DeviceType::Console},
                                                                 {"Desktop", DeviceType::Desktop}});
    return true;
}();

// T follows from the member pointer, so processorCount gives int. Returning by value matters: the
// copy is made before the lock is released, while a reference would be read outside it.
template <class T>
T Read(T SystemInfoSettings::*field) {
    std::lock_guard lock(settingsMutex);
    return settings.*field;
}

}  // namespace

void SystemInfo::Configure(const SystemInfoSettings& value) {
    std::lock_guard lock(settingsMutex);
    // Nothing is merged: a field the caller left at its default replaces the earlier value.
    settings = value;
}

void SystemInfo::Reset() {
    // Takes no lock here because Configure does, and a std::mutex must not be locked twice by one
    // thread.
    Configure(SystemInfoSettings{});
}

std::string SystemInfo::get_deviceModel() {
    return Read(&SystemInfoSettings::deviceModel);
}
std::string SystemInfo::get_deviceName() {
    return Read(&SystemInfoSettings::deviceName);
}
std::string SystemInfo::get_deviceUniqueIdentifier() {
    return Read(&SystemInfoSettings::deviceUniqueIdentifier);
}
DeviceType SystemInfo::get_deviceType() {
    return Read(&SystemInfoSettings::deviceType);
}
std::string SystemInfo::get_operatingSystem() {
    return Read(&SystemInfoSettings::operatingSystem);
}
std::string SystemInfo::get_processorType() {
    return Read(&SystemInfoSettings::processorType);
}
int SystemInfo::get_processorCount() {
    return Read(&SystemInfoSettings::processorCount);
}
int SystemInfo::get_systemMemorySize() {
    return Read(&SystemInfoSettings::systemMemorySize);
}
int SystemInfo::get_graphicsMemorySize() {
    return Read(&SystemInfoSettings::graphicsMemorySize);
}
std::string SystemInfo::get_graphicsDeviceName() {
    return Read(&SystemInfoSettings::graphicsDeviceName);
}
std::string SystemInfo::get_graphicsDeviceVendor() {
    return Read(&SystemInfoSettings::graphicsDeviceVendor);
}
int SystemInfo::get_graphicsShaderLevel() {
    return Read(&SystemInfoSettings::graphicsShaderLevel);
}
bool SystemInfo::get_supportsRenderTextures() {
    return Read(&SystemInfoSettings::supportsRenderTextures);
}
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    // Without render textures each format is refused, whatever its own flag says. This check and
    // the later Read lock in turn, never nested.
    if (!get_supportsRenderTextures()) return false;
    switch (format) {
    case RenderTextureFormat::Depth:
        return Read(&SystemInfoSettings::supportsDepthRenderTextures);
    // Both 16-bit formats share one flag.
    case RenderTextureFormat::ARGB1555:
    case RenderTextureFormat::ARGB4444:
        return Read(&SystemInfoSettings::supports16BitRenderTextures);
    case RenderTextureFormat::R8:
        return Read(&SystemInfoSettings::supportsSingleChannelRenderTextures);
    // A format with no flag of its own counts as supported once render textures are.
    default:
        return true;
    }
}
bool SystemInfo::get_supportsImageEffects() {
    return Read(&SystemInfoSettings::supportsImageEffects);
}
bool SystemInfo::get_supportsGyroscope() {
    return Read(&SystemInfoSettings::supportsGyroscope);
}
bool SystemInfo::get_supportsAccelerometer() {
    return Read(&SystemInfoSettings::supportsAccelerometer);
}

}  // namespace engine
