#pragma once

#include <string>
#include <string_view>

namespace engine {

// Formats a float the way the game's text expects of its numeric format strings, independent
// of the process locale:
//   "F<n>"  fixed point with n decimals ("F" alone: 2)          1.5 -> "1.50"
//   "N<n>"  as F with thousands separators ("N" alone: 2)      1234.5 -> "1,234.50"
//   "G" or ""  up to 7 significant digits, exponent form for very large or small values
// The value is first taken to 7 significant digits, then rounded half away from zero, so
// 1.05f gives "1.1" in F1 although the nearest float is slightly below 1.05. A result that
// rounds to zero drops its minus sign. NaN and infinities give "NaN", "Infinity", "-Infinity".
// Any other format throws FormatException.
[[nodiscard]] std::string FormatNumber(float value, std::string_view format);

}  // namespace engine
