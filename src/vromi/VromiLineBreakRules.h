#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace game {

// Where the text layout may not break a line, and whether the content language
// is wrapped character by character (written without spaces between words).
// The sets hold Unicode code points and are compared with the UTF-16 code units
// of the decoded text; they are filled once, on first use, on the main thread.
// The brackets, quotes and marks are given by their Unicode values: read as
// UTF-16 units, their Shift-JIS, Big5 and GB2312 byte codes (0x8165, 0xA15D,
// 0xA3A8, ...) would name unrelated ideographs and Yi syllables, forbidding
// breaks beside ordinary CJK characters while the punctuation itself went free.
class VromiLineBreakRules {
public:
    // Fills the sets on the first call (the flag is set first); later calls return at once.
    static void EnsureInitialized();
    [[nodiscard]] static bool get_Initialized() { return initialized; }

    // A line may not end with one of these (no break after them).
    [[nodiscard]] static const std::unordered_set<std::int32_t>& NoBreakAfter();
    // A line may not begin with one of these (no break before them).
    [[nodiscard]] static const std::unordered_set<std::int32_t>& NoBreakBefore();
    // Marks that the layout stacks on the preceding character.
    [[nodiscard]] static const std::unordered_set<std::int32_t>& CombiningMarks();

    // True when the content language contains "zh" or is "ja", "ko" or "th".
    [[nodiscard]] static bool IsCharacterWrapLanguage();
    // The layout's name for the same question.
    [[nodiscard]] static bool UsesWordlessBreaking() { return IsCharacterWrapLanguage(); }
    // The same question for a given language code.
    [[nodiscard]] static bool IsCharacterWrapLanguage(const std::string_view& language);

    // Whether a line may break between two characters: always after '-'; never
    // inside a run of ASCII letters and digits; elsewhere only in a
    // character-wrap language, and then unless the sets forbid it.
    [[nodiscard]] static bool CanBreakBetween(char16_t previous, char16_t current, bool wordless);
    [[nodiscard]] static bool IsAsciiLetterOrDigit(char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    }

    VromiLineBreakRules() = delete;

private:
    static inline bool initialized = false;
};

}  // namespace game
