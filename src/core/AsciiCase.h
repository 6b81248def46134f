#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace game {

// Invariant case folding of ASCII letters for names, extensions and keys;
// other bytes (UTF-8 included) compare exactly, whatever the C locale.
[[nodiscard]] constexpr char ToLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

[[nodiscard]] inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLowerAscii(c);
    return lower;
}

[[nodiscard]] constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

[[nodiscard]] constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    return suffix.size() <= text.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

[[nodiscard]] inline bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    return ToLowerAscii(text).find(ToLowerAscii(part)) != std::string::npos;
}

// The order in which the build tools list texts: letters before case
// (a < A < b < B), other ASCII bytes by their code after case folding, as a
// culture comparison orders names.
[[nodiscard]] inline bool NameTextLess(std::string_view a, std::string_view b) {
    const std::string foldedA = ToLowerAscii(a);
    const std::string foldedB = ToLowerAscii(b);
    return foldedA != foldedB ? foldedA < foldedB : b < a;
}

}  // namespace game
