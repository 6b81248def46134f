#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/CustomSpinner.h"

namespace platform {

// Reads spinner description files. Lines are matched by their lower-case
// start, untrimmed: "@begin header" ... "@end header" holds the keys "fps",
// "width" and "height" ("key = number"); "@begin image list" ...
// "@end image list" one image name a line (trimmed; empty lines skipped).
// Other lines are comments. A block without its end runs to the file's end;
// a second header overwrites the keys it names, a second list replaces the
// first.
class CustomSpinnerLoader {
public:
    static constexpr const char* kLogName = "CustomSpinner";

    // The filled spinner (images not yet loaded), or none when the file is
    // missing, unreadable or empty.
    [[nodiscard]] static std::optional<CustomSpinner> ParseFile(const std::string& name);
    // Parse the description text itself; `path` names it in messages.
    [[nodiscard]] static CustomSpinner ParseText(const std::string& text, const std::string& path);
    // Each moves the shared line index and returns 0, or 1 for a header line
    // that could not be read.
    static int ParseHeader(CustomSpinner& spinner, const std::vector<std::string>& lines, std::size_t& index);
    static int ParseImageList(CustomSpinner& spinner, const std::vector<std::string>& lines, std::size_t& index);
    // The number between the first '=' and the next '=' (or the end): its
    // leading digits after an optional sign, 0 without digits. False when
    // the line has no '='.
    static bool GetIntFromKeyValuePair(const std::string& line, std::int32_t& value);
    static void ReportError(const std::string& line, std::size_t lineNumber);

    CustomSpinnerLoader() = delete;
};

}  // namespace platform
