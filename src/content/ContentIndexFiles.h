#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ContentIndexKeys.h"
#include "content/ContentIndexPath.h"
#include "core/OrderedMap.h"
#include "engine/TypeRegistry.h"

namespace game {

// The two files of the content index, their reader and writer, and the build
// side that makes them from the flat list of every field value.
//
// The files live in the data folder, which a server download may fill, so they
// are read in this restricted format only (never as a general object graph),
// every count, length and tag checked against the file before use:
//   header  : 4-byte magic, u16 format version, u16 flags (0), u32 payload
//             size, u32 CRC-32 of the payload; numbers little-endian
//   strings : magic "MKCS"; u32 count (at most 65536), then per text u32
//             length and its UTF-8 bytes
//   keys    : magic "MKCK"; u32 count of { i64 key, value }, then u32 count
//             of { text key, value }
//   value   : u8 tag: 0 none, 1 i32, 2 i64, 3 f32, 4 bool (u8 0/1), 5 text,
//             6 enumeration value (i64), 7 key list (u32 n, n x i64)
// A malformed file is refused whole with a FormatException that names it.
//
// The XML form holds the same two tables for reading and editing by hand:
//   <ContentIndex version="1"><Strings><String>...</String>...</Strings>
//     <Keys><Value key="c.f.n.k" kind="int32">5</Value>
//           <Value key="c.f.0.0" kind="keys"><Key>0.0.n.0</Key>...</Value>
//           <Value text="__version" kind="string">...</Value></Keys></ContentIndex>
// where c.f.n.k are the four string-table indices of a key.
class ContentIndexFiles {
public:
    // Entry 0 of every string table: this prefix and the engine version text.
    static constexpr std::string_view MarkerPrefix = "content-index:";
    static constexpr std::uint16_t FormatVersion = 1;
    static constexpr char StringsMagic[4] = {'M', 'K', 'C', 'S'};
    static constexpr char KeysMagic[4] = {'M', 'K', 'C', 'K'};
    static constexpr char ValueMagic[4] = {'M', 'K', 'C', 'V'};
    static constexpr std::size_t MaxStrings = 65536;

    // The marker text of this engine.
    [[nodiscard]] static std::string GetMarker();

    // byte forms
    [[nodiscard]] static std::vector<std::uint8_t> EncodeStringTable(const std::vector<std::string>& strings);
    // `source` names the data in the error.
    [[nodiscard]] static std::vector<std::string> DecodeStringTable(const std::vector<std::uint8_t>& bytes,
                                                                    std::string_view source);
    [[nodiscard]] static std::vector<std::uint8_t> EncodeKeyIndex(const ContentIndexKeys& keys);
    // One value in the key index's binary form; FormatException for malformed bytes.
    [[nodiscard]] static std::vector<std::uint8_t> EncodeValue(const ContentValue& value);
    [[nodiscard]] static ContentValue DecodeValue(const std::vector<std::uint8_t>& bytes, std::string_view source);
    [[nodiscard]] static ContentIndexKeys DecodeKeyIndex(const std::vector<std::uint8_t>& bytes,
                                                         std::string_view source);

    // files; IOException when a file is missing or cannot be read or written
    [[nodiscard]] static std::vector<std::string> ReadStringTable(const std::string& path);
    [[nodiscard]] static ContentIndexKeys ReadKeyIndex(const std::string& path);
    static void WriteStringTableFile(const std::string& path, const std::vector<std::string>& strings);
    static void WriteKeyIndexFile(const std::string& path, const ContentIndexKeys& keys);
    // <root>/<language>/<file name>.
    [[nodiscard]] static std::string GetStringTablePath(const std::string& root, const std::string& language);
    [[nodiscard]] static std::string GetKeyIndexPath(const std::string& root, const std::string& language);

    // XML form; FormatException for a document that is not one
    [[nodiscard]] static std::string ToXml(const std::vector<std::string>& strings, const ContentIndexKeys& keys);
    [[nodiscard]] static std::pair<std::vector<std::string>, ContentIndexKeys> FromXml(const std::string& xml);

    // building
    // Class name -> field key -> the field's type.
    using FieldTypes = OrderedMap<std::string, OrderedMap<std::string, engine::FieldType>>;
    // The field types of registered content classes, as the field cache lists them.
    [[nodiscard]] static FieldTypes DescribeTypes(const std::vector<const engine::TypeInfo*>& types);
    // Every class name and field key, then every entry's folder and name, once
    // each, sorted in name order (NameTextLess), behind the marker. Empty for no entries.
    [[nodiscard]] static std::vector<std::string> BuildStringTable(const std::vector<ContentIndexPath>& entries,
                                                                   const FieldTypes& types);
    // Writes the string table, fills the index and writes it into
    // <shipped content folder>/<language>; false (no key index file) when the
    // fill fails.
    [[nodiscard]] static bool BuildIndexFiles(const std::string& language, ContentIndexKeys& index,
                                              const std::vector<ContentIndexPath>& entries,
                                              const std::vector<std::string>& strings, const FieldTypes& types);
    // Adds every entry's value and the parent key lists. An entry whose class,
    // field or texts are unknown is skipped; a key added twice makes it false.
    [[nodiscard]] static bool FillIndex(ContentIndexKeys& index, const std::vector<ContentIndexPath>& entries,
                                        const FieldTypes& types, const std::vector<std::string>& strings);
    static void WriteStringTable(const std::string& language, const std::vector<std::string>& strings);

    ContentIndexFiles() = delete;
};

}  // namespace game
