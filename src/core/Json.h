#pragma once

#include <string>
#include <string_view>

#include "core/JsonValue.h"

namespace game {

// A small lenient JSON reader and writer over JsonValue trees. The reader scans
// forward for the next token start instead of validating, and never throws: text
// it cannot read gives null. Stateless; safe from any thread.
class Json {
public:
    // Containers nested deeper than this are refused (the reader recurses per level).
    static constexpr int kMaxDepth = 512;

    // reading
    // The first value found in the text, or null when reading fails anywhere:
    // truncated text, a bad literal, bad hex in a \u escape, or nesting deeper
    // than kMaxDepth (which is also logged as a warning). A number must be
    // followed by some character, so a bare number as the whole text is null.
    // Exponents use a single-precision power of ten (1e39 is infinity).
    [[nodiscard]] static JsonValue Decode(std::string_view text);
    // A null text gives null.
    [[nodiscard]] static JsonValue Decode(const char* text);

    // writing
    // Compact text ("," and ":" without blanks), members in the object's order.
    // Control characters are escaped; a backslash that starts a well-formed \uXXXX
    // escape is written as it is, so such an escape already in the text passes
    // through. Numbers in their shortest round-trip form; NaN and infinities,
    // which JSON cannot hold, as null.
    [[nodiscard]] static std::string Encode(const JsonValue& value);

    Json() = delete;
};

}  // namespace game
