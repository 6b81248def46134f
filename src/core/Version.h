#pragma once

#include <string>
#include <string_view>

namespace game {

// A version number of two to four dot-separated parts: major.minor[.build[.revision]].
// Absent parts read as -1.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    // ArgumentException unless the text has two to four parts, each a
    // non-negative decimal number.
    [[nodiscard]] static Version Parse(std::string_view text);
    // The parts that are present, joined by '.'.
    [[nodiscard]] std::string ToString() const;

    friend bool operator==(const Version&, const Version&) = default;
};

}  // namespace game
