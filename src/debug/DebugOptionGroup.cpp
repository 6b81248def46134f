/*
 * Keeps a page's options and applies preset lines of the form name=number to them. Loading decodes
 * the bytes to UTF-8, splits them into lines, finds each option by name and parses its number by
 * the game culture. Accepted lines stay in presetLines, so an option added later receives them
 * through ApplyPresets. The options list is what indexing and searching use, while members records
 * the options whose group pointer is this page, even after Remove or Clear. Sorting is put off
 * until GetOption needs the order.
 */
#include "debug/DebugOptionGroup.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <locale>

#include "debug/DebugOption.h"
#include "debug/DebugOptionNameComparer.h"
#include "debug/DebugPresetLog.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"

namespace game {

namespace {

// Writes a code point as one to four bytes. Surrogates and values above 0x10FFFF have no UTF-8
// form and become U+FFFD. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 code units to UTF-8; unpaired surrogates and a dangling odd byte become U+FFFD.
std::string FromUtf16(const std::uint8_t* data, std::size_t size, bool bigEndian) {
    std::string out;
    auto unit = [&](std::size_t i) -> char32_t {
        return bigEndian ? static_cast<char32_t>((data[i] << 8) | data[i + 1])
                         : static_cast<char32_t>(data[i] | (data[i + 1] << 8));
    };
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
        char32_t c = unit(i);
        // A high surrogate needs a whole second unit after it; the size test keeps unit(i + 2)
        // inside the data.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < size) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                // Skips the low half, which would otherwise be read again as an unpaired
                // surrogate.
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    if (i < size) AppendUtf8(out, 0xFFFD);
    return out;
}

// One to three bytes left at the end become a single U+FFFD. Each byte is widened before its
// shift, as a byte of 0x80 or more shifted by 24 does not fit a signed int.
std::string FromUtf32(const std::uint8_t* data, std::size_t size, bool bigEndian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 3 < size; i += 4) {
        const char32_t c = bigEndian ? (char32_t(data[i]) << 24) | (char32_t(data[i + 1]) << 16) |
                                           (char32_t(data[i + 2]) << 8) | char32_t(data[i + 3])
                                     : char32_t(data[i]) | (char32_t(data[i + 1]) << 8) |
                                           (char32_t(data[i + 2]) << 16) | (char32_t(data[i + 3]) << 24);
        AppendUtf8(out, c);
    }
    if (i < size) AppendUtf8(out, 0xFFFD);
    return out;
}

// The file's text as UTF-8, its encoding chosen by a leading byte-order mark.
std::string DecodeText(const std::vector<std::uint8_t>& bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    auto starts = [&](std::initializer_list<std::uint8_t> mark) {
        // The size is tested first, so a file shorter than the mark is not read past its end.
        return size >= mark.size() && std::equal(mark.begin(), mark.end(), data);
    };
    // UTF-32 LE first: its mark begins with UTF-16 LE's.
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return FromUtf32(data + 4, size - 4, false);
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return FromUtf32(data + 4, size - 4, true);
    if (starts({0xFF, 0xFE})) return FromUtf16(data + 2, size - 2, false);
    if (starts({0xFE, 0xFF})) return FromUtf16(data + 2, size - 2, true);
    if (starts({0xEF, 0xBB, 0xBF})) return std::string(bytes.begin() + 3, bytes.end());
    // Without a mark the bytes pass through unchanged, as UTF-8.
    return std::string(bytes.begin(), bytes.end());
}

// Splits `text` into lines at LF, CR and CR LF; a last line without a break counts.
std::vector<std::string_view> Lines(std::string_view text) {
    // The views point into the caller's text, which must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Takes CR LF as one break; otherwise the LF would add an empty line and shift the line
        // numbers in the warning.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The name and value of a line with exactly one '='.
bool SplitPreset(std::string_view line, std::string_view& name, std::string_view& value) {
    // Nothing is trimmed here, so "Speed =2" yields the name "Speed " with its space. Both "Speed"
    // and "a=b=2" are refused.
    const std::size_t at = line.find('=');
    if (at == std::string_view::npos || line.find('=', at + 1) != std::string_view::npos) return false;
    name = line.substr(0, at);
    value = line.substr(at + 1);
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Goes through members rather than options, because an option taken off the list by Remove or
// Clear still points to this page.
DebugOptionGroup::~DebugOptionGroup() {
    for (DebugOption* option : members) option->group = nullptr;
}

DebugOptionGroup& DebugOptionGroup::get_Default() {
    // Built on the first call, so options that are globals in other source files can join it
    // whatever their initialization order.
    static DebugOptionGroup root;
    return root;
}

// options

void DebugOptionGroup::Add(DebugOption& option) {
    // An option has one page, so a former page forgets it first. One that is re-added after Remove
    // or Clear is still a member and is only listed again.
    if (option.group != this) {
        if (option.group != nullptr) option.group->Forget(option);
        option.group = this;
        members.push_back(&option);
    }
    options.push_back(&option);
    // Must follow the push_back: ApplyPresets finds the option through the list.
    ApplyPresets(option);
    if (sortByName) needsSort = true;
}

// Drops the first listing and leaves the membership and group pointer alone; an option that is not
// listed is ignored.
void DebugOptionGroup::Remove(DebugOption& option) {
    auto it = std::find(options.begin(), options.end(), &option);
    if (it != options.end()) options.erase(it);
}

// Ends both listing and membership but leaves the group pointer to the caller, as Add sets it
// right after.
void DebugOptionGroup::Forget(DebugOption& option) {
    std::erase(options, &option);
    std::erase(members, &option);
}

void DebugOptionGroup::Clear() {
    options.clear();
}

DebugOption& DebugOptionGroup::GetOption(int index) {
    if (index < 0 || index >= get_Count())
        throw engine::ArgumentOutOfRangeException("Debug page option index " + std::to_string(index) +
                                                  " is outside [0, " + std::to_string(get_Count()) + ")");
    // Several additions cost one sort. The sort is stable, so options that compare equal keep
    // their order, but an index obtained before it may afterwards name another option.
    if (needsSort) {
        std::stable_sort(options.begin(), options.end(), DebugOptionNameComparer());
        needsSort = false;
    }
    return *options[static_cast<std::size_t>(index)];
}

// Compares the full name exactly, including case and unit decoration. Among duplicates the first
// listed wins.
DebugOption* DebugOptionGroup::FindOption(std::string_view name) const {
    for (DebugOption* option : options)
        if (option->get_Name() == name) return option;
    return nullptr;
}

// presets

void DebugOptionGroup::LoadPresets() {
    const auto* asset = engine::Resources::Load<engine::TextAsset>(kPresetResourceName);
    if (asset == nullptr || asset->get_bytes().empty()) return;
    LoadPresets(asset->get_bytes());
}

void DebugOptionGroup::LoadPresets(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    const std::string text = DecodeText(bytes);
    int lineNumber = 0;
    for (std::string_view line : Lines(text)) {
        ++lineNumber;
        std::string_view name;
        std::string_view valueText;
        // Lines without exactly one '=' are skipped but still counted, so the warning gives the
        // position in the file.
        if (!SplitPreset(line, name, valueText)) continue;
        if (DebugOption* option = FindOption(name)) {
            float value = 0.0f;
            // A value that does not parse ends the reading, as a reader failure would.
            if (!ParsePresetNumber(valueText, value)) {
                DebugPresetLog::Warn(
                    "Debug presets '{3}': line {0} '{1}' has no number for option '{2}'; it and the lines after it "
                    "are not read. Write the value with digits and '{4}' for the decimal point.",
                    std::to_string(lineNumber), std::string(line), option->get_Name(), std::string(kPresetResourceName),
                    TextLocale::get_Culture().decimalSeparator);
                return;
            }
            // Stored without a callback: for a range of 0 to 10, a preset of 25 becomes 10.
            option->StoreValue(std::clamp(value, option->get_Min(), option->get_Max()));
        }
        // Kept even if no option has the name yet. It is stored as a copy, since the view ends
        // with the local text.
        presetLines.emplace_back(line);
    }
}

void DebugOptionGroup::ApplyPresets(DebugOption& option) {
    // Lines are applied in order, so the last one that parses for a name decides.
    for (const std::string& line : presetLines) {
        std::string_view name;
        std::string_view valueText;
        if (!SplitPreset(line, name, valueText)) continue;
        // Of several options with the same name, only the first listed takes the line.
        if (FindOption(name) != &option) continue;
        float value = 0.0f;
        if (!ParsePresetNumber(valueText, value)) continue;
        option.StoreValue(std::clamp(value, option.get_Min(), option.get_Max()));
    }
}

bool DebugOptionGroup::ParsePresetNumber(std::string_view text, float& result) {
    return ParsePresetNumber(text, result, TextLocale::get_Culture());
}

// Leaves result untouched on failure. With ',' for groups and '.' for decimals, " -1,234.5 " is
// trimmed, loses its sign, is rebuilt as "1234.5" and gives -1234.5.
bool DebugOptionGroup::ParsePresetNumber(std::string_view text, float& result, const CultureInfo& culture) {
    const std::string_view point = culture.decimalSeparator;
    const std::string_view group = culture.groupSeparator;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    // Compares no further than end, so trimmed space cannot match a separator, and an empty
    // separator matches nothing.
    const auto at = [&](std::size_t i, std::string_view what) {
        return !what.empty() && text.substr(i, std::min(what.size(), end - i)) == what;
    };

    // Rebuilt without sign and separators for from_chars, which reads one
    // locale-independent form.
    std::string number;
    std::size_t i = begin;
    bool negative = false;
    // from_chars accepts no leading '+', so the sign is taken off here and applied to the result.
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    std::size_t groupDigits = 0;  // digits since the start or the last separator
    bool grouped = false;
    std::size_t mantissaDigits = 0;
    while (i < end) {
        if (IsDigit(text[i])) {
            number += text[i++];
            ++groupDigits;
        } else if (at(i, group) && !at(i, point)) {
            // The first group has one to three digits and later ones exactly three: "1,234"
            // passes, ",234" and "1234,567" do not.
            if (groupDigits == 0 || (grouped && groupDigits != 3) || (!grouped && groupDigits > 3)) return false;
            grouped = true;
            groupDigits = 0;
            i += group.size();
        } else {
            break;
        }
    }
    // The last group has no separator after it and is checked here, which refuses "12,34".
    if (grouped && groupDigits != 3) return false;
    mantissaDigits = number.size();
    if (at(i, point)) {
        number += '.';
        // Fraction digits count too, so ".5" and "5." both pass while a lone point does not.
        for (i += point.size(); i < end && IsDigit(text[i]); ++i, ++mantissaDigits) number += text[i];
    }
    if (mantissaDigits == 0) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        number += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) number += text[i++];
        const std::size_t exponentStart = i;
        for (; i < end && IsDigit(text[i]); ++i) number += text[i];
        // An exponent needs a digit: "2e" and "2e+" are refused.
        if (i == exponentStart) return false;
    }
    // Anything left over, such as a unit after the number, refuses the whole text.
    if (i != end) return false;

    double value = 0.0;
    const auto [ptr, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ptr != number.data() + number.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large does not parse.
        if (number.find("e-") == std::string::npos) return false;
        value = 0.0;
    } else if (error != std::errc()) {
        return false;
    }
    // A number can fit a double and still exceed a float: 1e39 is refused here.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) return false;
    result = static_cast<float>(negative ? -value : value);
    return true;
}

}  // namespace game
