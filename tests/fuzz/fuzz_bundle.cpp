// The asset bundle container: index and every asset of a bundle file.
// IOException and FormatException are its refusals. When the first byte is
// odd, the header CRC is set to match before reading, so mutations of the
// index reach the checks behind it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/FuzzInput.h"
#include "engine/AssetBundleFormat.h"
#include "engine/Exceptions.h"

using engine::AssetBundleFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    const std::size_t header = AssetBundleFormat::kHeaderSize;
    if ((data[0] & 1) != 0 && bytes.size() >= header && fuzz::ReadU32(bytes, 8) == AssetBundleFormat::kVersion) {
        const std::size_t indexSize = fuzz::ReadU32(bytes, 20);
        if (indexSize <= bytes.size() - header) {
            std::string covered(reinterpret_cast<const char*>(bytes.data()), header - 4);
            covered.append(reinterpret_cast<const char*>(bytes.data()) + header, indexSize);
            fuzz::WriteU32(bytes, header - 4, AssetBundleFormat::Crc32(covered));
        }
    }
    const std::string path = fuzz::WriteTempFile("input.bundle", bytes);
    try {
        const engine::AssetBundleIndex index = AssetBundleFormat::ReadIndex(path);
        for (const engine::AssetBundleIndexEntry& entry : index.entries) {
            try {
                (void)AssetBundleFormat::ReadAsset(path, entry);
            } catch (const engine::FormatException&) {
            }
        }
    } catch (const engine::IOException&) {
    } catch (const engine::FormatException&) {
    }
    return 0;
}
