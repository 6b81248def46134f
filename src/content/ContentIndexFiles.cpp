/*
 * Converts the content index's string table and key map to framed binary files and back, offers
 * the same pair as XML, and builds both from a list of path entries. Encoders fill a ByteWriter
 * and wrap its bytes with Frame; decoders pass through Unframe, which checks the header before a
 * ByteReader walks the payload and rejects malformed data with FormatException. For a build, the
 * field types from DescribeTypes feed BuildStringTable, and its result goes to BuildIndexFiles,
 * which runs FillIndex. Packed keys hold positions in the string table, so a key index is only
 * meaningful together with the exact table it was built against.
 */
#include "content/ContentIndexFiles.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "content/BundleDependencyTable.h"
#include "content/ContentFieldCache.h"
#include "content/ContentFieldUtility.h"
#include "content/ContentFolder.h"
#include "content/ContentIndex.h"
#include "content/ContentPath.h"
#include "core/AsciiCase.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Four bytes of magic, then the version at offset 4, flags at 6, payload size at 8 and checksum at
// 12, which ends at 16. Frame and Unframe both rely on this layout.
constexpr std::size_t kHeaderSize = 16;

// These numbers are stored in front of each value on disk, so renumbering one makes existing files
// decode as the wrong type. New kinds need a fresh number and a case in both WriteValue and
// ReadValue.
enum Tag : std::uint8_t { None = 0, Int32 = 1, Int64 = 2, Float = 3, Bool = 4, Text = 5, Enum = 6, Keys = 7 };

// Numbers go out lowest byte first whatever the host's byte order, so the files do not depend on
// the machine that built them.
class ByteWriter {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U16(std::uint16_t v) { Little(v, 2); }
    void U32(std::uint32_t v) { Little(v, 4); }
    void I64(std::int64_t v) { Little(static_cast<std::uint64_t>(v), 8); }
    // Copies the bit pattern instead of converting the number, so a float comes back bit for bit;
    // memcpy also avoids reading a float through an integer pointer.
    void F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // The prefix counts bytes, not characters, and there is no terminator, so a zero byte inside
    // the text survives. "ab" becomes 02 00 00 00 61 62.
    void Text(const std::string& text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> bytes;

private:
    // Emits the low `count` bytes of v: 0x0102 with a count of 2 gives 02 01. Higher bits are
    // dropped.
    void Little(std::uint64_t v, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
};

// Reads the payload; every read is checked against what is left.
class ByteReader {
public:
    // Keeps only a pointer and a view, so the byte buffer and the source name must both outlive
    // the reader.
    ByteReader(const std::uint8_t* data_, std::size_t size_, std::string_view source_)
        : data(data_), size(size_), source(source_) {}
    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::int64_t I64() { return static_cast<std::int64_t>(Little(8)); }
    float F32() {
        const std::uint32_t bits = U32();
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    std::string Text() {
        const std::uint32_t length = U32();
        // Checked before the string is made, so a corrupt length fails here and not in a huge
        // allocation or a read past the buffer.
        Need(length, "a text");
        std::string text(reinterpret_cast<const char*>(data + at), length);
        at += length;
        return text;
    }
    // A count of items of at least `itemSize` bytes each, checked against what is left.
    std::uint32_t Count(std::size_t itemSize, std::string_view what) {
        // The product is taken in 64 bits because a large 32-bit count times the item size could
        // wrap and pass. Callers size containers from the result, so this check also bounds those
        // allocations by the payload's length.
        const std::uint32_t count = U32();
        if (static_cast<std::uint64_t>(count) * itemSize > size - at)
            Fail(std::string(what) + " count runs past the end");
        return count;
    }
    [[nodiscard]] bool AtEnd() const { return at == size; }
    // Positions are reported from the start of the file, hence the added header size. After a
    // failed read, `at` still points at the item that did not fit, because it only moves once the
    // check has passed.
    [[noreturn]] void Fail(const std::string& why) const {
        throw engine::FormatException("content index data '" + std::string(source) + "' is malformed: " + why +
                                      " (at byte " + std::to_string(kHeaderSize + at) + ")");
    }

private:
    void Need(std::size_t count, std::string_view what) const {
        // Compares with the remainder instead of adding count to `at`, which could overflow. The
        // subtraction cannot go below zero, as `at` advances only by amounts that were checked
        // first.
        if (count > size - at) Fail(std::string(what) + " runs past the end");
    }
    std::uint64_t Little(int count) {
        Need(static_cast<std::size_t>(count), "a number");
        std::uint64_t v = 0;
        // Each byte is widened to 64 bits before the shift; as a plain int, shifts of 32 and more
        // would be undefined.
        for (int i = 0; i < count; ++i) v |= static_cast<std::uint64_t>(data[at + i]) << (8 * i);
        at += static_cast<std::size_t>(count);
        return v;
    }
    const std::uint8_t* data;
    std::size_t size;
    std::string_view source;
    std::size_t at = 0;
};

// The inner call with a null buffer yields zlib's starting value, which the outer call then runs
// over the data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    return static_cast<std::uint32_t>(::crc32(::crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

// The magic is taken as an array of exactly four chars, so a four-letter string literal, which has
// a fifth char for its terminator, does not compile here. A 10-byte payload gives a 26-byte
// result. The checksum covers the payload only; Unframe checks the header fields one by one.
std::vector<std::uint8_t> Frame(const char (&magic)[4], const std::vector<std::uint8_t>& payload) {
    ByteWriter header;
    for (char c : magic) header.U8(static_cast<std::uint8_t>(c));
    header.U16(ContentIndexFiles::FormatVersion);
    // The flags field. Unframe refuses a value other than 0, so a future use of it is rejected by
    // this reader instead of being ignored.
    header.U16(0);
    header.U32(static_cast<std::uint32_t>(payload.size()));
    header.U32(Crc(payload.data(), payload.size()));
    header.bytes.insert(header.bytes.end(), payload.begin(), payload.end());
    return header.bytes;
}

// The payload of a framed file, after checking its header.
ByteReader Unframe(const char (&magic)[4], const std::vector<std::uint8_t>& bytes, std::string_view source) {
    const auto fail = [&](const std::string& why) {
        throw engine::FormatException("content index data '" + std::string(source) + "' is malformed: " + why);
    };
    // Has to come first: the checks below index up to byte 15 without testing the length again.
    if (bytes.size() < kHeaderSize) fail("it is shorter than its header");
    if (std::memcmp(bytes.data(), magic, 4) != 0) fail("it does not start with " + std::string(magic, 4));
    const auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    const auto u32 = [&](std::size_t at) {
        // The top byte is made unsigned before its shift, since a value of 0x80 or more moved up
        // by 24 would not fit a signed int.
        return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                                          (static_cast<std::uint32_t>(bytes[at + 3]) << 24));
    };
    if (u16(4) != ContentIndexFiles::FormatVersion)
        fail("format version " + std::to_string(u16(4)) + " is not " +
             std::to_string(ContentIndexFiles::FormatVersion));
    if (u16(6) != 0) fail("unknown flags");
    // Demands an exact match, so a truncated file and one with extra bytes at the end both fail,
    // with a message about the size before the checksum is tried.
    if (u32(8) != bytes.size() - kHeaderSize)
        fail("its payload is " + std::to_string(bytes.size() - kHeaderSize) + " bytes, the header says " +
             std::to_string(u32(8)));
    if (u32(12) != Crc(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize)) fail("its checksum does not match");
    // The reader points into `bytes`, so the caller has to keep that vector alive and unchanged
    // while it decodes.
    return ByteReader(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize, source);
}

// Writes one tag byte and then the data that ReadValue expects for it. The last branch takes
// whatever type the earlier ones do not name and treats it as a key list, so a new alternative in
// the storage needs its own branch. An enum is stored as its bare number, without its type.
void WriteValue(ByteWriter& out, const ContentValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                out.U8(None);
            else if constexpr (std::is_same_v<V, std::int32_t>)
                out.U8(Int32), out.U32(static_cast<std::uint32_t>(v));
            else if constexpr (std::is_same_v<V, std::int64_t>)
                out.U8(Int64), out.I64(v);
            else if constexpr (std::is_same_v<V, float>)
                out.U8(Float), out.F32(v);
            else if constexpr (std::is_same_v<V, bool>)
                out.U8(Bool), out.U8(v ? 1 : 0);
            else if constexpr (std::is_same_v<V, std::string>)
                out.U8(Text), out.Text(v);
            else if constexpr (std::is_same_v<V, ContentEnumValue>)
                out.U8(Enum), out.I64(v.value);
            else {
                // The count precedes the keys, 8 bytes each: a list of three takes 1 + 4 + 24 = 29
                // bytes.
                out.U8(Keys);
                out.U32(static_cast<std::uint32_t>(v.size()));
                for (std::int64_t key : v) out.I64(key);
            }
        },
        value.get_Storage());
}

// Consumes exactly the bytes WriteValue produced for one value, leaving the reader at the next
// item. The default case needs no return because Fail does not come back.
ContentValue ReadValue(ByteReader& in) {
    switch (const std::uint8_t tag = in.U8()) {
        case None:
            return {};
        case Int32:
            return ContentValue(static_cast<std::int32_t>(in.U32()));
        case Int64:
            return ContentValue(in.I64());
        case Float:
            return ContentValue(in.F32());
        case Bool: {
            const std::uint8_t flag = in.U8();
            if (flag > 1) in.Fail("a flag is neither 0 nor 1");
            return ContentValue(flag == 1);
        }
        case Text:
            return ContentValue(in.Text());
        case Enum:
            return ContentValue(ContentEnumValue{in.I64()});
        case Keys: {
            // Count proves that 8 bytes per key are left before the list is sized. The parentheses
            // matter: they create that many elements for the loop to overwrite, where braces could
            // make a list holding the count itself.
            ContentValue::KeyList list(in.Count(8, "a key list"));
            for (std::int64_t& key : list) key = in.I64();
            return ContentValue(std::move(list));
        }
        default:
            in.Fail("unknown value tag " + std::to_string(tag));
    }
}

// Rethrows as the same exception type with a prefix, so callers still catch IOException but the
// message tells which subsystem was reading.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::string bytes;
    try {
        bytes = engine::AtomicFile::ReadAll(path);
    } catch (const engine::IOException& failure) {
        throw engine::IOException("content index file: " + std::string(failure.what()));
    }
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// TryWrite reports trouble as a non-empty text instead of throwing; this turns it into an
// IOException so that reading and writing fail the same way.
void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string failure = engine::AtomicFile::TryWrite(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!failure.empty()) throw engine::IOException("content index file: " + failure);
}

std::string QuadText(std::int64_t key) {
    return std::to_string(ContentIndex::ClassOf(key)) + "." + std::to_string(ContentIndex::FolderOf(key)) + "." +
           std::to_string(ContentIndex::NameOf(key)) + "." + std::to_string(ContentIndex::FieldOf(key));
}

// Accepts exactly four decimal numbers from 0 to 65535 joined by dots. "1.2.3" fails because no
// dot follows the third part, "1.2.3.4.5" because text is left after the fourth, and "1.2.3.65536"
// because a part must fit 16 bits.
std::int64_t ParseQuad(std::string_view text) {
    int parts[4] = {0, 0, 0, 0};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        // The test for the end comes before `*next` is read, since a string_view need not have a
        // terminator to stop at.
        if (error != std::errc() || parts[i] < 0 || parts[i] > 0xFFFF || (i < 3 && (next == end || *next != '.')) ||
            (i == 3 && next != end))
            throw engine::FormatException("content index XML: '" + std::string(text) + "' is not a key c.f.n.k");
        at = next + 1;
    }
    return ContentIndex::PackKey(parts[0], parts[1], parts[2], parts[3]);
}

// The whole text must be the number: "12 " and an empty text fail, and so does 3000000000 read as
// an int32. from_chars ignores the locale, so a decimal comma setting does not change the result.
template <class N>
N ParseXmlNumber(std::string_view text) {
    N value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw engine::FormatException("content index XML: '" + std::string(text) + "' is not a number");
    return value;
}

// The kind attribute tells ReadXmlValue how to parse the text, so the names here and there have to
// stay identical.
void WriteXmlValue(pugi::xml_node node, const ContentValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            const auto kind = [&](const char* name) { node.append_attribute("kind") = name; };
            if constexpr (std::is_same_v<V, std::monostate>)
                kind("none");
            else if constexpr (std::is_same_v<V, std::int32_t>)
                kind("int32"), node.text() = std::to_string(v).c_str();
            else if constexpr (std::is_same_v<V, std::int64_t>)
                kind("int64"), node.text() = std::to_string(v).c_str();
            else if constexpr (std::is_same_v<V, float>) {
                kind("float");
                char buffer[32];
                // Without a precision, to_chars writes the shortest text that from_chars turns
                // back into the same float, so 0.1f is written as 0.1. It adds no terminator,
                // which is why a string is built up to result.ptr.
                const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                node.text() = std::string(buffer, result.ptr).c_str();
            } else if constexpr (std::is_same_v<V, bool>)
                kind("bool"), node.text() = v ? "true" : "false";
            else if constexpr (std::is_same_v<V, std::string>)
                kind("string"), node.text() = v.c_str();
            else if constexpr (std::is_same_v<V, ContentEnumValue>)
                kind("enum"), node.text() = std::to_string(v.value).c_str();
            else {
                kind("keys");
                for (std::int64_t key : v) node.append_child("Key").text() = QuadText(key).c_str();
            }
        },
        value.get_Storage());
}

// A missing kind attribute reads as an empty string, matches no branch and ends in the exception
// at the bottom.
ContentValue ReadXmlValue(pugi::xml_node node) {
    const std::string kind = node.attribute("kind").as_string();
    const std::string text = node.text().as_string();
    if (kind == "none") return {};
    if (kind == "int32") return ContentValue(ParseXmlNumber<std::int32_t>(text));
    if (kind == "int64") return ContentValue(ParseXmlNumber<std::int64_t>(text));
    if (kind == "float") return ContentValue(ParseXmlNumber<float>(text));
    if (kind == "bool") {
        if (text != "true" && text != "false")
            throw engine::FormatException("content index XML: '" + text + "' is not true or false");
        return ContentValue(text == "true");
    }
    if (kind == "string") return ContentValue(text);
    if (kind == "enum") return ContentValue(ContentEnumValue{ParseXmlNumber<std::int64_t>(text)});
    if (kind == "keys") {
        ContentValue::KeyList list;
        // Document order becomes list order, which carries meaning: folder and name lists are kept
        // in build order.
        for (pugi::xml_node key : node.children("Key")) list.push_back(ParseQuad(key.text().as_string()));
        return ContentValue(std::move(list));
    }
    throw engine::FormatException("content index XML: unknown value kind '" + kind + "'");
}

// True for fields whose value is the address of a record or folder; FillIndex stores these as
// packed keys instead of text. The comparison is on the exact C++ type, so a type derived from
// either would not match.
bool IsPathType(const engine::FieldType& type) {
    return type.kind == engine::FieldKind::Struct && (type.cppType == std::type_index(typeid(ContentPath)) ||
                                                      type.cppType == std::type_index(typeid(ContentFolder)));
}

}  // namespace

std::string ContentIndexFiles::GetMarker() {
    return std::string(MarkerPrefix) + BundleDependencyTable::get_EngineVersion();
}

// The limit follows from the key format: a 16-bit field can address positions 0 to 65535, so
// further texts would be unreachable. The order is written as it stands, because a text's position
// is its identity in every key.
std::vector<std::uint8_t> ContentIndexFiles::EncodeStringTable(const std::vector<std::string>& strings) {
    if (strings.size() > MaxStrings)
        throw engine::ArgumentOutOfRangeException("a content string table holds at most 65536 texts");
    ByteWriter out;
    out.U32(static_cast<std::uint32_t>(strings.size()));
    for (const std::string& text : strings) out.Text(text);
    return Frame(StringsMagic, out.bytes);
}

std::vector<std::string> ContentIndexFiles::DecodeStringTable(const std::vector<std::uint8_t>& bytes,
                                                              std::string_view source) {
    ByteReader in = Unframe(StringsMagic, bytes, source);
    // Four bytes is the least a text can take, namely the length prefix of an empty one.
    const std::uint32_t count = in.Count(4, "the text");
    if (count > MaxStrings) in.Fail("it holds more than 65536 texts");
    std::vector<std::string> strings;
    strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) strings.push_back(in.Text());
    if (!in.AtEnd()) in.Fail("bytes follow the last text");
    return strings;
}

// Two sections follow each other, packed keys and then text keys, each led by its own count.
// DecodeKeyIndex has to read them in this order, as nothing else in the payload marks where the
// second begins.
std::vector<std::uint8_t> ContentIndexFiles::EncodeKeyIndex(const ContentIndexKeys& keys) {
    ByteWriter out;
    out.U32(static_cast<std::uint32_t>(keys.get_Values().size()));
    for (const auto& [key, value] : keys.get_Values()) {
        out.I64(key);
        WriteValue(out, value);
    }
    out.U32(static_cast<std::uint32_t>(keys.get_Texts().size()));
    for (const auto& [key, value] : keys.get_Texts()) {
        out.Text(key);
        WriteValue(out, value);
    }
    return Frame(KeysMagic, out.bytes);
}

// Puts a single value in the same frame as the tables, headed by ValueMagic, so it gets the same
// size and checksum tests on the way back.
std::vector<std::uint8_t> ContentIndexFiles::EncodeValue(const ContentValue& value) {
    ByteWriter out;
    WriteValue(out, value);
    return Frame(ValueMagic, out.bytes);
}

ContentValue ContentIndexFiles::DecodeValue(const std::vector<std::uint8_t>& bytes, std::string_view source) {
    ByteReader in = Unframe(ValueMagic, bytes, source);
    ContentValue value = ReadValue(in);
    if (!in.AtEnd()) in.Fail("bytes follow the value");
    return value;
}

ContentIndexKeys ContentIndexFiles::DecodeKeyIndex(const std::vector<std::uint8_t>& bytes, std::string_view source) {
    ByteReader in = Unframe(KeysMagic, bytes, source);
    ContentIndexKeys keys;
    // The smallest entry is 9 bytes: an 8-byte key plus the lone tag byte of an empty value.
    const std::uint32_t count = in.Count(9, "the key");
    for (std::uint32_t i = 0; i < count; ++i) {
        // Read in its own statement because the order in which call arguments are evaluated is not
        // fixed; reading key and value inside one call could swap them. A repeated key is an error
        // here, so neither copy silently wins.
        const std::int64_t key = in.I64();
        if (!keys.TryAdd(key, ReadValue(in))) in.Fail("key " + QuadText(key) + " appears twice");
    }
    // At least 5 bytes each: a 4-byte length for an empty key and one tag byte.
    const std::uint32_t textCount = in.Count(5, "the text key");
    for (std::uint32_t i = 0; i < textCount; ++i) {
        std::string key = in.Text();
        if (!keys.TryAddText(key, ReadValue(in))) in.Fail("text key '" + key + "' appears twice");
    }
    if (!in.AtEnd()) in.Fail("bytes follow the last key");
    return keys;
}

// The path is also passed as the source name, so a format error names the file it came from.
std::vector<std::string> ContentIndexFiles::ReadStringTable(const std::string& path) {
    return DecodeStringTable(ReadFileBytes(path), path);
}

ContentIndexKeys ContentIndexFiles::ReadKeyIndex(const std::string& path) {
    return DecodeKeyIndex(ReadFileBytes(path), path);
}

void ContentIndexFiles::WriteStringTableFile(const std::string& path, const std::vector<std::string>& strings) {
    WriteFileBytes(path, EncodeStringTable(strings));
}

void ContentIndexFiles::WriteKeyIndexFile(const std::string& path, const ContentIndexKeys& keys) {
    WriteFileBytes(path, EncodeKeyIndex(keys));
}

std::string ContentIndexFiles::GetStringTablePath(const std::string& root, const std::string& language) {
    return (fs::path(root) / language / FileLocations::get_ContentStringsFile()).string();
}

std::string ContentIndexFiles::GetKeyIndexPath(const std::string& root, const std::string& language) {
    return (fs::path(root) / language / FileLocations::get_ContentIndexFile()).string();
}

// Writes the strings in table order without showing their positions, so inserting or removing one
// by hand shifts the meaning of every key that points past it. A Value element carries either a
// `key` attribute with a packed key or a `text` attribute with a text key.
std::string ContentIndexFiles::ToXml(const std::vector<std::string>& strings, const ContentIndexKeys& keys) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("ContentIndex");
    root.append_attribute("version") = FormatVersion;
    pugi::xml_node table = root.append_child("Strings");
    for (const std::string& text : strings) table.append_child("String").text() = text.c_str();
    pugi::xml_node values = root.append_child("Keys");
    for (const auto& [key, value] : keys.get_Values()) {
        pugi::xml_node node = values.append_child("Value");
        node.append_attribute("key") = QuadText(key).c_str();
        WriteXmlValue(node, value);
    }
    for (const auto& [key, value] : keys.get_Texts()) {
        pugi::xml_node node = values.append_child("Value");
        node.append_attribute("text") = key.c_str();
        WriteXmlValue(node, value);
    }
    std::ostringstream out;
    document.save(out, "  ");
    return out.str();
}

// Takes back what ToXml wrote and applies the same rules as the binary decoders: version, table
// size and no repeated key.
std::pair<std::vector<std::string>, ContentIndexKeys> ContentIndexFiles::FromXml(const std::string& xml) {
    pugi::xml_document document;
    // The extra flag keeps text that is only whitespace when it is an element's sole content.
    // Under the default settings a string value of one blank would come back empty.
    const pugi::xml_parse_result parsed =
        document.load_string(xml.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed)
        throw engine::FormatException(std::string("content index XML cannot be parsed: ") + parsed.description());
    const pugi::xml_node root = document.child("ContentIndex");
    if (!root) throw engine::FormatException("content index XML has no <ContentIndex> root");
    // A missing version attribute reads as 0.
    if (root.attribute("version").as_uint() != FormatVersion)
        throw engine::FormatException("content index XML is of another version");
    std::vector<std::string> strings;
    // An empty element still adds an empty text; skipping it would move all later positions down
    // by one.
    for (pugi::xml_node text : root.child("Strings").children("String")) strings.emplace_back(text.text().as_string());
    if (strings.size() > MaxStrings) throw engine::FormatException("content index XML holds more than 65536 texts");
    ContentIndexKeys keys;
    for (pugi::xml_node node : root.child("Keys").children("Value")) {
        // Tests that the attribute exists, not that it has content, so an empty text key is still
        // recognised. An element with neither attribute falls through to ParseQuad, which rejects
        // the empty text.
        if (const pugi::xml_attribute text = node.attribute("text")) {
            if (!keys.TryAddText(text.as_string(), ReadXmlValue(node)))
                throw engine::FormatException("content index XML: text key '" + std::string(text.as_string()) +
                                              "' appears twice");
            continue;
        }
        const std::int64_t key = ParseQuad(node.attribute("key").as_string());
        if (!keys.TryAdd(key, ReadXmlValue(node)))
            throw engine::FormatException("content index XML: key " + QuadText(key) + " appears twice");
    }
    return {std::move(strings), std::move(keys)};
}

// Maps each type name to its field keys and their types. BuildStringTable takes the class and
// field texts from it, and FillIndex uses it to decide how an entry's value is stored. The
// pointers are dereferenced unchecked, so none may be null.
ContentIndexFiles::FieldTypes ContentIndexFiles::DescribeTypes(const std::vector<const engine::TypeInfo*>& types) {
    FieldTypes table;
    for (const engine::TypeInfo* type : types) {
        OrderedMap<std::string, engine::FieldType> fields;
        for (const ContentFieldInfo& field : ContentFieldCache::GetFieldsOf(*type))
            fields.Set(field.get_Key(), field.get_Field().get_Type());
        table.Set(std::string(type->get_Name()), std::move(fields));
    }
    return table;
}

// Gathers each class name, field key, folder and record name once. Without entries the table stays
// empty and does not even get the marker.
std::vector<std::string> ContentIndexFiles::BuildStringTable(const std::vector<ContentIndexPath>& entries,
                                                             const FieldTypes& types) {
    std::vector<std::string> strings;
    if (entries.empty()) return strings;
    const auto add = [&](const std::string& text) {
        if (std::find(strings.begin(), strings.end(), text) == strings.end()) strings.push_back(text);
    };
    for (const auto& [className, fields] : types) {
        add(className);
        for (const auto& field : fields) add(field.first);
    }
    for (const ContentIndexPath& entry : entries) {
        add(entry.get_Folder());
        add(entry.get_Name());
    }
    // The order has to be final before the first key is packed; sorting or adding to the table
    // afterwards would make existing keys point at other texts.
    std::sort(strings.begin(), strings.end(), NameTextLess);
    // Goes in after the sort so that it lands at position 0. A 0 in a key field means no text, so
    // a real text there could not be told from an absent one; with the marker in front, real texts
    // start at 1.
    strings.insert(strings.begin(), GetMarker());
    return strings;
}

void ContentIndexFiles::WriteStringTable(const std::string& language, const std::vector<std::string>& strings) {
    WriteStringTableFile(GetStringTablePath(FileLocations::get_StreamingContentFolder(), language), strings);
}

// Returns false when FillIndex refuses the entries. By then the string table has been written, but
// the key index has not. The strings must be the ones FillIndex packs its keys from, which is why
// one argument serves both steps.
bool ContentIndexFiles::BuildIndexFiles(const std::string& language, ContentIndexKeys& index,
                                        const std::vector<ContentIndexPath>& entries,
                                        const std::vector<std::string>& strings, const FieldTypes& types) {
    fs::create_directories(fs::path(FileLocations::get_StreamingContentFolder()) / language);
    WriteStringTable(language, strings);
    if (!FillIndex(index, entries, types, strings)) return false;
    // Stored under a text key, which lives apart from the packed keys and so cannot collide with a
    // field or list.
    index.SetText(FileLocations::get_IndexVersionKey(), ContentValue(BundleDependencyTable::get_EngineVersion()));
    WriteKeyIndexFile(GetKeyIndexPath(FileLocations::get_StreamingContentFolder(), language), index);
    return true;
}

bool ContentIndexFiles::FillIndex(ContentIndexKeys& index, const std::vector<ContentIndexPath>& entries,
                                  const FieldTypes& types, const std::vector<std::string>& strings) {
    // Lists grow as entries arrive, so they are collected here and enter the index only when
    // complete.
    OrderedMap<std::int64_t, ContentValue::KeyList> parents;
    for (const ContentIndexPath& entry : entries) {
        const auto* fields = types.Find(entry.get_TypeName());
        const engine::FieldType* type = fields != nullptr ? fields->Find(entry.get_Field()) : nullptr;
        // An entry whose class or field is not in the type table is skipped without a message.
        if (type == nullptr) continue;
        std::int64_t key = 0;
        std::int64_t folderKey = 0;
        std::int64_t nameKey = 0;
        std::int64_t recordsKey = 0;
        std::int64_t foldersKey = 0;
        ContentValue value;
        // All keys and the value are worked out before the index or the lists change, so an entry
        // that throws is dropped whole and leaves no name or folder behind.
        try {
            key = ContentIndex::PathToKey(entry.get_Path().value_or(std::string()), strings);
            recordsKey = ContentIndex::MakeKey(entry.get_TypeName(), entry.get_Folder(), "", "", strings);
            nameKey = ContentIndex::MakeKey("", "", entry.get_Name(), "", strings);
            foldersKey = ContentIndex::MakeKey(entry.get_TypeName(), "", "", "", strings);
            folderKey = ContentIndex::MakeKey("", entry.get_Folder(), "", "", strings);
            const std::string text = entry.get_Value().value_or(std::string());
            // An asset reference becomes its int32 index in the bundle table and an address
            // becomes a packed int64 key. Other types get the optional value itself, not `text`,
            // so the conversion can tell a missing value from an empty one.
            if (type->kind == engine::FieldKind::ObjectRef)
                value = ContentValue(static_cast<std::int32_t>(BundleDependencyTable::get_Instance().GetIndex(text)));
            else if (IsPathType(*type))
                value = ContentValue(ContentIndex::PathToKey(text, strings));
            else
                value = ContentFieldUtility::ConvertText(entry.get_Value(), *type, true);
        } catch (const engine::Exception& error) {
            engine::Debug::LogWarning("Content index entry '" + entry.get_Path().value_or(std::string()) +
                                      "' is left out: " + error.what());
            continue;
        }
        // Unlike an entry that cannot be converted, a duplicate stops the whole build, since there
        // is no rule for which of the two values should count.
        if (!index.TryAdd(key, std::move(value))) {
            engine::Debug::LogError("Content index entry '" + entry.get_Path().value_or(std::string()) +
                                    "' is there twice; the index is not built");
            return false;
        }
        // The work on `names` is finished before the next GetOrAdd, which may insert, so this does
        // not depend on a reference surviving an insertion.
        ContentValue::KeyList& names = parents.GetOrAdd(recordsKey);
        // Each field of a record is its own entry, so a record with five fields comes by here five
        // times but is listed once, at the place of its first entry.
        if (std::find(names.begin(), names.end(), nameKey) == names.end()) names.push_back(nameKey);
        ContentValue::KeyList& folders = parents.GetOrAdd(foldersKey);
        if (std::find(folders.begin(), folders.end(), folderKey) == folders.end()) folders.push_back(folderKey);
    }
    for (const auto& [key, list] : parents) {
        // List keys share the map with field values. A clash arises when an entry's path is too
        // short: one with only a class and a folder packs to (class, folder, 0, 0), which is also
        // the key of that folder's name list.
        if (!index.TryAdd(key, ContentValue(list))) {
            engine::Debug::LogError("Content index key " + QuadText(key) +
                                    " is both a record list and a field value; the index is not built");
            return false;
        }
    }
    return true;
}

}  // namespace game
