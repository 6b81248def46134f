/*
 * Parses JSON text by recursive descent into a JsonValue tree and prints such a tree back as
 * compact text. Decode makes a Reader whose index moves forward through the text: ReadValue picks
 * a branch by the first character, and the object and array branches call it again for their
 * contents. Failure leaves the recursion as an exception that Decode turns into null, so a partly
 * built tree does not reach the caller. Encode walks the tree through WriteValue, which appends to
 * one string.
 */
#include "core/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/Utf8.h"
#include "engine/Debug.h"

namespace game {

namespace {

// Any failure of the reader; Decode turns it into null.
struct ReadError {};
// Nesting past Json::kMaxDepth; reported before Decode gives null.
struct DepthError {};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Must agree with the switch in ReadValue: digits and '-' reach its default branch, the others
// have a case of their own.
bool IsValueStart(char c) {
    return c == '"' || c == '{' || c == '[' || IsDigit(c) || c == '-' || c == 't' || c == 'f' || c == 'n';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A cursor over borrowed text, which must outlive the reader. index is the next unread byte, and
// each Read method leaves it just behind what it consumed.
class Reader {
public:
    explicit Reader(std::string_view source) : text(source) {}

    JsonValue ReadValue() {
        // Whatever precedes a value is skipped, but a stray t, f or n counts as a start: "nope"
        // stops at its 'n' and then fails as a literal.
        SkipUntil(IsValueStart);
        switch (Current()) {
            case '"': return ReadString();
            case '{': return ReadObject();
            case '[': return ReadArray();
            case 't': return ReadLiteral("true", true);
            case 'f': return ReadLiteral("false", false);
            case 'n': return ReadLiteral("null", nullptr);
            default: return ReadNumber();
        }
    }

private:
    // Every read at or past the end is an error.
    char At(std::size_t position) const {
        if (position >= text.size()) throw ReadError{};
        return text[position];
    }
    // The scanning loops have no end test of their own; the throw in At is what stops them on
    // truncated text.
    char Current() const { return At(index); }

    template <class Predicate>
    void SkipUntil(Predicate accept) {
        while (!accept(Current())) ++index;
    }
    void SkipUntil(char wanted) {
        SkipUntil([wanted](char c) { return c == wanted; });
    }

    // Compares ahead of index and moves it only after the whole word has matched.
    JsonValue ReadLiteral(std::string_view literal, JsonValue value) {
        for (std::size_t k = 0; k < literal.size(); ++k)
            if (At(index + k) != literal[k]) throw ReadError{};
        index += literal.size();
        return value;
    }

    // Four hex digits at `position`, or -1 when they are not.
    int HexUnitAt(std::size_t position) const {
        // Each digit shifts the earlier ones up by four bits: "00e9" gives 14 * 16 + 9 = 233.
        int unit = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int digit = HexDigit(At(position + k));
            if (digit < 0) return -1;
            unit = unit * 16 + digit;
        }
        return unit;
    }

    // After the 'u' of an escape. A surrogate pair becomes one character; a lone
    // surrogate, which UTF-8 cannot hold, becomes U+FFFD.
    void ReadUnicodeEscape(std::string& out) {
        const int unit = HexUnitAt(index);
        if (unit < 0) throw ReadError{};
        index += 4;
        std::uint32_t code = static_cast<std::uint32_t>(unit);
        if (code >= 0xD800 && code <= 0xDBFF) {
            // The length test comes first so that a high surrogate near the end of the text is
            // replaced instead of making HexUnitAt throw.
            const bool pairFollows = index + 6 <= text.size() && text[index] == '\\' && text[index + 1] == 'u';
            const int low = pairFollows ? HexUnitAt(index + 2) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600.
                code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
                index += 6;
            } else {
                // index stays in front of whatever follows, so an escape that is not a low
                // surrogate is still read as a character of its own.
                code = 0xFFFD;
            }
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        AppendUtf8(out, code);
    }

    std::string ReadString() {
        SkipUntil('"');
        ++index;
        std::string out;
        for (;;) {
            const char c = Current();
            ++index;
            if (c == '"') return out;
            if (c != '\\') {
                // Bytes are copied unchanged, raw line breaks included. Multi-byte UTF-8 passes
                // through whole, since none of its bytes can equal a quote or a backslash.
                out += c;
                continue;
            }
            const char escaped = Current();
            ++index;
            switch (escaped) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case '"': out += '"'; break;
                case '/': out += '/'; break;
                case '\\': out += '\\'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': ReadUnicodeEscape(out); break;
                default: break;  // an unknown escape is dropped
            }
        }
    }

    void Enter() {
        // Level 512 is still read and level 513 throws. The callers lower depth again at their
        // closing bracket, so siblings do not add up.
        if (++depth > Json::kMaxDepth) throw DepthError{};
    }

    // An empty container's closing bracket is consumed like any other, so that
    // the enclosing container does not take it for its own end.
    JsonValue ReadObject() {
        SkipUntil('{');
        ++index;
        Enter();
        JsonObject object;
        // Stopping at either character tells an empty object from one with a first key.
        SkipUntil([](char c) { return c == '"' || c == '}'; });
        if (Current() != '}') {
            for (;;) {
                std::string key = ReadString();
                SkipUntil(':');
                ++index;
                JsonValue value = ReadValue();
                // A key that occurs twice keeps its first position and takes the last value.
                object.Set(std::move(key), std::move(value));
                SkipUntil([](char c) { return c == ',' || c == '}'; });
                if (Current() != ',') break;
                ++index;
            }
        }
        ++index;
        --depth;
        return object;
    }

    JsonValue ReadArray() {
        SkipUntil('[');
        ++index;
        Enter();
        JsonArray array;
        // The closing bracket must be accepted here, or the search for a first element would run
        // past the end of an empty array.
        SkipUntil([](char c) { return c == ']' || IsValueStart(c); });
        if (Current() != ']') {
            for (;;) {
                array.push_back(ReadValue());
                SkipUntil([](char c) { return c == ',' || c == ']'; });
                if (Current() != ',') break;
                ++index;
            }
        }
        ++index;
        --depth;
        return array;
    }

    // Builds the magnitude first and applies the sign last: "-12.5e1," goes 12, 12.5, 125 and
    // returns -125. The character that ends the number is left for the caller.
    JsonValue ReadNumber() {
        SkipUntil([](char c) { return IsDigit(c) || c == '-'; });
        const bool negative = Current() == '-';
        if (negative) ++index;
        double value = 0.0;
        while (IsDigit(Current())) {
            value = value * 10.0 + (Current() - '0');
            ++index;
        }
        // The point is consumed only when a digit follows it; otherwise the number ends before the
        // point.
        if (Current() == '.' && IsDigit(At(index + 1))) {
            ++index;
            double scale = 10.0;
            while (IsDigit(Current())) {
                value += (Current() - '0') / scale;
                scale *= 10.0;
                ++index;
            }
        }
        if (Current() == 'e' || Current() == 'E') {
            ++index;
            const bool negativeExponent = Current() == '-';
            if (negativeExponent) ++index;
            if (Current() == '+') ++index;
            // Clamped well past where the float power of ten saturates.
            std::int64_t exponent = 0;
            while (IsDigit(Current())) {
                // Clamping at every digit also keeps a long run of digits from overflowing the
                // integer.
                exponent = std::min<std::int64_t>(exponent * 10 + (Current() - '0'), 100000);
                ++index;
            }
            if (negativeExponent) exponent = -exponent;
            value *= static_cast<double>(std::pow(10.0f, static_cast<float>(exponent)));
        }
        return negative ? -value : value;
    }

    std::string_view text;
    std::size_t index = 0;
    int depth = 0;
};

// True for a backslash, 'u' and four hex digits lying wholly inside the text.
bool StartsUnicodeEscape(std::string_view text, std::size_t backslash) {
    if (backslash + 6 > text.size()) return false;
    if (text[backslash + 1] != 'u') return false;
    for (std::size_t k = 2; k < 6; ++k)
        if (HexDigit(text[backslash + k]) < 0) return false;
    return true;
}

void WriteString(std::string_view text, std::string& out) {
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '"': out += "\\\""; break;
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '\\': out += StartsUnicodeEscape(text, i) ? "\\" : "\\\\"; break;
            // Other control characters and non-ASCII text are written as they are.
            default: out += c;
        }
    }
    out += '"';
}

void WriteNumber(double number, std::string& out) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // The shortest form of a double takes at most 24 characters, so the conversion fits. to_chars
    // writes no terminator, hence the append up to result.ptr.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void WriteValue(const JsonValue& value, std::string& out) {
    switch (value.get_Kind()) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Boolean: out += value.AsBoolean() ? "true" : "false"; break;
        case JsonValue::Kind::Number: WriteNumber(value.AsNumber(), out); break;
        case JsonValue::Kind::String: WriteString(value.AsString(), out); break;
        case JsonValue::Kind::Array: {
            out += '[';
            bool first = true;
            for (const JsonValue& element : value.AsArray()) {
                if (!first) out += ',';
                first = false;
                WriteValue(element, out);
            }
            out += ']';
            break;
        }
        case JsonValue::Kind::Object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.AsObject()) {
                if (!first) out += ',';
                first = false;
                WriteString(key, out);
                out += ':';
                WriteValue(member, out);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

// Reading ends with the first complete value, so text behind it is not looked at. A null result
// can also mean that the text held the literal null.
JsonValue Json::Decode(std::string_view text) {
    try {
        return Reader(text).ReadValue();
    } catch (const ReadError&) {
        return nullptr;
    } catch (const DepthError&) {
        engine::Debug::LogWarning("Json.Decode: the text nests arrays and objects deeper than " +
                                  std::to_string(kMaxDepth) + " levels; it is not read.");
        return nullptr;
    }
}

JsonValue Json::Decode(const char* text) {
    // Must come before the view is built, as a string_view cannot be made from a null pointer.
    if (text == nullptr) return nullptr;
    // The explicit view selects the other overload; passing text itself would call this one again
    // without end.
    return Decode(std::string_view(text));
}

std::string Json::Encode(const JsonValue& value) {
    std::string out;
    WriteValue(value, out);
    return out;
}

}  // namespace game
