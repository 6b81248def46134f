#pragma once

#include <string>
#include <string_view>

namespace game {

// The localisation layer's language codes (two-letter ISO 639-1, the names of
// the language catalogue files) against the engine's language values 0-39
// (Afrikaans ... Vietnamese, in the engine's order). One code per value.
class LanguageCodeTable {
public:
    // The value of a language without a code, the first past the table. The
    // engine numbers its Chinese variants 40 and 41 and an unknown language 42;
    // the device-language fallback reads the variants as Chinese and the rest
    // as having no code.
    static constexpr int kNone = 40;

    // kNone for an empty code or one not in the table; codes match exactly
    // (case-sensitive).
    [[nodiscard]] static int FromCode(std::string_view code);
    // The code of a value; empty for kNone and any value outside 0-39.
    [[nodiscard]] static std::string ToCode(int value);

    LanguageCodeTable() = delete;
};

}  // namespace game
