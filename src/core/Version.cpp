/*
 * Turns dotted version text into a Version and back. Parse collects the numbers first and checks
 * their count afterwards; ToString writes the parts that are set.
 */
#include "core/Version.h"

#include <charconv>
#include <vector>

#include "engine/Exceptions.h"

namespace game {

Version Version::Parse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        // The text between two dots, or up to the end after the last one; "1." therefore yields an
        // empty last part, which is rejected.
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first non-digit, so "2b" fails the end check, "-1" parses but is
        // below 0, and a number too big for int sets the error.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
            throw engine::ArgumentException("version '" + std::string(text) + "' has a part that is not a number");
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw engine::ArgumentException("version '" + std::string(text) + "' must have two to four parts");
    Version version;
    version.major = parts[0];
    version.minor = parts[1];
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}

std::string Version::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    // A revision is written only behind a build, since alone it would read back as the build.
    if (build >= 0 && revision >= 0) text += "." + std::to_string(revision);
    return text;
}

}  // namespace game
