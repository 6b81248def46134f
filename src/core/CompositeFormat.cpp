/*
 * Expands a format text in one pass from left to right, copying literals and replacing
 * placeholders as they are met. Format moves a single position through the text and lends it to
 * SkipSpaces and ReadNumber, which advance it past what they read. Each placeholder is parsed in
 * full before its argument is looked up and converted. Any error throws, so no partial text is
 * returned.
 */
#include "core/CompositeFormat.h"

#include <cctype>

#include "engine/Exceptions.h"

namespace game {

namespace {

[[noreturn]] void Malformed(std::string_view format) {
    throw engine::FormatException("input string was not in a correct format: \"" + std::string(format) + "\"");
}

// Reads a run of decimal digits at `at`; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& at, int& number) {
    const std::size_t start = at;
    long long value = 0;
    // The cast matters because isdigit is undefined for negative char values.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        // Checked after every digit, so the value cannot overflow however long the run is; 1000000
        // itself is still accepted.
        if (value > 1000000) return false;
        ++at;
    }
    number = static_cast<int>(value);
    return at > start;
}

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && text[at] == ' ') ++at;
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t at = 0;
    while (at < format.size()) {
        const char c = format[at];
        // A closing brace met here is outside any placeholder, so it is valid only when doubled.
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                out += '}';
                at += 2;
                continue;
            }
            Malformed(format);
        }
        if (c != '{') {
            out += c;
            ++at;
            continue;
        }
        if (at + 1 < format.size() && format[at + 1] == '{') {
            out += '{';
            at += 2;
            continue;
        }
        ++at;
        SkipSpaces(format, at);
        int index = 0;
        if (!ReadNumber(format, at, index)) Malformed(format);
        // Spaces may surround the index and the alignment, but none may stand between the minus
        // and its digits.
        SkipSpaces(format, at);
        int alignment = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipSpaces(format, at);
            bool left = false;
            if (at < format.size() && format[at] == '-') {
                left = true;
                ++at;
            }
            if (!ReadNumber(format, at, alignment)) Malformed(format);
            if (left) alignment = -alignment;
            SkipSpaces(format, at);
        }
        std::string specifier;
        if (at < format.size() && format[at] == ':') {
            ++at;
            // The specifier runs to the first closing brace and keeps its spaces. Braces cannot be
            // escaped inside it: an opening one is malformed, and in "{0:x}}" the second closing
            // brace is read as literal text and refused.
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{') Malformed(format);
                specifier += format[at++];
            }
        }
        if (at >= format.size() || format[at] != '}') Malformed(format);
        ++at;
        if (index < 0 || static_cast<std::size_t>(index) >= args.size())
            throw engine::FormatException("index " + std::to_string(index) + " of \"" + std::string(format) +
                                          "\" is outside the " + std::to_string(args.size()) + " argument(s)");
        const std::string text = args[static_cast<std::size_t>(index)].ToText(specifier);
        // The width is a minimum counted in chars: "ab" under "{0,5}" gets three spaces before it,
        // under "{0,-5}" three after it, and longer text is never cut.
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (alignment > 0 && text.size() < width) out.append(width - text.size(), ' ');
        out += text;
        if (alignment < 0 && text.size() < width) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace game
