/*
 * Turns records into keyed text or packed bytes and back. Each pass method sets the mode and
 * direction flags, gives the record a text builder, a parsed entry list or a byte stream, calls
 * Serialize(), then drops that working state. The field operations called from Serialize() consult
 * the same flags to choose between appending a field, looking one up by key and copying raw bytes.
 * Reads go over the input twice, with validating set the first time so that Store() discards what
 * was converted. A nested record runs a pass on its own object, over the slice of text or bytes
 * its parent cuts out for it. Binary data carries no keys, so the order of calls in Serialize() is
 * its layout.
 */
#include "storage/SerializableObject.h"

#include <openssl/evp.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/TypeNames.h"
#include "core/Utf8.h"
#include "engine/Base64.h"
#include "engine/Exceptions.h"
#include "storage/StringBuilderPool.h"

namespace game::Ser {

// WriteRaw and ReadRaw copy the bytes of a value exactly as they lie in memory, with no swapping,
// so a big-endian build would give the same record a different layout.
static_assert(std::endian::native == std::endian::little, "the binary form is written as host little-endian");

// Working state of one binary pass: a write appends to out, a read walks in by moving position.
// The span does not own its bytes, so the caller's buffer must outlive the pass. Position must
// never exceed in.size(), because the "bytes left" subtractions are unsigned and would wrap.
struct SerializableObject::BinaryStream {
    std::vector<std::uint8_t> out;
    std::span<const std::uint8_t> in;
    std::size_t position = 0;
};

namespace {

std::string_view Trim(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void ThrowBadNumber(const std::string& key, std::string_view text, const char* kind) {
    throw engine::FormatException("Record field '" + key + "': '" + std::string(text) + "' is not a valid " + kind +
                                  ".");
}

// Surrounding blanks and one leading '+' are removed first, since std::from_chars accepts neither.
// The rest must be consumed whole and fit T: for an int8 field " +12 " gives 12, while "12x",
// "300" and an empty text throw.
template <class T>
T ParseInteger(const std::string& key, std::string_view raw) {
    std::string_view text = Trim(raw);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) ThrowBadNumber(key, raw, "integer");
    return value;
}

// The sign is taken off by hand and applied at the end, so "+1.5" and "-Infinity" both work and
// "-0" becomes negative zero.
template <class T>
T ParseFloating(const std::string& key, std::string_view raw) {
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text == "NaN") return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity") return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars takes a '-' of its own, so without this second sign test "--5" would parse
    // as -5 and then be negated to 5.
    if (text.empty() || text.front() == '+' || text.front() == '-' || error != std::errc{} ||
        end != text.data() + text.size()) {
        ThrowBadNumber(key, raw, "number");
    }
    return negative ? -value : value;
}

template <class T>
std::string IntegerText(T value) {
    // The longest case is the lowest int64, 20 characters with its sign, so the conversion always
    // fits and its error code is not looked at.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The digits argument counts significant digits, not decimals: with 7, 0.1f becomes "0.1" and
// 1234567.875f becomes "1234568". NaN and the infinities are spelled with the exact words that
// ParseFloating compares against.
template <class T>
std::string FloatingText(T value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

// Decodes the first UTF-8 sequence; the text must not be empty. The lead byte gives the number of
// continuation bytes, each adding six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC. The size
// test in the loop stops a cut-off sequence from reading past the end.
char16_t FirstCodeUnit(std::string_view text) {
    auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    std::uint8_t lead = byte(0);
    std::uint32_t code = lead;
    std::size_t extra = 0;
    if (lead >= 0xF0) {
        code = lead & 0x07;
        extra = 3;
    } else if (lead >= 0xE0) {
        code = lead & 0x0F;
        extra = 2;
    } else if (lead >= 0xC0) {
        code = lead & 0x1F;
        extra = 1;
    }
    for (std::size_t i = 1; i <= extra && i < text.size(); ++i) code = (code << 6) | (byte(i) & 0x3F);
    // A code point above 0xFFFF does not fit one unit, so its high surrogate is returned: 0x1F600
    // less 0x10000 is 0xF600, shifted right by 10 is 0x3D, which gives 0xD83D.
    if (code >= 0x10000) return static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
    return static_cast<char16_t>(code);
}

}  // namespace

// The constructors and the destructor are defined here because the unique_ptr to BinaryStream
// needs the complete type, which the header only declares.
SerializableObject::SerializableObject() = default;
SerializableObject::SerializableObject(const SerializableObject& other) : base64Strings(other.base64Strings) {}
SerializableObject::~SerializableObject() = default;

// builder and entries are raw pointers into the record's own stacks, so copying them would leave
// one record pointing into another.
SerializableObject& SerializableObject::operator=(const SerializableObject& other) {
    base64Strings = other.base64Strings;
    return *this;
}

// ---- passes

std::string SerializableObject::WriteText(bool prettyText, int indentDepth) {
    mode = 1;
    indent = indentDepth;
    pretty = prettyText;
    isWriting = true;
    if (!builderStack) builderStack = std::make_unique<std::stack<std::string>>();
    builderStack->push(StringBuilderPool::Acquire());
    builder = &builderStack->top();
    // Used on both the normal and the failing exit. The builders go back to the pool before the
    // stack is dropped, and builder is cleared because it points into that stack.
    auto cleanup = [this] {
        if (builderStack) {
            while (!builderStack->empty()) {
                StringBuilderPool::Release(std::move(builderStack->top()));
                builderStack->pop();
            }
        }
        builderStack.reset();
        builder = nullptr;
        isWriting = false;
    };
    try {
        Serialize();
        if (builderStack->size() != 1) {
            throw engine::InvalidOperationException("Record text writer ended with " +
                                                    std::to_string(builderStack->size()) +
                                                    " builders stacked instead of one.");
        }
        // The text is copied out before cleanup, which gives the builder string itself away to the
        // pool.
        std::string result = builderStack->top();
        cleanup();
        return result;
    } catch (...) {
        cleanup();
        throw;
    }
}

// An exception in the checking run leaves this method before the storing run starts. Serialize()
// therefore runs twice for every successful read.
void SerializableObject::ReadText(std::string_view text) {
    ReadTextPass(text, false);
    ReadTextPass(text, true);
}

void SerializableObject::ReadTextPass(std::string_view text, bool store) {
    mode = 1;
    isReading = true;
    validating = !store;
    auto cleanup = [this] {
        entryStack.reset();
        entries = nullptr;
        isReading = false;
        validating = false;
    };
    try {
        if (!entryStack) entryStack = std::make_unique<std::stack<std::vector<TextEntry>>>();
        // The entries hold their own copies of keys and values, so the view is needed only while
        // it is parsed. Skipped fields are logged in the checking run alone, which keeps each
        // message from appearing twice.
        entryStack->push(ParseEntries(text, !store));
        entries = &entryStack->top();
        Serialize();
        entryStack->pop();
        entries = entryStack->empty() ? nullptr : &entryStack->top();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

std::vector<std::uint8_t> SerializableObject::WriteBytes() {
    mode = 0;
    isWriting = true;
    stream = std::make_unique<BinaryStream>();
    try {
        Serialize();
    } catch (...) {
        stream.reset();
        isWriting = false;
        throw;
    }
    // The buffer is moved out first, because resetting the stream destroys it.
    std::vector<std::uint8_t> result = std::move(stream->out);
    stream.reset();
    isWriting = false;
    return result;
}

void SerializableObject::ReadBytes(std::span<const std::uint8_t> bytes, bool lengths32) {
    ReadBytesPass(bytes, lengths32, false);
    ReadBytesPass(bytes, lengths32, true);
}

void SerializableObject::ReadBytesPass(std::span<const std::uint8_t> bytes, bool lengths32, bool store) {
    mode = 0;
    int32Lengths = lengths32;
    isReading = true;
    validating = !store;
    // Each run gets a new stream with position at zero, so the storing run starts again from the
    // first byte.
    stream = std::make_unique<BinaryStream>();
    stream->in = bytes;
    auto cleanup = [this] {
        stream.reset();
        isReading = false;
        validating = false;
    };
    try {
        Serialize();
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

// With skip set, Active() is false and the keyed value operations return at once, while
// SerializeObject calls Visit on the nested record; that is how the flag travels down the tree. A
// child's failure is caught and logged in the child's own Visit, so its parent goes on to the next
// field. If OnVisit throws a standard exception, this record's Serialize() is not run and its
// children are not reached.
void SerializableObject::Visit(bool flag) {
    skip = true;
    visitFlag = flag;
    try {
        OnVisit(flag);
        Serialize();
    } catch (const std::exception& error) {
        Error("{0}", std::string("Record visit failed: ") + error.what());
    }
    skip = false;
    visitFlag = false;
}

// ---- text helpers

const SerializableObject::TextEntry* SerializableObject::Find(const std::string& key) const {
    if (entries == nullptr) return nullptr;
    // The search is linear and the first match wins, so a later duplicate of a key is ignored.
    for (const TextEntry& entry : *entries) {
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

// The shared empty list keeps the returned reference valid when no text read is running. During a
// read the reference lasts only as long as the pass, so it must not be kept.
const std::vector<SerializableObject::TextEntry>& SerializableObject::get_Entries() const {
    static const std::vector<TextEntry> none;
    return entries != nullptr ? *entries : none;
}

void SerializableObject::AppendField(const std::string& key, std::string_view valueText) {
    // An empty builder marks the first field, which gets no separator.
    if (!builder->empty()) {
        if (pretty) {
            *builder += kPrettySeparator;
            // A negative depth is held at zero, since cast to size_t it would ask for an enormous
            // run of spaces.
            builder->append(static_cast<std::size_t>(indent > 0 ? indent : 0), ' ');
        } else {
            *builder += ',';
        }
    }
    *builder += key;
    *builder += '=';
    *builder += valueText;
}

// Splits only at commas outside parentheses and leaves nested records as raw text for their own
// pass: "a=1,r=(x=2,y=3),b=4" gives a as "1", r as "(x=2,y=3)" and b as "4". Duplicate keys are
// all kept, in order.
std::vector<SerializableObject::TextEntry> SerializableObject::ParseEntries(std::string_view text, bool logSkipped) {
    std::vector<TextEntry> result;
    if (text.empty()) return result;
    std::size_t position = 0;
    const std::size_t size = text.size();
    while (true) {
        int depth = 0;
        std::size_t end = position;
        for (; end < size; ++end) {
            char c = text[end];
            if (c == '(') {
                ++depth;
            } else if (c == ')') {
                if (depth == 0) {
                    throw engine::FormatException("Record text has an unmatched ')' at position " +
                                                  std::to_string(end) + ".");
                }
                --depth;
            } else if (c == ',' && depth == 0) {
                break;
            }
        }
        if (end == size && depth != 0) throw engine::FormatException("Record text ends inside parentheses.");
        std::string_view field = text.substr(position, end - position);
        // An empty stretch between two commas is passed over silently, so "a=1,,b=2" gives two
        // entries. An empty stretch at the very end, as after the comma in "a=1,", is handled as a
        // field without '='.
        if (!field.empty() || end == size) {
            // The first '=' ends the key and later ones stay in the value, so Base64 padding
            // survives: "k=QQ==" gives the value "QQ==".
            std::size_t equals = field.find('=');
            if (equals == std::string_view::npos) {
                if (logSkipped) Error("{0}", "Record field '" + std::string(field) + "' has no '='; it is skipped.");
            } else if (equals == 0) {
                if (logSkipped) Error("{0}", std::string("Record field with an empty key is skipped."));
            } else {
                result.push_back({std::string(field.substr(0, equals)), std::string(field.substr(equals + 1))});
            }
        }
        if (end >= size) break;
        position = end + 1;
    }
    return result;
}

// '|' is replaced rather than escaped, so each '|' in the result starts a marker and Unescape has
// no ambiguous case. The price is that it does not come back: "a|b,c" is written as "a-b|cc" and
// reads as "a-b,c".
std::string SerializableObject::Escape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '|': result += '-'; break;
            case ',': result += "|c"; break;
            case '=': result += "|e"; break;
            case '(': result += "|o"; break;
            case ')': result += "|p"; break;
            default: result += c;
        }
    }
    return result;
}

std::string SerializableObject::Unescape(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '|' that is last, or is followed by a character other than c, e, o or p, is kept as
        // ordinary text.
        if (text[i] == '|' && i + 1 < text.size()) {
            char marker = text[i + 1];
            char plain = marker == 'c' ? ',' : marker == 'e' ? '=' : marker == 'o' ? '(' : marker == 'p' ? ')' : 0;
            if (plain != 0) {
                result += plain;
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

std::string SerializableObject::ToBase64(std::string_view bytes) {
    return engine::Base64::Encode(bytes);
}

std::string SerializableObject::FromBase64(std::string_view text) {
    std::string result;
    if (!engine::Base64::TryDecode(text, result)) throw engine::FormatException("Record text holds invalid Base64.");
    return result;
}

void SerializableObject::Assert(bool condition, const std::string& message) {
    if (!condition) Error("{0}", message);
}

// ---- binary helpers

void SerializableObject::CheckBinaryMode() {
    // This only logs and does not stop the caller. What ends the operation is the caller's own
    // stream check, because a stream exists only while a binary pass runs.
    if (mode == 1) Error("{0}", std::string("Binary field operation called during a text pass."));
}

void SerializableObject::WriteRaw(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    stream->out.insert(stream->out.end(), bytes, bytes + size);
}

// Size is compared with what is left before anything is copied, so a short record throws with both
// the target and position untouched.
void SerializableObject::ReadRaw(void* data, std::size_t size) {
    std::size_t available = stream->in.size() - stream->position;
    if (size > available) {
        throw engine::FormatException("Binary record is truncated: " + std::to_string(size) + " bytes needed at offset " +
                                      std::to_string(stream->position) + ", " + std::to_string(available) + " left.");
    }
    std::memcpy(data, stream->in.data() + stream->position, size);
    stream->position += size;
}

template <class T>
T SerializableObject::ReadBinary() {
    T value{};
    ReadRaw(&value, sizeof value);
    return value;
}

template <class T>
void SerializableObject::SerializeBinary(T& value) {
    if (!stream) return;
    if (isWriting) {
        WriteRaw(&value, sizeof value);
    } else if (isReading) {
        // The bytes are read in the checking run too, because reading is what moves position to
        // the next field. Store then decides whether the field changes.
        Store(value, ReadBinary<T>());
    }
}

// These keyless operations take exactly the size of the type, with no tag or padding: the int32
// value 7 is written as 07 00 00 00. Changing a field's type therefore shifts everything after it.
void SerializableObject::SerializeInt(std::int32_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeLong(std::int64_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeShort(std::int16_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeUInt(std::uint32_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeUShort(std::uint16_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeSByte(std::int8_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeChar(char16_t& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeFloat(float& value) { CheckBinaryMode(); SerializeBinary(value); }
void SerializableObject::SerializeDouble(double& value) { CheckBinaryMode(); SerializeBinary(value); }

void SerializableObject::SerializeBool(bool& value) {
    CheckBinaryMode();
    if (!stream) return;
    if (isWriting) {
        // A bool goes through a whole byte, 1 or 0, instead of its own memory. On reading, any
        // nonzero byte counts as true, so no odd bit pattern ever lands in a bool.
        std::uint8_t byte = value ? 1 : 0;
        WriteRaw(&byte, 1);
    } else if (isReading) {
        Store(value, ReadBinary<std::uint8_t>() != 0);
    }
}

void SerializableObject::SerializeString(std::string& value) {
    CheckBinaryMode();
    if (!stream) return;
    if (isWriting) {
        auto count = static_cast<std::int32_t>(value.size());
        WriteRaw(&count, sizeof count);
        WriteRaw(value.data(), value.size());
        return;
    }
    if (!isReading) return;
    // Writing uses a four-byte count, which int32Lengths selects here. The other form is an
    // unsigned two-byte count, so it can describe at most 65535 bytes. Both are widened to int64
    // so the checks below work alike.
    std::int64_t count = int32Lengths ? std::int64_t{ReadBinary<std::int32_t>()} : std::int64_t{ReadBinary<std::uint16_t>()};
    // Zero and negative counts both read as an empty string, unlike a nested record, where a
    // negative count throws.
    if (count < 1) {
        Store(value, std::string());
        return;
    }
    // Checked before the text is allocated: the count comes from the data.
    const std::size_t available = stream->in.size() - stream->position;
    if (static_cast<std::uint64_t>(count) > available) {
        throw engine::FormatException("Binary record string claims " + std::to_string(count) + " bytes at offset " +
                                      std::to_string(stream->position) + ", " + std::to_string(available) + " left.");
    }
    std::string text(static_cast<std::size_t>(count), '\0');
    ReadRaw(text.data(), text.size());
    Store(value, ToValidUtf8(text));
}

// ---- keyed field operations

template <class T>
void SerializableObject::SerializeInteger(const std::string& key, T& value, T defaultValue) {
    if (!Active()) return;
    // In binary mode the key and the default play no part: the value is simply the next bytes in
    // the stream. Moving, adding or removing a call in Serialize() thus changes the binary layout,
    // while text fields are found by key.
    if (mode != 1) {
        SerializeBinary(value);
        return;
    }
    if (isWriting) {
        AppendField(key, IntegerText(value));
    } else if (const TextEntry* entry = Find(key)) {
        // Only a missing key gives the default. A key that is present with an empty value reaches
        // ParseInteger and throws.
        Store(value, ParseInteger<T>(key, entry->value));
    } else {
        Store(value, defaultValue);
    }
}

void SerializableObject::SerializeInt(const std::string& key, std::int32_t& value, std::int32_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}
void SerializableObject::SerializeLong(const std::string& key, std::int64_t& value, std::int64_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}
void SerializableObject::SerializeShort(const std::string& key, std::int16_t& value, std::int16_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}
void SerializableObject::SerializeUInt(const std::string& key, std::uint32_t& value, std::uint32_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}
void SerializableObject::SerializeUShort(const std::string& key, std::uint16_t& value, std::uint16_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}
void SerializableObject::SerializeSByte(const std::string& key, std::int8_t& value, std::int8_t defaultValue) {
    SerializeInteger(key, value, defaultValue);
}

void SerializableObject::SerializeChar(const std::string& key, char16_t& value, char16_t defaultValue) {
    if (!Active()) return;
    if (mode != 1) {
        SerializeBinary(value);
        return;
    }
    if (isWriting) {
        // The structural characters go in their escaped form: written as they
        // are they would end the field or unbalance the record's parentheses.
        std::string text;
        if (value == u',' || value == u'=' || value == u'(' || value == u')') {
            text = Escape(std::string(1, static_cast<char>(value)));
        } else {
            AppendUtf8(text, value);
        }
        AppendField(key, text);
    } else if (const TextEntry* entry = Find(key); entry != nullptr && !entry->value.empty()) {
        const std::string& text = entry->value;
        // Only a two-character text that starts with '|' is tried as an escape: "|c" unescapes to
        // the single character ','. A lone "|", or a pair such as "|x" that Unescape leaves two
        // characters long, falls through to FirstCodeUnit and reads as '|'.
        const std::string plain = text.size() == 2 && text[0] == '|' ? Unescape(text) : std::string();
        Store(value, plain.size() == 1 ? static_cast<char16_t>(plain[0]) : FirstCodeUnit(text));
    } else {
        Store(value, defaultValue);
    }
}

void SerializableObject::SerializeBool(const std::string& key, bool& value, bool defaultValue) {
    if (!Active()) return;
    if (mode != 1) {
        SerializeBool(value);
        return;
    }
    if (isWriting) {
        AppendField(key, value ? "1" : "0");
        return;
    }
    const TextEntry* entry = Find(key);
    // Bad text never throws here. A missing or empty value gives the default and a leading '1' or
    // '0' decides alone, so "10" is true. Otherwise the trimmed word is true only if it spells
    // "true" in any case; "yes" is false whatever the default.
    if (entry == nullptr || entry->value.empty()) {
        Store(value, defaultValue);
    } else if (entry->value.front() == '1' || entry->value.front() == '0') {
        Store(value, entry->value.front() == '1');
    } else {
        std::string word(Trim(entry->value));
        for (char& c : word) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        Store(value, word == "true");
    }
}

void SerializableObject::SerializeFloat(const std::string& key, float& value, float defaultValue) {
    if (!Active()) return;
    if (mode != 1) {
        SerializeBinary(value);
        return;
    }
    if (isWriting) {
        AppendField(key, FloatingText(value, 7));
    } else if (const TextEntry* entry = Find(key)) {
        Store(value, ParseFloating<float>(key, entry->value));
    } else {
        Store(value, defaultValue);
    }
}

void SerializableObject::SerializeDouble(const std::string& key, double& value, double defaultValue) {
    if (!Active()) return;
    if (mode != 1) {
        SerializeBinary(value);
        return;
    }
    if (isWriting) {
        AppendField(key, FloatingText(value, 15));
    } else if (const TextEntry* entry = Find(key)) {
        Store(value, ParseFloating<double>(key, entry->value));
    } else {
        Store(value, defaultValue);
    }
}

void SerializableObject::SerializeString(const std::string& key, std::string& value, const std::string& defaultValue) {
    if (!Active()) return;
    if (mode != 1) {
        SerializeString(value);
        return;
    }
    if (isWriting) {
        if (value.empty()) {
            AppendField(key, "");
        } else {
            // Either form keeps commas and parentheses out of the value, which ParseEntries relies
            // on to find the field and record boundaries. Reading must use the same base64Strings
            // setting as writing, because the text does not record which form it holds.
            AppendField(key, base64Strings ? ToBase64(value) : Escape(value));
        }
        return;
    }
    const TextEntry* entry = Find(key);
    // A missing key and an empty value differ: the first gives the default, the second an empty
    // string.
    if (entry == nullptr) {
        Store(value, defaultValue);
    } else if (entry->value.empty()) {
        Store(value, std::string());
    } else {
        Store(value, base64Strings ? ToValidUtf8(FromBase64(entry->value)) : Unescape(entry->value));
    }
}

void SerializableObject::SerializeDateTime(const std::string& key, DateTime& value, DateTime defaultValue,
                                           bool asText) {
    if (!Active()) return;
    // This must be worked out before LocalScope clears validating. Inside the scope the inner
    // operation fills the local even in the checking run, so from then on only this flag tells
    // whether the field itself may change.
    bool storing = isReading && !validating;
    if (mode != 1 || !asText) {
        std::int64_t binary = value.ToBinary();
        {
            LocalScope scope(*this);
            SerializeLong(key, binary, defaultValue.ToBinary());
        }
        if (storing) value = DateTime::FromBinary(binary);
        return;
    }
    std::string text = isWriting ? value.ToString() : std::string();
    bool present = isWriting || Find(key) != nullptr;
    {
        LocalScope scope(*this);
        SerializeString(key, text, std::string());
    }
    if (!storing) return;
    // A date text that does not parse gives the default instead of throwing, so it does not fail
    // the read as a malformed number would. With base64Strings set, the text has already been
    // through Base64 by way of SerializeString, and bad Base64 there still throws.
    std::optional<DateTime> parsed = present && !text.empty() ? DateTime::TryParse(text) : std::nullopt;
    value = parsed ? *parsed : defaultValue;
}

void SerializableObject::SerializeTimeSpan(const std::string& key, TimeSpan& value, TimeSpan defaultValue) {
    if (!Active()) return;
    bool storing = isReading && !validating;
    // A time span travels as its plain tick count, so in text it is an integer field like any
    // other. The local takes the result, and the field is assigned only in the storing run.
    std::int64_t ticks = value.ticks;
    {
        LocalScope scope(*this);
        SerializeLong(key, ticks, defaultValue.ticks);
    }
    if (storing) value = TimeSpan{ticks};
}

void SerializableObject::SerializeObject(const std::string& key, SerializableObject* record) {
    // Tested before the read and write flags, because a visit runs with neither of them set and
    // would otherwise stop at this record.
    if (skip) {
        if (record == nullptr) throw engine::NullReferenceException("Record field '" + key + "' is null.");
        record->Visit(visitFlag);
        return;
    }
    if (!isReading && !isWriting) return;
    if (mode == 1 && isWriting) {
        AppendField(key, "(");
        try {
            // The nested text is appended only once WriteText has returned. If it throws a
            // standard exception, nothing partial is left behind: the error is logged, the field
            // reads "key=()" and the parent carries on. A binary write has no such catch and lets
            // the exception through.
            if (record != nullptr) *builder += record->WriteText(pretty, indent + 1);
        } catch (const std::exception& error) {
            Error("{0}", "Record field '" + key + "' could not be appended: " + error.what());
        }
        *builder += ')';
        return;
    }
    if (mode == 1) {
        if (record == nullptr) throw engine::NullReferenceException("Record field '" + key + "' is null.");
        // Stays empty when the key is missing or its value lacks the outer parentheses. The nested
        // pass then finds no entries, and its keyed fields take their defaults.
        std::string_view inner;
        if (const TextEntry* entry = Find(key)) {
            const std::string& text = entry->value;
            if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
                inner = std::string_view(text).substr(1, text.size() - 2);
            } else if (validating) {
                Warn("{0}", "Record field '" + key + "' is not a nested record; it reads as empty. Value: " + text);
            }
        }
        // Calls the single pass, not ReadText, so that the child checks while the parent checks
        // and stores while the parent stores. The view points into the parent's entry, which stays
        // on its stack until this pass ends.
        record->ReadTextPass(inner, !validating);
        return;
    }
    if (!stream) return;
    if (isWriting) {
        if (record == nullptr) throw engine::NullReferenceException("Record field '" + key + "' is null.");
        // The nested record is written to a buffer of its own because its byte count has to come
        // first. A record holding one int32 takes eight bytes here: a count of 4, then the value.
        std::vector<std::uint8_t> bytes = record->WriteBytes();
        auto count = static_cast<std::int32_t>(bytes.size());
        WriteRaw(&count, sizeof count);
        WriteRaw(bytes.data(), bytes.size());
        return;
    }
    // This count is four bytes whatever int32Lengths says; that setting affects strings only, and
    // is passed on to the nested record below.
    auto count = ReadBinary<std::int32_t>();
    std::size_t available = stream->in.size() - stream->position;
    if (count < 0 || static_cast<std::size_t>(count) > available) {
        throw engine::FormatException("Binary record field '" + key + "' claims " + std::to_string(count) +
                                      " bytes, " + std::to_string(available) + " left.");
    }
    std::span<const std::uint8_t> bytes = stream->in.subspan(stream->position, static_cast<std::size_t>(count));
    // The parent steps over the whole nested block before the child reads it. A child that uses
    // fewer bytes than it was given does not shift the parent's next field, and one that needs
    // more throws at the end of its own span instead of running into the parent's data.
    stream->position += static_cast<std::size_t>(count);
    if (record != nullptr) record->ReadBytesPass(bytes, int32Lengths, !validating);
}

void SerializableObject::SerializeValue(const std::string& key, ValueHolder& holder) {
    // Records are handed over before the LocalScope below is opened. With validating cleared,
    // SerializeObject would start a storing pass on the nested record while the parent was still
    // checking.
    if (holder.value.type() == typeid(SerializableObject*)) {
        SerializeObject(key, std::any_cast<SerializableObject*>(holder.value));
        return;
    }
    if (!Active()) return;
    // A value already held decides the type, and declaredType matters only for an empty holder. An
    // empty holder whose declaredType was left at typeid(void) matches no branch and ends in the
    // exception below.
    const std::type_info& type = holder.value.has_value() ? holder.value.type() : *holder.declaredType;
    LocalScope scope(*this);
    // T comes from the first argument, so each branch must pass an initial value of exactly the
    // type it tested for; std::any_cast throws on any other. The initial value is used only when
    // the holder is empty.
    auto run = [&]<class T>(T initial, auto operation) {
        T local = holder.value.has_value() ? std::any_cast<T>(holder.value) : initial;
        operation(local);
        holder.value = std::move(local);
    };
    if (type == typeid(std::int32_t)) {
        run(std::int32_t{0}, [&](std::int32_t& v) { SerializeInt(key, v, 0); });
    } else if (type == typeid(std::string)) {
        run(std::string(), [&](std::string& v) { SerializeString(key, v, std::string()); });
    } else if (type == typeid(bool)) {
        run(false, [&](bool& v) { SerializeBool(key, v, false); });
    } else if (type == typeid(float)) {
        run(0.0f, [&](float& v) { SerializeFloat(key, v, 0.0f); });
    } else if (type == typeid(std::int64_t)) {
        run(std::int64_t{0}, [&](std::int64_t& v) { SerializeLong(key, v, 0); });
    } else if (type == typeid(DateTime)) {
        run(DateTime(), [&](DateTime& v) { SerializeDateTime(key, v, DateTime(), false); });
    } else {
        throw engine::NotSupportedException("Serializing a value of this type is not supported: " +
                                            TypeNames::Demangle(type));
    }
}

}  // namespace game::Ser
