#pragma once

namespace engine {

// The kind of device, with the engine's values.
enum class DeviceType {
    Unknown = 0,
    Handheld = 1,
    Console = 2,
    Desktop = 3,
};

}  // namespace engine
