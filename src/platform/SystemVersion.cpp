/*
 * Extracts the numbers from a version text and compares them part by part, using the engine's
 * operating system string for the running device.
 */
#include "platform/SystemVersion.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/SystemInfo.h"

namespace platform {

// Skips to the first digit and stops at the first break: "OS 10.3.1 beta 2" gives {10, 3, 1}. Text
// without digits gives an empty list.
std::vector<int> SystemVersion::Parse(std::string_view text) {
    std::vector<int> parts;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (i < text.size() && !isDigit(text[i])) ++i;
    while (i < text.size() && isDigit(text[i])) {
        int value = 0;
        while (i < text.size() && isDigit(text[i])) value = value * 10 + (text[i++] - '0');
        parts.push_back(value);
        if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) ++i;
        else break;
    }
    return parts;
}

// Missing parts count as 0, so {9} meets {9, 0}. The first difference decides: {8, 4} fails {9}.
bool SystemVersion::AtLeast(const std::vector<int>& version, const std::vector<int>& minimum) {
    for (std::size_t i = 0; i < std::max(version.size(), minimum.size()); ++i) {
        const int have = i < version.size() ? version[i] : 0;
        const int need = i < minimum.size() ? minimum[i] : 0;
        if (have != need) return have > need;
    }
    return true;
}

bool SystemVersion::IsAtLeast(const std::vector<int>& minimum) {
    return AtLeast(Parse(engine::SystemInfo::get_operatingSystem()), minimum);
}

}  // namespace platform
