/*
 * Answers whether a line of text may break between two UTF-16 units and whether a language wraps
 * character by character. Three constant tables are copied into hash sets that the whole program
 * shares, and each set getter fills them on demand before returning a reference. CanBreakBetween
 * applies its rules from the strongest to the weakest and asks the sets last, so text of languages
 * with word spaces does not touch them.
 */
#include "vromi/VromiLineBreakRules.h"

#include <array>

#include "content/ContentUtility.h"

namespace game {
namespace {

// Opening brackets and quotes, currency signs and full-width digits of
// Japanese, traditional and simplified Chinese typesetting.
constexpr std::array<std::int32_t, 45> kNoBreakAfter = {
    0x0024, 0x0028, 0x005B, 0x005C, 0x007B, 0x00A2, 0x00A3, 0x2018, 0x201C, 0x2035, 0x3008, 0x300A,
    0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x301D, 0xFE35, 0xFE37, 0xFE39, 0xFE3B, 0xFE3D, 0xFE3F,
    0xFE41, 0xFE43, 0xFE59, 0xFE5B, 0xFE5D, 0xFF04, 0xFF08, 0xFF0E, 0xFF10, 0xFF11, 0xFF12, 0xFF13,
    0xFF14, 0xFF15, 0xFF16, 0xFF17, 0xFF18, 0xFF19, 0xFF3B, 0xFF5B, 0xFFE5};

// Closing punctuation, brackets and quotes, and marks that keep to the character before them.
constexpr std::array<std::int32_t, 87> kNoBreakBefore = {
    0x0021, 0x0025, 0x0028, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005B, 0x005C, 0x005D,
    0x007B, 0x007D, 0x00A8, 0x00B7, 0x02C7, 0x02C9, 0x2015, 0x2016, 0x2018, 0x2019, 0x201C, 0x201D,
    0x2022, 0x2025, 0x2026, 0x220F, 0x2211, 0x2229, 0x222A, 0x2236, 0x2237, 0x3001, 0x3002, 0x3003,
    0x3005, 0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F, 0x3011, 0x3014, 0x3015,
    0x3016, 0x3017, 0x30FB, 0xFE34, 0xFE36, 0xFE38, 0xFE3A, 0xFE3C, 0xFE42, 0xFE44, 0xFE4F, 0xFE50,
    0xFE52, 0xFE54, 0xFE55, 0xFE56, 0xFE57, 0xFE5A, 0xFF01, 0xFF02, 0xFF05, 0xFF07, 0xFF08, 0xFF09,
    0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3B, 0xFF3C, 0xFF3D, 0xFF40, 0xFF5B, 0xFF5C, 0xFF5D,
    0xFF5E, 0xFF64, 0xFFE5};

// Thai vowel and tone marks written above or below the consonant.
constexpr std::array<std::int32_t, 13> kCombiningMarks = {0x0E31, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E47, 0x0E48,
                                                          0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E4D, 0x0E4E};

struct Sets {
    std::unordered_set<std::int32_t> noBreakAfter;
    std::unordered_set<std::int32_t> noBreakBefore;
    std::unordered_set<std::int32_t> combiningMarks;
};

// The sets are built inside the function on the first call, so a caller running during static
// initialisation still finds them constructed. References handed out stay valid until the program
// ends.
Sets& S() {
    static Sets sets;
    return sets;
}

}  // namespace

void VromiLineBreakRules::EnsureInitialized() {
    if (initialized) return;
    initialized = true;
    Sets& sets = S();
    sets.noBreakAfter.insert(kNoBreakAfter.begin(), kNoBreakAfter.end());
    sets.noBreakBefore.insert(kNoBreakBefore.begin(), kNoBreakBefore.end());
    sets.combiningMarks.insert(kCombiningMarks.begin(), kCombiningMarks.end());
}

const std::unordered_set<std::int32_t>& VromiLineBreakRules::NoBreakAfter() {
    EnsureInitialized();
    return S().noBreakAfter;
}

const std::unordered_set<std::int32_t>& VromiLineBreakRules::NoBreakBefore() {
    EnsureInitialized();
    return S().noBreakBefore;
}

const std::unordered_set<std::int32_t>& VromiLineBreakRules::CombiningMarks() {
    EnsureInitialized();
    return S().combiningMarks;
}

bool VromiLineBreakRules::IsCharacterWrapLanguage(const std::string_view& language) {
    // "zh" may stand anywhere in the code, so "zh-TW" matches; the other three must equal the
    // whole string.
    return language.find("zh") != std::string_view::npos || language == "ja" || language == "ko" || language == "th";
}

bool VromiLineBreakRules::IsCharacterWrapLanguage() {
    return IsCharacterWrapLanguage(ContentUtility::GetContentLanguage());
}

bool VromiLineBreakRules::CanBreakBetween(char16_t previous, char16_t current, bool wordless) {
    // Tested before the letter and digit rule, so "a-1" may break after the hyphen even though a
    // digit follows.
    if (previous == u'-') return true;
    if (IsAsciiLetterOrDigit(previous) && IsAsciiLetterOrDigit(current)) return false;
    // From here on only wordless text can break: a Latin letter followed by an ideograph passes
    // the test above and is then left to the sets.
    if (!wordless) return false;
    if (NoBreakAfter().contains(previous)) return false;
    // Both sides must agree. An ideograph before the full stop 0x3002 gives false here, while the
    // bracket 0x300C before an ideograph was already refused by the line above.
    return !NoBreakBefore().contains(current);
}

}  // namespace game
