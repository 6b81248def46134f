// The content index files: the string table and the key index, in their
// binary form (the first byte's low bit picks which; its next bit repairs the
// frame header's size and CRC first) and, for first bytes of 4 and up modulo
// 8, the XML form. FormatException is the refusal of each.
#include <cstdint>
#include <string>
#include <vector>

#include "common/FuzzInput.h"
#include "content/ContentIndexFiles.h"
#include "engine/Exceptions.h"

using game::ContentIndexFiles;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0] % 8;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    try {
        if (mode >= 4) {
            const auto tables = ContentIndexFiles::FromXml(std::string(bytes.begin(), bytes.end()));
            (void)ContentIndexFiles::ToXml(tables.first, tables.second);
            return 0;
        }
        if ((mode & 2) != 0) fuzz::RepairFramedHeader(bytes);
        if ((mode & 1) == 0) {
            const std::vector<std::string> strings = ContentIndexFiles::DecodeStringTable(bytes, "fuzz strings");
            if (ContentIndexFiles::DecodeStringTable(ContentIndexFiles::EncodeStringTable(strings), "again") !=
                strings)
                __builtin_trap();  // what was read does not write back
        } else {
            const game::ContentIndexKeys keys = ContentIndexFiles::DecodeKeyIndex(bytes, "fuzz keys");
            (void)ContentIndexFiles::DecodeKeyIndex(ContentIndexFiles::EncodeKeyIndex(keys), "again");
        }
    } catch (const engine::FormatException&) {
    }
    return 0;
}
