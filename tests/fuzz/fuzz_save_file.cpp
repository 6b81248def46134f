// The save-file decoder. The first byte picks the layer the rest reaches:
//   0  the file text itself (Base64 of AES of GZip of the header)
//   1  plain bytes protected with the key first, so the fuzzer reaches the
//      GZip and header layers behind the cipher
//   2  the binary header records (current and version 5) directly
// Refusals are none from Parse and FormatException from the header readers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/FuzzInput.h"
#include "engine/Exceptions.h"
#include "storage/EncryptedSaveStore.h"
#include "storage/SaveFileHeader.h"

namespace {

void ReadHeaders(std::span<const std::uint8_t> bytes) {
    try {
        (void)game::SaveFileHeader::FromBytes(bytes);
    } catch (const engine::FormatException&) {
    }
    try {
        (void)game::LegacySaveFileHeader::FromBytes(bytes);
    } catch (const engine::FormatException&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool keyed = [] {
        game::EncryptedSaveStore::SetKey({0x4d, 0x61, 0x72, 0x6b, 0x73, 0x6d, 0x61, 0x6e,
                                          0x2d, 0x66, 0x75, 0x7a, 0x7a, 0x2d, 0x6b, 0x79});
        return true;
    }();
    (void)keyed;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            (void)game::EncryptedSaveStore::Parse(std::string(fuzz::Text(rest.data(), rest.size())));
            break;
        case 1:
            (void)game::EncryptedSaveStore::Parse(game::EncryptedSaveStore::Protect(rest));
            break;
        default:
            ReadHeaders(rest);
            break;
    }
    return 0;
}
