// The content catalogue: Load reports every failure as none (logged). The
// first byte picks the reader: a file of known length (1), a source of
// unknown length as a GZip stream is (0), or the file itself, GZip framing
// and all (2).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "common/FuzzInput.h"

#include "content/ContentCatalog.h"
#include "services/BinaryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t inputSize) {
    if (inputSize == 0) return 0;
    const std::uint8_t mode = input[0] % 3;
    const std::uint8_t* data = input + 1;
    const std::size_t size = inputSize - 1;
    if (mode == 2) {
        (void)game::ContentCatalog::LoadFile(fuzz::WriteTempFile("catalog.bin", std::span(data, size)));
        return 0;
    }
    std::size_t offset = 0;
    game::BinaryReader::Source source = [&](std::uint8_t* buffer, std::size_t count) {
        const std::size_t n = std::min(count, size - offset);
        if (n > 0) std::memcpy(buffer, data + offset, n);
        offset += n;
        return n;
    };
    if (mode == 1) {
        game::BinaryReader reader(source, size);
        (void)game::ContentCatalog::Load(&reader);
    } else {
        game::BinaryReader reader(source);
        (void)game::ContentCatalog::Load(&reader);
    }
    return 0;
}
