#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The device's operating-system version, read from the engine's system
// information ("iPhone OS 8.1"), for the plug-ins whose behaviour depends on it.
class SystemVersion {
public:
    // The numeric parts of the first version in the text ("iPhone OS 8.1.2" gives 8, 1, 2).
    [[nodiscard]] static std::vector<int> Parse(std::string_view text);
    // Missing parts count as 0.
    [[nodiscard]] static bool AtLeast(const std::vector<int>& version, const std::vector<int>& minimum);
    // The current device's version is at least the minimum.
    [[nodiscard]] static bool IsAtLeast(const std::vector<int>& minimum);

    SystemVersion() = delete;
};

}  // namespace platform
