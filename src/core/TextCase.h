#pragma once

#include <string>
#include <string_view>

namespace game {

// Upper and lower case by a culture's rules, one character at a time: a
// character never becomes two (so markup found before the change keeps its
// place), and characters without a one-character mapping stay as they are.
// Covers Latin (with Latin-1 and Latin Extended-A), Greek, Cyrillic and the
// full-width Latin letters; the Turkish and Azerbaijani cultures ("tr", "az")
// map the dotted and dotless i their own way. UTF-8 in and out; bytes that are
// not well-formed UTF-8 pass through unchanged.
class TextCase {
public:
    [[nodiscard]] static char32_t ToUpper(char32_t c, std::string_view culture);
    [[nodiscard]] static char32_t ToLower(char32_t c, std::string_view culture);
    [[nodiscard]] static std::string ToUpper(std::string_view text, std::string_view culture);
    [[nodiscard]] static std::string ToLower(std::string_view text, std::string_view culture);
    // Names in the order people read them, whatever the C locale: letters ignoring
    // case first, then the shorter name first, and at the first case-only difference
    // the lower-case letter first ("a" < "apple" < "b" < "B" < "Zoom"). Below, at or
    // above 0.
    [[nodiscard]] static int CompareAsRead(std::string_view a, std::string_view b);

    TextCase() = delete;
};

}  // namespace game
