/*
 * Parses text into an enumeration value held as a 64-bit integer, either from one decimal number
 * or from a list of member names looked up in the registration. The first character after trimming
 * picks the path, and neither path falls back to the other. The output starts at 0 and is written
 * again only after the whole text has parsed, so a list that fails half-way leaves no partial
 * value.
 */
#include "services/EnumUtils.h"

#include <charconv>

namespace game {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

// An exact match wins over one that differs only in case.
const engine::EnumInfo::Member* FindMember(const engine::EnumInfo& info, std::string_view name, bool ignoreCase) {
    for (const engine::EnumInfo::Member& member : info.get_Members())
        if (member.name == name) return &member;
    if (ignoreCase)
        for (const engine::EnumInfo::Member& member : info.get_Members())
            if (EqualsIgnoreCase(member.name, name)) return &member;
    return nullptr;
}

// A number must be representable in the enumeration's storage, read as signed or unsigned.
bool FitsStorage(std::int64_t value, std::size_t size) {
    // Eight bytes hold any std::int64_t, and the shifts below would overflow for 64 bits.
    if (size >= sizeof(std::int64_t)) return true;
    const int bits = static_cast<int>(size * 8);
    // For one byte the accepted range is -128 to 255, covering both the signed and the unsigned
    // reading.
    const std::int64_t lowest = -(std::int64_t{1} << (bits - 1));
    const std::int64_t highest = (std::int64_t{1} << bits) - 1;
    return value >= lowest && value <= highest;
}

bool ParseNumber(std::string_view text, std::int64_t& value) {
    // std::from_chars takes a minus sign but no plus, so the plus is removed here; "+-5" would
    // then read as -5 and is refused. The text must not be empty on entry.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed, so "12a" and "1,2" both fail, as does a number too large
    // for 64 bits.
    return error == std::errc() && stop == end;
}

}  // namespace

bool EnumUtils::TryParse(const engine::EnumInfo& info, std::string_view text, bool ignoreCase, std::int64_t& value) {
    value = 0;
    text = Trim(text);
    if (text.empty()) return false;
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        std::int64_t number = 0;
        if (!ParseNumber(text, number) || !FitsStorage(number, info.get_Size())) return false;
        value = number;
        return true;
    }
    std::int64_t combined = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        // When no comma is left, npos makes substr take the rest of the text.
        const std::string_view name = Trim(text.substr(0, comma));
        const engine::EnumInfo::Member* match = FindMember(info, name, ignoreCase);
        if (match == nullptr) return false;
        // Two names with the values 1 and 4 combine to 5; repeating a name changes nothing.
        combined |= match->value;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    value = combined;
    return true;
}

}  // namespace game
